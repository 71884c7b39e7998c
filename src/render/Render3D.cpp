#include "render/Render3D.h"

#include <chrono>
#include <cmath>
#include <cstring>
#include <vector>

#include "model/Model.h"
#include "render/DIBitmap8.h"
#include "render/DrawColors.h"

namespace {

constexpr float kFullLightF = 1073741824.0f;  // 2^30

// Sets the busy flag for the length of a render.
class BusyScope {
 public:
  explicit BusyScope(uint8_t* flag) : flag_(flag) {
    if (flag_) *flag_ = 1;
  }
  ~BusyScope() {
    if (flag_) *flag_ = 0;
  }
  BusyScope(const BusyScope&) = delete;
  BusyScope& operator=(const BusyScope&) = delete;

 private:
  uint8_t* flag_;
};

// Gives the bitmap a texture size for one pass and restores the old one.
class TextureSizeScope {
 public:
  TextureSizeScope(TDIBitmap8& bm, int32_t w, int32_t h) : bm_(bm), w_(bm.tex_width), h_(bm.tex_height) {
    changed_ = w != w_ || h != h_;
    if (changed_) bm_.SetTextureSize(w, h);
  }
  ~TextureSizeScope() {
    if (changed_) bm_.SetTextureSize(w_, h_);
  }
  TextureSizeScope(const TextureSizeScope&) = delete;
  TextureSizeScope& operator=(const TextureSizeScope&) = delete;

