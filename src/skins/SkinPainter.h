#pragma once
// The skin painter, "Skin Painter": the current frame of MainModel in
// perspective through the main window's 3D camera, textured with the skin
// editor's current skin. Every view pixel that shows the model records which
// skin pixel it shows (the texel maps), so the brush paints the skin through
// the model. Created once at start-up and shown without blocking; closing it
// only hides it.
//
// The view is drawn into a bitmap of its own and copied onto the client area
// right of the side panel and above the bottom panel (kept as an image, as
// the other windows keep theirs). The paint table that turns blended colours
// back into palette indices is loaded or built when the main window's
// start-up says the palette is in place.
#include <QImage>
#include <QMainWindow>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Keys.h"
#include "render/DIBitmap8.h"
#include "render/Render3D.h"

class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QSlider;
class QStackedWidget;
class QToolButton;
class SkinPaintUndoNode;
class TDragPanel;
namespace brv {
class UpDown;
}

// A view rectangle: both ends counted in.
struct PaintRect {
  int32_t minX = 0, minY = 0, maxX = 0, maxY = 0;
  bool operator==(const PaintRect&) const = default;
};

// ---- The painter's module state ----
// The mouse state (a TToolState): tsIdle, tsPan (camera drag), tsDraw (brush
// stroke) or tsPickColor (colour pick).
extern uint8_t PaintToolState;
// The view area the last render's model covered, the current render's, and
// their union, which is what a render copies to the screen.
extern PaintRect PaintPrevRect, PaintCurRect, PaintBlitRect;
// Every colour code's palette index (brv::kPaintTableSize bytes); empty until
// the painter is set up.
extern std::vector<uint8_t> PaintTable;
// The back colour, a palette index; with the fore colour the ends of the
// colour range that Replace Color Range recolours.
extern uint8_t PaintBackColor;
// The running stroke, set at each mouse-down: the opacity of the next dab and
// what its fade takes off after each dab, the brush colour of the next dab
// while the colour fade runs and what it adds, whether the stroke runs with
// fore and back colour exchanged (right button), which skin pixels it has
// painted (only without "Compund Effect"), and the skin as it was when it
// began.
extern double PaintOpacity, PaintOpacityStep;
extern bool PaintOpacityFade;
extern double PaintFadeColor[3], PaintFadeStep[3];
extern bool PaintColorFade;
extern bool PaintColorsSwapped;
extern std::vector<uint8_t> PaintCoverage;
extern std::unique_ptr<SkinPaintUndoNode> PaintStrokeNode;

class TSkinPainterForm : public QMainWindow {
  Q_OBJECT

 public:
  explicit TSkinPainterForm(QWidget* owner = nullptr);
  ~TSkinPainterForm() override;

  // ---- The window ----
  void FormShow(QObject* Sender);
  void FormDestroy(QObject* Sender);
  // Renders the view and copies the part the model covers (now or at the
  // last render) to the screen. Nothing while the window is hidden.
  void FormPaint(QObject* Sender);
  // The private messages: UM_REDRAW repaints, UM_PALETTELOADED sets up the
  // painter.
  bool WndProc(QEvent* message);
  // The view palette, the controls' start values and the paint table.
  void InitPainter();
  // Fills PaintTable from Palette.
  void BuildPaintTable();
  // The view takes the client area's new size; renders and shows all of it.
  void ResizeView();
  // Draws the model into the view, recording the skin pixel at every view
  // pixel it draws.
  void RenderView();
  // After dabs: the pixels that show the model take their skin pixels anew,
  // without a render.
  void RetextureView();
  void AllocTexelMaps(int32_t rowLength, int32_t rows);
  void UpdateCursor(const brv::ShiftState& Shift);
  // The skins took a new size (the skin editor's import and resize).
  void SetViewTextureSize(int32_t width, int32_t height);

  // ---- Mouse and keys (client points) ----
  void FormMouseDown(QObject* Sender, Qt::MouseButton Button, const brv::ShiftState& Shift, int X, int Y);
  void FormMouseMove(QObject* Sender, const brv::ShiftState& Shift, int X, int Y);
  void FormMouseUp(QObject* Sender, Qt::MouseButton Button, const brv::ShiftState& Shift, int X, int Y);
  void FormKeyDown(QObject* Sender, uint16_t& Key, const brv::ShiftState& Shift);
  void ToolButtonClick(QObject* Sender);

  // ---- Brush and colours ----
  void ShowColors();
  // Paints the skin pixel under the window point (X, Y) with colour index c.
  void PaintTexel(int X, int Y, int effect, bool single, float a, uint8_t c);
  void ColorListBoxClick(QObject* Sender);
  void ColorListBoxMouseDown(QObject* Sender, Qt::MouseButton Button, int X, int Y);
  void OpacityTrackChange(QObject* Sender);
  void OpacityEditChange(QObject* Sender);
  void FadeTrackChange(QObject* Sender);
  void FadeEditChange(QObject* Sender);
  // The brush size: the size edit's integer (its up-down's range holds
  // it), 1 for a text that is no integer.
  int BrushSize() const;

