#pragma once
// The skin editor, "Model Skins": the current skin of MainModel magnified by
// a zoom factor with the skin mesh drawn over it, the skin-vertex tools and
// selection commands, and the management of the skins. Created once at
// start-up and shown without blocking; closing it only hides it.
//
// Its picture is drawn into a bitmap of the skin's size, which is stretched
// onto the window's client area (kept as an image, as the main window keeps
// its views, so that a paint can be asked for at any time).
#include <QImage>
#include <QMainWindow>

#include <cstdint>
#include <vector>

#include "model/Host.h"
#include "platform/Keys.h"
#include "render/DIBitmap8.h"

class QAction;
class QLabel;
class QMenu;
class QScrollBar;
class QToolButton;
class TCompleteModel;
class TDragPanel;

// A point on the skin in skin pixels: s runs right, t down.
struct SkinPoint {
  float s = 0.0f;
  float t = 0.0f;
};

// The skin editor's mouse state (a value of TToolState): tsIdle, tsSelect,
// tsBoxSelect, tsBoxDeselect, tsDeselect, tsRotate, tsMove or tsScale.
extern uint8_t SkinToolState;
// smVertices: the tools act on skin vertices; smFaces: on the triangles'
// skin-selected flags.
extern uint8_t SkinSelectionMode;
// The mouse on the skin at the last move, and at the step of a drag before it.
extern SkinPoint SkinCursorPoint;
extern SkinPoint SkinLastPoint;

class TSkinEditForm : public QMainWindow {
  Q_OBJECT

 public:
  explicit TSkinEditForm(QWidget* owner = nullptr);
  ~TSkinEditForm() override;

  // ---- The window (SkinForm.cpp) ----
  void FormCreate(QObject* Sender);
  void FormShow(QObject* Sender);
  // Draws the whole picture: the skin, the mesh, the vertex marks and the
  // rubber band, stretched onto the client area.
  void FormPaint(QObject* Sender);
  void FormKeyDown(QObject* Sender, uint16_t& Key, const brv::ShiftState& Shift);
  // The client area took a new size.
  void FormResize(QObject* Sender);
  // The private messages: UM_SKINSCHANGED reloads the skin, UM_REDRAW repaints.
  bool WndProc(QEvent* message);
  // (Re)loads the current skin into the bitmap.
  void LoadSkinImage();
  // Fits the scroll bars to the zoomed skin.
  void UpdateScrollBars();
  // The cursor of the current tool under the held keys.
  void UpdateCursor(const brv::ShiftState& Shift);
  void HorizScrollChange(QObject* Sender);
  void VertScrollChange(QObject* Sender);
  void ZoomInButClick(QObject* Sender);
  void ZoomOutButClick(QObject* Sender);
  void ZoomInClick(QObject* Sender);
  void ZoomOutClick(QObject* Sender);
  void DontDrawClick(QObject* Sender);
  void NormalLinesClick(QObject* Sender);
  void VerticesNoneClick(QObject* Sender);
  void VerticesDotsClick(QObject* Sender);
  void VerticesTicksClick(QObject* Sender);
  void KeepWindowOnTopClick(QObject* Sender);
  void CloseSkinEditClick(QObject* Sender);
  void N3DEditpr1Click(QObject* Sender);
  void SkinPainterClick(QObject* Sender);
  // Renders the main window's 3D view anew and shows it there.
  void RedrawMain3DView();

  // ---- Tools and selection (SkinTools.cpp) ----
  void ToolButClick(QObject* Sender);
  void SelectVertexButClick(QObject* Sender);
  void SelectFaceButClick(QObject* Sender);
  // Mouse events with the point in client pixels.
  void FormMouseDown(QObject* Sender, Qt::MouseButton Button, const brv::ShiftState& Shift, int X, int Y);
  void FormMouseMove(QObject* Sender, const brv::ShiftState& Shift, int X, int Y);
  void FormMouseUp(QObject* Sender, Qt::MouseButton Button, const brv::ShiftState& Shift, int X, int Y);
  void SelectAllClick(QObject* Sender);
  void SelectNoneClick(QObject* Sender);
  void SelectInverseClick(QObject* Sender);
  void SelectConnectedClick(QObject* Sender);
  void SelectTouchingClick(QObject* Sender);
  void Sync3DSelectionClick(QObject* Sender);
  void MirrorButClick(QObject* Sender);
  void WeldVerticesButClick(QObject* Sender);
  void DetachButClick(QObject* Sender);
  void DeleteSelectedButClick(QObject* Sender);
  void SkinUndoMenuClick(QObject* Sender);
  void SkinRedoMenuClick(QObject* Sender);
  // While Sync 3D Selection is ticked the skin face selection becomes the
  // main window's face selection; the main window's counts follow.
  void SyncSelectionTo3D();

  // ---- Skin management (SkinManagement.cpp) ----
  void NextButClick(QObject* Sender);
  void PrevButClick(QObject* Sender);
  void AddNewSkinClick(QObject* Sender);
  void DeleteCurrentSkinClick(QObject* Sender);
  void ClearCurrentSkinClick(QObject* Sender);
  void SelectImageClick(QObject* Sender);
  void ExportBMPClick(QObject* Sender);
  void ExportPCXClick(QObject* Sender);
  void SkinMeshfromASCClick(QObject* Sender);
  void SkinMeshtoASCClick(QObject* Sender);
  void ResizeSkinClick(QObject* Sender);
  void SpaceLabelClick(QObject* Sender);
  void GetPositionfromModelClick(QObject* Sender);
  // The Edit menu opens.
  void EditClick(QObject* Sender);

