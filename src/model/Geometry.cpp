/*
 * Implements the matrix product, the three-angle rotation and the 2D hit tests. The tests build on
 * each other: PointInTriangle2D rejects by bounding box, then sends segments through
 * SegmentsIntersect, which solves line equations and checks the crossing with ValueBetween. A
 * line's slope and intercept must be filled by CalcLine before they are read; the intersection
 * code does this on its own copies, so the caller's segments stay unchanged.
 */
#include "Geometry.h"

#include <cmath>

Matrix3::Matrix3(float m0, float m1, float m2, float m3, float m4, float m5, float m6, float m7, float m8) {
  Set(m0, m1, m2, m3, m4, m5, m6, m7, m8);
}

void Matrix3::Set(float m0, float m1, float m2, float m3, float m4, float m5, float m6, float m7, float m8) {
  m[0] = m0;
  m[1] = m1;
  m[2] = m2;
  m[3] = m3;
  m[4] = m4;
  m[5] = m5;
  m[6] = m6;
  m[7] = m7;
  m[8] = m8;
}

void Matrix3::Identity() { Set(1, 0, 0, 0, 1, 0, 0, 0, 1); }

Matrix3& Matrix3::Multiply(const Matrix3& b) {
  // The product is collected apart from m, since each row of m is read three times and b may be
  // this very matrix.
  float r[9];
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      r[3 * row + col] = m[3 * row] * b.m[col] + m[3 * row + 1] * b.m[3 + col] + m[3 * row + 2] * b.m[6 + col];
    }
  }
  for (int i = 0; i < 9; ++i) m[i] = r[i];
  return *this;
}

// out.x is written before v.x is read for the other two rows, which is why out and v must be
// different vectors.
void Matrix3::Transform(const Vector3& v, Vector3& out) const {
  out.x = m[0] * v.x + m[1] * v.y + m[2] * v.z;
  out.y = m[3] * v.x + m[4] * v.y + m[5] * v.z;
  out.z = m[6] * v.x + m[7] * v.y + m[8] * v.z;
}

void BuildRotationMatrix(float a, float b, float c, Matrix3& out) {
  // Working matrices on the stack: as cheap as reused ones, and re-entrant.
  Matrix3 rxy, ryz, rxz;
  rxy.Identity();
  ryz.Identity();
  rxz.Identity();
  const float ca = static_cast<float>(std::cos(static_cast<double>(a)));
  const float sa = static_cast<float>(std::sin(static_cast<double>(a)));
  const float cb = static_cast<float>(std::cos(static_cast<double>(b)));
  const float sb = static_cast<float>(std::sin(static_cast<double>(b)));
  const float cc = static_cast<float>(std::cos(static_cast<double>(c)));
  const float sc = static_cast<float>(std::sin(static_cast<double>(c)));
  rxy.m[0] = ca;
  rxy.m[1] = sa;
  rxy.m[3] = -sa;
  rxy.m[4] = ca;
  ryz.m[4] = cc;
  ryz.m[5] = sc;
  ryz.m[7] = -sc;
  ryz.m[8] = cc;
  rxz.m[0] = cb;
  rxz.m[2] = sb;
  rxz.m[6] = -sb;
  rxz.m[8] = cb;
  // The order counts, as matrix products do not commute: ryz becomes Ryz * Rxz, then rxy becomes
  // Rxy times that. With b = c = 0 and a a quarter turn, (1, 0, 0) goes to about (0, -1, 0).
  ryz.Multiply(rxz);
  rxy.Multiply(ryz);
  out = rxy;
}

bool Line2D::CalcSlope() {
  // A vertical segment would divide by zero; it reports false and leaves slope as it was.
  if (x1 == x2) return false;
  slope = (y1 - y2) / (x1 - x2);
  return true;
}

bool Line2D::CalcLine() {
  if (!CalcSlope()) return false;
  // The segment (1, 1) to (3, 5) has slope -4 / -2 = 2 and intercept 1 - 2 * 1 = -1.
  intercept = y1 - slope * x1;
  return true;
}

