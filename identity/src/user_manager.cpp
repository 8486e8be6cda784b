/*
 * Loads the stored identity at start, asks the backend about this app version and keeps the saved
 * bundle manifest at hand. Start's order matters: a pending deletion runs first, then the manifest
 * load, then the id lookup, then the status check that sends the id. Routines leave their results
 * in the public fields.
 */
#include "identity/user_manager.hpp"

#include <fstream>
#include <iterator>

#include "engine/core/run.hpp"
#include "identity/backend_post.hpp"
#include "platform/device.hpp"

namespace {
constexpr int kStageFlagCount = 20;
constexpr const char* kManifestFile = "iOS.bytes";
}  // namespace

void UserManager::Start() {
  if (!engine::ClaimFirst(instance, *this)) {
    engine::run().Destroy(*this);
    return;
  }
  URL = BackendUrl("checkAppStatus.php");
  notch = false;
  isReady = false;
  // Must precede the test below: a completed deletion removes SavedManifest, so the old manifest
  // is not loaded.
  DeleteBundles();
  if (engine::prefs().HasKey("SavedManifest")) StartCoroutine(OfflineLoading());
  // Has to run before IsLocked, which puts the id in the form only when existingUser is set.
  CheckExistingUser();
  StartCoroutine(IsLocked());
}

void UserManager::SetID(std::string id) {
  // The text is stored before it is moved into uID, since the move may leave it empty.
  engine::prefs().SetString(ID, id);
  uID = std::move(id);
  existingUser = true;
}

void UserManager::LogOut() {
  uID.clear();
  engine::prefs().DeleteKey(ID);
  existingUser = false;
}

void UserManager::CheckExistingUser() {
  existingUser = engine::prefs().HasKey(ID);
  if (existingUser) uID = engine::prefs().GetString(ID);
}

void UserManager::CheckifLocked() { StartCoroutine(IsLocked()); }

void UserManager::DeleteBundles() {
  auto& prefs = engine::prefs();
  if (prefs.GetInt("DeleteBundles") != 1) return;
  // A cache in use cannot be cleared; the request then waits for the next start.
  if (!engine::run().downloadCache().Clear()) return;
  // Sets Animal1 to Animal20 and Brakko1 to Brakko20 to 0, once the cache is really empty.
  for (int n = 1; n <= kStageFlagCount; ++n) {
    prefs.SetInt("Animal" + std::to_string(n), 0);
    prefs.SetInt("Brakko" + std::to_string(n), 0);
  }
  prefs.DeleteKey("SavedManifest");
  // Removing the request last makes the deletion happen once and not at every start.
  prefs.DeleteKey("DeleteBundles");
}

engine::Routine UserManager::OfflineLoading() {
  // The request is still there when the cache could not be cleared; the manifest due for deletion
  // is then left unread.
  if (engine::prefs().GetInt("DeleteBundles") == 1) co_return;
  std::ifstream file(engine::run().folders().data / kManifestFile, std::ios::binary);
  // Without the file, readAssetBundle stays as it was.
  if (!file) co_return;
  readAssBytes.assign(std::istreambuf_iterator<char>(file), {});
  manifestBundle_ = engine::AssetBundle::LoadFromMemory(readAssBytes);
  co_await engine::NextFrame();
  if (manifestBundle_) readAssetBundle = manifestBundle_->LoadManifest();
  co_await engine::NextFrame();
}

engine::Routine UserManager::IsLocked() {
  engine::FormFields form = {{"app_version", platform::device().version}};
  if (existingUser) form.emplace_back("user_id", uID);
  const BackendReply reply = co_await PostToBackend("checkAppStatus.php", std::move(form));
  // A lost connection or unusable reply keeps the earlier isReady, type and msg.
  if (!reply.received) co_return;
  if (!reply.success) {
    isReady = false;
    co_return;
  }
  const auto replyType = reply.Text("type");
  if (!replyType) co_return;  // a reply without its "type" ends the handling here
  type = *replyType;
  if (auto replyMsg = reply.Text("msg")) msg = *replyMsg;
  // Set last, so code that sees it true finds the new type already in place.
  isReady = true;
}
