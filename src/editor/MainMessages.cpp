// The main window's window procedure (the private messages, files dropped on
// the window) and its key handler with the fixed keys.
#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QToolButton>

#include <algorithm>
#include <charconv>
#include <memory>
#include <vector>
#include <cstring>

#include "editor/Main.h"
#include "editor/MemoDebug.h"
#include "editor/UpDownEdit.h"
#include "platform/Keys.h"
#include "platform/Shell.h"
#include "platform/WindowMessages.h"
#include "editor/SettingsHooks.h"
#include "editor/ViewArea.h"

bool TMainForm::event(QEvent* e) {
  if (WndProc(e)) return true;
  return QMainWindow::event(e);
}

bool TMainForm::WndProc(QEvent* message) {
  switch (static_cast<int>(message->type())) {
    case brv::UM_FRAMECHANGED:
      if (CurrentFrame >= 0 && CurrentFrame < MainModel.header.num_frames)
        NameLabel->setText(MainModel.frame_names[CurrentFrame].name);
      FrameLabel->setText(QString::number(CurrentFrame));
      return true;
    case brv::UM_FILENAMECHANGED:
      setWindowTitle(QString::fromStdString("Bravik - " + CurrentFileName));
      return true;
    case brv::UM_REDRAW:
      FormPaint(this);
      return true;
    case brv::UM_STOPCAMERA:
      if (PlayBut->isChecked()) {
        PlayBut->click();
        PlayBut->setChecked(false);
      }
      return true;
    case brv::UM_SELECTIONCHANGED:
      SelectionChanged();
      return true;
    case brv::UM_MODELCHANGED:
      UpdateFrameRangeControls();
      SelectionChanged();
      return true;
    case brv::UM_FRAMECOUNTCHANGED: {
      int last = static_cast<int16_t>(MainModel.header.num_frames - 1);
      if (MaxAnimUpDown->maximum() < last) MaxAnimUpDown->setMaximum(last);
      MaxAnimUpDown->SetPosition(last);
      MinAnimUpDown->SetPosition(0);
      return true;
    }
    case QEvent::DragEnter: {
      auto* d = static_cast<QDragEnterEvent*>(message);
      if (brv::HasDroppedFiles(d->mimeData())) d->acceptProposedAction();
      return true;
    }
    case QEvent::Drop: {
      auto* d = static_cast<QDropEvent*>(message);
      std::vector<std::string> paths = brv::DroppedFilePaths(d->mimeData());
      d->acceptProposedAction();
      // Only the first dropped file is opened. A path that does not fit the
      // buffer is not cut short (that would name another file): it is ignored.
      if (paths.empty()) return true;
      const std::string& path = paths.front();
      if (path.empty() || path.size() >= sizeof DropFileBuffer) return true;
      std::memset(DropFileBuffer, 0, sizeof DropFileBuffer);
      std::memcpy(DropFileBuffer, path.data(), path.size());
      OpenDroppedFile(DropFileBuffer);
      return true;
    }
    default:
      return false;
  }
}

QWidget* TMainForm::ActiveControl() const {
  QWidget* f = QApplication::focusWidget();
  if (!f || f == this || f == FClient || f->window() != this) return nullptr;
  return f;
}

void TMainForm::SetActiveControl(QWidget* control) {
  if (control)
    control->setFocus();
  else
    FClient->setFocus();
}

void TMainForm::HookNumberEdit(QWidget* edit) {
  edit->installEventFilter(this);
  FNumberEdits.emplace_back(edit);
}

bool TMainForm::eventFilter(QObject* watched, QEvent* e) {
  ModeButtonMouseDown(watched, e);
  FrameControlMouse(watched, e);
  // Each key press begins with its shortcut check and ends with its release.
  if (e->type() == QEvent::ShortcutOverride || e->type() == QEvent::KeyRelease) FControlKey = nullptr;
  // A key bound with Alt goes to the key handler, which runs its command,
  // rather than opening the menu of its letter.
  if (e->type() == QEvent::ShortcutOverride && (watched == this || watched == FClient) && !ActiveControl() &&
      brv::KeyBoundWithAlt(*this, "Main", *static_cast<QKeyEvent*>(e))) {
    e->accept();
    return true;
  }
  if (e->type() == QEvent::KeyPress && watched != this && watched != FClient && watched->isWidgetType() &&
      static_cast<QWidget*>(watched)->window() == this)
    FControlKey = e;
  if (e->type() == QEvent::KeyPress &&
      std::any_of(FNumberEdits.begin(), FNumberEdits.end(), [watched](const QPointer<QObject>& p) { return p == watched; })) {
    auto* k = static_cast<QKeyEvent*>(e);
    char key = 0;
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)
      key = 13;
    else if (k->key() == Qt::Key_Escape)
      key = 27;
    else if (k->text().size() == 1 && k->text()[0].unicode() < 128)
      key = static_cast<char>(k->text()[0].unicode());
    if (key != 0) {
      NumberEditKeyPress(watched, key);
      // A refused character never reaches the edit.
      if (key == 0) return true;
    }
  }
  // Key preview: the window's key handler sees the keys of the window and of
  // its views; the key goes on to its receiver.
  // A key that a control had first was seen by the key handler while that
  // control had the focus; when the control hands the focus back to the views
  // (Enter in a number edit) and passes the key on, it is not handled again.
  if (e->type() == QEvent::KeyPress && (watched == this || watched == FClient) && e != FControlKey) {
    brv::KeyPress k = brv::KeyPressFromEvent(*static_cast<QKeyEvent*>(e));
    // An unknown key is ignored.
    if (k.key != 0) FormKeyDown(this, k.key, k.shift, k.ctrl, k.alt);
  }
  return QMainWindow::eventFilter(watched, e);
}