  // ---- Menu items ----
  void CloseSkinPainterClick(QObject* Sender);
  void N3DEditorClick(QObject* Sender);
  void SkinsClick(QObject* Sender);
  void UpdateMainViewClick(QObject* Sender);
  void ReplaceColorRange1Click(QObject* Sender);
  void UndoMenuClick(QObject* Sender);
  void RedoMenuClick(QObject* Sender);

  // ---- What other windows and tests read ----
  int ClientWidth() const;
  int ClientHeight() const;
  QWidget* ClientArea() const { return FClient; }
  // The client area as last copied to the screen.
  const QImage& Screen() const { return FScreen; }
  const TDIBitmap8& View() const { return FView; }
  int32_t ViewWidth() const { return FViewWidth; }
  int32_t ViewHeight() const { return FViewHeight; }
  // The skin column and row last drawn at view pixel (x, y).
  int16_t TexelU(int x, int y) const;
  int16_t TexelV(int x, int y) const;
  // The id of the cursor UpdateCursor last gave the view (brv::CursorId).
  int CursorId() const { return FCursorId; }
  QToolButton* CurrentToolButton() const { return FCurrentToolButton; }
  QToolButton* PreviousToolButton() const { return FPreviousToolButton; }

  // The fore (brush) colour, a palette index.
  uint8_t ForeColor = 0;

  // ---- Menu items (captions as stored) ----
  QMenu *FileMenu, *EditMenu, *ViewMenu;
  QAction *CloseSkinPainter, *UndoMenu, *RedoMenu, *ReplaceColorRange1;
  QAction *N3DEditor, *Skins, *UpdateMainView;

  // ---- Controls ----
  QWidget *SidePanel, *BottomPanel;
  TDragPanel *ToolsPanel, *PalettePanel, *OpacityPanel;
  QToolButton *DrawBut, *SprayBut, *FillBut, *PanBut;
  QStackedWidget* ToolPages;
  QWidget *DrawTab, *SprayTab, *FillTab;
  QLineEdit *DrawBrushSizeEdit, *SoftEdit, *SprayBrushSizeEdit;
  brv::UpDown *DrawBrushSizeUpDown, *SoftUpDown, *SprayBrushSizeUpDown;
  QCheckBox *FillFaceCheck, *ColBoundryCheck;
  QFrame *CurColPanel, *BackColPanel;
  QListWidget* ColorListBox;
  QComboBox *DrawEffectCombo, *FadeToCombo;
  QSlider *OpacityTrack, *FadeTrack;
  QLineEdit *OpacityEdit, *FadeEdit;
  QCheckBox* CompoundCheck;
  QLabel *ULabel, *VLabel, *Label4;

 protected:
  bool event(QEvent* e) override;
  void showEvent(QShowEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  friend class PainterClientArea;
  void BuildMenus();
  void BuildPanels();
  // Whether a client point lies in the view.
  bool InView(int X, int Y) const;
  // The view pixel's index in the depth buffer and the texel maps, and
  // whether it shows a pixel of the current skin (u, v then set).
  bool SkinPixelAt(int x, int y, int32_t& u, int32_t& v) const;
  // The skin the painter paints, or null when the model has no such skin.
  uint8_t* CurrentSkinPixels() const;
  // Copies the view pixels of a rectangle (max ends left out) to the screen.
  void CopyToScreen(int32_t minX, int32_t minY, int32_t maxX, int32_t maxY);
  void BeginStroke(Qt::MouseButton Button, const brv::ShiftState& Shift, int X, int Y);
  void Dab(int X, int Y);
  void PickColor(const brv::ShiftState& Shift, int X, int Y);
  void EndStroke();
  // The main window's view, the skin editor and this window after an undo
  // or redo step.
  void PostRedraws();
  // Steps the fore colour's selection by one item.
  void StepForeColor(int by);
  // The presses on the palette list; true for those it takes.
  bool ColorListMouseFilter(QObject* watched, QEvent* e);
  void LoadPaintTable();

  QToolButton* FCurrentToolButton = nullptr;
  QToolButton* FPreviousToolButton = nullptr;
  TDIBitmap8 FView;
  int32_t FViewWidth = 0, FViewHeight = 0;
  int32_t FViewCentreX = 0, FViewCentreY = 0;
  std::vector<int16_t> FTexelU, FTexelV;

  QWidget* FClient = nullptr;
  QImage FScreen;
  // The 3D pass's working arrays between renders.
  brv::ModelPassStorage FPassStorage;
  int FCursorId = 0;
  // A key is handled once, by the first receiver in the window.
  bool FKeySeen = false;
};

inline TSkinPainterForm* SkinPainterForm = nullptr;
