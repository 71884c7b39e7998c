#pragma once
// The main window and the editor's global state: the model being edited, the
// four view bitmaps, the undo lists and the view and tool state that the rest
// of the editor reads and changes directly.
#include <QAbstractButton>
#include <QAction>
#include <QMainWindow>
#include <QPointer>

#include <array>
#include <memory>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "commands/KeyBindings.h"
#include "editor/UpDownEdit.h"
#include "platform/FileDialog.h"
#include "platform/Keys.h"
#include "platform/ModalForm.h"
#include "model/EditorTypes.h"
#include "model/Editing.h"
#include "model/Geometry.h"
#include "model/Host.h"
#include "model/Model.h"
#include "model/ModelUndo.h"
#include "model/Undo.h"
#include "render/DIBitmap8.h"
#include "render/Camera.h"
#include "render/Render3D.h"
#include "render/RenderContext.h"

class QActionGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QMenu;
class QPushButton;
class QScrollBar;
class QSpinBox;
class QTabWidget;
class QToolButton;
class TBone;
class TDragPanel;
class TMainForm;
namespace brv {
class Timer;
}

// ---- The editor's global state ----
// Each global's initial value (as before any user action) is written in one
// place, InitMainUnitGlobals; the definitions in Main.cpp carry none. The view,
// camera and tool values there are read from a default brv::RenderContext, the
// one source the core's tests share. State that a later part of the editor
// adds joins the same way: declared here, defined bare in Main.cpp, its value
// given in InitMainUnitGlobals (from the core's default where the core has
// one). A window's own state stays a field of that window, set in its FormCreate.
extern TMainForm* MainForm;
extern TCompleteModel MainModel;
extern TCompleteModel ReferenceModel;
extern TCompleteModel* ReferenceShown;
extern TCompleteModel ClipboardModel;
extern uint8_t ClipboardSelectionMode;
// [0] XY view, [1] ZY view, [2] XZ view, [3] 3D view (not the view enumeration's order).
extern TDIBitmap8 ViewBitmaps[4];
extern uint8_t Palette[768];
extern std::string CurrentFileName;
extern std::string BasePath;
extern int32_t ModelModified;
extern int32_t CurrentFrame;
extern int32_t RecentFileCount;
extern int32_t PanelWidth;
extern float ViewCentre[3];  // the third component holds the negated z of the centre
extern float ViewZoom;
extern float GridSize;
extern float GridMin, GridMax;
extern float CameraYaw, CameraPitch, CameraDistance, CameraFocal;
extern float GroundGridHeight;
extern uint8_t ViewDirty[4];  // indexed like ViewBitmaps
extern uint8_t AxisMode;
extern Matrix3 DragMatrix;
extern uint8_t ToolState;
extern uint8_t SelectionMode;
extern uint8_t ActiveView, FaceStartView;
extern Vector3 DownPoint, UpPoint, DragTotal, CursorPoint, MarkPoint;
extern int16_t FaceVerts[3];
extern int32_t LastMouse[2];
extern TBone* PickedBone;
extern int32_t* ProjectedX;
extern int32_t* ProjectedY;
extern float* ProjectedDepth;
extern uint8_t DisplayBusy;
extern float PlayPhase;
extern int32_t PlayStartFrame;
extern int32_t PlayClock[2];
extern char DropFileBuffer[2048];
extern UndoList MainUndoList, MainRedoList, SkinUndoList, SkinRedoList, PaintUndoList, PaintRedoList;
// Names of the data files, set by the settings at start-up.
extern std::string PalFileName, LightFileName, PaintFileName;

// Sets every global above (except the window pointer, the models' contents,
// the bitmaps and the undo lists' steps) to its value before any user action.
// The program's entry runs it before it creates the windows; a test gets a
// fresh editor the same way, before it creates the windows anew.
void InitMainUnitGlobals();

// The 3D camera's drag by (dx, dy) pixels with the buttons held (the 3D
// view's and the skin painter's): both buttons change the focal length (the
// distance keeps the picture's scale), the left turns the camera, the right
// moves it nearer or farther. False when no button moved it.
bool DragCamera3D(bool left, bool right, int dx, int dy);

