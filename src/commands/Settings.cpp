/*
 * Builds a modal settings window with five tabbed pages, among them a folder browser and a palette
 * picker, and carries its edits to and from the program's globals. The constructor creates the
 * widgets and calls FormCreate; each show event then runs FormShow, which snapshots the colours
 * and file names and loads working copies of the key bindings and undo limits. Handlers edit those
 * copies, except that a chosen colour goes straight into ColorTable. OKButClick writes the copies
 * back, while CancelButClick restores the snapshots. Both depend on FormShow having run first.
 */
#include "commands/Settings.h"

#include <QAbstractItemDelegate>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "commands/Actions.h"
#include "commands/PressKey.h"
#include "commands/Preferences.h"
#include "commands/RegistrySettings.h"
#include "editor/Main.h"
#include "model/Files.h"
#include "platform/Folders.h"
#include "platform/MessageBox.h"
#include "render/DrawColors.h"

// Working records between the undo lists and the Options page. FormShow fills them from the lists,
// StoreUndoLimits takes edits from the widgets into them, and OKButClick copies the three limits
// back.
UndoLimits MainUndoLimits, SkinUndoLimits, PaintUndoLimits;
std::string CurrentCategory;
// UndoTypeButClick relies on this to know whose record the widgets' present contents belong to.
QToolButton* ShownUndoButton = nullptr;

namespace {

// Palette is a flat run of three bytes per entry, red first: index 2 reads bytes 6, 7 and 8. The
// clamp keeps an out-of-range index from reading outside entries 0 to 255.
QColor PaletteColor(int index) {
  index = std::clamp(index, 0, 255);
  return QColor(Palette[3 * index], Palette[3 * index + 1], Palette[3 * index + 2]);
}

// A colour swatch: a sunken panel that reports its clicks.
class ColorSwatch : public QFrame {
 public:
  // The panel shows its colour through its palette's Window role, which is painted only because
  // autoFillBackground is on. Mouse tracking makes moves without a held button arrive too, so the
  // form's event filter can record them.
  ColorSwatch(QWidget* parent, TSettingsForm* form) : QFrame(parent), form_(form) {
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Sunken);
    setAutoFillBackground(true);
    setMouseTracking(true);
  }

 protected:
  // A click needs a left press that began on this swatch and a left release still inside it.
  // Dragging off before letting go therefore cancels it.
  void mousePressEvent(QMouseEvent* e) override {
    if (e->button() == Qt::LeftButton) pressed_ = true;
  }
  void mouseReleaseEvent(QMouseEvent* e) override {
    if (pressed_ && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
      form_->SwatchClick(this);
    // Cleared on every release, so a press that was dragged away cannot pair with a later release.
    pressed_ = false;
  }

 private:
  TSettingsForm* form_;
  bool pressed_ = false;
};

// The palette picker's items: the colour of the index inset by two pixels,
// its number at 14 pixels from the left.
class PaletteItemDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  // The row number itself is taken as the palette index, so the list must hold its entries in
  // order from 0 and must not be sorted. The highlight stays visible only as a two-pixel border
  // around the colour.
  void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const QRect r = option.rect;
    p->fillRect(r, option.state.testFlag(QStyle::State_Selected) ? option.palette.highlight() : option.palette.base());
    p->fillRect(r.adjusted(2, 2, -2, -2), PaletteColor(index.row()));
    p->setPen(option.palette.text().color());
    p->drawText(QRect(r.left() + 14, r.top(), r.width(), r.height()), Qt::AlignLeft | Qt::AlignTop,
                index.data().toString());
  }
  // Must agree with the 22 by 16 grid that the constructor sets on ColorListBox.
  QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override { return {22, 16}; }
};

// The command list sorts its names without regard to case.
class CommandItem : public QListWidgetItem {
 public:
  explicit CommandItem(const std::string& name) : QListWidgetItem(QString::fromStdString(name)) {}
  // QListWidget calls this when sorting is enabled, so items are placed in order as they are
  // added.
  bool operator<(const QListWidgetItem& other) const override {
    return text().compare(other.text(), Qt::CaseInsensitive) < 0;
  }
};

QLabel* Caption(const char* text, QWidget* parent) { return new QLabel(QString::fromUtf8(text), parent); }

// The range has to come before the value: a new QSpinBox runs from 0 to 99, so a position of 16384
// set first would be cut to 99.
QSpinBox* UpDownEdit(QWidget* parent, int minimum, int maximum, int step, int position) {
  auto* s = new QSpinBox(parent);
  s->setRange(minimum, maximum);
  s->setSingleStep(step);
  s->setValue(position);
  return s;
}

std::string Text(const QLineEdit* e) { return e->text().toStdString(); }

}  // namespace

// ---- The folder list ----

namespace brv {

DirListBox::DirListBox(QWidget* parent) : QListWidget(parent) {
  // The path is copied into a string before SetDirectory runs, because that call clears the list
  // and deletes the activated item.
  connect(this, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
    if (item) SetDirectory(item->data(Qt::UserRole).toString().toStdString());
  });
}

