// The skin editor's management of the skins through its menu and buttons:
// stepping, adding, deleting, clearing, importing, exporting, resizing, the
// skin mesh files, the unused space and the projection from the model.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>

#include <filesystem>
#include <string>

#include "SkinFixture.h"
#include "model/Files.h"
#include "editor/UpDown.h"
#include "skins/Addskin.h"
#include "skins/GetSkinPosition.h"
#include "skins/SkinResize.h"
#include "render/DrawColors.h"
#include "support/TestData.h"

namespace brv::test {
namespace {

using SkinManagementTest = SkinEditorTest;

// Skin k holds the pattern of the skin that was at slot `from[k]`.
void ExpectSkins(std::initializer_list<int> from, int w, int h) {
  ASSERT_EQ(MainModel.header.num_skins, int(from.size()));
  int k = 0;
  for (int original : from) {
    int wrong = 0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) wrong += MainModel.skins[k][y * w + x] != SkinPixel(original, x, y);
    EXPECT_EQ(wrong, 0) << "skin " << k << " should be a copy of " << original;
    ++k;
  }
}

// Answers the Add New Skin dialog: a radio button, the number typed, OK.
ModalAnswerer AddAnswer(QRadioButton* TAddNewSkinForm::*radio, const char* number = nullptr,
                        std::string* shownNumber = nullptr, int* shownMaximum = nullptr) {
  return ModalAnswerer([=](ModalForm& form) {
    auto& f = static_cast<TAddNewSkinForm&>(form);
    if (shownNumber) *shownNumber = f.SkinNumberEdit->text().toStdString();
    if (shownMaximum) *shownMaximum = f.SkinNumberUpDown->Maximum();
    (f.*radio)->setChecked(true);
    if (number) f.SkinNumberEdit->setText(number);
    f.OkBut->click();
    return int(mrNone);
  });
}

TEST_F(SkinManagementTest, InsertAfterASkinCopiesTheCurrentOneAndKeepsItCurrent) {
  UseModel(3, 16, 8, {}, {});
  SkinEditForm->CurrentSkin = 2;
  std::string number;
  int maximum = -1;
  auto answer = AddAnswer(&TAddNewSkinForm::InsertAfterRadio, "0", &number, &maximum);
  Trigger(SkinEditForm->AddNewSkin);
  EXPECT_EQ(number, "2");
  EXPECT_EQ(maximum, 2);
  ExpectSkins({0, 2, 1, 2}, 16, 8);
  EXPECT_EQ(SkinEditForm->CurrentSkin, 3);
  EXPECT_EQ(SkinEditForm->SkinLabel->text().toStdString(), "3");
  EXPECT_EQ(ModelModified, 1);
}

TEST_F(SkinManagementTest, BeforeTheFirstAndAfterTheLast) {
  UseModel(2, 16, 8, {}, {});
  SkinEditForm->CurrentSkin = 1;
  {
    auto answer = AddAnswer(&TAddNewSkinForm::BeforeFirstRadio);
    Trigger(SkinEditForm->AddNewSkin);
  }
  // The current number stays: it now names the skin that was one lower.
  ExpectSkins({1, 0, 1}, 16, 8);
  EXPECT_EQ(SkinEditForm->CurrentSkin, 1);
  EXPECT_EQ(Picture(3, 3), SkinPixel(0, 3, 3));
  {
    auto answer = AddAnswer(&TAddNewSkinForm::AfterLastRadio);
    Trigger(SkinEditForm->AddNewSkin);
  }
  ExpectSkins({1, 0, 1, 0}, 16, 8);
  EXPECT_EQ(SkinEditForm->CurrentSkin, 1);
}

TEST_F(SkinManagementTest, ASkinNumberTypedOutOfRangeOrNotANumber) {
  UseModel(3, 16, 8, {}, {});
  SkinEditForm->CurrentSkin = 0;
  {
    // Beyond the last skin: after the last.
    auto answer = AddAnswer(&TAddNewSkinForm::InsertAfterRadio, "7");
    Trigger(SkinEditForm->AddNewSkin);
  }
  ExpectSkins({0, 1, 2, 0}, 16, 8);
  {
    auto answer = AddAnswer(&TAddNewSkinForm::InsertAfterRadio, "-3");
    Trigger(SkinEditForm->AddNewSkin);
  }
  ExpectSkins({0, 0, 1, 2, 0}, 16, 8);
  {
    auto answer = AddAnswer(&TAddNewSkinForm::InsertAfterRadio, "two");
    Trigger(SkinEditForm->AddNewSkin);
  }
  EXPECT_EQ(MainModel.header.num_skins, 5);
  ASSERT_EQ(boxes->boxes.size(), 1u);
  EXPECT_EQ(boxes->boxes[0].text, "'two' is not a valid integer value");
  {
    ModalAnswerer cancel([](ModalForm&) { return int(mrCancel); });
    Trigger(SkinEditForm->AddNewSkin);
  }
  EXPECT_EQ(MainModel.header.num_skins, 5);
}

TEST_F(SkinManagementTest, TheDialogsNumberFollowsItsUpDownAndChoosesInsertAfter) {
  UseModel(3, 16, 8, {}, {});
  SkinEditForm->CurrentSkin = 1;
  ModalAnswerer answer([](ModalForm& form) {
    auto& f = static_cast<TAddNewSkinForm&>(form);
    f.AfterLastRadio->setChecked(true);
    f.SkinNumberUpDown->UpButton->click();
    EXPECT_TRUE(f.InsertAfterRadio->isChecked());
    f.SkinNumberUpDown->UpButton->click();  // held at the last skin
    EXPECT_EQ(f.SkinNumberEdit->text().toStdString(), "2");
    f.OkBut->click();
    return int(mrNone);
  });
  Trigger(SkinEditForm->AddNewSkin);
  ExpectSkins({0, 1, 2, 1}, 16, 8);
}

TEST_F(SkinManagementTest, ThirtyTwoSkinsAreTheMost) {
  UseModel(31, 4, 4, {}, {});
  {
    auto answer = AddAnswer(&TAddNewSkinForm::AfterLastRadio);
    Trigger(SkinEditForm->AddNewSkin);
  }
  EXPECT_EQ(MainModel.header.num_skins, 32);
  EXPECT_FALSE(SkinEditForm->AddNewSkin->isEnabled());
  ModalAnswerer never([](ModalForm&) { return int(mrOk); });
  SkinEditForm->AddNewSkinClick(nullptr);
  EXPECT_TRUE(never.shown.empty());
  ASSERT_EQ(boxes->boxes.size(), 1u);
  EXPECT_EQ(boxes->boxes[0].text, "Too many skins. Cannot add another.");
  EXPECT_EQ(boxes->boxes[0].caption, "Error");
  EXPECT_EQ(MainModel.header.num_skins, 32);
}

TEST_F(SkinManagementTest, DeletingSkinsDownToNoneAndAddingABlankOne) {
  UseModel(3, 16, 8, {}, {});
  TSkinEditForm& f = *SkinEditForm;
  f.CurrentSkin = 2;
  boxes->answers = {IDNO};
  Trigger(f.DeleteCurrentSkin);
  ASSERT_EQ(boxes->boxes.size(), 1u);
  EXPECT_EQ(boxes->boxes[0].text, "Are you Sure you want to delete the current Skin?");
  EXPECT_EQ(boxes->boxes[0].caption, "Confirmation");
  EXPECT_EQ(boxes->boxes[0].buttons, MB_YESNO);
  EXPECT_EQ(MainModel.header.num_skins, 3);

  boxes->answers = {IDYES, IDYES, IDYES};
  Trigger(f.DeleteCurrentSkin);
  ExpectSkins({0, 1}, 16, 8);
  EXPECT_EQ(f.CurrentSkin, 1);
  EXPECT_EQ(f.SkinLabel->text().toStdString(), "1");
  EXPECT_EQ(MainModel.skins[2], nullptr);
  f.CurrentSkin = 0;
  Trigger(f.DeleteCurrentSkin);
  ExpectSkins({1}, 16, 8);
  Trigger(f.DeleteCurrentSkin);
  EXPECT_EQ(MainModel.header.num_skins, 0);
  EXPECT_EQ(f.SkinLabel->text().toStdString(), "-");
  EXPECT_FALSE(f.DeleteCurrentSkin->isEnabled());
  EXPECT_EQ(f.Screen().pixel(PanelWidth + 4, 4), f.palette().color(QPalette::Button).rgb());

  // Without skins, Add makes a blank one of the old size at once.
  ModalAnswerer never([](ModalForm&) { return int(mrOk); });
  Trigger(f.AddNewSkin);
  EXPECT_TRUE(never.shown.empty());
  ASSERT_EQ(MainModel.header.num_skins, 1);
  EXPECT_EQ(std::count(MainModel.skins[0], MainModel.skins[0] + 16 * 8, 0), 16 * 8);
  EXPECT_EQ(f.SkinLabel->text().toStdString(), "0");
  EXPECT_TRUE(f.DeleteCurrentSkin->isEnabled());
}

TEST_F(SkinManagementTest, NothingHappensToASkinThatIsNotThere) {
  UseModel(2, 16, 8, {}, {});
  TSkinEditForm& f = *SkinEditForm;
  f.CurrentSkin = 4;  // left from a model with more skins
  boxes->answers = {IDYES};
  Trigger(f.DeleteCurrentSkin);
  Trigger(f.ClearCurrentSkin);
  Trigger(f.SelectImage);
  ExpectSkins({0, 1}, 16, 8);
  EXPECT_TRUE(boxes->boxes.empty());
  EXPECT_TRUE(dialogs->dialogs.empty());
  // A new skin cannot copy it: it starts blank.
  auto answer = AddAnswer(&TAddNewSkinForm::AfterLastRadio);
  Trigger(f.AddNewSkin);
  ASSERT_EQ(MainModel.header.num_skins, 3);
  EXPECT_EQ(std::count(MainModel.skins[2], MainModel.skins[2] + 16 * 8, 0), 16 * 8);
}

TEST_F(SkinManagementTest, ClearAndTheStepsThroughTheSkins) {
  UseModel(3, 16, 8, {}, {});
  TSkinEditForm& f = *SkinEditForm;
  f.NextBut->click();
  f.NextBut->click();
  f.NextBut->click();
  EXPECT_EQ(f.CurrentSkin, 2);
  EXPECT_EQ(Picture(1, 1), SkinPixel(2, 1, 1));
  f.PrevBut->click();
  EXPECT_EQ(f.SkinLabel->text().toStdString(), "1");
  Trigger(f.ClearCurrentSkin);
  EXPECT_EQ(std::count(MainModel.skins[1], MainModel.skins[1] + 16 * 8, 0), 16 * 8);
  EXPECT_EQ(Picture(1, 1), 0);
  f.PrevBut->click();
  f.PrevBut->click();
  EXPECT_EQ(f.CurrentSkin, 0);
}

// Pixel (x, y) of an image read from a PCX file, y = 0 the file's top row:
// the reader keeps the file's rows in memory order.
uint8_t FileRow(const TDIBitmap8& image, int x, int y) { return image.bits[size_t(y) * size_t(image.stride) + size_t(x)]; }

// Writes a w x h PCX whose pixel (x, y) is (x * 7 + y) % 256.
std::string WritePcx(int w, int h) {
  TDIBitmap8 image;
  image.SetSize(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) *image.PixelAddress(x, y) = uint8_t((x * 7 + y) % 256);
  std::string path = MakeTempDir() + "/image.pcx";
  EXPECT_EQ(image.SavePCX(path), 1);
  return path;
}

TEST_F(SkinManagementTest, AnImageOfAnotherSizeResizesEverySkinWhenAllowed) {
  UseModel(2, 256, 256, {{128, 64}, {255, 255}}, {});
  TSkinEditForm& f = *SkinEditForm;
  f.CurrentSkin = 1;
  const std::string path = WritePcx(250, 200);

  dialogs->Answer(path);
  boxes->answers = {IDCANCEL};
  Trigger(f.SelectImage);
  ASSERT_EQ(boxes->boxes.size(), 1u);
  EXPECT_EQ(boxes->boxes[0].text, "Bitmap's width and height are not the same as the current skin, continue?");
  EXPECT_EQ(boxes->boxes[0].caption, "Size difference");
  EXPECT_EQ(boxes->boxes[0].buttons, MB_OKCANCEL);
  ExpectSkins({0, 1}, 256, 256);
  EXPECT_EQ(dialogs->dialogs[0].filter, "PCX Files (*.PCX)|*.PCX");

  dialogs->Answer(path);
  boxes->answers = {IDOK};
  Trigger(f.SelectImage);
  // 250 is taken at the surface's row length, 252.
  ASSERT_EQ(MainModel.header.skinwidth, 252);
  ASSERT_EQ(MainModel.header.skinheight, 200);
  EXPECT_EQ(ViewBitmaps[3].tex_width, 252);
  EXPECT_EQ(ViewBitmaps[3].tex_height, 200);
  EXPECT_EQ(SkinVerts()[0], (std::array<float, 2>{128 * (252.0f / 256), 64 * (200.0f / 256)}));
  EXPECT_EQ(SkinVerts()[1], (std::array<float, 2>{255 * (252.0f / 256), 255 * (200.0f / 256)}));
  int wrong = 0;
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 252; ++x) {
      // The other skin keeps its top-left pixels; the current one takes the
      // image, its last two columns 0.
      wrong += MainModel.skins[0][y * 252 + x] != SkinPixel(0, x, y);
      wrong += MainModel.skins[1][y * 252 + x] != (x < 250 ? uint8_t((x * 7 + y) % 256) : 0);
    }
  EXPECT_EQ(wrong, 0);
  EXPECT_EQ(Picture(100, 150), uint8_t((100 * 7 + 150) % 256));
  EXPECT_EQ(ModelModified, 1);
}