namespace brv {
class ViewArea;
// The program's start arguments (element 0 the program); element 1 names a
// model to open at start-up.
const std::vector<std::string>& CommandLine();
void SetCommandLine(int argc, char** argv);
}

// The main window: menus, the side panel with the tool pages, the bottom panel
// with the frame controls, and the four views around the movable split point.
class TMainForm : public QMainWindow {
  Q_OBJECT

 public:
  explicit TMainForm(QWidget* owner = nullptr);
  ~TMainForm() override;

  // ---- Start-up and shutdown ----
  void FormCreate(QObject* Sender);
  void FormShow(QObject* Sender);
  // Runs the close sequence; false when the close was refused.
  bool FormClose(QObject* Sender);
  // The process's exit code once the window has closed (1 after a fatal start-up).
  int ExitCode() const { return FExitCode; }
  bool Ready() const { return FReady != 0; }
  // While the window closes the skin painter neither renders nor resizes.
  bool Closing() const { return FClosing != 0; }

  // ---- Window messages and keys ----
  // The window procedure: the private messages, size changes and dropped files.
  bool WndProc(QEvent* message);
  // Handles one key (Windows key code and shift state) as the key handler does.
  void FormKeyDown(QObject* Sender, uint16_t& Key, bool shift, bool ctrl, bool alt);
  // Enter or Esc leaves a number edit; letters are refused (character 0).
  void NumberEditKeyPress(QObject* Sender, char& Key);
  // Makes NumberEditKeyPress the key-press handler of an edit of the window
  // (the play and effect range edits and the frame rate).
  void HookNumberEdit(QWidget* edit);
  // The control that has the input focus, or null when the views have it.
  QWidget* ActiveControl() const;
  void SetActiveControl(QWidget* control);

  // ---- View layout and painting ----
  int ClientWidth() const;
  int ClientHeight() const;
  void CalcViewLayout();
  void ResizeViewBitmaps();
  void BlitViews();
  void ResizeViews();
  void FormPaint(QObject* Sender);
  // Renders the 3D view alone and copies it to its place (the skin editor
  // refreshes the textured view this way after its edits).
  void Repaint3DView();
  // Gives the side panel the width PanelWidth and lays the views out beside it.
  void ApplyPanelWidth();
  // Moves the split point to a window point and lays the views out anew.
  void MoveSplitPoint(int x, int y);
  uint8_t ViewAtPoint(int x, int y) const;
  void GetViewExtent(uint8_t view, int& width, int& height, int& halfWidth, int& halfHeight) const;
  void GetViewOrigin(uint8_t view, int& leftWidth, int& topHeight, int& halfWidth, int& halfHeight) const;
  // The window rectangle of a bitmap (index as ViewBitmaps).
  QRect ViewRect(int bitmapIndex) const;
  // Copies a bitmap onto the window at a client point (the skin painter draws
  // the 3D view this way too).
  void DrawToScreen(const TDIBitmap8& bitmap, int x, int y);
  // Renders the views flagged (index as ViewBitmaps) and converts each into
  // the screen image at its place. With parallel views on, the views are
  // drawn on Qt's thread pool while the window's thread waits (without
  // running events); the results are those of drawing them one after another.
  void RenderAndShowViews(const std::array<bool, 4>& views);
  // Whether RenderAndShowViews uses worker threads: on where the machine has
  // more than one core. For tests, which compare both ways.
  void SetParallelViews(bool on) { FParallelViews = on; }
  bool ParallelViews() const { return FParallelViews; }
  // What is on the screen: the views as last copied there.
  const QImage& Screen() const { return FScreen; }
  // How often each bitmap was rendered (index as ViewBitmaps); for tests.
  const std::array<int, 4>& RenderCounts() const { return FRenderCounts; }

  // What the renderers read of the window's switches and the editor's state.
  brv::RenderContext MakeRenderContext() const;

  // ---- Play-back ----
  // The drawing of one play-back tick (the caller has advanced CurrentFrame
  // and checked DisplayBusy): the display vertices of MainModel, and of the
  // shown reference model, set to frame position (between trunc(position)
  // and next, or exactly that frame when next is -1, as
  // TCompleteModel::SetDisplayFrame), the face normals recomputed, the view
  // options refreshed, then the 2D views whose Play Camera item is ticked and
  // the 3D view rendered and shown; the dirty flags stay as they are.
  void RenderPlayFrame(double position, int32_t next);

