#pragma once
// The colouring objects: the 3-D models the painting scenes show and dress with the painted page.
// Each one comes as an object template inside its downloaded bundle (the activity zone's, named as
// the activity; the zones' colouring bundles, one per page), so the app registers one bundled
// template per row. Each model carries the painter of its kind.
#include <array>
#include <string_view>

#include "engine/scene/scene.hpp"

namespace activities {

// Animals bend (one skinned mesh), vehicles do not (one plain mesh); the zones' page figures are
// made of a skinned body and plain parts.
enum class ColouringModel { Skinned, Rigid, Parts };

struct ColouringObject {
  std::string_view name;  // the activity, its bundle file and its template
  int page;               // the colouring page it opens on
  ColouringModel model;
};

inline constexpr std::array<ColouringObject, 12> kColouringObjects = {{
    {"Cat", 0, ColouringModel::Skinned},
    {"Horse", 1, ColouringModel::Skinned},
    {"QuadBike", 2, ColouringModel::Rigid},
    {"SuperCar", 3, ColouringModel::Rigid},
    {"AlienPage0", 0, ColouringModel::Parts},
    {"AlienPage1", 1, ColouringModel::Parts},
    {"AlienPage2", 2, ColouringModel::Parts},
    {"AlienPage3", 3, ColouringModel::Parts},
    {"DinoColorPage0", 0, ColouringModel::Skinned},
    {"DinoColorPage1", 1, ColouringModel::Skinned},
    {"DinoColorPage2", 2, ColouringModel::Skinned},
    {"DinoColorPage3", 3, ColouringModel::Skinned},
}};
// The activity zone's four, first in the table.
inline constexpr std::size_t kActivityColouringObjects = 4;

// Each object is a root with a box collider (off until the AR view turns it on) and one child that
// carries the model's mesh, renderer and painter ("<name>Mesh"); a figure of parts has a second
// child "<name>Part" with a plain mesh, and its painter on the root.
void AddColouringObjects(engine::BuildList& list);

}  // namespace activities
