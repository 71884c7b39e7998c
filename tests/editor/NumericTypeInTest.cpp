// The numeric type-in window through the main window: a typed move, rotation
// or scale of the selection over the current frame or the effect range, with
// one undo step; and the one reading of typed numbers it shares with the
// extrude distance and the ground grid height.
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <iostream>

#include "EditCommandsFixture.h"
#include "editor/NumberEdits.h"
#include "model/ModelUndo.h"
#include "support/TestData.h"

namespace brv::test {
namespace {

using V = std::vector<int>;
using Pos = std::array<double, 3>;

class NumericTypeInTest : public EditCommandsTest {
 protected:
  static TTypeInForm& T() { return *TypeInForm; }
  static void Type(QLineEdit* x, QLineEdit* y, QLineEdit* z, const char* a, const char* b, const char* c) {
    x->setText(a);
    y->setText(b);
    z->setText(c);
  }
  static Pos At(const ModelVertex& v) { return {v.x, v.y, v.z}; }
  static std::vector<std::vector<Pos>> Frames() {
    std::vector<std::vector<Pos>> out;
    for (int f = 0; f < MainModel.header.num_frames; ++f) {
      out.emplace_back();
      for (int v = 0; v < MainModel.header.num_xyz; ++v) out.back().push_back(At(MainModel.frames[f][v]));
    }
    return out;
  }
  static void ExpectNear(const Pos& a, const Pos& b, double tolerance) {
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(a[size_t(i)], b[size_t(i)], tolerance) << i;
  }
};

TEST_F(NumericTypeInTest, TheMenuItemShowsTheWindowWithoutBlocking) {
  EXPECT_FALSE(T().isVisible());
  MainForm->NumericTypeIn->trigger();
  EXPECT_TRUE(T().isVisible());
  EXPECT_EQ(T().windowTitle().toStdString(), "Numeric Typerinerer");
  EXPECT_TRUE(T().windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_EQ(T().windowModality(), Qt::NonModal);
  // The main window goes on taking its commands.
  UseMesh(Grid(1));
  MainForm->SelectAll->trigger();
  EXPECT_EQ(Vertices(&ModelVertex::selected).size(), 4u);
  T().hide();
}

TEST_F(NumericTypeInTest, EachToolOverTheCurrentFrameOrTheEffectRange) {
  struct Tool {
    const char* name;
    QToolButton* TMainForm::*button;
    const char* values[3];
    const char* caption;
    // The transform of a position, with the centre of the selection.
    std::function<Pos(const Pos&, const Pos&)> apply;
  };
  const Tool tools[] = {
      {"move", &TMainForm::MoveBut, {"10", "-2", "0.5"}, "Undo Move ",
       [](const Pos& p, const Pos&) { return Pos{p[0] + 10, p[1] - 2, p[2] + 0.5}; }},
      // A quarter turn in the XY plane about the origin: (x, y) becomes (y, -x).
      {"rotate", &TMainForm::RotateBut, {"90", "0", "0"}, "Undo Rotate ",
       [](const Pos& p, const Pos&) { return Pos{p[1], -p[0], p[2]}; }},
      // Twice the x extent about the selection's centre.
      {"scale", &TMainForm::ScaleBut, {"200", "100", "100"}, "Undo Scale",
       [](const Pos& p, const Pos& c) { return Pos{c[0] + 2 * (p[0] - c[0]), p[1], p[2]}; }},
  };
  struct Range {
    const char* name;
    bool on;
    int first, last, current;
  };
  const Range ranges[] = {{"off", false, 1, 1, 1}, {"current inside", true, 1, 3, 2}, {"current outside", true, 3, 4, 0}};
  for (const Tool& tool : tools)
    for (const Range& range : ranges) {
      SCOPED_TRACE(std::string(tool.name) + ", effect range " + range.name);
      UseMesh(Grid(1, 6));
      GoToFrame(range.current);
      MainModel.display[1].selected = MainModel.display[2].selected = 1;
      MainForm->EffectFrameRange->setChecked(false);
      if (range.on) SetEffectRange(range.first, range.last);
      if (MainForm->CurrentToolButton() != MainForm->*tool.button) (MainForm->*tool.button)->click();
      Type(T().XEdit, T().YEdit, T().ZEdit, tool.values[0], tool.values[1], tool.values[2]);
      Type(T().OXEdit, T().OYEdit, T().OZEdit, "0", "0", "0");
      T().SelectionCentreCheck->setChecked(tool.button == &TMainForm::ScaleBut);
      const std::vector<std::vector<Pos>> before = Frames();
      const Pos centre = {(At(MainModel.display[1])[0] + At(MainModel.display[2])[0]) / 2,
                          (At(MainModel.display[1])[1] + At(MainModel.display[2])[1]) / 2, 0};
      const std::vector<ModelVertex> display(MainModel.display, MainModel.display + 4);
      T().ApplyBut->click();

      for (int f = 0; f < 6; ++f)
        for (int v = 0; v < 4; ++v) {
          SCOPED_TRACE("frame " + std::to_string(f) + " vertex " + std::to_string(v));
          const bool changed = f >= range.first && f <= range.last && (v == 1 || v == 2);
          const Pos& old = before[size_t(f)][size_t(v)];
          ExpectNear(At(MainModel.frames[f][v]), changed ? tool.apply(old, centre) : old, 1e-4);
        }
      // The view shows the change only when the current frame was in the range.
      const bool viewChanged = range.current >= range.first && range.current <= range.last;
      EXPECT_EQ(std::memcmp(display.data(), MainModel.display, sizeof(ModelVertex) * 4) != 0, viewChanged);
      ExpectNear(At(MainModel.display[1]), At(MainModel.frames[range.current][1]), 0);
      ASSERT_EQ(MainUndoList.Count(), 1);
      EXPECT_EQ(UndoCaption(), tool.caption);
      EXPECT_EQ(ModelModified, 1);
      Undo();
      for (int f = 0; f < 6; ++f)
        for (int v = 0; v < 4; ++v) ExpectNear(At(MainModel.frames[f][v]), before[size_t(f)][size_t(v)], 1e-4);
    }
}

TEST_F(NumericTypeInTest, ATurnAboutTwoPlanesAndAScaleOfZeroAreUndoneExactly) {
  UseMesh(Grid(2, 2));
  for (int v : {0, 4, 5}) MainModel.display[v].selected = 1;
  const std::vector<std::vector<Pos>> start = Frames();
  MainForm->RotateBut->click();
  Type(T().XEdit, T().YEdit, T().ZEdit, "30", "45", "0");
  Type(T().OXEdit, T().OYEdit, T().OZEdit, "1", "2", "3");
  T().SelectionCentreCheck->setChecked(false);
  T().ApplyBut->click();
  const std::vector<std::vector<Pos>> turned = Frames();
  EXPECT_NE(turned, start);
  Undo();
  for (int v = 0; v < 9; ++v) ExpectNear(At(MainModel.frames[0][v]), start[0][size_t(v)], 2e-6);
  // Redo turns it the same way again.
  MainForm->RedoMenuItem->trigger();
  for (int v = 0; v < 9; ++v) ExpectNear(At(MainModel.frames[0][v]), turned[0][size_t(v)], 2e-6);
  Undo();

  // A scale of 0 collapses x onto the centre; its step keeps the positions.
  const std::vector<std::vector<Pos>> before = Frames();
  MainForm->ScaleBut->click();
  Type(T().XEdit, T().YEdit, T().ZEdit, "0", "100", "100");
  Type(T().OXEdit, T().OYEdit, T().OZEdit, "0.25", "0", "0");
  T().ApplyBut->click();
  EXPECT_EQ(MainModel.frames[0][4].x, 0.25f);
  EXPECT_EQ(MainModel.frames[0][5].x, 0.25f);
  EXPECT_EQ(UndoCaption(), "Undo Scale");
  Undo();
  EXPECT_EQ(Frames(), before);
  MainForm->RedoMenuItem->trigger();
  EXPECT_EQ(MainModel.frames[0][5].x, 0.25f);
}

TEST_F(NumericTypeInTest, UseCentreOfSelectionFillsAndDisablesTheCentreEdits) {
  UseMesh(MeshDescription{{{0, 0, 0}, {1, 0, 0}, {0, 1, 1}}, {{0, 1, 2}}, 1});
  for (int v = 0; v < 3; ++v) MainModel.display[v].selected = 1;
  MainForm->ScaleBut->click();
  Type(T().OXEdit, T().OYEdit, T().OZEdit, "not", "a", "number");
  T().SelectionCentreCheck->click();
  ASSERT_TRUE(T().SelectionCentreCheck->isChecked());
  for (QLineEdit* e : {T().OXEdit, T().OYEdit, T().OZEdit}) EXPECT_FALSE(e->isEnabled());
  T().ApplyBut->click();
  EXPECT_TRUE(boxes->boxes.empty());
  // The centre (1/3, 1/3, 1/3) is written so that it reads back as the same float.
  const Vector3 c = GetSelectionCentre(MainModel, smVertices);
  for (QLineEdit* e : {T().OXEdit, T().OYEdit, T().OZEdit}) {
    std::optional<float> read = ParseTypedFloat(e->text().toStdString());
    ASSERT_TRUE(read) << e->text().toStdString();
    EXPECT_EQ(*read, c.x);
  }
  T().SelectionCentreCheck->click();
  EXPECT_TRUE(T().OXEdit->isEnabled());
}

TEST_F(NumericTypeInTest, AnotherToolOrAValueThatIsNoNumberChangesNothing) {
  UseMesh(Grid(1, 2));
  MainModel.display[0].selected = 1;
  const ModelBytes before = Snapshot(MainModel);
  // The Select tool: the window is disabled, and Apply run anyway does nothing.
  MainForm->SelectBut->click();
  EXPECT_FALSE(T().ApplyBut->isEnabled());
  T().ApplyButClick(T().ApplyBut);
  EXPECT_TRUE(Same(Snapshot(MainModel), before));

  struct Case {
    QToolButton* TMainForm::*tool;
    const char* x;
    const char* ox;
    bool centreTicked;
    const char* refused;  // the text reported, or null
  };
  const Case cases[] = {
      {&TMainForm::MoveBut, "", "0", false, ""},
      {&TMainForm::MoveBut, "abc", "0", false, "abc"},
      {&TMainForm::MoveBut, "1,5", "0", false, "1,5"},
      {&TMainForm::MoveBut, "inf", "0", false, "inf"},
      {&TMainForm::MoveBut, "nan", "0", false, "nan"},
      {&TMainForm::MoveBut, "1e39", "0", false, "1e39"},
      // Move reads no centre; Rotate and Scale read it unless it is taken
      // from the selection.
      {&TMainForm::MoveBut, "0", "abc", false, nullptr},
      {&TMainForm::RotateBut, "0", "x1", false, "x1"},
      {&TMainForm::ScaleBut, "100", "1.5.2", false, "1.5.2"},
      {&TMainForm::ScaleBut, "100", "abc", true, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.x) + " / " + c.ox);
    if (MainForm->CurrentToolButton() != MainForm->*c.tool) (MainForm->*c.tool)->click();
    Type(T().XEdit, T().YEdit, T().ZEdit, c.x, c.x, c.x);
    Type(T().OXEdit, T().OYEdit, T().OZEdit, c.ox, "0", "0");
    T().SelectionCentreCheck->setChecked(c.centreTicked);
    boxes->boxes.clear();
    MainUndoList.Clear();
    T().ApplyBut->click();
    if (c.refused) {
      ASSERT_EQ(boxes->boxes.size(), 1u);
      EXPECT_EQ(boxes->boxes[0].text, std::string("'") + c.refused + "' is not a valid floating point value");
      EXPECT_EQ(boxes->boxes[0].caption, "Bravik");
      EXPECT_EQ(MainUndoList.Count(), 0);
    } else {
      EXPECT_TRUE(boxes->boxes.empty());
      EXPECT_EQ(MainUndoList.Count(), 1);
    }
    // Nothing moved: a refused value, or a move, turn or scale that changes nothing.
    for (int v = 0; v < 4; ++v) EXPECT_EQ(MainModel.frames[0][v].x, before.frames[0][size_t(v)].x);
  }
}

TEST(TypedNumbers, TheWholeTrimmedTextInTheCFormWithinAFloat) {
  struct Case {
    const char* text;
    std::optional<float> value;
  };
  const Case cases[] = {
      {"1.5", 1.5f}, {" -4 ", -4.0f}, {"+2", 2.0f}, {"1e3", 1000.0f}, {".5", 0.5f}, {"3.4028235e38", 3.4028235e38f},
      {"", {}}, {"   ", {}}, {"abc", {}}, {"1,5", {}}, {"1.5x", {}}, {"inf", {}}, {"-inf", {}}, {"nan", {}},
      {"1e39", {}}, {"-1e39", {}}, {"+-1", {}}, {"--1", {}}, {"0x10", {}}, {"1e", {}}, {"1 2", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseTypedFloat(c.text), c.value) << "'" << c.text << "'";
}

// The user's locale, German for the test: its decimal separator is a comma.
class GermanLocale {
 public:
  GermanLocale() {
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    if (std::setlocale(LC_ALL, "de_DE.UTF-8")) return;
    // Not installed: built from the system's locale sources into a folder of our own.
    folder_ = MakeTempDir();
    if (folder_.empty()) return;
    const std::string command = "localedef -i de_DE -f UTF-8 '" + folder_ + "/de_DE.UTF-8' >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0) return;
    ::setenv("LOCPATH", folder_.c_str(), 1);
    std::setlocale(LC_ALL, "de_DE.UTF-8");
  }
  ~GermanLocale() {
    std::setlocale(LC_ALL, "C");
    ::unsetenv("LOCPATH");
    QLocale::setDefault(QLocale::c());
  }
  GermanLocale(const GermanLocale&) = delete;
  GermanLocale& operator=(const GermanLocale&) = delete;
  // True when the C library itself runs under the German locale.
  static bool Active() { return std::strtod("1.5", nullptr) == 1.0; }

 private:
  std::string folder_;
};

TEST_F(NumericTypeInTest, ANumberReadsTheSameUnderAGermanLocale) {
  GermanLocale german;
  if (!GermanLocale::Active()) std::cerr << "[ note ] no German C locale here: only Qt's default locale is German\n";
  EXPECT_EQ(ParseTypedFloat("1.5"), 1.5f);
  EXPECT_EQ(ParseTypedFloat("1,5"), std::nullopt);
  UseMesh(Grid(1));
  MainModel.display[3].selected = 1;
  MainForm->MoveBut->click();
  Type(T().XEdit, T().YEdit, T().ZEdit, "1.5", "0", "0");
  T().ApplyBut->click();
  EXPECT_EQ(MainModel.frames[0][3].x, 2.5f);
  EXPECT_TRUE(boxes->boxes.empty());
}

}  // namespace
}  // namespace brv::test
