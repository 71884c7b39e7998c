#include "render/Render3D.h"

#include <algorithm>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <vector>

#include "model/Facing.h"
#include "model/Model.h"
#include "render/DIBitmap8.h"
#include "render/DrawColors.h"

namespace {

using brv::CornerPosition;
using brv::RasterSetup;
using brv::SplitCorners;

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

// A triangle's corners are its vertices' position records and its skin
// vertices' s and t, handed to the rasterisers as they lie.
static_assert(offsetof(SkinVertex, s) == 0 && offsetof(SkinVertex, t) == sizeof(float));
constexpr float kNoSkinVertex[2] = {0, 0};


// Sizes a work array that the pass then writes in full: only elements the
// array did not have yet are filled.
template <class T>
T* Sized(std::vector<T>& v, size_t n) {
  v.resize(n);
  return v.data();
}

// How a face that is not selected is drawn in a filled mode.
enum class PlainFace : uint8_t { kNothing, kGouraud, kShaded, kColour, kTextured, kShadedTextured };

PlainFace PlainFaceOf(uint8_t fill, uint8_t shading, bool hasTexture) {
  if (fill == flSolid) {
    if (shading == shGouraud) return PlainFace::kGouraud;
    if (shading == shFlat) return PlainFace::kShaded;
  } else if (fill == flTextured) {
    // No such skin: the face untextured.
    if (shading == shGouraud) return hasTexture ? PlainFace::kShadedTextured : PlainFace::kGouraud;
    if (shading == shNone) return hasTexture ? PlainFace::kTextured : PlainFace::kColour;
  }
  return PlainFace::kNothing;
}

// Every value a 16-bit corner index can take, read as unsigned.
constexpr size_t kCornerIndexValues = 65536;

// The per-vertex flags are followed by 0s: at least one, and up to every value
// a corner index can take, so that a model of at most 32768 vertices (every
// corner index counts as unsigned) needs no range check; a corner outside the
// model reads a 0.
size_t ProjectsTableSize(size_t vertices) { return std::max(vertices + 1, kCornerIndexValues); }
constexpr uint32_t kMaxVerticesByAnyIndex = 32768;

// Writes the indices of the triangles to draw (visible, all three corners in
// the model and projected, and with culling facing the camera) to faces in
// index order; returns their number. One pass over the triangles, without
// calls and without a branch that depends on the data. kAnyIndex: the model
// has at most kMaxVerticesByAnyIndex vertices, so a corner index read as
// unsigned 16-bit lies in the table; otherwise it is clamped to the first 0.
template <bool kAnyIndex>
size_t SelectFaces(const ModelTriangle* tris, int32_t nt, const uint8_t* projects, uint32_t vertexCount,
                   const brv::FacingCamera* cull, int32_t* faces) {
  size_t count = 0;
  auto visit = [&](size_t i, bool front) {
    const ModelTriangle& t = tris[i];
    uint32_t drawn = (t.visible != 0) & front;
    for (int k = 0; k < 3; ++k) {
      const uint32_t v = kAnyIndex ? static_cast<uint16_t>(t.v[k])
                                   : std::min(static_cast<uint32_t>(static_cast<int32_t>(t.v[k])), vertexCount);
      drawn &= projects[v];
    }
    faces[count] = static_cast<int32_t>(i);
    count += drawn;
  };
  const size_t n = static_cast<size_t>(nt);
  if (cull) {
    brv::ForEachFacing(tris, n, *cull, visit);
  } else {
    for (size_t i = 0; i < n; ++i) visit(i, true);
  }
  return count;
}

// The model pass, step by step: each step reads what the steps before it left
// in the storage. The storage keeps its capacity from one render to the next,
// so that a play-back frame allocates nothing.

// What every step of one pass reads: the model's arrays and counts, the view's
// half sizes and the camera's angles.
struct PassInput {
  const ModelVertex* verts;
  size_t n;  // vertices
  int32_t nt, nst;
  int32_t W2, H2;
  PointProjection proj;
};

PassInput PassInputOf(const TDIBitmap8& bm, const TCompleteModel& model, const TViewOptions& opt) {
  PassInput in{model.display, static_cast<size_t>(VertexCount(model)), TriangleCount(model), SkinVertCount(model),
               bm.width / 2, bm.rows / 2, PointProjection{}};
  in.proj.camera = &opt.camera;
  in.proj.SetAngles(opt.camera.yaw, opt.camera.pitch);
  return in;
}

// Projection: every vertex's place in the view (handed in as (-x, -y, z)), its
// corner record and whether it projects; every entry of the work and picking
// arrays is written.
void ProjectVertices(brv::ModelPassStorage& p, const PassInput& in, const CameraSettings& camera,
                     brv::ProjectedVertices* out) {
  const size_t n = in.n;
  const int32_t W2 = in.W2, H2 = in.H2;
  const ModelVertex* const verts = in.verts;
  // Every element of these is written below, so they are only sized.
  CornerPosition* const bases = Sized(p.corner, n);
  const size_t tableSize = ProjectsTableSize(n);
  uint8_t* const projects = Sized(p.projects, tableSize);
  // The entries beyond this model's vertices read 0 (a larger model before
  // may have set some).
  if (p.projectsSet > n) std::fill(projects + n, projects + std::min(p.projectsSet, tableSize), uint8_t{0});
  p.projectsSet = n;
  int32_t* const px = Sized(p.px, n);
  int32_t* const py = Sized(p.py, n);
  int32_t* const outX = out ? Sized(out->x, n) : nullptr;
  int32_t* const outY = out ? Sized(out->y, n) : nullptr;
  float* const outDepth = out ? Sized(out->depth, n) : nullptr;
  uint8_t* const outValid = out ? Sized(out->valid, n) : nullptr;

  auto note = [&](size_t k, bool projected, float sx, float sy, float depth) {
    CornerPosition& c = bases[k];
    projects[k] = projected;
    if (projected) {
      const int32_t x = brv::PixelTrunc(sx), y = brv::PixelTrunc(sy);
      px[k] = x;
      py[k] = y;
      c = CornerPosition{static_cast<float>(x + W2 + 1), static_cast<float>(y + H2), 1.0f / depth, 0};
      if (out) {
        outX[k] = x;
        outY[k] = y;
        outDepth[k] = depth;
        outValid[k] = 1;
      }
    } else {
      // Not read by the faces (a triangle needs all three corners to
      // project); zero so that the pickers see what they expect.
      px[k] = py[k] = 0;
      c = CornerPosition{0, 0, 0, 0};
      if (out) {
        outX[k] = outY[k] = 0;
        outDepth[k] = 0.0f;
        outValid[k] = 0;
      }
    }
  };
  // First the rule alone for every vertex (a tight loop whose long chains of
  // divisions and roundings overlap), then the flags and records. A vertex
  // whose depth is not greater than 1 divides in vain; its result is not used.
  const PointProjection& proj = in.proj;
  float* const planeX = Sized(p.planeX, n);
  float* const planeY = Sized(p.planeY, n);
  float* const planeDepth = Sized(p.planeDepth, n);
  size_t first = 0;  // the vertices before it are done
#if defined(__SSE2__) && defined(__GNUC__)
  {
    // Two vertices per step: the same operations on a pair of doubles.
    using brv::Double2;
    const brv::ProjectionFrame<Double2> k2 =
        brv::FrameOf<Double2>(camera, proj.cos_yaw, proj.sin_yaw, proj.cos_pitch, proj.sin_pitch);
    auto store = [](float* to, Double2 v) {  // exact: each lane is single already
      _mm_storel_pi(reinterpret_cast<__m64*>(to), _mm_cvtpd_ps(v));
    };
    for (; first + 2 <= n; first += 2) {
      const ModelVertex& a = verts[first];
      const ModelVertex& b = verts[first + 1];
      Double2 sx, sy, depth;
      brv::ToViewPlane(k2, Double2{-a.x, -b.x}, Double2{-a.y, -b.y}, Double2{a.z, b.z}, sx, sy, depth);
      brv::ToPixels(k2, sx, sy, depth);
      store(planeX + first, sx);
      store(planeY + first, sy);
      store(planeDepth + first, depth);
    }
  }
#endif
  {
    const brv::ProjectionFrame<double> k1 =
        brv::FrameOf<double>(camera, proj.cos_yaw, proj.sin_yaw, proj.cos_pitch, proj.sin_pitch);
    for (size_t k = first; k < n; ++k) {
      const ModelVertex& v = verts[k];
      double sx = 0, sy = 0, depth = 0;
      brv::ToViewPlane<double>(k1, -v.x, -v.y, v.z, sx, sy, depth);
      brv::ToPixels(k1, sx, sy, depth);
      planeX[k] = static_cast<float>(sx);  // exact, as above
      planeY[k] = static_cast<float>(sy);
      planeDepth[k] = static_cast<float>(depth);
    }
  }
  for (size_t k = 0; k < n; ++k) {
    const float sx = planeX[k], sy = planeY[k], depth = planeDepth[k];
    note(k, brv::Projects(sx, sy, depth), sx, sy, depth);
  }
}

// The three corners of a triangle as indices, when all lie in the model (a
// negative index becomes too large as unsigned).
inline bool CornersOf(const ModelTriangle& t, uint32_t vertexLimit, uint32_t& a, uint32_t& b, uint32_t& c) {
  a = static_cast<uint32_t>(static_cast<int32_t>(t.v[0]));
  b = static_cast<uint32_t>(static_cast<int32_t>(t.v[1]));
  c = static_cast<uint32_t>(static_cast<int32_t>(t.v[2]));
  return a < vertexLimit && b < vertexLimit && c < vertexLimit;
}

// Vertex light: the mean of the normals of the triangles at a vertex, into
// the corner records' light (only the Gouraud operations read it).
void LightVertices(brv::ModelPassStorage& p, const PassInput& in, const ModelTriangle* tris) {
  const size_t n = in.n;
  const uint32_t vertexLimit = static_cast<uint32_t>(n);
  CornerPosition* const bases = p.corner.data();
  p.normalSum.assign(n, Vector3(0, 0, 0));
  p.normalCount.assign(n, 0);
  for (int32_t i = 0; i < in.nt; ++i) {
    const ModelTriangle& t = tris[i];
    uint32_t a, b, c;
    if (!CornersOf(t, vertexLimit, a, b, c)) continue;
    for (const uint32_t v : {a, b, c}) {
      Vector3& sum = p.normalSum[v];
      sum.x += t.normal.x;
      sum.y += t.normal.y;
      sum.z += t.normal.z;
      ++p.normalCount[v];
    }
  }
  for (size_t v = 0; v < n; ++v) {
    if (p.normalCount[v] == 0) continue;
    const float c = static_cast<float>(p.normalCount[v]);
    const Vector3 mean(p.normalSum[v].x / c, p.normalSum[v].y / c, p.normalSum[v].z / c);
    bases[v].light = static_cast<int32_t>(brv::LightAmount(mean) * kFullLightF);
  }
}

// Faces to draw: the indices of the triangles to draw, in index order, into
// the storage's face list; returns their number.
size_t ListDrawnFaces(brv::ModelPassStorage& p, const PassInput& in, const ModelTriangle* tris, bool cull,
                      const brv::RenderContext& ctx) {
  const uint32_t vertexLimit = static_cast<uint32_t>(in.n);
  int32_t* const faces = Sized(p.faces, static_cast<size_t>(in.nt));
  const PointProjection& proj = in.proj;
  const brv::FacingCamera facing{proj.cos_yaw,   proj.sin_yaw, proj.cos_pitch, proj.sin_pitch,
                                 ctx.ViewCentre, ctx.CameraDistance};
  const brv::FacingCamera* const camera = cull ? &facing : nullptr;
  const uint8_t* const projects = p.projects.data();
  return vertexLimit <= kMaxVerticesByAnyIndex ? SelectFaces<true>(tris, in.nt, projects, vertexLimit, camera, faces)
                                               : SelectFaces<false>(tris, in.nt, projects, vertexLimit, camera, faces);
}

// A face's normal as drawn: a line of two colours from the face's centre,
// through (xm, ym) to (x1, y1).
struct NormalLine {
  int32_t x0 = 0, y0 = 0, xm = 0, ym = 0, x1 = 0, y1 = 0;
};

// The normal of a face, projected with the editor's camera distance and focal
// length (normalProj); false where an end does not project.
inline bool NormalLineOf(const ModelTriangle& t, PointProjection& normalProj, int32_t W2, int32_t H2,
                         NormalLine& line) {
  normalProj.SetPoint(-t.centre.x, -t.centre.y, t.centre.z);
  if (!ProjectPoint(normalProj)) return false;
  const float csx = normalProj.sx, csy = normalProj.sy;
  normalProj.SetPoint(-(t.centre.x - 3 * t.normal.x), -(t.centre.y - 3 * t.normal.y), t.centre.z - 3 * t.normal.z);
  if (!ProjectPoint(normalProj)) return false;
  const int32_t cx = brv::PixelTrunc(csx), cy = brv::PixelTrunc(csy);
  const int32_t dx = brv::PixelTrunc(normalProj.sx - static_cast<float>(cx));
  const int32_t dy = brv::PixelTrunc(normalProj.sy - static_cast<float>(cy));
  const int32_t x0 = W2 + cx, y0 = H2 + cy;
  line = {x0, y0, x0 + (dx >> 1), y0 + (dy >> 1), x0 + dx, y0 + dy};
  return true;
}

inline void DrawNormalLine(TDIBitmap8& bm, const NormalLine& l, const TDrawColors& colours) {
  bm.DrawLine(l.x0, l.y0, l.xm, l.ym, colours.NormalHilight);
  bm.DrawLine(l.xm, l.ym, l.x1, l.y1, colours.NormalLolight);
}

// The projection of the faces' normals: the view's angles with the editor's
// camera distance and focal length.
struct NormalProjection {
  CameraSettings camera;
  PointProjection proj;
  NormalProjection(const PassInput& in, const TViewOptions& opt, const brv::RenderContext& ctx)
      : camera(opt.camera), proj(in.proj) {
    camera.distance = ctx.CameraDistance;
    camera.focal = ctx.CameraFocal;
    proj.camera = &camera;
  }
  NormalProjection(const NormalProjection&) = delete;
  NormalProjection& operator=(const NormalProjection&) = delete;
};

bool ShowsNormal(const TViewOptions& opt, const ModelTriangle& t) {
  return opt.normals == nsAll || (opt.normals == nsSelected && t.selected);
}

// The listed faces in the order visit(f) hands their places in the list, each
// followed by normal(f, triangle) (a later face may cover an earlier one's
// normal: the lines leave the depth buffer as it is).
template <class Visit, class Normal>
void DrawFaces(TDIBitmap8& bm, const brv::ModelPassStorage& p, const PassInput& in, const TCompleteModel& model,
               const TViewOptions& opt, const uint8_t* texture, const Visit& visit, Normal&& normal) {
  const int32_t W2 = in.W2, H2 = in.H2;
  const CornerPosition* const bases = p.corner.data();
  const int32_t* const px = p.px.data();
  const int32_t* const py = p.py.data();
  const int32_t* const faces = p.faces.data();
  const ModelTriangle* const tris = model.tris;
  // A model without the skin (none at all, or fewer than the index) is drawn
  // untextured in the textured modes rather than not at all.
  const bool textured = opt.fill == flTextured;

  // Read once: nothing in the pass changes them.
  const uint8_t fill = opt.fill, shading = opt.shading;
  const bool faceMode = opt.selection_mode == smFaces;
  const TDrawColors colours = DrawColors;
  const uint8_t* const shades = bm.ShadeTable;
  const SkinVertex* const skinVerts = model.skin_verts;
  const uint32_t skinVertLimit = static_cast<uint32_t>(in.nst);
  const PlainFace plain = PlainFaceOf(fill, shading, texture != nullptr);

  // What the rasterisers read of the bitmap, worked out once for all faces
  // (nothing in the loop changes the bitmap's sizes or texture).
  const RasterSetup setup = bm.TriangleSetup();
  visit([&](size_t f) {
    const ModelTriangle& t = tris[faces[f]];
    // Corners: the vertex records with s and t of the triangle's skin vertex
    // (0 where the index lies outside the skin vertices).
    SplitCorners tc;
    tc.texture = texture;
    uint32_t v[3];
    for (int k = 0; k < 3; ++k) {
      v[k] = static_cast<uint32_t>(static_cast<int32_t>(t.v[k]));
      tc.position[k] = &bases[v[k]];
      const uint32_t st = static_cast<uint32_t>(static_cast<int32_t>(t.st[k]));
      tc.st[k] = st < skinVertLimit ? &skinVerts[st].s : kNoSkinVertex;
    }
    const int level = shading == shFlat ? static_cast<int>(128.0f * brv::LightAmount(t.normal)) : 0;
    const bool selected = (t.selected != 0) & faceMode;

    if (fill == flWireframe) {
      const brv::IntPoint outline[3] = {
          {px[v[0]] + W2, py[v[0]] + H2}, {px[v[1]] + W2, py[v[1]] + H2}, {px[v[2]] + W2, py[v[2]] + H2}};
      bm.DrawPolygon(outline, 3, selected ? colours.FaceSelectionOutline : colours.Wireframe3D);
    } else if (selected) {
      if (shading == shGouraud) {
        bm.DrawGouraudTriangle(tc, setup, colours.FaceSelection);
      } else if (shading == shFlat) {
        bm.DrawFlatTriangle(tc, setup, shades[colours.FaceSelection * 256 + level]);
      } else if (textured && !texture) {
        bm.DrawFlatTriangle(tc, setup, colours.FaceSelection);
      }
      if (textured && texture) bm.DrawTintedTexturedTriangle(tc, setup, colours.TexturedSelection);
    } else {
      switch (plain) {
        case PlainFace::kNothing:
          break;
        case PlainFace::kGouraud:
          bm.DrawGouraudTriangle(tc, setup, colours.Face3D);
          break;
        case PlainFace::kShaded:
          bm.DrawFlatTriangle(tc, setup, shades[colours.Face3D * 256 + level]);
          break;
        case PlainFace::kColour:
          bm.DrawFlatTriangle(tc, setup, colours.Face3D);
          break;
        case PlainFace::kTextured:
          bm.DrawTexturedTriangle(tc, setup);
          break;
        case PlainFace::kShadedTextured:
          bm.DrawShadedTexturedTriangle(tc, setup);
          break;
      }
    }

    normal(f, t);
  });
}

// The places 0 ... n - 1 of the face list.
struct AllListed {
  size_t n;
  template <class F>
  void operator()(F&& f) const {
    for (size_t i = 0; i < n; ++i) f(i);
  }
};

// Vertex marks: ticks at every visible projected vertex, or without ticks a
// pixel at each selected one in vertex mode.
// mark(x, y, colour, tick) for each, in vertex order: a tick, or else a pixel.
template <class Mark>
void ForEachVertexMark(const brv::ModelPassStorage& p, const PassInput& in, const TViewOptions& opt, Mark&& mark) {
  const int32_t W2 = in.W2, H2 = in.H2;
  const size_t n = in.n;
  const ModelVertex* const verts = in.verts;
  const uint8_t* const projects = p.projects.data();
  const int32_t* const px = p.px.data();
  const int32_t* const py = p.py.data();
  const TDrawColors& colours = DrawColors;
  if (opt.ticks) {
    const uint8_t selectedTick = opt.selection_mode == smVertices ? 221 : colours.Tick;
    for (size_t k = 0; k < n; ++k) {
      const ModelVertex& v = verts[k];
      if (!projects[k] || !v.visible) continue;
      mark(px[k] + W2, py[k] + H2, v.selected ? selectedTick : colours.Tick, true);
    }
  } else if (opt.selection_mode == smVertices) {
    for (size_t k = 0; k < n; ++k) {
      const ModelVertex& v = verts[k];
      if (v.selected && v.visible && projects[k]) mark(px[k] + W2, py[k] + H2, colours.VertexSelection, false);
    }
  }
}

inline void DrawVertexMark(TDIBitmap8& bm, int32_t x, int32_t y, uint8_t colour, bool tick) {
  if (tick) {
    DrawVertexTick(bm, x, y, colour);
  } else {
    bm.SetPixel(x, y, colour);
  }
}

// The whole model pass: projection, vertex light, the faces to draw, the faces
// with their normals, and the vertex marks. Leaves the pass's projections in
// the storage for the tool guides, valid until the next pass.
void ModelPass(TDIBitmap8& bm, const TCompleteModel& model, const TViewOptions& opt, const brv::RenderContext& ctx,
               brv::ModelPassStorage& storage) {
  const PassInput in = PassInputOf(bm, model, opt);
  ProjectVertices(storage, in, opt.camera, ctx.Projected);
  if (opt.shading == shGouraud && opt.fill != flWireframe) LightVertices(storage, in, model.tris);

  const uint8_t* texture = TextureOf(model, ctx.CurrentSkin);
  TextureSizeScope texSize(bm, texture ? model.header.skinwidth : bm.tex_width,
                           texture ? model.header.skinheight : bm.tex_height);
  const size_t drawnCount = ListDrawnFaces(storage, in, model.tris, opt.cull, ctx);
  NormalProjection normals(in, opt, ctx);
  const TDrawColors colours = DrawColors;
  DrawFaces(bm, storage, in, model, opt, texture, AllListed{drawnCount}, [&](size_t, const ModelTriangle& t) {
    NormalLine line;
    if (ShowsNormal(opt, t) && NormalLineOf(t, normals.proj, in.W2, in.H2, line)) DrawNormalLine(bm, line, colours);
  });
  ForEachVertexMark(storage, in, opt,
                    [&](int32_t x, int32_t y, uint8_t colour, bool tick) { DrawVertexMark(bm, x, y, colour, tick); });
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

// The faces listed by the model pass's face step, textured with one skin,
// each drawn pixel recording the skin column and row it shows.
void DrawTexelMappedFaces(TDIBitmap8& bm, const brv::ModelPassStorage& p, size_t drawnCount, const PassInput& in,
                          const TCompleteModel& model, const uint8_t* texture, int16_t* columnMap, int16_t* rowMap) {
  const CornerPosition* const bases = p.corner.data();
  const SkinVertex* const skinVerts = model.skin_verts;
  const uint32_t skinVertLimit = static_cast<uint32_t>(in.nst);
  for (size_t f = 0; f < drawnCount; ++f) {
    const ModelTriangle& t = model.tris[p.faces[f]];
    ProjectedVertex corner[3];
    TriangleCorners tc{{&corner[0], &corner[1], &corner[2]}, texture};
    for (int k = 0; k < 3; ++k) {
      const CornerPosition& at = bases[static_cast<uint32_t>(static_cast<int32_t>(t.v[k]))];
      const uint32_t st = static_cast<uint32_t>(static_cast<int32_t>(t.st[k]));
      const float* skin = st < skinVertLimit ? &skinVerts[st].s : kNoSkinVertex;
      corner[k] = ProjectedVertex{skin[0], skin[1], at.x, at.y, at.z, at.light};
    }
    bm.DrawTexturedTriangleUV(tc, columnMap, rowMap);
  }
}

void DrawFaceGuides3D(TDIBitmap8& bm, const brv::ModelPassStorage& pass, const brv::RenderContext& ctx) {
  if (ctx.FaceStartView != vw3D) return;
  if (ctx.ToolState != tsBuildFace1 && ctx.ToolState != tsBuildFace2) return;
  const int32_t W2 = bm.width / 2, H2 = bm.rows / 2;
  const int32_t mx = W2 + brv::PixelTrunc(ctx.DownPoint.x), my = H2 + brv::PixelTrunc(ctx.DownPoint.y);
  // A picked vertex that did not project in this pass has no place to draw to.
  auto projected = [&](int32_t i) {
    return i >= 0 && static_cast<size_t>(i) < pass.px.size() && pass.projects[static_cast<size_t>(i)];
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

// The rubber band of a drag in the 3D view (a drag in a 2D view holds model
// units, which mean nothing here).
void DrawSelectBox3D(TDIBitmap8& bitmap, const brv::RenderContext& ctx) {
  if ((ctx.ToolState == tsBoxSelect || ctx.ToolState == tsBoxDeselect) && ctx.ActiveView == vw3D) {
    const int32_t W2 = bitmap.width / 2, H2 = bitmap.rows / 2;
    bitmap.DrawRect(ScreenPixel(W2, ctx.DownPoint.x), ScreenPixel(H2, ctx.DownPoint.y), ScreenPixel(W2, ctx.UpPoint.x),
                    ScreenPixel(H2, ctx.UpPoint.y), DrawColors.SelectBox);
  }
}

}  // namespace

void ProjectModel3D(const TDIBitmap8& bitmap, const TCompleteModel& model, const TViewOptions& options,
                    const brv::RenderContext& context, brv::ModelPassStorage& storage) {
  ProjectVertices(storage, PassInputOf(bitmap, model, options), options.camera, context.Projected);
}

void DrawTexelMappedModel3D(TDIBitmap8& bitmap, const TCompleteModel& model, const TViewOptions& options,
                            const brv::RenderContext& context, brv::ModelPassStorage& storage, int16_t* columnMap,
                            int16_t* rowMap) {
  const uint8_t* texture = TextureOf(model, context.CurrentSkin);
  if (!HasPixels(bitmap) || !texture || storage.projectsSet != static_cast<size_t>(VertexCount(model))) return;
  const PassInput in = PassInputOf(bitmap, model, options);
  TextureSizeScope texSize(bitmap, model.header.skinwidth, model.header.skinheight);
  const size_t drawnCount = ListDrawnFaces(storage, in, model.tris, options.cull, context);
  DrawTexelMappedFaces(bitmap, storage, drawnCount, in, model, texture, columnMap, rowMap);
}

void DrawOrigin3D(TDIBitmap8& bitmap, const CameraSettings& camera) {
  if (HasPixels(bitmap)) DrawOrigin(bitmap, camera);
}

brv::ModelPassStorage::ModelPassStorage() = default;
brv::ModelPassStorage::~ModelPassStorage() = default;
brv::ModelPassStorage::ModelPassStorage(ModelPassStorage&&) noexcept = default;
brv::ModelPassStorage& brv::ModelPassStorage::operator=(ModelPassStorage&&) noexcept = default;

void ClearView3D(TDIBitmap8& bitmap) {
  if (!HasPixels(bitmap)) return;
  ClearDepth(bitmap);
  bitmap.Clear(DrawColors.Background3D);
}

void RenderReferenceModel3D(TDIBitmap8& bitmap, const TCompleteModel& model, const TViewOptions& options,
                            const brv::RenderContext& context, brv::ModelPassStorage& storage) {
  if (!HasPixels(bitmap)) return;
  if (VertexCount(model) == 0) {
    DrawBorder(bitmap);
    return;
  }
  ClearDepth(bitmap);
  ModelPass(bitmap, model, options, context, storage);
}

namespace {

// segment(x1, y1, z1, x2, y2, z2) for each of the ground grid's lines in the
// order they are drawn, as depth-line ends in the bitmap's pixels.
template <class Segment>
void ForEachGridSegment(const TDIBitmap8& bitmap, const CameraSettings& camera, const brv::RenderContext& ctx,
                        Segment&& drawSegment) {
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
    drawSegment(ScreenPixel(W2, a.sx), ScreenPixel(H2, a.sy), 1.0f / a.depth, ScreenPixel(W2, b.sx),
                ScreenPixel(H2, b.sy), 1.0f / b.depth);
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

}  // namespace

void DrawGroundGrid3D(TDIBitmap8& bitmap, const CameraSettings& camera, const brv::RenderContext& ctx) {
  if (!HasPixels(bitmap)) return;
  ForEachGridSegment(bitmap, camera, ctx, [&](int32_t x1, int32_t y1, float z1, int32_t x2, int32_t y2, float z2) {
    bitmap.DrawDepthLine(x1, y1, z1, x2, y2, z2, DrawColors.Grid3D);
  });
}

std::optional<int32_t> Render3DView(TDIBitmap8& bitmap, const TCompleteModel& model, const TViewOptions& options,
                                    const brv::RenderContext& ctx, brv::ModelPassStorage& storage) {
  const auto start = std::chrono::steady_clock::now();
  if (!HasPixels(bitmap) || !bitmap.bitmap_info) return std::nullopt;
  ClearView3D(bitmap);
  BusyScope busy(ctx.DisplayBusy);

  if (ctx.ReferenceShown) {
    const TCompleteModel& ref = *ctx.ReferenceShown;
    TextureSizeScope refTexture(bitmap, ref.header.skinwidth, ref.header.skinheight);
    RenderReferenceModel3D(bitmap, ref, options, ctx, storage);
  }
  if (options.grid) DrawGroundGrid3D(bitmap, options.camera, ctx);
  if (options.origin) DrawOrigin(bitmap, options.camera);
  if (VertexCount(model) == 0) {
    DrawBorder(bitmap);
    return std::nullopt;
  }
  ModelPass(bitmap, model, options, ctx, storage);
  DrawFaceGuides3D(bitmap, storage, ctx);
  DrawSelectBox3D(bitmap, ctx);
  DrawBorder(bitmap);
  const auto elapsed = std::chrono::steady_clock::now() - start;
  return static_cast<int32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count() / 10);
}

// The render in bands. First everything the render draws is worked out and
// kept (the passes' projections, face lists and normals, the grid's lines,
// the vertex marks), and each shape is listed under the bands its rows reach;
// then each band is cleared and drawn with the bitmap's row band set to it, its
// shapes in the render's order. Every operation draws a row of a shape as it
// does over the whole bitmap (see TDIBitmap8::SetRowBand), and a pixel sees
// the same shapes in the same order, so the pixels and depths are those of
// the render in one go.
namespace brv {

namespace {

// Shapes listed under the bands their rows reach, in their order.
struct Bins {
  std::vector<uint32_t> start;  // band b's items: items[start[b]] ... items[start[b + 1] - 1]
  std::vector<uint32_t> items;

  // rowsOf(i, lo, hi) gives item i's rows lo ... hi (any superset of the rows
  // it writes), or false when it writes none.
  template <class RowsOf>
  void Build(size_t count, int32_t rows, int32_t bandRows, RowsOf&& rowsOf) {
    const size_t bands = static_cast<size_t>((rows + bandRows - 1) / bandRows);
    // (A shift where it can: two divisions a face are a good part of the work.)
    const int shift = std::has_single_bit(static_cast<uint32_t>(bandRows))
                          ? std::countr_zero(static_cast<uint32_t>(bandRows))
                          : -1;
    auto bandOf = [&](int64_t row) {
      return static_cast<uint32_t>(shift >= 0 ? row >> shift : row / bandRows);
    };
    start.assign(bands + 1, 0);
    first_.resize(count);
    last_.resize(count);
    for (size_t i = 0; i < count; ++i) {
      int64_t lo = 0, hi = -1;
      if (rowsOf(i, lo, hi)) {
        lo = std::max<int64_t>(lo, 0);
        hi = std::min<int64_t>(hi, rows - 1);
      }
      if (lo > hi) {
        first_[i] = 1;
        last_[i] = 0;
        continue;
      }
      first_[i] = bandOf(lo);
      last_[i] = bandOf(hi);
      for (uint32_t b = first_[i]; b <= last_[i]; ++b) ++start[b + 1];
    }
    for (size_t b = 0; b < bands; ++b) start[b + 1] += start[b];
    items.resize(start[bands]);
    fill_.assign(start.begin(), start.end() - 1);
    for (size_t i = 0; i < count; ++i)
      for (uint32_t b = first_[i]; b <= last_[i]; ++b) items[fill_[b]++] = static_cast<uint32_t>(i);
  }

  template <class F>
  void ForEachIn(size_t band, F&& f) const {
    for (uint32_t k = start[band]; k < start[band + 1]; ++k) f(static_cast<size_t>(items[k]));
  }

 private:
  std::vector<uint32_t> first_, last_, fill_;
};

struct DepthSegment {
  int32_t x1, y1;
  float z1;
  int32_t x2, y2;
  float z2;
};

struct VertexMark {
  int32_t x, y;
  uint8_t colour;
  bool tick;
};

// One model pass worked out for the bands.
struct PassBands {
  bool drawn = false;  // the model has vertices: its faces and marks are drawn
  PassInput in{};
  size_t drawnCount = 0;
  const uint8_t* texture = nullptr;
  int32_t texWidth = 0, texHeight = 0;  // the bitmap's texture size while it draws
  std::vector<NormalLine> normals;      // per listed face
  std::vector<uint8_t> hasNormal;
  Bins faces;
  std::vector<VertexMark> marks;
  Bins markBins;
};

}  // namespace

struct BandStorage {
  ModelPassStorage reference;  // the reference model's pass
  PassBands referencePass, mainPass;
  std::vector<DepthSegment> grid;
  Bins gridBins;
  std::vector<float> depth;  // a band's own depth (BandDepth::BandOnly)
};

}  // namespace brv

namespace {

using brv::Bins;
using brv::PassBands;

// Rows of a band: a power of two whose colour, depth and shown pixels (9
// bytes a pixel) take at most 2 MB, so that a band stays in the cache from
// its clearing to its conversion (measured: 64 rows at 1920 wide came out
// best, against 32 and 128).
int32_t BandRowsFor(const TDIBitmap8& bm) {
  constexpr int64_t kBandBytes = 2 * 1024 * 1024;
  const int64_t perRow = int64_t{bm.stride} * 9;
  return static_cast<int32_t>(
      std::bit_floor(static_cast<uint64_t>(std::clamp<int64_t>(kBandBytes / std::max<int64_t>(perRow, 1), 8, 4096))));
}

// A view whose colour, depth and shown pixels together stay within this is
// drawn in one go: it stays in the shared cache from the render to its
// conversion, where the bands only cost their own work (measured: slower at
// 960 x 540, faster at 1920 x 1080).
constexpr int64_t kWholeViewBytes = 8 * 1024 * 1024;

// One row more on either side of a line's ends: a clipped end may round
// across a row.
void WidenRows(int64_t& lo, int64_t& hi) {
  --lo;
  ++hi;
}

void PreparePass(const TDIBitmap8& bm, const TCompleteModel& model, const TViewOptions& opt,
                 const brv::RenderContext& ctx, brv::ModelPassStorage& storage, int32_t texWidth, int32_t texHeight,
                 int32_t bandRows, PassBands& pass) {
  pass.drawn = VertexCount(model) != 0;
  if (!pass.drawn) return;
  PassInput& in = pass.in;
  in = PassInputOf(bm, model, opt);
  ProjectVertices(storage, in, opt.camera, ctx.Projected);
  if (opt.shading == shGouraud && opt.fill != flWireframe) LightVertices(storage, in, model.tris);
  pass.texture = TextureOf(model, ctx.CurrentSkin);
  pass.texWidth = pass.texture ? model.header.skinwidth : texWidth;
  pass.texHeight = pass.texture ? model.header.skinheight : texHeight;
  pass.drawnCount = ListDrawnFaces(storage, in, model.tris, opt.cull, ctx);

  const size_t n = pass.drawnCount;
  const int32_t* const faces = storage.faces.data();
  const int32_t* const py = storage.py.data();
  const ModelTriangle* const tris = model.tris;
  const bool normals = opt.normals == nsAll || opt.normals == nsSelected;
  pass.hasNormal.assign(normals ? n : 0, 0);
  pass.normals.resize(normals ? n : 0);
  if (normals) {
    NormalProjection projection(in, opt, ctx);
    for (size_t f = 0; f < n; ++f) {
      const ModelTriangle& t = tris[faces[f]];
      pass.hasNormal[f] = ShowsNormal(opt, t) && NormalLineOf(t, projection.proj, in.W2, in.H2, pass.normals[f]);
    }
  }
  // A face's rows: those of its corners (the outline's too), and its
  // normal's.
  pass.faces.Build(n, bm.rows, bandRows, [&](size_t f, int64_t& lo, int64_t& hi) {
    const ModelTriangle& t = tris[faces[f]];
    lo = INT64_MAX;
    hi = INT64_MIN;
    for (int k = 0; k < 3; ++k) {
      const size_t v = static_cast<uint32_t>(static_cast<int32_t>(t.v[k]));
      const int64_t y = int64_t{py[v]} + in.H2;
      lo = std::min(lo, y);
      hi = std::max(hi, y);
    }
    if (normals && pass.hasNormal[f]) {
      const NormalLine& l = pass.normals[f];
      lo = std::min({lo, int64_t{l.y0}, int64_t{l.ym}, int64_t{l.y1}});
      hi = std::max({hi, int64_t{l.y0}, int64_t{l.ym}, int64_t{l.y1}});
    }
    WidenRows(lo, hi);
    return true;
  });
  pass.marks.clear();
  ForEachVertexMark(storage, in, opt, [&](int32_t x, int32_t y, uint8_t colour, bool tick) {
    pass.marks.push_back({x, y, colour, tick});
  });
  pass.markBins.Build(pass.marks.size(), bm.rows, bandRows, [&](size_t i, int64_t& lo, int64_t& hi) {
    const int64_t y = pass.marks[i].y;
    lo = y - 2;  // a tick's rows
    hi = y + 2;
    return true;
  });
}

void DrawPassBand(TDIBitmap8& bm, const TCompleteModel& model, const TViewOptions& opt,
                  const brv::ModelPassStorage& storage, const PassBands& pass, size_t band) {
  if (!pass.drawn) {
    DrawBorder(bm);
    return;
  }
  TextureSizeScope texSize(bm, pass.texWidth, pass.texHeight);
  const TDrawColors colours = DrawColors;
  // A band's faces lie all over the model's arrays: their triangles and
  // corner records are asked for ahead.
  const ModelTriangle* const tris = model.tris;
  const int32_t* const faces = storage.faces.data();
  const brv::CornerPosition* const corners = storage.corner.data();
  auto visit = [&](auto&& f) {
    const uint32_t* const items = pass.faces.items.data();
    const uint32_t first = pass.faces.start[band], end = pass.faces.start[band + 1];
    for (uint32_t k = first; k < end; ++k) {
      if (k + 8 < end) __builtin_prefetch(&tris[faces[items[k + 8]]]);
      if (k + 4 < end) {
        const ModelTriangle& t = tris[faces[items[k + 4]]];
        for (int c = 0; c < 3; ++c) __builtin_prefetch(&corners[static_cast<uint32_t>(static_cast<int32_t>(t.v[c]))]);
      }
      f(static_cast<size_t>(items[k]));
    }
  };
  DrawFaces(
      bm, storage, pass.in, model, opt, pass.texture, visit,
      [&](size_t f, const ModelTriangle&) {
        if (!pass.hasNormal.empty() && pass.hasNormal[f]) DrawNormalLine(bm, pass.normals[f], colours);
      });
  pass.markBins.ForEachIn(band, [&](size_t i) {
    const brv::VertexMark& m = pass.marks[i];
    DrawVertexMark(bm, m.x, m.y, m.colour, m.tick);
  });
}

// Leaves the bitmap without a row band, also when a band's drawing throws.
class RowBandScope {
 public:
  explicit RowBandScope(TDIBitmap8& bm) : bm_(bm) {}
  ~RowBandScope() { bm_.ClearRowBand(); }
  RowBandScope(const RowBandScope&) = delete;
  RowBandScope& operator=(const RowBandScope&) = delete;

 private:
  TDIBitmap8& bm_;
};

}  // namespace

std::optional<int32_t> Render3DView(TDIBitmap8& bitmap, const TCompleteModel& model, const TViewOptions& options,
                                    const brv::RenderContext& ctx, brv::ModelPassStorage& storage,
                                    const brv::RowsDone& rowsDone, int32_t bandRows, brv::BandDepth depth) {
  if (!HasPixels(bitmap) || !bitmap.bitmap_info) return std::nullopt;
  const int32_t rows = bitmap.rows;
  if (bandRows <= 0) {
    if (int64_t{bitmap.stride} * rows * 9 <= kWholeViewBytes) {
      const std::optional<int32_t> time = Render3DView(bitmap, model, options, ctx, storage);
      rowsDone(0, rows);
      return time;
    }
    bandRows = BandRowsFor(bitmap);
  }
  bandRows = std::min(bandRows, rows);
  const auto start = std::chrono::steady_clock::now();
  BusyScope busy(ctx.DisplayBusy);
  if (!storage.bands) storage.bands = std::make_unique<brv::BandStorage>();
  brv::BandStorage& bands = *storage.bands;

  // Everything drawn, worked out in the render's order.
  const TCompleteModel* const ref = ctx.ReferenceShown;
  if (ref) {
    PreparePass(bitmap, *ref, options, ctx, bands.reference, ref->header.skinwidth, ref->header.skinheight, bandRows,
                bands.referencePass);
  }
  bands.grid.clear();
  if (options.grid) {
    ForEachGridSegment(bitmap, options.camera, ctx,
                       [&](int32_t x1, int32_t y1, float z1, int32_t x2, int32_t y2, float z2) {
                         bands.grid.push_back({x1, y1, z1, x2, y2, z2});
                       });
  }
  bands.gridBins.Build(bands.grid.size(), rows, bandRows, [&](size_t i, int64_t& lo, int64_t& hi) {
    const brv::DepthSegment& g = bands.grid[i];
    lo = std::min(g.y1, g.y2);
    hi = std::max(g.y1, g.y2);
    return true;
  });
  PreparePass(bitmap, model, options, ctx, storage, bitmap.tex_width, bitmap.tex_height, bandRows, bands.mainPass);

  // The bands, top to bottom.
  {
    RowBandScope bandScope(bitmap);
    const size_t stride = static_cast<size_t>(bitmap.stride);
    const bool ownDepth = depth == brv::BandDepth::BandOnly;
    if (ownDepth) bands.depth.resize(stride * static_cast<size_t>(bandRows));
    for (int32_t top = 0; top < rows; top += bandRows) {
      const int32_t end = std::min(rows, top + bandRows);
      const size_t band = static_cast<size_t>(top / bandRows);
      if (ownDepth) {
        bitmap.SetRowBand(top, end, bands.depth.data());
      } else {
        bitmap.SetRowBand(top, end);
      }
      const size_t bandRowCount = static_cast<size_t>(end - top);
      std::memset(bitmap.DepthRow(top), 0, bandRowCount * stride * sizeof(float));
      if (bitmap.enabled) {
        std::memset(bitmap.bits + static_cast<size_t>(rows - end) * stride, DrawColors.Background3D,
                    bandRowCount * stride);
      }
      if (ref) DrawPassBand(bitmap, *ref, options, bands.reference, bands.referencePass, band);
      bands.gridBins.ForEachIn(band, [&](size_t i) {
        const brv::DepthSegment& g = bands.grid[i];
        bitmap.DrawDepthLine(g.x1, g.y1, g.z1, g.x2, g.y2, g.z2, DrawColors.Grid3D);
      });
      if (options.origin) DrawOrigin(bitmap, options.camera);
      if (bands.mainPass.drawn) {
        DrawPassBand(bitmap, model, options, storage, bands.mainPass, band);
        DrawFaceGuides3D(bitmap, storage, ctx);
        DrawSelectBox3D(bitmap, ctx);
      }
      DrawBorder(bitmap);
      rowsDone(top, end);
    }
  }
  if (!bands.mainPass.drawn) return std::nullopt;
  const auto elapsed = std::chrono::steady_clock::now() - start;
  return static_cast<int32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count() / 10);
}