// Rejects an empty or unusable path before touching any state, then rebuilds the list from the
// resolved folder. Asking for the folder already shown succeeds without a rebuild and without a
// signal.
bool DirListBox::SetDirectory(const std::string& path) {
  std::error_code ec;
  std::filesystem::path p(path);
  if (path.empty() || !std::filesystem::is_directory(p, ec)) return false;
  // Resolves links and ".." so that different spellings of one folder give the same string for the
  // comparison below.
  std::filesystem::path folder = std::filesystem::weakly_canonical(std::filesystem::absolute(p, ec), ec);
  if (ec) return false;
  std::string dir = folder.string();
  while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  // This early return also ends the loop between the list and the path field: a changed signal
  // sets the field, its textChanged calls back here with the same folder, and the exchange stops.
  if (dir == directory_) return true;
  directory_ = dir;
  clear();
  // The ancestors from the root down to the folder, each indented one step more.
  std::vector<std::filesystem::path> chain;
  // Climbs from the folder to the root. The root is its own parent, so the break is what ends the
  // loop for an absolute path.
  for (std::filesystem::path a = folder; !a.empty(); a = a.parent_path()) {
    chain.push_back(a);
    if (a == a.parent_path()) break;
  }
  std::reverse(chain.begin(), chain.end());
  // For "/usr/lib" the rows are "/" with no indent, "usr" with two spaces and "lib" with four.
  // Depth is then 3, so the subfolders below get six.
  int depth = 0;
  for (const std::filesystem::path& a : chain) {
    QString name = a == a.root_path() ? QString("/") : QString::fromStdString(a.filename().string());
    auto* item = new QListWidgetItem(QString(depth * 2, ' ') + name, this);
    // The visible text is indented and holds just the last name, so the full path travels in
    // UserRole for the activation handler.
    item->setData(Qt::UserRole, QString::fromStdString(a.string()));
    ++depth;
  }
  // Its subfolders, hidden ones too (the games keep their folders there).
  std::vector<std::string> subfolders;
  // Errors go to ec instead of being thrown. A folder that cannot be opened, or a failed step,
  // ends the loop and leaves the subfolders found so far.
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_directory(ec)) subfolders.push_back(it->path().filename().string());
  std::sort(subfolders.begin(), subfolders.end(), [](const std::string& a, const std::string& b) {
    return QString::fromStdString(a).compare(QString::fromStdString(b), Qt::CaseInsensitive) < 0;
  });
  for (const std::string& s : subfolders) {
    auto* item = new QListWidgetItem(QString(depth * 2, ' ') + QString::fromStdString(s), this);
    item->setData(Qt::UserRole, QString::fromStdString((folder / s).string()));
  }
  // Sent last, so a slot that reads Directory() sees the new folder and a complete list.
  emit changed();
  return true;
}

}  // namespace brv

// ---- The window ----

