#pragma once
// The picture quiz's content host: the probe file, the three details bundles (settings,
// localizations, flags) and every picture, all made by the quiz's content generator.
#include "backend/router.hpp"

namespace backend {

// The paths, below "/Downloads/": "index.html", "Android/details/settings", ".../localizations",
// ".../flags", and "content/<group>/<category>/<picture>.png". A query (the app's "?v=") is ignored.
void AddQuizHostEndpoints(Router& router);

}  // namespace backend
