#pragma once
// The facing test of a triangle for the 3D camera, as one inline rule that
// TCompleteModel::FaceFacing and the batch below (the 3D model pass) use.
#include <cstddef>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "Geometry.h"
#include "Model.h"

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

#if defined(__SSE2__) && defined(__GNUC__)
// Four floats, as __m128 but without its aliasing attribute (which a template
// argument would drop).
typedef float Float4 __attribute__((vector_size(16)));
#endif

// Calls visit(i, front) for each of count triangles in index order, front
// telling whether FacingValue of its normal and centre is greater than 0 (seen
// from the front; false for a NaN). Four triangles per step where the
// processor has vector registers.
template <class Visit>
inline void ForEachFacing(const ModelTriangle* tris, size_t count, const FacingCamera& camera, Visit&& visit) {
  size_t i = 0;
#if defined(__SSE2__) && defined(__GNUC__)
  // The centre and the normal's x lie side by side in a triangle (and the
  // normal's y and z after them), so two loads and a transpose give one
  // vector per coordinate.
  static_assert(offsetof(ModelTriangle, normal) == offsetof(ModelTriangle, centre) + 3 * sizeof(float));
  const Vector3& V = camera.viewCentre;
  const FacingFrame<Float4> k{_mm_set1_ps(camera.ca), _mm_set1_ps(camera.sa), _mm_set1_ps(camera.cb),
                              _mm_set1_ps(camera.sb), _mm_set1_ps(V.x),       _mm_set1_ps(V.y),
                              _mm_set1_ps(V.z),       _mm_set1_ps(camera.distance)};
  auto yz = [](const ModelTriangle& tri) {  // normal y, z, 0, 0
    return _mm_castsi128_ps(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(&tri.normal.y)));
  };
  for (; i + 4 <= count; i += 4) {
    const ModelTriangle* t = tris + i;
    __m128 r0 = _mm_loadu_ps(&t[0].centre.x);  // centre x, y, z, normal x
    __m128 r1 = _mm_loadu_ps(&t[1].centre.x);
    __m128 r2 = _mm_loadu_ps(&t[2].centre.x);
    __m128 r3 = _mm_loadu_ps(&t[3].centre.x);
    _MM_TRANSPOSE4_PS(r0, r1, r2, r3);
    const __m128 lo = _mm_unpacklo_ps(yz(t[0]), yz(t[1]));  // y0 y1 z0 z1
    const __m128 hi = _mm_unpacklo_ps(yz(t[2]), yz(t[3]));  // y2 y3 z2 z3
    const Float4 value = FacingOf<Float4>(r3, _mm_movelh_ps(lo, hi), _mm_movehl_ps(hi, lo), r0, r1, r2, k);
    const int mask = _mm_movemask_ps(_mm_cmpgt_ps(value, _mm_setzero_ps()));
    for (int j = 0; j < 4; ++j) visit(i + size_t(j), ((mask >> j) & 1) != 0);
  }
#endif
  for (; i < count; ++i) visit(i, FacingValue(tris[i].normal, tris[i].centre, camera) > 0);
}

}  // namespace brv