  // ---- View commands ----
  static void UpdateViewOptions(TMainForm* form);
  const TViewOptions& ViewOptions() const { return FViewOptions; }
  void IncreaseGridSizeClick(QObject* Sender);
  void DecreaseGridSizeClick(QObject* Sender);
  void VertTicksClick(QObject* Sender);
  void ShowOriginClick(QObject* Sender);
  void ShowGridClick(QObject* Sender);
  void Draw3DBackfacesClick(QObject* Sender);
  void Draw2DBackfacesClick(QObject* Sender);
  void ZoomInClick(QObject* Sender);
  void ZoomOutClick(QObject* Sender);
  void Wireframe3DClick(QObject* Sender);
  void FlatShaded3DClick(QObject* Sender);
  void GouradShaded3DClick(QObject* Sender);
  void TextureMapped3DClick(QObject* Sender);
  void TextureGourad3DClick(QObject* Sender);
  void NoneNormClick(QObject* Sender);
  void AllNormClick(QObject* Sender);
  void SelectedFacesNormClick(QObject* Sender);
  void SyncSkinSelectionClick(QObject* Sender);
  void GroundPlanePositionClick(QObject* Sender);
  void FitButtonClick(QObject* Sender);
  void FitSelectedButClick(QObject* Sender);

  // ---- Shared with the later commands ----
  void SelectionChanged();
  void UpdateSelectionCounts();
  // Keeps the play range and the effect range inside the model's frames,
  // each first <= last, and shows the play range's ends in its edits.
  void UpdateFrameRangeControls();

  // ---- Frame stepping and the frame picker (FrameCommands.cpp) ----
  // The next or previous frame, wrapping at the ends; the bodies of the
  // commands "Next Frame" and "Previous Frame" and the frame buttons' repeat.
  void NextFrameStep();
  void PrevFrameStep();
  // The frame buttons: the right button goes to the last (first) frame, any
  // other steps at once and repeats while it is held.
  void NextButMouseDown(QObject* Sender, Qt::MouseButton Button, const brv::ShiftState& Shift);
  void NextButMouseUp(QObject* Sender, Qt::MouseButton Button, const brv::ShiftState& Shift);
  void PrevButMouseDown(QObject* Sender, Qt::MouseButton Button, const brv::ShiftState& Shift);
  void PrevButMouseUp(QObject* Sender, Qt::MouseButton Button, const brv::ShiftState& Shift);
  // The right button on the frame labels runs Goto Frame.
  void FrameLabelMouseDown(QObject* Sender, Qt::MouseButton Button, const brv::ShiftState& Shift);
  void NameLabelMouseDown(QObject* Sender, Qt::MouseButton Button, const brv::ShiftState& Shift);
  // The time bar makes the frame under its thumb current (not while playing).
  void TimeScrollScroll(QObject* Sender, int ScrollCode, int& ScrollPos);
  void GotoFrameClick(QObject* Sender);

  // ---- Frame editing (FrameCommands.cpp) ----
  void ChangeFrameNameClick(QObject* Sender);
  void AddNewFrameClick(QObject* Sender);
  void DeleteCurrentFrameClick(QObject* Sender);
  void DeleteFramesClick(QObject* Sender);
  void MoveFramesClick(QObject* Sender);
  // Tools > Save Camera Animation...
  void SaveCameraAnimation1Click(QObject* Sender);

