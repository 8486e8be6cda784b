/*
 * Marks its game object at Start to survive scene loads.
 */
#include "shell/bg_music.hpp"

#include "engine/core/run.hpp"

void BGMusic::Start() { engine::run().DontDestroyOnLoad(gameObject()); }
