// The private window messages, dropped files and the fixed keys of the main window.
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QToolButton>
#include <QUrl>

#include <cstring>

#include "EditorFixture.h"
#include "platform/WindowMessages.h"
#include "support/TestModels.h"

namespace brv::test {
namespace {

class MessagesTest : public StartedEditorTest {
 protected:
  // Adds frames named "F0", "F1", ... to the empty model.
  void SetFrames(int count) {
    delete[] MainModel.frame_names;
    MainModel.frame_names = new ModelFrameName[count]();
    for (int i = 0; i < count; ++i) std::snprintf(MainModel.frame_names[i].name, 16, "F%d", i);
    MainModel.header.num_frames = count;
  }
};

TEST_F(MessagesTest, FrameAndFileNameMessages) {
  SetFrames(8);
  CurrentFrame = 5;
  SendMessage(MainForm, UM_FRAMECHANGED);
  EXPECT_EQ(MainForm->NameLabel->text().toStdString(), "F5");
  EXPECT_EQ(MainForm->FrameLabel->text().toStdString(), "5");

  // A posted message arrives after the handler that posted it.
  CurrentFileName = "/tmp/a.brm";
  PostMessage(MainForm, UM_FILENAMECHANGED);
  EXPECT_EQ(MainForm->windowTitle().toStdString(), "Bravik - Untitled");
  QCoreApplication::processEvents();
  EXPECT_EQ(MainForm->windowTitle().toStdString(), "Bravik - /tmp/a.brm");

  SendMessage(MainForm, UM_FRAMECOUNTCHANGED);
  EXPECT_EQ(MainForm->MaxAnimUpDown->value(), 7);
  EXPECT_EQ(MainForm->MinAnimUpDown->value(), 0);
}

TEST_F(MessagesTest, RedrawRendersEveryView) {
  auto before = MainForm->RenderCounts();
  SendMessage(MainForm, UM_REDRAW);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(MainForm->RenderCounts()[i], before[i] + 1) << i;
  // Stop-camera does nothing while the play-back is not running.
  SendMessage(MainForm, UM_STOPCAMERA);
  EXPECT_FALSE(MainForm->PlayBut->isChecked());
}

TEST_F(MessagesTest, SelectionMessagesUpdateCountsAndSyncTheSkinSelection) {
  BuildBoxModel(MainModel, 10, 10, 10);
  MainModel.display[1].selected = 1;
  MainModel.display[2].selected = 1;
  MainModel.display[3].visible = 0;
  MainModel.tris[4].selected = 1;
  SendMessage(MainForm, UM_SELECTIONCHANGED);
  EXPECT_EQ(MainForm->SelectedLabel->text().toStdString(), "2");
  EXPECT_EQ(MainForm->VisibleLabel->text().toStdString(), "7");
  EXPECT_EQ(MainForm->TotalLabel->text().toStdString(), "8");
  EXPECT_EQ(MainModel.tris[4].skin_selected, 0);  // not synced while the item is unticked

  MainForm->SyncSkinSelection->trigger();
  EXPECT_TRUE(SkinEditForm->Sync3DSelection->isChecked());
  EXPECT_EQ(MainModel.tris[4].skin_selected, 1);
  MainModel.tris[4].selected = 0;
  MainModel.tris[5].selected = 1;
  SelectionMode = smFaces;
  SendMessage(MainForm, UM_MODELCHANGED);
  EXPECT_EQ(MainModel.tris[4].skin_selected, 0);
  EXPECT_EQ(MainModel.tris[5].skin_selected, 1);
  EXPECT_EQ(MainForm->SelectedLabel->text().toStdString(), "1");
  EXPECT_EQ(MainForm->TotalLabel->text().toStdString(), "12");
  SelectionMode = smBones;
  SendMessage(MainForm, UM_SELECTIONCHANGED);
  EXPECT_EQ(MainForm->SelectedLabel->text().toStdString(), "-");
}

TEST_F(MessagesTest, DroppedFilesKeepOnlyAFirstPathThatFits) {
  struct Case {
    std::vector<QString> paths;
    std::string expected;
  };
  const std::string longPath = "/tmp/" + std::string(2100, 'a') + ".md2";
  const Case cases[] = {
      {{"/tmp/first.md2", "/tmp/second.md2"}, "/tmp/first.md2"},
      {{QString::fromStdString(longPath)}, ""},
  };
  for (const Case& c : cases) {
    std::memset(DropFileBuffer, 0, sizeof DropFileBuffer);
    QMimeData data;
    QList<QUrl> urls;
    for (const QString& p : c.paths) urls.push_back(QUrl::fromLocalFile(p));
    data.setUrls(urls);
    QDragEnterEvent enter(QPoint(300, 200), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(MainForm, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(300, 200), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(MainForm, &drop);
    EXPECT_EQ(std::string(DropFileBuffer), c.expected);
  }
}

TEST_F(MessagesTest, F9WritesDistanceLinesIntoTheMemo) {
  MainForm->XLabel->setText("1.5");
  MainForm->YLabel->setText("-2");
  MainForm->ZLabel->setText("3");
  QTest::keyClick(MainForm, Qt::Key_F9);
  QTest::keyClick(MainForm, Qt::Key_F9);
  QStringList lines = MemoForm->Memo->toPlainText().split('\n');
  ASSERT_EQ(lines.size(), 3);
  EXPECT_EQ(lines[0].toStdString(), "Memo");
  EXPECT_EQ(lines[1].toStdString(), "Frame 1\t1.5\t-2\t3\t-1.5\t2\t-3");
  // The second measures from the first: three zero differences.
  EXPECT_EQ(lines[2].toStdString(), "Frame 1\t1.5\t-2\t3\t0\t0\t0");
  EXPECT_FALSE(MemoForm->isVisible());
  EXPECT_EQ(MainForm->Label11->text().toStdString(), "120");
  // With Shift held F9 writes nothing; the key still goes to the bindings.
  QTest::keyClick(MainForm, Qt::Key_F9, Qt::ShiftModifier);
  EXPECT_EQ(MemoForm->Memo->toPlainText().split('\n').size(), 3);
  EXPECT_EQ(settings.keys.back(), "Main:120S");
}

TEST_F(MessagesTest, EnterCommitsTheWaitingVertexOnlyInCreateVertexWithoutModifiers) {
  BuildBoxModel(MainModel, 10, 10, 10);
  DownPoint = Vector3(1, 2, 3);
  struct Case {
    uint8_t state;
    Qt::KeyboardModifiers mods;
    int verts;
  };
  const Case cases[] = {{tsIdle, Qt::NoModifier, 8},
                        {tsCreateVertex, Qt::ShiftModifier, 8},
                        {tsCreateVertex, Qt::NoModifier, 9},
                        {tsCreateVertex, Qt::NoModifier, 10}};
  for (const Case& c : cases) {
    ToolState = c.state;
    QTest::keyClick(MainForm, Qt::Key_Return, c.mods);
    ASSERT_EQ(MainModel.header.num_xyz, c.verts);
  }
  EXPECT_EQ(ToolState, tsCreateVertex);
  const ModelVertex& v = MainModel.display[9];
  EXPECT_EQ(v.x, 1);
  EXPECT_EQ(v.y, 2);
  EXPECT_EQ(v.z, 3);
  EXPECT_EQ(v.selected, 1);
  EXPECT_EQ(v.visible, 1);
  EXPECT_EQ(MainModel.frames[0][9].z, 3);
  EXPECT_EQ(MainModel.frames[0][2].x, -10);  // the old vertices are kept
  // A close asks before it loses the new vertices.
  EXPECT_EQ(ModelModified, 1);
}

// The empty model of a fresh start has a frame but no vertex arrays yet.
TEST_F(MessagesTest, EnterCommitsTheFirstVertexOfTheEmptyModel) {
  ASSERT_EQ(MainModel.header.num_xyz, 0);
  ToolState = tsCreateVertex;
  DownPoint = Vector3(4, -5, 6);
  QTest::keyClick(MainForm, Qt::Key_Return);
  ASSERT_EQ(MainModel.header.num_xyz, 1);
  for (const ModelVertex* v : {MainModel.display, MainModel.frames[0]}) {
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v[0].x, 4);
    EXPECT_EQ(v[0].y, -5);
    EXPECT_EQ(v[0].z, 6);
    EXPECT_EQ(v[0].selected, 1);
  }
  // The views draw the new vertex without complaint.
  MainForm->FormPaint(MainForm);
}

TEST_F(MessagesTest, NoVertexIsCommittedPastWhatTrianglesCanIndex) {
  MainModel.Clear();
  MainModel.header.num_xyz = kMaxIndexedVerts;
  MainModel.header.num_frames = 2;
  MainModel.Allocate(true);
  ToolState = tsCreateVertex;
  QTest::keyClick(MainForm, Qt::Key_Return);
  EXPECT_EQ(MainModel.header.num_xyz, kMaxIndexedVerts);
  MainModel.display[kMaxIndexedVerts - 1].x = 7;
  EXPECT_EQ(MainModel.frames[1][kMaxIndexedVerts - 1].visible, 1);
}

TEST_F(MessagesTest, KeysAreIgnoredWhileAControlHasTheFocus) {
  Activate();
  MainForm->Label11->setText("none");
  QLineEdit* edit = new QLineEdit(MainForm->ViewSheet);
  edit->show();
  MainForm->SetActiveControl(edit);
  ASSERT_EQ(MainForm->ActiveControl(), edit);
  QTest::keyClick(MainForm, Qt::Key_F9);
  EXPECT_EQ(MainForm->Label11->text().toStdString(), "none");
  // Enter in a number edit gives the focus back to the views.
  char key = 13;
  MainForm->NumberEditKeyPress(edit, key);
  EXPECT_EQ(key, 13);
  EXPECT_EQ(MainForm->ActiveControl(), nullptr);
  QTest::keyClick(MainForm, Qt::Key_F9);
  EXPECT_EQ(MainForm->Label11->text().toStdString(), "120");
}

TEST_F(MessagesTest, CtrlFFlipsNormalsOnlyInFaceMode) {
  int flips = 0;
  MainForm->FlipNormalBut->setEnabled(true);
  QObject::connect(MainForm->FlipNormalBut, &QToolButton::clicked, [&] { ++flips; });
  QTest::keyClick(MainForm, Qt::Key_F, Qt::ControlModifier);
  EXPECT_EQ(flips, 0);
  SelectionMode = smFaces;
  QTest::keyClick(MainForm, Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(flips, 1);
  QTest::keyClick(MainForm, Qt::Key_F);
  EXPECT_EQ(flips, 1);
  // Every key went to the bindings of the section "Main" first (the modifier
  // keys' own presses too, as Windows reports them).
  EXPECT_EQ(settings.keys,
            (std::vector<std::string>{"Main:17C", "Main:70C", "Main:16S", "Main:17CS", "Main:70CS", "Main:70"}));
}

TEST_F(MessagesTest, AHookedNumberEditTakesDigitsAndSignsOnly) {
  Activate();
  auto* edit = new QLineEdit(MainForm->ViewSheet);
  edit->show();
  MainForm->HookNumberEdit(edit);
  MainForm->SetActiveControl(edit);
  QTest::keyClicks(edit, "a1-x2B");
  EXPECT_EQ(edit->text().toStdString(), "1-2");
  QTest::keyClick(edit, Qt::Key_Return);
  EXPECT_EQ(MainForm->ActiveControl(), nullptr);
}

// Enter or Esc in a number edit gives the focus to the views; the key itself
// was the edit's and does not reach the window's key handler (which saw it
// while the edit had the focus), so it commits no vertex and runs no binding.
TEST_F(MessagesTest, EnterOrEscInANumberEditStaysTheEdits) {
  Activate();
  auto* edit = new QLineEdit(MainForm->ViewSheet);
  auto* spin = new QSpinBox(MainForm->ViewSheet);
  edit->show();
  spin->show();
  MainForm->HookNumberEdit(edit);
  MainForm->HookNumberEdit(spin);
  ToolState = tsCreateVertex;
  for (QWidget* w : std::initializer_list<QWidget*>{edit, spin}) {
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
      SCOPED_TRACE(key);
      MainForm->SetActiveControl(w);
      ASSERT_EQ(MainForm->ActiveControl(), w);
      settings.keys.clear();
      MainForm->Label11->setText("none");
      QTest::keyClick(w, key);
      EXPECT_EQ(MainForm->ActiveControl(), nullptr);
      EXPECT_EQ(MainModel.header.num_xyz, 0);
      EXPECT_TRUE(settings.keys.empty());
      EXPECT_EQ(MainForm->Label11->text().toStdString(), "none");
    }
  }
  // The next key reaches the window's key handler.
  QTest::keyClick(MainForm, Qt::Key_Return);
  EXPECT_EQ(MainModel.header.num_xyz, 1);
  EXPECT_EQ(settings.keys, (std::vector<std::string>{"Main:13"}));
}

TEST_F(MessagesTest, NumberEditsRefuseLetters) {
  for (char c : {'a', 'Z', 'q'}) {
    char k = c;
    MainForm->NumberEditKeyPress(nullptr, k);
    EXPECT_EQ(k, 0) << c;
  }
  for (char c : {'0', '9', '-', '.', '\b'}) {
    char k = c;
    MainForm->NumberEditKeyPress(nullptr, k);
    EXPECT_EQ(k, c) << c;
  }
}

}  // namespace
}  // namespace brv::test
