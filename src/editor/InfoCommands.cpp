// The main window's commands that show other windows or information rather
// than edit the model: the skin windows, Model Properties, the memo window and
// its bounding boxes, the settings, the help, the project's links and the
// About box.
#include <QAction>
#include <QPlainTextEdit>
#include <QSpinBox>

#include <algorithm>

#include "editor/Forms.h"
#include "editor/Links.h"
#include "platform/Help.h"
#include "platform/MessageBox.h"
#include "platform/Shell.h"

namespace {

// Shows a window without blocking, in front of the others.
void ShowWindow(QWidget* window) {
  // A form pointer can be null, and the menu command then does nothing.
  if (!window) return;
  window->show();
  // Showing a window that is already visible does not bring it forward, so it is raised above the
  // others and then asked to take the keyboard focus.
  window->raise();
  window->activateWindow();
}

void OpenLink(const char* link) {
  // The message repeats the link, so the user can still open it by hand.
  if (!brv::ShellOpen(link)) brv::MessageBox(std::string("Could not open ") + link, "Error", brv::MB_OK);
}

// Axis-aligned bounds that start at one vertex rather than at zero, so the origin does not get in
// by itself: x values 5 and 8 give 5 to 8, not 0 to 8.
struct Box {
  float mins[3], maxs[3];
  explicit Box(const ModelVertex& v) : mins{v.x, v.y, v.z}, maxs{v.x, v.y, v.z} {}
  // Only widens the box, so calls for several frames add up to their union. The array must hold at
  // least count vertices.
  void Grow(const ModelVertex* verts, int count) {
    for (int i = 0; i < count; ++i) {
      const float p[3] = {verts[i].x, verts[i].y, verts[i].z};
      for (int a = 0; a < 3; ++a) {
        mins[a] = std::min(mins[a], p[a]);
        maxs[a] = std::max(maxs[a], p[a]);
      }
    }
  }
  // A tab, then "(min x, min y, min z), (max x, max y, max z)".
  QString Line() const {
    using brv::MemoNumber;
    return "\t(" + MemoNumber(mins[0]) + ", " + MemoNumber(mins[1]) + ", " + MemoNumber(mins[2]) + "), (" +
           MemoNumber(maxs[0]) + ", " + MemoNumber(maxs[1]) + ", " + MemoNumber(maxs[2]) + ")";
  }
};

}  // namespace

void TMainForm::EditSkinsClick(QObject*) { ShowWindow(SkinEditForm); }

void TMainForm::SkinPainterClick(QObject*) { ShowWindow(SkinPainterForm); }

void TMainForm::ModelPropertiesClick(QObject*) { ShowWindow(ModelPropForm); }

void TMainForm::MemoWindowClick(QObject*) { ShowWindow(MemoForm); }

void TMainForm::OutputBoundingBoxClick(QObject*) {
  const int count = MainModel.header.num_xyz;
  // Both boxes start from vertex 0 of the working vertices, so there must be at least one.
  if (!MainModel.display || count <= 0 || !MemoForm) return;
  Box current(MainModel.display[0]);
  current.Grow(MainModel.display, count);
  ShowWindow(MemoForm);
  QPlainTextEdit* memo = MemoForm->Memo;
  memo->appendPlainText("");
  memo->appendPlainText("BBox for Current Frame (MinX, Miny, MinZ), (MaxX, MaxY, MaxZ):");
  memo->appendPlainText(current.Line());

  // Only frames the model has are read, whatever the range controls hold.
  int32_t first = 0, last = -1;
  // For a model without frames last stays below first, and the loop below reads nothing.
  FramesBetween(MinAnimUpDown, MaxAnimUpDown, first, last);
  Box range(MainModel.display[0]);
  // Both ends are included: 2 to 4 reads frames 2, 3 and 4. Empty frame slots are skipped, and
  // each frame is read with the model's one vertex count.
  for (int32_t f = first; f <= last && f < kMaxFrames; ++f)
    if (MainModel.frames[f]) range.Grow(MainModel.frames[f], count);
  memo->appendPlainText("");
  memo->appendPlainText("BBox for Current Play Range " + QString::number(first) + " - " + QString::number(last) +
                        " (MinX, Miny, MinZ), (MaxX, MaxY, MaxZ:");
  memo->appendPlainText(range.Line());
}

void TMainForm::ConfigureClick(QObject*) {
  if (SettingsForm) SettingsForm->ShowModal();
  // The modal call returns once the settings window is closed; the repaint then follows however it
  // was closed.
  FormPaint(this);
}

void TMainForm::AboutClick(QObject*) {
  if (AboutForm) AboutForm->ShowModal();
}

void TMainForm::ContentsClick(QObject*) { brv::ShowHelp(brv::HELP_CONTENTS); }

void TMainForm::KeywordSearchClick(QObject*) { brv::ShowHelp(brv::HELP_FINDER); }

void TMainForm::EMailAuthor1Click(QObject*) { OpenLink(brv::kFeedbackMailLink); }

void TMainForm::OpenBravikWebPage1Click(QObject*) { OpenLink(brv::kWebPageLink); }

// The menu actions must exist before this runs, as they are used without a null check. Run it
// once: a second call would connect each handler again, and one click would run it twice.
void TMainForm::BuildInfoCommands() {
  auto on = [this](QAction* a, void (TMainForm::*handler)(QObject*)) {
    // The inner lambda copies the action and the handler because it outlives this call. The action
    // is passed on as the sender, and the window as context ends the connection when it is
    // destroyed.
    connect(a, &QAction::triggered, this, [this, a, handler] { (this->*handler)(a); });
  };
  for (auto [item, handler] : std::initializer_list<std::pair<QAction*, void (TMainForm::*)(QObject*)>>{
           {ModelProperties, &TMainForm::ModelPropertiesClick},
           {MemoWindow, &TMainForm::MemoWindowClick},
           {OutputBoundingBox, &TMainForm::OutputBoundingBoxClick},
           {About, &TMainForm::AboutClick},
           {Contents, &TMainForm::ContentsClick},
           {KeywordSearch, &TMainForm::KeywordSearchClick},
           {EMailAuthor1, &TMainForm::EMailAuthor1Click},
           {OpenBravikWebPage1, &TMainForm::OpenBravikWebPage1Click},
       }) {
    item->setEnabled(true);
    on(item, handler);
  }
  EditSkins->setEnabled(true);
  on(EditSkins, &TMainForm::EditSkinsClick);
  Configure->setEnabled(true);
  on(Configure, &TMainForm::ConfigureClick);
  SkinPainter->setEnabled(true);
  on(SkinPainter, &TMainForm::SkinPainterClick);
}
