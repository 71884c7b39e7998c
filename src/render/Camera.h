#pragma once
// The 3D view's orbiting camera, the switches of one 3D render, and the rule that
// maps a point into the view plane.
#include <cmath>
#include <cstdint>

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

// The projection rule on values the caller may have loaded once for many
// points (the model pass keeps them in registers). The camera is double
// precision; every stored intermediate is single. On false, sx, sy and depth
// hold the unfinished values.
inline bool ProjectOnto(const CameraSettings& c, float cosYaw, float sinYaw, float cosPitch, float sinPitch, float px,
                        float py, float pz, float& sx, float& sy, float& depth) {
  const double X = px + c.x;
  const double Y = py + c.y;
  const double Z = pz + c.z;
  sx = RoundToSingle(X * cosYaw + Y * sinYaw);
  const float u = RoundToSingle(Y * cosYaw - X * sinYaw);
  depth = RoundToSingle(Z * cosPitch + static_cast<double>(u) * sinPitch);
  sy = RoundToSingle(static_cast<double>(u) * cosPitch - Z * sinPitch);
  depth = RoundToSingle(depth + c.distance);
  // Written so that a NaN depth counts as behind the camera.
  if (!(depth > 1.0f)) return false;
  sx = RoundToSingle(c.focal * sx / depth);
  sy = RoundToSingle(c.focal * sy / depth);
  // A point at infinity has no position on the view plane.
  return std::isfinite(sx) && std::isfinite(sy);
}

// A float pixel coordinate made safe for integer arithmetic: truncated toward
// zero, NaN becomes 0 and anything beyond +-2^24 is clamped there, so that
// differences and sums of two such values still fit in 32 bits.
inline int32_t PixelTrunc(double v) {
  constexpr double kLimit = 16777216.0;  // 2^24
  if (!(v == v)) return 0;
  if (v > kLimit) return static_cast<int32_t>(kLimit);
  if (v < -kLimit) return -static_cast<int32_t>(kLimit);
  return static_cast<int32_t>(v);
}

}  // namespace brv

// True when the point lies in front of the camera (depth > 1); then sx, sy are
// pixel offsets from the view's centre and depth the distance along the view
// axis. A NaN or an infinite result gives false.
inline bool ProjectPoint(PointProjection& p) {
  if (p.camera == nullptr) return false;
  return brv::ProjectOnto(*p.camera, p.cos_yaw, p.sin_yaw, p.cos_pitch, p.sin_pitch, p.x, p.y, p.z, p.sx, p.sy,
                          p.depth);
}

// The small plus that marks a vertex: two pixels up and left, one down and right.
void DrawVertexTick(TDIBitmap8& bitmap, int32_t x, int32_t y, uint8_t colour);

