#pragma once
// Records what the progress window showed each time its bar was drawn, so a
// test sees every step of a long write as the user does.
#include <gtest/gtest.h>

#include <QEvent>
#include <QLabel>
#include <QObject>
#include <QProgressBar>

#include <string>
#include <vector>

#include "editor/SaveProgress.h"

namespace brv::test {

struct ProgressShown {
  std::string caption, label;
  int value;
  bool operator==(const ProgressShown&) const = default;
};

inline void PrintTo(const ProgressShown& s, std::ostream* os) {
  *os << "{" << s.caption << ", \"" << s.label << "\", " << s.value << "}";
}

// Installed on SaveProgressForm's bar for its lifetime; a state drawn twice
// in a row is recorded once.
class ProgressRecorder : public QObject {
 public:
  ProgressRecorder() { SaveProgressForm->ProgressBar->installEventFilter(this); }
  ~ProgressRecorder() override {
    if (SaveProgressForm) SaveProgressForm->ProgressBar->removeEventFilter(this);
  }
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() != QEvent::Paint) return false;
    TSaveProgressForm& f = *SaveProgressForm;
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(f.Label1->text().toStdString(), "Current Frame:");
    EXPECT_EQ(f.size(), QSize(459, 55));
    ProgressShown now{f.windowTitle().toStdString(), f.FrameLabel->text().toStdString(), f.ProgressBar->value()};
    if (shown.empty() || !(shown.back() == now)) shown.push_back(now);
    return false;
  }

  std::vector<ProgressShown> shown;
};

}  // namespace brv::test
