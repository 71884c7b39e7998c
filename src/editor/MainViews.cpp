// The four views of the main window: their layout around the split point, the
// view bitmaps, the paint handler with its dirty flags, and the geometry
// queries of the mouse tools.
#include <QScrollBar>
#include <QToolButton>
#include <QLabel>
#include <QWidget>

#include <algorithm>

#include "editor/Main.h"
#include "editor/ViewArea.h"
#include "editor/ViewRender.h"
#include "platform/DibDisplay.h"

int TMainForm::ClientWidth() const { return FClient->width(); }

int TMainForm::ClientHeight() const { return FClient->height(); }

// The left and top sizes are truncated shares of the area beside the side panel and above the
// bottom panel, and the right and bottom views take the remainder, so rounding loses no pixel: 801
// pixels at a split of 0.5 give 400 and 401. The clamps keep sizes at zero when the window is
// smaller than its panels.
void TMainForm::CalcViewLayout() {
  int w = ClientWidth() - PanelWidth;
  int h = ClientHeight() - BottomPanel->height();
  FLeftWidth = std::max(0, static_cast<int32_t>(static_cast<float>(w) * FSplitX));
  FRightWidth = std::max(0, w - FLeftWidth);
  FTopHeight = std::max(0, static_cast<int32_t>(static_cast<float>(h) * FSplitY));
  FBottomHeight = std::max(0, h - FTopHeight);
  FHalfLeftWidth = FLeftWidth / 2;
  FHalfRightWidth = FRightWidth / 2;
  FHalfTopHeight = FTopHeight / 2;
  FHalfBottomHeight = FBottomHeight / 2;
}

// Index order is fixed: 0 top left, 1 bottom left, 2 bottom right, 3 top right. ViewRect and the
// ViewDirty flags use the same order, so a change here must be made there too. CalcViewLayout has
// to run first.
void TMainForm::ResizeViewBitmaps() {
  ViewBitmaps[0].SetSize(FLeftWidth, FTopHeight);
  ViewBitmaps[1].SetSize(FLeftWidth, FBottomHeight);
  ViewBitmaps[2].SetSize(FRightWidth, FBottomHeight);
  ViewBitmaps[3].SetSize(FRightWidth, FTopHeight);
}

QRect TMainForm::ViewRect(int bitmapIndex) const {
  switch (bitmapIndex) {
    case 0: return QRect(PanelWidth, 0, FLeftWidth, FTopHeight);
    case 1: return QRect(PanelWidth, FTopHeight, FLeftWidth, FBottomHeight);
    case 2: return QRect(PanelWidth + FLeftWidth, FTopHeight, FRightWidth, FBottomHeight);
    default: return QRect(PanelWidth + FLeftWidth, 0, FRightWidth, FTopHeight);
  }
}

// A new image replaces the old one when the client size changes, and it starts black, so earlier
// view images are gone until they are drawn again.
void TMainForm::EnsureScreen() {
  if (FScreen.size() == FClient->size()) return;
  QImage screen(FClient->size(), QImage::Format_RGB32);
  screen.fill(Qt::black);
  FScreen = screen;
}

void TMainForm::DrawToScreen(const TDIBitmap8& bitmap, int x, int y) {
  EnsureScreen();
  // A window without a client area yet has nothing to show.
  if (FScreen.isNull() || !bitmap.bits) return;
  brv::DibToTarget(bitmap, brv::TargetOf(FScreen), x, y);
  // The pixels are already in FScreen; this only schedules a repaint of the rectangle they cover.
  FClient->update(QRect(x, y, bitmap.width, bitmap.height));
}

void TMainForm::BlitViews() {
  for (int i = 0; i < 4; ++i) {
    if (!ViewDirty[i]) continue;
    QRect r = ViewRect(i);
    DrawToScreen(ViewBitmaps[i], r.x(), r.y());
  }
}

void TMainForm::ApplyPanelWidth() {
  SidePanel->setFixedWidth(PanelWidth);
  SidePanel->resize(PanelWidth, SidePanel->height());
  // During the start-up the views are laid out once it has finished.
  if (FReady) ResizeViews();
}

