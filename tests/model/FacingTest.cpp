// The facing test: the batch form against the one-triangle form, and both
// against the rule evaluated step by step in single precision.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "model/Facing.h"
#include "model/Model.h"

namespace {

// The rule with every intermediate stored through a volatile float, so that
// no optimiser can carry a wider or reassociated value from one step to the
// next.
float StepByStep(const Vector3& n, const Vector3& c, const brv::FacingCamera& k) {
  volatile float s[13];
  const Vector3& V = k.viewCentre;
  s[0] = -n.x * k.ca - n.y * k.sa;      // u0
  s[1] = -n.y * k.ca + n.x * k.sa;      // u1
  s[2] = n.z * k.cb + s[1] * k.sb;      // u2
  s[3] = s[1] * k.cb - n.z * k.sb;      // u1'
  s[4] = V.x - c.x;                     // dx
  s[5] = V.y - c.y;                     // dy
  s[6] = c.z + V.z;                     // dz
  s[7] = s[4] * k.ca + s[5] * k.sa;     // w0
  s[8] = s[5] * k.ca - s[4] * k.sa;     // w1
  s[9] = s[6] * k.cb + s[8] * k.sb;     // w2 before the distance
  s[10] = s[9] + k.distance;            // w2
  s[11] = s[8] * k.cb - s[6] * k.sb;    // w1'
  s[12] = s[0] * s[7] + s[3] * s[11];   // u0 w0 + u1' w1'
  return s[12] + s[2] * s[10];
}

bool SameFloat(float a, float b) {
  return (std::isnan(a) && std::isnan(b)) || std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b);
}

TEST(FaceFacing, BatchAndSingleFollowTheRuleOnAwkwardNumbers) {
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  const float values[] = {0, -0.0f, 1, -1, 0.25f, -7.5f, 80, -80, 1e-30f, 1e30f, -1e30f, 3e38f, inf, -inf, nan};
  const size_t nv = sizeof(values) / sizeof(values[0]);
  // Normals and centres from the table; an odd count leaves a remainder after
  // the batch's groups of four.
  TCompleteModel m;
  m.header.num_xyz = 3;
  m.header.num_tris = 4 * 251 + 3;
  m.header.num_st = 3;
  m.header.num_frames = 1;
  m.Allocate(true);
  const size_t nt = static_cast<size_t>(m.header.num_tris);
  for (size_t i = 0; i < nt; ++i) {
    ModelTriangle& t = m.tris[i];
    t.normal = Vector3(values[i % nv], values[(i / nv) % nv], values[(i * 7 + 3) % nv]);
    t.centre = Vector3(values[(i * 5 + 1) % nv], values[(i * 3 + 2) % nv], values[(i / 3) % nv]);
  }
  const brv::FacingCamera cameras[] = {
      {1, 0, 1, 0, Vector3(0, 0, 0), 80},
      {0.3623577f, -0.9320391f, -0.2272021f, 0.9738476f, Vector3(128, 128, -128), 80},  // yaw 5.1, pitch 1.8
      {0.8253356f, 0.5646425f, 0.6216100f, 0.7833269f, Vector3(-3, 1e6f, 2), 1.0f},
      {1, 0, 1, 0, Vector3(nan, 0, 0), 80},
      {0.5f, 0.5f, 0.5f, 0.5f, Vector3(0, 0, 0), inf},
  };
  std::vector<uint8_t> front(nt, 7);
  size_t seenFront = 0;
  for (const brv::FacingCamera& k : cameras) {
    size_t next = 0;
    brv::ForEachFacing(m.tris, nt, k, [&](size_t i, bool isFront) {
      ASSERT_EQ(i, next++);  // each triangle once, in index order
      front[i] = isFront;
    });
    ASSERT_EQ(next, nt);
    for (size_t i = 0; i < nt; ++i) {
      const float single = m.FaceFacing(static_cast<int>(i), k.ca, k.sa, k.cb, k.sb, k.viewCentre, k.distance);
      const float expected = StepByStep(m.tris[i].normal, m.tris[i].centre, k);
      SCOPED_TRACE(testing::Message() << "triangle " << i << " distance " << k.distance);
      EXPECT_TRUE(SameFloat(single, expected)) << single << " vs " << expected;
      ASSERT_EQ(front[i], expected > 0 ? 1 : 0);
      seenFront += front[i];
    }
  }
  // Both answers occur, so the comparison means something.
  EXPECT_GT(seenFront, 0u);
  EXPECT_LT(seenFront, nt * (sizeof(cameras) / sizeof(cameras[0])));
}

}  // namespace
