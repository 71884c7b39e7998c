/*
 * Turns 3D Studio ASCII text into model data and back. An import reads the whole file, lets
 * ParseAsc gather every object into one AscMeshes, and only then passes it on as a mesh or as skin
 * coordinates, so a text that fails to parse leaves the model untouched. The parser goes by key
 * words and record numbers, not by lines. An export builds its text in memory before it writes the
 * file. Both directions must agree on the key words and the corner order.
 */
#include "formats/Asc.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <memory>

#include "formats/MeshImport.h"
#include "formats/Packing.h"
#include "model/Files.h"

namespace brv {

namespace {

constexpr size_t npos = std::string_view::npos;

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Where a number starts as the C run-time conversions see it: blanks skipped,
// a plus sign allowed.
size_t NumberStart(std::string_view text, size_t p) {
  while (p < text.size() && IsSpace(text[p])) ++p;
  // std::from_chars refuses a plus sign, so it is stepped over, but only before a digit or a
  // point: "+-5" stays an error.
  if (p + 1 < text.size() && text[p] == '+' && (IsDigit(text[p + 1]) || text[p + 1] == '.')) ++p;
  return p;
}

// Sets end just behind the number: "12.7" gives 12 with end at the point. Without digits, or for a
// number too large for 64 bits, it returns false and leaves value and end as they were.
bool ParseInt(std::string_view text, size_t p, int64_t& value, size_t& end) {
  if (p >= text.size()) return false;
  p = NumberStart(text, p);
  auto [ptr, ec] = std::from_chars(text.data() + p, text.data() + text.size(), value);
  if (ec != std::errc()) return false;
  end = static_cast<size_t>(ptr - text.data());
  return true;
}

bool ParseFloat(std::string_view text, size_t p, float& value, size_t& end) {
  if (p >= text.size()) return false;
  p = NumberStart(text, p);
  double d = 0;
  auto [ptr, ec] = std::from_chars(text.data() + p, text.data() + text.size(), d, std::chars_format::general);
  if (ec != std::errc()) return false;
  value = static_cast<float>(d);
  // 1e39 fits a double but not a float, and from_chars also takes "inf" and "nan"; none of them
  // may become a coordinate.
  if (!std::isfinite(value)) return false;
  end = static_cast<size_t>(ptr - text.data());
  return true;
}

// The first occurrence of one letter at or after a position. It remembers its
// last answer, so the records of a well-ordered file are searched in one pass.
class LetterFinder {
 public:
  LetterFinder(std::string_view text, char letter) : text_(text), letter_(letter) {}
  size_t From(size_t q) {
    if (q >= text_.size()) return npos;
    // No letter lies in [lo_, result_), so every q up to result_ has the same answer. With the
    // letter at 10 and 30, From(3) scans to 10, From(7) answers 10 without a search and From(12)
    // scans on to 30. A missing letter is remembered too, which saves a scan to the end for each
    // record.
    if (valid_ && q >= lo_ && (result_ == npos || q <= result_)) return result_;
    size_t found;
    if (valid_ && q < lo_) {
      // Only [q, lo_) is unknown: nothing lies between lo_ and result_.
      const void* hit = std::memchr(text_.data() + q, letter_, lo_ - q);
      found = hit ? static_cast<size_t>(static_cast<const char*>(hit) - text_.data()) : result_;
    } else {
      found = text_.find(letter_, q);
    }
    valid_ = true;
    lo_ = q;
    result_ = found;
    return found;
  }