// The order matters: sizes are computed first, then the bitmaps take them, and only then are the
// views rendered into those bitmaps.
void TMainForm::ResizeViews() {
  // Nothing is laid out before the window is on the screen.
  if (!FShown || !isVisible()) return;
  if (!FClosing) {
    TimeScroll->setFixedWidth(std::max(0, BottomPanel->width() - 3));
    // The scroll bar counts frames from zero, so 198 frames give a maximum of 197, and a model
    // without frames gives 0 instead of -1.
    TimeScroll->setMaximum(std::max(0, MainModel.header.num_frames - 1));
  }
  bool wide = width() >= 624;
  Label3->setVisible(wide);
  GridSizeLabel->setVisible(wide);
  CalcViewLayout();
  ResizeViewBitmaps();
  UpdateViewOptions(this);
  std::array<bool, 4> views;
  for (int i = 0; i < 4; ++i) views[i] = ViewDirty[i] != 0;
  RenderAndShowViews(views);
  std::fill(std::begin(ViewDirty), std::end(ViewDirty), 1);
}

// The dirty flags last for one paint: they are copied for the renderer and then all set again, so
// a caller that wants fewer views drawn must clear flags before each call.
void TMainForm::FormPaint(QObject*) {
  if (!FReady) return;
  if (TimeScroll->maximum() >= CurrentFrame) TimeScroll->setValue(CurrentFrame);
  TimeScroll->setMaximum(std::max(0, MainModel.header.num_frames - 1));
  UpdateViewOptions(this);
  std::array<bool, 4> views;
  for (int i = 0; i < 4; ++i) views[i] = ViewDirty[i] != 0;
  // During camera play-back the play-back draws the 2D views itself; the
  // screen keeps their last images.
  if (PlayBut->isChecked()) views[0] = views[1] = views[2] = false;
  RenderAndShowViews(views);
  std::fill(std::begin(ViewDirty), std::end(ViewDirty), 1);
}

void TMainForm::Repaint3DView() {
  if (!FReady) return;
  UpdateViewOptions(this);
  RenderAndShowViews({false, false, false, true});
}

// Replaces whatever flags were pending and paints at once. Before FReady is set, FormPaint returns
// early and the flags stay as given here.
void TMainForm::RepaintViews(bool xy, bool zy, bool xz, bool view3d) {
  ViewDirty[0] = xy;
  ViewDirty[1] = zy;
  ViewDirty[2] = xz;
  ViewDirty[3] = view3d;
  FormPaint(this);
}

// The split is stored as a fraction, so the views keep their proportions when the window is
// resized: 200 pixels into an 800 pixel wide area gives 0.25. An axis without room keeps its old
// fraction, which also avoids dividing by zero.
void TMainForm::MoveSplitPoint(int x, int y) {
  int w = ClientWidth() - PanelWidth;
  int h = ClientHeight() - BottomPanel->height();
  // A split point dragged past the edge of the views keeps every view at
  // least zero pixels wide and high.
  if (w > 0) FSplitX = std::clamp(static_cast<float>(x - PanelWidth) / static_cast<float>(w), 0.0f, 1.0f);
  if (h > 0) FSplitY = std::clamp(static_cast<float>(y) / static_cast<float>(h), 0.0f, 1.0f);
  ResizeViews();
}

// The comparisons are strict, so a point on a dividing line, over the side panel or outside the
// views falls through to vw3D, just like a point in the 3D view itself.
uint8_t TMainForm::ViewAtPoint(int x, int y) const {
  int left = PanelWidth, mid = PanelWidth + FLeftWidth, right = mid + FRightWidth;
  int top = FTopHeight, bottom = FTopHeight + FBottomHeight;
  if (left < x && x < mid && 0 < y && y < top) return vwXY;
  if (left < x && x < mid && top < y && y < bottom) return vwZY;
  if (mid < x && x < right && top < y && y < bottom) return vwXZ;
  return vw3D;
}

void TMainForm::GetViewExtent(uint8_t view, int& width, int& height, int& halfWidth, int& halfHeight) const {
  switch (view) {
    case vwXY: width = FLeftWidth; height = FTopHeight; break;
    case vwZY: width = FLeftWidth; height = FBottomHeight; break;
    case vwXZ: width = FRightWidth; height = FBottomHeight; break;
    default: width = FRightWidth; height = FTopHeight; break;
  }
  halfWidth = width >> 1;
  halfHeight = height >> 1;
}

// The left width and top height returned are the same for all views; the caller decides from the
// view whether to subtract them, as ViewOffset does.
void TMainForm::GetViewOrigin(uint8_t view, int& leftWidth, int& topHeight, int& halfWidth,
                              int& halfHeight) const {
  int w, h;
  GetViewExtent(view, w, h, halfWidth, halfHeight);
  leftWidth = FLeftWidth;
  topHeight = FTopHeight;
}
