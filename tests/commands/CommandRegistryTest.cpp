// The command registry: its order, and the callbacks that do more than
// click their menu item or button.
#include <QAction>
#include <QCheckBox>
#include <QToolButton>

#include <set>

#include "CommandsFixture.h"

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

}  // namespace
}  // namespace brv::test