 private:
  std::string_view text_;
  char letter_;
  bool valid_ = false;
  size_t lo_ = 0, result_ = npos;
};

// Positions just after the colon of "<word>N:" for N = 0 .. count - 1, the
// first occurrence of each searched from start. False when one is missing.
bool FindRecords(std::string_view text, size_t start, std::string_view word, size_t count, std::vector<size_t>& at) {
  at.assign(count, npos);
  size_t found = 0;
  size_t p = start;
  while (found < count) {
    const size_t q = text.find(word, p);
    if (q == npos) return false;
    const size_t d = q + word.size();
    size_t e = d;
    uint64_t n = 0;
    // Without digits, as in "vertex list:", e stays at d and the match is passed over.
    while (e < text.size() && IsDigit(text[e])) {
      // Beyond this limit digits are stepped over but not added, so that a long number cannot wrap
      // round to a small one.
      if (n < (1ull << 40)) n = n * 10 + static_cast<uint64_t>(text[e] - '0');
      ++e;
    }
    // The number must read exactly as it is written: "vertex 01:" is not vertex 1.
    if (e > d && e < text.size() && text[e] == ':' && (e - d == 1 || text[d] != '0') && n < count &&
        at[n] == npos) {
      at[n] = e + 1;
      ++found;
    }
    p = q + 1;
  }
  return true;
}

}  // namespace

std::string FormatAscNumber(double value) {
  char buf[512];
  // Eight significant digits first, then eight decimals of what remains.
  auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, 7);
  // 123456789 becomes 1.2345679e+08 and then "123456790.00000000"; a float 0.1, slightly above 0.1
  // as a double, becomes "0.10000000".
  double rounded = value;
  std::from_chars(buf, r.ptr, rounded, std::chars_format::scientific);
  r = std::to_chars(buf, buf + sizeof buf, rounded, std::chars_format::fixed, 8);
  return std::string(buf, r.ptr);
}

int ParseAsc(std::string_view raw, AscMeshes& out) {
  out = {};
  // Key words and letters are matched in lower case. The finders and text point into this copy, so
  // it must outlive them.
  std::string lowered(raw);
  for (char& c : lowered) c = AsciiLower(c);
  const std::string_view text(lowered);
  LetterFinder fx(text, 'x'), fy(text, 'y'), fz(text, 'z'), fa(text, 'a'), fb(text, 'b'), fc(text, 'c');
  LetterFinder* coord[3] = {&fx, &fy, &fz};
  LetterFinder* corner[3] = {&fa, &fb, &fc};
  std::vector<size_t> at;

  size_t pos = 0;
  for (;;) {
    const size_t obj = text.find("named object:", pos);
    // A text with no object at all also leaves here, with kImportOk and empty lists.
    if (obj == npos) break;
    const size_t mesh = text.find("tri-mesh", obj + 13);
    if (mesh == npos) return kImportNoTriMesh;
    const size_t vk = text.find("vertices:", mesh + 8);
    if (vk == npos) return kImportMissingData;
    int64_t nv = 0, nf = 0;
    size_t end = 0;
    if (!ParseInt(text, vk + 9, nv, end)) return kImportMissingData;
    const size_t fk = text.find("faces:", end);
    if (fk == npos) return kImportMissingData;
    if (!ParseInt(text, fk + 6, nf, end)) return kImportMissingData;
    if (nv < 0 || nf < 0) return kImportMissingData;
    pos = end;
    if (nv == 0 || nf == 0) continue;  // counts for nothing
    const int64_t base = static_cast<int64_t>(out.verts.size());
    if (base + nv > kMaxIndexedVerts) return kImportTooLarge;
    // Every face needs at least "face N:" of text.
    if (nf > static_cast<int64_t>(text.size() / 7)) return kImportMissingData;
    const size_t from = fk + 6;

    if (!FindRecords(text, from, "vertex ", static_cast<size_t>(nv), at)) return kImportMissingData;
    for (size_t i = 0; i < at.size(); ++i) {
      std::array<float, 3> v{};
      for (int c = 0; c < 3; ++c) {
        // Each axis is searched from the start of the record, so their order does not matter. k +
        // 2 skips the letter and the character after it, the colon in "x: 1.5".
        const size_t k = coord[c]->From(at[i]);
        size_t e = 0;
        if (k == npos || !ParseFloat(text, k + 2, v[c], e)) return kImportMissingData;
        // Records may stand in any order, so the last one read need not be the furthest; the next
        // object is searched for behind the furthest.
        pos = std::max(pos, e);
      }
      out.verts.push_back(v);
    }

    if (!FindRecords(text, from, "face ", static_cast<size_t>(nf), at)) return kImportMissingData;
    for (size_t j = 0; j < at.size(); ++j) {
      std::array<int32_t, 3> f{};
      for (int c = 0; c < 3; ++c) {
        // In "a:2 b:1 c:0 ab:1 bc:1 ca:1" the first a, b and c are the corners; the later pairs
        // repeat the letters and are not reached.
        const size_t k = corner[c]->From(at[j]);
        int64_t idx = 0;
        size_t e = 0;
        if (k == npos || !ParseInt(text, k + 2, idx, e)) return kImportMissingData;
        if (idx < 0 || idx >= nv) return kImportBadIndex;
        // Indices count within their own object: after an object of 8 vertices, index 3 becomes
        // 11.
        f[c] = static_cast<int32_t>(base + idx);
        pos = std::max(pos, e);
      }
      out.faces.push_back(f);
    }
  }
  return kImportOk;
}

