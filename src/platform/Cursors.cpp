/*
 * Paints the custom cursors into small transparent images, keeps them in one map by id, and
 * manages the program-wide override cursor and the wrap at the screen edge. The map is filled in
 * one go the first time a custom cursor is asked for, or earlier by InstallCustomCursors, and
 * lookups then only read it. SetScreenCursor tracks the current id in g_screenCursor, so Qt's
 * stack of override cursors stays in step only if changes go through it.
 */
#include "platform/Cursors.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QScreen>
#include <map>

namespace brv {
namespace {

constexpr int kSize = 32;

struct CustomCursor {
  QImage image;
  QPoint hotSpot;
  QCursor cursor;
};

// A local static, so the map is constructed on the first call and not during static
// initialisation. An empty map means that nothing has been installed yet.
std::map<int, CustomCursor>& Cursors() {
  static std::map<int, CustomCursor> cursors;
  return cursors;
}

// Strokes a path white under black, so the cursor shows on any background.
void Outlined(QPainter& p, const QPainterPath& path, bool fillWhite) {
  p.setBrush(fillWhite ? QBrush(Qt::white) : QBrush(Qt::NoBrush));
  // The white stroke is 3 pixels wide and the black one 1, which leaves a pixel of white on either
  // side. The order matters: white drawn second would cover the black line.
  p.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.drawPath(path);
  p.setPen(QPen(Qt::black, 1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.drawPath(path);
}

void DrawArrow(QPainter& p) {
  QPainterPath arrow;
  arrow.moveTo(1, 1);
  arrow.lineTo(1, 17);
  arrow.lineTo(5, 13);
  arrow.lineTo(8, 20);
  arrow.lineTo(11, 19);
  arrow.lineTo(8, 12);
  arrow.lineTo(13, 12);
  arrow.closeSubpath();
  p.setBrush(Qt::white);
  p.setPen(QPen(Qt::black, 1));
  p.drawPath(arrow);
}

// dir must have length 1, since it scales the head directly: 3 pixels long and 5 wide at the base.
// A tip at (22, 16) with dir (1, 0) gives side (0, 1) and base corners (19, 18.5) and (19, 13.5).
QPainterPath ArrowHead(QPointF tip, QPointF dir) {
  QPointF side(-dir.y(), dir.x());
  QPainterPath head;
  head.moveTo(tip);
  head.lineTo(tip - dir * 3 + side * 2.5);
  head.lineTo(tip - dir * 3 - side * 2.5);
  head.closeSubpath();
  return head;
}

// A cross of four arrows around a centre: moving and panning.
QPainterPath FourWay(QPointF c, double r) {
  QPainterPath path;
  path.moveTo(c.x() - r, c.y());
  path.lineTo(c.x() + r, c.y());
  path.moveTo(c.x(), c.y() - r);
  path.lineTo(c.x(), c.y() + r);
  path.addPath(ArrowHead({c.x() + r, c.y()}, {1, 0}));
  path.addPath(ArrowHead({c.x() - r, c.y()}, {-1, 0}));
  path.addPath(ArrowHead({c.x(), c.y() + r}, {0, 1}));
  path.addPath(ArrowHead({c.x(), c.y() - r}, {0, -1}));
  return path;
}

// Four ticks from `from` to `to` pixels out of the centre, up, down, left, right.
void AddCrossTicks(QPainterPath& path, QPointF c, double from, double to) {
  for (QPointF d : {QPointF(1, 0), QPointF(-1, 0), QPointF(0, 1), QPointF(0, -1)}) {
    path.moveTo(c + d * from);
    path.lineTo(c + d * to);
  }
}

// The badge beside the arrow that tells the tool.
void DrawBadge(QPainter& p, int id) {
  const QPointF c(22, 22);
  QPainterPath path;
  switch (id) {
    case ARROWMINUS:
      path.addRect(16, 21, 12, 2);
      Outlined(p, path, true);
      break;
    case ARROWROTATE:
      // Qt counts angles counter-clockwise from three o'clock, so the arc starts at the top, (22,
      // 16), and runs by the left and the bottom to the right side. The arrow head sits on the
      // start and points into the open quarter.
      path.arcMoveTo(QRectF(16, 16, 12, 12), 90);
      path.arcTo(QRectF(16, 16, 12, 12), 90, 270);
      Outlined(p, path, false);
      Outlined(p, ArrowHead({22, 16}, {1, 0}), true);
      break;
    case ARROWSCALE:
      path.addRect(15, 15, 13, 13);
      path.addRect(15, 22, 6, 6);
      Outlined(p, path, false);
      break;
    case ARROWMOVE:
      Outlined(p, FourWay(c, 6), true);
      break;
    case ARROWSELECT: {
      // Drawn without Outlined because its black stroke is solid, and this frame needs a dotted
      // one over the white.
      p.setBrush(Qt::NoBrush);
      p.setPen(QPen(Qt::white, 3));
      p.drawRect(15, 15, 13, 11);
      p.setPen(QPen(Qt::black, 1, Qt::DotLine));
      p.drawRect(15, 15, 13, 11);
      break;
    }
    case ARROWTRI:
      path.moveTo(22, 15);
      path.lineTo(29, 28);
      path.lineTo(15, 28);
      path.closeSubpath();
      Outlined(p, path, false);
      break;
    case ARROWVERT:
      path.addEllipse(c, 3, 3);
      AddCrossTicks(path, c, 5, 8);
      Outlined(p, path, true);
      break;
    case ARROWORIGIN:
      path.addEllipse(c, 6, 6);
      AddCrossTicks(path, c, 0, 8);
      Outlined(p, path, false);
      break;
    // ARROWNORM ends up here and stays a plain arrow without a badge.
    default:
      break;
  }
}

// A pencil from its tip at the lower left, for painting.
void DrawPencil(QPainter& p) {
  QPainterPath body;
  body.moveTo(1, 30);
  body.lineTo(3, 22);
  body.lineTo(22, 3);
  body.lineTo(28, 9);
  body.lineTo(9, 28);
  body.closeSubpath();
  body.moveTo(3, 22);
  body.lineTo(9, 28);
  body.moveTo(19, 6);
  body.lineTo(25, 12);
  Outlined(p, body, true);
}

// An eyedropper from its tip at the lower left, for picking a colour.
void DrawDropper(QPainter& p) {
  QPainterPath tube;
  tube.moveTo(1, 30);
  tube.lineTo(2, 26);
  tube.lineTo(16, 12);
  tube.lineTo(19, 15);
  tube.lineTo(5, 29);
  tube.closeSubpath();
  Outlined(p, tube, true);
  QPainterPath bulb;
  bulb.addEllipse(QPointF(23, 8), 5, 5);
  bulb.moveTo(14, 10);
  bulb.lineTo(21, 17);
  Outlined(p, bulb, false);
  // Outlined leaves its thin black pen set, so this smaller ellipse is black throughout, inside
  // the bulb's outline.
  p.setBrush(Qt::black);
  p.drawEllipse(QPointF(23, 8), 4, 4);
}

CustomCursor Make(int id) {
  CustomCursor c;
  c.image = QImage(kSize, kSize, QImage::Format_ARGB32_Premultiplied);
  c.image.fill(Qt::transparent);
  QPainter p(&c.image);
  p.setRenderHint(QPainter::Antialiasing, false);
  // The arrow's tip, as DrawArrow starts its path at (1, 1). A case that draws another shape must
  // move the hot spot to that shape's own point, as the pencil and dropper do with (1, 30).
  c.hotSpot = QPoint(1, 1);
  switch (id) {
    case ARROWPAN:
      Outlined(p, FourWay(QPointF(15.5, 15.5), 12), true);
      c.hotSpot = QPoint(15, 15);
      break;
    case ARROWDRAW:
      DrawPencil(p);
      c.hotSpot = QPoint(1, 30);
      break;
    case ARROWDROPPER:
      DrawDropper(p);
      c.hotSpot = QPoint(1, 30);
      break;
    default:
      DrawArrow(p);
      DrawBadge(p, id);
      break;
  }
  // Painting has to end before the image is read for the pixmap and before c leaves the function,
  // since the painter works on c.image.
  p.end();
  c.cursor = QCursor(QPixmap::fromImage(c.image), c.hotSpot.x(), c.hotSpot.y());
  return c;
}

int g_screenCursor = crDefault;

}  // namespace

void InstallCustomCursors() {
  if (!Cursors().empty()) return;
  // The ids are negative and run downwards, from -21 to -32. A new cursor must extend this
  // unbroken range, or the loop will not build it.
  for (int id = ARROWNORM; id >= ARROWDROPPER; --id) Cursors().emplace(id, Make(id));
}

QImage CustomCursorImage(int id, QPoint* hotSpot) {
  InstallCustomCursors();
  auto it = Cursors().find(id);
  if (it == Cursors().end()) return {};
  // Written only for a known id; otherwise the caller's point keeps its old value.
  if (hotSpot) *hotSpot = it->second.hotSpot;
  return it->second.image;
}

QCursor ScreenCursor(int id) {
  // Built-in ids are answered first, so asking for one does not build the custom images.
  switch (id) {
    case crHourGlass:
      return QCursor(Qt::WaitCursor);
    case crCross:
      return QCursor(Qt::CrossCursor);
    case crDefault:
    case crArrow:
      return QCursor(Qt::ArrowCursor);
    default:
      break;
  }
  InstallCustomCursors();
  auto it = Cursors().find(id);
  return it == Cursors().end() ? QCursor(Qt::ArrowCursor) : it->second.cursor;
}

void SetScreenCursor(int id) {
  // Qt stacks override cursors, and this function keeps at most one on the stack. Setting the same
  // id again must not push a second, and going from crHourGlass to crCross pops the first before
  // pushing the next. crDefault stands for an empty stack, so it is neither pushed nor popped.
  if (id == g_screenCursor) return;
  if (g_screenCursor != crDefault) QApplication::restoreOverrideCursor();
  g_screenCursor = id;
  if (id != crDefault) QApplication::setOverrideCursor(ScreenCursor(id));
}

int ScreenCursorId() { return g_screenCursor; }

// Nesting works because each object remembers the id it found. An inner one finds crHourGlass and
// puts back crHourGlass, which changes nothing; the outer one then returns to crDefault.
ScopedHourglass::ScopedHourglass() : previous_(ScreenCursorId()) { SetScreenCursor(crHourGlass); }
ScopedHourglass::~ScopedHourglass() { SetScreenCursor(previous_); }

QPoint WrapCursorAtScreenEdge(const QPoint& globalPos) {
  QScreen* screen = QGuiApplication::screenAt(globalPos);
  if (!screen) screen = QGuiApplication::primaryScreen();
  if (!screen) return {};
  const QRect g = screen->geometry();
  QPoint target = globalPos;
  // QRect's right() is left + width - 1, the last pixel column. On a screen 1920 wide starting at
  // 0, x = 1919 moves to 2 and the result is (-1917, 0). Landing 2 pixels inside keeps the new
  // position from touching the opposite edge and wrapping straight back.
  if (globalPos.x() == g.right())
    target.setX(g.left() + 2);
  else if (globalPos.y() == g.bottom())
    target.setY(g.top() + 2);
  else if (globalPos.x() == g.left())
    target.setX(g.right() - 2);
  else if (globalPos.y() == g.top())
    target.setY(g.bottom() - 2);
  else
    return {};
  QCursor::setPos(screen, target);
  // Some windowing systems (Wayland among them) do not let a program move
  // the cursor: then the drag simply stops at the edge.
  if (QCursor::pos(screen) != target) return {};
  return target - globalPos;
}

}  // namespace brv