  // ---- Play-back and the frame ranges (PlayBack.cpp) ----
  // Starts or stops the play-back; stopping returns to the frame it started at.
  void PlayButClick(QObject* Sender);
  // One tick: the clock, the frame step over the play range, the picture.
  void PlayTimerTimer(QObject* Sender);
  // The play range a tick reads from the edits as they stand, bounded to the
  // model's frames with first <= last.
  void PlayRange(int32_t& first, int32_t& last) const;
  void PlayCameraXYClick(QObject* Sender);
  void PlayCameraZYClick(QObject* Sender);
  void PlayCameraXZClick(QObject* Sender);
  void MinAnimUpDownClick(QObject* Sender);
  void MaxAnimUpDownClick(QObject* Sender);
  // The right button on a range up-down chooses that end in the frame picker.
  void MinAnimUpDownMouseUp(QObject* Sender, Qt::MouseButton Button);
  void MaxAnimUpDownMouseUp(QObject* Sender, Qt::MouseButton Button);
  void EffectMinUpDownMouseUp(QObject* Sender, Qt::MouseButton Button);
  void EffectMaxUpDownMouseUp(QObject* Sender, Qt::MouseButton Button);
  // An emptied range edit shows "0", all of it selected.
  void MinAnimEditChange(QObject* Sender);
  void MaxAnimEditChange(QObject* Sender);
  void EffectMinEditChange(QObject* Sender);
  void EffectMaxEditChange(QObject* Sender);
  // Leaving a range edit keeps its end inside the frames and on its side of
  // the other end.
  void MinAnimEditExit(QObject* Sender);
  void MaxAnimEditExit(QObject* Sender);
  void EffectMinEditExit(QObject* Sender);
  void EffectMaxEditExit(QObject* Sender);

  // ---- Tool panel (ToolPanel.cpp) ----
  // The tool buttons' click: the button becomes the current tool (a second
  // click returns to the previous one), the type-in window follows it and the
  // page that holds it is shown.
  void ToolButtonClick(QObject* Sender);
  void CreateVertexButClick(QObject* Sender);
  void BuildFaceButClick(QObject* Sender);
  void CreateFanButClick(QObject* Sender);
  void CreateStripButClick(QObject* Sender);
  void ToolPageControlChange(QObject* Sender);
  void SelectVertexButClick(QObject* Sender);
  void SelectFaceButClick(QObject* Sender);
  void SelectBonesButClick(QObject* Sender);
  // Right button: the selection of the other mode converted into this one.
  void SelectVertexButMouseDown(QObject* Sender, Qt::MouseButton Button, const brv::ShiftState& Shift);
  void SelectFaceButMouseDown(QObject* Sender, Qt::MouseButton Button, const brv::ShiftState& Shift);
  void AxisComboChange(QObject* Sender);
  void XButClick(QObject* Sender);
  void YButClick(QObject* Sender);
  void ZButClick(QObject* Sender);
  void EffectFrameRangeClick(QObject* Sender);
  // The window's cursor for the current tool and the held keys.
  void UpdateToolCursor(bool shift, bool ctrl, bool alt);
  // The id of the cursor the tools last gave the views (brv::CursorId).
  int ToolCursorId() const { return FToolCursor; }
  QToolButton* CurrentToolButton() const { return FCurrentToolButton; }
  QToolButton* PreviousToolButton() const { return FPreviousToolButton; }
  // The frames an edit acts on: the effect range while it is ticked, else the
  // current frame. The range's positions are bounded to the model's frames
  // with first <= last (last < first only for a model without frames).
  void EditFrameRange(int32_t& first, int32_t& last) const;
  // The effect range's positions, bounded as above.
  void EffectRange(int32_t& first, int32_t& last) const;
  // The positions of a From and a To up-down (the play or the effect range),
  // bounded as above (FrameRanges.cpp).
  void FramesBetween(const QSpinBox* from, const QSpinBox* to, int32_t& first, int32_t& last) const;
  bool EffectRangeOn() const;

  // ---- Mouse tools (MouseTools.cpp) ----
  // A press, a mouse movement and a release in the views, in client
  // coordinates; Shift holds the keys and the buttons held (the pressed one
  // included).
  void FormMouseDown(QObject* Sender, Qt::MouseButton Button, const brv::ShiftState& Shift, int X, int Y);
  void FormMouseMove(QObject* Sender, const brv::ShiftState& Shift, int X, int Y);
  void FormMouseUp(QObject* Sender, Qt::MouseButton Button, const brv::ShiftState& Shift, int X, int Y);
  // A window point relative to the centre of a view, in pixels.
  void ViewOffset(uint8_t view, int X, int Y, int& u, int& v) const;
  // A window point in a view's model coordinates: the view's two axes are set,
  // the third is left as it was; in the 3D view the pixel offsets (x, y).
  void ConvertPoint(uint8_t view, int X, int Y, Vector3& p) const;

