#pragma once
// The scene the renderer benchmarks draw: a textured torus generated in code,
// seen by the 3D camera so that it covers about a quarter of the view.
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "model/Editing.h"
#include "model/Model.h"
#include "render/Camera.h"
#include "render/DIBitmap8.h"
#include "render/Render3D.h"
#include "render/RenderContext.h"

namespace bench {

constexpr int kSkinSize = 256;
constexpr float kMajorRadius = 30.0f;
constexpr float kMinorRadius = 12.0f;

// Rings around the tube and segments along it for a torus of `tris` triangles.
inline void TorusGrid(int tris, int& rings, int& segments) {
  const int quads = tris / 2;
  segments = quads >= 10000 ? 50 : 25;
  rings = quads / segments;
}

// A torus of about `tris` triangles with a 256 x 256 procedural skin (a
// checker of colour ramps) laid over it once. Frame f beyond the first has
// its tube thickened by a tenth for each f; the display holds frame 0.
inline void MakeTorus(TCompleteModel& m, int tris, int frames = 1) {
  int rings = 0, segs = 0;
  TorusGrid(tris, rings, segs);
  m.header.num_xyz = rings * segs;
  m.header.num_tris = rings * segs * 2;
  m.header.num_st = (rings + 1) * (segs + 1);
  m.header.num_frames = frames;
  m.header.num_skins = 1;
  m.header.skinwidth = kSkinSize;
  m.header.skinheight = kSkinSize;
  m.Allocate(true);
  for (int i = 0; i < rings; ++i) {
    const float a = 2.0f * static_cast<float>(M_PI) * static_cast<float>(i) / static_cast<float>(rings);
    for (int j = 0; j < segs; ++j) {
      const float b = 2.0f * static_cast<float>(M_PI) * static_cast<float>(j) / static_cast<float>(segs);
      for (int f = frames - 1; f >= 0; --f) {
        ModelVertex& v = m.display[i * segs + j];
        const float minor = kMinorRadius * (1.0f + 0.1f * static_cast<float>(f));
        const float rr = kMajorRadius + minor * std::cos(b);
        v.x = rr * std::cos(a);
        v.y = rr * std::sin(a);
        v.z = minor * std::sin(b);
        m.frames[f][i * segs + j] = v;
      }
    }
  }
  for (int i = 0; i <= rings; ++i)
    for (int j = 0; j <= segs; ++j) {
      SkinVertex& s = m.skin_verts[i * (segs + 1) + j];
      s.s = static_cast<float>(kSkinSize) * static_cast<float>(i) / static_cast<float>(rings);
      s.t = static_cast<float>(kSkinSize) * static_cast<float>(j) / static_cast<float>(segs);
    }
  int t = 0;
  for (int i = 0; i < rings; ++i)
    for (int j = 0; j < segs; ++j) {
      const int i1 = (i + 1) % rings, j1 = (j + 1) % segs;
      const int v00 = i * segs + j, v10 = i1 * segs + j, v01 = i * segs + j1, v11 = i1 * segs + j1;
      const int s00 = i * (segs + 1) + j, s10 = (i + 1) * (segs + 1) + j, s01 = i * (segs + 1) + j + 1,
                s11 = (i + 1) * (segs + 1) + j + 1;
      const int quad[2][6] = {{v00, v10, v11, s00, s10, s11}, {v00, v11, v01, s00, s11, s01}};
      for (const auto& q : quad) {
        ModelTriangle& tri = m.tris[t++];
        for (int k = 0; k < 3; ++k) {
          tri.v[k] = static_cast<int16_t>(q[k]);
          tri.st[k] = static_cast<int16_t>(q[3 + k]);
        }
      }
    }
  uint8_t* skin = m.skins[0];
  for (int y = 0; y < kSkinSize; ++y)
    for (int x = 0; x < kSkinSize; ++x)
      skin[y * kSkinSize + x] = static_cast<uint8_t>(((x / 32 + y / 32) % 2 ? 32 : 96) + ((x ^ y) & 15));
  RecomputeFaceNormals(m, 0);
}

// A palette of smooth ramps (the bitmaps' colour table and the GL texture).
inline std::vector<uint8_t> Palette() {
  std::vector<uint8_t> p(768);
  for (int i = 0; i < 256; ++i) {
    p[static_cast<size_t>(i) * 3 + 0] = static_cast<uint8_t>((i * 7) & 255);
    p[static_cast<size_t>(i) * 3 + 1] = static_cast<uint8_t>(i);
    p[static_cast<size_t>(i) * 3 + 2] = static_cast<uint8_t>(255 - i);
  }
  return p;
}

// The camera: yaw and pitch of a three-quarter view, focal length chosen so
// that the torus (outer diameter 84 units) spans 0.8 of the view's height and
// covers about a quarter of the view.
struct SceneCamera {
  double yaw = 0.6;
  double pitch = 0.9;
  double distance = 200.0;
  double focal = 0;
};

inline SceneCamera CameraFor(int width, int height) {
  SceneCamera c;
  // Wider views get a longer focal length, so that the share stays the same.
  const double aspect = std::sqrt((static_cast<double>(width) / height) / (4.0 / 3.0));
  c.focal = 0.8 * height * aspect * c.distance / (2.0 * (kMajorRadius + kMinorRadius));
  return c;
}

inline void SetUpView(TViewOptions& opt, brv::RenderContext& ctx, int width, int height) {
  const SceneCamera c = CameraFor(width, height);
  opt.camera.Set(0, 0, 0, c.yaw, c.pitch, c.distance, c.focal);
  opt.fill = flTextured;
  opt.shading = shNone;
  opt.cull = 1;  // as the main window draws by default ("Draw Backfaces" unticked)
  ctx.ViewCentre = Vector3(0, 0, 0);
  ctx.CameraYaw = static_cast<float>(c.yaw);
  ctx.CameraPitch = static_cast<float>(c.pitch);
  ctx.CameraDistance = static_cast<float>(c.distance);
  ctx.CameraFocal = static_cast<float>(c.focal);
  ctx.CurrentSkin = 0;
}

// True when the faces the 3D view draws with culling on wind counter-clockwise
// on a window whose y axis points up (so that a GL peer culls the same ones).
inline bool FrontFacesWindCounterClockwise(const TCompleteModel& m, const TViewOptions& opt,
                                           const brv::RenderContext& ctx) {
  PointProjection p;
  p.camera = &opt.camera;
  p.SetAngles(opt.camera.yaw, opt.camera.pitch);
  int ccw = 0, cw = 0;
  for (int i = 0; i < m.header.num_tris; ++i) {
    if (!(m.FaceFacing(i, p.cos_yaw, p.sin_yaw, p.cos_pitch, p.sin_pitch, ctx.ViewCentre, ctx.CameraDistance) > 0))
      continue;
    float x[3], y[3];
    bool ok = true;
    for (int k = 0; k < 3; ++k) {
      const ModelVertex& v = m.display[m.tris[i].v[k]];
      p.SetPoint(-v.x, -v.y, v.z);
      ok = ok && ProjectPoint(p);
      x[k] = p.sx;
      y[k] = -p.sy;  // y up
    }
    if (!ok) continue;
    const float area = (x[1] - x[0]) * (y[2] - y[0]) - (x[2] - x[0]) * (y[1] - y[0]);
    (area > 0 ? ccw : cw)++;
  }
  return ccw >= cw;
}

// Our side of the scene: the bitmap with the palette and a shade table, the
// model, the view options and the render's storage.
struct Scene {
  TDIBitmap8 bm;
  std::unique_ptr<TCompleteModel> model = std::make_unique<TCompleteModel>();
  TViewOptions opt;
  brv::RenderContext ctx;
  brv::ProjectedVertices projected;
  brv::ModelPassStorage storage;

  Scene(int w, int h, int tris) {
    bm.SetSize(w, h);
    const std::vector<uint8_t> pal = Palette();
    bm.SetPalette(pal.data(), 0);
    for (int c = 0; c < 256; ++c)
      for (int l = 0; l < 256; ++l) bm.ShadeTable[c * 256 + l] = static_cast<uint8_t>((c + l / 16) & 255);
    if (tris > 0) MakeTorus(*model, tris);
    bm.SetTextureSize(kSkinSize, kSkinSize);
    SetUpView(opt, ctx, w, h);
    ctx.Projected = &projected;
  }
};

}  // namespace bench
