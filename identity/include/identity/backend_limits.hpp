#pragma once
// The longest text the backend takes in one form field. The app's forms refuse longer text
// before anything is sent; the stand-in backend refuses it by the same number.
#include <cstddef>

inline constexpr std::size_t kBackendFieldBytes = 256;
