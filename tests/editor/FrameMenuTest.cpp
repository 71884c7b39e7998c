// The Edit menu's frame commands in the real main window, their dialogs
// answered by the test: renaming, adding, deleting and moving frames.
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include <cstring>
#include <functional>
#include <utility>

#include "FramesFixture.h"
#include "editor/AddFrame.h"
#include "editor/DeleteFrames.h"
#include "editor/MoveFrame.h"
#include "editor/RenameFrame.h"

namespace brv::test {
namespace {

class FrameMenuTest : public FramesTest {
 protected:
  // Runs a menu item with its dialog of class Form answered by `act`, which
  // returns the result (mrNone: the one a clicked button set). The frame
  // picker, when the dialog opens it, chooses `pickerRow`.
  template <class Form>
  static int Run(QAction* item, std::function<int(Form&)> act, int pickerRow = 0, int* shown = nullptr) {
    ModalAnswerer answer([&](ModalForm& f) {
      if (auto* form = dynamic_cast<Form*>(&f)) {
        if (shown) ++*shown;
        return act(*form);
      }
      return PickRow(pickerRow)(f);
    });
    item->trigger();
    QCoreApplication::processEvents();
    return 0;
  }
  static std::string Text(const QLabel* l) { return l->text().toStdString(); }
  // Adds a frame with the dialog's radio button `where` chosen.
  static void AddFrame(QRadioButton* TAddFrameForm::*where) {
    Run<TAddFrameForm>(MainForm->AddNewFrame, [where](TAddFrameForm& d) {
      (d.*where)->click();
      d.OKBut->click();
      return int(mrNone);
    });
  }
  static void DeleteRange(int from, int to) {
    Run<TDeleteFramesForm>(MainForm->DeleteFrames, [from, to](TDeleteFramesForm& d) {
      d.FromUpDown->SetPosition(from);
      d.ToUpDown->SetPosition(to);
      d.OkBut->click();
      return int(mrNone);
    });
  }
  static void Move(int first, int last, int target, bool before) {
    Run<TMoveFrameForm>(MainForm->MoveFrames, [=](TMoveFrameForm& d) {
      d.SrcBeginUpDown->SetPosition(first);
      d.SrcEndUpDown->SetPosition(last);
      d.TargFrameUpDown->SetPosition(target);
      (before ? d.BeforeFrameRadio : d.AfterFrameRadio)->setChecked(true);
      d.BitBtn1->click();
      return int(mrNone);
    });
  }
  static std::vector<int> Range(int first, int last) {
    std::vector<int> r;
    for (int i = first; i <= last; ++i) r.push_back(i);
    return r;
  }
};

TEST_F(FrameMenuTest, ChangeFrameNameRenamesTheCurrentFrame) {
  OpenFrames(10);
  StepToFrame(4);
  Run<TRenameFrameForm>(MainForm->ChangeFrameName, [](TRenameFrameForm& d) {
    EXPECT_EQ(d.windowTitle().toStdString(), "Rename Frame");
    EXPECT_EQ(d.FrameLabel->text().toStdString(), "4");
    EXPECT_EQ(d.OldName->text().toStdString(), "f4");
    EXPECT_EQ(d.NewName->text().toStdString(), "f4");
    d.NewName->selectAll();
    // At most 15 characters, Latin-1 only.
    QTest::keyClicks(d.NewName, "crouch_run_left_side");
    EXPECT_EQ(d.NewName->text().toStdString(), "crouch_run_left");
    QTest::keyClick(d.NewName, Qt::Key_Backspace);
    QTest::keyClick(d.NewName, Qt::Key_Backspace);
    d.NewName->insert(QString::fromUtf8("\u4e2d"));
    d.NewName->insert(QString::fromUtf8("\u00e9"));
    EXPECT_EQ(d.NewName->text(), QString::fromUtf8("crouch_run_le\u00e9"));
    d.OKBut->click();
    return int(mrNone);
  });
  EXPECT_EQ(std::string(MainModel.frame_names[4].name), "crouch_run_le\xe9");
  EXPECT_EQ(MainForm->NameLabel->text(), QString::fromUtf8("crouch_run_le\u00e9"));
  EXPECT_EQ(ModelModified, 1);
  // Cancelled, the name stays; the label is refreshed all the same.
  ModelModified = 0;
  MainForm->NameLabel->setText("stale");
  Run<TRenameFrameForm>(MainForm->ChangeFrameName, [](TRenameFrameForm& d) {
    d.NewName->setText("other");
    d.BitBtn2->click();
    return int(mrNone);
  });
  EXPECT_EQ(std::string(MainModel.frame_names[4].name), "crouch_run_le\xe9");
  EXPECT_EQ(MainForm->NameLabel->text(), QString::fromUtf8("crouch_run_le\u00e9"));
  EXPECT_EQ(ModelModified, 0);
}

TEST_F(FrameMenuTest, AddNewFrameInsertsACopyOfTheCurrentFrameAsItIsShown) {
  OpenFrames(10);
  StepToFrame(3);
  MainModel.display[0].y = 50;  // an edit on the screen, not yet stored
  AddFrame(&TAddFrameForm::BeforeFirstRadio);
  ASSERT_EQ(MainModel.header.num_frames, 11);
  EXPECT_EQ(std::string(MainModel.frame_names[0].name), "NewName");
  EXPECT_EQ(MainModel.frames[0][0].x + kBoxX, 3.0f);
  EXPECT_EQ(MainModel.frames[0][0].y, 50.0f);
  // The current frame is still old frame 3.
  EXPECT_EQ(CurrentFrame, 4);
  EXPECT_EQ(OldFrameAt(4), 3);
  EXPECT_EQ(Text(MainForm->FrameLabel), "4");
  EXPECT_EQ(Text(MainForm->NameLabel), "f3");
  EXPECT_EQ(ModelModified, 1);
  EXPECT_EQ(MainForm->MaxAnimUpDown->maximum(), 10);
  EXPECT_EQ(MainForm->TimeScroll->maximum(), 10);

  // After the final frame: the current frame stays; the dialog keeps the
  // name typed last.
  Run<TAddFrameForm>(MainForm->AddNewFrame, [](TAddFrameForm& d) {
    EXPECT_EQ(d.NewName->text().toStdString(), "NewName");
    d.NewName->setText("walk");
    d.AfterFinalRadio->click();
    EXPECT_EQ(d.NewFrame->text().toStdString(), "11");
    EXPECT_FALSE(d.Up->isEnabled());
    d.OKBut->click();
    return int(mrNone);
  });
  ASSERT_EQ(MainModel.header.num_frames, 12);
  EXPECT_EQ(std::string(MainModel.frame_names[11].name), "walk");
  EXPECT_EQ(CurrentFrame, 4);
  AddFrame(&TAddFrameForm::AfterFinalRadio);
  EXPECT_EQ(std::string(MainModel.frame_names[12].name), "walk");

  // Cancel adds nothing.
  Run<TAddFrameForm>(MainForm->AddNewFrame, [](TAddFrameForm& d) {
    d.BeforeFirstRadio->click();
    d.CancelBut->click();
    return int(mrNone);
  });
  EXPECT_EQ(MainModel.header.num_frames, 13);
}

TEST_F(FrameMenuTest, AddNewFrameAfterAChosenFrame) {
  OpenFrames(10);
  StepToFrame(6);
  int pickerShown = 0;
  Run<TAddFrameForm>(
      MainForm->AddNewFrame,
      [&](TAddFrameForm& d) {
        // It starts after the current frame.
        EXPECT_TRUE(d.AfterFrameRadio->isChecked());
        EXPECT_TRUE(d.Up->isEnabled());
        EXPECT_EQ(d.FNewFrame, 7);
        EXPECT_EQ(d.AfterFrameNo->text().toStdString(), "6");
        EXPECT_EQ(d.FrameName->text().toStdString(), "f6");
        d.Up->click();
        d.Up->click();
        d.Up->click();
        d.Up->click();
        EXPECT_EQ(d.FNewFrame, 10);  // not past the frame count
        EXPECT_EQ(d.NewFrame->text().toStdString(), "10");
        for (int i = 0; i < 12; ++i) d.Down->click();
        EXPECT_EQ(d.FNewFrame, 1);  // not before the first slot
        EXPECT_EQ(d.FrameName->text().toStdString(), "f0");
        // The picker starts on the frame before the slot.
        ModalAnswerer picker([&](ModalForm& f) {
          auto& p = static_cast<TChooseFrameForm&>(f);
          ++pickerShown;
          EXPECT_EQ(p.FrameGrid->currentRow(), 0);
          p.FrameGrid->setCurrentCell(2, 0);
          p.OKBut->click();
          return int(mrNone);
        });
        d.Button1->click();
        EXPECT_EQ(d.FNewFrame, 3);
        EXPECT_EQ(d.AfterFrameNo->text().toStdString(), "2");
        EXPECT_EQ(d.FrameName->text().toStdString(), "f2");
        EXPECT_EQ(d.NewFrame->text().toStdString(), "3");
        d.OKBut->click();
        return int(mrNone);
      });
  EXPECT_EQ(pickerShown, 1);
  ASSERT_EQ(MainModel.header.num_frames, 11);
  EXPECT_EQ(std::string(MainModel.frame_names[3].name), "NewName");
  EXPECT_EQ(MainModel.frames[3][0].x + kBoxX, 6.0f);  // a copy of the current frame
  EXPECT_EQ(CurrentFrame, 7);
  EXPECT_EQ(OldFrameAt(7), 6);
}

TEST_F(FrameMenuTest, AddNewFrameRefusesPastTheMostFramesAModelHolds) {
  OpenFrames(2);
  std::vector<std::string> names(kMaxFrames, "x");
  BuildFramedBox(MainModel, names);
  int shown = 0;
  Run<TAddFrameForm>(MainForm->AddNewFrame, [](TAddFrameForm& d) {
    d.OKBut->click();
    return int(mrNone);
  }, 0, &shown);
  EXPECT_EQ(shown, 0);
  EXPECT_EQ(MainModel.header.num_frames, kMaxFrames);
  ASSERT_EQ(boxes->boxes.size(), 1u);
  EXPECT_EQ(boxes->boxes[0].text, "The model already has the most frames it can hold.");
  EXPECT_EQ(boxes->boxes[0].caption, "Error");
  EXPECT_EQ(ModelModified, 0);
}

TEST_F(FrameMenuTest, DeleteCurrentFrameAsksAndKeepsTheIndex) {
  OpenFrames(10);
  // Cancel on the question deletes nothing.
  StepToFrame(4);
  boxes->answers.push_back(IDCANCEL);
  MainForm->DeleteCurrentFrame->trigger();
  ASSERT_EQ(boxes->boxes.size(), 1u);
  EXPECT_EQ(boxes->boxes[0].text, "Are you sure you wish to delete this frame?");
  EXPECT_EQ(boxes->boxes[0].caption, "Are you Sure");
  EXPECT_EQ(boxes->boxes[0].buttons, MB_OKCANCEL | MB_ICONQUESTION);
  EXPECT_EQ(MainModel.header.num_frames, 10);
  EXPECT_EQ(ModelModified, 0);
  // In the middle the next frame takes the index.
  MainForm->DeleteCurrentFrame->trigger();
  EXPECT_EQ(FrameOrder(), (std::vector<int>{0, 1, 2, 3, 5, 6, 7, 8, 9}));
  EXPECT_EQ(CurrentFrame, 4);
  EXPECT_EQ(DisplayedFrame(), 5.0f);
  EXPECT_EQ(Text(MainForm->NameLabel), "f5");
  EXPECT_EQ(ModelModified, 1);
  // At the end the new last frame is current.
  StepToFrame(8);
  MainForm->DeleteCurrentFrame->trigger();
  EXPECT_EQ(FrameOrder(), (std::vector<int>{0, 1, 2, 3, 5, 6, 7, 8}));
  EXPECT_EQ(CurrentFrame, 7);
  EXPECT_EQ(DisplayedFrame(), 8.0f);
  EXPECT_EQ(Text(MainForm->FrameLabel), "7");
  EXPECT_EQ(MainForm->MaxAnimEdit->Text().toStdString(), "7");
  // With one frame left it is refused.
  OpenFrames(1);
  boxes->boxes.clear();
  MainForm->DeleteCurrentFrame->trigger();
  ASSERT_EQ(boxes->boxes.size(), 1u);
  EXPECT_EQ(boxes->boxes[0].text, "You must have at least one frame");
  EXPECT_EQ(boxes->boxes[0].caption, "Error");
  EXPECT_EQ(MainModel.header.num_frames, 1);
}

TEST_F(FrameMenuTest, DeleteFramesRemovesARangeAndKeepsTheCurrentIndexWithin) {
  struct Case {
    int current, expectedCurrent, shownOld;
  };
  for (Case c : {Case{9, 6, 9}, Case{5, 5, 8}, Case{1, 1, 1}}) {
    SCOPED_TRACE(c.current);
    OpenFrames(10);
    StepToFrame(c.current);
    DeleteRange(2, 4);
    EXPECT_EQ(FrameOrder(), (std::vector<int>{0, 1, 5, 6, 7, 8, 9}));
    EXPECT_EQ(CurrentFrame, c.expectedCurrent);
    EXPECT_EQ(DisplayedFrame(), float(c.shownOld));
    EXPECT_EQ(Text(MainForm->NameLabel), "f" + std::to_string(c.shownOld));
    EXPECT_EQ(MainForm->MaxAnimEdit->Text().toStdString(), "6");
    EXPECT_EQ(ModelModified, 1);
  }
}

TEST_F(FrameMenuTest, DeleteFramesRefusesEveryFrameAndKeepsTheEditsOnTheScreen) {
  OpenFrames(10);
  StepToFrame(3);
  MainModel.display[0].y = 50;
  DeleteRange(0, 9);
  ASSERT_EQ(boxes->boxes.size(), 1u);
  EXPECT_EQ(boxes->boxes[0].text, "You must have at least one frame");
  EXPECT_EQ(boxes->boxes[0].caption, "Error");
  EXPECT_EQ(FrameOrder(), Range(0, 9));
  // The frame is shown anew from its stored vertices: the edit went there first.
  EXPECT_EQ(MainModel.display[0].y, 50.0f);
  EXPECT_EQ(MainModel.frames[3][0].y, 50.0f);
  // A range whose end lies before its start deletes nothing either.
  DeleteRange(6, 2);
  EXPECT_EQ(FrameOrder(), Range(0, 9));
  EXPECT_EQ(ModelModified, 0);
  // The ends can be chosen in the picker, which names them.
  Run<TDeleteFramesForm>(
      MainForm->DeleteFrames,
      [](TDeleteFramesForm& d) {
        d.ChooseToBut->click();
        EXPECT_EQ(d.ToUpDown->Position(), 7);
        EXPECT_EQ(d.ToNameEdit->text().toStdString(), "f7");
        d.FromUpDown->SetPosition(7);
        d.OkBut->click();
        return int(mrNone);
      },
      8);
  EXPECT_EQ(FrameOrder(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 8, 9}));
}

TEST_F(FrameMenuTest, MoveFramesPutsTheBlockAtTheTarget) {
  struct Case {
    int first, last, target;
    bool before;
    std::vector<int> order;
  };
  const Case cases[] = {
      {2, 4, 7, true, {0, 1, 5, 6, 7, 8, 9, 2, 3, 4}},
      {2, 4, 1, false, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
      {2, 4, 0, true, {2, 3, 4, 0, 1, 5, 6, 7, 8, 9}},
      {4, 2, 0, true, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
      {0, 0, 8, false, {1, 2, 3, 4, 5, 6, 7, 8, 9, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.first) + " ... " + std::to_string(c.last) + (c.before ? " before " : " after ") +
                 std::to_string(c.target));
    OpenFrames(10);
    StepToFrame(2);
    boxes->boxes.clear();
    Move(c.first, c.last, c.target, c.before);
    EXPECT_EQ(FrameOrder(), c.order);
    // The current frame keeps its index, and the display shows what it holds now.
    EXPECT_EQ(CurrentFrame, 2);
    EXPECT_EQ(DisplayedFrame(), float(c.order[2]));
    EXPECT_EQ(Text(MainForm->NameLabel), "f" + std::to_string(c.order[2]));
    EXPECT_EQ(ModelModified, c.order != Range(0, 9) ? 1 : 0);
    EXPECT_TRUE(boxes->boxes.empty());
  }
}

TEST_F(FrameMenuTest, MoveFramesRefusesABlockThatDoesNotFit) {
  OpenFrames(10);
  for (auto [first, last, target, before] :
       std::vector<std::tuple<int, int, int, bool>>{{2, 4, 8, true}, {5, 9, 5, false}, {0, 9, 0, false}}) {
    boxes->boxes.clear();
    Move(first, last, target, before);
    ASSERT_EQ(boxes->boxes.size(), 1u) << first << " ... " << last << " to " << target;
    EXPECT_EQ(boxes->boxes[0].text, "The frames to move do not fit after the target.");
    EXPECT_EQ(boxes->boxes[0].caption, "Error");
    EXPECT_EQ(FrameOrder(), Range(0, 9));
  }
  EXPECT_EQ(ModelModified, 0);
}

TEST_F(FrameMenuTest, MoveFramesStoresTheEditsButNotAPoseBetweenFrames) {
  OpenFrames(10);
  StepToFrame(3);
  MainModel.display[0].y = 50;
  Move(3, 3, 0, true);
  EXPECT_EQ(MainModel.frames[0][0].y, 50.0f);  // old frame 3, moved with its edit
  // While playing the working vertices hold a pose between two frames.
  MainForm->PlayBut->click();
  TickAfter(0);
  TickAfter(150);
  const int playing = CurrentFrame;
  MainModel.display[0].y = 77;
  Move(8, 9, 0, true);
  for (int i = 0; i < 10; ++i) EXPECT_NE(MainModel.frames[i][0].y, 77.0f) << i << " (playing " << playing << ")";
  MainForm->PlayBut->click();
}

TEST_F(FrameMenuTest, TheDialogsChooseTheirFramesInThePicker) {
  OpenFrames(10);
  Run<TMoveFrameForm>(
      MainForm->MoveFrames,
      [](TMoveFrameForm& d) {
        EXPECT_EQ(d.SrcEndUpDown->maximum(), 9);
        d.ChooseEndSrcBut->click();
        EXPECT_EQ(d.SrcEndUpDown->Position(), 5);
        EXPECT_EQ(d.SrcEndFrameName->text().toStdString(), "f5");
        d.ChooseBeginSrcBut->click();
        d.Button1->click();
        EXPECT_EQ(d.TargFrameName->text().toStdString(), "f5");
        // The arrows name their frame too.
        d.TargFrameUpDown->stepBy(1);
        EXPECT_EQ(d.TargFrameName->text().toStdString(), "f6");
        d.BitBtn2->click();
        return int(mrNone);
      },
      6);
  EXPECT_EQ(FrameOrder(), Range(0, 9));
  // The positions stay from the last use, within a smaller model's frames.
  OpenFrames(4);
  Run<TMoveFrameForm>(MainForm->MoveFrames, [](TMoveFrameForm& d) {
    EXPECT_EQ(d.SrcEndUpDown->Position(), 3);
    EXPECT_EQ(d.TargFrameUpDown->Position(), 3);
    EXPECT_EQ(d.SrcEndFrameName->text().toStdString(), "f3");
    d.BitBtn2->click();
    return int(mrNone);
  });
}

// Stepping through frames of short and long names leaves the dialogs as they
// were: the button under the mouse stays there for the next click.
TEST_F(FrameMenuTest, TheFrameDialogsKeepTheirButtonsInPlaceAsTheNamesChange) {
  OpenFrames(10);
  std::strcpy(MainModel.frame_names[3].name, "WWWWWWWWWWWWWWW");
  StepToFrame(1);
  // Where a control stands in its dialog, and the dialog's size, once the
  // dialog has laid itself out for what it shows now.
  auto place = [](QWidget* dialog, QWidget* control) {
    QCoreApplication::processEvents();
    return std::pair(control->mapTo(dialog, QPoint(0, 0)), dialog->size());
  };
  Run<TAddFrameForm>(MainForm->AddNewFrame, [&](TAddFrameForm& d) {
    const auto before = place(&d, d.Up);
    for (const char* name : {"f2", "WWWWWWWWWWWWWWW", "f4"}) {
      d.Up->click();
      EXPECT_EQ(d.FrameName->text().toStdString(), name);
      EXPECT_EQ(place(&d, d.Up), before) << name;
    }
    d.CancelBut->click();
    return int(mrNone);
  });
  Run<TMoveFrameForm>(MainForm->MoveFrames, [&](TMoveFrameForm& d) {
    d.SrcEndUpDown->SetPosition(1);
    d.SrcEndUpDown->stepBy(1);
    const auto before = place(&d, d.SrcEndUpDown);
    for (const char* name : {"WWWWWWWWWWWWWWW", "f4"}) {
      d.SrcEndUpDown->stepBy(1);
      EXPECT_EQ(d.SrcEndFrameName->text().toStdString(), name);
      EXPECT_EQ(place(&d, d.SrcEndUpDown), before) << name;
    }
    d.BitBtn2->click();
    return int(mrNone);
  });
  EXPECT_EQ(MainModel.header.num_frames, 10);
}

}  // namespace
}  // namespace brv::test
