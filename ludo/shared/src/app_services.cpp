#include "ludo/app_services.hpp"

namespace ludomultiplayer {

LudoAppServices& AppServices() {
  // Set once by the app as it builds its scene list; the same for every run.
  static LudoAppServices services;
  return services;
}

}  // namespace ludomultiplayer
