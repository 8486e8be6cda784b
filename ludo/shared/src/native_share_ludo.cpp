#include "ludo/native_share_ludo.hpp"

#include "engine/core/run.hpp"
#include "ludo/app_services.hpp"

namespace ludomultiplayer {

void NativeShareLudo::Share(const std::string& text, const std::string& subject) {
  // A child never shares alone: without the app's gate nothing is shared.
  if (AppServices().shareBehindGate) AppServices().shareBehindGate(text, subject);
  else engine::run().LogWarning("Ludo share without the parental gate refused");
}

}  // namespace ludomultiplayer
