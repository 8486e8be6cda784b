/*
 * Keeps the user's id and the answer of the last status check in public fields for other code to
 * read. Start loads the stored id and begins the check, whose results arrive later. SetID and
 * LogOut change the id in memory and in the preferences together, so the two agree.
 */
#pragma once
// Who the user is and what the backend says about this app version. Sits on the app-wide manager
// object; every other part reaches it through `instance`.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/web/asset_bundle.hpp"
#include "engine/web/asset_bundle_manifest.hpp"
#include "engine/core/behaviour.hpp"
#include "engine/core/static.hpp"

class UserManager : public engine::Script<UserManager> {
 public:
  static constexpr int kExecutionOrder = -200;  // see the order table in shell/stage_manager.hpp

  inline static engine::Static<engine::Ref<UserManager>> instance;
  inline static engine::Static<bool> notch{false};

  // True while an id is stored; the status check sends the id only then.
  bool existingUser = false;
  // Becomes true after a successful reply that carries a type. An error reply clears it, and a
  // lost connection leaves it alone.
  bool isReady = false;
  engine::Ref<engine::AssetBundleManifest> readAssetBundle;
  std::vector<std::uint8_t> readAssBytes;
  // The preference key under which the id is stored; the id itself is in uID.
  std::string ID = "user_ID";
  std::string uID;
  std::string URL;
  std::string type;
  std::string msg;

  void Start() override;

  void SetID(std::string id);
  void LogOut();
  std::string FetchID() { return uID; }
  std::string FetchType() { return type; }
  std::string FetchMsg() { return msg; }
  void CheckExistingUser();
  void CheckifLocked();
  void DeleteBundles();

  // Returns no answer to its caller: the outcome is left in isReady, type and msg.
  engine::Routine IsLocked();
  engine::Routine OfflineLoading();

  static void Describe(engine::ClassBuilder<UserManager>& c) {
    c.Name("UserManager")
        .Order(kExecutionOrder)
        .Method("SetID", &UserManager::SetID)
        .Method("LogOut", &UserManager::LogOut)
        .Method("FetchID", &UserManager::FetchID)
        .Method("FetchType", &UserManager::FetchType)
        .Method("FetchMsg", &UserManager::FetchMsg)
        .Method("CheckExistingUser", &UserManager::CheckExistingUser)
        .Method("CheckifLocked", &UserManager::CheckifLocked)
        .Method("DeleteBundles", &UserManager::DeleteBundles);
  }

 private:
  // Held as a member because OfflineLoading needs the bundle again a frame after loading it.
  engine::Ref<engine::AssetBundle> manifestBundle_;
};