TSettingsForm::TSettingsForm(QWidget* owner) : brv::ModalForm(owner) {
  // The pages and the picker must all exist before FormCreate runs at the end, since it fills
  // their fields, the colour box and the picker's rows.
  setObjectName("SettingsForm");
  setWindowTitle("Settings");
  PageControl1 = new QTabWidget(this);
  PageControl1->setObjectName("PageControl1");
  // Every page's tab in sight: the window is as wide as they need.
  PageControl1->setUsesScrollButtons(false);
  OptionsSheet = new QWidget;
  DirectoriesSheet = new QWidget;
  ColorsSheet = new QWidget;
  KeyboardSheet = new QWidget;
  LightSheet = new QWidget;
  PageControl1->addTab(OptionsSheet, "Options");
  PageControl1->addTab(DirectoriesSheet, "Directories");
  PageControl1->addTab(ColorsSheet, "Colours");
  PageControl1->addTab(KeyboardSheet, "Keyboard");
  PageControl1->addTab(LightSheet, "LightSheet");
  BuildOptionsPage();
  BuildDirectoriesPage();
  BuildColorsPage();
  BuildKeyboardPage();
  BuildLightsPage();

  OKBut = new QPushButton("Ok", this);
  CancelBut = new QPushButton("Cancel", this);
  // The handler runs before the modal result is set, so the settings are already stored when the
  // result becomes visible.
  connect(OKBut, &QPushButton::clicked, this, [this] {
    OKButClick(OKBut);
    SetModalResult(brv::mrOk);
  });
  connect(CancelBut, &QPushButton::clicked, this, [this] {
    CancelButClick(CancelBut);
    SetModalResult(brv::mrCancel);
  });
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(PageControl1, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(OKBut);
  buttons->addWidget(CancelBut);
  layout->addLayout(buttons);

  // The palette picker floats over the pages while a colour is chosen.
  ColorListBox = new QListWidget(this);
  ColorListBox->setObjectName("ColorListBox");
  ColorListBox->setFlow(QListView::TopToBottom);
  ColorListBox->setWrapping(true);
  // With wrapping and a top-to-bottom flow, the entries fill one column and then continue in the
  // next.
  ColorListBox->setUniformItemSizes(true);
  ColorListBox->setGridSize(QSize(22, 16));
  ColorListBox->setItemDelegate(new PaletteItemDelegate(ColorListBox));
  ColorListBox->setGeometry(0, 0, 113, 105);
  ColorListBox->hide();
  connect(ColorListBox, &QListWidget::itemClicked, this, [this] { ColorListBoxClick(ColorListBox); });

  // A press anywhere else on the window puts the picker away.
  for (QWidget* w : {static_cast<QWidget*>(this), ColorsSheet, static_cast<QWidget*>(PageControl1),
                     static_cast<QWidget*>(PageControl1->tabBar())})
    w->installEventFilter(this);
  PageControl1->setCurrentWidget(ColorsSheet);
  resize(320, 388);
  FormCreate(this);
}

TSettingsForm::~TSettingsForm() {
  // Clears the global only when it names this object, so destroying another instance leaves it in
  // place.
  if (SettingsForm == this) SettingsForm = nullptr;
}

void TSettingsForm::BuildOptionsPage() {
  auto* page = new QVBoxLayout(OptionsSheet);
  UndoGroup = new QGroupBox(" Undo ", OptionsSheet);
  auto* undo = new QGridLayout(UndoGroup);
  auto* buttons = new QVBoxLayout;
  PaintUndoBut = new QToolButton(UndoGroup);
  SkinUndoBut = new QToolButton(UndoGroup);
  MainUndoBut = new QToolButton(UndoGroup);
  const std::pair<QToolButton*, const char*> undoButtons[] = {
      {PaintUndoBut, "Paint"}, {SkinUndoBut, "Skin"}, {MainUndoBut, "Main"}};
  // A group of their own: the radio buttons beside them are another choice.
  auto* group = new QButtonGroup(UndoGroup);
  for (auto [b, caption] : undoButtons) {
    b->setText(caption);
    b->setToolTip(QString(caption) + " undo list");
    b->setCheckable(true);
    group->addButton(b);
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    buttons->addWidget(b);
    // The capture b = b copies the pointer into the closure. A structured binding cannot be
    // captured by plain name before C++20, and the loop variable is gone by the time of a click.
    connect(b, &QToolButton::clicked, this, [this, b = b] { UndoTypeButClick(b); });
  }
  MainUndoBut->setChecked(true);
  buttons->addStretch(1);
  undo->addLayout(buttons, 0, 0, 4, 1);
  LimitUndoCheck = new QCheckBox("Limit Undo List Size", UndoGroup);
  LimitUndoCheck->setChecked(true);
  connect(LimitUndoCheck, &QCheckBox::clicked, this, [this] { LimitUndoCheckClick(LimitUndoCheck); });
  undo->addWidget(LimitUndoCheck, 0, 1);
  // The limit controls are all children of this panel, which lets LimitUndoCheckClick enable or
  // disable them together. The two radio buttons also exclude each other because they share it as
  // parent, so a list is capped either by number of steps or by size.
  LimitUndoPanel = new QWidget(UndoGroup);
  auto* limits = new QGridLayout(LimitUndoPanel);
  limits->setContentsMargins(0, 0, 0, 0);
  MinUndoCheck = new QCheckBox("Minimum Number of Undo's", LimitUndoPanel);
  MinUndoCheck->setChecked(true);
  MinUndoUpDown = UpDownEdit(LimitUndoPanel, 0, 999, 1, 0);
  MaxUndoRadio = new QRadioButton("Maximum Undo's", LimitUndoPanel);
  MaxUndoUpDown = UpDownEdit(LimitUndoPanel, 0, 32767, 1, 0);
  MaxUndoSizeRadio = new QRadioButton("Maximum Undo List Size", LimitUndoPanel);
  MaxUndoSizeRadio->setChecked(true);
  // Counted in kilobytes, while UndoLimits::MaxSize is in bytes: the initial 16384 stands for
  // 16777216 bytes.
  MaxUndoSizeUpDown = UpDownEdit(LimitUndoPanel, 0, 32767, 512, 16384);
  limits->addWidget(MinUndoCheck, 0, 0);
  limits->addWidget(MinUndoUpDown, 0, 1);
  limits->addWidget(MaxUndoRadio, 1, 0);
  limits->addWidget(MaxUndoUpDown, 1, 1);
  limits->addWidget(MaxUndoSizeRadio, 2, 0);
  limits->addWidget(MaxUndoSizeUpDown, 2, 1);
  limits->addWidget(Caption("kb", LimitUndoPanel), 2, 2);
  undo->addWidget(LimitUndoPanel, 1, 1);
  auto* levels = new QGridLayout;
  UndoLevelLabel = Caption("0", UndoGroup);
  UndoSizeLabel = Caption("0 kb", UndoGroup);
  levels->addWidget(Caption("Current No. of Undo Levels :", UndoGroup), 0, 0);
  levels->addWidget(UndoLevelLabel, 0, 1);
  levels->addWidget(Caption("Current Size of Undo Buffer :", UndoGroup), 1, 0);
  levels->addWidget(UndoSizeLabel, 1, 1);
  undo->addLayout(levels, 2, 1);
  page->addWidget(UndoGroup);

  auto* files = new QGroupBox("Configuration Files ", OptionsSheet);
  auto* filesGrid = new QGridLayout(files);
  PrefEdit = new QLineEdit(files);
  KeyboardEdit = new QLineEdit(files);
  LoadPrefBut = new QPushButton("Load Now", files);
  LoadKeyBut = new QPushButton("Load Now", files);
  filesGrid->addWidget(Caption("Preferences :", files), 0, 0);
  filesGrid->addWidget(PrefEdit, 0, 1);
  filesGrid->addWidget(LoadPrefBut, 0, 2);
  filesGrid->addWidget(Caption("Keyboard :", files), 1, 0);
  filesGrid->addWidget(KeyboardEdit, 1, 1);
  filesGrid->addWidget(LoadKeyBut, 1, 2);
  connect(LoadPrefBut, &QPushButton::clicked, this, [this] { LoadPrefButClick(LoadPrefBut); });
  connect(LoadKeyBut, &QPushButton::clicked, this, [this] { LoadKeyButClick(LoadKeyBut); });
  page->addWidget(files);

  auto* data = new QGroupBox("Palettes and Data Files", OptionsSheet);
  auto* dataLayout = new QVBoxLayout(data);
  dataLayout->addWidget(Caption("Still under testing", data));
  page->addWidget(data);
  page->addStretch(1);
}

void TSettingsForm::BuildDirectoriesPage() {
  auto* page = new QVBoxLayout(DirectoriesSheet);
  page->addWidget(Caption("Base Path:", DirectoriesSheet));
  PathEdit = new QLineEdit(DirectoriesSheet);
  page->addWidget(PathEdit);
  DriveComboBox = new QComboBox(DirectoriesSheet);
  // One root holds every folder here.
  DriveComboBox->addItem("/");
  page->addWidget(DriveComboBox);
  DirListBox = new brv::DirListBox(DirectoriesSheet);
  page->addWidget(DirListBox, 1);
  // The field and the list drive each other: typing moves the list, and opening a folder in the
  // list rewrites the field. DirListBoxChange and the same-folder check in SetDirectory keep them
  // from chasing one another.
  connect(PathEdit, &QLineEdit::textChanged, this, [this] { PathEditChange(PathEdit); });
  // Connected before the first SetDirectory below, so the starting folder also reaches PathEdit.
  // FormShow later replaces it with BasePath; when that is empty, the list stays where it is.
  connect(DirListBox, &brv::DirListBox::changed, this, [this] { DirListBoxChange(DirListBox); });
  // The activated signal comes even when the chosen entry is already current. With a single entry,
  // a signal for index changes would not bring the list back to the root.
  connect(DriveComboBox, &QComboBox::activated, this,
          [this] { DirListBox->SetDirectory(DriveComboBox->currentText().toStdString()); });
  // The list starts in the current folder, until the field names one.
  DirListBox->SetDirectory(QDir::currentPath().toStdString());
}

void TSettingsForm::BuildColorsPage() {
  auto* page = new QVBoxLayout(ColorsSheet);
  page->addWidget(Caption("Colours", ColorsSheet));
  auto* row = new QHBoxLayout;
  ColorScrollBox = new QScrollArea(ColorsSheet);
  ColorScrollBox->setObjectName("ColorScrollBox");
  ColorScrollBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  ColorScrollBox->setBackgroundRole(QPalette::Window);
  // The content widget keeps the size FormCreate gives it instead of being stretched to the
  // viewport, and the area scrolls over it.
  ColorScrollBox->setWidgetResizable(false);
  row->addWidget(ColorScrollBox, 1);
  ColorsMemo = new QPlainTextEdit(ColorsSheet);
  ColorsMemo->setReadOnly(true);
  ColorsMemo->setPlainText(
      "This is the part where you change your colours. To change them, just click on a "
      "coloured box, and then choose the color you wish. Colours are limited to the current palette.");
  ColorsMemo->setMaximumWidth(150);
  row->addWidget(ColorsMemo);
  page->addLayout(row, 1);
}

void TSettingsForm::BuildKeyboardPage() {
  auto* page = new QGridLayout(KeyboardSheet);
  CategoryCombo = new QComboBox(KeyboardSheet);
  // The order must match kSections in CategoryComboChange, which turns the row number into a
  // section name.
  CategoryCombo->addItems({"Main 3D Editor", "Skin Editor", "Skin Painter"});
  CommandListBox = new QListWidget(KeyboardSheet);
  CommandListBox->setSortingEnabled(true);
  CurrentLabel = Caption("", KeyboardSheet);
  KeyEdit = new QLineEdit(KeyboardSheet);
  KeyEdit->setReadOnly(true);
  Button1 = new QPushButton("Press A Key", KeyboardSheet);
  ShiftCheck = new QCheckBox("Shift", KeyboardSheet);
  CtrlCheck = new QCheckBox("Ctrl", KeyboardSheet);
  AltCheck = new QCheckBox("Alt", KeyboardSheet);
  // These boxes stay hidden and serve as storage: Button1Click puts the captured modifiers in them
  // and AssignButClick reads them back.
  for (QCheckBox* c : {ShiftCheck, CtrlCheck, AltCheck}) c->hide();
  UsedLabel = Caption("", KeyboardSheet);
  QFont bold = UsedLabel->font();
  bold.setBold(true);
  UsedLabel->setFont(bold);
  AssignBut = new QPushButton("Assign", KeyboardSheet);
  page->addWidget(Caption("Category:", KeyboardSheet), 0, 0);
  page->addWidget(CategoryCombo, 0, 1);
  page->addWidget(Caption("Command List", KeyboardSheet), 1, 0, 1, 2);
  page->addWidget(CommandListBox, 2, 0, 1, 2);
  page->addWidget(Caption("Current Shortcut:", KeyboardSheet), 3, 0);
  page->addWidget(CurrentLabel, 3, 1);
  page->addWidget(Caption("New Shortcut:", KeyboardSheet), 4, 0);
  page->addWidget(KeyEdit, 4, 1);
  page->addWidget(Button1, 5, 1);
  page->addWidget(Caption("Shortcut Already used by:", KeyboardSheet), 6, 0);
  page->addWidget(UsedLabel, 6, 1);
  page->addWidget(AssignBut, 7, 1);
  page->setRowStretch(2, 1);
  connect(CategoryCombo, &QComboBox::activated, this, [this] { CategoryComboChange(CategoryCombo); });
  // Following the current row rather than mouse clicks covers moves with the arrow keys as well.
  connect(CommandListBox, &QListWidget::currentRowChanged, this, [this] { CommandListBoxClick(CommandListBox); });
  connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(Button1); });
  connect(AssignBut, &QPushButton::clicked, this, [this] { AssignButClick(AssignBut); });
}

