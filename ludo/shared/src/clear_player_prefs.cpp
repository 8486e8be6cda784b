/*
 * Deletes all stored preferences of the current engine run at once.
 */
#include "ludo/clear_player_prefs.hpp"

#include "engine/core/run.hpp"

void ClearPlayerPrefs::clear() { engine::run().prefs().DeleteAll(); }
