/*
 * Reports user cohorts to analytics as properties holding "True" or "False". The first Start sets
 * four of them to false and stores a marker, so that later launches do not reset flags that have
 * turned true since.
 */
#include "shell/firebase_events.hpp"

#include "engine/core/run.hpp"
#include "platform/services.hpp"

namespace {
void SetCohort(const std::string& property, bool value) {
  platform::Analytics::SetUserProperty(property, value ? "True" : "False");
}
}  // namespace

void FirebaseEvents::Start() {
  ins = this;
  auto& prefs = engine::prefs();
  // InstalledNotRegi is not part of this first setup; cohort1 is set only when that method is
  // called.
  if (prefs.GetInt("FirstFirebaseEntry") != 0) return;
  prefs.SetInt("FirstFirebaseEntry", 1);
  Open1AR(false);
  Scanned1Target(false);
  UserRegistered(false);
  RegisteredButNotSeenAr(false);
}

void FirebaseEvents::InstalledNotRegi(bool value) {
  SetCohort("cohort1", value);
  engine::Log("Installed But not Register");
}

void FirebaseEvents::Open1AR(bool value) {
  SetCohort("cohort2", value);
  engine::Log("Opened atleast 1AR screen");
}

void FirebaseEvents::Scanned1Target(bool value) { SetCohort("cohort3", value); }

void FirebaseEvents::UserRegistered(bool value) { SetCohort("cohort7", value); }

void FirebaseEvents::RegisteredButNotSeenAr(bool value) { SetCohort("cohort8", value); }