void TSettingsForm::BuildLightsPage() {
  auto* page = new QGridLayout(LightSheet);
  // The range keeps the count between 1 and 3, so OKButClick can store the value without a check.
  UpDown1 = UpDownEdit(LightSheet, 1, 3, 1, 3);
  page->addWidget(Caption("Number of Lights:", LightSheet), 0, 0);
  page->addWidget(UpDown1, 0, 1);
  LightsMemo = new QPlainTextEdit(LightSheet);
  LightsMemo->setReadOnly(true);
  LightsMemo->setPlainText(
      "This section will contain the configuartion of lights for the camera viewports. At the moment, the "
      "only changeable setting is the number of lights. Shortly will be a multitude of options, such as "
      "randomly placing lights, moving them round, and all other light related thingamies.");
  page->addWidget(LightsMemo, 1, 0, 1, 2);
}

// One-time setup of contents, as opposed to FormShow, which refreshes on showing. The swatches and
// picker rows made here are reused for the life of the window.
void TSettingsForm::FormCreate(QObject*) {
  PrefEdit->setText("BRV.CFG");
  KeyboardEdit->setText("BRV.KEY");
  ShownUndoButton = nullptr;
  // Both vectors must be sized before the loop, which writes FSwatches by index; FormShow later
  // does the same with FSavedColors.
  FSavedColors.assign(NumColors, 0);
  FSwatches.assign(NumColors, nullptr);
  auto* box = new QWidget;
  box->setMouseTracking(true);
  for (int i = 0; i < NumColors; ++i) {
    auto* swatch = new ColorSwatch(box, this);
    // Rows are 33 pixels apart, a 29-pixel swatch plus a gap of 4. Swatch 2 thus sits at y = 70
    // and its name at y = 78.
    swatch->setGeometry(4, 4 + 33 * i, 29, 29);
    // The tag links a swatch to its ColorTable entry; SwatchClick and ColorListBoxClick read it
    // back to learn which colour is being edited.
    swatch->setProperty("tag", i);
    // Must be stored before PaintSwatch, which finds the panel through FSwatches.
    FSwatches[i] = swatch;
    swatch->installEventFilter(this);
    PaintSwatch(i);
    auto* name = new QLabel(QString::fromLatin1(ColorNames[i]), box);
    name->move(40, 4 + 33 * i + 8);
    name->adjustSize();
  }
  box->resize(200, 4 + 33 * NumColors);
  // The scroll area takes ownership of the box, and with it the swatches and labels that are its
  // children.
  ColorScrollBox->setWidget(box);
  box->installEventFilter(this);
  // Row number and palette index must stay equal: SwatchClick selects a row by index,
  // ColorListBoxClick stores the row as the colour, and the delegate paints by row.
  for (int i = 0; i < 256; ++i) ColorListBox->addItem(QString::number(i));
}

