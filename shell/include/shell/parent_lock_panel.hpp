#pragma once
// The parental gate's panel, as every scene with a way out of the app holds it:
//   ParentLock/ParentLockObj (hidden): QuestionText, Answer1..10 (each with its Label), CloseButton
#include "engine/scene/scene.hpp"
#include "shell/parent_lock.hpp"

ParentLock& AddParentLockPanel(engine::Scene& scene);