  // ---- What other windows and tests read ----
  int ClientWidth() const;
  int ClientHeight() const;
  QWidget* ClientArea() const { return FClient; }
  // The client area as last painted.
  const QImage& Screen() const { return FScreen; }
  // The picture before it is stretched: the skin with the mesh over it.
  const TDIBitmap8& Bitmap() const { return FBitmap; }
  float Zoom() const { return FZoom; }
  // The id of the cursor UpdateCursor last gave the picture (brv::CursorId).
  int CursorId() const { return FCursorId; }
  QToolButton* CurrentToolButton() const { return FCurrentToolButton; }
  QToolButton* PreviousToolButton() const { return FPreviousToolButton; }
  // The skin point of a client point.
  SkinPoint SkinPointAt(int X, int Y) const;

  // ---- Menu items (captions as stored) ----
  QMenu *FileMenu, *ImportMenu, *ExportMenu, *EditMenu, *ViewMenu, *OptionsMenu, *Lines1, *Vertices1;
  QAction *SelectImage, *SkinMeshfromASC, *ExportBMP, *ExportPCX, *SkinMeshtoASC, *CloseSkinEdit;
  QAction *SkinUndoMenu, *SkinRedoMenu, *Copy, *Paste;
  QAction *GetPositionfromModel, *AddNewSkin, *DeleteCurrentSkin, *ClearCurrentSkin, *ResizeSkin;
  QAction *SelectAll, *SelectNone, *SelectInverse, *SelectConnected, *SelectTouching;
  QAction *ShowSkinInformation, *N3DEditpr1, *SkinPainter;
  QAction *DontDraw, *NormalLines, *VerticesNone, *VerticesDots, *VerticesTicks;
  QAction *Sync3DSelection, *ZoomIn, *ZoomOut, *KeepWindowOnTop;

  // ---- Controls ----
  QWidget *SidePanel, *SkinEditPanel, *SkinHolderPanel, *Panel1, *BottomPanel, *Panel2, *CornerPanel;
  TDragPanel *StandardModifyPanel, *ModifySkinPanel;
  QToolButton *SelectBut, *XBut, *YBut, *MoveBut, *RotateBut, *ScaleBut;
  QToolButton *MirrorBut, *WeldVerticesBut, *DetachBut, *DeleteSelectedBut;
  QToolButton *ZoomInBut, *ZoomOutBut, *PrevBut, *NextBut;
  QToolButton *SelectVertexBut, *SelectFaceBut, *ActiveAreaBut;
  QLabel *SkinLabel, *ModeLabel, *Label2, *Label1, *SpaceLabel;
  QScrollBar *VertScroll, *HorizScroll;

  // ---- File dialogs (each remembers the name last chosen in it) ----
  brv::FileDialogRequest ImportDialog, ExportImageDialog, ImportSkinMeshDlg, ExportSkinMeshDlg;

  // The skin shown and edited, and the texture of the main window's 3D view,
  // the skin painter and the colour replacement. Opening another model leaves
  // it as it is, so it can lie beyond the model's last skin.
  int32_t CurrentSkin = 0;

 protected:
  bool event(QEvent* e) override;
  void showEvent(QShowEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;

 private:
  friend class SkinClientArea;
  void BuildMenus();
  void BuildPanels();
  // The visible width and height of the picture area.
  int VisibleWidth() const;
  int VisibleHeight() const;
  // Copies skin CurrentSkin into the bitmap (sized to the skin first when it
  // is not); false when there is no such skin.
  bool CopySkinToBitmap();
  // Fills the client area from x = 100 to its right and bottom edges with
  // the button-face colour.
  void ClearPictureArea();
  void ShowCurrentSkinLabel();
  // The 3D view shows the skin while the main window draws textured.
  bool TexturedIn3D() const;
  // After a change of the skins or of the skin mesh: the 3D view, while it
  // shows the skin, shows the change at once rather than at its next paint.
  void RefreshTextured3DView();
  // Pushes a "Select" step when the flags differ (or always, when asked).
  void RecordSelection(const std::vector<uint8_t>& before, bool always);
  // The selection commands: before, change, step, sync, repaint.
  void RunSelectionCommand(void (*change)(TCompleteModel&, int));
  void ClickSelect(bool value);
  void BoxSelect(bool value);
  void RecordDrag();
  void AfterSkinSizeChange(int32_t w, int32_t h);

  QToolButton* FCurrentToolButton = nullptr;
  QToolButton* FPreviousToolButton = nullptr;
  TDIBitmap8 FBitmap;
  double FDragAngle = 0;
  double FDragTotalS = 0, FDragTotalT = 0;
  float FZoom = 1.0f;

  QWidget* FClient = nullptr;
  QImage FScreen;
  int FCursorId = 0;
};

inline TSkinEditForm* SkinEditForm = nullptr;