// ColorTable holds pointers to palette indices, so the swatch takes whatever value the drawing
// colour has at this moment. Call it again after changing an entry.
void TSettingsForm::PaintSwatch(int i) {
  QPalette pal = FSwatches[i]->palette();
  pal.setColor(QPalette::Window, PaletteColor(*ColorTable[i]));
  FSwatches[i]->setPalette(pal);
}

void TSettingsForm::RepaintMainWindow() {
  if (MainForm) MainForm->FormPaint(MainForm);
}

void TSettingsForm::showEvent(QShowEvent* e) {
  brv::ModalForm::showEvent(e);
  FormShow(this);
}

// Lists the actions whose section matches CurrentCategory, so the category must be set before the
// call. Signals are blocked because clearing and refilling would otherwise run CommandListBoxClick
// on a half-built list; callers reset the Assign button themselves.
void TSettingsForm::FillCommandList() {
  QSignalBlocker quiet(CommandListBox);
  CommandListBox->clear();
  ActionList.ForEach(
      [this](Action* a, void*) {
        if (SameText(a->Section, CurrentCategory)) CommandListBox->addItem(new CommandItem(a->Command));
        return 1;
      },
      nullptr);
}

// Loads the pages from the program's state and takes the snapshots that Cancel needs. The bindings
// are copied into FCommands so that edits on the Keyboard page leave the main window's own list
// alone until OK.
void TSettingsForm::FormShow(QObject*) {
  PathEdit->setText(QString::fromStdString(BasePath));
  ColorListBox->hide();
  for (int i = 0; i < NumColors; ++i) {
    // Saved before any colour can be picked, because ColorListBoxClick overwrites the live value.
    FSavedColors[i] = *ColorTable[i];
    PaintSwatch(i);
  }
  {
    QSignalBlocker quiet(CategoryCombo);
    CategoryCombo->setCurrentIndex(0);
  }
  // Corresponds to combo entry 0 selected above, and must precede FillCommandList, which filters
  // by it.
  CurrentCategory = "Main";
  if (MainForm) FCommands.Assign(MainForm->FCommands);
  CurrentLabel->clear();
  AssignBut->setEnabled(false);
  FillCommandList();
  UsedLabel->clear();
  KeyEdit->clear();
  const std::pair<UndoList*, UndoLimits*> lists[] = {
      {&MainUndoList, &MainUndoLimits}, {&SkinUndoList, &SkinUndoLimits}, {&PaintUndoList, &PaintUndoLimits}};
  for (auto [list, limits] : lists) {
    // The records are reread at each show, so undo limits edited and then cancelled are dropped
    // here.
    limits->CurNodes = list->Count();
    limits->MinNodes = list->minNodes;
    limits->MaxNodes = list->maxNodes;
    limits->MaxSize = list->maxSize;
    limits->CurSize = list->TotalSize();
  }
  for (QToolButton* b : {MainUndoBut, SkinUndoBut, PaintUndoBut}) {
    if (!b->isChecked()) continue;
    // On the first show ShownUndoButton is null, so the click displays the record and remembers
    // the button. On later shows the button is already the shown one and the click returns early;
    // old widget contents are then not stored over the fresh record, and the explicit call below
    // does the refresh.
    b->click();
    ShowUndoLimits(*LimitsOf(b));
    break;
  }
  FSavedPrefName = Text(PrefEdit);
  FSavedKeyName = Text(KeyboardEdit);
}

