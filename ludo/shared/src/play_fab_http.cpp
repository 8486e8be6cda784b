/*
 * Sends player record changes to the backend and repeats those that fail for a passing reason,
 * with growing pauses. Write numbers each change and passes it to Send, whose failed requests come
 * back through RetryLater. The numbers keep a late retry from overwriting a newer value. A counter
 * in the session is raised for each request and each waiting retry and lowered when it ends, so it
 * shows whether writes are still pending.
 */
#include "ludo/play_fab_http.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/run.hpp"
#include "ludo/game_manager.hpp"
#include "settings/app_settings.hpp"

namespace ludomultiplayer {

// Attempt 1 waits kFirstRetrySeconds, attempt 2 twice that and attempt 3 four times, up to
// kLongestRetrySeconds. An attempt of 0 or less counts as the first.
double RetryDelay(int attempt) {
  return std::min(kLongestRetrySeconds, kFirstRetrySeconds * std::pow(2.0, std::max(0, attempt - 1)));
}

std::shared_ptr<platform::ServiceTransport> LudoTransport() {
  return platform::MakeWebServiceTransport(AppSettings::Current().backendHost);
}

PlayFabHttp& PlayFabHttp::Instance() {
  auto& run = engine::run();
  if (auto* object = run.Find(kPlayerDataRequestObject)) {
    if (auto* http = object->GetComponent<PlayFabHttp>()) return *http;
  }
  auto& object = run.CreateObject(kPlayerDataRequestObject);
  // The object must outlive scene changes, as requests and waiting retries belong to it.
  run.DontDestroyOnLoad(object);
  auto& http = object.AddComponent<PlayFabHttp>();
  http.client_ = std::make_unique<platform::PlayerData>(LudoTransport());
  return http;
}

void PlayFabHttp::Write(const PlayerRecord& changes) {
  ++writes_;
  std::map<std::string, int> generations;
  // Each key remembers its newest write, and the request keeps its own copy to compare later. If
  // write 1 sets keys A and B and write 2 sets A, then a retry of write 1 finds A at 2 and sends B
  // alone.
  for (const auto& [key, value] : changes) generations[key] = latest_[key] = writes_;
  Send(changes, std::move(generations), 0);
}

void PlayFabHttp::Send(PlayerRecord changes, std::map<std::string, int> generations, int attempt) {
  // A retry carries only the keys that no later write has set since.
  std::erase_if(changes, [&](const auto& entry) { return latest_[entry.first] != generations[entry.first]; });
  if (changes.empty()) return;
  auto& session = GameManager::Instance();
  ++session.gameStartUserDataUpdateCounter;
  engine::Log("LENMGTH:" + std::to_string(changes.size()));
  // The answer may come after the object is gone, so the callback tests this reference before it
  // starts a retry; the counter lives in the session and is lowered either way.
  engine::Ref<PlayFabHttp> self = this;
  client_->UpdateUserData(changes, [self, changes, generations, attempt](const platform::ServiceResult& result) {
    auto& counter = GameManager::Instance().gameStartUserDataUpdateCounter;
    if (result.ok) {
      engine::Log("Data updated successfull ");
      --counter;
      return;
    }
    engine::Log("Data updated error " + result.error);
    --counter;
    if (result.transient && self) self->StartCoroutine(self->RetryLater(changes, generations, attempt + 1));
  });
}

engine::Routine PlayFabHttp::RetryLater(PlayerRecord changes, std::map<std::string, int> generations, int attempt) {
  // Counted while it waits, so the sign-in does not go on before the write is through.
  ++GameManager::Instance().gameStartUserDataUpdateCounter;
  co_await engine::WaitRealtime(RetryDelay(attempt));
  // The waiting count is given back before Send, which raises its own if a request really goes
  // out.
  --GameManager::Instance().gameStartUserDataUpdateCounter;
  Send(std::move(changes), std::move(generations), attempt);
}

}  // namespace ludomultiplayer
