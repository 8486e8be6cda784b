#pragma once
// The parental gate's panel as every scene with a link out carries it: "ParentLock" with its
// hidden "ParentLockObj" (QuestionText, Answer1..Answer10 each with its "Label", CloseButton).
#include "engine/scene/scene.hpp"
#include "shell/parent_lock.hpp"

ParentLock& BuildParentLockGate(engine::Scene& scene);
