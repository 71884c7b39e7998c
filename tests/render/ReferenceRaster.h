#pragma once
// The triangle rasterisers' rules walked literally: every row of the edge walk
// and every column of a span stepped one at a time, nothing jumped over, every
// value computed by the same single-precision divisions, additions and
// multiplications in the same order, light in 64-bit integers, and every texel
// read confined to the texture. The rasteriser tests hold the real operations
// to it pixel for pixel, depth bit for bit.
//
// Where the rules as written would read outside the shade table (a span's
// light can pass its ends by a unit or two through rounding), the level is
// held within the operation's levels.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "render/DIBitmap8.h"

namespace brv::test {

enum class RasterOp { Flat, Gouraud, Textured, ShadedTextured, TexturedUV, Tinted };

// What a drawing reads besides its corners.
struct RasterInputs {
  RasterOp op = RasterOp::Flat;
  uint8_t colour = 0;                // the flat colour, the Gouraud row of the shade table, or the tint's base
  const uint8_t* shades = nullptr;   // the 65,536-byte shade table
  const RGBQuad* colours = nullptr;  // the colour table the tint reads
  const uint8_t* texture = nullptr;  // texWidth x texHeight, top row first
  int32_t texWidth = 0, texHeight = 0;
  bool recordColumns = true, recordRows = true;  // which maps the recording operation gets
};

// The buffers a drawing writes, each [y * stride + x], top row first.
struct RasterFrame {
  int32_t width = 0, rows = 0, stride = 0;
  std::vector<uint8_t> pixels;
  std::vector<float> depth;
  std::vector<int16_t> columns, texRows;  // the recording operation's maps
  // Says why, when the walk was about to go wrong: a pixel outside its row, or
  // an edge walking away from its end corner (which would never end).
  std::string broken;
};

namespace reference_detail {

constexpr int64_t kFullLight = int64_t{1} << 30;

struct Values {
  float x, z, s, t;
  int64_t light;
};

struct Edge {
  int end = 0;
  int64_t count = 0;
  Values v{}, d{};
};

// trunc(v * 65536), kept inside 32 bits the way the rasteriser keeps it.
inline uint32_t To16(float v) {
  if (std::isnan(v)) return 0;
  v = std::clamp(v, -32767.99f, 32767.99f);
  return static_cast<uint32_t>(static_cast<int32_t>(v * 65536.0f));
}

inline int32_t Confined(int64_t i, int32_t size) { return static_cast<int32_t>(std::clamp<int64_t>(i, 0, size - 1)); }

// The integer part of a 16.16 value, and of a float, confined to 0 ... size - 1.
inline int32_t Texel16(uint32_t v, int32_t size) { return Confined(static_cast<int32_t>(v) >> 16, size); }
inline int32_t TexelFloat(float v, int32_t size) {
  if (std::isnan(v) || v < 0) return 0;
  if (v >= static_cast<float>(size)) return size - 1;
  return static_cast<int32_t>(v);
}

inline int64_t TruncLight(double v) { return std::isnan(v) ? 0 : static_cast<int64_t>(std::clamp(v, -4.0e18, 4.0e18)); }

inline bool Lit(RasterOp op) { return op == RasterOp::Gouraud || op == RasterOp::ShadedTextured; }

inline uint8_t TexelAt(const RasterInputs& in, int32_t s, int32_t t) {
  return in.texture[static_cast<size_t>(t) * in.texWidth + s];
}

// Stores a pixel that passes the depth rule.
inline void Plot(RasterFrame& f, const RasterInputs& in, int64_t row, int64_t x, float z, uint32_t s, uint32_t t,
                 int64_t light) {
  const size_t at = static_cast<size_t>(row) * f.stride + x;
  if (!(z > f.depth[at])) return;
  f.depth[at] = z;
  uint8_t v = in.colour;
  switch (in.op) {
    case RasterOp::Flat:
      break;
    case RasterOp::Gouraud: {
      const int64_t level = light >> 23;
      v = in.shades[in.colour * 256 + std::clamp<int64_t>(level, 0, 127)];
      break;
    }
    case RasterOp::Textured:
    case RasterOp::TexturedUV:
      v = TexelAt(in, Texel16(s, in.texWidth), Texel16(t, in.texHeight));
      if (in.op == RasterOp::TexturedUV) {
        if (in.recordColumns) f.columns[at] = static_cast<int16_t>(Texel16(s, in.texWidth));
        if (in.recordRows) f.texRows[at] = static_cast<int16_t>(Texel16(t, in.texHeight));
      }
      break;
    case RasterOp::ShadedTextured: {
      const int64_t level = light >> 22;
      v = in.shades[TexelAt(in, Texel16(s, in.texWidth), Texel16(t, in.texHeight)) * 256 +
                    std::clamp<int64_t>(level, 0, 255)];
      break;
    }
    case RasterOp::Tinted:
      break;
  }
  f.pixels[at] = v;
}

struct Steps {
  float z, s, t;
  int64_t light;
};

// A span's steps per pixel from its left end l to its right end r; none for
// a span of width 0.
inline Steps PixelSteps(const Values& l, const Values& r) {
  const float w = r.x - l.x;
  if (w == 0) return {0, 0, 0, 0};
  return {(r.z - l.z) / w, (r.s - l.s) / w, (r.t - l.t) / w, TruncLight(static_cast<double>(r.light - l.light) / w)};
}

// The span of the five operations that share it.
inline void Span(RasterFrame& f, const RasterInputs& in, int64_t row, Values l, Values r) {
  const float width = static_cast<float>(f.width);
  if (l.x < 0 && r.x < 0) return;
  if (l.x >= width && r.x >= width) return;
  if (l.x > r.x) std::swap(l, r);
  const auto [dz, ds, dt, dl] = PixelSteps(l, r);
  if (l.x < 0) {
    const float k = -l.x;
    l.z += dz * k;
    l.s += ds * k;
    l.t += dt * k;
    l.light = TruncLight(static_cast<double>(l.light) - static_cast<double>(dl) * l.x);
    l.x = 0;
  }
  if (r.x < 0) r.x = 0;
  if (r.x >= width) r.x = width - 1;
  const int64_t first = static_cast<int64_t>(l.x);
  const int64_t count = static_cast<int64_t>(r.x - l.x) + 1;
  float z = l.z;
  uint32_t s = To16(l.s), t = To16(l.t);
  const uint32_t ds16 = To16(ds), dt16 = To16(dt);
  int64_t light = l.light;
  for (int64_t i = 0; i < count; ++i) {
    if (first + i < 0 || first + i >= f.width) {
      f.broken = "span pixel at column " + std::to_string(first + i);
      return;
    }
    Plot(f, in, row, first + i, z, s, t, light);
    z += dz;
    s += ds16;
    t += dt16;
    light += dl;
  }
}

// The tinted operation's own span: no clipping, columns trunc(left) up to but
// not including trunc(right), values stepped in single precision.
inline void TintedSpan(RasterFrame& f, const RasterInputs& in, int64_t row, Values l, Values r) {
  if (l.x > r.x) std::swap(l, r);
  const auto [dz, ds, dt, dl] = PixelSteps(l, r);
  float z = l.z, s = l.s, t = l.t;
  int64_t x = static_cast<int64_t>(l.x);
  const int64_t end = static_cast<int64_t>(r.x);
  for (; x < end; ++x) {
    const size_t at = static_cast<size_t>(row) * f.stride + x;
    if (x >= 0 && x < f.stride && z > f.depth[at]) {
      const RGBQuad& q = in.colours[TexelAt(in, TexelFloat(s, in.texWidth), TexelFloat(t, in.texHeight))];
      f.pixels[at] = static_cast<uint8_t>(in.colour + (q.rgbRed + q.rgbGreen + q.rgbBlue) / 48);
      f.depth[at] = z;
    }
    z += dz;
    s += ds;
    t += dt;
  }
}

}  // namespace reference_detail

// Draws one triangle into f as the rules say.
inline void ReferenceTriangle(RasterFrame& f, const RasterInputs& in, const ProjectedVertex* const p[3]) {
  using namespace reference_detail;
  Values c[3];
  float y[3];
  for (int i = 0; i < 3; ++i) {
    if (std::isnan(p[i]->x) || std::isnan(p[i]->y)) return;
    // Texture coordinates beyond +-32767 texels and light beyond 0 ... full
    // come in clamped.
    c[i] = {p[i]->x, p[i]->z, std::clamp(p[i]->s, -32767.0f, 32767.0f), std::clamp(p[i]->t, -32767.0f, 32767.0f),
            std::clamp<int64_t>(p[i]->light, 0, kFullLight)};
    y[i] = p[i]->y;
  }
  int top = 0;
  for (int i = 1; i < 3; ++i)
    if (y[i] < y[top]) top = i;
  auto start = [&](Edge& e, int from, int to) {
    e.end = to;
    e.count = static_cast<int64_t>(y[to] - y[from]);
    e.v = c[from];
    if (e.count == 0) return;
    const float n = static_cast<float>(e.count);
    e.d.x = (c[to].x - c[from].x) / n;
    e.d.z = (c[to].z - c[from].z) / n;
    e.d.s = (c[to].s - c[from].s) / n;
    e.d.t = (c[to].t - c[from].t) / n;
    e.d.light = (c[to].light - c[from].light) / e.count;
  };
  auto step = [](Edge& e) {
    e.v.x += e.d.x;
    e.v.z += e.d.z;
    e.v.s += e.d.s;
    e.v.t += e.d.t;
    e.v.light += e.d.light;
    --e.count;
  };
  Edge a, b;
  start(a, top, (top + 1) % 3);
  start(b, top, (top + 2) % 3);
  int64_t row = static_cast<int64_t>(y[top]);
  int switches = 2;
  for (;;) {
    while (a.count != 0 && b.count != 0) {
      if (a.count < 0 || b.count < 0) {  // walking away from its end corner: would not end
        f.broken = "an edge walks away from its end corner";
        return;
      }
      if (Lit(in.op)) {
        if (a.v.light >= kFullLight) a.v.light = kFullLight - 1;
        if (b.v.light >= kFullLight) b.v.light = kFullLight - 1;
      }
      if (row >= 0 && row < f.rows) {
        if (in.op == RasterOp::Tinted) {
          TintedSpan(f, in, row, a.v, b.v);
        } else {
          Span(f, in, row, a.v, b.v);
        }
      }
      ++row;
      step(a);
      step(b);
    }
    if (a.count == 0) {
      start(a, a.end, (a.end + 1) % 3);
      --switches;
    }
    if (b.count == 0) {
      start(b, b.end, (b.end + 2) % 3);
      --switches;
    }
    if (switches <= 0) return;
  }
}

}  // namespace brv::test
