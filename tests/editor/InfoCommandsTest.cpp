// The main window's information windows and help: Model Properties, the memo
// window with its bounding boxes, the help window, the project's links and
// the About box, reached through the menus.
#include <QAction>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QUrl>

#include "EditorFixture.h"
#include "formats/MeshFixtures.h"
#include "platform/Application.h"
#include "platform/Folders.h"
#include "platform/Help.h"
#include "support/TestData.h"
#include "support/TestModels.h"

namespace brv::test {
namespace {

class InfoCommandsTest : public StartedEditorTest {
 protected:
  // Empty parts are kept, so blank memo lines count in the comparisons and an empty memo yields
  // one empty string.
  static QStringList Lines(const QPlainTextEdit* memo) { return memo->toPlainText().split('\n'); }
  // The folder name is appended directly, so ProgramFolder() has to end in a separator. An
  // existing folder is no error for mkpath, and the suffix of the name picks the image format. A
  // failed save is reported but lets the test go on.
  static void SaveArtefact(QWidget* window, const char* name) {
    const std::string folder = ProgramFolder() + "artefacts";
    QDir().mkpath(QString::fromStdString(folder));
    EXPECT_TRUE(window->grab().save(QString::fromStdString(folder + "/" + name)));
  }
};

TEST_F(InfoCommandsTest, MenuItemsAndWhichAreReady) {
  // Captions are compared with their ampersands, so a moved or lost shortcut letter fails as well
  // as a changed word.
  const struct {
    QAction* item;
    const char* caption;
    bool enabled;
  } cases[] = {
      {MainForm->ImportAppendVerts, "Import Append &Verts...", true},
      {MainForm->ImportAppendFrames, "Import Append &Frames...", true},
      {MainForm->FrameNamesfromText, "Frame &Names from Text...", true},
      {MainForm->ModelProperties, "&Model Properties...", true},
      {MainForm->MemoWindow, "&Memo Window", true},
      {MainForm->OutputBoundingBox, "Output &Bounding Box", true},
      {MainForm->Contents, "&Contents", true},
      {MainForm->KeywordSearch, "&Keyword Search", true},
      {MainForm->OpenBravikWebPage1, "Open Bravik &Web Page", true},
      {MainForm->EMailAuthor1, "&EMail Author", true},
      {MainForm->About, "&About...", true},
      {MainForm->EditSkins, "&Skins...", true},
      {MainForm->Configure, "&Configure...", true},
      {MainForm->SkinPainter, "Skin &Painter...", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.caption);
    EXPECT_EQ(c.item->text().toStdString(), c.caption);
    EXPECT_EQ(c.item->isEnabled(), c.enabled);
  }
}

TEST_F(InfoCommandsTest, ModelPropertiesSummariseAnOpenedMd2) {
  BRV_TESTDATA_FILE(path, "md2/telias/flag.md2");
  // The answer is queued first because Open asks for its file while the trigger is still running.
  dialogs->Answer(path);
  Trigger(MainForm->Open);
  // Without the loaded model each line below would differ, so the test stops here.
  ASSERT_EQ(MainModel.header.num_frames, 10);
  Trigger(MainForm->ModelProperties);
  EXPECT_TRUE(ModelPropForm->isVisible());
  EXPECT_EQ(ModelPropForm->windowTitle().toStdString(), "Model Propertires");
  EXPECT_EQ(ModelPropForm->size(), QSize(435, 300));
  // The name stays Untitled after opening an MD2. The last line follows from the vertex count: 40
  // + 4 x 106 = 464.
  const QStringList expected = {
      "File Name: Untitled",
      " ",
      "ID: 844121161",
      "Version: 8",
      "Number of Skins: 0",
      "Skin Width: 212",
      "Skin Height: 243",
      "Number of Vertices: 106",
      "Number of Skin Vertices: 612",
      "Number of Faces: 204",
      "Number of Frames: 10",
      // The MD2 header's frame size: 40 bytes and 4 per vertex.
      "Average Size of Triangles: 464",
  };
  EXPECT_EQ(Lines(ModelPropForm->ModelMemo), expected);
  SaveArtefact(ModelPropForm, "model-properties.png");

  // While it stays open it keeps what it showed; shown again it is filled anew.
  BuildBoxModel(MainModel, 1, 1, 1);
  Trigger(MainForm->ModelProperties);
  EXPECT_EQ(Lines(ModelPropForm->ModelMemo), expected);
  // Hiding is what makes the next trigger read the model again; the trigger before it met a
  // visible window and left the old text.
  ModelPropForm->hide();
  Trigger(MainForm->ModelProperties);
  // Index 7 is the vertex line, counting the blank second line; the box has 8 corners.
  EXPECT_EQ(Lines(ModelPropForm->ModelMemo)[7], "Number of Vertices: 8");
  // Still 12 lines, so the memo is emptied before it is filled; appending would give 24.
  EXPECT_EQ(Lines(ModelPropForm->ModelMemo).size(), 12);
}

// Two vertices over three frames, the working vertices apart from every frame.
void BuildSpreadModel() {
  // Two vertices at the origin, no triangles and three frames: this provides the arrays that the
  // loop below overwrites.
  MainModel.Assign(*MakeMeshModel(MeshDescription{{{0, 0, 0}, {0, 0, 0}}, {}, 3}));
  // The sizes differ widely to show the number format: four significant digits turn 12345.6 into
  // 1.235e+04 and -1000000 into -1e+06.
  const float frames[3][2][3] = {{{1, 2, 3}, {-4, 5, -6}},
                                 {{12345.6f, 0.000123f, 0}, {0, 0, 0}},
                                 {{-1000000, 7, 8}, {9, 10, 11}}};
  for (int f = 0; f < 3; ++f)
    for (int i = 0; i < 2; ++i) {
      MainModel.frames[f][i].x = frames[f][i][0];
      MainModel.frames[f][i].y = frames[f][i][1];
      MainModel.frames[f][i].z = frames[f][i][2];
    }
  // The working vertices hold values found in no frame, so a box shows whether it was taken from
  // them or from the stored frames.
  MainModel.display[0].x = 1.23456f;
  MainModel.display[0].y = -20;
  MainModel.display[0].z = 0.5f;
  MainModel.display[1].x = 2;
  MainModel.display[1].y = 3;
  MainModel.display[1].z = 4;
}

TEST_F(InfoCommandsTest, OutputBoundingBoxWritesBothBoxesIntoTheMemo) {
  BuildSpreadModel();
  // The model was filled without telling the window, so the range controls are brought up to date
  // by hand. The expected text depends on the range still being 0 to 0.
  MainForm->UpdateFrameRangeControls();
  ASSERT_EQ(MainForm->MinAnimUpDown->value(), 0);
  ASSERT_EQ(MainForm->MaxAnimUpDown->value(), 0);
  Trigger(MainForm->OutputBoundingBox);
  EXPECT_TRUE(MemoForm->isVisible());
  // The range 0 ... 0 takes in working vertex 0, where both boxes start.
  QStringList expected = {
      "Memo",
      "",
      "BBox for Current Frame (MinX, Miny, MinZ), (MaxX, MaxY, MaxZ):",
      "\t(1.235, -20, 0.5), (2, 3, 4)",
      "",
      "BBox for Current Play Range 0 - 0 (MinX, Miny, MinZ), (MaxX, MaxY, MaxZ:",
      "\t(-4, -20, -6), (1.235, 5, 3)",
  };
  // In the second box -20 comes from working vertex 0, while -4, -6, 5 and 3 come from frame 0.
  // The largest x is 1.235 and not 2, which shows that working vertex 1 is left out.
  EXPECT_EQ(Lines(MemoForm->Memo), expected);

  // The whole range, and one whose positions name frames the model lacks:
  // only frames 0 to 2 are read. The memo keeps every line.
  const QString all = "\t(-1e+06, -20, -6), (1.235e+04, 10, 11)";
  // Both passes expect the same text: a last position of 10 is cut to frame 2, in the printed
  // range as well as in the box.
  for (int last : {2, 10}) {
    // The maximum goes up first because a spin box clamps a new value to its current maximum.
    MainForm->MaxAnimUpDown->setMaximum(last);
    MainForm->MaxAnimUpDown->setValue(last);
    Trigger(MainForm->OutputBoundingBox);
    expected << ""
             << "BBox for Current Frame (MinX, Miny, MinZ), (MaxX, MaxY, MaxZ):"
             << "\t(1.235, -20, 0.5), (2, 3, 4)"
             << ""
             << "BBox for Current Play Range 0 - 2 (MinX, Miny, MinZ), (MaxX, MaxY, MaxZ:" << all;
  }
  EXPECT_EQ(Lines(MemoForm->Memo), expected);
}

TEST_F(InfoCommandsTest, BoundingBoxOfAModelWithoutVerticesWritesNothing) {
  // With no vertex there is no point for a box to start from, so the command neither writes nor
  // opens the memo.
  ASSERT_EQ(MainModel.header.num_xyz, 0);
  Trigger(MainForm->OutputBoundingBox);
  EXPECT_FALSE(MemoForm->isVisible());
  EXPECT_EQ(MemoForm->Memo->toPlainText(), "Memo");
  // Tools > Memo Window shows it as it is.
  Trigger(MainForm->MemoWindow);
  EXPECT_TRUE(MemoForm->isVisible());
  EXPECT_EQ(MemoForm->windowTitle(), "MemoForm");
  EXPECT_EQ(MemoForm->Memo->toPlainText(), "Memo");
  EXPECT_FALSE(MemoForm->isModal());
}

TEST_F(InfoCommandsTest, HelpContentsAndKeywordSearchShowTheHelpWindow) {
  Application* app = Application::Instance();
  ASSERT_NE(app, nullptr);
  // The help file is set for the whole application, so it is put back at the end for later tests.
  const std::string saved = app->HelpFile();
  app->SetHelpFile(SourceDir() + "/data/brv-help.html");
  HelpWindow& help = TheHelpWindow();
  // Hidden before each command, so that being visible afterwards proves that this command opened
  // it.
  help.hide();
  Trigger(MainForm->Contents);
  EXPECT_TRUE(help.isVisible());
  EXPECT_EQ(help.LoadedPath(), app->HelpFile());
  help.hide();
  Trigger(MainForm->KeywordSearch);
  EXPECT_TRUE(help.isVisible());
  // The commands these menus hold have their topics.
  for (const char* topic : {"Importing meshes", "Model Properties", "Memo"})
    EXPECT_FALSE(help.Topics(topic).isEmpty()) << topic;
  EXPECT_TRUE(boxes->boxes.empty());
  help.hide();
  app->SetHelpFile(saved);
}

// QDesktopServices calls its handler as a slot by name, so this must be a QObject with Q_OBJECT,
// and the moc output is included at the end of the file. Addresses are kept in the order they
// arrive.
class UrlCatcher : public QObject {
  Q_OBJECT
 public slots:
  void Open(const QUrl& url) { urls.push_back(url); }

