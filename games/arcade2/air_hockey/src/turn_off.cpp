/*
 * Lets game time run and hides its own object on dismissal, or stops time on request.
 */
#include "air_hockey/turn_off.hpp"

#include "engine/core/run.hpp"

void TurnOff::OffButton() {
  engine::time().timeScale = 1;
  gameObject().SetActive(false);
}

void TurnOff::PauseTime() { engine::time().timeScale = 0; }
