#pragma once
// Hands the run's requests to the stand-in backend in this process.
#include "backend/backend.hpp"
#include "engine/web/web_transport.hpp"

namespace player {

void UseEmbeddedBackend(engine::WebService& web, backend::Backend& server);

}  // namespace player
