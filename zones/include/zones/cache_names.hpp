#pragma once
// Bundle names that several zones share ("quiz", "game", "colour", "video", "Alien") each name a
// file of the zone's own in the cache, "<Folder>-<name>" ("Universe-quiz"), so one zone's download
// never replaces another's. Addresses, flags and bundle names stay as they are.
#include <string>
#include <string_view>

#include "zones/zone_data.hpp"

namespace zones {

// The cache file of `bundle` in `zone`: the zone's own for a shared name, else the name itself.
std::string CacheFileOf(const ZoneData& zone, std::string_view bundle);

// CacheFileOf, after taking over an older plain file of a shared name: it becomes the zone's own
// only when this zone is the one zone whose flag for the name is 1; otherwise no zone takes it.
std::string CacheFileToOpen(const ZoneData& zone, std::string_view bundle);

// Whether `bundle` is one of the shared names.
bool IsSharedBundleName(std::string_view bundle);

}  // namespace zones