  // ---- Roll-up panels' drag and drop onto the window ----
  // Accepts every panel dragged over the window's free area (the views).
  void FormDragOver(QObject* Sender, QObject* Source, int X, int Y, int State, bool& Accept);
  // Names the class of the dropped object under "Drop Message".
  void FormDragDrop(QObject* Sender, QObject* Source, int X, int Y);

  // ---- Selection commands (SelectionCommands.cpp) ----
  // The five Select items act only while this window is active (the skin
  // editor has items of the same names); each pushes one "Select" step.
  void SelectAllClick(QObject* Sender);
  void SelectNoneClick(QObject* Sender);
  void SelectInverseClick(QObject* Sender);
  void SelectConnectedClick(QObject* Sender);
  void SelectTouchingClick(QObject* Sender);
  void HideSelectedButClick(QObject* Sender);
  void HideUnselectedButClick(QObject* Sender);
  void UnhideAllButClick(QObject* Sender);

  // ---- The model clipboard (ClipboardCommands.cpp) ----
  void CopySelectedClick(QObject* Sender);
  void PasteSelectedClick(QObject* Sender);
  void PasteSelectedtoRangeClick(QObject* Sender);

  // ---- Geometry edits (GeometryCommands.cpp) ----
  void DeleteButClick(QObject* Sender);
  void MirrorButClick(QObject* Sender);
  // Flip Normals and Unify Normals.
  void FlipNormalButClick(QObject* Sender);
  void SubDivTriClick(QObject* Sender);
  void ExtrudeButClick(QObject* Sender);
  void WeldButClick(QObject* Sender);

  // Tools > Numeric Type In...: the type-in window, shown without blocking.
  void NumericTypeInClick(QObject* Sender);

  // ---- Undo (Edit menu) ----
  void UndoMenuItemClick(QObject* Sender);
  void RedoMenuItemClick(QObject* Sender);
  // Copies the working vertices into the current frame, unless the camera
  // play-back runs (they then hold an in-between pose).
  void StoreWorkingVertices();
  void ExitClick(QObject* Sender);
  // Save As; true when the model was written. The save prompt's Yes runs it.
  bool SaveAsClick(QObject* Sender);
  void OpenDroppedFile(const std::string& path);
  // Opens (or merges) a file into MainModel; true when it was read.
  bool OpenModelFile(const std::string& path, bool merge);
  int CountRecentFiles() const;

  // ---- Opening and saving models (FileCommands.cpp, SaveCommands.cpp) ----
  // The question before the model is replaced or the window closes: true when
  // the operation goes on (No, or Yes and the model was saved); false for
  // Cancel and for a Save As that was cancelled or failed.
  bool SaveChangesPrompt();
  void NewClick(QObject* Sender);
  void OpenClick(QObject* Sender);
  void MRUItemAnyClick(QObject* Sender);
  void MergeClick(QObject* Sender);
  void ChooseReferenceModelClick(QObject* Sender);
  void ClearReferenceModelClick(QObject* Sender);
  void ShowReferenceModelClick(QObject* Sender);
  bool OpenReferenceModelFile(const std::string& path, bool merge, TCompleteModel& target);
  void AddRecentFile(const std::string& path);
  const std::string& RecentFile(int index) const { return FRecentFiles[index]; }
  // Sets one entry (0 to 4) of the recent-files list and shows the list on
  // the File menu.
  void SetRecentFile(int index, const std::string& path);
  // Save; true when the model was written.
  bool SaveClick(QObject* Sender);
  void ExporttoMD2Click(QObject* Sender);
  void ExporttoMDLClick(QObject* Sender);
  void ExportFrametoASCClick(QObject* Sender);
  void ExportModeltoASCClick(QObject* Sender);
  void ExportFrameto3DSClick(QObject* Sender);
  void ExportModelto3DSClick(QObject* Sender);
  // Tools > Generate Header File: the frame numbers as a C header.
  void GenerateHeaderFileClick(QObject* Sender);
  // The file dialogs; each remembers the name last chosen in it.
  brv::FileDialogRequest OpenModelDlg, SaveDlg, MD2ExportDlg, MDLExportDlg, ASCExportDlg, ExportDlg3DS;
  brv::FileDialogRequest GenerateHeaderDlg;

