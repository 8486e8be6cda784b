/*
 * Deletes the cache folder with its contents, refusing while the cache is in use.
 */
#include "engine/download_cache.hpp"

namespace engine {

bool DownloadCache::Clear() {
  if (InUse()) return false;
  std::error_code error;
  std::filesystem::remove_all(folder_, error);
  return !error;
}

}  // namespace engine
