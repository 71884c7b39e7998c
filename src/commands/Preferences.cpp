#include "commands/Preferences.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTabWidget>
#include <QWidget>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <strings.h>
#include <utility>

#include "commands/Actions.h"
#include "commands/KeyBindings.h"
#include "editor/FileCommands.h"
#include "editor/Forms.h"
#include "model/Files.h"
#include "render/DrawColors.h"

namespace {

// The windows whose placement is stored, in the order of the file.
const char* const kStoredWindows[] = {"MainForm",      "SkinEditForm", "MemoForm",
                                      "ModelPropForm", "TypeInForm",   "SkinPainterForm"};

// Every window of the program by its component name; a placement read is
// applied to whichever of them it names.
std::vector<std::pair<const char*, QWidget*>> ProgramWindows() {
  return {{"MainForm", MainForm},
          {"RenameFrameForm", RenameFrameForm},
          {"AddFrameForm", AddFrameForm},
          {"ChooseFrameForm", ChooseFrameForm},
          {"PasteRangeForm", PasteRangeForm},
          {"PasteTypeForm", PasteTypeForm},
          {"SkinEditForm", SkinEditForm},
          {"AboutForm", AboutForm},
          {"AddNewSkinForm", AddNewSkinForm},
          {"ModelPropForm", ModelPropForm},
          {"MoveFrameForm", MoveFrameForm},
          {"SettingsForm", SettingsForm},
          {"MemoForm", MemoForm},
          {"ExtrudeDistForm", ExtrudeDistForm},
          {"GetPositionForm", GetPositionForm},
          {"SaveProgressForm", SaveProgressForm},
          {"TypeInForm", TypeInForm},
          {"SkinPainterForm", SkinPainterForm},
          {"GroundPlaneForm", GroundPlaneForm},
          {"SkinResizeForm", SkinResizeForm},
          {"ExportTypeForm", ExportTypeForm},
          {"SaveCameraForm", SaveCameraForm},
          {"DeleteFramesForm", DeleteFramesForm},
          {"PressKeyForm", PressKeyForm},
          {"ReplaceColorsForm", ReplaceColorsForm}};
}

QWidget* StoredWindow(const char* name) {
  for (auto [n, w] : ProgramWindows())
    if (std::strcmp(n, name) == 0) return w;
  return nullptr;
}

// The undo lists' limits as the file names them.
struct IntEntry {
  const char* name;
  int32_t* int32Field;
  int64_t* int64Field;
};
std::vector<IntEntry> IntEntries() {
  return {{"UMaxNodes", &MainUndoList.maxNodes, nullptr}, {"UMinNodes", &MainUndoList.minNodes, nullptr},
          {"UMaxSize", nullptr, &MainUndoList.maxSize},   {"SMaxNodes", &SkinUndoList.maxNodes, nullptr},
          {"SMinNodes", &SkinUndoList.minNodes, nullptr}, {"SMaxSize", nullptr, &SkinUndoList.maxSize},
          {"PMaxNodes", &PaintUndoList.maxNodes, nullptr}, {"PMinNodes", &PaintUndoList.minNodes, nullptr},
          {"PMaxSize", nullptr, &PaintUndoList.maxSize}};
}

// A size the list holds in 64 bits, as the file's 32 bits can carry it.
int32_t ToInt32(int64_t v) {
  return static_cast<int32_t>(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

// A window's placement that no screen can show (and whose sums would
// overflow): such a placement is ignored.
constexpr int32_t kMaxPlacement = 32767;
// The side panel's widths the views can be laid out beside.
constexpr int32_t kMaxPanelWidth = 32767;

// A chunk id and the placeholder of its length; the length is patched by
// EndChunk once the payload is written.
size_t BeginChunk(brv::ByteWriter& out, uint32_t id) {
  out.U32(id);
  out.U32(0);
  return out.Size();
}
void EndChunk(brv::ByteWriter& out, size_t payloadStart) {
  out.PatchU32(payloadStart - 4, static_cast<uint32_t>(out.Size() - payloadStart));
}

}  // namespace

// ---- Writing ----

void WriteConfigString(brv::ByteWriter& out, const std::string& text) {
  size_t n = std::min(text.size(), text.find('\0'));
  out.Bytes(text.data(), n);
  out.U8(0);
}

void WriteConfigHeader(brv::ByteWriter& out) {
  size_t p = BeginChunk(out, ckHeader);
  out.U32(16);
  EndChunk(out, p);
}

void WriteFormChunk(brv::ByteWriter& out, const std::string& name, const QWidget& window) {
  // The normal placement, also of a window that is maximised or minimised
  // at the moment; a minimised window counts as not maximised.
  Qt::WindowStates state = window.windowState();
  QRect r = window.geometry();
  if ((state & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen)) && window.normalGeometry().isValid())
    r = window.normalGeometry();
  // A window never shown nor placed has no place of its own yet (it would be
  // stored at the screen's corner): it is stored centred on the screen.
  if (!window.windowHandle() && !window.testAttribute(Qt::WA_Moved))
    if (const QScreen* screen = QGuiApplication::primaryScreen()) r.moveCenter(screen->availableGeometry().center());
  bool maximised = (state & Qt::WindowMaximized) && !(state & Qt::WindowMinimized);
  bool onTop = window.windowFlags().testFlag(Qt::WindowStaysOnTopHint);
  size_t p = BeginChunk(out, ckForm);
  WriteConfigString(out, name);
  out.I32(r.left());
  out.I32(r.top());
  out.I32(r.width());
  out.I32(r.height());
  out.U8(maximised ? 1 : 0);
  out.U8(onTop ? 1 : 0);
  EndChunk(out, p);
}

void WriteStringListChunk(brv::ByteWriter& out, int32_t count, const std::string* strings) {
  size_t p = BeginChunk(out, ckStringList);
  out.U32(static_cast<uint32_t>(count));
  for (int32_t i = 0; i < count; ++i) WriteConfigString(out, strings[i]);
  EndChunk(out, p);
}

void WriteByteChunk(brv::ByteWriter& out, uint8_t value) {
  size_t p = BeginChunk(out, ckByte);
  out.U8(value);
  EndChunk(out, p);
}

void WriteColorListChunk(brv::ByteWriter& out, int32_t count, uint8_t* const* pointers, const char* const* names) {
  size_t p = BeginChunk(out, ckColorList);
  out.U32(static_cast<uint32_t>(count));
  for (int32_t i = 0; i < count; ++i) {
    WriteConfigString(out, names[i]);
    WriteByteChunk(out, *pointers[i]);
  }
  EndChunk(out, p);
}

namespace {
// A chunk of a named entry: the name, then the value that `value` writes.
template <class WriteValue>
void WriteNamedChunk(brv::ByteWriter& out, uint32_t id, const std::string& name, WriteValue value) {
  size_t p = BeginChunk(out, id);
  WriteConfigString(out, name);
  value();
  EndChunk(out, p);
}
}  // namespace

void WriteIntChunk(brv::ByteWriter& out, const std::string& name, int32_t value) {
  WriteNamedChunk(out, ckInt, name, [&] { out.I32(value); });
}

void WriteStringChunk(brv::ByteWriter& out, const std::string& name, const std::string& value) {
  WriteNamedChunk(out, ckString, name, [&] { WriteConfigString(out, value); });
}

void WriteBoolChunk(brv::ByteWriter& out, const std::string& name, bool value) {
  WriteNamedChunk(out, ckBool, name, [&] { out.U8(value ? 1 : 0); });
}

void WriteCharChunk(brv::ByteWriter& out, const std::string& name, char value) {
  WriteNamedChunk(out, ckChar, name, [&] { out.U8(static_cast<uint8_t>(value)); });
}

void WriteFloatChunk(brv::ByteWriter& out, const std::string& name, float value) {
  WriteNamedChunk(out, ckFloat, name, [&] { out.F32(value); });
}

std::vector<uint8_t> BuildConfigFile() {
  brv::ByteWriter out;
  WriteConfigHeader(out);
  for (const char* name : kStoredWindows)
    if (QWidget* w = StoredWindow(name)) WriteFormChunk(out, name, *w);
  std::string recent[brv::kRecentFiles];
  if (MainForm)
    for (int i = 0; i < brv::kRecentFiles; ++i) recent[i] = MainForm->RecentFile(i);
  WriteStringListChunk(out, std::clamp(RecentFileCount, 0, brv::kRecentFiles), recent);
  WriteColorListChunk(out, NumColors, ColorTable, ColorNames);
  if (MainForm) {
    // The caption letter of the active tool page.
    QString page = MainForm->ToolPageControl->tabText(MainForm->ToolPageControl->currentIndex()).remove('&');
    WriteCharChunk(out, "ToolPage", page.isEmpty() ? 'M' : page.at(0).toLatin1());
  }
  WriteStringChunk(out, "BasePath", BasePath);
  if (MainForm) WriteBoolChunk(out, "Grid", MainForm->ShowGrid->isChecked());
  WriteFloatChunk(out, "GPos", GroundGridHeight);
  for (const IntEntry& e : IntEntries())
    WriteIntChunk(out, e.name, e.int32Field ? *e.int32Field : ToInt32(*e.int64Field));
  WriteIntChunk(out, "PanelWidth", PanelWidth);
  return std::move(out.Buffer());
}

int SaveConfigFile(const std::string& path) {
  if (path.empty()) return 0;
  return brv::WriteFileAtomic(path, BuildConfigFile()) ? 1 : 0;
}

// ---- Reading ----

namespace {

// A chunk's payload with its entry name read: the name up to its NUL, and a
// reader over what follows. Not valid when the name has no NUL in the payload.
struct NamedPayload {
  bool valid = false;
  std::string name;
  brv::ByteReader rest;
};
NamedPayload ReadName(const uint8_t* payload, size_t length) {
  NamedPayload p;
  const void* nul = std::memchr(payload, 0, length);
  if (!nul) return p;
  size_t n = static_cast<size_t>(static_cast<const uint8_t*>(nul) - payload);
  p.valid = true;
  p.name.assign(reinterpret_cast<const char*>(payload), n);
  p.rest = brv::ByteReader(payload + n + 1, length - n - 1);
  return p;
}

// A placement is fitted to the screens there are now: a window larger than
// all of them is made as large as they are (a window takes memory for each
// of its pixels, the views several bytes), and one that no screen shows any
// part of (a file from another desktop, a screen since removed) is centred
// on the primary screen, so that it can be reached.
QRect FitOnScreens(QRect r) {
  const QList<QScreen*> screens = QGuiApplication::screens();
  const QScreen* primary = QGuiApplication::primaryScreen();
  QRect desktop;
  for (const QScreen* s : screens) desktop |= s->availableGeometry();
  if (desktop.isEmpty() || !primary) return r;
  r.setSize(r.size().boundedTo(desktop.size()));
  if (std::none_of(screens.begin(), screens.end(),
                   [&r](const QScreen* s) { return s->availableGeometry().intersects(r); }))
    r.moveCenter(primary->availableGeometry().center());
  return r;
}

// What the entries read do to the windows. A file may hold any number of
// entries, and one that occurs again takes the later value: the windows are
// changed once, after the file's chunks, with the last value each entry had
// (a window's placement, the recent-file entries, the side panel's width, the
// grid switch), so that a file of many chunks is read in one pass.
struct Placement {
  QRect rect;
  bool maximised = false;
  bool onTop = false;
};
struct WindowChanges {
  std::vector<std::pair<QWidget*, Placement>> placements;
  std::optional<std::array<std::string, brv::kRecentFiles>> recent;
  bool panelWidth = false;
  std::optional<bool> grid;

