/*
 * Fills the camera and the projection's angle values, and draws the vertex mark.
 */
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

void DrawVertexTick(TDIBitmap8& bitmap, int32_t x, int32_t y, uint8_t colour) {
  // DrawLine leaves out its end pixel, so with y = 10 this covers rows 8 to 11, not 12.
  bitmap.DrawLine(x, y - 2, x, y + 2, colour);
  bitmap.DrawLine(x - 2, y, x + 2, y, colour);
}
