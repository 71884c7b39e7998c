// The orbit camera, the render switches' defaults and the projection rule.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

#include "render/Camera.h"
#include "render/DIBitmap8.h"

namespace {

TEST(Camera, DefaultsAndSetOrder) {
  CameraSettings c;
  EXPECT_EQ(c.x, 0);
  EXPECT_EQ(c.y, 0);
  EXPECT_EQ(c.z, 0);
  EXPECT_EQ(c.yaw, 5.1);
  EXPECT_EQ(c.pitch, 1.8);
  EXPECT_EQ(c.focal, 200.0);
  EXPECT_EQ(c.distance, 80.0);

  // The sixth argument is the distance, the seventh the focal length.
  c.Set(1, 2, 3, 0.5, 0.25, 80, 200);
  EXPECT_EQ(c.x, 1);
  EXPECT_EQ(c.y, 2);
  EXPECT_EQ(c.z, 3);
  EXPECT_EQ(c.yaw, 0.5);
  EXPECT_EQ(c.pitch, 0.25);
  EXPECT_EQ(c.distance, 80);
  EXPECT_EQ(c.focal, 200);
  c.Set(0, 0, 0, 0, 0, 30, 500);
  EXPECT_EQ(c.distance, 30);
  EXPECT_EQ(c.focal, 500);

  TViewOptions o;
  EXPECT_EQ(o.shading, shNone);
  EXPECT_EQ(o.fill, flWireframe);
  EXPECT_EQ(o.grid, 0);
  EXPECT_EQ(o.cull, 0);
  EXPECT_EQ(o.origin, 0);
  EXPECT_EQ(o.camera.yaw, 5.1);
  EXPECT_EQ(o.camera.distance, 80.0);
}

PointProjection Projection(const CameraSettings& c) {
  PointProjection p;
  p.camera = &c;
  p.SetAngles(c.yaw, c.pitch);
  return p;
}

TEST(Camera, ProjectsWithYawAndPitch) {
  struct Case {
    double yaw, pitch;
    float px, py, pz;
    bool front;
    float sx, sy, depth;
  };
  // With both angles 0: sx = X, sy = Y, depth = Z + distance, then the focal
  // division. A quarter turn of yaw turns x into -u; a quarter turn of pitch
  // swaps depth and sy.
  const Case cases[] = {
      {0, 0, 10, 20, 20, true, 20, 40, 100},
      {0, 0, 0, 0, 0, true, 0, 0, 80},
      {0, 0, 0, 0, -79, false, 0, 0, 1},      // depth exactly 1: rejected
      {0, 0, 0, 0, -79.5f, false, 0, 0, 0.5f},
      {0, 0, 0, 0, -78, true, 0, 0, 2},
      {M_PI / 2, 0, 10, 0, 0, true, 0, -25, 80},
      {0, M_PI / 2, 0, 20, 0, true, 0, 0, 100},
  };
  for (const Case& k : cases) {
    CameraSettings c;
    c.Set(0, 0, 0, k.yaw, k.pitch, 80, 200);
    PointProjection p = Projection(c);
    p.SetPoint(k.px, k.py, k.pz);
    SCOPED_TRACE(testing::Message() << k.px << "," << k.py << "," << k.pz << " yaw " << k.yaw);
    ASSERT_EQ(ProjectPoint(p), k.front);
    EXPECT_NEAR(p.depth, k.depth, 1e-4);
    if (k.front) {
      EXPECT_NEAR(p.sx, k.sx, 1e-4);
      EXPECT_NEAR(p.sy, k.sy, 1e-4);
    }
  }
}

TEST(Camera, LookAtPointProjectsToCentreAtTheDistance) {
  CameraSettings c;  // default angles
  c.x = 12.5;
  c.y = -3;
  c.z = 40;
  PointProjection p = Projection(c);
  p.SetPoint(-12.5f, 3, -40);
  ASSERT_TRUE(ProjectPoint(p));
  EXPECT_EQ(p.sx, 0);
  EXPECT_EQ(p.sy, 0);
  EXPECT_EQ(p.depth, 80);
}

TEST(Camera, PointOnTheDefaultViewAxisBehindTheCameraIsRejected) {
  CameraSettings c;
  PointProjection p = Projection(c);
  // A point whose camera-frame depth before the distance is k lies at
  // k * (-sin yaw sin pitch, cos yaw sin pitch, cos pitch).
  auto along = [&](float k) {
    p.SetPoint(-k * p.sin_yaw * p.sin_pitch, k * p.cos_yaw * p.sin_pitch, k * p.cos_pitch);
    return ProjectPoint(p);
  };
  EXPECT_FALSE(along(-79.5f));
  EXPECT_NEAR(p.depth, 0.5f, 1e-4);
  EXPECT_TRUE(along(-78.0f));
  EXPECT_NEAR(p.depth, 2.0f, 1e-4);
  EXPECT_NEAR(p.sx, 0, 1e-3);
  EXPECT_NEAR(p.sy, 0, 1e-3);
}

TEST(Camera, BadNumbersNeverProject) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  CameraSettings c;
  PointProjection p = Projection(c);
  for (float v : {nan, inf, -inf}) {
    p.SetPoint(v, 0, 0);
    EXPECT_FALSE(ProjectPoint(p));
    p.SetPoint(0, v, 0);
    EXPECT_FALSE(ProjectPoint(p));
  }
  PointProjection none;
  EXPECT_FALSE(ProjectPoint(none));
}