 private:
  TDIBitmap8& bm_;
  int32_t w_, h_;
  bool changed_ = false;
};

bool HasPixels(const TDIBitmap8& bm) { return bm.bits != nullptr && bm.zbuffer != nullptr; }

int32_t VertexCount(const TCompleteModel& m) { return m.display != nullptr && m.header.num_xyz > 0 ? m.header.num_xyz : 0; }
int32_t TriangleCount(const TCompleteModel& m) { return m.tris != nullptr && m.header.num_tris > 0 ? m.header.num_tris : 0; }
int32_t SkinVertCount(const TCompleteModel& m) {
  return m.skin_verts != nullptr && m.header.num_st > 0 ? m.header.num_st : 0;
}

// The skin the model's faces are textured with, or null when the model has no
// such skin (the index can lie beyond the last skin after another model was
// opened, and the reference model may have fewer skins).
const uint8_t* TextureOf(const TCompleteModel& m, int32_t skin) {
  if (skin < 0 || skin >= m.header.num_skins || skin >= kMaxSkins) return nullptr;
  if (m.header.skinwidth <= 0 || m.header.skinheight <= 0) return nullptr;
  return m.skins[skin];
}

void ClearDepth(TDIBitmap8& bm) {
  std::memset(bm.zbuffer, 0, static_cast<size_t>(bm.stride) * static_cast<size_t>(bm.rows) * sizeof(float));
}

void DrawBorder(TDIBitmap8& bm) { bm.DrawRect(0, 0, bm.width - 1, bm.height - 1, 0); }

// The screen pixel of a projected point: trunc(half size + offset).
int32_t ScreenPixel(int32_t half, float offset) { return brv::PixelTrunc(static_cast<float>(half) + offset); }

// Per-render working storage of a model pass.
struct Pass {
  std::vector<ProjectedVertex> corner;  // one record per vertex
  std::vector<uint8_t> projects;
  std::vector<int32_t> px, py;  // ProjectedX, ProjectedY
  std::vector<Vector3> normalSum;
  std::vector<int32_t> normalCount;
};

// Steps through the model: projection, faces, normals and vertex marks. Returns
// the pass's projections for the tool guides, valid until the next pass (the
// working storage keeps its capacity from one render to the next, so that a
// play-back frame allocates nothing).
const Pass& ModelPass(TDIBitmap8& bm, const TCompleteModel& model, const TViewOptions& opt, const brv::RenderContext& ctx) {
  const int32_t nv = VertexCount(model);
  const int32_t nt = TriangleCount(model);
  const int32_t nst = SkinVertCount(model);
  const int32_t W2 = bm.width / 2, H2 = bm.rows / 2;

  PointProjection proj;
  proj.camera = &opt.camera;
  proj.SetAngles(opt.camera.yaw, opt.camera.pitch);

  static thread_local Pass p;
  const size_t n = static_cast<size_t>(nv);
  p.corner.assign(n, ProjectedVertex{0, 0, 0, 0, 0, 0});
  p.projects.assign(n, 0);
  p.px.assign(n, 0);
  p.py.assign(n, 0);
  brv::ProjectedVertices* out = ctx.Projected;
  if (out) {
    out->x.assign(n, 0);
    out->y.assign(n, 0);
    out->depth.assign(n, 0.0f);
    out->valid.assign(n, 0);
  }

  // 7. Projection: each vertex handed in as (-x, -y, z).
  for (int32_t i = 0; i < nv; ++i) {
    const ModelVertex& v = model.display[i];
    proj.SetPoint(-v.x, -v.y, v.z);
    if (!ProjectPoint(proj)) continue;
    const size_t k = static_cast<size_t>(i);
    p.projects[k] = 1;
    p.px[k] = brv::PixelTrunc(proj.sx);
    p.py[k] = brv::PixelTrunc(proj.sy);
    if (out) {
      out->x[k] = p.px[k];
      out->y[k] = p.py[k];
      out->depth[k] = proj.depth;
      out->valid[k] = 1;
    }
    ProjectedVertex& c = p.corner[k];
    c.x = static_cast<float>(p.px[k] + W2 + 1);
    c.y = static_cast<float>(p.py[k] + H2);
    c.z = 1.0f / proj.depth;
    c.s = c.t = 0;
    c.light = 0;
  }

  auto cornersValid = [&](const ModelTriangle& t) {
    for (int k = 0; k < 3; ++k)
      if (t.v[k] < 0 || t.v[k] >= nv) return false;
    return true;
  };

  // 9. Vertex light: the mean of the normals of the triangles at a vertex
  // (only the Gouraud operations read it).
  const bool vertexLight = opt.shading == shGouraud && opt.fill != flWireframe;
  p.normalSum.assign(vertexLight ? n : 0, Vector3(0, 0, 0));
  p.normalCount.assign(vertexLight ? n : 0, 0);
  for (int32_t i = 0; vertexLight && i < nt; ++i) {
    const ModelTriangle& t = model.tris[i];
    if (!cornersValid(t)) continue;
    for (int k = 0; k < 3; ++k) {
      const size_t v = static_cast<size_t>(t.v[k]);
      Vector3& sum = p.normalSum[v];
      sum.x += t.normal.x;
      sum.y += t.normal.y;
      sum.z += t.normal.z;
      ++p.normalCount[v];
    }
  }
  for (size_t v = 0; vertexLight && v < n; ++v) {
    if (p.normalCount[v] == 0) continue;
    const float c = static_cast<float>(p.normalCount[v]);
    const Vector3 mean(p.normalSum[v].x / c, p.normalSum[v].y / c, p.normalSum[v].z / c);
    p.corner[v].light = static_cast<int32_t>(brv::LightAmount(mean) * kFullLightF);
  }

  const uint8_t* texture = TextureOf(model, ctx.CurrentSkin);
  TextureSizeScope texSize(bm, texture ? model.header.skinwidth : bm.tex_width,
                           texture ? model.header.skinheight : bm.tex_height);
  // A model without the skin (none at all, or fewer than the index) is drawn
  // untextured in the textured modes rather than not at all.
  const bool textured = opt.fill == flTextured;

  CameraSettings normalCamera = opt.camera;
  normalCamera.distance = ctx.CameraDistance;
  normalCamera.focal = ctx.CameraFocal;
  PointProjection normalProj = proj;
  normalProj.camera = &normalCamera;

  // 11. The drawn triangles, in index order.
  for (int32_t i = 0; i < nt; ++i) {
    const ModelTriangle& t = model.tris[i];
    if (!t.visible || !cornersValid(t)) continue;
    const size_t a = static_cast<size_t>(t.v[0]), b = static_cast<size_t>(t.v[1]), c = static_cast<size_t>(t.v[2]);
    if (!p.projects[a] || !p.projects[b] || !p.projects[c]) continue;
    if (opt.cull && !(model.FaceFacing(i, proj.cos_yaw, proj.sin_yaw, proj.cos_pitch, proj.sin_pitch, ctx.ViewCentre,
                                       ctx.CameraDistance) > 0))
      continue;

    const brv::IntPoint outline[3] = {{p.px[a] + W2, p.py[a] + H2}, {p.px[b] + W2, p.py[b] + H2},
                                      {p.px[c] + W2, p.py[c] + H2}};
    ProjectedVertex corner[3] = {p.corner[a], p.corner[b], p.corner[c]};
    for (int k = 0; k < 3; ++k) {
      const int16_t st = t.st[k];
      if (st >= 0 && st < nst) {
        corner[k].s = model.skin_verts[st].s;
        corner[k].t = model.skin_verts[st].t;
      }
    }
    const TriangleCorners tc{{&corner[0], &corner[1], &corner[2]}, texture};
    const int level = opt.shading == shFlat ? static_cast<int>(128.0f * brv::LightAmount(t.normal)) : 0;
    const bool selected = t.selected && opt.selection_mode == smFaces;
    const uint8_t faceColour = selected ? DrawColors.FaceSelection : DrawColors.Face3D;

    if (opt.fill == flWireframe) {
      bm.DrawPolygon(outline, 3, selected ? DrawColors.FaceSelectionOutline : DrawColors.Wireframe3D);
    } else if (selected) {
      if (opt.shading == shGouraud) {
        const uint8_t saved = DrawColors.Face3D;
        DrawColors.Face3D = DrawColors.FaceSelection;
        bm.DrawGouraudTriangle(tc);
        DrawColors.Face3D = saved;
      } else if (opt.shading == shFlat) {
        bm.DrawFlatTriangle(tc, bm.ShadeTable[DrawColors.FaceSelection * 256 + level]);
      } else if (textured && !texture) {
        bm.DrawFlatTriangle(tc, faceColour);
      }
      if (textured && texture) bm.DrawTintedTexturedTriangle(tc, DrawColors.TexturedSelection);
    } else if (opt.fill == flSolid) {
      if (opt.shading == shGouraud) {
        bm.DrawGouraudTriangle(tc);
      } else if (opt.shading == shFlat) {
        bm.DrawFlatTriangle(tc, bm.ShadeTable[DrawColors.Face3D * 256 + level]);
      }
    } else if (textured) {
      if (texture) {
        if (opt.shading == shGouraud) {
          bm.DrawShadedTexturedTriangle(tc);
        } else if (opt.shading == shNone) {
          bm.DrawTexturedTriangle(tc);
        }
      } else if (opt.shading == shGouraud) {  // no such skin: the face untextured
        bm.DrawGouraudTriangle(tc);
      } else if (opt.shading == shNone) {
        bm.DrawFlatTriangle(tc, faceColour);
      }
    }

    // Its normal, projected with the editor's camera distance and focal length.
    if (opt.normals == nsAll || (opt.normals == nsSelected && t.selected)) {
      normalProj.SetPoint(-t.centre.x, -t.centre.y, t.centre.z);
      if (!ProjectPoint(normalProj)) continue;
      const float csx = normalProj.sx, csy = normalProj.sy;
      normalProj.SetPoint(-(t.centre.x - 3 * t.normal.x), -(t.centre.y - 3 * t.normal.y), t.centre.z - 3 * t.normal.z);
      if (!ProjectPoint(normalProj)) continue;
      const int32_t cx = brv::PixelTrunc(csx), cy = brv::PixelTrunc(csy);
      const int32_t dx = brv::PixelTrunc(normalProj.sx - static_cast<float>(cx));
      const int32_t dy = brv::PixelTrunc(normalProj.sy - static_cast<float>(cy));
      const int32_t x0 = W2 + cx, y0 = H2 + cy;
      bm.DrawLine(x0, y0, x0 + (dx >> 1), y0 + (dy >> 1), DrawColors.NormalHilight);
      bm.DrawLine(x0 + (dx >> 1), y0 + (dy >> 1), x0 + dx, y0 + dy, DrawColors.NormalLolight);
    }
  }

  // 12. Vertex marks.
  for (int32_t i = 0; i < nv; ++i) {
    const size_t k = static_cast<size_t>(i);
    if (!p.projects[k]) continue;
    const ModelVertex& v = model.display[i];
    const int32_t x = p.px[k] + W2, y = p.py[k] + H2;
    if (opt.ticks) {
      if (v.visible) DrawVertexTick(bm, x, y, opt.selection_mode == smVertices && v.selected ? 221 : DrawColors.Tick);
    } else if (opt.selection_mode == smVertices && v.selected && v.visible) {
      bm.SetPixel(x, y, DrawColors.VertexSelection);
    }
  }
  return p;
}

void DrawOrigin(TDIBitmap8& bm, const CameraSettings& camera) {
  const int32_t W2 = bm.width / 2, H2 = bm.rows / 2;
  PointProjection proj;
  proj.camera = &camera;
  proj.SetAngles(camera.yaw, camera.pitch);
  const float ends[6][3] = {{5, 0, 0}, {-5, 0, 0}, {0, 5, 0}, {0, -5, 0}, {0, 0, 5}, {0, 0, -5}};
  int32_t x[6], y[6];
  float z[6];
  for (int i = 0; i < 6; ++i) {
    proj.SetPoint(-ends[i][0], -ends[i][1], ends[i][2]);
    if (!ProjectPoint(proj)) return;  // an end behind the camera: no axes at all
    x[i] = ScreenPixel(W2, proj.sx);
    y[i] = ScreenPixel(H2, proj.sy);
    z[i] = 1.0f / proj.depth;
  }
  for (int i = 0; i < 6; i += 2) bm.DrawDepthLine(x[i], y[i], z[i], x[i + 1], y[i + 1], z[i + 1], DrawColors.Origin);
}

void DrawFaceGuides3D(TDIBitmap8& bm, const Pass& pass, const brv::RenderContext& ctx) {
  if (ctx.FaceStartView != vw3D) return;
  if (ctx.ToolState != tsBuildFace1 && ctx.ToolState != tsBuildFace2) return;
  const int32_t W2 = bm.width / 2, H2 = bm.rows / 2;
  const int32_t mx = W2 + brv::PixelTrunc(ctx.DownPoint.x), my = H2 + brv::PixelTrunc(ctx.DownPoint.y);
  // A picked vertex that did not project in this pass has no place to draw to.
  auto projected = [&](int32_t i) {
    return i >= 0 && static_cast<size_t>(i) < pass.projects.size() && pass.projects[static_cast<size_t>(i)];
  };
  auto line = [&](int32_t from, bool toMouse, int32_t to) {
    if (!projected(from)) return;
    const size_t f = static_cast<size_t>(from);
    const int32_t x1 = pass.px[f] + W2, y1 = pass.py[f] + H2;
    if (toMouse) {
      bm.DrawLine(x1, y1, mx, my, DrawColors.SelectBox);
    } else if (projected(to)) {
      const size_t t = static_cast<size_t>(to);
      bm.DrawLine(x1, y1, pass.px[t] + W2, pass.py[t] + H2, DrawColors.SelectBox);
    }
  };
  if (ctx.ToolState == tsBuildFace1) {
    line(ctx.FaceVerts[0], true, 0);
  } else {
    line(ctx.FaceVerts[0], false, ctx.FaceVerts[1]);
    line(ctx.FaceVerts[0], true, 0);
    line(ctx.FaceVerts[1], true, 0);
  }
}

}  // namespace