int ImportAscText(TCompleteModel& model, std::string_view text, ImportMode mode, const std::string& frameName,
                  int32_t currentFrame) {
  AscMeshes asc;
  if (int r = ParseAsc(text, asc); r != kImportOk) return r;
  ImportedMesh mesh;
  mesh.verts.resize(asc.verts.size(), ModelVertex::New());
  for (size_t i = 0; i < asc.verts.size(); ++i) {
    mesh.verts[i].x = asc.verts[i][0];
    mesh.verts[i].y = asc.verts[i][1];
    mesh.verts[i].z = asc.verts[i][2];
  }
  mesh.faces.reserve(asc.faces.size());
  // FrameAscText writes the corners reversed as well, so an exported frame comes back with its own
  // corner order.
  for (const auto& f : asc.faces) mesh.faces.push_back({f[2], f[1], f[0]});  // reversed
  return ImportCode(ApplyImportedMesh(model, mesh, mode, frameName, currentFrame, ImportStyle::FromCurrentFrame));
}

int ImportSkinMeshAscText(TCompleteModel& model, std::string_view text) {
  AscMeshes asc;
  if (int r = ParseAsc(text, asc); r != kImportOk) return r;
  // Face i supplies the skin corners of triangle i, so these counts must be equal. The number of
  // skin vertices may change.
  if (asc.faces.size() != static_cast<size_t>(std::max<int32_t>(model.header.num_tris, 0))) return kImportCountsDiffer;
  std::unique_ptr<SkinVertex[]> st(asc.verts.empty() ? nullptr : new SkinVertex[asc.verts.size()]());
  for (size_t i = 0; i < asc.verts.size(); ++i) {
    st[i].s = asc.verts[i][0];
    st[i].t = asc.verts[i][1];
  }
  // Corners keep the file's order here, because SkinMeshAscText writes them unreversed.
  for (size_t i = 0; i < asc.faces.size(); ++i)
    for (int c = 0; c < 3; ++c) model.tris[i].st[c] = static_cast<int16_t>(asc.faces[i][c]);
  // The model owns this array. The new one was allocated and filled before the model was touched,
  // and nothing from the corner loop on can throw, so corners, array and count change together.
  delete[] model.skin_verts;
  model.skin_verts = st.release();
  model.header.num_st = static_cast<int32_t>(asc.verts.size());
  return kImportOk;
}

