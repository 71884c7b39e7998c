// The command registry: its order, and the callbacks that do more than
// click their menu item or button.
#include <QAction>
#include <QCheckBox>
#include <QMenu>
#include <QToolButton>

#include <set>

#include "CommandsFixture.h"
#include "skins/SkinForm.h"
#include "support/TestModels.h"

namespace brv::test {
namespace {

class CommandRegistryTest : public CommandsTest {
 protected:
  void SetUp() override {
    CommandsTest::SetUp();
    StartEditor();
  }
  static int Run(const char* command, const char* section = "Main") {
    Action* a = Registered(command, section);
    EXPECT_NE(a, nullptr) << command;
    return a ? a->Callback() : -1;
  }
};

// The registry's order is what the key file's names and the settings
// window's lists are read against.
TEST_F(CommandRegistryTest, EveryCommandIsRegisteredInItsOrder) {
  ASSERT_EQ(ActionList.Count(), 152);
  EXPECT_EQ(ActionList.At(0)->Command, "Update Skin Usage Dislay");
  EXPECT_EQ(ActionList.At(151)->Command, "File New");
  EXPECT_EQ(ActionList.At(152), nullptr);
  struct Case {
    int number;  // in the order of registration, from 1
    const char* command;
    const char* section;
  };
  const Case cases[] = {{15, "File Exit", "Main"},      {16, "Choose Reference Model", ""},
                        {17, "Clear Reference Model", ""}, {18, "Undo", "Main"},
                        {20, "Copy", "Main"},           {52, "Draw Gourad in 3D", "Main"},
                        {54, "Draw Texture Gourad in 3D", "Main"}, {90, "Next Frame", "Main"},
                        {97, "Unide All", "Main"},      {103, "Toggle Effect Frame Range", "Main"},
                        {104, "Import Skin Image", "Skin"}, {110, "Undo", "Skin"},
                        {151, "Cylce Selection Mode", "Skin"}};
  for (const Case& c : cases) {
    Action* a = ActionList.At(152 - c.number);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->Command, c.command) << c.number;
    EXPECT_EQ(a->Section, c.section) << c.number;
  }
  // Each section's menu items are its own window's.
  int main = 0, skin = 0, none = 0, items = 0;
  for (Action* a = ActionList.Head; a; a = a->Next) {
    (a->Section == "Main" ? main : a->Section == "Skin" ? skin : none) += 1;
    if (!a->MenuItem) continue;
    ++items;
    // A menu is a popup window of its own: its owner is up the menus' chain.
    QWidget* owner = qobject_cast<QWidget*>(a->MenuItem->parent());
    while (qobject_cast<QMenu*>(owner)) owner = owner->parentWidget();
    ASSERT_NE(owner, nullptr) << a->Command;
    QWidget* window = a->Section == "Skin" ? static_cast<QWidget*>(SkinEditForm) : static_cast<QWidget*>(MainForm);
    EXPECT_EQ(owner->window(), window) << a->Command;
  }
  EXPECT_EQ(main, 101);
  EXPECT_EQ(skin, 49);
  EXPECT_EQ(none, 2);
  EXPECT_EQ(items, 97);
}

TEST_F(CommandRegistryTest, CommandsAreListedNewestFirstAndNamedOncePerSection) {
  const int n = ActionList.Count();
  EXPECT_EQ(ActionList.At(n - 1)->Command, "File New");
  EXPECT_EQ(ActionList.At(-3), ActionList.Head);
  EXPECT_EQ(ActionList.At(n), nullptr);
  std::set<std::pair<std::string, std::string>> seen;
  for (Action* a = ActionList.Head; a; a = a->Next) {
    EXPECT_TRUE(seen.insert({QString::fromStdString(a->Command).toLower().toStdString(),
                             QString::fromStdString(a->Section).toLower().toStdString()}).second)
        << a->Command;
    EXPECT_TRUE(a->Section == "Main" || a->Section == "Skin" || a->Section.empty()) << a->Command;
    if (a->Next) {
      EXPECT_EQ(a->Next->Prev, a);
    }
  }
  // ForEach stops at the first call that answers 0.
  int calls = 0;
  EXPECT_EQ(ActionList.ForEach([&](Action*, void*) { return ++calls < 3 ? 1 : 0; }, nullptr), 0);
  EXPECT_EQ(calls, 3);
  EXPECT_EQ(ActionList.ForEach([](Action*, void*) { return 1; }, nullptr), 1);
  // A second start registers the commands of its windows anew, not twice.
  DestroyForms();
  InitMainUnitGlobals();
  StartEditor();
  EXPECT_EQ(ActionList.Count(), n);
  EXPECT_EQ(Registered("File Save", "Main")->MenuItem, MainForm->Save);
}

TEST_F(CommandRegistryTest, CyclesStepThroughTheirGroups) {
  // The tools: Scale is followed by Pan Views; with none down nothing happens.
  MainForm->ScaleBut->click();
  ASSERT_EQ(MainForm->CurrentToolButton(), MainForm->ScaleBut);
  EXPECT_EQ(Run("Cycle Tools"), 1);
  EXPECT_EQ(MainForm->CurrentToolButton(), MainForm->PanViewsBut);
  EXPECT_EQ(Run("Cycle Tools"), 1);
  EXPECT_EQ(MainForm->CurrentToolButton(), MainForm->SelectBut);
  for (QToolButton* b : {MainForm->SelectBut, MainForm->MoveBut, MainForm->RotateBut, MainForm->ScaleBut,
                         MainForm->PanViewsBut})
    b->setChecked(false);
  EXPECT_EQ(Run("Cycle Tools"), 0);
  EXPECT_FALSE(MainForm->SelectBut->isChecked());

  // The normals: none ticked does nothing but answers 1.
  for (QAction* a : {MainForm->NoneNorm, MainForm->SelectedFacesNorm, MainForm->AllNorm}) a->setChecked(false);
  EXPECT_EQ(Run("Cycle Normal Display"), 1);
  EXPECT_FALSE(MainForm->NoneNorm->isChecked() || MainForm->SelectedFacesNorm->isChecked() ||
               MainForm->AllNorm->isChecked());
  MainForm->AllNorm->trigger();
  EXPECT_EQ(Run("Cycle Normal Display"), 1);
  EXPECT_TRUE(MainForm->NoneNorm->isChecked());
  EXPECT_FALSE(MainForm->AllNorm->isChecked());

  // The 3D modes: the last one's successor is the first.
  MainForm->TextureGourad3D->trigger();
  Run("Draw 3D Mode Cycle");
  EXPECT_TRUE(MainForm->Wireframe3D->isChecked());
  EXPECT_FALSE(MainForm->TextureGourad3D->isChecked());
}

TEST_F(CommandRegistryTest, TheSelectionModeCycleSkipsAHiddenThirdMode) {
  ASSERT_EQ(SelectionMode, smVertices);
  Run("Cycle Select Mode");
  EXPECT_EQ(SelectionMode, smFaces);
  // The bone mode is reached through the commands alone: its button is disabled.
  ASSERT_FALSE(MainForm->SelectBonesBut->isEnabled());
  Run("Cycle Select Mode");
  EXPECT_EQ(SelectionMode, smBones);
  EXPECT_TRUE(MainForm->SelectBonesBut->isChecked());
  Run("Cycle Select Mode");
  EXPECT_EQ(SelectionMode, smVertices);
  MainForm->SelectBonesBut->hide();
  Run("Select Mode Face");
  Run("Cycle Select Mode");
  EXPECT_EQ(SelectionMode, smVertices);
  EXPECT_TRUE(MainForm->SelectVertexBut->isChecked());
}

TEST_F(CommandRegistryTest, TogglesFlipWithoutTheirClickHandlers) {
  const auto renders = MainForm->RenderCounts();
  bool x = MainForm->XBut->isChecked();
  EXPECT_EQ(Run("Restrict X"), 1);
  EXPECT_EQ(MainForm->XBut->isChecked(), !x);
  EXPECT_EQ(MainForm->RenderCounts(), renders);  // no repaint of its own
  bool range = MainForm->EffectFrameRange->isChecked();
  Run("Toggle Effect Frame Range");
  EXPECT_EQ(MainForm->EffectFrameRange->isChecked(), !range);
  bool interpolate = MainForm->InterpolationBut->isChecked();
  Run("Toggle Frame Interpolation");
  EXPECT_EQ(MainForm->InterpolationBut->isChecked(), !interpolate);
  // A command whose button this window does not have does nothing.
  EXPECT_EQ(Run("Turn Edge"), 1);
  EXPECT_EQ(MainForm->RenderCounts(), renders);
}

// The skin editor dispatches the section "Skin" of the main window's list.
TEST_F(CommandRegistryTest, TheSkinEditorRunsTheSkinSectionsBindings) {
  DestroyForms();
  WriteKeyFile({{"Next Skin", "Skin", 'N', 0, 0, 0},
                {"Show Skin Info", "Skin", 'I', 1, 0, 0},
                {"Restrict X", "Main", 'X', 0, 0, 0},
                {"Next Frame", "Main", 'N', 0, 0, 0}});
  InitMainUnitGlobals();
  StartEditor();
  MainModel.Assign(*MakeSheetModel(3, 3, 2, 3));
  MainForm->EditSkins->trigger();
  QCoreApplication::processEvents();
  ASSERT_TRUE(SkinEditForm->isVisible());
  // An item without a handler still shows its key.
  EXPECT_EQ(SkinEditForm->ShowSkinInformation->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_I));
  ASSERT_EQ(SkinEditForm->CurrentSkin, 0);
  bool x = MainForm->XBut->isChecked();
  for (Qt::Key k : {Qt::Key_N, Qt::Key_X}) {
    QTest::keyClick(SkinEditForm, k);
    QCoreApplication::processEvents();
  }
  EXPECT_EQ(SkinEditForm->CurrentSkin, 1);
  EXPECT_EQ(CurrentFrame, 0);  // the main window's N is not the skin editor's
  EXPECT_EQ(MainForm->XBut->isChecked(), x);
  // In the main window N is the main window's.
  Type(Qt::Key_N);
  EXPECT_EQ(CurrentFrame, 1);
  EXPECT_EQ(SkinEditForm->CurrentSkin, 1);

  // The skin editor's cycles answer 0 when nothing of their group is on.
  for (QAction* a : {SkinEditForm->DontDraw, SkinEditForm->NormalLines}) a->setChecked(false);
  EXPECT_EQ(Run("Cycle Line Drawing", "Skin"), 0);
  SkinEditForm->NormalLines->setChecked(true);
  EXPECT_EQ(Run("Cycle Line Drawing", "Skin"), 1);
  EXPECT_TRUE(SkinEditForm->DontDraw->isChecked());
  for (QToolButton* b : {SkinEditForm->SelectBut, SkinEditForm->MoveBut, SkinEditForm->RotateBut, SkinEditForm->ScaleBut})
    b->setChecked(false);
  EXPECT_EQ(Run("Cycle Tools", "Skin"), 0);
}

}  // namespace
}  // namespace brv::test
