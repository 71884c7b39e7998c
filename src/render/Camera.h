#pragma once
// The 3D view's orbiting camera, the switches of one 3D render, and the rule that
// maps a point into the view plane.
#include <cmath>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

class TDIBitmap8;

// Orbit camera: look-at point, two angles (radians), focal length in pixels and
// distance from the look-at point along the view axis.
struct CameraSettings {
  double x = 0;
  double y = 0;
  double z = 0;
  double yaw = 5.1;
  double pitch = 1.8;
  double focal = 200.0;
  double distance = 80.0;

  CameraSettings() = default;
  // Note the order: distance before focal, the reverse of the members.
  void Set(double x, double y, double z, double yaw, double pitch, double distance, double focal);
};

enum TShadeMode : uint8_t { shNone = 0, shFlat = 1, shGouraud = 2 };
enum TFillMode : uint8_t { flSolid = 0, flWireframe = 1, flTextured = 2 };
enum TNormalsMode : uint8_t { nsNone = 0, nsSelected = 1, nsAll = 2 };

// The switches of one 3D render; the main window fills it before each render.
struct TViewOptions {
  uint8_t shading = shNone;
  uint8_t fill = flWireframe;
  uint8_t normals = nsNone;
  uint8_t grid = 0;
  uint8_t cull = 0;
  uint8_t origin = 0;
  uint8_t ticks = 0;
  uint8_t selection_mode = 0;  // a copy of the editor's SelectionMode
  CameraSettings camera;

  TViewOptions() = default;
};

// The working record of one projection. The caller fills the angles' cosines and
// sines once per render and the point before each ProjectPoint.
struct PointProjection {
  float cos_yaw = 1;
  float sin_yaw = 0;
  float cos_pitch = 1;
  float sin_pitch = 0;
  float x = 0;
  float y = 0;
  float z = 0;
  float sx = 0;
  float sy = 0;
  float depth = 0;
  const CameraSettings* camera = nullptr;

  void SetPoint(float px, float py, float pz) {
    x = px;
    y = py;
    z = pz;
  }
  // Cosines and sines of the two angles, rounded to single precision.
  void SetAngles(double yaw, double pitch);
};

namespace brv {

// A double rounded to single precision where the optimiser cannot skip the
// rounding: GCC 12 at -O2 and above turns two such roundings whose results are
// widened again into one vector conversion and goes on with the unrounded
// doubles, so without the barrier the projection would depend on where it
// was inlined.
inline float RoundToSingle(double v) {
  float f = static_cast<float>(v);
#if defined(__GNUC__) && defined(__x86_64__)
  __asm__("" : "+x"(f));
#elif defined(__GNUC__) && defined(__aarch64__)
  __asm__("" : "+w"(f));
#endif
  return f;
}

// A single-precision value of the projection held widened again, for D a
// double or a pair of doubles (one point per lane).
inline double Single(double v) { return RoundToSingle(v); }
#if defined(__SSE2__) && defined(__GNUC__)
typedef double Double2 __attribute__((vector_size(16)));
inline Double2 Single(Double2 v) {
  __m128 f = _mm_cvtpd_ps(v);
  __asm__("" : "+x"(f));
  return _mm_cvtps_pd(f);
}
#endif

// The camera's values and the angles' cosines and sines, as D.
template <class D>
struct ProjectionFrame {
  D x, y, z, distance, focal, cosYaw, sinYaw, cosPitch, sinPitch;
};

template <class D>
ProjectionFrame<D> FrameOf(const CameraSettings& c, float cosYaw, float sinYaw, float cosPitch, float sinPitch) {
  auto all = [](double v) { return D{} + v; };  // v in every lane
  return {all(c.x),      all(c.y),      all(c.z),        all(c.distance), all(c.focal),
          all(cosYaw),   all(sinYaw),   all(cosPitch),   all(sinPitch)};
}

// The rule up to the focal division for the point (px, py, pz): sx, sy and
// depth. The camera is double precision; every stored intermediate is single.
template <class D>
inline void ToViewPlane(const ProjectionFrame<D>& k, D px, D py, D pz, D& sx, D& sy, D& depth) {
  const D X = px + k.x, Y = py + k.y, Z = pz + k.z;
  sx = Single(X * k.cosYaw + Y * k.sinYaw);
  const D u = Single(Y * k.cosYaw - X * k.sinYaw);
  depth = Single(Single(Z * k.cosPitch + u * k.sinPitch) + k.distance);
  sy = Single(u * k.cosPitch - Z * k.sinPitch);
}

// The focal division, for a depth greater than 1.
template <class D>
inline void ToPixels(const ProjectionFrame<D>& k, D& sx, D& sy, D depth) {
  sx = Single(k.focal * sx / depth);
  sy = Single(k.focal * sy / depth);
}

// Whether the point projects, from its depth and its finished sx and sy.
inline bool Projects(float sx, float sy, float depth) {
  // Written so that a NaN depth counts as behind the camera; a point at
  // infinity has no position on the view plane.
  return depth > 1.0f && std::isfinite(sx) && std::isfinite(sy);
}

// The whole rule on a frame the caller may have set up once for many points.
// On false, sx, sy and depth hold the unfinished values.
inline bool ProjectOnto(const ProjectionFrame<double>& k, float px, float py, float pz, float& sx, float& sy,
                        float& depth) {
  double x = 0, y = 0, d = 0;
  ToViewPlane<double>(k, px, py, pz, x, y, d);
  sx = static_cast<float>(x);  // exact: each is single already
  sy = static_cast<float>(y);
  depth = static_cast<float>(d);
  if (!(depth > 1.0f)) return false;
  ToPixels(k, x, y, d);
  sx = static_cast<float>(x);
  sy = static_cast<float>(y);
  return Projects(sx, sy, depth);
}

// A float pixel coordinate made safe for integer arithmetic: truncated toward
// zero, NaN becomes 0 and anything beyond +-2^24 is clamped there, so that
// differences and sums of two such values still fit in 32 bits. The extended
// form truncates while still extended (rounding to double first could lift a
// sum just below a whole number onto it).
template <class F>
inline int32_t PixelTruncOf(F v) {
  constexpr F kLimit = 16777216;  // 2^24
  if (!(v == v)) return 0;
  if (v > kLimit) return static_cast<int32_t>(kLimit);
  if (v < -kLimit) return -static_cast<int32_t>(kLimit);
  return static_cast<int32_t>(v);
}
inline int32_t PixelTrunc(double v) { return PixelTruncOf(v); }
inline int32_t PixelTrunc(long double v) { return PixelTruncOf(v); }

}  // namespace brv

// True when the point lies in front of the camera (depth > 1); then sx, sy are
// pixel offsets from the view's centre and depth the distance along the view
// axis. A NaN or an infinite result gives false.
inline bool ProjectPoint(PointProjection& p) {
  if (p.camera == nullptr) return false;
  const brv::ProjectionFrame<double> k =
      brv::FrameOf<double>(*p.camera, p.cos_yaw, p.sin_yaw, p.cos_pitch, p.sin_pitch);
  return brv::ProjectOnto(k, p.x, p.y, p.z, p.sx, p.sy, p.depth);
}

// The small plus that marks a vertex: two pixels up and left, one down and right.
void DrawVertexTick(TDIBitmap8& bitmap, int32_t x, int32_t y, uint8_t colour);

