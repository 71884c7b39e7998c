/*
 * Checks vector and matrix arithmetic, rotations and plane geometry tests against small results
 * worked out by hand, mostly as tables of cases run through one loop. Arithmetic results are
 * compared exactly, while vectors turned by a rotation get a tolerance because a quarter turn
 * cannot be given exactly in a float. Several cases pass an object as both input and output, or
 * swap the arguments, to pin down behaviour that callers may rely on. The tests share nothing but
 * one constant and can run in any order.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "model/Geometry.h"

namespace {
constexpr float kHalfPi = 1.57079632679f;
}

TEST(Geometry, VectorOperations) {
  struct Case {
    Vector3 in, normalized;
  };
  // The first vector has length 5, giving 3/5 and 4/5. The zero vector has no direction and must
  // stay zero rather than turn into NaN from a division by its length.
  const Case cases[] = {
      {{3, 0, 4}, {0.6f, 0, 0.8f}},
      {{0, 0, 0}, {0, 0, 0}},
      {{0, -2, 0}, {0, -1, 0}},
  };
  for (const Case& c : cases) {
    Vector3 v = c.in;
    v.Normalize();
    EXPECT_EQ(v.x, c.normalized.x);
    EXPECT_EQ(v.y, c.normalized.y);
    EXPECT_EQ(v.z, c.normalized.z);
  }
  Vector3 a(1, 2, 3), b(4, -5, 6), out;
  EXPECT_EQ(a.Length(), std::sqrt(14.0f));
  EXPECT_EQ(a.Dot(b), 12.0f);
  a.Cross(b, out);
  EXPECT_EQ(out.x, 27.0f);
  EXPECT_EQ(out.y, 6.0f);
  EXPECT_EQ(out.z, -13.0f);
  // All three components must be worked out before any is stored: with x already 27, y would
  // become 3 * 4 - 27 * 6 = -150 instead of 6.
  a.Cross(b, a);  // into one of its inputs
  EXPECT_EQ(a.x, 27.0f);
  EXPECT_EQ(a.y, 6.0f);
  EXPECT_EQ(a.z, -13.0f);
  a.Set(1, 2, 3);
  a.Add(b, out);
  EXPECT_EQ(out.y, -3.0f);
  a.Sub(b, out);
  EXPECT_EQ(out.x, -3.0f);
  EXPECT_EQ(out.y, 7.0f);
  a.AddInPlace(b);
  EXPECT_EQ(a.z, 9.0f);
  a.SubInPlace(b);
  EXPECT_EQ(a.z, 3.0f);
  a.Zero();
  EXPECT_EQ(a.Length(), 0.0f);
}

TEST(Geometry, MatrixProductAndTransform) {
  Matrix3 a(1, 2, 3, 4, 5, 6, 7, 8, 9);
  const Matrix3 b(0, 1, 0, 0, 0, 1, 1, 0, 0);  // moves columns
  // The product is a times b, stored in a by rows: the first row 1 2 3 becomes 3 1 2. The opposite
  // order would move rows instead and start with 4 5 6.
  a.Multiply(b);
  const float want[9] = {3, 1, 2, 6, 4, 5, 9, 7, 8};
  for (int i = 0; i < 9; ++i) EXPECT_EQ(a.m[i], want[i]) << i;
  Matrix3 sq(1, 2, 0, 0, 1, 0, 0, 0, 2);
  // Here the right-hand matrix is also the target, so no entry may be overwritten while it is
  // still needed.
  sq.Multiply(sq);  // by itself
  const float wantSq[9] = {1, 4, 0, 0, 1, 0, 0, 0, 4};
  for (int i = 0; i < 9; ++i) EXPECT_EQ(sq.m[i], wantSq[i]) << i;
  Vector3 out;
  // Each output is a row times the vector: 1 - 3, 4 - 6 and 7 - 9 all give -2. Using columns would
  // give -6 for x.
  Matrix3(1, 2, 3, 4, 5, 6, 7, 8, 9).Transform(Vector3(1, 0, -1), out);
  EXPECT_EQ(out.x, -2.0f);
  EXPECT_EQ(out.y, -2.0f);
  EXPECT_EQ(out.z, -2.0f);
  Matrix3 id;
  id.Identity();
  for (int i = 0; i < 9; ++i) EXPECT_EQ(id.m[i], (i % 4 == 0) ? 1.0f : 0.0f) << i;
}

TEST(Geometry, RotationTurnsInTheOrderXzThenYzThenXy) {
  Matrix3 m;
  BuildRotationMatrix(0, 0, 0, m);
  for (int i = 0; i < 9; ++i) EXPECT_EQ(m.m[i], (i % 4 == 0) ? 1.0f : 0.0f) << i;
  BuildRotationMatrix(kHalfPi, 0, 0, m);
  EXPECT_EQ(m.m[1], 1.0f);
  EXPECT_EQ(m.m[3], -1.0f);

  struct Case {
    float a, b, c;
    Vector3 v, want;
  };
  // The last two cases fix the order of the turns. (0, 0, 1) goes to (1, 0, 0) by b, is left alone
  // by c, and goes to (0, -1, 0) by a. (1, 0, 0) goes to (0, 0, -1), then (0, -1, 0), then (-1, 0,
  // 0).
  const Case cases[] = {
      {kHalfPi, 0, 0, {1, 0, 0}, {0, -1, 0}},
      {0, kHalfPi, 0, {1, 0, 0}, {0, 0, -1}},
      {0, 0, kHalfPi, {0, 1, 0}, {0, 0, -1}},
      // First x-z by b, then y-z by c, then x-y by a.
      {kHalfPi, kHalfPi, kHalfPi, {0, 0, 1}, {0, -1, 0}},
      {kHalfPi, kHalfPi, kHalfPi, {1, 0, 0}, {-1, 0, 0}},
  };
  for (const Case& c : cases) {
    BuildRotationMatrix(c.a, c.b, c.c, m);
    Vector3 out;
    m.Transform(c.v, out);
    EXPECT_NEAR(out.x, c.want.x, 1e-6);
    EXPECT_NEAR(out.y, c.want.y, 1e-6);
    EXPECT_NEAR(out.z, c.want.z, 1e-6);
  }
}

TEST(Geometry, ValueBetweenAndPointInBox) {
  struct Case {
    float v, a, b;
    bool want;
  };
  // The bounds may come in either order and both count as inside, so equal bounds still contain
  // their one value.
  const Case between[] = {
      {5, 10, 0, true}, {0, 0, 10, true}, {10, 0, 10, true}, {10.5f, 0, 10, false}, {-0.1f, 0, 10, false},
      {3, 3, 3, true},
  };
  for (const Case& c : between) EXPECT_EQ(ValueBetween(c.v, c.a, c.b), c.want) << c.v << " " << c.a << " " << c.b;
  // The first four numbers are two opposite corners, here the higher one first, and the last two
  // are the point. Points on the border are inside.
  EXPECT_TRUE(PointInBox2D(4, 4, 0, 0, 0, 4));
  EXPECT_TRUE(PointInBox2D(4, 4, 0, 0, 2, 2));
  EXPECT_FALSE(PointInBox2D(4, 4, 0, 0, -0.001f, 2));
  EXPECT_FALSE(PointInBox2D(4, 4, 0, 0, 2, 4.001f));
}

TEST(Geometry, LineEquation) {
  Line2D vertical(1, 0, 1, 5);
  // A marker value: the failed calls below must leave the slope as it was.
  vertical.slope = 7;
  EXPECT_TRUE(vertical.IsVertical());
  EXPECT_FALSE(vertical.CalcSlope());
  EXPECT_FALSE(vertical.CalcLine());
  EXPECT_EQ(vertical.slope, 7.0f);
  Line2D l(1, 3, 3, 7);
  EXPECT_FALSE(l.IsVertical());
  // CalcLine works out the slope itself, with no earlier CalcSlope: (7 - 3) / (3 - 1) = 2, and the
  // intercept is 3 - 2 * 1 = 1.
  EXPECT_TRUE(l.CalcLine());
  EXPECT_EQ(l.slope, 2.0f);
  EXPECT_EQ(l.intercept, 1.0f);
}

TEST(Geometry, SegmentsIntersect) {
  struct Case {
    const char* what;
    Line2D a, b;
    bool want;
  };
  // Touching at one point counts, but parallel segments never do, even when they overlap. In the
  // last case the lines y = x and y = 3 - x meet at (1.5, 1.5), past the first segment's end at x
  // = 1.
  const Case cases[] = {
      {"share an end", {0, 0, 1, 1}, {1, 1, 2, 0}, true},
      {"cross", {0, 0, 2, 2}, {0, 2, 2, 0}, true},
      {"on one line, overlapping", {0, 0, 2, 2}, {1, 1, 3, 3}, false},
      {"parallel", {0, 0, 2, 0}, {0, 1, 2, 1}, false},
      {"both vertical, overlapping", {1, 0, 1, 2}, {1, 1, 1, 3}, false},
      {"first vertical, crossing", {1, -1, 1, 1}, {0, 0, 2, 0}, true},
      {"second vertical, crossing", {0, 0, 2, 0}, {1, -1, 1, 1}, true},
      {"second vertical, touching", {0, 0, 2, 0}, {1, 0, 1, 5}, true},
      {"first vertical, above", {1, 1, 1, 2}, {0, 0, 2, 0}, false},
      {"first vertical, beside", {3, -1, 3, 1}, {0, 0, 2, 0}, false},
      {"lines cross beyond the ends", {0, 0, 1, 1}, {3, 0, 2, 1}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SegmentsIntersect(c.a, c.b), c.want) << c.what;
    EXPECT_EQ(SegmentsIntersect(c.b, c.a), c.want) << c.what << " (swapped)";
  }
}

TEST(Geometry, PointInTriangleIsStrictlyInside) {
  struct Case {
    float px, py;
    bool want;
  };
  // The slanted edge is x + y = 10, so (4.9, 4.9) and (9, 0.5) are inside with sums of 9.8 and
  // 9.5, while (5, 5) lies on the edge and is out. Corners and the other edges are out too.
  const Case cases[] = {
      {1, 1, true},     {3, 3, true},  {4.9f, 4.9f, true}, {5, 5, false},  {5, 0, false}, {0, 0, false},
      {5.1f, 5.1f, false}, {11, 0, false}, {-1, 5, false},  {0, 5, false}, {9, 0.5f, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PointInTriangle2D(0, 0, 10, 0, 0, 10, c.px, c.py), c.want) << c.px << ", " << c.py;
    // The corners' order does not matter.
    EXPECT_EQ(PointInTriangle2D(0, 10, 10, 0, 0, 0, c.px, c.py), c.want) << c.px << ", " << c.py << " reversed";
  }
  // A degenerate triangle has no inside, not even on its own line, where every
  // probe runs parallel to the edges.
  for (float p : {0.0f, 2.0f, 3.0f, 5.0f, 10.0f}) {
    // The probes lie on the triangle's own line, then one unit above it, then on a vertical one,
    // where the edges have no slope.
    EXPECT_FALSE(PointInTriangle2D(0, 0, 5, 5, 10, 10, p, p)) << p;
    EXPECT_FALSE(PointInTriangle2D(0, 0, 5, 5, 10, 10, p, p + 1)) << p;
    EXPECT_FALSE(PointInTriangle2D(3, 0, 3, 5, 3, 10, 3, p)) << p;
  }
}