  void Place(QWidget* window, const Placement& p) {
    for (auto& [w, placement] : placements)
      if (w == window) {
        placement = p;
        return;
      }
    placements.emplace_back(window, p);
  }
  std::array<std::string, brv::kRecentFiles>& Recent() {
    if (!recent) {
      recent.emplace();
      if (MainForm)
        for (int i = 0; i < brv::kRecentFiles; ++i) (*recent)[static_cast<size_t>(i)] = MainForm->RecentFile(i);
    }
    return *recent;
  }
  void Apply() const;
};
// The changes of the file being read; null outside LoadConfigFile.
WindowChanges* gChanges = nullptr;

void PlaceWindow(QWidget* window, const Placement& p) {
  bool visible = window->isVisible();
  Qt::WindowStates normal = window->windowState() & ~(Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen);
  window->setWindowState(normal);
  window->setGeometry(FitOnScreens(p.rect));
  if (window->windowFlags().testFlag(Qt::WindowStaysOnTopHint) != p.onTop) {
    // A window's flags change only while it is hidden.
    window->setWindowFlag(Qt::WindowStaysOnTopHint, p.onTop);
    if (visible) window->show();
  }
  window->setWindowState(p.maximised ? normal | Qt::WindowMaximized : normal);
}

void WindowChanges::Apply() const {
  for (const auto& [window, placement] : placements) PlaceWindow(window, placement);
  if (!MainForm) return;
  if (recent)
    for (int i = 0; i < brv::kRecentFiles; ++i)
      if (MainForm->RecentFile(i) != (*recent)[static_cast<size_t>(i)])
        MainForm->SetRecentFile(i, (*recent)[static_cast<size_t>(i)]);
  if (panelWidth) MainForm->ApplyPanelWidth();
  if (grid) MainForm->ShowGrid->setChecked(*grid);
}

void ApplyForm(const uint8_t* payload, size_t length) {
  NamedPayload p = ReadName(payload, length);
  if (!p.valid || !p.rest.Fits(1, 18)) return;
  int32_t left = p.rest.I32(), top = p.rest.I32(), width = p.rest.I32(), height = p.rest.I32();
  bool maximised = p.rest.U8() != 0;
  bool onTop = p.rest.U8() != 0;
  auto inRange = [](int32_t v, int32_t lo) { return v >= lo && v <= kMaxPlacement; };
  if (!inRange(left, -kMaxPlacement) || !inRange(top, -kMaxPlacement) || !inRange(width, 1) || !inRange(height, 1))
    return;
  for (auto [name, window] : ProgramWindows())
    if (window && SameText(name, p.name)) gChanges->Place(window, {QRect(left, top, width, height), maximised, onTop});
}

void ApplyStringList(const uint8_t* payload, size_t length) {
  brv::ByteReader r(payload, length);
  uint32_t count = r.U32();
  if (r.Failed()) return;
  // Every string must lie inside the chunk; the list holds five entries, and
  // more in the file than it holds are not read.
  std::vector<std::string> strings;
  size_t pos = 4;
  for (uint32_t i = 0; i < count && i < brv::kRecentFiles; ++i) {
    const void* nul = std::memchr(payload + pos, 0, length - pos);
    if (!nul) return;
    size_t end = static_cast<size_t>(static_cast<const uint8_t*>(nul) - payload);
    strings.emplace_back(reinterpret_cast<const char*>(payload + pos), end - pos);
    pos = end + 1;
  }
  RecentFileCount = static_cast<int32_t>(strings.size());
  for (size_t i = 0; i < strings.size(); ++i) gChanges->Recent()[i] = strings[i];
}

void ApplyColorList(const uint8_t* payload, size_t length) {
  brv::ByteReader r(payload, length);
  uint32_t count = r.U32();
  if (r.Failed()) return;
  // Entry i is applied when it names colour i; an entry out of turn stays
  // current and so stops every later one.
  size_t pos = 4;
  for (uint32_t i = 0; i < count && i < static_cast<uint32_t>(kColorCount); ++i) {
    const void* nul = std::memchr(payload + pos, 0, length - pos);
    if (!nul) return;
    size_t nameEnd = static_cast<size_t>(static_cast<const uint8_t*>(nul) - payload);
    // The name, its NUL and the nested byte chunk (8 bytes of header, 1 of value).
    if (length - nameEnd - 1 < 9) return;
    std::string name(reinterpret_cast<const char*>(payload + pos), nameEnd - pos);
    if (SameText(name, ColorNames[i])) {
      *ColorTable[i] = payload[nameEnd + 1 + 8];
      pos = nameEnd + 1 + 9;
    }
  }
}

void ApplyInt(const uint8_t* payload, size_t length) {
  NamedPayload p = ReadName(payload, length);
  if (!p.valid) return;
  int32_t value = p.rest.I32();
  if (p.rest.Failed()) return;
  for (const IntEntry& e : IntEntries()) {
    if (strcasecmp(p.name.c_str(), e.name) != 0) continue;
    if (e.int32Field) *e.int32Field = value;
    if (e.int64Field) *e.int64Field = value;
    return;
  }
  if (strcasecmp(p.name.c_str(), "PanelWidth") == 0 && value >= 0 && value <= kMaxPanelWidth) {
    PanelWidth = value;
    gChanges->panelWidth = true;
  }
}

void ApplyString(const uint8_t* payload, size_t length) {
  NamedPayload p = ReadName(payload, length);
  if (!p.valid || !SameText(p.name, "BasePath")) return;
  const uint8_t* value = p.rest.Data();
  const void* nul = std::memchr(value, 0, p.rest.Size());
  if (!nul) return;
  BasePath.assign(reinterpret_cast<const char*>(value), static_cast<size_t>(static_cast<const uint8_t*>(nul) - value));
}

void ApplyBool(const uint8_t* payload, size_t length) {
  NamedPayload p = ReadName(payload, length);
  if (!p.valid || !SameText(p.name, "Grid")) return;
  uint8_t value = p.rest.U8();
  if (p.rest.Failed()) return;
  gChanges->grid = value != 0;
}

void ApplyFloat(const uint8_t* payload, size_t length) {
  NamedPayload p = ReadName(payload, length);
  if (!p.valid || !SameText(p.name, "GPos")) return;
  float value = p.rest.F32();
  // A height the grid cannot be drawn at is refused, as it is when typed.
  if (p.rest.Failed() || !std::isfinite(value)) return;
  GroundGridHeight = value;
}

}  // namespace

size_t ReadConfigChunk(const uint8_t* chunk, size_t available) {
  // A chunk read on its own changes the windows at once.
  if (!gChanges) {
    WindowChanges changes;
    gChanges = &changes;
    size_t n = ReadConfigChunk(chunk, available);
    gChanges = nullptr;
    changes.Apply();
    return n;
  }
  if (available < 8) return 0;
  brv::ByteReader head(chunk, 8);
  uint32_t id = head.U32();
  uint32_t length = head.U32();
  if (length > available - 8) return 0;
  const uint8_t* payload = chunk + 8;
  switch (id) {
    case ckHeader: {
      brv::ByteReader r(payload, length);
      if (r.U32() != 16 || r.Failed()) return 0;
      break;
    }
    case ckForm: ApplyForm(payload, length); break;
    case ckStringList: ApplyStringList(payload, length); break;
    case ckColorList: ApplyColorList(payload, length); break;
    case ckInt: ApplyInt(payload, length); break;
    case ckString: ApplyString(payload, length); break;
    case ckBool: ApplyBool(payload, length); break;
    case ckFloat: ApplyFloat(payload, length); break;
    // The tool page is stored but not restored; pairs are never written.
    case ckChar:
    case ckPair:
    default: break;
  }
  return static_cast<size_t>(length) + 8;
}

int LoadConfigFile(const std::string& path) {
  std::optional<std::vector<uint8_t>> bytes = brv::ReadSettingsFileBytes(path);
  if (!bytes) return 0;
  WindowChanges changes;
  gChanges = &changes;
  int result = 1;
  size_t offset = 0;
  while (offset < bytes->size()) {
    size_t n = ReadConfigChunk(bytes->data() + offset, bytes->size() - offset);
    if (n == 0) {
      result = 0;
      break;
    }
    offset += n;
  }
  gChanges = nullptr;
  // The entries before a wrong chunk stay applied.
  changes.Apply();
  return result;
}
