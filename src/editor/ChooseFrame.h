#pragma once
// The frame picker "Choose a Frame": a grid of the frames' names and numbers
// that the frame commands, their dialogs and the range controls share. Grid
// rows count as the form library counts them: row 0 is the header, row r
// shows frame r - 1.
#include <cstdint>
#include <optional>

#include "platform/ModalForm.h"

class QPushButton;
class QTableWidget;
class QWidget;

class TChooseFrameForm : public brv::ModalForm {
 public:
  explicit TChooseFrameForm(QWidget* owner = nullptr);

  // Fills the grid with the frames of MainModel; the kept selection is
  // limited to their rows.
  void FormShow(QObject* Sender);
  void OKButClick(QObject* Sender);
  // A double click in the grid acts as Ok.
  void FrameGridDblClick(QObject* Sender);

  // Selects a grid row, as setting FChosenRow before the picker shows does.
  void SelectRow(int row);

  // The grid row chosen with Ok. It follows the grid's selection, which it
  // keeps between uses: set before the picker is shown, it preselects that
  // row (limited to the model's rows).
  int32_t FChosenRow = 1;

  QTableWidget* FrameGrid;
  QWidget* BottomPanel;
  QPushButton* OKBut;
  QPushButton* CancelBut;

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void ShowSelection();
};

inline TChooseFrameForm* ChooseFrameForm = nullptr;

namespace brv {
// Shows the picker, preselected on frame `preselect` unless that is
// negative; the chosen frame (within MainModel's frames) on Ok, nothing on Cancel.
std::optional<int32_t> PickFrame(int32_t preselect = -1);
}  // namespace brv
