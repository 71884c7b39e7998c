#include "Facing.h"

#include "Model.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace brv {

#if defined(__SSE2__)
namespace {
// Four floats, as __m128 but without its aliasing attribute (which a template
// argument would drop).
typedef float Float4 __attribute__((vector_size(16)));
}  // namespace
#endif

void FrontFacingFlags(const ModelTriangle* tris, size_t count, const FacingCamera& camera, uint8_t* front) {
  size_t i = 0;
#if defined(__SSE2__)
  // Four triangles per step. The centre and the normal's x lie side by side
  // in a triangle (and the normal's y and z after them), so two loads and a
  // transpose give one vector per coordinate.
  static_assert(offsetof(ModelTriangle, normal) == offsetof(ModelTriangle, centre) + 3 * sizeof(float));
  const Vector3& V = camera.viewCentre;
  const FacingFrame<Float4> k{_mm_set1_ps(camera.ca), _mm_set1_ps(camera.sa), _mm_set1_ps(camera.cb),
                              _mm_set1_ps(camera.sb), _mm_set1_ps(V.x),       _mm_set1_ps(V.y),
                              _mm_set1_ps(V.z),       _mm_set1_ps(camera.distance)};
  for (; i + 4 <= count; i += 4) {
    const ModelTriangle* t = tris + i;
    __m128 r0 = _mm_loadu_ps(&t[0].centre.x);  // centre x, y, z, normal x
    __m128 r1 = _mm_loadu_ps(&t[1].centre.x);
    __m128 r2 = _mm_loadu_ps(&t[2].centre.x);
    __m128 r3 = _mm_loadu_ps(&t[3].centre.x);
    _MM_TRANSPOSE4_PS(r0, r1, r2, r3);
    auto yz = [](const ModelTriangle& tri) {  // normal y, z, 0, 0
      return _mm_castsi128_ps(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(&tri.normal.y)));
    };
    const __m128 lo = _mm_unpacklo_ps(yz(t[0]), yz(t[1]));  // y0 y1 z0 z1
    const __m128 hi = _mm_unpacklo_ps(yz(t[2]), yz(t[3]));  // y2 y3 z2 z3
    const Float4 value = FacingOf<Float4>(r3, _mm_movelh_ps(lo, hi), _mm_movehl_ps(hi, lo), r0, r1, r2, k);
    const int mask = _mm_movemask_ps(_mm_cmpgt_ps(value, _mm_setzero_ps()));
    for (int j = 0; j < 4; ++j) front[i + size_t(j)] = uint8_t((mask >> j) & 1);
  }
#endif
  for (; i < count; ++i) front[i] = FacingValue(tris[i].normal, tris[i].centre, camera) > 0 ? 1 : 0;
}

}  // namespace brv