void ClearView3D(TDIBitmap8& bitmap) {
  if (!HasPixels(bitmap)) return;
  ClearDepth(bitmap);
  bitmap.Clear(DrawColors.Background3D);
}

void RenderReferenceModel3D(TDIBitmap8& bitmap, const TCompleteModel& model, const TViewOptions& options,
                            const brv::RenderContext& context) {
  if (!HasPixels(bitmap)) return;
  if (VertexCount(model) == 0) {
    DrawBorder(bitmap);
    return;
  }
  ClearDepth(bitmap);
  ModelPass(bitmap, model, options, context);
}

void DrawGroundGrid3D(TDIBitmap8& bitmap, const CameraSettings& camera, const brv::RenderContext& ctx) {
  if (!HasPixels(bitmap)) return;
  const float size = ctx.GridSize, lo = ctx.GridMin, hi = ctx.GridMax;
  // A spacing of 0 (or a bad number) would never reach the far side.
  if (!(size > 0) || !std::isfinite(size) || !std::isfinite(lo) || !std::isfinite(hi)) return;
  if (hi > lo && (static_cast<double>(hi) - lo) / size > brv::kMaxGridLines) return;
  const int32_t W2 = bitmap.width / 2, H2 = bitmap.rows / 2;
  PointProjection a, b;
  a.camera = b.camera = &camera;
  a.SetAngles(ctx.CameraYaw, ctx.CameraPitch);
  b.SetAngles(ctx.CameraYaw, ctx.CameraPitch);
  const float gz = ctx.GroundGridHeight;
  auto segment = [&](float x1, float y1, float x2, float y2) {
    a.SetPoint(x1, y1, gz);
    b.SetPoint(x2, y2, gz);
    if (!ProjectPoint(a) || !ProjectPoint(b)) return;
    bitmap.DrawDepthLine(ScreenPixel(W2, a.sx), ScreenPixel(H2, a.sy), 1.0f / a.depth, ScreenPixel(W2, b.sx),
                         ScreenPixel(H2, b.sy), 1.0f / b.depth, DrawColors.Grid3D);
  };
  // The lines at the lower limit itself are not drawn; each line spans the
  // whole range.
  for (int axis = 0; axis < 2; ++axis) {
    int guardOuter = 0;
    for (float u = lo; u < hi && guardOuter <= brv::kMaxGridLines; ++guardOuter) {
      u += size;
      int guardInner = 0;
      for (float w = lo; w < hi && guardInner <= brv::kMaxGridLines; ++guardInner, w += size) {
        if (axis == 0) {
          segment(w, u, w + size, u);
        } else {
          segment(u, w, u, w + size);
        }
      }
    }
  }
}

