/*
 * Checks the window message layer built on Qt events: the fixed message numbers, the order of
 * delivery and the handling of a null receiver. A small QObject records what reaches it, so the
 * tests can tell a message sent at once from one left in Qt's queue.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QObject>
#include <vector>

#include "platform/WindowMessages.h"

namespace brv {
namespace {

// Records and consumes events from QEvent::User upwards and leaves Qt's own to QObject. A custom
// event that is no MessageEvent would enter the list but leave lastMessage unchanged.
class Receiver : public QObject {
 public:
  bool event(QEvent* e) override {
    if (e->type() >= QEvent::User) {
      seen.push_back(static_cast<int>(e->type()));
      if (auto* m = dynamic_cast<MessageEvent*>(e)) lastMessage = m->Message();
      return true;
    }
    return QObject::event(e);
  }
  std::vector<int> seen;
  int lastMessage = 0;
};

TEST(WindowMessagesTest, NumbersAreTheProgramsOwnAndFreeInQt) {
  EXPECT_EQ(UM_SKINSCHANGED, 0x2341);
  EXPECT_EQ(UM_FRAMECHANGED, 0x2342);
  EXPECT_EQ(UM_FILENAMECHANGED, 0x2343);
  EXPECT_EQ(UM_REDRAW, 0x2344);
  EXPECT_EQ(UM_STOPCAMERA, 0x2345);
  EXPECT_EQ(UM_SELECTIONCHANGED, 0x2347);
  EXPECT_EQ(UM_MODELCHANGED, 0x2348);
  EXPECT_EQ(UM_FRAMECOUNTCHANGED, 0x234B);
  EXPECT_EQ(UM_PALETTELOADED, 0x234D);
  // Must come before the request below, since registerEventType grants a wanted number that is
  // still free.
  EXPECT_TRUE(ReserveWindowMessages());
  // Reserved: Qt hands out other numbers to anyone who asks for these.
  EXPECT_NE(QEvent::registerEventType(UM_REDRAW), UM_REDRAW);
}

TEST(WindowMessagesTest, SentRunsAtOncePostedAfterTheCurrentHandler) {
  Receiver r;
  PostMessage(&r, UM_FILENAMECHANGED);
  PostMessage(&r, UM_REDRAW);
  EXPECT_TRUE(SendMessage(&r, UM_MODELCHANGED));
  EXPECT_EQ(r.seen, (std::vector<int>{UM_MODELCHANGED}));
  EXPECT_EQ(r.lastMessage, UM_MODELCHANGED);
  // No event loop runs here, so the queue is emptied by hand, for this receiver only and in
  // posting order.
  QCoreApplication::sendPostedEvents(&r);
  EXPECT_EQ(r.seen, (std::vector<int>{UM_MODELCHANGED, UM_FILENAMECHANGED, UM_REDRAW}));
}

TEST(WindowMessagesTest, NullReceiverIsIgnored) {
  PostMessage(nullptr, UM_REDRAW);
  EXPECT_FALSE(SendMessage(nullptr, UM_REDRAW));
}

}  // namespace
}  // namespace brv
