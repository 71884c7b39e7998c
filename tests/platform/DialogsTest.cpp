/*
 * Checks message boxes, file dialogs, modal forms and the host that passes the core's requests on
 * to them. Some tests install a recorder or answerer, which notes the request and replies at once.
 * Others open the real Qt dialog, whose call returns only after the dialog closes; for these
 * WhenModalShows must be called first, so that its timer can act from inside the nested loop. The
 * helpers for filters, start folders and extensions are called directly.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <functional>

#include "model/Host.h"
#include "platform/FileDialog.h"
#include "platform/MessageBox.h"
#include "platform/ModalForm.h"
#include "platform/PlatformHost.h"
#include "support/PlatformAnswers.h"
#include "support/TestData.h"

namespace brv {
namespace {

// Runs `act` on the modal window once the nested loop of a dialog shows it.
void WhenModalShows(std::function<void(QWidget*)> act) {
  // The timer has no parent and deletes itself. The actions passed in may hold references to a
  // test's locals, which stay alive because the dialog call blocks in the same scope.
  auto* timer = new QTimer;
  timer->setInterval(5);
  auto tries = std::make_shared<int>(0);
  QObject::connect(timer, &QTimer::timeout, [timer, tries, act] {
    QWidget* w = QApplication::activeModalWidget();
    // Gives up after 400 ticks of 5 ms, about two seconds, so a timer without a dialog does not
    // run on into later tests.
    if (!w && ++*tries < 400) return;
    // Stopped before the action runs, so that no further tick can act on the window a second time.
    // The deletion is deferred because this code is running inside the timer's own signal.
    timer->stop();
    timer->deleteLater();
    if (w) act(w);
  });
  timer->start();
}

TEST(MessageBoxTest, AnswererSeesTextCaptionAndButtonsAndAnswers) {
  test::MessageRecorder rec;
  rec.answers = {IDCANCEL};
  EXPECT_EQ(MessageBox("Do you wish to save your changes?", "Save Changes", MB_YESNOCANCEL), IDCANCEL);
  EXPECT_EQ(MessageBox("Overwrite?", "Confirm", MB_YESNO), IDNO);  // the queue is empty: No
  ASSERT_EQ(rec.boxes.size(), 2u);
  EXPECT_EQ(rec.boxes[0].text, "Do you wish to save your changes?");
  EXPECT_EQ(rec.boxes[0].caption, "Save Changes");
  EXPECT_EQ(rec.boxes[0].buttons, MB_YESNOCANCEL);
}

TEST(MessageBoxTest, RecorderRestoresThePreviousAnswerer) {
  test::MessageRecorder outer;
  {
    // While the inner recorder lives it takes the boxes alone; the outer one ends up with a single
    // box, not two.
    test::MessageRecorder inner;
    MessageBox("inner", "c");
    EXPECT_EQ(inner.boxes.size(), 1u);
  }
  MessageBox("outer", "c");
  ASSERT_EQ(outer.boxes.size(), 1u);
  EXPECT_EQ(outer.boxes[0].text, "outer");
}

// The real box: each button of each set gives its Windows result, and a box
// closed with Esc gives the set's closing answer.
TEST(MessageBoxTest, RealBoxGivesWindowsResults) {
  struct Case {
    int buttons;
    QMessageBox::StandardButton press;  // NoButton: Esc
    int expected;
  };
  const Case cases[] = {
      {MB_OK, QMessageBox::Ok, IDOK},          {MB_OK, QMessageBox::NoButton, IDOK},
      {MB_OKCANCEL, QMessageBox::Ok, IDOK},    {MB_OKCANCEL, QMessageBox::Cancel, IDCANCEL},
      {MB_OKCANCEL, QMessageBox::NoButton, IDCANCEL},
      {MB_YESNO, QMessageBox::Yes, IDYES},     {MB_YESNO, QMessageBox::No, IDNO},
      {MB_YESNO, QMessageBox::NoButton, IDNO}, {MB_YESNOCANCEL, QMessageBox::Yes, IDYES},
      {MB_YESNOCANCEL, QMessageBox::No, IDNO}, {MB_YESNOCANCEL, QMessageBox::Cancel, IDCANCEL},
      {MB_YESNOCANCEL, QMessageBox::NoButton, IDCANCEL},
  };
  for (const Case& c : cases) {
    std::string seenText, seenCaption;
    WhenModalShows([&](QWidget* w) {
      auto* box = qobject_cast<QMessageBox*>(w);
      ASSERT_NE(box, nullptr);
      seenText = box->text().toStdString();
      seenCaption = box->windowTitle().toStdString();
      // Esc must work for sets without a Cancel button as well: MB_OK then gives IDOK and MB_YESNO
      // gives IDNO.
      if (c.press == QMessageBox::NoButton) {
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(box, &esc);
      } else {
        box->button(c.press)->click();
      }
    });
    EXPECT_EQ(MessageBox("the text", "the caption", c.buttons), c.expected)
        << "buttons " << c.buttons << " press " << c.press;
    EXPECT_EQ(seenText, "the text");
    EXPECT_EQ(seenCaption, "the caption");
  }
}

TEST(PlatformHostTest, RoutesTheCoresMessagesAndDialogsAndHoldsTheBasePath) {
  // PlatformHost makes itself the current host when constructed and has to put this one back when
  // destroyed, which the last check compares.
  Host* before = &CurrentHost();
  {
    PlatformHost host;
    EXPECT_EQ(&CurrentHost(), &host);
    EXPECT_EQ(host.BasePath(), before->BasePath());  // the default until the editor sets it
    host.SetBasePath("/games/q2/baseq2/");
    EXPECT_EQ(CurrentHost().BasePath(), "/games/q2/baseq2/");
    std::string editorsBasePath = "/first/";
    // The source is asked on each BasePath call, so a change to the string after this line must
    // show. A later SetBasePath takes the place of the source.
    host.SetBasePathSource([&] { return editorsBasePath; });
    editorsBasePath = "/changed/";
    EXPECT_EQ(CurrentHost().BasePath(), "/changed/");
    host.SetBasePath("/games/q2/baseq2/");
    EXPECT_EQ(CurrentHost().BasePath(), "/games/q2/baseq2/");

    test::MessageRecorder boxes;
    boxes.answers = {IDYES};
    EXPECT_EQ(brv::Message("Error Loading file: x.md2", "Error", MB_YESNO), IDYES);
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].caption, "Error");

    test::FileDialogRecorder dialogs;
    dialogs.Answer("/tmp/skin");
    dialogs.Cancel();
    FileDialogRequest req;
    req.save = true;
    req.filter = "PCX Files (*.PCX)|*.PCX";
    req.defaultExt = "PCX";
    req.overwritePrompt = true;
    // The answer "/tmp/skin" has no extension, so the default "PCX" is added in lower case. The
    // second request meets the queued cancel, which comes back as nullopt and not as an empty
    // path.
    EXPECT_EQ(CurrentHost().FileDialog(req), std::optional<std::string>("/tmp/skin.pcx"));
    EXPECT_EQ(CurrentHost().FileDialog(req), std::nullopt);
    ASSERT_EQ(dialogs.dialogs.size(), 2u);
    EXPECT_TRUE(dialogs.dialogs[0].save);
    EXPECT_TRUE(dialogs.dialogs[0].overwritePrompt);
    EXPECT_FALSE(dialogs.dialogs[0].multiSelect);
  }
  EXPECT_EQ(&CurrentHost(), before);
}

TEST(FileDialogTest, ParsesWindowsFiltersAndMatchesInAnyCase) {
  // Descriptions and pattern lists alternate between the bars, and semicolons part the patterns of
  // one list.
  auto filters = ParseFileFilter("Quake Models (*.MD2, *.BRM, *.MDL)|*.MD2;*.BRM;*.MDL|All Files|*.*");
  ASSERT_EQ(filters.size(), 2u);
  EXPECT_EQ(filters[0].description, "Quake Models (*.MD2, *.BRM, *.MDL)");
  EXPECT_EQ(filters[0].patterns, (std::vector<std::string>{"*.MD2", "*.BRM", "*.MDL"}));
  EXPECT_TRUE(FilterMatches(filters[0], "sydney.md2"));
  EXPECT_TRUE(FilterMatches(filters[0], "TRIS.Md2"));
  EXPECT_TRUE(FilterMatches(filters[0], "a.brm"));
  EXPECT_FALSE(FilterMatches(filters[0], "a.md3"));
  // "*.MD2" needs the dot, so a bare "md2" does not match. "*.*" follows the Windows meaning and
  // also takes names without a dot.
  EXPECT_FALSE(FilterMatches(filters[0], "md2"));
  EXPECT_TRUE(FilterMatches(filters[1], "noextension"));
  EXPECT_TRUE(ParseFileFilter("").empty());
  // A description with no pattern list after it yields no filter.
  EXPECT_TRUE(ParseFileFilter("dangling description").empty());
}

TEST(FileDialogTest, QtFiltersMatchEveryCaseAndKeepTheDescription) {
  QStringList qt = QtNameFilters("Quake Models (*.MD2, *.BRM, *.MDL)|*.MD2;*.BRM;*.MDL|All|*.*");
  ASSERT_EQ(qt.size(), 2);
  EXPECT_TRUE(qt[0].startsWith("Quake Models (*.MD2, *.BRM, *.MDL) ("));
  // As a plain wildcard "*.*" would demand a dot, so it has to become "*".
  EXPECT_EQ(qt[1], "All (*)");
  // The patterns as Qt's dialog reads them (the last parenthesis), case-sensitively.
  QString patterns = qt[0].mid(qt[0].lastIndexOf('(') + 1).chopped(1);
  auto matches = [&](const QString& name) {
    for (const QString& p : patterns.split(' ')) {
      QRegularExpression re(QRegularExpression::wildcardToRegularExpression(p));
      if (re.match(name).hasMatch()) return true;
    }
    return false;
  };
  EXPECT_TRUE(matches("sydney.md2"));
  EXPECT_TRUE(matches("SYDNEY.MD2"));
  // A mixed-case name passes only if the patterns cover each letter in both cases; adding an
  // upper-case and a lower-case copy of each pattern would not be enough.
  EXPECT_TRUE(matches("x.Mdl"));
  EXPECT_FALSE(matches("x.pcx"));
}

TEST(FileDialogTest, StartFolderAndDefaultExtension) {
  std::string dir = test::MakeTempDir();
  std::filesystem::create_directories(dir + "/base/q2");
  const std::string current = QDir::currentPath().toStdString();
  // Each pair is the folder asked for and the folder expected. A closing separator is kept, and a
  // missing or empty folder falls back to the current one.
  const std::pair<std::string, std::string> folders[] = {
      {dir, dir},
      {dir + "/base/q2/", dir + "/base/q2/"},
      {dir + "\\base\\q2\\", dir + "/base/q2/"},  // Windows separators from the settings
      {dir + "/missing", current},
      {dir + "\\missing\\", current},
      {"", current},
  };
  for (const auto& [folder, start] : folders) EXPECT_EQ(DialogStartFolder(folder), start) << folder;
  // The default comes in lower case; a typed extension stays as typed.
  EXPECT_EQ(WithDefaultExtension("/a/b/model", "BRM"), "/a/b/model.brm");
  EXPECT_EQ(WithDefaultExtension("/a/b/MODEL.BRM", "BRM"), "/a/b/MODEL.BRM");
  EXPECT_EQ(WithDefaultExtension("/a/b.d/model.md2", "BRM"), "/a/b.d/model.md2");
  // The dot in the folder name "b.d" must not be taken for an extension of the file.
  EXPECT_EQ(WithDefaultExtension("/a/b.d/model", "BRM"), "/a/b.d/model.brm");
  EXPECT_EQ(WithDefaultExtension("/a/model", ""), "/a/model");
}

TEST(FileDialogTest, AnswersWithSeveralPathsOnlyForMultiSelect) {
  test::FileDialogRecorder rec;
  rec.answers = {{"/m/a.asc", "/m/b"}, {"/m/a.asc", "/m/b"}};
  FileDialogOptions o;
  o.defaultExt = "asc";
  o.multiSelect = true;
  // The default extension is added path by path: "/m/b" becomes "/m/b.asc" while "/m/a.asc" stays.
  // Without multiSelect the same answer is cut to its first path.
  EXPECT_EQ(ShowFileDialog(o), (std::vector<std::string>{"/m/a.asc", "/m/b.asc"}));
  o.multiSelect = false;
  EXPECT_EQ(ShowFileDialog(o), (std::vector<std::string>{"/m/a.asc"}));
  EXPECT_TRUE(ShowFileDialog(o).empty());  // queue empty: cancel
}

// The real dialog: opens in the asked folder, shows the filter, adds the
// default extension to a typed name; Esc cancels.
TEST(FileDialogTest, RealDialogSavesWithDefaultExtensionAndCancels) {
  std::string dir = test::MakeTempDir();
  FileDialogOptions o;
  o.save = true;
  o.title = "Save Model As...";
  o.initialDir = dir;
  o.filter = "Bravik Models (*.BRM)|*.BRM";
  o.defaultExt = "BRM";
  std::string seenTitle, seenDir;
  QStringList seenFilters;
  WhenModalShows([&](QWidget* w) {
    auto* d = qobject_cast<QFileDialog*>(w);
    ASSERT_NE(d, nullptr);
    seenTitle = d->windowTitle().toStdString();
    seenDir = d->directory().absolutePath().toStdString();
    seenFilters = d->nameFilters();
    d->selectFile("model");
    // QFileDialog makes accept() protected while QDialog has it public. The call is virtual, so
    // the file dialog's own version still runs.
    static_cast<QDialog*>(d)->accept();
  });
  auto paths = ShowFileDialog(o);
  EXPECT_EQ(paths, (std::vector<std::string>{dir + "/model.brm"}));
  EXPECT_EQ(seenTitle, "Save Model As...");
  EXPECT_EQ(seenDir, dir);
  EXPECT_EQ(seenFilters.size(), 1);

  WhenModalShows([](QWidget* w) { qobject_cast<QDialog*>(w)->reject(); });
  EXPECT_TRUE(ShowFileDialog(o).empty());
}

TEST(FileDialogTest, RealOpenDialogReturnsSeveralSelectedFiles) {
  std::string dir = test::MakeTempDir();
  std::ofstream(dir + "/a.asc") << "x";
  std::ofstream(dir + "/B.ASC") << "x";
  FileDialogOptions o;
  o.initialDir = dir;
  o.filter = "ASC Files (*.asc)|*.asc";
  o.multiSelect = true;
  WhenModalShows([](QWidget* w) {
    auto* d = qobject_cast<QFileDialog*>(w);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->fileMode(), QFileDialog::ExistingFiles);
    // "fileNameEdit" is the name edit's object name in Qt's own, non-native dialog, which reads
    // several files as quoted names with a space between them.
    d->findChild<QLineEdit*>("fileNameEdit")->setText("\"a.asc\" \"B.ASC\"");
    static_cast<QDialog*>(d)->accept();
  });
  auto paths = ShowFileDialog(o);
  // The order of the selected files is not part of the check. Strings compare by byte, so "B.ASC"
  // sorts before "a.asc".
  std::sort(paths.begin(), paths.end());
  EXPECT_EQ(paths, (std::vector<std::string>{dir + "/B.ASC", dir + "/a.asc"}));
}

class TwoButtonForm : public ModalForm {
 public:
  TwoButtonForm() {
    ok = new QPushButton("OK", this);
    QObject::connect(ok, &QPushButton::clicked, this, [this] { SetModalResult(mrOk); });
  }
  void showEvent(QShowEvent* e) override {
    // Counted so that a test can tell that a form run by an answerer still goes through its show
    // handling.
    ++shows;
    ModalForm::showEvent(e);
  }
  QPushButton* ok;
  int shows = 0;
};

TEST(ModalFormTest, AnswererClicksButtonsOrClosesWithoutBlocking) {
  TwoButtonForm form;
  {
    test::ModalAnswerer answer([](ModalForm& f) {
      static_cast<TwoButtonForm&>(f).ok->click();
      // mrNone means that the answerer brings no result of its own, so the mrOk set by the click
      // counts. If nothing was pressed, the form ends with mrCancel.
      return mrNone;
    });
    EXPECT_EQ(form.ShowModal(), mrOk);
    EXPECT_EQ(form.shows, 1);  // its show handling ran
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(answer.shown.size(), 1u);
  }
  {
    test::ModalAnswerer answer([](ModalForm& f) {
      f.close();  // the close box
      return mrNone;
    });
    EXPECT_EQ(form.ShowModal(), mrCancel);
  }
  {
    test::ModalAnswerer answer([](ModalForm&) { return mrNone; });  // nothing pressed
    EXPECT_EQ(form.ShowModal(), mrCancel);
  }
}

// One form is shown three times, so the mrOk of the first run must not carry over into the next
// two.
TEST(ModalFormTest, RealLoopEndsWithTheButtonsResultOrCancelForTheCloseBox) {
  TwoButtonForm form;
  WhenModalShows([&](QWidget*) { form.ok->click(); });
  EXPECT_EQ(form.ShowModal(), mrOk);
  WhenModalShows([&](QWidget*) { form.close(); });
  EXPECT_EQ(form.ShowModal(), mrCancel);
  WhenModalShows([&](QWidget* w) {
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(w, &esc);
  });
  EXPECT_EQ(form.ShowModal(), mrCancel);
}

}  // namespace
}  // namespace brv
