#pragma once
// The activity zone's colouring objects: the 3-D models its painting scene shows and dresses with
// the painted page. Each one comes as an object template inside its downloaded bundle, named as the
// activity, so the app registers one bundled template per row.
#include <array>
#include <string_view>

#include "engine/scene/scene.hpp"

namespace activities {

enum class ColouringModel { Skinned, Rigid };  // animals bend, vehicles do not

struct ColouringObject {
  std::string_view name;  // the activity, its bundle file and its template
  int page;               // the colouring page it opens on
  ColouringModel model;
};

inline constexpr std::array<ColouringObject, 4> kColouringObjects = {{
    {"Cat", 0, ColouringModel::Skinned},
    {"Horse", 1, ColouringModel::Skinned},
    {"QuadBike", 2, ColouringModel::Rigid},
    {"SuperCar", 3, ColouringModel::Rigid},
}};

// Each object is a root with a box collider (off until the AR view turns it on) and one child that
// carries the model's mesh and renderer.
void AddColouringObjects(engine::BuildList& list);

}  // namespace activities
