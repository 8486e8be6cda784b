/*
 * Gives each cohort property its own method, bound by name so that scenes can call it, and a
 * shared instance for calls from code. The caller supplies the value, so the same method serves to
 * put a user into a cohort with true and to take them out with false.
 */
#pragma once
// Boolean user properties ("cohorts") of the analytics service; the first run sets the defaults.
#include <string>

#include "engine/core/behaviour.hpp"
#include "engine/core/static.hpp"

class FirebaseEvents : public engine::Script<FirebaseEvents> {
 public:
  inline static engine::Static<engine::Ref<FirebaseEvents>> ins;

  void Start() override;

  void InstalledNotRegi(bool value);
  void Open1AR(bool value);
  void Scanned1Target(bool value);
  void UserRegistered(bool value);
  void RegisteredButNotSeenAr(bool value);

  static void Describe(engine::ClassBuilder<FirebaseEvents>& c) {
    c.Name("FirebaseEvents")
        .Method("InstalledNotRegi", &FirebaseEvents::InstalledNotRegi)
        .Method("Open1AR", &FirebaseEvents::Open1AR)
        .Method("Scanned1Target", &FirebaseEvents::Scanned1Target)
        .Method("UserRegistered", &FirebaseEvents::UserRegistered)
        .Method("RegisteredButNotSeenAr", &FirebaseEvents::RegisteredButNotSeenAr);
  }
};
