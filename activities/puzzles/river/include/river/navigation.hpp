#pragma once
// The level-end buttons shared by every level controller.
namespace River {

// To the menu of the stage that opened the activity.
void GoHome();
// The active scene again, by its name.
void RetryLevel();

}  // namespace River