// Records mouse positions for SwatchClick and puts the picker away on a press in the background.
// It only observes: the event goes on to the base class, whose answer decides whether it is
// consumed.
bool TSettingsForm::eventFilter(QObject* watched, QEvent* e) {
  if (e->type() == QEvent::MouseMove || e->type() == QEvent::MouseButtonPress) {
    // The mouse over the colour box or a swatch, in that control's coordinates.
    if (watched == ColorScrollBox->widget() ||
        std::find(FSwatches.begin(), FSwatches.end(), watched) != FSwatches.end()) {
      // A filter runs before the watched widget's own handler, so the position is already stored
      // when a swatch reacts to its click.
      QPoint p = static_cast<QMouseEvent*>(e)->position().toPoint();
      FMouseX = p.x();
      FMouseY = p.y();
    }
  }
  if (e->type() == QEvent::MouseButtonPress &&
      (watched == this || watched == ColorsSheet || watched == PageControl1 || watched == PageControl1->tabBar()))
    FormClick(this);
  return brv::ModalForm::eventFilter(watched, e);
}

void TSettingsForm::FormClick(QObject*) { ColorListBox->hide(); }

// ---- Options page ----

UndoLimits* TSettingsForm::LimitsOf(QObject* button) {
  // Any other object, a null pointer included, yields null. UndoTypeButClick counts on that when
  // no button has been shown yet.
  if (button == MainUndoBut) return &MainUndoLimits;
  if (button == SkinUndoBut) return &SkinUndoLimits;
  if (button == PaintUndoBut) return &PaintUndoLimits;
  return nullptr;
}

// Puts one record into the widgets. Zero is a real limit and a negative value means none, which
// leaves that spin box at its old number. If both maximums are set, the size radio button wins
// because it is checked last.
void TSettingsForm::ShowUndoLimits(const UndoLimits& limits) {
  UndoLevelLabel->setText(QString::number(limits.CurNodes));
  // Whole kilobytes, rounded down: 1535 bytes shows as "1 kb".
  UndoSizeLabel->setText(QString::number(limits.CurSize / 1024) + " kb");
  if (limits.MinNodes >= 0) {
    MinUndoUpDown->setValue(limits.MinNodes);
    MinUndoCheck->setChecked(true);
  } else {
    MinUndoCheck->setChecked(false);
  }
  if (limits.MaxNodes >= 0) {
    MaxUndoUpDown->setValue(limits.MaxNodes);
    MaxUndoRadio->setChecked(true);
  }
  if (limits.MaxSize >= 0) {
    // The up-down holds a whole number of kilobytes within its range.
    MaxUndoSizeUpDown->setValue(static_cast<int>(std::min<int64_t>(limits.MaxSize / 1024, MaxUndoSizeUpDown->maximum())));
    MaxUndoSizeRadio->setChecked(true);
  }
  LimitUndoCheck->setChecked(!(limits.MinNodes == -1 && limits.MaxNodes == -1 && limits.MaxSize == -1));
  // Called directly because setChecked does not emit clicked, and the panel would otherwise keep
  // its former enabled state.
  LimitUndoCheckClick(LimitUndoCheck);
}

// The reverse of ShowUndoLimits. All three limits start at -1, so whatever is unchecked is stored
// as no limit. The radio buttons exclude each other, so at most one of the two maximums is set;
// CurNodes and CurSize are left alone.
void TSettingsForm::StoreUndoLimits(UndoLimits& limits) {
  limits.MaxNodes = -1;
  limits.MinNodes = -1;
  limits.MaxSize = -1;
  if (!LimitUndoCheck->isChecked()) return;
  if (MinUndoCheck->isChecked()) limits.MinNodes = MinUndoUpDown->value();
  if (MaxUndoRadio->isChecked()) limits.MaxNodes = MaxUndoUpDown->value();
  // Kilobytes to bytes: a value of 512 is stored as 524288.
  if (MaxUndoSizeRadio->isChecked()) limits.MaxSize = static_cast<int64_t>(MaxUndoSizeUpDown->value()) * 1024;
}

