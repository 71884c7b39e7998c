/*
 * Checks the application object's title and help file, and how exceptions from Qt event handlers
 * are turned into message boxes. A MessageRecorder takes the boxes, so nothing waits for a click.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QObject>
#include <stdexcept>

#include "platform/Application.h"
#include "support/PlatformAnswers.h"

namespace brv {
namespace {

// Throws a standard exception for the first user event and an int for the second, then handles the
// third. The count goes up before the throw, so failed events are counted too.
class Thrower : public QObject {
 public:
  bool event(QEvent* e) override {
    if (e->type() == QEvent::User) {
      ++handled;
      if (handled == 1) throw std::runtime_error("Out of memory");
      if (handled == 2) throw 42;
      return true;
    }
    return QObject::event(e);
  }
  int handled = 0;
};

TEST(ApplicationTest, TitleAndHelpFile) {
  Application* app = Application::Instance();
  ASSERT_NE(app, nullptr);
  EXPECT_EQ(app->Title(), "Bravik");
  EXPECT_EQ(ApplicationTitle(), "Bravik");
  EXPECT_EQ(QCoreApplication::applicationName(), "Bravik");
  EXPECT_NE(app->HelpFile().find("brv-help.html"), std::string::npos);
}

// Captions are shown exactly as given: no display name of the application is
// set, which the X11 platform would append to every window title. Without
// one, the display name follows the application name.
TEST(ApplicationTest, NoDisplayNameIsAddedToCaptions) {
  QCoreApplication::setApplicationName("probe");
  EXPECT_EQ(QGuiApplication::applicationDisplayName(), "probe");
  // SetTitle also sets the application name, which replaces the "probe" from above for the tests
  // that follow.
  Application::Instance()->SetTitle("Bravik");
  EXPECT_EQ(QGuiApplication::applicationDisplayName(), "Bravik");
  EXPECT_EQ(ApplicationTitle(), "Bravik");
}

TEST(ApplicationTest, ExceptionFromAHandlerIsShownAndTheLoopGoesOn) {
  test::MessageRecorder boxes;
  Thrower t;
  QEvent e(QEvent::User);
  EXPECT_FALSE(QCoreApplication::sendEvent(&t, &e));
  QCoreApplication::postEvent(&t, new QEvent(QEvent::User));
  QCoreApplication::postEvent(&t, new QEvent(QEvent::User));
  // Both posted events are delivered in this one call. If the int left the loop, the third event
  // would not be handled here and the count would stop at 2.
  QCoreApplication::sendPostedEvents(&t);
  EXPECT_EQ(t.handled, 3);
  ASSERT_EQ(boxes.boxes.size(), 2u);
  EXPECT_EQ(boxes.boxes[0].text, "Out of memory.");
  EXPECT_EQ(boxes.boxes[0].caption, "Bravik");
  EXPECT_EQ(boxes.boxes[0].buttons, MB_OK);
  EXPECT_EQ(boxes.boxes[1].text, "Unknown exception.");
}

TEST(ApplicationTest, ExceptionBoxKeepsAClosingFullStop) {
  test::MessageRecorder boxes;
  Application::ShowException("Disk full.");
  Application::ShowException("");
  ASSERT_EQ(boxes.boxes.size(), 2u);
  EXPECT_EQ(boxes.boxes[0].text, "Disk full.");
  // An empty text stays empty and gets no full stop.
  EXPECT_EQ(boxes.boxes[1].text, "");
}

}  // namespace
}  // namespace brv