 public:
  std::vector<QUrl> urls;
};

TEST_F(InfoCommandsTest, TheLinksReachTheDesktopWithTheirAddresses) {
  UrlCatcher catcher;
  for (const char* scheme : {"https", "mailto"}) QDesktopServices::setUrlHandler(scheme, &catcher, "Open");
  Trigger(MainForm->OpenBravikWebPage1);
  Trigger(MainForm->EMailAuthor1);
  // The handlers go before the second half, which needs both links to find nobody to open them.
  for (const char* scheme : {"https", "mailto"}) QDesktopServices::unsetUrlHandler(scheme);
  ASSERT_EQ(catcher.urls.size(), 2u);
  EXPECT_EQ(catcher.urls[0].toString().toStdString(), "https://bravik.example/");
  // The encoded form keeps the space after the colon as %20; the decoded query below shows it as a
  // plain trailing space.
  EXPECT_EQ(catcher.urls[1].toEncoded().toStdString(), "mailto:feedback@bravik.example?Subject=Bravik:%20");
  EXPECT_EQ(catcher.urls[1].query(QUrl::FullyDecoded).toStdString(), "Subject=Bravik: ");
  EXPECT_TRUE(boxes->boxes.empty());

  // Where nothing can open a link (no handler here), the user is told which.
  Trigger(MainForm->OpenBravikWebPage1);
  Trigger(MainForm->EMailAuthor1);
  ASSERT_EQ(boxes->boxes.size(), 2u);
  EXPECT_EQ(boxes->boxes[0].text, "Could not open https://bravik.example/");
  EXPECT_EQ(boxes->boxes[1].text, "Could not open mailto:feedback@bravik.example?Subject=Bravik: ");
  EXPECT_EQ(boxes->boxes[0].caption, "Error");
}

TEST_F(InfoCommandsTest, TheAboutBoxClosesOnAClickOfItsPicture) {
  int answered = 0;
  // The callback runs while the About box is open, because the trigger does not return until the
  // box closes.
  ModalAnswerer answerer([&](ModalForm& f) {
    ++answered;
    EXPECT_EQ(&f, AboutForm);
    EXPECT_TRUE(f.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(f.size(), QSize(332, 200));
    EXPECT_EQ(AboutForm->AboutImage->pixmap().size(), QSize(332, 200));
    EXPECT_EQ(AboutForm->Label1->text(), "v0.90");
    EXPECT_TRUE(AboutForm->Label1->font().bold());
    EXPECT_TRUE(AboutForm->Label1->font().italic());
    SaveArtefact(&f, "about-box.png");
    // A right click does nothing; a left click on the version reaches the picture.
    QTest::mouseClick(AboutForm->AboutImage, Qt::RightButton, {}, QPoint(100, 100));
    EXPECT_EQ(f.result(), mrNone);
    QTest::mouseClick(AboutForm->AboutImage, Qt::LeftButton, {}, AboutForm->Label1->geometry().center());
    EXPECT_EQ(f.result(), mrOk);
    // Returning mrNone adds no answer of its own, so the mrOk read after the trigger comes from
    // the click.
    return int{mrNone};
  });
  Trigger(MainForm->About);
  // Guards against a box that never opened, in which case none of the checks in the callback would
  // have run.
  EXPECT_EQ(answered, 1);
  EXPECT_EQ(AboutForm->result(), mrOk);
  EXPECT_FALSE(AboutForm->isVisible());
}

}  // namespace
}  // namespace brv::test

#include "InfoCommandsTest.moc"
