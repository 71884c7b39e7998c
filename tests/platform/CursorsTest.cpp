/*
 * Checks the custom cursor images, the hourglass shown over the whole application, and the jump of
 * the mouse between opposite screen edges. The hourglass is read back through QApplication's
 * override cursor, which is global state, so it has to be cleared again before a test ends.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <set>
#include <stdexcept>

#include "platform/Cursors.h"

namespace brv {
namespace {

size_t ImageHash(const QImage& image) {
  return qHash(QByteArray(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes()));
}

TEST(CursorsTest, TwelveDistinctCustomCursorsOfOurOwn) {
  std::set<size_t> contents;
  // The ids count downwards, hence the decrement.
  for (int id = ARROWNORM; id >= ARROWDROPPER; --id) {
    QPoint hot;
    QImage image = CustomCursorImage(id, &hot);
    ASSERT_FALSE(image.isNull()) << id;
    EXPECT_EQ(image.size(), QSize(32, 32));
    ASSERT_TRUE(image.rect().contains(hot)) << id;
    EXPECT_GT(image.pixelColor(hot).alpha(), 0) << id << ": the hot spot lies on the drawing";
    // The top right corner must be transparent; the conversion gives the image an alpha channel in
    // a known format.
    EXPECT_EQ(image.convertToFormat(QImage::Format_ARGB32).pixelColor(31, 0).alpha(), 0) << id;
    contents.insert(ImageHash(image));
    EXPECT_EQ(ScreenCursor(id).shape(), Qt::BitmapCursor) << id;
    EXPECT_EQ(ScreenCursor(id).hotSpot(), hot) << id;
  }
  EXPECT_EQ(contents.size(), 12u);  // no two alike
  EXPECT_TRUE(CustomCursorImage(-20).isNull());
  EXPECT_TRUE(CustomCursorImage(-33).isNull());
  EXPECT_EQ(ScreenCursor(-33).shape(), Qt::ArrowCursor);
  EXPECT_EQ(ScreenCursor(crHourGlass).shape(), Qt::WaitCursor);
}

TEST(CursorsTest, HourglassIsQtsWaitCursorOverEveryWindow) {
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  SetScreenCursor(crHourGlass);
  ASSERT_NE(QApplication::overrideCursor(), nullptr);
  EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
  // Qt keeps override cursors on a stack, so pushing a second one here would leave the first in
  // place after the single reset.
  SetScreenCursor(crHourGlass);  // setting it twice needs one reset
  SetScreenCursor(crDefault);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  EXPECT_EQ(ScreenCursorId(), crDefault);
  try {
    ScopedHourglass busy;
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    // The exception leaves the scope of the guard, whose destructor has to take the hourglass
    // away.
    throw std::runtime_error("failed");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(CursorsTest, WrapMovesTheCursorToTheOppositeEdge) {
  QScreen* screen = QGuiApplication::primaryScreen();
  ASSERT_NE(screen, nullptr);
  // QRect::right() is left + width - 1. On a screen 1920 wide that starts at 0, the right edge is
  // 1919 and the offset -1917, so the cursor lands at 2, clear of the left edge.
  const QRect g = screen->geometry();
  struct Case {
    QPoint at;
    QPoint offset;
  };
  const Case cases[] = {
      {{g.right(), g.center().y()}, {-(g.width() - 3), 0}},
      {{g.center().x(), g.bottom()}, {0, -(g.height() - 3)}},
      {{g.left(), g.center().y()}, {g.width() - 3, 0}},
      {{g.center().x(), g.top()}, {0, g.height() - 3}},
      {{g.right(), g.bottom()}, {-(g.width() - 3), 0}},  // a corner: right edge first
      {g.center(), {0, 0}},
  };
  for (const Case& c : cases) {
    QCursor::setPos(screen, c.at);
    if (QCursor::pos(screen) != c.at) GTEST_SKIP() << "this windowing system does not move the cursor";
    QPoint offset = WrapCursorAtScreenEdge(c.at);
    EXPECT_EQ(offset, c.offset) << c.at.x() << "," << c.at.y();
    EXPECT_EQ(QCursor::pos(screen), c.at + c.offset);
  }
}

}  // namespace
}  // namespace brv
