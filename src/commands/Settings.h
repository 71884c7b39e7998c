#pragma once
// The settings window: five pages edit the undo limits and the names of the
// preferences and key files, the base folder, the drawing colours, the key
// bindings and the number of lights. Colour changes show at once and Cancel
// takes them back; the rest takes effect on OK, which also writes the
// registry values and the preferences file. Created once at start-up; its
// two file-name fields hold the key-file and preferences-file names for the
// whole run.
#include <QListWidget>

#include <cstdint>
#include <string>
#include <vector>

#include "commands/KeyBindings.h"
#include "platform/ModalForm.h"

class Action;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QSpinBox;
class QTabWidget;
class QToolButton;

// The limits of one undo list as the Options page edits them (-1: none),
// with its present number of steps and their size.
struct UndoLimits {
  int32_t MaxNodes = -1;
  int32_t MinNodes = -1;
  int64_t MaxSize = -1;
  int32_t CurNodes = 0;
  int64_t CurSize = 0;
};
extern UndoLimits MainUndoLimits, SkinUndoLimits, PaintUndoLimits;

// The section whose commands the Keyboard page lists: "Main", "Skin" or "SkinP".
extern std::string CurrentCategory;
// The undo-list button whose record the Options page shows; null until the
// window is first shown.
extern QToolButton* ShownUndoButton;

namespace brv {

// A folder list: the folder's ancestors from the root, then its subfolders;
// a double-click (or Enter) on an entry opens that folder.
class DirListBox : public QListWidget {
  Q_OBJECT

 public:
  explicit DirListBox(QWidget* parent = nullptr);
  // The folder shown, without a final '/' (the root is "/").
  const std::string& Directory() const { return directory_; }
  // Shows a folder; false (and nothing changes) when it is not one.
  bool SetDirectory(const std::string& path);

 signals:
  // The folder shown changed.
  void changed();

 private:
  std::string directory_;
};

}  // namespace brv

class TSettingsForm : public brv::ModalForm {
  Q_OBJECT

 public:
  explicit TSettingsForm(QWidget* owner = nullptr);
  ~TSettingsForm() override;

  void FormCreate(QObject* Sender);
  void FormShow(QObject* Sender);
  void FormClick(QObject* Sender);
  void OKButClick(QObject* Sender);
  void CancelButClick(QObject* Sender);
  // Options page.
  void UndoTypeButClick(QObject* Sender);
  void LimitUndoCheckClick(QObject* Sender);
  void LoadPrefButClick(QObject* Sender);
  void LoadKeyButClick(QObject* Sender);
  void ShowUndoLimits(const UndoLimits& limits);
  void StoreUndoLimits(UndoLimits& limits);
  // Directories page.
  void PathEditChange(QObject* Sender);
  void DirListBoxChange(QObject* Sender);
  // Colours page.
  void SwatchClick(QFrame* swatch);
  void ColorListBoxClick(QObject* Sender);
  // Keyboard page.
  void CategoryComboChange(QObject* Sender);
  void CommandListBoxClick(QObject* Sender);
  void Button1Click(QObject* Sender);
  void AssignButClick(QObject* Sender);

  // The swatch of colour i.
  QFrame* Swatch(int i) const { return FSwatches[i]; }
  // The captured key code ("KeyEdit's tag").
  uint16_t CapturedKey() const { return FKeyTag; }

  QTabWidget* PageControl1;
  QWidget *OptionsSheet, *DirectoriesSheet, *ColorsSheet, *KeyboardSheet, *LightSheet;
  // Options.
  QGroupBox* UndoGroup;
  QToolButton *PaintUndoBut, *SkinUndoBut, *MainUndoBut;
  QCheckBox* LimitUndoCheck;
  QWidget* LimitUndoPanel;
  QCheckBox* MinUndoCheck;
  QSpinBox* MinUndoUpDown;
  QRadioButton* MaxUndoRadio;
  QSpinBox* MaxUndoUpDown;
  QRadioButton* MaxUndoSizeRadio;
  QSpinBox* MaxUndoSizeUpDown;
  QLabel *UndoLevelLabel, *UndoSizeLabel;
  QLineEdit *PrefEdit, *KeyboardEdit;
  QPushButton *LoadPrefBut, *LoadKeyBut;
  // Directories.
  QLineEdit* PathEdit;
  QComboBox* DriveComboBox;
  brv::DirListBox* DirListBox;
  // Colours.
  QScrollArea* ColorScrollBox;
  QPlainTextEdit* ColorsMemo;
  QListWidget* ColorListBox;
  // Keyboard.
  QComboBox* CategoryCombo;
  QListWidget* CommandListBox;
  QLabel* CurrentLabel;
  QLineEdit* KeyEdit;
  QPushButton* Button1;
  QCheckBox *ShiftCheck, *CtrlCheck, *AltCheck;
  QLabel* UsedLabel;
  QPushButton* AssignBut;
  // Lights.
  QSpinBox* UpDown1;
  QPlainTextEdit* LightsMemo;
  QPushButton *OKBut, *CancelBut;

  // The working copy of the key bindings, copied back on OK.
  CommandList FCommands;

 protected:
  void showEvent(QShowEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void BuildOptionsPage();
  void BuildDirectoriesPage();
  void BuildColorsPage();
  void BuildKeyboardPage();
  void BuildLightsPage();
  void PaintSwatch(int i);
  void RepaintMainWindow();
  UndoLimits* LimitsOf(QObject* button);
  // The selected command of the list, empty when none is.
  std::string SelectedCommand() const;
  void FillCommandList();

  QFrame* FActiveSwatch = nullptr;
  std::vector<QFrame*> FSwatches;  // the panels belong to the scroll box
  int32_t FMouseX = 0, FMouseY = 0;
  std::vector<int32_t> FSavedColors;
  std::string FSavedPrefName, FSavedKeyName;
  uint16_t FKeyTag = 0;
};

inline TSettingsForm* SettingsForm = nullptr;
