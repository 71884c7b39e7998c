// The settings window, driven as a user does: its colour swatches and
// palette picker, its Keyboard page with the Press a Key dialog, the undo
// limits, the base folder and the Load Now buttons.
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>

#include <functional>

#include "CommandsFixture.h"
#include "commands/PressKey.h"
#include "commands/Preferences.h"
#include "commands/Settings.h"
#include "platform/Folders.h"
#include "render/DrawColors.h"

namespace brv::test {
namespace {

class SettingsWindowTest : public CommandsTest {
 protected:
  // Shows the settings window from its menu item; `act` works it as the
  // user does (and clicks Ok or Cancel, or neither). A Press a Key dialog
  // shown meanwhile gets the keys of `typed`.
  void WithSettings(const std::function<void(TSettingsForm&)>& act) {
    ModalAnswerer answer([&](ModalForm& form) {
      if (&form == PressKeyForm) {
        QTest::keyClick(&form, typed.first, typed.second);
      } else if (&form == SettingsForm) {
        act(*SettingsForm);
      }
      return mrNone;
    });
    MainForm->Configure->trigger();
    QCoreApplication::processEvents();
  }
  // The key the Press a Key dialog gets.
  std::pair<Qt::Key, Qt::KeyboardModifiers> typed{Qt::Key_unknown, Qt::NoModifier};

