// A user's way through the frames in the real main window: stepping with the
// frame button, playing the camera with fired ticks (a screenshot taken
// midway), adding a frame from the Edit menu and writing the camera images,
// which stay beside the test program as artefacts.
#include <QAction>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>

#include <filesystem>

#include "FramesFixture.h"
#include "editor/AddFrame.h"
#include "editor/SaveCamera.h"
#include "platform/Folders.h"

namespace brv::test {
namespace {

using FramesEndToEndTest = FramesTest;

// The pixels of one view on the screen.
QImage ViewOnScreen(int bitmapIndex) { return MainForm->Screen().copy(MainForm->ViewRect(bitmapIndex)); }

TEST_F(FramesEndToEndTest, StepPlayAddAFrameAndWriteTheCameraImages) {
  Activate();
  OpenFrames(10);
  MainForm->FlatShaded3D->trigger();
  for (int i = 0; i < 3; ++i) Click(MainForm->NextBut);
  ASSERT_EQ(CurrentFrame, 3);
  EXPECT_EQ(MainForm->FrameLabel->text().toStdString(), "3");

  // Play with the top view animated too.
  MainForm->PlayCameraXY->trigger();
  MainForm->PlayBut->click();
  ASSERT_TRUE(MainForm->PlayBut->isChecked());
  TickAfter(0);
  const QImage xyBefore = ViewOnScreen(0), xzBefore = ViewOnScreen(2), view3dBefore = ViewOnScreen(3);
  for (int i = 0; i < 25; ++i) TickAfter(10);
  EXPECT_EQ(CurrentFrame, 5);
  EXPECT_FLOAT_EQ(DisplayedFrame(), 5.5f);
  // The ticks drew the 3D view and the ticked top view; the front view keeps
  // its last picture though the model moved along its axis.
  EXPECT_NE(ViewOnScreen(3), view3dBefore);
  EXPECT_NE(ViewOnScreen(0), xyBefore);
  EXPECT_EQ(ViewOnScreen(2), xzBefore);
  const std::string artefacts = ProgramFolder() + "artefacts/";
  QDir().mkpath(QString::fromStdString(artefacts));
  EXPECT_TRUE(MainForm->grab().save(QString::fromStdString(artefacts + "frames-playback.png")));
  MainForm->PlayBut->click();
  EXPECT_EQ(CurrentFrame, 3);
  EXPECT_EQ(ViewOnScreen(2), xzBefore);

  // A frame added after the final one, from the Edit menu.
  {
    ModalAnswerer answer([](ModalForm& f) {
      auto& d = dynamic_cast<TAddFrameForm&>(f);
      d.AfterFinalRadio->click();
      d.NewName->setText("end");
      d.OKBut->click();
      return int(mrNone);
    });
    MainForm->AddNewFrame->trigger();
  }
  ASSERT_EQ(MainModel.header.num_frames, 11);
  EXPECT_EQ(std::string(MainModel.frame_names[10].name), "end");

  // The camera images of the play range, kept for a look.
  const std::string images = artefacts + "camera-images/";
  std::filesystem::remove_all(images);
  std::filesystem::create_directories(images);
  {
    ModalAnswerer answer([&](ModalForm& f) {
      auto& d = dynamic_cast<TSaveCameraForm&>(f);
      d.FileNameEdit->setText(QString::fromStdString(images + "walk.bmp"));
      d.OkBut->click();
      return int(mrNone);
    });
    MainForm->SaveCameraAnimation1->trigger();
  }
  for (int k = 1; k <= 10; ++k) {
    QImage image(QString::fromStdString(CameraImagePath(images + "walk.bmp", k)));
    ASSERT_FALSE(image.isNull()) << k;
    EXPECT_EQ(image.size(), QSize(400, 300));
  }
  EXPECT_FALSE(std::filesystem::exists(CameraImagePath(images + "walk.bmp", 11)));
  EXPECT_TRUE(boxes->boxes.empty());
}

}  // namespace
}  // namespace brv::test