TEST_F(SkinManagementTest, ImportingARealImageAndRefusals) {
  BRV_TESTDATA_FILE(planet, "pcx/allegro/planet.pcx");
  TSkinEditForm& f = *SkinEditForm;
  UseModel(0, 64, 64, {}, {});
  Trigger(f.SelectImage);
  ASSERT_EQ(boxes->boxes.size(), 1u);
  EXPECT_EQ(boxes->boxes[0].text, "There are no skins in this model.");
  EXPECT_TRUE(dialogs->dialogs.empty());

  // A file that is not a PCX image: the reader's own message, nothing changes.
  UseModel(1, 52, 49, {}, {});
  const std::string bad = MakeTempDir() + "/bad.pcx";
  ASSERT_TRUE(WriteFileAtomic(bad, std::string("not an image")));
  boxes->boxes.clear();
  dialogs->Answer(bad);
  Trigger(f.SelectImage);
  EXPECT_EQ(boxes->boxes.size(), 1u);
  ExpectSkins({0}, 52, 49);

  // 49 x 49 pixels read into rows of 52: the size of this model, no question.
  boxes->boxes.clear();
  dialogs->Answer(planet);
  Trigger(f.SelectImage);
  EXPECT_TRUE(boxes->boxes.empty());
  TDIBitmap8 image;
  ASSERT_EQ(image.LoadPCX(planet), 1);
  int wrong = 0;
  for (int y = 0; y < 49; ++y)
    for (int x = 0; x < 52; ++x) wrong += MainModel.skins[0][y * 52 + x] != (x < 49 ? FileRow(image, x, y) : 0);
  EXPECT_EQ(wrong, 0);
}