bool ValueBetween(float value, float a, float b) {
  if (a <= b) return value >= a && value <= b;
  return value >= b && value <= a;
}

bool PointInBox2D(float x1, float y1, float x2, float y2, float px, float py) {
  return ValueBetween(px, x1, x2) && ValueBetween(py, y1, y2);
}

namespace {

// l1 vertical, l2 not: where l2 crosses l1's x, inside both segments.
bool VerticalMeets(const Line2D& vertical, Line2D other) {
  // The result can be ignored: SegmentsIntersect passes only a segment that is not vertical here.
  other.CalcLine();
  const float x = vertical.x1;
  if (!ValueBetween(x, other.x1, other.x2)) return false;
  const float y = other.slope * x + other.intercept;
  return ValueBetween(y, other.y1, other.y2) && ValueBetween(y, vertical.y1, vertical.y2);
}

}  // namespace

bool SegmentsIntersect(Line2D l1, Line2D l2) {
  const bool v1 = l1.IsVertical();
  const bool v2 = l2.IsVertical();
  // Two vertical segments count as parallel, even when they overlap.
  if (v1 && v2) return false;
  if (v1) return VerticalMeets(l1, l2);
  if (v2) return VerticalMeets(l2, l1);
  l1.CalcLine();
  l2.CalcLine();
  // Equal slopes would make the divisor below zero. Segments on one common line end here too and
  // do not meet.
  if (l1.slope == l2.slope) return false;
  const float x = (l2.intercept - l1.intercept) / (l1.slope - l2.slope);
  const float y = l1.slope * x + l1.intercept;
  return ValueBetween(x, l1.x1, l1.x2) && ValueBetween(x, l2.x1, l2.x2) && ValueBetween(y, l1.y1, l1.y2) &&
         ValueBetween(y, l2.y1, l2.y2);
}

bool PointInTriangle2D(float ax, float ay, float bx, float by, float cx, float cy, float px, float py) {
  const float minX = std::fmin(ax, std::fmin(bx, cx));
  const float maxX = std::fmax(ax, std::fmax(bx, cx));
  const float minY = std::fmin(ay, std::fmin(by, cy));
  const float maxY = std::fmax(ay, std::fmax(by, cy));
  if (!PointInBox2D(minX, minY, maxX, maxY, px, py)) return false;
  // A triangle without area has no inside. The probes below cannot tell: on
  // its line every probe runs parallel to the edges and meets none.
  const double area = (static_cast<double>(bx) - ax) * (static_cast<double>(cy) - ay) -
                      (static_cast<double>(by) - ay) * (static_cast<double>(cx) - ax);
  if (area == 0.0) return false;

  // The probes run from P to the edge midpoints. For A(0,0), B(4,0), C(0,4), the point (3,3)
  // passes the box test, but its probe to AB's midpoint (2,0) crosses BC at (2.5, 1.5), so it is
  // outside.
  const float mabx = (ax + bx) * 0.5f, maby = (ay + by) * 0.5f;
  const float mbcx = (bx + cx) * 0.5f, mbcy = (by + cy) * 0.5f;
  const float mcax = (cx + ax) * 0.5f, mcay = (cy + ay) * 0.5f;
  const Line2D ab(ax, ay, bx, by), bc(bx, by, cx, cy), ca(cx, cy, ax, ay);
  const Line2D toAB(px, py, mabx, maby), toBC(px, py, mbcx, mbcy), toCA(px, py, mcax, mcay);
  // An edge met by a probe towards another edge's midpoint puts P outside.
  if (SegmentsIntersect(ab, toBC) || SegmentsIntersect(ab, toCA)) return false;
  if (SegmentsIntersect(bc, toAB) || SegmentsIntersect(bc, toCA)) return false;
  if (SegmentsIntersect(ca, toAB) || SegmentsIntersect(ca, toBC)) return false;
  return true;
}
