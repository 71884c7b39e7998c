#pragma once
// The facing test of a triangle for the 3D camera, as one inline rule that
// TCompleteModel::FaceFacing, the batch below and the 3D model pass all use.
#include <cstddef>
#include <cstdint>

#include "Geometry.h"

struct ModelTriangle;

namespace brv {

// The camera values the test reads: cosine and sine of yaw (ca, sa) and pitch
// (cb, sb), the stored view centre (z negated) and the camera distance.
struct FacingCamera {
  float ca, sa, cb, sb;
  Vector3 viewCentre;
  float distance;
};

// The same values as F: a float, or a vector of floats holding one triangle
// per lane (every lane the same value).
template <class F>
struct FacingFrame {
  F ca, sa, cb, sb, vx, vy, vz, distance;
};

// The dot product of the normal n and the centre c, both in the camera's frame:
// greater than 0 when the face is seen from the front. Every intermediate is
// kept as a 32-bit float, as the renderers compute it; a vector F computes the
// same operations in the same order for each lane.
template <class F>
inline F FacingOf(F nx, F ny, F nz, F cx, F cy, F cz, const FacingFrame<F>& k) {
  const F u0 = -nx * k.ca - ny * k.sa;
  const F u1 = -ny * k.ca + nx * k.sa;
  const F u2 = nz * k.cb + u1 * k.sb;
  const F u1b = u1 * k.cb - nz * k.sb;
  const F dx = k.vx - cx, dy = k.vy - cy, dz = cz + k.vz;
  const F w0 = dx * k.ca + dy * k.sa;
  const F w1 = dy * k.ca - dx * k.sa;
  const F w2 = dz * k.cb + w1 * k.sb + k.distance;
  const F w1b = w1 * k.cb - dz * k.sb;
  return u0 * w0 + u1b * w1b + u2 * w2;
}

inline float FacingValue(const Vector3& n, const Vector3& c, const FacingCamera& k) {
  const FacingFrame<float> f{k.ca, k.sa, k.cb, k.sb, k.viewCentre.x, k.viewCentre.y, k.viewCentre.z, k.distance};
  return FacingOf(n.x, n.y, n.z, c.x, c.y, c.z, f);
}

// For each of count triangles: front[i] = 1 when FacingValue of its normal and
// centre is greater than 0 (seen from the front), else 0 (also for a NaN).
// Several triangles at a time where the processor has vector registers.
void FrontFacingFlags(const ModelTriangle* tris, size_t count, const FacingCamera& camera, uint8_t* front);

}  // namespace brv
