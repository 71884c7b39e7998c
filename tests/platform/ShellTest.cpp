/*
 * Checks the desktop side of the program: dropped files, opening links and files, font fallback
 * and the help window. The shell tests stand alone, while the help tests share the one application
 * object and its help window, so their fixture puts the help file path back and hides the window
 * after each test.
 */
#include <gtest/gtest.h>

#include <QDesktopServices>
#include <QFontDatabase>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QTextBlock>
#include <QTextBrowser>
#include <QUrl>

#include "platform/Application.h"
#include "platform/Help.h"
#include "platform/Shell.h"
#include "support/PlatformAnswers.h"
#include "support/TestData.h"

namespace brv {
namespace {

// Only file URLs count: the web address between the two files is skipped without disturbing their
// order, and plain text that looks like a path is no dropped file.
TEST(ShellTest, DroppedLocalFilesBecomePathsInOrder) {
  QMimeData data;
  data.setUrls({QUrl::fromLocalFile("/models/a b.md2"), QUrl("https://example.org/x.md2"),
                QUrl::fromLocalFile("/models/ü.brm")});
  EXPECT_EQ(DroppedFilePaths(&data), (std::vector<std::string>{"/models/a b.md2", "/models/ü.brm"}));
  EXPECT_TRUE(HasDroppedFiles(&data));
  QMimeData text;
  text.setText("/models/a.md2");
  EXPECT_TRUE(DroppedFilePaths(&text).empty());
  EXPECT_FALSE(HasDroppedFiles(&text));
  EXPECT_FALSE(HasDroppedFiles(nullptr));
}

// Stands in for the desktop's programs. Qt calls the handler by its slot name, so the class needs
// Q_OBJECT and the moc file included at the end.
class UrlCatcher : public QObject {
  Q_OBJECT
 public slots:
  void Open(const QUrl& url) { urls.push_back(url); }

 public:
  std::vector<QUrl> urls;
};

TEST(ShellTest, OpenGoesToTheDesktopsHandler) {
  UrlCatcher catcher;
  for (const char* scheme : {"https", "mailto", "file"})
    QDesktopServices::setUrlHandler(scheme, &catcher, "Open");
  EXPECT_TRUE(ShellOpen("https://example.org/bravik"));
  EXPECT_TRUE(ShellOpen("mailto:feedback@example.org?Subject=Bravik: "));
  EXPECT_TRUE(ShellOpen("/tmp/model files/a.bmp"));
  EXPECT_FALSE(ShellOpen(""));
  EXPECT_FALSE(ShellOpen("no scheme"));
  // Handlers are global to the process and the catcher is local, so they are removed before the
  // assertion below, which can leave the test early.
  for (const char* scheme : {"https", "mailto", "file"}) QDesktopServices::unsetUrlHandler(scheme);
  ASSERT_EQ(catcher.urls.size(), 3u);
  EXPECT_EQ(catcher.urls[0].host(), "example.org");
  EXPECT_EQ(catcher.urls[1].scheme(), "mailto");
  // The trailing blank of the subject must survive the trip through the URL.
  EXPECT_EQ(catcher.urls[1].query(QUrl::FullyDecoded), "Subject=Bravik: ");
  EXPECT_EQ(catcher.urls[2].toLocalFile(), "/tmp/model files/a.bmp");
}

TEST(ShellTest, WindowsFontsFallBackToTheSystemSansSerif) {
  QFont arial = FormFont("Arial", 8, true, true);
  EXPECT_TRUE(arial.bold());
  EXPECT_TRUE(arial.italic());
  EXPECT_EQ(arial.pointSize(), 8);
  EXPECT_EQ(arial.styleHint(), QFont::SansSerif);
  // The fallback applies only where the font is not installed, so the family is checked only on
  // such machines; size, style and hint must hold everywhere.
  if (!QFontDatabase::hasFamily("Arial")) {
    EXPECT_EQ(arial.family(), QFontDatabase::systemFont(QFontDatabase::GeneralFont).family());
  }
  QFont sans = FormFont("MS Sans Serif", 8);
  if (!QFontDatabase::hasFamily("MS Sans Serif")) {
    EXPECT_EQ(sans.family(), QFontDatabase::systemFont(QFontDatabase::GeneralFont).family());
  }
  EXPECT_EQ(FormFont("Courier New", 10).family(), "Courier New");  // other names stay
}

class HelpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    app = Application::Instance();
    ASSERT_NE(app, nullptr);
    saved = app->HelpFile();
    app->SetHelpFile(test::SourceDir() + "/data/brv-help.html");
  }
  void TearDown() override {
    app->SetHelpFile(saved);
    app->Help().hide();
  }
  Application* app = nullptr;
  std::string saved;
};

TEST_F(HelpTest, ContentsShowsTheShippedHelpFromTheTop) {
  ASSERT_TRUE(ShowHelp(HELP_CONTENTS));
  HelpWindow& w = TheHelpWindow();
  EXPECT_TRUE(w.isVisible());
  EXPECT_EQ(w.windowTitle(), "Bravik Help");
  EXPECT_TRUE(w.Browser()->toPlainText().startsWith("Bravik Help"));
  EXPECT_EQ(w.Browser()->textCursor().position(), 0);
  EXPECT_GE(w.Topics().size(), 8);
}

TEST_F(HelpTest, KeywordSearchListsMatchingTopicsAndGoesToThem) {
  ASSERT_TRUE(ShowHelp(HELP_FINDER));
  HelpWindow& w = TheHelpWindow();
  EXPECT_TRUE(w.isVisible());
  // Setting the text filters the list at once, with no event loop running. The match ignores case
  // and finds part of a title.
  w.KeywordEdit()->setText("SKIN");
  QStringList shown;
  for (int i = 0; i < w.TopicList()->count(); ++i) shown << w.TopicList()->item(i)->text();
  EXPECT_EQ(shown, (QStringList{"Skins", "Skin painter"}));
  // A topic can be reached by a part of its title, here the second word of "Skin painter".
  EXPECT_TRUE(w.GoToTopic("painter"));
  EXPECT_EQ(w.Browser()->textCursor().block().text(), "Skin painter");
  EXPECT_FALSE(w.GoToTopic("no such topic"));
  w.KeywordEdit()->clear();
  EXPECT_EQ(w.TopicList()->count(), w.Topics().size());
}

TEST_F(HelpTest, MissingHelpFileIsReported) {
  // The recorder has to exist before ShowHelp, so that the error box is caught and its text can be
  // checked for the file's name.
  test::MessageRecorder boxes;
  app->SetHelpFile(test::MakeTempDir() + "/missing.html");
  EXPECT_FALSE(ShowHelp(HELP_CONTENTS));
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_NE(boxes.boxes[0].text.find("missing.html"), std::string::npos);
  EXPECT_EQ(boxes.boxes[0].caption, "Bravik");
}

}  // namespace
}  // namespace brv

#include "ShellTest.moc"