TEST_F(SkinManagementTest, ResizingBlanksEverySkinAndScalesTheSkinVertices) {
  UseModel(2, 256, 256, {{100, 50}, {255, 1}}, {});
  TSkinEditForm& f = *SkinEditForm;
  auto resize = [&](const char* w, const char* h) {
    ModalAnswerer answer([=](ModalForm& form) {
      auto& r = static_cast<TSkinResizeForm&>(form);
      EXPECT_EQ(r.OldWidthEdit->text().toStdString(), std::to_string(MainModel.header.skinwidth));
      EXPECT_EQ(r.NewHeightEdit->text().toStdString(), std::to_string(MainModel.header.skinheight));
      r.NewWidthEdit->setText(w);
      r.NewHeightEdit->setText(h);
      r.OKBut->click();
      return int(mrNone);
    });
    Trigger(f.ResizeSkin);
  };
  // Refused sizes change nothing.
  resize("12x", "128");
  resize("128", "0");
  resize("-4", "128");
  ASSERT_EQ(boxes->boxes.size(), 3u);
  EXPECT_EQ(boxes->boxes[0].text, "'12x' is not a valid integer value");
  EXPECT_EQ(boxes->boxes[1].text, "The new skin width and height must be greater than 0.");
  ExpectSkins({0, 1}, 256, 256);
  // OK on the size as it was keeps the pictures.
  resize("256", "256");
  ExpectSkins({0, 1}, 256, 256);
  EXPECT_EQ(SkinVerts(), (std::vector<std::array<float, 2>>{{100, 50}, {255, 1}}));
  EXPECT_EQ(ModelModified, 0);

  resize("128", "128");
  ASSERT_EQ(MainModel.header.skinwidth, 128);
  ASSERT_EQ(MainModel.header.skinheight, 128);
  for (int k = 0; k < 2; ++k) EXPECT_EQ(std::count(MainModel.skins[k], MainModel.skins[k] + 128 * 128, 0), 128 * 128);
  EXPECT_EQ(SkinVerts(), (std::vector<std::array<float, 2>>{{50, 25}, {127.5f, 0.5f}}));
  EXPECT_EQ(ViewBitmaps[3].tex_width, 128);
  EXPECT_EQ(f.Bitmap().width, 128);
  EXPECT_EQ(ModelModified, 1);
  // Cancel keeps the size.
  ModalAnswerer cancel([](ModalForm&) { return int(mrCancel); });
  Trigger(f.ResizeSkin);
  EXPECT_EQ(MainModel.header.skinwidth, 128);
}