namespace {

void AppendMeshText(std::string& out, const std::string& name, int32_t nv, int32_t nf) {
  out += "Named Object: \"" + name + "\"\n";
  out += "Tri-mesh, Vertices: " + std::to_string(nv) + "    Faces: " + std::to_string(nf) + "\n";
  out += "Vertex List:\n";
}
void AppendVertex(std::string& out, int32_t i, double x, double y, double z) {
  out += "Vertex " + std::to_string(i) + ": X: " + FormatAscNumber(x) + "    Y: " + FormatAscNumber(y) +
         "    Z: " + FormatAscNumber(z) + "\n";
}
void AppendFace(std::string& out, int32_t j, int a, int b, int c) {
  out += "Face " + std::to_string(j) + ":    A:" + std::to_string(a) + " B:" + std::to_string(b) +
         " C:" + std::to_string(c) + " AB:1 BC:1 CA:1\nSmoothing: 1\n";
}
// A name that fills its field may have no terminator; strnlen stops at the field's end.
std::string NameOf(const ModelFrameName& n) { return std::string(n.name, strnlen(n.name, kFrameNameLength)); }

}  // namespace

std::string FrameAscText(const TCompleteModel& model, int frame) {
  const int32_t nv = std::max<int32_t>(model.header.num_xyz, 0), nf = std::max<int32_t>(model.header.num_tris, 0);
  std::string out;
  AppendMeshText(out, NameOf(model.frame_names[frame]), nv, nf);
  const ModelVertex* v = model.frames[frame];
  for (int32_t i = 0; i < nv; ++i) AppendVertex(out, i, v[i].x, v[i].y, v[i].z);
  // No line end here, so the first face follows on the same line; FindRecords still finds it, as
  // it does not look at lines.
  out += "Face list:";
  for (int32_t j = 0; j < nf; ++j) {
    const ModelTriangle& t = model.tris[j];
    AppendFace(out, j, t.v[2], t.v[1], t.v[0]);
  }
  return out;
}

std::string SkinMeshAscText(const TCompleteModel& model) {
  const int32_t nv = std::max<int32_t>(model.header.num_st, 0), nf = std::max<int32_t>(model.header.num_tris, 0);
  std::string out;
  AppendMeshText(out, "SkinMesh", nv, nf);
  // s and t travel as x and y. The import drops z, but ParseAsc refuses a vertex without one.
  for (int32_t i = 0; i < nv; ++i) AppendVertex(out, i, model.skin_verts[i].s, model.skin_verts[i].t, 0.0);
  out += "Face list:";
  for (int32_t j = 0; j < nf; ++j) {
    const ModelTriangle& t = model.tris[j];
    AppendFace(out, j, t.st[0], t.st[1], t.st[2]);
  }
  return out;
}

}  // namespace brv

namespace {

// A view, not a copy: bytes must stay alive while it is used.
std::string_view AsText(const std::vector<uint8_t>& bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}
int WriteText(const std::string& path, const std::string& text) {
  if (brv::WriteFileAtomic(path, brv::ToCrLf(text))) return 1;
  brv::ReportWriteFailure(path);
  return 0;
}

}  // namespace

int TCompleteModel::ImportASC(const std::string& path, ImportMode mode, int32_t currentFrame) {
  auto bytes = brv::ReadFileBytes(path);
  if (!bytes) return brv::kImportCannotOpen;
  return brv::ImportAscText(*this, AsText(*bytes), mode, brv::FrameNameFromPath(path), currentFrame);
}

int TCompleteModel::ImportSkinMeshASC(const std::string& path) {
  auto bytes = brv::ReadFileBytes(path);
  if (!bytes) return brv::kImportCannotOpen;
  return brv::ImportSkinMeshAscText(*this, AsText(*bytes));
}

int TCompleteModel::ExportFrameASC(const std::string& path, int frame) {
  // The range is tested before frames is indexed. A frame that does not exist gives 0 without a
  // report, unlike a failed write.
  if (frame < 0 || frame >= std::min(header.num_frames, kMaxFrames) || !frames[frame]) return 0;
  return WriteText(path, brv::FrameAscText(*this, frame));
}

int TCompleteModel::ExportSkinMeshASC(const std::string& path) { return WriteText(path, brv::SkinMeshAscText(*this)); }
