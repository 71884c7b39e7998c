// The roll-up panels of the tool pages: rolling up and down, reordering by a
// drag, moving into another container and dropping on the window.
#include <QCheckBox>
#include <QCoreApplication>
#include <QSpinBox>
#include <QMouseEvent>
#include <QToolButton>
#include <QWidget>

#include <algorithm>
#include <vector>

#include "EditorFixture.h"
#include "editor/DragPanel.h"

namespace brv::test {
namespace {

// Counts the events of some types that reach an object.
class EventCounter : public QObject {
 public:
  EventCounter(QObject* watched, std::vector<int> types) : types_(std::move(types)) { watched->installEventFilter(this); }
  int count = 0;
  std::vector<TDragPanel*> panels;  // the panels the panel messages carried

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (std::find(types_.begin(), types_.end(), int(e->type())) == types_.end()) return false;
    ++count;
    if (int(e->type()) >= UM_PANELROLLCHANGED && int(e->type()) <= UM_PANELPARENTCHANGING)
      panels.push_back(static_cast<PanelMessageEvent*>(e)->Panel);
    return false;
  }

 private:
  std::vector<int> types_;
};

void SendMouse(QWidget* receiver, QEvent::Type type, QPoint global, Qt::MouseButton button, Qt::MouseButtons buttons) {
  QMouseEvent e(type, QPointF(receiver->mapFromGlobal(global)), QPointF(global), button, buttons, Qt::NoModifier);
  QCoreApplication::sendEvent(receiver, &e);
}

class DragPanelTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    InstallDataFiles();
    CreateWindows(500, 450);
    ASSERT_TRUE(Start());
    MainForm->move(0, 0);
    QCoreApplication::processEvents();
    boxes->boxes.clear();
  }

  // Presses the left button on a panel's own surface (its top-left margin).
  void Press(TDragPanel* p) {
    SendMouse(p, QEvent::MouseButtonPress, p->mapToGlobal(QPoint(1, 1)), Qt::LeftButton, Qt::LeftButton);
  }
  // Moves the dragging mouse to a point of a widget.
  void MoveTo(TDragPanel* dragged, QWidget* over, QPoint local) {
    SendMouse(dragged, QEvent::MouseMove, over->mapToGlobal(local), Qt::NoButton, Qt::LeftButton);
  }
  void ReleaseAt(TDragPanel* dragged, QWidget* over, QPoint local) {
    SendMouse(dragged, QEvent::MouseButtonRelease, over->mapToGlobal(local), Qt::LeftButton, Qt::NoButton);
  }
  // The visible panels of a container from the top down.
  static std::vector<std::string> Order(QWidget* container) {
    std::vector<TDragPanel*> panels;
    for (QObject* o : container->children())
      if (auto* p = qobject_cast<TDragPanel*>(o); p && !p->isHidden()) panels.push_back(p);
    std::sort(panels.begin(), panels.end(), [](auto* a, auto* b) { return a->y() < b->y(); });
    std::vector<std::string> titles;
    for (TDragPanel* p : panels) titles.push_back(p->Title().toStdString());
    return titles;
  }
};