// The three lists share one set of widgets. The edits must be stored in the old record before the
// new one is shown, or they would be overwritten; ShownUndoButton moves on last, since the store
// still needs its old value.
void TSettingsForm::UndoTypeButClick(QObject* Sender) {
  auto* button = qobject_cast<QToolButton*>(Sender);
  if (!button || button == ShownUndoButton) return;
  if (UndoLimits* shown = LimitsOf(ShownUndoButton)) StoreUndoLimits(*shown);
  if (UndoLimits* limits = LimitsOf(button)) ShowUndoLimits(*limits);
  ShownUndoButton = button;
}

void TSettingsForm::LimitUndoCheckClick(QObject*) {
  bool on = LimitUndoCheck->isChecked();
  for (QWidget* w : LimitUndoPanel->findChildren<QWidget*>()) w->setEnabled(on);
}

namespace {
// The file a Load Now button names, in the settings folder or beside the
// program; nothing (and the user is told) when there is none.
std::optional<std::string> FileToLoad(const QLineEdit* field) {
  // A name that is found but is not a regular file, such as a folder, gets the same message as one
  // that is missing.
  std::optional<std::string> path = brv::FindDataFile(Text(field));
  if (!path || !brv::IsRegularFile(*path)) {
    brv::MessageBox("Error, Could not load File.", "Error", brv::MB_OK);
    return std::nullopt;
  }
  return path;
}
}  // namespace

void TSettingsForm::LoadPrefButClick(QObject*) {
  if (std::optional<std::string> path = FileToLoad(PrefEdit)) LoadConfigFile(*path);
}

void TSettingsForm::LoadKeyButClick(QObject*) {
  // Loads into the working copy, so the main window's bindings change only when OK copies it over.
  if (std::optional<std::string> path = FileToLoad(KeyboardEdit)) FCommands.LoadFromFile(*path);
}

// ---- OK and Cancel ----

void TSettingsForm::OKButClick(QObject*) {
  // BasePath ends in a separator unless it is empty: "/data" becomes "/data/", and "/data/" is
  // kept as it is.
  std::string path = Text(PathEdit);
  // An empty path stays empty: the dialogs then open in the current folder.
  if (!path.empty() && path.back() != '/' && path.back() != '\\') path += '/';
  BasePath = path;
  // Just the list on display can have edits still in the widgets; UndoTypeButClick stored the
  // others when their buttons were left.
  for (QToolButton* b : {MainUndoBut, SkinUndoBut, PaintUndoBut})
    if (b->isChecked()) StoreUndoLimits(*LimitsOf(b));
  const std::pair<UndoList*, UndoLimits*> lists[] = {
      {&MainUndoList, &MainUndoLimits}, {&SkinUndoList, &SkinUndoLimits}, {&PaintUndoList, &PaintUndoLimits}};
  for (auto [list, limits] : lists) {
    list->maxNodes = limits->MaxNodes;
    list->minNodes = limits->MinNodes;
    list->maxSize = limits->MaxSize;
  }
  // The bindings are copied first and then applied, so SaveSettings is handed a main window that
  // already holds the new ones.
  if (MainForm) {
    MainForm->FCommands.Assign(FCommands);
    MainForm->FCommands.ApplyAll();
    SaveSettings(*MainForm);
  }
  NumLights = UpDown1->value();
}

// Puts back the file names and colours saved by FormShow. The undo lists and BasePath need no such
// step, because edits to them wait in records and widgets until OKButClick.
void TSettingsForm::CancelButClick(QObject*) {
  PrefEdit->setText(QString::fromStdString(FSavedPrefName));
  KeyboardEdit->setText(QString::fromStdString(FSavedKeyName));
  for (int i = 0; i < NumColors; ++i) {
    *ColorTable[i] = static_cast<uint8_t>(FSavedColors[i]);
    PaintSwatch(i);
  }
  // The working copy may have changed shortcuts on the menus.
  if (MainForm) MainForm->FCommands.ApplyAll();
  // Comes after the colours are restored, so the main window is drawn with the old ones again.
  RepaintMainWindow();
}

// ---- Directories page ----

void TSettingsForm::PathEditChange(QObject*) {
  // A folder that does not exist leaves the list where it is.
  DirListBox->SetDirectory(Text(PathEdit));
}

void TSettingsForm::DirListBoxChange(QObject*) {
  // While the user types, the field must not be rewritten. Entering "/usr/.." moves the list to
  // the root, and without this check the text would turn into "/" under the cursor.
  if (QApplication::focusWidget() == PathEdit) return;
  PathEdit->setText(QString::fromStdString(DirListBox->Directory()));
}

// ---- Colours page ----