  // ---- Importing meshes and frame names (ImportCommands.cpp) ----
  void ImportAppendVertsClick(QObject* Sender);
  void ImportAppendFramesClick(QObject* Sender);
  void FrameNamesfromTextClick(QObject* Sender);
  // The mesh files (several may be chosen) and the text file of frame names.
  brv::FileDialogOptions ImportDialog, ImportFrameNamesDlg;

  // ---- Information windows and help (InfoCommands.cpp) ----
  void EditSkinsClick(QObject* Sender);
  void SkinPainterClick(QObject* Sender);
  void ModelPropertiesClick(QObject* Sender);
  void MemoWindowClick(QObject* Sender);
  void OutputBoundingBoxClick(QObject* Sender);
  void ConfigureClick(QObject* Sender);
  void AboutClick(QObject* Sender);
  void ContentsClick(QObject* Sender);
  void KeywordSearchClick(QObject* Sender);
  void EMailAuthor1Click(QObject* Sender);
  void OpenBravikWebPage1Click(QObject* Sender);

  // ---- Key bindings ----
  // The bindings of the keys to the commands of the main window ("Main") and
  // of the skin editor ("Skin"): read from the key file at start-up, edited
  // through the settings window's copy, written when the window closes.
  CommandList FCommands;

  // ---- Menu items (captions as stored) ----
  QMenu *FileMenu, *EditMenu, *ViewMenu, *OptionsMenu, *ToolsMenu, *HelpMenu;
  QAction *New, *Open, *Save, *SaveAs, *Merge, *ImportAppendVerts, *ImportAppendFrames, *FrameNamesfromText;
  QAction *ExporttoMD2, *ExporttoMDL, *ExportFrametoASC, *ExportModeltoASC, *ExportFrameto3DS, *ExportModelto3DS;
  QAction *ChooseReferenceModel, *ClearReferenceModel, *ShowReferenceModel;
  QAction *MRUBreak, *MRUItem1, *MRUItem2, *MRUItem3, *MRUItem4, *MRUItem5, *Exit;
  QAction *UndoMenuItem, *RedoMenuItem, *CopySelected, *PasteSelected, *PasteSelectedtoRange;
  QAction *SelectAll, *SelectNone, *SelectInverse, *SelectConnected, *SelectTouching;
  QAction *ChangeFrameName, *GotoFrame, *AddNewFrame, *DeleteCurrentFrame, *DeleteFrames, *MoveFrames;
  QAction *EditSkins, *SkinPainter, *ModelProperties;
  QAction *VertTicks, *ShowOrigin, *ShowGrid, *GroundPlanePosition;
  QAction *NoneNorm, *SelectedFacesNorm, *AllNorm;
  QAction *Draw2DBackfaces, *PlayCameraXY, *PlayCameraZY, *PlayCameraXZ;
  QAction *Wireframe3D, *FlatShaded3D, *GouradShaded3D, *TextureMapped3D, *TextureGourad3D, *Draw3DBackfaces;
  QAction *SyncSkinSelection, *IncreaseGridSize, *DecreaseGridSize, *ZoomIn, *ZoomOut, *Configure;
  QAction *NumericTypeIn, *GenerateHeaderFile, *SaveCameraAnimation1, *MemoWindow, *OutputBoundingBox;
  QAction *Contents, *KeywordSearch, *OpenBravikWebPage1, *EMailAuthor1, *About;

