#pragma once
// Exact equality, where Vector3's == forgives tiny differences: for telling whether a value was
// written again unchanged, where the smallest real difference still counts.
#include "engine/math/quaternion.hpp"
#include "engine/math/vector.hpp"

namespace engine {

inline bool Exactly(Vector3 a, Vector3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
inline bool Exactly(const Quaternion& a, const Quaternion& b) { return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w; }

}  // namespace engine