void TSettingsForm::SwatchClick(QFrame* swatch) {
  FActiveSwatch = swatch;
  // The stored position is relative to the swatch, whereas the picker is a child of the window, so
  // it is mapped into window coordinates first.
  int y = swatch->mapTo(this, QPoint(FMouseX, FMouseY)).y();
  int colour = swatch->property("tag").toInt();
  // Starts the picker on the colour's present palette index, which equals its row.
  ColorListBox->setCurrentRow(*ColorTable[colour]);
  // Kept inside the window, so that every entry can be reached.
  int top = std::clamp(y - 60, 0, std::max(0, height() - ColorListBox->height()));
  // With a window 388 pixels high and a picker of 105, a click at y = 380 asks for 320 and gets
  // 283; one at y = 40 asks for -20 and gets 0. The horizontal position is kept.
  ColorListBox->move(ColorListBox->x(), top);
  ColorListBox->raise();
  ColorListBox->show();
  ColorListBox->scrollToItem(ColorListBox->currentItem());
}

void TSettingsForm::ColorListBoxClick(QObject*) {
  // Writes the row number into the live colour and repaints, which gives an immediate preview.
  // Rows run from 0 to 255, so the value fits the byte it is stored in. Without a current row or a
  // swatch clicked earlier there is nothing to change.
  int index = ColorListBox->currentRow();
  if (index < 0 || !FActiveSwatch) return;
  int colour = FActiveSwatch->property("tag").toInt();
  *ColorTable[colour] = static_cast<uint8_t>(index);
  PaintSwatch(colour);
  ColorListBox->clearSelection();
  ColorListBox->hide();
  RepaintMainWindow();
}

// ---- Keyboard page ----

std::string TSettingsForm::SelectedCommand() const {
  // A list can have a current item that is not selected, so both are checked. The item's text
  // serves as the command name in lookups and must stay undecorated.
  QListWidgetItem* item = CommandListBox->currentItem();
  return item && item->isSelected() ? item->text().toStdString() : std::string();
}

void TSettingsForm::CategoryComboChange(QObject*) {
  static const char* const kSections[] = {"Main", "Skin", "SkinP"};
  int i = CategoryCombo->currentIndex();
  // The clamp covers a combo without a selection: index -1 becomes 0, which gives "Main".
  CurrentCategory = kSections[std::clamp(i, 0, 2)];
  FillCommandList();
  // The list has no selection now: there is nothing to assign to.
  AssignBut->setEnabled(false);
}

void TSettingsForm::CommandListBoxClick(QObject*) {
  UsedLabel->clear();
  // Button1Click is what enables Assign, so after moving to another command a key has to be
  // captured again before it can be assigned.
  AssignBut->setEnabled(false);
  Keystroke* k = FCommands.FindByCommand(SelectedCommand(), CurrentCategory);
  CurrentLabel->setText(k ? QString::fromStdString(ShortCutText(k->Key, k->Ctrl, k->Alt, k->Shift))
                          : QString("< undefined >"));
}

void TSettingsForm::Button1Click(QObject*) {
  // Runs the key-capture dialog, then keeps its result in FKeyTag and the hidden check boxes for a
  // later AssignButClick. No binding changes here; the label just warns which command holds the
  // key.
  if (!PressKeyForm) return;
  PressKeyForm->ShowModal();
  FKeyTag = PressKeyForm->Key;
  ShiftCheck->setChecked(PressKeyForm->Shift != 0);
  CtrlCheck->setChecked(PressKeyForm->Ctrl != 0);
  AltCheck->setChecked(PressKeyForm->Alt != 0);
  KeyEdit->setText(QString::fromStdString(
      ShortCutText(FKeyTag, CtrlCheck->isChecked(), AltCheck->isChecked(), ShiftCheck->isChecked())));
  // A key may be captured with no command selected, but then there is nothing to assign it to.
  AssignBut->setEnabled(!SelectedCommand().empty());
  // The search is limited to the current category, so the same key used in another section is not
  // reported.
  Keystroke* used = FCommands.FindByKey(FKeyTag, CurrentCategory, CtrlCheck->isChecked(), AltCheck->isChecked(),
                                        ShiftCheck->isChecked());
  UsedLabel->setText(used ? QString::fromStdString(used->BoundAction->Command) : QString());
}

void TSettingsForm::AssignButClick(QObject*) {
  // Works on FCommands alone. The key's former holder is released first, and then the selected
  // command receives the key.
  std::string command = SelectedCommand();
  if (command.empty()) return;
  uint16_t key = FKeyTag;
  uint8_t ctrl = CtrlCheck->isChecked(), alt = AltCheck->isChecked(), shift = ShiftCheck->isChecked();
  // The key is taken from the command that had it; its menu item is cleared
  // when the list is next applied.
  if (Keystroke* used = FCommands.FindByKey(key, CurrentCategory, ctrl, alt, shift)) {
    // The menu item is reached through BoundAction, so it must be saved before that pointer is
    // cleared on the next line.
    used->ClearItem = used->BoundAction->MenuItem;
    used->BoundAction = nullptr;
    used->Key = 0;
  }
  UsedLabel->clear();
  // A command that already has an entry in this category is changed in place instead of getting a
  // second one.
  if (Keystroke* own = FCommands.FindByCommand(command, CurrentCategory)) {
    own->Key = key;
    own->Ctrl = ctrl;
    own->Alt = alt;
    own->Shift = shift;
  } else {
    FCommands.Add(command, CurrentCategory, key, ctrl, alt, shift);
  }
  AssignBut->setEnabled(false);
  // The selected row has not changed, so no signal comes; this direct call updates the
  // current-shortcut label.
  CommandListBoxClick(CommandListBox);
}
