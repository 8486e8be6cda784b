#pragma once
// The content server's stage scenes. For every animal and hero-monument stage, in the AR folder
// "/Corvane3/Brakko/Android/" and the non-AR folder "/Corvane3/Brakko/AndroidNonAR/":
//   the manifest bundle   newtaj        (non-AR: newtajNonAR)
//   the stage bundle      newtajnewtaj  (non-AR: newtajNonARnewtaj), holding the scene "Taj".
// Every manifest of a folder lists every stage bundle of that folder with its hash, so whichever
// manifest the app keeps serves all stages. GET answers the bytes; a name not served is 404.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "backend/router.hpp"

namespace backend {

inline constexpr std::string_view kBundleContentType = "application/octet-stream";

// Path after the host -> bytes of the file served there.
using ContentFiles = std::map<std::string, std::string>;

// Generates every stage's files in the app's bundle format.
ContentFiles StageContent();

void AddContentEndpoints(Router& router);

}  // namespace backend