  static void Click(QAbstractButton* b) {
    QTest::mouseClick(b, Qt::LeftButton);
    QCoreApplication::processEvents();
  }
  static void SelectCommand(TSettingsForm& s, const char* command) {
    auto found = s.CommandListBox->findItems(command, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << command;
    s.CommandListBox->setCurrentItem(found[0]);
  }
  // Clicks the swatch of a colour and picks a palette index in the picker.
  static void PickColour(TSettingsForm& s, int colour, int index) {
    s.PageControl1->setCurrentWidget(s.ColorsSheet);
    QFrame* swatch = s.Swatch(colour);
    s.ColorScrollBox->ensureWidgetVisible(swatch);
    QTest::mouseClick(swatch, Qt::LeftButton, {}, QPoint(10, 10));
    ASSERT_TRUE(s.ColorListBox->isVisible());
    ASSERT_EQ(s.ColorListBox->currentRow(), *ColorTable[colour]);
    QListWidgetItem* item = s.ColorListBox->item(index);
    s.ColorListBox->scrollToItem(item);
    QTest::mouseClick(s.ColorListBox->viewport(), Qt::LeftButton, {}, s.ColorListBox->visualItemRect(item).center());
  }
};

TEST_F(SettingsWindowTest, ColoursShowAtOnceAndCancelTakesThemBack) {
  StartEditor();
  const uint8_t before = DrawColors.Background;
  const int renders = MainForm->RenderCounts()[0];
  WithSettings([&](TSettingsForm& s) {
    PickColour(s, 3, 77);
    EXPECT_EQ(DrawColors.Background, 77);
    EXPECT_FALSE(s.ColorListBox->isVisible());
    EXPECT_EQ(s.Swatch(3)->palette().color(QPalette::Window),
              QColor(Palette[3 * 77], Palette[3 * 77 + 1], Palette[3 * 77 + 2]));
    // The views were drawn anew in the colour.
    EXPECT_GT(MainForm->RenderCounts()[0], renders);
    QRect xy = MainForm->ViewRect(0);
    EXPECT_EQ(MainForm->Screen().pixelColor(xy.left() + 2, xy.top() + 2),
              QColor(Palette[3 * 77], Palette[3 * 77 + 1], Palette[3 * 77 + 2]));
    Click(s.CancelBut);
  });
  EXPECT_EQ(DrawColors.Background, before);
  QRect xy = MainForm->ViewRect(0);
  EXPECT_EQ(MainForm->Screen().pixelColor(xy.left() + 2, xy.top() + 2),
            QColor(Palette[3 * before], Palette[3 * before + 1], Palette[3 * before + 2]));

  // Closed by its title bar, the window keeps the colour.
  WithSettings([&](TSettingsForm& s) {
    PickColour(s, 0, 5);
    s.close();
  });
  EXPECT_EQ(DrawColors.Tick, 5);
  // A press elsewhere on the page puts the picker away unused.
  WithSettings([&](TSettingsForm& s) {
    QTest::mouseClick(s.Swatch(1), Qt::LeftButton, {}, QPoint(5, 5));
    ASSERT_TRUE(s.ColorListBox->isVisible());
    QTest::mousePress(s.ColorsSheet, Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_FALSE(s.ColorListBox->isVisible());
    Click(s.OKBut);
  });
  EXPECT_EQ(DrawColors.Bone, kDefaultDrawColors.Bone);
}

// Ctrl+S goes from "File Open" to "File Save": on OK the menus show it
// there; on Cancel they show the main bindings again, except that the item
// of a command that had no binding keeps the one added to it.
TEST_F(SettingsWindowTest, AKeyAssignedIsTakenFromTheCommandThatHadIt) {
  for (bool ok : {true, false}) {
    SCOPED_TRACE(ok ? "Ok" : "Cancel");
    WriteKeyFile({{"File Open", "Main", 'S', 1, 0, 0}});
    InitMainUnitGlobals();
    StartEditor();
    ASSERT_EQ(MainForm->Open->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
    typed = {Qt::Key_S, Qt::ControlModifier};
    WithSettings([&](TSettingsForm& s) {
      s.PageControl1->setCurrentWidget(s.KeyboardSheet);
      EXPECT_FALSE(s.AssignBut->isEnabled());
      SelectCommand(s, "File Save");
      EXPECT_EQ(s.CurrentLabel->text().toStdString(), "< undefined >");
      Click(s.Button1);
      EXPECT_EQ(s.KeyEdit->text().toStdString(), "Ctrl+S");
      EXPECT_EQ(s.UsedLabel->text().toStdString(), "File Open");
      ASSERT_TRUE(s.AssignBut->isEnabled());
      Click(s.AssignBut);
      EXPECT_EQ(s.CurrentLabel->text().toStdString(), "Ctrl+S");
      EXPECT_TRUE(s.UsedLabel->text().isEmpty());
      EXPECT_FALSE(s.AssignBut->isEnabled());
      SelectCommand(s, "File Open");
      EXPECT_EQ(s.CurrentLabel->text().toStdString(), "< undefined >");
      // The new binding shows on its item at once.
      EXPECT_EQ(MainForm->Save->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
      Click(ok ? s.OKBut : s.CancelBut);
    });
    EXPECT_EQ(MainForm->Save->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
    if (ok) {
      EXPECT_TRUE(MainForm->Open->shortcut().isEmpty());
      // The window's bindings are the working copy's; Ctrl+S saves.
      Type(Qt::Key_S, Qt::ControlModifier);
      ASSERT_EQ(dialogs->dialogs.size(), 1u);
      EXPECT_EQ(dialogs->dialogs[0].title, "Save to BRM File...");
    } else {
      EXPECT_EQ(MainForm->Open->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
      EXPECT_EQ(MainForm->FCommands.Count(), 1);
    }
    dialogs->dialogs.clear();
    CloseEditor();
    EXPECT_EQ(ReadFileBytes(settingsDir + "BRV.KEY").value(),
              WriteKeyRecords({{ok ? "File Save" : "File Open", "Main", 'S', 1, 0, 0}}));
  }
}

TEST_F(SettingsWindowTest, AssigningAnotherKeyReplacesTheCommandsOwn) {
  WriteKeyFile({{"Restrict X", "Main", 'X', 0, 0, 0}});
  StartEditor();
  typed = {Qt::Key_J, Qt::AltModifier};
  WithSettings([&](TSettingsForm& s) {
    SelectCommand(s, "Restrict X");
    EXPECT_EQ(s.CurrentLabel->text().toStdString(), "X");
    Click(s.Button1);
    EXPECT_EQ(s.KeyEdit->text().toStdString(), "Alt+J");
    EXPECT_TRUE(s.UsedLabel->text().isEmpty());
    Click(s.AssignBut);
    EXPECT_EQ(s.CurrentLabel->text().toStdString(), "Alt+J");
    Click(s.OKBut);
  });
  bool x = MainForm->XBut->isChecked();
  Type(Qt::Key_X);
  EXPECT_EQ(MainForm->XBut->isChecked(), x);
  Type(Qt::Key_J, Qt::AltModifier);
  EXPECT_EQ(MainForm->XBut->isChecked(), !x);
}

TEST_F(SettingsWindowTest, EachCategoryListsItsSectionsCommands) {
  StartEditor();
  typed = {Qt::Key_K, Qt::NoModifier};
  WithSettings([&](TSettingsForm& s) {
    EXPECT_EQ(s.CategoryCombo->currentText().toStdString(), "Main 3D Editor");
    int main = 0;
    for (Action* a = ActionList.Head; a; a = a->Next) main += a->Section == "Main";
    ASSERT_EQ(s.CommandListBox->count(), main);
    // Sorted without regard to case; the commands without a section are not listed.
    for (int i = 1; i < s.CommandListBox->count(); ++i)
      EXPECT_LE(s.CommandListBox->item(i - 1)->text().compare(s.CommandListBox->item(i)->text(), Qt::CaseInsensitive), 0);
    EXPECT_TRUE(s.CommandListBox->findItems("Choose Reference Model", Qt::MatchExactly).isEmpty());
    s.CategoryCombo->setCurrentIndex(2);
    s.CategoryCombo->activated(2);
    EXPECT_EQ(CurrentCategory, "SkinP");
    EXPECT_EQ(s.CommandListBox->count(), 0);
    s.CategoryCombo->setCurrentIndex(1);
    s.CategoryCombo->activated(1);
    EXPECT_EQ(CurrentCategory, "Skin");
    EXPECT_EQ(s.CommandListBox->count(), 49);
    // A key captured for a command of one category is not assigned once
    // another category is shown: no command is selected there.
    SelectCommand(s, "Next Skin");
    Click(s.Button1);
    EXPECT_TRUE(s.AssignBut->isEnabled());
    s.CategoryCombo->setCurrentIndex(0);
    s.CategoryCombo->activated(0);
    EXPECT_FALSE(s.AssignBut->isEnabled());
    Click(s.CancelBut);
  });
  // Every showing starts with the main window's commands.
  WithSettings([&](TSettingsForm& s) {
    EXPECT_EQ(CurrentCategory, "Main");
    EXPECT_GT(s.CommandListBox->count(), 0);
    s.close();
  });
}

TEST_F(SettingsWindowTest, TheUndoPageSetsTheLimitsOfEachList) {
  StartEditor();
  MainUndoList.maxNodes = 12;
  MainUndoList.minNodes = -1;
  MainUndoList.maxSize = -1;
  WithSettings([&](TSettingsForm& s) {
    // The main list's limits as they are.
    EXPECT_TRUE(s.MainUndoBut->isChecked());
    EXPECT_TRUE(s.LimitUndoCheck->isChecked());
    EXPECT_TRUE(s.MaxUndoRadio->isChecked());
    EXPECT_EQ(s.MaxUndoUpDown->value(), 12);
    EXPECT_FALSE(s.MinUndoCheck->isChecked());
    EXPECT_EQ(s.UndoLevelLabel->text().toStdString(), "0");
    EXPECT_EQ(s.UndoSizeLabel->text().toStdString(), "0 kb");
    // The skin list has none: the limits are off and their controls disabled.
    Click(s.SkinUndoBut);
    EXPECT_FALSE(s.LimitUndoCheck->isChecked());
    EXPECT_FALSE(s.MaxUndoSizeUpDown->isEnabled());
    Click(s.LimitUndoCheck);
    EXPECT_TRUE(s.MaxUndoSizeUpDown->isEnabled());
    s.MaxUndoSizeRadio->setChecked(true);
    s.MaxUndoSizeUpDown->setValue(16384);
    s.MinUndoCheck->setChecked(true);
    s.MinUndoUpDown->setValue(5);
    // The paint list is left without limits; the main list loses its own.
    Click(s.PaintUndoBut);
    Click(s.MainUndoBut);
    EXPECT_EQ(s.MaxUndoUpDown->value(), 12);
    Click(s.LimitUndoCheck);
    Click(s.OKBut);
  });
  EXPECT_EQ(MainUndoList.maxNodes, -1);
  EXPECT_EQ(MainUndoList.minNodes, -1);
  EXPECT_EQ(MainUndoList.maxSize, -1);
  EXPECT_EQ(SkinUndoList.maxSize, 16777216);
  EXPECT_EQ(SkinUndoList.minNodes, 5);
  EXPECT_EQ(SkinUndoList.maxNodes, -1);
  EXPECT_EQ(PaintUndoList.maxSize, -1);
  // The next showing starts on the list last shown.
  WithSettings([&](TSettingsForm& s) {
    EXPECT_TRUE(s.MainUndoBut->isChecked());
    Click(s.SkinUndoBut);
    EXPECT_EQ(s.MaxUndoSizeUpDown->value(), 16384);
    EXPECT_EQ(s.MinUndoUpDown->value(), 5);
    s.close();
  });
}

TEST_F(SettingsWindowTest, TheBaseFolderEndsInASeparatorOnOk) {
  StartEditor();
  std::string games = settingsDir + "games";
  std::filesystem::create_directories(games + "/baseq2");
  struct Case {
    std::string typed, basePath;
  };
  const Case cases[] = {{games, games + "/"}, {games + "/", games + "/"}, {"C:\\q2\\", "C:\\q2\\"}, {"", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    WithSettings([&](TSettingsForm& s) {
      s.PathEdit->setText(QString::fromStdString(c.typed));
      Click(s.OKBut);
    });
    EXPECT_EQ(BasePath, c.basePath);
  }
  // The folder list follows the field while it names a folder; a folder
  // opened in the list goes into the field.
  WithSettings([&](TSettingsForm& s) {
    s.PageControl1->setCurrentWidget(s.DirectoriesSheet);
    s.PathEdit->setText(QString::fromStdString(games));
    EXPECT_EQ(s.DirListBox->Directory(), games);
    s.PathEdit->setText(QString::fromStdString(games + "/missing"));
    EXPECT_EQ(s.DirListBox->Directory(), games);
    auto sub = s.DirListBox->findItems("baseq2", Qt::MatchEndsWith);
    ASSERT_EQ(sub.size(), 1);
    s.DirListBox->itemActivated(sub[0]);
    EXPECT_EQ(s.PathEdit->text().toStdString(), games + "/baseq2");
    s.close();
  });
  EXPECT_EQ(BasePath, "");  // closed by its title bar: not taken
}

TEST_F(SettingsWindowTest, LoadNowReadsTheNamedFiles) {
  StartEditor();
  const std::string prefs = std::string("VMRB\4\0\0\0\20\0\0\0", 12) + std::string("\242\0\0\0\16\0\0\0UMaxNodes\0\7\0\0\0", 22) +
                            std::string("\43\0\0\0\22\0\0\0\1\0\0\0Tick\0\45\0\0\0\1\0\0\0\11", 26);
  WriteSettingsFile("other.cfg", prefs);
  WriteKeyFile({{"Restrict Y", "Main", 'Y', 0, 0, 0}}, "other.key");
  WithSettings([&](TSettingsForm& s) {
    s.PrefEdit->setText("missing.cfg");
    Click(s.LoadPrefBut);
    ASSERT_EQ(boxes->boxes.size(), 1u);
    EXPECT_EQ(boxes->boxes[0].text, "Error, Could not load File.");
    EXPECT_EQ(boxes->boxes[0].caption, "Error");
    s.PrefEdit->setText("other.cfg");
    Click(s.LoadPrefBut);
    // Applied at once.
    EXPECT_EQ(MainUndoList.maxNodes, 7);
    EXPECT_EQ(DrawColors.Tick, 9);
    s.KeyboardEdit->setText("other.key");
    Click(s.LoadKeyBut);
    EXPECT_EQ(s.FCommands.Count(), 1);
    EXPECT_EQ(MainForm->FCommands.Count(), 0);
    Click(s.CancelBut);
  });
  // Cancel takes back the colours and the names, nothing else.
  EXPECT_EQ(DrawColors.Tick, kDefaultDrawColors.Tick);
  EXPECT_EQ(MainUndoList.maxNodes, 7);
  EXPECT_EQ(SettingsForm->PrefEdit->text().toStdString(), "BRV.CFG");
  EXPECT_EQ(MainForm->FCommands.Count(), 0);

  // On Ok the loaded bindings are the window's, and the new names are kept
  // and written at once.
  WithSettings([&](TSettingsForm& s) {
    s.KeyboardEdit->setText("other.key");
    Click(s.LoadKeyBut);
    s.PrefEdit->setText("new.cfg");
    s.UpDown1->setValue(1);
    Click(s.OKBut);
  });
  EXPECT_EQ(NumLights, 1);
  bool y = MainForm->YBut->isChecked();
  Type(Qt::Key_Y);
  EXPECT_EQ(MainForm->YBut->isChecked(), !y);
  EXPECT_TRUE(std::filesystem::exists(settingsDir + "new.cfg"));
  Registry registry;
  EXPECT_EQ(registry.ReadString("CFGFile"), "new.cfg");
  EXPECT_EQ(registry.ReadString("KeyFile"), "other.key");
  CloseEditor();
  EXPECT_EQ(ReadFileBytes(settingsDir + "other.key").value(), WriteKeyRecords({{"Restrict Y", "Main", 'Y', 0, 0, 0}}));
  EXPECT_FALSE(std::filesystem::exists(settingsDir + "BRV.KEY"));
}

}  // namespace
}  // namespace brv::test
