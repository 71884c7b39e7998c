#pragma once
// The 3D view's orbiting camera, the switches of one 3D render, and the rule that
// maps a point into the view plane.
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

// True when the point lies in front of the camera (depth > 1); then sx, sy are
// pixel offsets from the view's centre and depth the distance along the view
// axis. A NaN or an infinite result gives false.
bool ProjectPoint(PointProjection& p);

// The small plus that marks a vertex: two pixels up and left, one down and right.
void DrawVertexTick(TDIBitmap8& bitmap, int32_t x, int32_t y, uint8_t colour);

namespace brv {

// A float pixel coordinate made safe for integer arithmetic: truncated toward
// zero, NaN becomes 0 and anything beyond +-2^24 is clamped there, so that
// differences and sums of two such values still fit in 32 bits.
int32_t PixelTrunc(double v);

}  // namespace brv