TEST_F(SkinManagementTest, TheUnusedSpaceOfTheSkin) {
  TSkinEditForm& f = *SkinEditForm;
  UseModel(1, 8, 8, {{0, 0}, {8, 0}, {0, 8}, {8, 8}}, {});
  QTest::mouseClick(f.SpaceLabel, Qt::LeftButton);
  EXPECT_EQ(f.SpaceLabel->text().toStdString(), "100");
  // The square of two triangles fills every row but the last, each from
  // one column right of its leftmost edge: 7 x 7 of the 64 pixels.
  UseModel(1, 8, 8, {{0, 0}, {8, 0}, {0, 8}, {8, 8}}, {{0, 1, 2}, {1, 3, 2}});
  QTest::mouseClick(f.Label1, Qt::LeftButton);
  EXPECT_EQ(f.SpaceLabel->text().toStdString(), "23.4375");
}

TEST_F(SkinManagementTest, ExportsWriteThePictureAsLastPainted) {
  UseModel(1, 32, 32, {{4, 4}, {20, 4}, {4, 20}}, {{0, 1, 2}});
  TSkinEditForm& f = *SkinEditForm;
  const std::string dir = MakeTempDir();
  // Exports to PCX and reads the file back.
  auto exported = [&](const char* name, TDIBitmap8& back) {
    dialogs->Answer(dir + "/" + name);
    Trigger(f.ExportPCX);
    ASSERT_EQ(back.LoadPCX(dir + "/" + name), 1);
    ASSERT_EQ(back.width, 32);
    ASSERT_EQ(back.height, 32);
  };
  // With the mesh and the vertex marks.
  TDIBitmap8 drawn;
  exported("drawn.pcx", drawn);
  EXPECT_EQ(FileRow(drawn, 10, 4), DrawColors.SkinWireframe);
  EXPECT_EQ(FileRow(drawn, 4, 3), DrawColors.SkinVertex);
  EXPECT_EQ(FileRow(drawn, 25, 25), SkinPixel(0, 25, 25));
  const FileDialogOptions& d = dialogs->dialogs.back();
  EXPECT_EQ(d.filter, "PCX Files (*.PCX)|*.PCX");
  EXPECT_EQ(d.defaultExt, "PCX");
  EXPECT_EQ(d.title, "Export Image...");
  EXPECT_EQ(d.initialDir, BasePath);
  EXPECT_TRUE(d.overwritePrompt);
  // The bare skin once lines and marks are off; in face mode the selected
  // face is still outlined.
  f.DontDraw->trigger();
  f.VerticesNone->trigger();
  TDIBitmap8 bare;
  exported("bare.pcx", bare);
  int wrong = 0;
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) wrong += FileRow(bare, x, y) != SkinPixel(0, x, y);
  EXPECT_EQ(wrong, 0);
  f.SelectFaceBut->click();
  SkinSelectTris({0});
  f.FormPaint(nullptr);
  TDIBitmap8 face;
  exported("face.pcx", face);
  EXPECT_EQ(FileRow(face, 10, 4), DrawColors.SelectedSkinWireframe);

  // BMP: the 1,078 bytes of header and colours, then the rows.
  dialogs->Answer(dir + "/face.bmp");
  Trigger(f.ExportBMP);
  EXPECT_EQ(dialogs->dialogs.back().filter, "Bitmap Files (*.BMP)|*.BMP");
  EXPECT_EQ(std::filesystem::file_size(dir + "/face.bmp"), 1078u + 32 * 32);
  // A file that cannot be written is said so.
  boxes->boxes.clear();
  dialogs->Answer(dir + "/missing/folder/face.bmp");
  Trigger(f.ExportBMP);
  ASSERT_EQ(boxes->boxes.size(), 1u);
  EXPECT_EQ(boxes->boxes[0].caption, "Error");
}

