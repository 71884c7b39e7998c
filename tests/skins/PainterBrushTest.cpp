// What the skin painter does to the skin: the round brush, the blends, the
// single-dab rule, the fades, the right button, the colour pick, the palette
// list and the edits, and the undo step of each stroke.
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QToolButton>

#include <map>
#include <set>
#include <utility>

#include "PainterFixture.h"
#include "editor/UpDown.h"

namespace brv::test {
namespace {

// A fore colour outside the test skin's indices whose colour no lower entry
// has, so that a full-opacity dab stores it as it is.
constexpr uint8_t kFore = 250;
constexpr uint8_t kBack = 100;

class PainterBrushTest : public PainterTest {
 protected:
  void SetUp() override {
    PainterTest::SetUp();
    if (HasFatalFailure()) return;
    UseSquare();
    Painter().DrawBut->click();
    ChooseFore(kFore);
    SetBack(kBack);
    ASSERT_EQ(Painted(peNormal, 20, kFore, 1.0), kFore);
  }
  static void SetBack(uint8_t index) {
    PaintBackColor = index;
    Painter().ShowColors();
  }
  static QPoint At(int u, int v) {
    std::optional<QPoint> p = Showing(u, v);
    EXPECT_TRUE(p) << u << "," << v;
    return p.value_or(QPoint());
  }
  static void Click(QPoint p, Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    Stroke({p}, button, modifiers);
  }
  // The skin pixels that differ from the laid-out skin.
  static std::set<std::pair<int, int>> Changed() {
    std::set<std::pair<int, int>> changed;
    for (int v = 0; v < 64; ++v)
      for (int u = 0; u < 64; ++u)
        if (SkinAt(u, v) != PaintSkinPixel(u, v)) changed.insert({u, v});
    return changed;
  }
  static QColor PanelColour(QFrame* panel) { return panel->palette().color(QPalette::Window); }
  static QColor EntryColour(uint8_t i) {
    const Rgb c = PaletteColour(Palette, i);
    return QColor(c.r, c.g, c.b);
  }
};

TEST_F(PainterBrushTest, TheBrushIsRoundAndGrowsWithItsSize) {
  struct Case {
    int size;
    int pixels;
    int first, last;  // the offsets' range on both axes
    std::vector<std::pair<int, int>> without;
  } cases[] = {
      {1, 1, 0, 0, {}},
      {2, 4, 0, 1, {}},
      {3, 9, -1, 1, {}},
      {4, 15, -1, 2, {{2, 2}}},
      {5, 25, -2, 2, {}},
      {6, 31, -2, 3, {{3, 3}, {3, 2}, {2, 3}, {-2, 3}, {3, -2}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    UseSquare();
    Painter().DrawBrushSizeEdit->setText(QString::number(c.size));
    Click(At(30, 30));
    std::set<std::pair<int, int>> expected;
    for (int i = c.first; i <= c.last; ++i)
      for (int j = c.first; j <= c.last; ++j) expected.insert({30 + i, 30 + j});
    for (auto [i, j] : c.without) expected.erase({30 + i, 30 + j});
    EXPECT_EQ(Changed(), expected);
    EXPECT_EQ(int(expected.size()), c.pixels);
    EXPECT_EQ(SkinAt(30, 30), kFore);
  }
}

TEST_F(PainterBrushTest, OpacityAndTheTwoEffects) {
  struct Case {
    const char* what;
    int effect;
    int opacity;
  } cases[] = {
      {"normal, half", peNormal, 50},
      {"normal, 30", peNormal, 30},
      {"color, full", peColor, 100},
      {"color, 40", peColor, 40},
  };
  int u = 5;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Painter().DrawEffectCombo->setCurrentIndex(c.effect);
    Painter().OpacityTrack->setValue(c.opacity);
    const uint8_t old = SkinAt(u, 9);
    Click(At(u, 9));
    EXPECT_EQ(SkinAt(u, 9), Painted(c.effect, old, kFore, double(float(c.opacity * 0.01))));
    u += 4;
  }
}

// Without "Compund Effect" a stroke blends each skin pixel once, however
// often it passes; with it every dab blends again.
TEST_F(PainterBrushTest, TheSingleDabRuleAndTheCompoundEffect) {
  Painter().OpacityTrack->setValue(30);
  const double a = double(0.3f);
  auto backAndForth = [] {
    Stroke({At(10, 20), At(11, 20), At(12, 20), At(13, 20), At(14, 20), At(13, 20), At(12, 20), At(11, 20),
            At(10, 20)});
  };
  backAndForth();
  for (int u = 10; u <= 14; ++u) {
    const uint8_t once = Painted(peNormal, PaintSkinPixel(u, 20), kFore, a);
    EXPECT_EQ(SkinAt(u, 20), Painted(peNormal, once, kFore, 0)) << u;
  }
  UseSquare();
  Painter().CompoundCheck->setChecked(true);
  backAndForth();
  for (int u = 10; u <= 14; ++u) {
    const uint8_t once = Painted(peNormal, PaintSkinPixel(u, 20), kFore, a);
    EXPECT_EQ(SkinAt(u, 20), u == 14 ? once : Painted(peNormal, once, kFore, a)) << u;
  }
}

// Magnified twice, one skin pixel shows under four view pixels: a dab of size
// 2 on them blends it four times with "Compund Effect", once without.
TEST_F(PainterBrushTest, ASkinPixelUnderSeveralViewPixelsOfOneDab) {
  CameraFocal = 160;
  Painter().FormPaint(nullptr);
  Painter().OpacityTrack->setValue(40);
  Painter().DrawBrushSizeEdit->setText("2");
  const double a = double(0.4f);
  for (bool compound : {true, false}) {
    SCOPED_TRACE(compound);
    UseSquare();
    Painter().CompoundCheck->setChecked(compound);
    const QPoint p = At(20, 20);
    const int x = p.x() - Painter().SidePanel->width();
    for (int i = 0; i < 2; ++i)
      for (int j = 0; j < 2; ++j) {
        ASSERT_EQ(Painter().TexelU(x + i, p.y() + j), 20);
        ASSERT_EQ(Painter().TexelV(x + i, p.y() + j), 20);
      }
    Click(p);
    uint8_t expected = PaintSkinPixel(20, 20);
    for (int k = 0; k < (compound ? 4 : 1); ++k) expected = Painted(peNormal, expected, kFore, a);
    EXPECT_EQ(SkinAt(20, 20), expected);
    EXPECT_EQ(Changed(), (std::set<std::pair<int, int>>{{20, 20}}));
  }
}

TEST_F(PainterBrushTest, TheOpacityFadesOverTheGivenNumberOfDabs) {
  Painter().FadeEdit->setText("4");
  EXPECT_TRUE(Painter().FadeToCombo->isEnabled());
  EXPECT_EQ(Painter().FadeToCombo->currentText().toStdString(), "Transparent");
  Stroke({At(4, 40), At(8, 40), At(12, 40), At(16, 40), At(20, 40), At(24, 40)});
  const double opacities[6] = {1, 0.75, 0.5, 0.25, 0, 0};
  for (int k = 0; k < 6; ++k) {
    const int u = 4 + 4 * k;
    EXPECT_EQ(SkinAt(u, 40), Painted(peNormal, PaintSkinPixel(u, 40), kFore, opacities[k])) << k;
  }
}

// The colour fade goes from the fore colour to the back colour in as many
// dabs and stays there; "Both" fades the opacity as well.
TEST_F(PainterBrushTest, TheColourFadesToTheBackColour) {
  const Rgb fore = PaletteColour(Palette, kFore), back = PaletteColour(Palette, kBack);
  auto along = [&](double k) {  // k dabs of 2 along the way
    auto at = [&](uint8_t f, uint8_t b) { return uint8_t(int(f + std::min(k, 2.0) * (double(b) - f) / 2)); };
    return PaintTable[RGBToColorCode(Palette, Rgb{at(fore.r, back.r), at(fore.g, back.g), at(fore.b, back.b)})];
  };
  for (int mode : {1, 2}) {
    SCOPED_TRACE(mode);
    UseSquare();
    Painter().FadeEdit->setText("2");
    Painter().FadeToCombo->setCurrentIndex(mode);
    Stroke({At(4, 50), At(8, 50), At(12, 50), At(16, 50)});
    const double opacities[4] = {1, 0.5, 0, 0};
    for (int k = 0; k < 4; ++k) {
      const int u = 4 + 4 * k;
      const double a = mode == 2 ? opacities[k] : 1.0;
      EXPECT_EQ(SkinAt(u, 50), Painted(peNormal, PaintSkinPixel(u, 50), along(k), a)) << k;
    }
  }
}

TEST_F(PainterBrushTest, TheRightButtonPaintsWithTheBackColourAndGivesBothBack) {
  Click(At(3, 3), Qt::RightButton);
  EXPECT_EQ(SkinAt(3, 3), Painted(peNormal, PaintSkinPixel(3, 3), kBack, 1.0));
  EXPECT_EQ(Painter().ForeColor, kFore);
  EXPECT_EQ(PaintBackColor, kBack);
  EXPECT_EQ(PanelColour(Painter().CurColPanel), EntryColour(kFore));
  EXPECT_EQ(PanelColour(Painter().BackColPanel), EntryColour(kBack));
  // It fades toward the fore colour.
  Painter().FadeEdit->setText("1");
  Painter().FadeToCombo->setCurrentIndex(1);
  Stroke({At(3, 8), At(6, 8)}, Qt::RightButton);
  EXPECT_EQ(SkinAt(3, 8), Painted(peNormal, PaintSkinPixel(3, 8), kBack, 1.0));
  EXPECT_EQ(SkinAt(6, 8), Painted(peNormal, PaintSkinPixel(6, 8), kFore, 1.0));
  // A middle button paints with the fore colour, and an Alt pick after it
  // finds the colours as they were.
  Click(At(9, 9), Qt::MiddleButton);
  EXPECT_EQ(SkinAt(9, 9), kFore);
  Click(At(9, 12), Qt::LeftButton, Qt::AltModifier);
  EXPECT_EQ(Painter().ForeColor, PaintSkinPixel(9, 12));
  EXPECT_EQ(PaintBackColor, kBack);
}

// A press of the other button while a stroke runs ends that stroke first:
// neither the colours nor the first stroke's undo step are lost.
TEST_F(PainterBrushTest, APressWhileAStrokeRunsEndsItFirst) {
  const QPoint p = At(7, 7);
  Mouse(QEvent::MouseButtonPress, p, Qt::RightButton, Qt::RightButton);
  Mouse(QEvent::MouseButtonPress, p, Qt::LeftButton, Qt::RightButton | Qt::LeftButton);
  Mouse(QEvent::MouseButtonRelease, p, Qt::LeftButton, Qt::RightButton);
  Mouse(QEvent::MouseButtonRelease, p, Qt::RightButton, Qt::NoButton);
  EXPECT_EQ(Painter().ForeColor, kFore);
  EXPECT_EQ(PaintBackColor, kBack);
  EXPECT_EQ(SkinAt(7, 7), Painted(peNormal, Painted(peNormal, PaintSkinPixel(7, 7), kBack, 1), kFore, 1));
  EXPECT_EQ(PaintUndoList.Count(), 2);
  Trigger(Painter().UndoMenu);
  EXPECT_EQ(SkinAt(7, 7), Painted(peNormal, PaintSkinPixel(7, 7), kBack, 1));
  Trigger(Painter().UndoMenu);
  EXPECT_TRUE(Changed().empty());
}

TEST_F(PainterBrushTest, AStrokeLeavingTheViewPaintsAgainOnceBothPointsAreBackIn) {
  const QPoint below(At(30, 30).x(), Painter().ClientHeight() - 5);  // on the bottom panel
  const QPoint left(20, At(30, 30).y());                             // on the side panel
  Stroke({At(30, 30), below, At(34, 30), At(38, 30), left, At(42, 30), At(46, 30)});
  EXPECT_EQ(Changed(), (std::set<std::pair<int, int>>{{30, 30}, {38, 30}, {46, 30}}));
}

TEST_F(PainterBrushTest, EachStrokeIsOneUndoStep) {
  const std::vector<uint8_t> before = Skin();
  Stroke({At(10, 10), At(11, 10), At(12, 10)});
  const std::vector<uint8_t> after = Skin();
  EXPECT_NE(after, before);
  EXPECT_EQ(Painter().UndoMenu->text().toStdString(), "Undo Paint");
  EXPECT_EQ(ModelModified, 1);
  Trigger(Painter().UndoMenu);
  EXPECT_EQ(Skin(), before);
  EXPECT_EQ(Painter().UndoMenu->text().toStdString(), "Undo ");
  EXPECT_FALSE(Painter().UndoMenu->isEnabled());
  EXPECT_EQ(Painter().RedoMenu->text().toStdString(), "Redo Paint");
  Trigger(Painter().RedoMenu);
  EXPECT_EQ(Skin(), after);
  // The view shows the restored pixels after the posted repaint.
  EXPECT_EQ(*Painter().View().PixelAddress(At(11, 10).x() - Painter().SidePanel->width(), At(11, 10).y()), kFore);
  // A pan drag, a pick and a press without a tool record nothing.
  Painter().PanBut->click();
  Stroke({Centre(), Centre() + QPoint(0, 1)});
  Painter().PanBut->click();
  Click(At(40, 40), Qt::LeftButton, Qt::AltModifier);
  EXPECT_EQ(PaintUndoList.Count(), 1);
}

TEST_F(PainterBrushTest, ADabShowsAtOnceInTheViewTheSkinEditorAndTheMainView) {
  Trigger(MainForm->TextureMapped3D);
  Trigger(MainForm->EditSkins);
  const int renders = MainForm->RenderCounts()[3];
  const QPoint p = At(25, 26);
  Click(p);
  EXPECT_EQ(*Painter().View().PixelAddress(p.x() - Painter().SidePanel->width(), p.y()), kFore);
  const RGBQuad& c = Painter().View().colors[kFore];
  EXPECT_EQ(Painter().Screen().pixel(p), qRgb(c.rgbRed, c.rgbGreen, c.rgbBlue));
  EXPECT_EQ(*SkinEditForm->Bitmap().PixelAddress(25, 26), kFore);
  EXPECT_GT(MainForm->RenderCounts()[3], renders);
}

TEST_F(PainterBrushTest, AltPicksTheColoursFromTheModel) {
  Click(At(12, 5), Qt::LeftButton, Qt::AltModifier);
  EXPECT_EQ(Painter().ForeColor, PaintSkinPixel(12, 5));
  EXPECT_EQ(Painter().ColorListBox->currentRow(), PaintSkinPixel(12, 5));
  EXPECT_EQ(PanelColour(Painter().CurColPanel), EntryColour(PaintSkinPixel(12, 5)));
  Click(At(3, 40), Qt::RightButton, Qt::AltModifier);
  EXPECT_EQ(PaintBackColor, PaintSkinPixel(3, 40));
  EXPECT_EQ(Painter().ForeColor, PaintSkinPixel(12, 5));
  EXPECT_EQ(PanelColour(Painter().BackColPanel), EntryColour(PaintSkinPixel(3, 40)));
  // A drag picks at every point; the background picks nothing.
  Stroke({At(20, 5), At(21, 5), ViewPoint(2, 2)}, Qt::LeftButton, Qt::AltModifier);
  EXPECT_EQ(Painter().ForeColor, PaintSkinPixel(21, 5));
  EXPECT_TRUE(Changed().empty());
}

TEST_F(PainterBrushTest, ThePaletteListAndTheMinusAndPlusKeys) {
  TSkinPainterForm& f = Painter();
  EXPECT_EQ(f.ColorListBox->count(), 256);
  EXPECT_EQ(f.ColorListBox->item(37)->text().toStdString(), "37");
  ChooseFore(5);
  EXPECT_EQ(f.ForeColor, 5);
  EXPECT_EQ(PanelColour(f.CurColPanel), EntryColour(5));
  Key(Qt::Key_Minus);
  EXPECT_EQ(f.ForeColor, 4);
  EXPECT_EQ(f.ColorListBox->currentRow(), 4);
  Key(Qt::Key_Plus, Qt::ShiftModifier);
  Key(Qt::Key_Equal);
  EXPECT_EQ(f.ForeColor, 6);
  EXPECT_EQ(PanelColour(f.CurColPanel), EntryColour(6));
  // At the ends the selection stays.
  ChooseFore(0);
  Key(Qt::Key_Minus);
  EXPECT_EQ(f.ForeColor, 0);
  ChooseFore(255);
  Key(Qt::Key_Equal);
  EXPECT_EQ(f.ForeColor, 255);
  // The right button chooses the back colour and leaves the selection.
  QWidget* list = f.ColorListBox->viewport();
  const QRect item = f.ColorListBox->visualItemRect(f.ColorListBox->item(37));
  QTest::mousePress(list, Qt::RightButton, {}, item.center());
  EXPECT_EQ(PaintBackColor, 37);
  EXPECT_EQ(PanelColour(f.BackColPanel), EntryColour(37));
  EXPECT_EQ(f.ColorListBox->currentRow(), 255);
  const QRect last = f.ColorListBox->visualItemRect(f.ColorListBox->item(255));
  QTest::mousePress(list, Qt::RightButton, {}, QPoint(last.right() + 5, last.center().y()));
  EXPECT_EQ(PaintBackColor, 255);
  // A left click chooses the fore colour.
  const QRect ten = f.ColorListBox->visualItemRect(f.ColorListBox->item(10));
  QTest::mouseClick(list, Qt::LeftButton, {}, ten.center());
  EXPECT_EQ(f.ForeColor, 10);
}

TEST_F(PainterBrushTest, TheEditsAndTheirControls) {
  TSkinPainterForm& f = Painter();
  EXPECT_EQ(f.OpacityEdit->text().toStdString(), "100");
  EXPECT_EQ(f.FadeEdit->text().toStdString(), "0");
  EXPECT_FALSE(f.FadeToCombo->isEnabled());
  EXPECT_EQ(f.DrawEffectCombo->currentText().toStdString(), "Normal");
  EXPECT_FALSE(f.CompoundCheck->isChecked());
  EXPECT_EQ(f.CompoundCheck->text().toStdString(), "Compund Effect");
  struct OpacityCase {
    const char* text;
    int position;
  } opacities[] = {{"40", 40}, {"abc", 100}, {"", 100}, {"7", 7}, {"250", 100}, {"-5", 0}};
  for (const OpacityCase& c : opacities) {
    f.OpacityEdit->setText(c.text);
    EXPECT_EQ(f.OpacityTrack->value(), c.position) << c.text;
    // Typing does not rewrite the edit.
    EXPECT_EQ(f.OpacityEdit->text().toStdString(), c.text);
  }
  f.OpacityTrack->setValue(70);
  EXPECT_EQ(f.OpacityEdit->text().toStdString(), "70");
  struct FadeCase {
    const char* text;
    int position;
    bool comboOn;
  } fades[] = {{"3", 3, true}, {"x", 0, false}, {"0", 0, false}, {"120", 100, true}};
  for (const FadeCase& c : fades) {
    f.FadeEdit->setText(c.text);
    EXPECT_EQ(f.FadeTrack->value(), c.position) << c.text;
    EXPECT_EQ(f.FadeToCombo->isEnabled(), c.comboOn) << c.text;
  }
  f.FadeTrack->setValue(5);
  EXPECT_EQ(f.FadeEdit->text().toStdString(), "5");
  EXPECT_TRUE(f.FadeToCombo->isEnabled());
  f.FadeTrack->setValue(0);
  EXPECT_FALSE(f.FadeToCombo->isEnabled());
  struct SizeCase {
    const char* text;
    int size;
  } sizes[] = {{"4", 4}, {"abc", 1}, {"0", 1}, {"500", 100}};
  for (const SizeCase& c : sizes) {
    f.DrawBrushSizeEdit->setText(c.text);
    EXPECT_EQ(f.BrushSize(), c.size) << c.text;
  }
  f.DrawBrushSizeEdit->setText("3");
  f.DrawBrushSizeUpDown->UpButton->click();
  EXPECT_EQ(f.DrawBrushSizeEdit->text().toStdString(), "4");
  EXPECT_EQ(f.BrushSize(), 4);
}

// The texel maps may name skin pixels that the model no longer has; such a
// view pixel shows no skin pixel.
TEST_F(PainterBrushTest, ARecordBeyondTheSkinPaintsNothing) {
  const QPoint p = At(40, 40);
  UseSquare(16, 16, 1, 0, false);  // the same square with a smaller skin, not rendered
  const std::vector<uint8_t> before = Skin();
  Click(p);
  Click(p, Qt::LeftButton, Qt::AltModifier);
  EXPECT_EQ(Skin(), before);
  EXPECT_EQ(Painter().ForeColor, kFore);
  Mouse(QEvent::MouseMove, p, Qt::NoButton, Qt::NoButton);
  EXPECT_EQ(Painter().ULabel->text().toStdString(), "-");
}

// The origin's lines are drawn where the model is not: no skin pixel there,
// whatever an earlier render recorded at that place.
TEST_F(PainterBrushTest, TheOriginsLinesShowNoSkinPixel) {
  MainForm->ShowOrigin->setChecked(true);
  UseSquare(64, 64, 1, 100);  // now beside the origin
  const QPoint origin = Centre() + QPoint(3, 0);
  ASSERT_GT(Depth(origin.x() - Painter().SidePanel->width(), origin.y()), 0);
  Click(origin, Qt::LeftButton, Qt::AltModifier);
  EXPECT_EQ(Painter().ForeColor, kFore);
  Mouse(QEvent::MouseMove, origin, Qt::NoButton, Qt::NoButton);
  EXPECT_EQ(Painter().ULabel->text().toStdString(), "-");
}

// A face clipped at the view's right edge is drawn into its last column; once
// the model moves away that column shows no skin pixel any more.
TEST_F(PainterBrushTest, TheLastColumnForgetsAModelThatMovedAway) {
  const int right = Painter().ViewWidth() / 2 - 10;
  UseSquare(64, 64, 1, float(right));
  const int last = Painter().ViewWidth() - 1;
  const int row = Centre().y();
  ASSERT_GT(Depth(last, row), 0);
  UseSquare();
  Click(ViewPoint(last, row), Qt::LeftButton, Qt::AltModifier);
  EXPECT_EQ(Painter().ForeColor, kFore);
  Mouse(QEvent::MouseMove, ViewPoint(last, row), Qt::NoButton, Qt::NoButton);
  EXPECT_EQ(Painter().ULabel->text().toStdString(), "-");
}

}  // namespace
}  // namespace brv::test