std::optional<int32_t> Render3DView(TDIBitmap8& bitmap, const TCompleteModel& model, const TViewOptions& options,
                                    const brv::RenderContext& ctx) {
  const auto start = std::chrono::steady_clock::now();
  if (!HasPixels(bitmap) || !bitmap.bitmap_info) return std::nullopt;
  ClearView3D(bitmap);
  BusyScope busy(ctx.DisplayBusy);

  if (ctx.ReferenceShown) {
    const TCompleteModel& ref = *ctx.ReferenceShown;
    TextureSizeScope refTexture(bitmap, ref.header.skinwidth, ref.header.skinheight);
    RenderReferenceModel3D(bitmap, ref, options, ctx);
  }
  if (options.grid) DrawGroundGrid3D(bitmap, options.camera, ctx);
  if (options.origin) DrawOrigin(bitmap, options.camera);
  if (VertexCount(model) == 0) {
    DrawBorder(bitmap);
    return std::nullopt;
  }
  const Pass& pass = ModelPass(bitmap, model, options, ctx);
  DrawFaceGuides3D(bitmap, pass, ctx);
  // The rubber band of a drag in the 3D view (a drag in a 2D view holds model
  // units, which mean nothing here).
  if ((ctx.ToolState == tsBoxSelect || ctx.ToolState == tsBoxDeselect) && ctx.ActiveView == vw3D) {
    const int32_t W2 = bitmap.width / 2, H2 = bitmap.rows / 2;
    bitmap.DrawRect(ScreenPixel(W2, ctx.DownPoint.x), ScreenPixel(H2, ctx.DownPoint.y), ScreenPixel(W2, ctx.UpPoint.x),
                    ScreenPixel(H2, ctx.UpPoint.y), DrawColors.SelectBox);
  }
  DrawBorder(bitmap);
  const auto elapsed = std::chrono::steady_clock::now() - start;
  return static_cast<int32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count() / 10);
}