TEST_F(SkinManagementTest, TheSkinMeshGoesOutAndComesBackAsASC) {
  const std::vector<std::array<float, 2>> st = {{4, 4}, {20, 4}, {4, 20}, {20, 20}};
  UseModel(1, 32, 32, st, {{0, 1, 2}, {1, 3, 2}});
  TSkinEditForm& f = *SkinEditForm;
  const std::string dir = MakeTempDir();
  dialogs->Answer(dir + "/mesh.asc");
  Trigger(f.SkinMeshtoASC);
  EXPECT_EQ(dialogs->dialogs.back().filter, "ASCII files (*.ASC)|*.ASC");
  EXPECT_TRUE(dialogs->dialogs.back().overwritePrompt);
  MainModel.skin_verts[3].s = 9;
  ModelModified = 0;
  // Only a name ending in .ASC is read.
  std::filesystem::copy_file(dir + "/mesh.asc", dir + "/mesh.txt");
  dialogs->Answer(dir + "/mesh.txt");
  Trigger(f.SkinMeshfromASC);
  EXPECT_EQ(MainModel.skin_verts[3].s, 9);
  dialogs->Answer(dir + "/mesh.ASC");
  std::filesystem::rename(dir + "/mesh.asc", dir + "/mesh.ASC");
  Trigger(f.SkinMeshfromASC);
  EXPECT_EQ(SkinVerts(), st);
  EXPECT_EQ(ModelModified, 1);
  EXPECT_TRUE(boxes->boxes.empty());
  // A mesh of other faces than the model's is refused and said so.
  UseModel(1, 32, 32, st, {{0, 1, 2}});
  dialogs->Answer(dir + "/mesh.ASC");
  Trigger(f.SkinMeshfromASC);
  ASSERT_EQ(boxes->boxes.size(), 1u);
  EXPECT_NE(boxes->boxes[0].text.find("mesh.ASC"), std::string::npos);
  EXPECT_EQ(MainModel.header.num_tris, 1);
}