  // ---- Controls ----
  QWidget* SidePanel;
  QTabWidget* ToolPageControl;
  QWidget *CreateSheet, *ModifySheet, *BonesSheet, *ViewSheet;
  // Each sheet's plain panel, in which its roll-up panels are stacked.
  QWidget *CreatePlaceHolderPanel, *ModifyPlaceHolderPanel, *BonePlaceHolderPanel, *ViewPlaceHolderPanel;
  TDragPanel *BasicCreatePanel, *ExtendedCreatePanel;
  TDragPanel *StandardToolPanel, *FaceOnlyPanel, *VertexOnlyPanel, *ToolModPanel, *EffectPanel;
  TDragPanel* BonePanel;
  TDragPanel *VisibilityPanel, *CameraControlPanel, *DebugViewPanel;
  // The tool buttons (one radio group across the pages and the bottom panel).
  QToolButton *SelectBut, *MoveBut, *RotateBut, *ScaleBut;
  QToolButton *CreateVertexBut, *BuildFaceBut, *CreateFanBut, *CreateStripBut;
  QToolButton *CreateBoneBut, *AssignBoneBut, *AssignVertBut, *DetachBonesBut;
  // The axes a drag acts on: each an independent toggle, down at start.
  QToolButton *XBut, *YBut, *ZBut;
  QComboBox* AxisCombo;
  QToolButton *FlipNormalBut, *UnifyNormalsBut, *SubDivTri, *ExtrudeBut, *WeldBut, *DeleteBut, *MirrorBut;
  QToolButton *HideSelectedBut, *HideUnselectedBut, *UnhideAllBut;
  QCheckBox* EffectFrameRange;
  // Each number edit and its up-down are one control: both names refer to it.
  TUpDownEdit *EffectMinEdit, *EffectMinUpDown, *EffectMaxEdit, *EffectMaxUpDown;
  QLabel* Label11;
  TUpDownEdit *MinAnimEdit, *MinAnimUpDown, *MaxAnimEdit, *MaxAnimUpDown, *FrameRateEdit, *FrameRateUpDown;
  QToolButton *PlayBut, *InterpolationBut;
  // The play-back tick (10 ms) and the frame buttons' repeat.
  brv::Timer *PlayTimer, *ButTimer;
  QPushButton *FitBut, *FitSelectedBut;
  QWidget* BottomPanel;
  QScrollBar* TimeScroll;
  QToolButton *SelectVertexBut, *SelectFaceBut, *SelectBonesBut, *ObjectBut, *PanViewsBut;
  QToolButton *PrevBut, *NextBut;
  QLabel *FrameLabel, *NameLabel, *XLabel, *YLabel, *ZLabel, *Label3, *GridSizeLabel, *CounterLabel;
  QLabel *SelectedLabel, *VisibleLabel, *TotalLabel;

