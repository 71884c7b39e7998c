// The number edit with its up-down as one control: what may be typed, how the
// text is bounded on leaving, and how the position reads the text.
#include <QLineEdit>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include "editor/UpDownEdit.h"

namespace {

// Types into a fresh edit of range 0 ... 9 showing 4, the text all selected.
std::string Typed(bool digitsOnly, const char* keys) {
  TUpDownEdit e;
  e.SetDigitsOnly(digitsOnly);
  e.setRange(0, 9);
  e.SetPosition(4);
  e.Edit()->selectAll();
  QTest::keyClicks(&e, keys);
  return e.Text().toStdString();
}

TEST(UpDownEdit, WhatMayBeTyped) {
  struct Case {
    bool digitsOnly;
    const char* keys;
    const char* text;
  };
  const Case cases[] = {
      {false, "57", "57"},   // past the range until it is left
      {false, "-3", "-3"},   // a sign passes
      {false, "2x", "2"},    // letters never
      {false, "1.5", "1.5"}, // other characters pass, as the window's edits let them
      {true, "57", "57"},
      {true, "-3", "3"},
      {true, "+1a.2", "12"},
  };
  for (const Case& c : cases) EXPECT_EQ(Typed(c.digitsOnly, c.keys), c.text) << c.keys << " " << c.digitsOnly;
}

TEST(UpDownEdit, ThePositionIsTheTextsNumberWithinTheRange) {
  TUpDownEdit e;
  e.setRange(2, 9);
  e.SetPosition(5);
  // A text that is no whole number gives the last whole number's position.
  struct Case {
    const char* text;
    int position;
  };
  for (Case c : {Case{"7", 7}, Case{"50", 9}, Case{"-4", 2}, Case{" 6 ", 6}, Case{"", 6}, Case{"1.5", 6},
                 Case{"99999999999", 6}}) {
    e.SetText(c.text);
    EXPECT_EQ(e.Position(), c.position) << '"' << c.text << '"';
  }
  // Setting the position shows it even where the value did not change.
  e.SetText("abc");
  e.SetPosition(7);
  EXPECT_EQ(e.Text().toStdString(), "7");
  // A smaller maximum keeps the position as far as it fits.
  e.SetMaximumKeeping(4);
  EXPECT_EQ(e.Position(), 4);
  EXPECT_EQ(e.Text().toStdString(), "4");
}

TEST(UpDownEdit, LeavingBoundsTheTextThenRunsTheExitHandler) {
  QWidget window;
  auto* e = new TUpDownEdit(&window);
  auto* other = new QLineEdit(&window);
  e->setRange(0, 9);
  e->SetPosition(3);
  std::string seenOnExit;
  int clicks = 0;
  e->OnExit = [&] { seenOnExit = e->Text().toStdString(); };
  e->OnClick = [&] { ++clicks; };
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  window.activateWindow();
  (void)QTest::qWaitForWindowActive(&window, 1000);
  for (auto [typed, left] : std::vector<std::pair<const char*, const char*>>{{"50", "9"}, {"-", "3"}, {"-7", "0"}}) {
    e->setFocus();
    e->SetText("3");
    e->SetPosition(3);
    e->SetText(typed);
    other->setFocus();
    EXPECT_EQ(e->Text().toStdString(), left) << typed;
    EXPECT_EQ(seenOnExit, left) << typed;
  }
  // The arrows step and report a click.
  e->stepBy(1);
  e->stepBy(-3);
  EXPECT_EQ(e->Position(), 0);
  EXPECT_EQ(clicks, 2);
}

}  // namespace
