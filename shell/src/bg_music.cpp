#include "shell/bg_music.hpp"

#include "engine/run.hpp"

void BGMusic::Start() { engine::run().DontDestroyOnLoad(gameObject()); }