void TMainForm::FormKeyDown(QObject*, uint16_t& Key, bool shift, bool ctrl, bool alt) {
  if (ActiveControl()) return;
  Label11->setText(QString::number(Key));
  brv::Settings().DispatchKey(*this, "Main", Key, ctrl, alt, shift);
  if (!shift && !alt && !ctrl) {
    // A point placed by a press in the 3D view is in pixels: no vertex there.
    if (Key == 13 && ToolState == tsCreateVertex && !FDownPointIn3D) CommitCreatedVertex();
    if (Key == 120) WriteDistanceLine();
  }
  if (ctrl && Key == 70 && SelectionMode == smFaces) FlipNormalBut->click();
  UpdateToolCursor(shift, ctrl, alt);
}

void TMainForm::NumberEditKeyPress(QObject*, char& Key) {
  if (Key == 13 || Key == 27) SetActiveControl(nullptr);
  if ((Key >= 'A' && Key <= 'Z') || (Key >= 'a' && Key <= 'z')) Key = 0;
}

void TMainForm::CommitCreatedVertex() {
  ModelHeader& h = MainModel.header;
  // Triangles index vertices with 16 bits: a vertex past that could never be
  // part of a face.
  if (h.num_xyz >= kMaxIndexedVerts) return;
  const int n = h.num_xyz + 1;
  // Every new array is made before an old one is freed, so the model stays
  // whole when memory runs out.
  std::vector<std::unique_ptr<ModelVertex[]>> fresh;
  fresh.reserve(static_cast<size_t>(h.num_frames) + 1);
  for (int f = 0; f <= h.num_frames; ++f) {
    const ModelVertex* old = f < h.num_frames ? MainModel.frames[f] : MainModel.display;
    std::unique_ptr<ModelVertex[]> array(ModelVertex::NewArray(static_cast<size_t>(n)));
    for (int i = 0; i < n - 1; ++i) array[i] = old[i];
    ModelVertex& v = array[n - 1];
    v.x = DownPoint.x;
    v.y = DownPoint.y;
    v.z = DownPoint.z;
    v.selected = 1;
    fresh.push_back(std::move(array));
  }
  for (int f = 0; f < h.num_frames; ++f) {
    delete[] MainModel.frames[f];
    MainModel.frames[f] = fresh[f].release();
  }
  delete[] MainModel.display;
  MainModel.display = fresh.back().release();
  h.num_xyz = n;
  // Not undoable, but a change to save.
  ModelModified = 1;
}

namespace {
float LabelNumber(const QLabel* label) {
  std::string t = label->text().trimmed().toStdString();
  float v = 0;
  std::from_chars(t.data(), t.data() + t.size(), v);
  return v;
}
}  // namespace

void TMainForm::WriteDistanceLine() {
  float x = LabelNumber(XLabel), y = LabelNumber(YLabel), z = LabelNumber(ZLabel);
  QString name;
  if (CurrentFrame >= 0 && CurrentFrame < MainModel.header.num_frames)
    name = QString::fromLatin1(MainModel.frame_names[CurrentFrame].name);
  QString line = name + '\t' + XLabel->text() + '\t' + YLabel->text() + '\t' + ZLabel->text() + '\t' +
                 brv::MemoNumber(MarkPoint.x - x) + '\t' + brv::MemoNumber(MarkPoint.y - y) + '\t' +
                 brv::MemoNumber(MarkPoint.z - z);
  MarkPoint = Vector3(x, y, z);
  if (MemoForm) MemoForm->Memo->appendPlainText(line);
}