TEST(Camera, PixelTruncClampsBeforeConverting) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const struct {
    double in;
    int32_t out;
  } cases[] = {{2.7, 2}, {-2.7, -2}, {0, 0}, {nan, 0}, {inf, 16777216}, {-inf, -16777216}, {1e300, 16777216}};
  for (const auto& k : cases) EXPECT_EQ(brv::PixelTrunc(k.in), k.out) << k.in;
}

TEST(Camera, VertexTickReachesTwoUpAndLeftOneDownAndRight) {
  TDIBitmap8 bm;
  bm.SetSize(20, 20);
  bm.Clear(0);
  DrawVertexTick(bm, 10, 10, 56);
  std::vector<std::pair<int, int>> set;
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x)
      if (*bm.PixelAddress(x, y) == 56) set.emplace_back(x, y);
  const std::vector<std::pair<int, int>> want = {{10, 8}, {10, 9}, {8, 10}, {9, 10}, {10, 10}, {11, 10}, {10, 11}};
  EXPECT_EQ(set, want);
  // At a corner it is clipped.
  DrawVertexTick(bm, 0, 0, 57);
  EXPECT_EQ(*bm.PixelAddress(0, 0), 57);
  EXPECT_EQ(*bm.PixelAddress(1, 0), 57);
  EXPECT_EQ(*bm.PixelAddress(0, 1), 57);
}

// The rule step by step, every single-precision value stored through a
// volatile so that no optimiser can go on with the wider one.
bool ProjectStepByStep(PointProjection& p) {
  const CameraSettings& c = *p.camera;
  volatile float keep = 0;
  auto single = [&keep](double v) {
    keep = static_cast<float>(v);
    return static_cast<float>(keep);
  };
  const double X = p.x + c.x, Y = p.y + c.y, Z = p.z + c.z;
  p.sx = single(X * p.cos_yaw + Y * p.sin_yaw);
  const float u = single(Y * p.cos_yaw - X * p.sin_yaw);
  p.sy = single(static_cast<double>(u) * p.cos_pitch - Z * p.sin_pitch);
  p.depth = single(single(Z * p.cos_pitch + static_cast<double>(u) * p.sin_pitch) + c.distance);
  if (!(p.depth > 1.0f)) return false;
  p.sx = single(c.focal * p.sx / p.depth);
  p.sy = single(c.focal * p.sy / p.depth);
  return std::isfinite(p.sx) && std::isfinite(p.sy);
}

bool SameFloat(float a, float b) {
  return (std::isnan(a) && std::isnan(b)) || std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b);
}

// Points in front of, at and behind the camera, huge ones and bad numbers,
// for cameras at the limits: every result and every unfinished value exactly
// as the rule gives them.
TEST(Camera, ProjectionKeepsEveryIntermediateInSinglePrecision) {
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  const float values[] = {0,   -0.0f, 1,     -1,   0.5f, 12.345f, 79,    -79,   -79.5f, 80,
                          -81, 1e-30f, 1e7f, 1e30f, -1e30f, 3e38f, -3e38f, inf, -inf, nan};
  const double cameras[][7] = {{0, 0, 0, 5.1, 1.8, 80, 200},      {1, 2, 3, 0.5, 0.25, 80, 200},
                               {0, 0, 0, 0, 0, 80, 80},           {-5, 7, 1e5, 2, -1, 3, 1e9},
                               {0, 0, 0, 0.6, 0.9, 1.0, 1e30},    {0.1, -0.2, 0.3, 4.0, 2.5, 200, 431.7}};
  int front = 0, behind = 0;
  for (const auto& k : cameras) {
    CameraSettings c;
    c.Set(k[0], k[1], k[2], k[3], k[4], k[5], k[6]);
    PointProjection p = Projection(c);
    PointProjection q = p;
    for (float x : values)
      for (float y : values)
        for (float z : values) {
          p.SetPoint(x, y, z);
          q.SetPoint(x, y, z);
          const bool got = ProjectPoint(p), expected = ProjectStepByStep(q);
          SCOPED_TRACE(testing::Message() << x << ", " << y << ", " << z << " focal " << c.focal);
          ASSERT_EQ(got, expected);
          EXPECT_TRUE(SameFloat(p.depth, q.depth)) << p.depth << " vs " << q.depth;
          EXPECT_TRUE(SameFloat(p.sx, q.sx)) << p.sx << " vs " << q.sx;
          EXPECT_TRUE(SameFloat(p.sy, q.sy)) << p.sy << " vs " << q.sy;
          (got ? front : behind)++;
        }
  }
  EXPECT_GT(front, 1000);
  EXPECT_GT(behind, 1000);
}

}  // namespace
