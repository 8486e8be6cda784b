#pragma once
// The parental gate's panel, as every scene with a way out of the app carries it:
//   ParentLock/ParentLockObj/QuestionText, ParentLockObj/Answer1..10 (each with its Label),
//   ParentLockObj/CloseButton
// The panel starts hidden; the scene's own links bind to the returned gate.
#include "engine/scene/scene.hpp"
#include "shell/parent_lock.hpp"

ParentLock& AddParentLockPanel(engine::Scene& scene);
