#pragma once
// The vectors live with the rest of the engine's math; this name stays for the code that has it.
#include "engine/math/vector.hpp"
