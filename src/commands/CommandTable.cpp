// The program's named commands in their order of registration. Nearly every
// callback clicks the menu item or button of the main window or the skin
// editor that it stands for, so a key and the menu or button share one path.
#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QPushButton>
#include <QToolButton>

#include <initializer_list>
#include <vector>

#include "commands/Actions.h"
#include "commands/MainCommands.h"
#include "editor/FileCommands.h"
#include "editor/Main.h"
#include "skins/SkinForm.h"

namespace {

// ---- The kinds of callback ----

// A menu item runs only while it is enabled, as a user's click would.
int Click(QAction* item) {
  // Qt's trigger() does nothing on a disabled item, yet the result is still 1: the key counts as
  // handled whether or not the item ran.
  if (item) item->trigger();
  return 1;
}
int Click(QAbstractButton* button) {
  // As with menu items, click() on a disabled button has no effect and the result stays 1. A
  // checkable button also changes its state as under the mouse.
  if (button) button->click();
  return 1;
}

// The button goes down and its click handler runs, also on a button kept
// disabled because only the commands reach it (the bone mode).
int Press(QAbstractButton* button) {
  // A missing button still counts as handled, as in Click.
  if (!button) return 1;
  // The state is set before any handler runs, so a clicked handler that looks at the button finds
  // it down. setChecked itself emits toggled, not clicked.
  button->setChecked(true);
  // click() would be ignored on a disabled button, so in that case the clicked signal is emitted
  // directly, with true as its checked argument, and the connected handlers run all the same.
  if (button->isEnabled())
    button->click();
  else
    emit button->clicked(true);
  return 1;
}

// The button flips without its click handler.
int Toggle(QAbstractButton* button) {
  // setChecked emits toggled when the state changes but not clicked, so only slots connected to
  // toggled hear of the flip.
  if (button) button->setChecked(!button->isChecked());
  return 1;
}

// Clicks the item after the first checked one of the group (the last one's
// successor is the first); `none` when no item is checked.
int CycleChecked(std::initializer_list<QAction*> group, int none) {
  // An initializer_list has no indexing, and the step to the successor needs it, hence the copy.
  std::vector<QAction*> items(group);
  for (size_t i = 0; i < items.size(); ++i)
    if (items[i] && items[i]->isChecked()) return Click(items[(i + 1) % items.size()]);
  // The caller picks this result because Dispatch hands it on: 1 reports the key as handled
  // although nothing was clicked, 0 reports that no command acted.
  return none;
}

// The same with the buttons that are down; 0 when none is.
int CycleDown(std::initializer_list<QAbstractButton*> group) {
  // Works on the button state alone. If the successor is disabled, click() does nothing and the
  // current button stays down, so the cycle does not move past it.
  std::vector<QAbstractButton*> buttons(group);
  for (size_t i = 0; i < buttons.size(); ++i)
    if (buttons[i] && buttons[i]->isChecked()) return Click(buttons[(i + 1) % buttons.size()]);
  // With no button down there is no starting point, and the key is reported as not handled.
  return 0;
}

// First, second, third (when visible), first.
int CycleMode(QAbstractButton* first, QAbstractButton* second, QAbstractButton* third) {
  // The buttons are used without a null test, so the window must have them. isVisibleTo asks
  // whether the third button would show if its window did, so a hidden window does not change the
  // cycle. With vertex, face and bones: vertex leads to face, face to bones, or back to vertex
  // while the bones button is hidden. When none is down nothing is pressed, and the result is
  // still 1.
  if (first->isChecked())
    Press(second);
  else if (second->isChecked())
    Press(third->isVisibleTo(third->window()) ? third : first);
  else if (third->isChecked())
    Press(first);
  return 1;
}

// ---- Registration ----

// A command that clicks a menu item of a window, which shows its key.
template <class Form>
void ItemCommand(const char* command, const char* section, Form*& form, QAction* Form::*item) {
  // The lambda refers to the global window pointer itself, not to its present value, and looks up
  // the item through the member pointer on each call. A window that is gone thus gives 0 instead
  // of a stale access. The menu item for the shortcut, in contrast, is read now, so the window has
  // to exist at registration for its menu to show the key.
  ActionList.Add(command, section, [&form, item] { return form ? Click(form->*item) : 0; },
                 form ? form->*item : nullptr);
}

// A command that clicks a button of a window; no menu item.
template <class Form, class T>
void ButtonCommand(const char* command, const char* section, Form*& form, T* Form::*button) {
  // The window pointer is read at call time here too. Having no menu item, such a command shows
  // its key nowhere, and a binding runs it only through CommandList::Dispatch.
  ActionList.Add(command, section, [&form, button] { return form ? Click(form->*button) : 0; }, nullptr);
}

// The section defaults to the main window's; passing an empty one keeps the command out of every
// lookup for "Main".
void MainItem(const char* command, QAction* TMainForm::*item, const char* section = "Main") {
  ItemCommand(command, section, MainForm, item);
}
// The button type is a template parameter because a pointer to a member of type QToolButton* does
// not convert to one of type QAbstractButton*, and the main window's buttons need not share a
// class.
template <class T>
void MainButton(const char* command, T* TMainForm::*button) {
  ButtonCommand(command, "Main", MainForm, button);
}
// The callback is stored as given, without the window test that ItemCommand adds. The lambdas
// passed below use MainForm directly, so they may be called only while the main window exists. The
// item serves just to show the key; it is not what the callback clicks unless the callback does so
// itself.
void MainCommand(const char* command, Action::CallbackType callback, QAction* item = nullptr) {
  ActionList.Add(command, "Main", std::move(callback), item);
}

// Passes the global SkinEditForm by reference, so the command follows that pointer if it changes
// or becomes null.
void SkinItem(const char* command, QAction* TSkinEditForm::*item) { ItemCommand(command, "Skin", SkinEditForm, item); }
void SkinButton(const char* command, QToolButton* TSkinEditForm::*button) {
  ButtonCommand(command, "Skin", SkinEditForm, button);
}
// A command of the skin editor with a body of its own; no menu item.
void SkinCommand(const char* command, int (*body)(TSkinEditForm& f)) {
  // The body is a plain function pointer, so it can be a lambda only without captures. The window
  // test is made here once, and each body receives a form that exists.
  ActionList.Add(command, "Skin", [body] { return SkinEditForm ? body(*SkinEditForm) : 0; }, nullptr);
}

// The names are also the keys of the key file: SaveToFile writes them and LoadFromFile looks them
// up again, ignoring case. A changed spelling, even of an odd one such as "Unide All", leaves
// records in existing key files without a command.
void RegisterMainCommands() {
  // Not null here, since BuildActionList returns early without a main window.
  TMainForm* f = MainForm;
  // Dispatch calls FileNewCommand directly instead of triggering the item, and the function's own
  // result is what the key handler gets. The item is handed over for the shortcut text.
  MainCommand("File New", FileNewCommand, f->New);
  MainCommand("File Open", FileOpenCommand, f->Open);
  MainItem("File Save", &TMainForm::Save);
  MainItem("File Save As", &TMainForm::SaveAs);
  MainItem("File Merge", &TMainForm::Merge);
  MainItem("Export MD2", &TMainForm::ExporttoMD2);
  MainItem("Export MDL", &TMainForm::ExporttoMDL);
  MainItem("Export Frame to ASC", &TMainForm::ExportFrametoASC);
  MainItem("Export Model to ASC", &TMainForm::ExportModeltoASC);
  MainItem("Export Frame to 3DS", &TMainForm::ExportFrameto3DS);
  MainItem("Export Model to 3DS", &TMainForm::ExportModelto3DS);
  MainItem("Import Append Vertices", &TMainForm::ImportAppendVerts);
  MainItem("Import Append Frames", &TMainForm::ImportAppendFrames);
  MainItem("Import Frame Names", &TMainForm::FrameNamesfromText);
  MainItem("File Exit", &TMainForm::Exit);
  // Registered without a section: no window dispatches them, but a binding
  // still shows on their menu items.
  MainItem("Choose Reference Model", &TMainForm::ChooseReferenceModel, "");
  MainItem("Clear Reference Model", &TMainForm::ClearReferenceModel, "");
  // These three also have functions of their own, with the menu items attached for display,
  // whereas Paste below goes through its item.
  MainCommand("Undo", UndoCommand, f->UndoMenuItem);
  MainCommand("Redo", RedoCommand, f->RedoMenuItem);
  MainCommand("Copy", CopyCommand, f->CopySelected);
  MainItem("Paste", &TMainForm::PasteSelected);
  MainItem("Paste Range", &TMainForm::PasteSelectedtoRange);
  MainItem("Change Frame Name", &TMainForm::ChangeFrameName);
  MainItem("Goto Frame", &TMainForm::GotoFrame);
  MainItem("Add New Frame", &TMainForm::AddNewFrame);
  MainItem("Delete Current Frame", &TMainForm::DeleteCurrentFrame);
  MainItem("Delete Frame Range", &TMainForm::DeleteFrames);
  MainItem("Move Frames", &TMainForm::MoveFrames);
  MainItem("Select All", &TMainForm::SelectAll);
  MainItem("Select None", &TMainForm::SelectNone);
  MainItem("Select Inverse", &TMainForm::SelectInverse);
  MainItem("Select Connected", &TMainForm::SelectConnected);
  MainItem("Select Touching", &TMainForm::SelectTouching);
  MainItem("Skin Editor", &TMainForm::EditSkins);
  MainItem("Skin Painter", &TMainForm::SkinPainter);
  MainItem("Numeric Type-In", &TMainForm::NumericTypeIn);
  MainItem("Model Properties", &TMainForm::ModelProperties);
  MainItem("Show Vertices as Ticks", &TMainForm::VertTicks);
  MainItem("Show/Hide Origin", &TMainForm::ShowOrigin);
  MainItem("Show/Hide Grid", &TMainForm::ShowGrid);
  MainItem("Change Position of the 3D Grid", &TMainForm::GroundPlanePosition);
  MainItem("Draw No Normals", &TMainForm::NoneNorm);
  MainItem("Draw Normals on Selected Faces", &TMainForm::SelectedFacesNorm);
  MainItem("Draw All Normals", &TMainForm::AllNorm);
  // Steps from no normals to selected faces to all and back to none: with the last one checked, (2
  // + 1) % 3 gives index 0. Counts as handled even if no item is checked.
  MainCommand("Cycle Normal Display",
              [] { return CycleChecked({MainForm->NoneNorm, MainForm->SelectedFacesNorm, MainForm->AllNorm}, 1); });
  MainItem("Draw Backfaces in 2D", &TMainForm::Draw2DBackfaces);
  MainItem("Play Top View with Camera", &TMainForm::PlayCameraXY);
  MainItem("Play Front View with Camera", &TMainForm::PlayCameraZY);
  MainItem("Play Side View with Camera", &TMainForm::PlayCameraXZ);
  MainItem("Draw Wireframe in 3D", &TMainForm::Wireframe3D);
  MainItem("Draw Flat in 3D", &TMainForm::FlatShaded3D);
  MainItem("Draw Gourad in 3D", &TMainForm::GouradShaded3D);
  MainItem("Draw Texture Mapped in 3D", &TMainForm::TextureMapped3D);
  MainItem("Draw Texture Gourad in 3D", &TMainForm::TextureGourad3D);
  MainCommand("Draw 3D Mode Cycle", [] {
    TMainForm* m = MainForm;
    // The list order is the cycle order. From the textured Gourad item at index 4, (4 + 1) % 5
    // leads back to wireframe.
    return CycleChecked({m->Wireframe3D, m->FlatShaded3D, m->GouradShaded3D, m->TextureMapped3D, m->TextureGourad3D}, 1);
  });
  MainItem("Draw Backfaces in Camera", &TMainForm::Draw3DBackfaces);
  MainItem("Sync Skin Selection", &TMainForm::SyncSkinSelection);
  MainItem("Increase Grid Size", &TMainForm::IncreaseGridSize);
  MainItem("Decrease Grid Size", &TMainForm::DecreaseGridSize);
  MainItem("Zoom In", &TMainForm::ZoomIn);
  MainItem("Zoom Out", &TMainForm::ZoomOut);
  MainItem("Configure", &TMainForm::Configure);
  MainItem("Generate Header File", &TMainForm::GenerateHeaderFile);
  MainItem("Show Memo Window", &TMainForm::MemoWindow);
  MainItem("Output Bounding Box", &TMainForm::OutputBoundingBox);
  MainItem("Help Contents", &TMainForm::Contents);
  MainItem("Help Keyword Search", &TMainForm::KeywordSearch);
  MainItem("Help About", &TMainForm::About);
  // Pressed rather than clicked, so that the command also works while the button is disabled,
  // which an ordinary click would not.
  MainCommand("Select Mode Vertex", [] { return Press(MainForm->SelectVertexBut); });
  MainCommand("Select Mode Face", [] { return Press(MainForm->SelectFaceBut); });
  MainCommand("Select Mode Bones", [] { return Press(MainForm->SelectBonesBut); });
  // Unlike the mode buttons above, this one is flipped, so a second key press undoes the first,
  // and its clicked handler does not run.
  MainCommand("Select Mode Toggle Object", [] { return Toggle(MainForm->ObjectBut); });
  // The bones button comes third, the place that CycleMode leaves out while the button is not
  // visible.
  MainCommand("Cycle Select Mode",
              [] { return CycleMode(MainForm->SelectVertexBut, MainForm->SelectFaceBut, MainForm->SelectBonesBut); });
  MainCommand("Restrict X", [] { return Toggle(MainForm->XBut); });
  MainCommand("Restrict Y", [] { return Toggle(MainForm->YBut); });
  MainCommand("Restrict Z", [] { return Toggle(MainForm->ZBut); });
  // From here many commands stand for buttons, which carry no shortcut text, so their keys depend
  // on the window passing them to Dispatch.
  MainButton("Pan", &TMainForm::PanViewsBut);
  MainButton("Select", &TMainForm::SelectBut);
  MainButton("Move", &TMainForm::MoveBut);
  MainButton("Rotate", &TMainForm::RotateBut);
  MainButton("Scale", &TMainForm::ScaleBut);
  MainCommand("Cycle Tools", [] {
    TMainForm* m = MainForm;
    // Panning comes last and leads back to selecting. Here the buttons are clicked, so a disabled
    // tool stops the cycle where it is.
    return CycleDown({m->SelectBut, m->MoveBut, m->RotateBut, m->ScaleBut, m->PanViewsBut});
  });
  MainButton("Mirror", &TMainForm::MirrorBut);
  MainButton("Delete Selected", &TMainForm::DeleteBut);
  MainButton("Flip Normals", &TMainForm::FlipNormalBut);
  // The window has no such button: the command does nothing.
  MainCommand("Turn Edge", [] { return 1; });
  MainButton("Subdivide", &TMainForm::SubDivTri);
  MainButton("Extrude", &TMainForm::ExtrudeBut);
  MainButton("Weld Verts", &TMainForm::WeldBut);
  // The frame steps are called on the form, not through a button, and report 1 whatever the step
  // did.
  MainCommand("Next Frame", [] {
    MainForm->NextFrameStep();
    return 1;
  });
  MainCommand("Previous Frame", [] {
    MainForm->PrevFrameStep();
    return 1;
  });
  MainButton("Fit to All", &TMainForm::FitBut);
  MainButton("Fit to Selected", &TMainForm::FitSelectedBut);
  MainButton("Play Camera", &TMainForm::PlayBut);
  MainButton("Hide Selected", &TMainForm::HideSelectedBut);
  MainButton("Hide Unselected", &TMainForm::HideUnselectedBut);
  MainButton("Unide All", &TMainForm::UnhideAllBut);
  MainButton("Create Vertex", &TMainForm::CreateVertexBut);
  MainButton("Create Face", &TMainForm::BuildFaceBut);
  MainButton("Create Fan", &TMainForm::CreateFanBut);
  MainButton("Create Strip", &TMainForm::CreateStripBut);
  // Flips the button without its clicked handler; code that depends on the setting has to read the
  // button's state or listen to toggled.
  MainCommand("Toggle Frame Interpolation", [] { return Toggle(MainForm->InterpolationBut); });
  MainCommand("Toggle Effect Frame Range", [] { return Toggle(MainForm->EffectFrameRange); });
}

// Several names, such as "Undo", "Select All" and "Move", are registered for the main window as
// well. Lookups compare name and section together, so the "Skin" section keeps the two sets apart
// and one key can mean different things in the two windows.
void RegisterSkinCommands() {
  SkinItem("Import Skin Image", &TSkinEditForm::SelectImage);
  SkinItem("Import Skin Mesh", &TSkinEditForm::SkinMeshfromASC);
  SkinItem("Export Skin to BMP", &TSkinEditForm::ExportBMP);
  SkinItem("Export Skin to PCX", &TSkinEditForm::ExportPCX);
  SkinItem("Export Skin Mesh", &TSkinEditForm::SkinMeshtoASC);
  SkinItem("Exit Skin Editor", &TSkinEditForm::CloseSkinEdit);
  // Undo and redo trigger the menu items here, while the main window's commands of the same names
  // call functions directly.
  SkinItem("Undo", &TSkinEditForm::SkinUndoMenu);
  SkinItem("Redo", &TSkinEditForm::SkinRedoMenu);
  // Items without a handler: no effect, but they show a bound key.
  SkinItem("Copy", &TSkinEditForm::Copy);
  SkinItem("Paste", &TSkinEditForm::Paste);
  SkinItem("Get Position From Model", &TSkinEditForm::GetPositionfromModel);
  SkinItem("Add New Skin", &TSkinEditForm::AddNewSkin);
  SkinItem("Delete Skin", &TSkinEditForm::DeleteCurrentSkin);
  SkinItem("Clear Skin", &TSkinEditForm::ClearCurrentSkin);
  SkinItem("Resize Skins", &TSkinEditForm::ResizeSkin);
  SkinItem("Select All", &TSkinEditForm::SelectAll);
  SkinItem("Select None", &TSkinEditForm::SelectNone);
  SkinItem("Select Inverse", &TSkinEditForm::SelectInverse);
  SkinItem("Select Connected", &TSkinEditForm::SelectConnected);
  SkinItem("Select Touching", &TSkinEditForm::SelectTouching);
  SkinItem("Show Skin Info", &TSkinEditForm::ShowSkinInformation);
  SkinItem("Skin Painter", &TSkinEditForm::SkinPainter);
  SkinItem("Draw No Lines", &TSkinEditForm::DontDraw);
  SkinItem("Draw Normal Lines", &TSkinEditForm::NormalLines);
  // With two items the cycle is a plain switch between them. The second argument makes the result
  // 0 when neither is checked, where the main window's cycles of menu items give 1.
  SkinCommand("Cycle Line Drawing", [](TSkinEditForm& f) { return CycleChecked({f.DontDraw, f.NormalLines}, 0); });
  SkinItem("Draw No Vertices", &TSkinEditForm::VerticesNone);
  SkinItem("Draw Vertices as Dots", &TSkinEditForm::VerticesDots);
  SkinItem("Draw Vertices as Ticks", &TSkinEditForm::VerticesTicks);
  SkinCommand("Cycle Vertex Drawing", [](TSkinEditForm& f) {
    // Runs from none to dots to ticks and then to none again.
    return CycleChecked({f.VerticesNone, f.VerticesDots, f.VerticesTicks}, 0);
  });
  SkinItem("Sync 3D Selection", &TSkinEditForm::Sync3DSelection);
  SkinItem("Zoom In", &TSkinEditForm::ZoomIn);
  SkinItem("Zoom Out", &TSkinEditForm::ZoomOut);
  SkinItem("Keep Window On Top", &TSkinEditForm::KeepWindowOnTop);
  // Same rule as the main window's tool cycle, but with four tools: scaling at index 3 leads back
  // to selecting.
  SkinCommand("Cycle Tools",
              [](TSkinEditForm& f) { return CycleDown({f.SelectBut, f.MoveBut, f.RotateBut, f.ScaleBut}); });
  SkinButton("Select", &TSkinEditForm::SelectBut);
  SkinButton("Move", &TSkinEditForm::MoveBut);
  SkinButton("Rotate", &TSkinEditForm::RotateBut);
  SkinButton("Scale", &TSkinEditForm::ScaleBut);
  SkinButton("Mirror", &TSkinEditForm::MirrorBut);
  SkinButton("Weld Verts", &TSkinEditForm::WeldVerticesBut);
  SkinButton("Detach", &TSkinEditForm::DetachBut);
  SkinButton("Delete", &TSkinEditForm::DeleteSelectedBut);
  SkinButton("Next Skin", &TSkinEditForm::NextBut);
  SkinButton("Previous Skin", &TSkinEditForm::PrevBut);
  // The three mode commands press their buttons, so choosing the mode that is already active
  // leaves it active and still runs the handler.
  SkinCommand("Select Vertex Mode", [](TSkinEditForm& f) { return Press(f.SelectVertexBut); });
  SkinCommand("Select Face Mode", [](TSkinEditForm& f) { return Press(f.SelectFaceBut); });
  SkinCommand("Select Active Area Mode", [](TSkinEditForm& f) { return Press(f.ActiveAreaBut); });
  // The active area button takes the third place and is skipped while not visible, so the cycle
  // then alternates between vertex and face.
  SkinCommand("Cylce Selection Mode",
              [](TSkinEditForm& f) { return CycleMode(f.SelectVertexBut, f.SelectFaceBut, f.ActiveAreaBut); });
  SkinCommand("Update Skin Usage Dislay", [](TSkinEditForm& f) {
    // Calls the form's method directly with a null argument; the command reports 1 regardless of
    // what that did.
    f.SpaceLabelClick(nullptr);
    return 1;
  });
}

}  // namespace

// Clear deletes the old actions, but a Keystroke keeps a plain pointer to its action. Key lists
// filled before this call must therefore be loaded again before they are used.
void BuildActionList() {
  ActionList.Clear();
  // Without a main window the registry stays empty, even if the skin editor exists, because the
  // registration below uses MainForm's members.
  if (!MainForm) return;
  RegisterMainCommands();
  // Registered second, so the skin editor's commands lie nearer the head and a walk through the
  // list meets them before the main window's.
  if (SkinEditForm) RegisterSkinCommands();
}