TEST_F(DragPanelTest, ADoubleClickRollsAPanelUpToItsTitleAndDownAgain) {
  TDragPanel* effect = MainForm->EffectPanel;
  TDragPanel* above = MainForm->ToolModPanel;
  ASSERT_EQ(effect->parentWidget(), above->parentWidget());
  const int height = effect->height();
  ASSERT_GT(height, TDragPanel::kRolledUpHeight);
  EventCounter rolls(effect->parentWidget(), {UM_PANELROLLCHANGED});

  // Rolling the panel above up moves this one up by the height it lost.
  const int top = effect->y(), aboveHeight = above->height();
  above->DblClick();
  EXPECT_EQ(effect->y(), top - (aboveHeight - TDragPanel::kRolledUpHeight));
  above->DblClick();
  EXPECT_EQ(effect->y(), top);

  SendMouse(effect, QEvent::MouseButtonDblClick, effect->mapToGlobal(QPoint(1, 1)), Qt::LeftButton, Qt::LeftButton);
  SendMouse(effect, QEvent::MouseButtonRelease, effect->mapToGlobal(QPoint(1, 1)), Qt::LeftButton, Qt::NoButton);
  EXPECT_TRUE(effect->RolledUp());
  EXPECT_EQ(effect->height(), TDragPanel::kRolledUpHeight);
  EXPECT_EQ(effect->Caption().toStdString(), "Effect Range");
  EXPECT_TRUE(MainForm->EffectFrameRange->isHidden());
  EXPECT_TRUE(MainForm->EffectMinUpDown->isHidden());

  effect->DblClick();
  EXPECT_FALSE(effect->RolledUp());
  EXPECT_EQ(effect->height(), height);
  EXPECT_TRUE(effect->Caption().isEmpty());
  for (QObject* o : effect->children()) {
    if (o->isWidgetType()) {
      EXPECT_FALSE(static_cast<QWidget*>(o)->isHidden());
    }
  }

  QCoreApplication::processEvents();
  EXPECT_EQ(rolls.count, 4);
  EXPECT_EQ(rolls.panels.back(), effect);
}

TEST_F(DragPanelTest, APanelWithoutATitleRollsUpToAnEmptyBar) {
  TDragPanel* basic = MainForm->BasicCreatePanel;
  ASSERT_TRUE(basic->Title().isEmpty());
  basic->SetRolledUp(1);
  EXPECT_EQ(basic->height(), TDragPanel::kRolledUpHeight);
  EXPECT_TRUE(basic->Caption().isEmpty());
  EXPECT_TRUE(MainForm->CreateVertexBut->isHidden());
  // A title set now shows from the next roll-up on.
  basic->SetTitle("Basic");
  EXPECT_TRUE(basic->Caption().isEmpty());
  basic->SetRolledUp(0);
  basic->SetRolledUp(1);
  EXPECT_EQ(basic->Caption().toStdString(), "Basic");
}

TEST_F(DragPanelTest, DraggingOverAnotherPanelPutsItAboveOrBelowWithHysteresis) {
  MainForm->SelectFaceBut->click();
  TDragPanel* face = MainForm->FaceOnlyPanel;
  TDragPanel* standard = MainForm->StandardToolPanel;
  QWidget* holder = MainForm->ModifyPlaceHolderPanel;
  ASSERT_EQ(Order(holder), (std::vector<std::string>{"Standard", "Face Mod.", "General Mod.", "Effect Range"}));
  EventCounter moves(face, {QEvent::Move});

  Press(face);
  ASSERT_EQ(brv::DraggedPanel(), face);
  // Upper half of "Standard": above it.
  MoveTo(face, standard, QPoint(20, 2));
  EXPECT_EQ(Order(holder), (std::vector<std::string>{"Face Mod.", "Standard", "General Mod.", "Effect Range"}));
  EXPECT_EQ(DragPlacedAbove, 1);
  EXPECT_EQ(face->Neighbour(), standard);
  // Back and forth within the same half: no further move.
  const int placed = moves.count;
  EXPECT_GT(placed, 0);
  MoveTo(face, standard, QPoint(20, 3));
  MoveTo(face, standard, QPoint(20, standard->height() / 2 - 1));
  EXPECT_EQ(moves.count, placed);
  // The lower half: below it.
  MoveTo(face, standard, QPoint(20, standard->height() / 2));
  EXPECT_EQ(Order(holder), (std::vector<std::string>{"Standard", "Face Mod.", "General Mod.", "Effect Range"}));
  EXPECT_EQ(DragPlacedAbove, 0);
  const int below = moves.count;
  MoveTo(face, standard, QPoint(20, standard->height() - 2));
  EXPECT_EQ(moves.count, below);
  // Over itself the panel forgets its neighbour.
  MoveTo(face, face, QPoint(1, 1));
  EXPECT_EQ(face->Neighbour(), nullptr);
  MoveTo(face, MainForm->ToolModPanel, QPoint(1, MainForm->ToolModPanel->height() - 1));
  EXPECT_EQ(Order(holder), (std::vector<std::string>{"Standard", "General Mod.", "Face Mod.", "Effect Range"}));

  // Released over a panel: no drop, and the drag is over.
  ReleaseAt(face, MainForm->ToolModPanel, QPoint(1, 1));
  EXPECT_EQ(brv::DraggedPanel(), nullptr);
  EXPECT_EQ(face->Neighbour(), nullptr);
  EXPECT_TRUE(boxes->boxes.empty());
}