TEST_F(SkinManagementTest, GetPositionFromModelProjectsTheSelectedFaces) {
  // One face of normal (-1, 0, 0) seen from the front.
  UseModel(1, 128, 128, {{0, 0}, {0, 0}, {0, 0}, {50, 50}}, {{0, 1, 2}});
  const float corners[3][3] = {{0, 0, 0}, {0, 0, 20}, {0, 10, 0}};
  for (int i = 0; i < 3; ++i) {
    MainModel.display[i].x = corners[i][0];
    MainModel.display[i].y = corners[i][1];
    MainModel.display[i].z = corners[i][2];
  }
  TSkinEditForm& f = *SkinEditForm;
  // The item is offered only in face mode with a selected face.
  emit f.EditMenu->aboutToShow();
  EXPECT_FALSE(f.GetPositionfromModel->isEnabled());
  MainModel.tris[0].selected = 1;
  SelectionMode = smFaces;
  emit f.EditMenu->aboutToShow();
  EXPECT_TRUE(f.GetPositionfromModel->isEnabled());

  {
    ModalAnswerer cancel([](ModalForm&) { return int(mrCancel); });
    Trigger(f.GetPositionfromModel);
  }
  EXPECT_EQ(MainModel.header.num_st, 4);
  ModalAnswerer answer([](ModalForm& form) {
    auto& g = static_cast<TGetPositionForm&>(form);
    EXPECT_EQ(g.ToleranceUpDown->Position(), 90);
    EXPECT_TRUE(g.FrontRadio->isChecked());
    g.OkBut->click();
    return int(mrNone);
  });
  Trigger(f.GetPositionfromModel);
  // The old skin vertices went; the three new ones are selected.
  EXPECT_EQ(SkinVerts(), (std::vector<std::array<float, 2>>{{10, 100}, {10, 10}, {100, 100}}));
  EXPECT_EQ(SelectedSkinVerts(), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(SkinTris(), (std::vector<std::array<int, 3>>{{0, 1, 2}}));
  EXPECT_EQ(ModelModified, 1);
}

TEST_F(SkinManagementTest, TheSkinsOfARealModel) {
  BRV_TESTDATA_FILE(path, "mdl/librequake/armor.mdl");
  dialogs->Answer(path);
  Trigger(MainForm->Open);
  ASSERT_EQ(MainModel.header.num_skins, 3);
  const int w = MainModel.header.skinwidth, h = MainModel.header.skinheight;
  TSkinEditForm& f = *SkinEditForm;
  // Without lines and marks the picture is the skin itself.
  f.DontDraw->trigger();
  f.VerticesNone->trigger();
  for (int k = 0; k < 3; ++k) {
    int wrong = 0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) wrong += Picture(x, y) != MainModel.skins[k][y * w + x];
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(f.SkinLabel->text().toStdString(), std::to_string(k));
    f.NextBut->click();
  }
  // The mesh covers some of the skin, not all of it.
  f.SpaceLabelClick(nullptr);
  const double unused = f.SpaceLabel->text().toDouble();
  EXPECT_GT(unused, 0);
  EXPECT_LT(unused, 100);
}

}  // namespace
}  // namespace brv::test
