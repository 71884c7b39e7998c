// The up-down control tied to an edit, and the typed integers it reads.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QToolButton>

#include "editor/NumberEdits.h"
#include "editor/UpDown.h"
#include "support/PlatformAnswers.h"

namespace brv {
namespace {

TEST(UpDownTest, TypedIntegersAreWholeDecimalIntegersOnly) {
  struct Case {
    const char* text;
    std::optional<int> value;
  } cases[] = {
      {"0", 0},           {" 42 ", 42},          {"-7", -7},            {"+5", 5},
      {"", std::nullopt}, {"12x", std::nullopt}, {"1.5", std::nullopt}, {"0x10", std::nullopt},
      {"+-5", std::nullopt}, {"99999999999", std::nullopt},  // beyond 32 bits
  };
  for (const Case& c : cases) EXPECT_EQ(ParseTypedInt(c.text), c.value) << c.text;
  test::MessageRecorder boxes;
  QLineEdit edit("abc");
  int value = 3;
  EXPECT_FALSE(ReadIntEdit(&edit, value));
  EXPECT_EQ(value, 3);
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text, "'abc' is not a valid integer value");
  EXPECT_EQ(boxes.boxes[0].caption, "Bravik");
}

TEST(UpDownTest, ThePositionIsTheEditsNumberWithinTheRange) {
  QLineEdit edit;
  UpDown upDown(&edit);
  upDown.SetRange(0, 180);
  upDown.SetPosition(90);
  EXPECT_EQ(edit.text().toStdString(), "90");
  // A typed number is the position, kept within the range; other text
  // leaves the position last set.
  struct Case {
    const char* typed;
    int position;
  } cases[] = {{"45", 45}, {"200", 180}, {"-3", 0}, {"many", 90}};
  for (const Case& c : cases) {
    edit.setText(c.typed);
    EXPECT_EQ(upDown.Position(), c.position) << c.typed;
  }
  // The arrows step from the typed number and stop at the ends.
  int clicks = 0;
  QObject::connect(&upDown, &UpDown::clicked, [&] { ++clicks; });
  edit.setText("179");
  upDown.UpButton->click();
  upDown.UpButton->click();
  EXPECT_EQ(edit.text().toStdString(), "180");
  upDown.SetPosition(1);
  upDown.DownButton->click();
  upDown.DownButton->click();
  EXPECT_EQ(edit.text().toStdString(), "0");
  EXPECT_EQ(clicks, 4);
  // A new range leaves the edit's text alone.
  edit.setText("150");
  upDown.SetRange(0, 10);
  EXPECT_EQ(edit.text().toStdString(), "150");
  EXPECT_EQ(upDown.Position(), 10);
}

}  // namespace
}  // namespace brv
