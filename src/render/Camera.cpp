#include "render/Camera.h"

#include <cmath>

#include "render/DIBitmap8.h"

void CameraSettings::Set(double nx, double ny, double nz, double nyaw, double npitch, double ndistance,
                         double nfocal) {
  x = nx;
  y = ny;
  z = nz;
  yaw = nyaw;
  pitch = npitch;
  distance = ndistance;
  focal = nfocal;
}

void PointProjection::SetAngles(double yaw, double pitch) {
  cos_yaw = static_cast<float>(std::cos(yaw));
  sin_yaw = static_cast<float>(std::sin(yaw));
  cos_pitch = static_cast<float>(std::cos(pitch));
  sin_pitch = static_cast<float>(std::sin(pitch));
}

bool ProjectPoint(PointProjection& p) {
  const CameraSettings* c = p.camera;
  if (c == nullptr) return false;
  // The camera is double precision; every stored intermediate is single.
  const double X = p.x + c->x;
  const double Y = p.y + c->y;
  const double Z = p.z + c->z;
  p.sx = static_cast<float>(X * p.cos_yaw + Y * p.sin_yaw);
  const float u = static_cast<float>(Y * p.cos_yaw - X * p.sin_yaw);
  p.depth = static_cast<float>(Z * p.cos_pitch + static_cast<double>(u) * p.sin_pitch);
  p.sy = static_cast<float>(static_cast<double>(u) * p.cos_pitch - Z * p.sin_pitch);
  p.depth = static_cast<float>(p.depth + c->distance);
  // Written so that a NaN depth counts as behind the camera.
  if (!(p.depth > 1.0f)) return false;
  p.sx = static_cast<float>(c->focal * p.sx / p.depth);
  p.sy = static_cast<float>(c->focal * p.sy / p.depth);
  // A point at infinity has no position on the view plane.
  return std::isfinite(p.sx) && std::isfinite(p.sy);
}

void DrawVertexTick(TDIBitmap8& bitmap, int32_t x, int32_t y, uint8_t colour) {
  bitmap.DrawLine(x, y - 2, x, y + 2, colour);
  bitmap.DrawLine(x - 2, y, x + 2, y, colour);
}

namespace brv {

int32_t PixelTrunc(double v) {
  constexpr double kLimit = 16777216.0;  // 2^24
  if (!(v == v)) return 0;
  if (v > kLimit) return static_cast<int32_t>(kLimit);
  if (v < -kLimit) return -static_cast<int32_t>(kLimit);
  return static_cast<int32_t>(v);
}

}  // namespace brv