 protected:
  bool event(QEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void showEvent(QShowEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  friend class brv::ViewArea;
  void BuildMenus();
  // Makes a handler the click of a menu item or button, and enables it.
  template <typename Control, typename Handler>
  void Wire(Control* control, Handler handler) {
    control->setEnabled(true);
    if constexpr (std::is_base_of_v<QAction, Control>)
      connect(control, &QAction::triggered, this, [this, control, handler] { (this->*handler)(control); });
    else
      connect(control, &QAbstractButton::clicked, this, [this, control, handler] { (this->*handler)(control); });
  }
  // Wires and enables the selection, clipboard and geometry commands.
  void BuildEditCommands();
  // The frame of the five Select commands: the step of the selection before
  // `change`, the selection's followers and the repaint.
  void RunSelectCommand(void (*change)(TCompleteModel&, TSelectionMode));
  // The end of the hide commands: the counts and the repaint.
  void RunHideCommand(void (*change)(TCompleteModel&, TSelectionMode));
  // Snapshot of the model for an edit that changes its counts, taken after the
  // working vertices are stored so that it holds them; null without memory.
  std::unique_ptr<CompleteUndoNode> SnapshotForUndo(const char* caption);
  void BuildPanels();
  void ConnectToolPanel();
  // The right-button presses on the selection-mode buttons.
  void ModeButtonMouseDown(QObject* watched, QEvent* e);
  // The selection mode with the face or vertex panel that goes with the buttons.
  void SetVertexOrFaceMode(uint8_t mode);
  // The first visible vertex within picking reach of the window point in the
  // active view, other than the two given; -1 for none.
  int32_t PickVertex(int X, int Y, int32_t skip1, int32_t skip2) const;
  // The face picked by Build Face: added, selected.
  void AddBuiltFace();
  // The click or box selection of a release; true when it counts as a change.
  bool SelectOnRelease();
  void ShowReadouts(int X, int Y);
  // The editor's state as the editing operations read it.
  EditorState MakeEditorState() const;
  void CommitCreatedVertex();
  void WriteDistanceLine();
  bool LoadPalette();
  void LoadLightTable();
  // Repaints only the views whose flags are given (index as ViewBitmaps).
  void RepaintViews(bool xy, bool zy, bool xz, bool view3d);
  void Repaint() { RepaintViews(true, true, true, true); }
  // Ticks one item of a radio group and unticks the others.
  static void TickRadio(std::initializer_list<QAction*> group, QAction* item);
  bool MarkedBounds(bool selectedOnly, float mins[3], float maxs[3]);
  // Sizes the screen image to the client area (black, showing no view).
  void EnsureScreen();
  static bool DefaultParallelViews();
  // Connects the frame buttons, labels, time bar, frame menu items, play
  // controls and range edits to their handlers.
  void ConnectFrameControls();
  // The mouse presses and releases on the frame buttons and labels.
  void FrameControlMouse(QObject* watched, QEvent* e);
  // The frame labels show the current frame, repainted at once.
  void ShowFrameLabels();
  // The current frame shown: the working vertices of the model (and of the
  // shown reference) from it, the labels, the normals and the repaint.
  void ShowCurrentFrame();
  // Goes to a frame with the working vertices stored first (unless playing),
  // as the frame steps do.
  void StepToFrame(int32_t frame);
  // The edit rules of the range ends (leaving and emptying an edit, the
  // picker on the right button).
  void LeaveRangeStart(TUpDownEdit* start, TUpDownEdit* end);
  void LeaveRangeEnd(TUpDownEdit* end, TUpDownEdit* start);
  void ShowZeroWhenEmpty(TUpDownEdit* edit);
  void ChooseRangeEnd(TUpDownEdit* upDown, Qt::MouseButton button);
  // The file commands' share of the window (FileCommands.cpp, SaveCommands.cpp).
  void BuildFileCommands();
  void BuildImportCommands();
  void BuildInfoCommands();
  void UpdateRecentMenu();
  // What every way of opening but File > Open does afterwards: caption,
  // layout, frame buttons and labels (the play range when asked), Fit All and
  // the repaint of the skin editor and the views.
  void ShowOpenedModel(bool resetPlayRange);
  bool WriteNativeFile(const std::string& path);
  void ExportWholeModel(bool mdl);
  void ExportFrame(bool threeDS);
  void ExportEveryFrame(bool threeDS);

  // Private fields in their declared order.
  uint8_t FReady = 0;
  uint8_t FClosing = 0;
  std::string FRecentFiles[5];
  QAction* FRecentItems[5] = {};
  QToolButton* FCurrentToolButton = nullptr;
  QToolButton* FPreviousToolButton = nullptr;
  int32_t FLeftWidth = 0, FRightWidth = 0, FTopHeight = 0, FBottomHeight = 0;
  int32_t FHalfLeftWidth = 0, FHalfRightWidth = 0, FHalfTopHeight = 0, FHalfBottomHeight = 0;
  float FSplitX = 0.5f, FSplitY = 0.5f;
  TViewOptions FViewOptions;

  brv::ViewArea* FClient = nullptr;
  // The 3D view's model pass keeps its working arrays here between renders.
  brv::ModelPassStorage FView3DStorage;
  QImage FScreen;
  std::array<int, 4> FRenderCounts{};
  bool FParallelViews = DefaultParallelViews();
  std::vector<QPointer<QObject>> FNumberEdits;  // null once an edit is gone
  // The key press that a control of the window received first, while it
  // travels up to the window; null between keys.
  const QEvent* FControlKey = nullptr;
  int FToolCursor = 0;
  // DownPoint holds pixel offsets of the 3D view, not a model point.
  bool FDownPointIn3D = false;
  std::vector<uint8_t> FDragMask;
  // The positions a scale drag started from, for totals without an inverse.
  std::unique_ptr<ScaleUndoNode> FScalePositions;
  // The time bar's scroll handler while it has one (not while playing).
  QMetaObject::Connection FTimeScrollHandler;
  bool FShown = false;
  bool FCloseDone = false;
  int FExitCode = 0;
};
