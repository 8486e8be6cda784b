/*
 * Answers permission requests from the device profile, at a later frame than the one that asked.
 * RequestUserPermission queues the request and adds one frame hook per run; the hook takes out the
 * due requests, decides each and calls its callback. Grants are held both in a set and in the
 * device profile, and a check accepts either.
 */
#include "platform/permissions.hpp"

#include <algorithm>
#include <exception>
#include <set>

#include "engine/core/run.hpp"
#include "engine/core/static.hpp"
#include "platform/device.hpp"

namespace platform {

namespace {

struct PendingAnswer {
  std::string name;
  std::uint64_t askedInFrame;
  std::function<void(bool)> answer;
};

engine::Static<std::vector<std::string>> requests;
engine::Static<std::set<std::string>> grantedThisRun;
engine::Static<std::vector<PendingAnswer>> pending;
engine::Static<engine::Run*> hookedRun{nullptr};

// A name the profile does not list counts as not granted.
bool Granted(const std::string& name) {
  const auto& answers = device().permissions;
  const auto it = answers.find(name);
  return it != answers.end() && it->second;
}

// The user answers as the device profile says at the moment the dialog closes.
void Answer(engine::Run& run, PendingAnswer& asked) {
  // An earlier grant wins: a name in the set stays granted even if the profile has since changed
  // to false.
  const bool granted = grantedThisRun->contains(asked.name) || Granted(asked.name);
  if (granted) {
    grantedThisRun->insert(asked.name);
    device().permissions[asked.name] = true;  // the install remembers it
  }
  if (!asked.answer) return;
  try {
    asked.answer(granted);
  } catch (const std::exception& e) {
    run.LogError("The answer to the permission request " + asked.name + " failed: " + e.what());
  }
}

void DeliverAnswers(engine::Run& run) {
  if (pending->empty()) return;
  const auto frame = run.clock().frameCount;
  std::vector<PendingAnswer> due;
  // Moved out before any callback runs, since a callback may ask for another permission and grow
  // the vector.
  std::erase_if(*pending, [&](PendingAnswer& asked) {
    if (asked.askedInFrame >= frame) return false;
    due.push_back(std::move(asked));
    return true;
  });
  for (auto& asked : due) Answer(run, asked);
}

}  // namespace

bool Permission::HasUserAuthorizedPermission(const std::string& name) {
  return grantedThisRun->contains(name) || Granted(name);
}

void Permission::RequestUserPermission(const std::string& name, std::function<void(bool granted)> answer) {
  auto& run = engine::run();
  if (*hookedRun != &run) {
    hookedRun = &run;
    run.AddFrameHook([&run] { DeliverAnswers(run); });
  }
  requests->push_back(name);
  pending->push_back({name, run.clock().frameCount, std::move(answer)});
}

const std::vector<std::string>& Permission::Requests() { return *requests; }

}  // namespace platform
