#pragma once
// Small value types shared by the model, the renderers, the mouse tools and the
// skin editor: a three-float vector, a 3 x 3 matrix, the rotation built from
// three plane angles, and the 2D tests that face picking and box selection use.
// Stored values are 32-bit floats; angles are in radians.
#include <cmath>

// The vector operations are defined here, so that loops over many vectors
// (face normals, lights) compile them inline.
struct Vector3 {
  float x, y, z;

  // Left as it is: callers set the values.
  Vector3() = default;
  Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

  void Set(float x_, float y_, float z_) {
    x = x_;
    y = y_;
    z = z_;
  }
  void Zero() { x = y = z = 0.0f; }
  float Length() const {
    const double xx = x, yy = y, zz = z;
    return static_cast<float>(std::sqrt(xx * xx + yy * yy + zz * zz));
  }
  // A zero vector stays zero.
  void Normalize() {
    const float len = Length();
    if (len == 0.0f) return;
    const float inv = 1.0f / len;
    x *= inv;
    y *= inv;
    z *= inv;
  }
  float Dot(const Vector3& b) const {
    return static_cast<float>(static_cast<double>(x) * b.x + static_cast<double>(y) * b.y +
                              static_cast<double>(z) * b.z);
  }
  // out = this x b; out may be this or b.
  void Cross(const Vector3& b, Vector3& out) const {
    const float cx = y * b.z - z * b.y;
    const float cy = z * b.x - x * b.z;
    const float cz = x * b.y - y * b.x;
    out.Set(cx, cy, cz);
  }
  void Add(const Vector3& b, Vector3& out) const { out.Set(x + b.x, y + b.y, z + b.z); }
  void Sub(const Vector3& b, Vector3& out) const { out.Set(x - b.x, y - b.y, z - b.z); }
  void AddInPlace(const Vector3& b) {
    x += b.x;
    y += b.y;
    z += b.z;
  }
  void SubInPlace(const Vector3& b) {
    x -= b.x;
    y -= b.y;
    z -= b.z;
  }
};

// Nine floats in row-major order: row r, column c is m[3 * r + c].
struct Matrix3 {
  float m[9];

  // Left as it is: callers set the values.
  Matrix3() = default;
  Matrix3(float m0, float m1, float m2, float m3, float m4, float m5, float m6, float m7, float m8);

  void Set(float m0, float m1, float m2, float m3, float m4, float m5, float m6, float m7, float m8);
  void Identity();
  // this = this * b; b may be this matrix.
  Matrix3& Multiply(const Matrix3& b);
  // out = M * v for a column vector; out must not be v.
  void Transform(const Vector3& v, Vector3& out) const;
};

// out = Rxy(a) * Ryz(c) * Rxz(b): a column vector is turned first in the x-z
// plane by b, then in the y-z plane by c, then in the x-y plane by a.
void BuildRotationMatrix(float a, float b, float c, Matrix3& out);

// A 2D segment with its line equation; slope and intercept are unset until
// CalcSlope or CalcLine fills them.
struct Line2D {
  float x1, y1, x2, y2;
  float slope, intercept;

  Line2D(float x1_, float y1_, float x2_, float y2_) : x1(x1_), y1(y1_), x2(x2_), y2(y2_), slope(0), intercept(0) {}

  bool CalcSlope();
  bool CalcLine();
  bool IsVertical() const { return x1 == x2; }
};

// True when value lies between the bounds (either order, bounds included).
bool ValueBetween(float value, float a, float b);
// True when (px, py) lies in the box of the two opposite corners, edges included.
bool PointInBox2D(float x1, float y1, float x2, float y2, float px, float py);
// True when the segments meet; touching ends meet, parallel segments never do.
bool SegmentsIntersect(Line2D l1, Line2D l2);
// True when the point lies strictly inside the triangle ABC.
bool PointInTriangle2D(float ax, float ay, float bx, float by, float cx, float cy, float px, float py);
