#pragma once
// The progress window of long saves, exports and imports: shown without
// blocking while the write runs, its frame label and bar handed to the writer.
#include "model/Host.h"
#include "platform/ModalForm.h"

class QLabel;
class QProgressBar;

class TSaveProgressForm : public brv::ModalForm {
 public:
  explicit TSaveProgressForm(QWidget* owner = nullptr);

  QLabel* Label1;
  QLabel* FrameLabel;
  QProgressBar* ProgressBar;

  // FrameLabel and ProgressBar as the writers take them; each change is
  // drawn at once, since the write runs without returning to the event loop.
  brv::CaptionSink* FrameLabelSink() { return &frameSink_; }
  brv::ProgressSink* ProgressBarSink() { return &barSink_; }

 private:
  class FrameSink : public brv::CaptionSink {
   public:
    explicit FrameSink(TSaveProgressForm& form) : form_(form) {}
    void SetCaption(const std::string& text) override;

   private:
    TSaveProgressForm& form_;
  };
  class BarSink : public brv::ProgressSink {
   public:
    explicit BarSink(TSaveProgressForm& form) : form_(form) {}
    void SetPosition(int percent) override;

   private:
    TSaveProgressForm& form_;
  };
  FrameSink frameSink_{*this};
  BarSink barSink_{*this};
};

inline TSaveProgressForm* SaveProgressForm = nullptr;

namespace brv {

// SaveProgressForm shown for one long write under the given caption ("Save
// Progress", "Export Progress", "Import Progress"), its bar at 0 and its frame
// label showing frameLabel; hidden and back to "Save Progress" when the run
// ends, however it ends.
class SaveProgressRun {
 public:
  explicit SaveProgressRun(const char* caption, const char* frameLabel = "");
  ~SaveProgressRun();
  SaveProgressRun(const SaveProgressRun&) = delete;
  SaveProgressRun& operator=(const SaveProgressRun&) = delete;

  // The window's frame label and bar; null when the window does not exist.
  ProgressSink* Bar() const { return SaveProgressForm ? SaveProgressForm->ProgressBarSink() : nullptr; }
  CaptionSink* Label() const { return SaveProgressForm ? SaveProgressForm->FrameLabelSink() : nullptr; }
};

}  // namespace brv