TEST_F(DragPanelTest, APanelDroppedOnTheViewsNamesItsClass) {
  TDragPanel* debug = MainForm->DebugViewPanel;
  Press(debug);
  QWidget* views = MainForm->centralWidget();
  const QPoint inView(PanelWidth + 30, 30);
  MoveTo(debug, views, inView);
  ReleaseAt(debug, views, inView);
  ASSERT_EQ(boxes->boxes.size(), 1u);
  EXPECT_EQ(boxes->boxes[0].text, "TDragPanel");
  EXPECT_EQ(boxes->boxes[0].caption, "Drop Message");
  EXPECT_EQ(boxes->boxes[0].buttons, MB_OK);
  EXPECT_EQ(brv::DraggedPanel(), nullptr);
  // The panel stays where it was.
  EXPECT_EQ(debug->parentWidget(), MainForm->ViewPlaceHolderPanel);
}

TEST_F(DragPanelTest, APanelMovesIntoAnotherWindowsContainer) {
  // A window of its own with one panel, beside the main window.
  QWidget other;
  other.setGeometry(MainForm->frameGeometry().right() + 20, 40, 120, 300);
  auto* container = new QWidget(&other);
  container->setGeometry(0, 0, 120, 300);
  auto* resident = new TDragPanel(container);
  resident->SetTitle("Resident");
  resident->SetPanelHeight(60);
  other.show();
  QCoreApplication::processEvents();
  EventCounter arrivals(container, {UM_PANELPARENTCHANGED});
  EventCounter departures(MainForm->ViewPlaceHolderPanel, {UM_PANELPARENTCHANGING});

  TDragPanel* camera = MainForm->CameraControlPanel;
  Press(camera);
  MoveTo(camera, resident, QPoint(10, 50));
  EXPECT_EQ(camera->parentWidget(), container);
  EXPECT_EQ(Order(container), (std::vector<std::string>{"Resident", "Camera"}));
  EXPECT_EQ(Order(MainForm->ViewPlaceHolderPanel), (std::vector<std::string>{"Visibility", "Debug"}));
  EXPECT_EQ(camera->width(), container->width());
  ReleaseAt(camera, resident, QPoint(10, 50));
  QCoreApplication::processEvents();
  EXPECT_EQ(arrivals.count, 1);
  EXPECT_EQ(departures.count, 1);
  EXPECT_EQ(arrivals.panels.front(), camera);
  EXPECT_TRUE(boxes->boxes.empty());
  // The panel's buttons still work where it went.
  EXPECT_EQ(MainForm->PlayBut->window(), &other);
  camera->setParent(MainForm->ViewPlaceHolderPanel);
}

TEST(ControlTree, ContainsSearchesEveryDepth) {
  QWidget top;
  auto* a = new QWidget(&top);
  auto* b = new QWidget(a);
  auto* c = new QWidget(b);
  QWidget stranger;
  EXPECT_TRUE(ControlContains(&top, &top));
  EXPECT_TRUE(ControlContains(&top, c));
  EXPECT_FALSE(ControlContains(b, a));
  EXPECT_FALSE(ControlContains(&top, &stranger));
  // The container itself is not one of its children.
  EXPECT_FALSE(ChildControlsContain(&top, &top));
  EXPECT_TRUE(ChildControlsContain(&top, c));
  EXPECT_FALSE(ChildControlsContain(c, c));
}

}  // namespace
}  // namespace brv::test
