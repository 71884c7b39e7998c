// The Replace Color Range dialog, driven from the painter's Edit menu and
// answered as a user would: the swatch and its list, the effect, the
// opacity, Ok and Cancel.
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <functional>

#include "PainterFixture.h"
#include "skins/ReplaceColors.h"

namespace brv::test {
namespace {

class ReplaceColorsTest : public PainterTest {
 protected:
  void SetUp() override {
    PainterTest::SetUp();
    if (HasFatalFailure()) return;
    UseSquare();
  }
  // Opens the dialog from the painter's menu and lets `answer` act in it.
  static void Replace(const std::function<void(TReplaceColorsForm&)>& answer) {
    ModalAnswerer answerer([&](ModalForm& f) {
      answer(static_cast<TReplaceColorsForm&>(f));
      return mrNone;
    });
    Trigger(Painter().ReplaceColorRange1);
    ASSERT_EQ(answerer.shown.size(), 1u);
  }
  // A click on the swatch, then on the list's item.
  static void ChooseReplacement(TReplaceColorsForm& d, int index) {
    QTest::mouseClick(d.ColorPanel, Qt::LeftButton);
    ASSERT_TRUE(d.ColorListBox->isVisible());
    // Five whole columns across, none cut at the edge.
    EXPECT_EQ(d.ColorListBox->viewport()->width(), 5 * d.ColorListBox->gridSize().width());
    const QRect item = d.ColorListBox->visualItemRect(d.ColorListBox->item(index));
    QTest::mouseClick(d.ColorListBox->viewport(), Qt::LeftButton, {}, item.center());
    EXPECT_FALSE(d.ColorListBox->isVisible());
  }
  static void SetRange(uint8_t fore, uint8_t back) {
    ChooseFore(fore);
    PaintBackColor = back;
  }
};

TEST_F(ReplaceColorsTest, PixelsInTheRangeTakeTheReplacementAndUndoGivesThemBack) {
  SetRange(16, 31);
  const std::vector<uint8_t> before = Skin();
  Replace([](TReplaceColorsForm& d) {
    EXPECT_EQ(d.windowTitle().toStdString(), "Replace Color Range");
    ExpectTextsShowWhole(&d);
    EXPECT_FALSE(d.OkBut->isEnabled());
    ChooseReplacement(d, 200);
    EXPECT_EQ(d.ColorPanel->palette().color(QPalette::Window), QColor(Palette[600], Palette[601], Palette[602]));
    d.DrawEffectCombo->setCurrentIndex(peNormal);
    EXPECT_EQ(d.OpacityEdit->text().toStdString(), "100");
    d.OkBut->click();
  });
  const uint8_t replacement = PaintTable[RGBToColorCode(Palette, PaletteColour(Palette, 200))];
  for (size_t k = 0; k < before.size(); ++k) {
    const bool inRange = before[k] >= 16 && before[k] <= 31;
    ASSERT_EQ(Skin()[k], inRange ? replacement : before[k]) << k;
  }
  EXPECT_EQ(ModelModified, 1);
  // The painter shows the new colours.
  const QPoint p = *Showing(0, 0);
  EXPECT_EQ(*Painter().View().PixelAddress(p.x() - Painter().SidePanel->width(), p.y()), replacement);
  EXPECT_EQ(Painter().UndoMenu->text().toStdString(), "Undo Colour Replace");
  Trigger(Painter().UndoMenu);
  EXPECT_EQ(Skin(), before);
}

TEST_F(ReplaceColorsTest, TheEffectOpacityAndAnEmptyRange) {
  struct Case {
    const char* what;
    uint8_t fore, back;
    int effect;  // -1: as the dialog opens
    const char* opacity;
    int replacement;
  } cases[] = {
      {"color with black makes black", 16, 60, -1, "100", 0},
      {"normal at opacity 0 keeps the colours", 16, 60, peNormal, "0", 200},
      {"normal at 35", 20, 90, peNormal, "35", 240},
      {"color at 60", 20, 90, peColor, "60", 240},
      {"fore above back: nothing", 31, 16, peNormal, "100", 200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    UseSquare();
    PaintUndoList.Clear();
    SetRange(c.fore, c.back);
    const std::vector<uint8_t> before = Skin();
    Replace([&](TReplaceColorsForm& d) {
      // Each showing opens with "Color".
      EXPECT_EQ(d.DrawEffectCombo->currentText().toStdString(), "Color");
      ChooseReplacement(d, c.replacement);
      if (c.effect >= 0) d.DrawEffectCombo->setCurrentIndex(c.effect);
      d.OpacityEdit->setText(c.opacity);
      d.OkBut->click();
    });
    const int effect = c.effect >= 0 ? c.effect : peColor;
    const double a = std::stoi(c.opacity) * 0.01;
    for (size_t k = 0; k < before.size(); ++k) {
      const uint8_t i = before[k];
      const uint8_t expected = i >= c.fore && i <= c.back ? Painted(effect, i, uint8_t(c.replacement), a) : i;
      ASSERT_EQ(Skin()[k], expected) << k;
    }
    if (c.replacement == 0 && effect == peColor) {
      EXPECT_EQ(PaletteColour(Palette, Skin()[0]), (Rgb{0, 0, 0}));
    }
    // Also an empty range is one step.
    EXPECT_EQ(PaintUndoList.Count(), 1);
    EXPECT_EQ(Painter().UndoMenu->text().toStdString(), "Undo Colour Replace");
  }
}

TEST_F(ReplaceColorsTest, CancelChangesAndRecordsNothingAndTheChoiceStays) {
  SetRange(16, 200);
  const std::vector<uint8_t> before = Skin();
  Replace([](TReplaceColorsForm& d) {
    ChooseReplacement(d, 77);
    d.CancelBut->click();
  });
  EXPECT_EQ(Skin(), before);
  EXPECT_EQ(PaintUndoList.Count(), 0);
  EXPECT_EQ(ModelModified, 0);
  // The replacement chosen stays chosen; Ok needs no new choice.
  Replace([](TReplaceColorsForm& d) {
    EXPECT_EQ(d.ColorListBox->currentRow(), 77);
    EXPECT_TRUE(d.OkBut->isEnabled());
    d.OkBut->click();
  });
  EXPECT_NE(Skin(), before);
  // A stroke after it: undo steps back through both in turn.
  Painter().DrawBut->click();
  Stroke({*Showing(5, 5)});
  EXPECT_EQ(Painter().UndoMenu->text().toStdString(), "Undo Paint");
  Trigger(Painter().UndoMenu);
  EXPECT_EQ(Painter().UndoMenu->text().toStdString(), "Undo Colour Replace");
  Trigger(Painter().UndoMenu);
  EXPECT_EQ(Skin(), before);
}

}  // namespace
}  // namespace brv::test
