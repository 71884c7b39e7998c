#pragma once
// The whole editable model: header counts, up to 32 skins, the skin vertices,
// the triangles, the working ("display") vertices of the current frame, the
// vertex positions of up to 2048 frames with their names, and the bones.
//
// Every array holds exactly as many elements as its count says (null for a
// count of 0) and is owned by the model. Whoever changes a count builds a new
// array of the new size, copies what stays and only then frees the old one.
// The readers build a temporary model and move it in only once the whole file
// was accepted, so a refused file leaves the model as it was.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "Bones.h"
#include "Geometry.h"

namespace brv {
class ProgressSink;
class CaptionSink;
}  // namespace brv

constexpr int kMaxSkins = 32;
constexpr int kMaxFrames = 2048;
constexpr int kSkinNameLength = 64;   // 63 characters and the terminator
constexpr int kFrameNameLength = 16;  // 15 characters and the terminator
// Triangle indices are signed 16-bit: no more vertices or skin vertices than this.
constexpr int kMaxIndexedVerts = 32767;
// Corners of one strip or fan of the GL command builder (126 triangles).
constexpr int kMaxStripLength = 128;

// The header fields of the MD2 format, in MD2 order.
struct ModelHeader {
  int32_t ident;
  int32_t version;
  int32_t skinwidth;
  int32_t skinheight;
  int32_t framesize;
  int32_t num_skins;
  int32_t num_xyz;
  int32_t num_st;
  int32_t num_tris;
  int32_t num_glcmds;
  int32_t num_frames;
  int32_t ofs_skins;
  int32_t ofs_st;
  int32_t ofs_tris;
  int32_t ofs_frames;
  int32_t ofs_glcmds;
  int32_t ofs_end;
};
static_assert(sizeof(ModelHeader) == 68);

// One vertex of the display array or of a frame. Only the display array's
// selected and visible bytes mean anything; the frames' are carried along.
//
// A new vertex is ModelVertex::New(), an array of them NewArray. The default
// constructor does nothing and only the record's own functions may use it:
// a reader fills a whole frame of records with single stores and needs no
// pass that sets them to new vertices first (UnsetArray), while everywhere
// else a vertex whose bytes were never set does not compile.
struct ModelVertex {
  float x, y, z;
  uint8_t selected;
  uint8_t visible;
  uint8_t padding[2];  // kept as native files bring them
  float reserved[5];

  // Position 0, not selected, visible, reserved 1, 0, 0, 0, 0.
  static constexpr ModelVertex New();
  // n new vertices for delete[]; null for 0.
  static ModelVertex* NewArray(size_t n);
  // n vertices for delete[] whose bytes are not set: for a caller that writes
  // every byte of every one before anything reads them. Null for 0.
  static ModelVertex* UnsetArray(size_t n);

 private:
  ModelVertex() = default;
};
static_assert(sizeof(ModelVertex) == 36);

namespace brv {
// The bytes of a new vertex, laid out as ModelVertex.
struct NewVertexBytes {
  float position[3] = {0.0f, 0.0f, 0.0f};
  uint8_t flags[4] = {0, 1, 0, 0};
  float reserved[5] = {1.0f, 0.0f, 0.0f, 0.0f, 0.0f};
};
static_assert(sizeof(NewVertexBytes) == sizeof(ModelVertex));
inline constexpr NewVertexBytes kNewVertex{};
}  // namespace brv

constexpr ModelVertex ModelVertex::New() { return std::bit_cast<ModelVertex>(brv::kNewVertex); }

struct ModelTriangle {
  int16_t v[3] = {0, 0, 0};   // indices into display and every frame
  int16_t st[3] = {0, 0, 0};  // indices into skin_verts, corner for corner
  Vector3 centre{0.0f, 0.0f, 0.0f};
  Vector3 normal{0.0f, 0.0f, 0.0f};
  uint8_t selected = 0;
  uint8_t visible = 1;
  uint8_t skin_selected = 0;
  uint8_t padding = 0;
};
static_assert(sizeof(ModelTriangle) == 40);

// A position on the skin in pixels.
struct SkinVertex {
  float s = 0.0f, t = 0.0f;
  uint8_t selected = 0;
  uint8_t padding[3] = {0, 0, 0};
};
static_assert(sizeof(SkinVertex) == 12);

struct ModelFrameName {
  char name[kFrameNameLength] = {};
};
static_assert(sizeof(ModelFrameName) == 16);

// How a mesh import adds its mesh: 0 appends it to every frame, 1 adds it as one new frame.
struct ImportMode {
  uint8_t mode = 0;
};

// A plain class: the rest of the system reads and changes its counts and
// arrays directly.
class TCompleteModel {
 public:
  TCompleteModel();
  ~TCompleteModel();
  TCompleteModel(const TCompleteModel&) = delete;
  TCompleteModel& operator=(const TCompleteModel&) = delete;

  // Frees every array (the header counts, skin names and bones stay); empty = 1.
  void Clear();
  // Builds every array from the header counts (new vertices and triangles,
  // zeroed skins, skin vertices and frame names); empty = 0. The new arrays
  // are all built before any old one is freed: when memory runs out,
  // std::bad_alloc leaves the model as it was.
  void Allocate(bool clearFirst);
  // As Allocate, but the frame arrays stay null: a reader makes each one with
  // MakeFrame right before it fills it, while the new vertices are in cache.
  void AllocateAllButFrames();
  // Frame f's array of num_xyz vertices, in place of any it had; their bytes
  // are not set (ModelVertex::UnsetArray): the reader writes every one whole.
  ModelVertex* MakeFrame(int f);
  // Deep copy of everything but the bones and the GL command workspace. As
  // Allocate, the model is untouched when memory runs out.
  TCompleteModel& Assign(const TCompleteModel& source);
  // Takes over the header, arrays and used skin names of a model that a reader
  // has just built, without copying them, and frees the old arrays; nothing
  // can fail, so the new arrays are all built before the old ones go. The
  // source is left as after Clear. The bones stay this model's.
  void MoveFrom(TCompleteModel& source);
  // Display positions from frame trunc(position), or between it and next with
  // the position's fraction. next -1: exactly that frame. An unused next frame
  // is taken as the base frame.
  void SetDisplayFrame(double position, int32_t next);
  // One byte per element: kind 0 display vertices' selected, 1 triangles'
  // selected, 2 skin vertices' selected, 3 triangles' skin_selected.
  void GetSelectionFlags(uint8_t* dest, uint8_t kind) const;
  // Bytes the model holds, for the undo size limit.
  int32_t MemorySize() const;
  // The same in 64 bits, where the 32-bit value saturates.
  int64_t MemorySize64() const;
  // Drops the skin vertices no triangle uses and renumbers the triangles' st.
  void RemoveUnusedSkinVerts();
  // The share of the skin's pixels that the skin triangles cover, 0 to 1
  // (defined with the renderer, whose polygon fill it counts with).
  double GetSkinUsage() const;
  // Copies the display positions into frame currentFrame (its flag bytes stay).
  void StoreDisplayToCurrentFrame(int32_t currentFrame);

  // Native file. SaveBRM: true only when every byte reached the file (the old
  // file stays otherwise). LoadBRM: 1 when the model was replaced; 0 when the
  // file is missing, not a BRM file or damaged (a damaged file is reported).
  bool SaveBRM(const std::string& path) const;
  int LoadBRM(const std::string& path);
  // Appends the geometry of a BRM (type 0), MDL (1) or MD2 (2) file.
  int MergeFile(const std::string& path, int type);

  // MD2 files and their GL command lists.
  int LoadMD2(const std::string& path);
  int SaveMD2(const std::string& path, brv::ProgressSink* progress, brv::CaptionSink* caption);
  void BuildGLCommands();
  int StripLength(int startTri, int startCorner);
  int FanLength(int startTri, int startCorner);

  // MDL files.
  int LoadMDL(const std::string& path);
  int SaveMDL(const std::string& path, brv::ProgressSink* progress, brv::CaptionSink* caption);

  // ASC meshes. Mode 0 imports set the display from frame currentFrame.
  int ImportASC(const std::string& path, ImportMode mode, int32_t currentFrame);
  int ImportSkinMeshASC(const std::string& path);
  int ExportFrameASC(const std::string& path, int frame);
  int ExportSkinMeshASC(const std::string& path);

  // SQF meshes.
  int ImportSQF(const std::string& path, ImportMode mode, int32_t currentFrame);

  // Model editing and skin operations.
  // Grows the flags (mode 0: one per vertex, 1: one per triangle) over every
  // triangle connected to a flagged one; returns whether the last round changed
  // something (the fill always completes, so false).
  bool SelectConnected(uint8_t* flags, int mode);
  // The facing value of triangle tri for the 3D camera (cosine and sine of its
  // yaw and pitch, the stored view centre whose z is negated, and the camera
  // distance): greater than 0 when the face is seen from the front.
  float FaceFacing(int tri, float cosYaw, float sinYaw, float cosPitch, float sinPitch, const Vector3& viewCentre,
                   float cameraDistance) const;

  ModelHeader header;
  uint8_t* skins[kMaxSkins];
  char skin_names[kMaxSkins][kSkinNameLength];
  SkinVertex* skin_verts;
  ModelTriangle* tris;
  ModelVertex* display;
  ModelVertex* frames[kMaxFrames];
  ModelFrameName* frame_names;
  uint8_t empty;
  TBoneList bones;

  // Workspace of the MD2 GL command builder; nothing copies it. The command
  // list and the per-triangle marks grow with the model, so no triangle or
  // word count can overrun them; a run stops at kMaxStripLength corners.
  std::vector<int32_t> glcmds;
  int32_t glcmd_count;
  std::vector<int32_t> tri_used;
  int32_t strip_verts[kMaxStripLength];
  int32_t strip_skin_verts[kMaxStripLength];
  int32_t strip_tris[kMaxStripLength];
  int32_t strip_count;

 private:
  void AllocateArrays(bool withFrames);
};

namespace brv {
// The four-character identifiers as the header holds them.
constexpr int32_t MakeIdent(char a, char b, char c, char d) {
  return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint8_t>(a)) |
                              (static_cast<uint32_t>(static_cast<uint8_t>(b)) << 8) |
                              (static_cast<uint32_t>(static_cast<uint8_t>(c)) << 16) |
                              (static_cast<uint32_t>(static_cast<uint8_t>(d)) << 24));
}
constexpr int32_t kIdentIDP2 = MakeIdent('I', 'D', 'P', '2');
constexpr int32_t kIdentIDPO = MakeIdent('I', 'D', 'P', 'O');
}  // namespace brv
