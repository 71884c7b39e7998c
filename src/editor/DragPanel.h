#pragma once
// The roll-up panels that the tool pages of the editing windows are stacked
// from. A double-click rolls a panel up to a bar with its title and down
// again; dragging it with the left button over another panel puts it above or
// below that panel, also into another window's stack. Panels are aligned to
// the top of their container in the order of their tops.
#include <QEvent>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <cstdint>

class QMouseEvent;
class QPaintEvent;

// Notifications posted to a panel's container (the panel rides along), so that
// a container that sizes itself to its panels can follow them.
enum PanelMessage : int {
  UM_PANELROLLCHANGED = 0x2C05,     // after every roll up or down
  UM_PANELPARENTCHANGED = 0x2C06,   // to the new container, after a move into it
  UM_PANELPARENTCHANGING = 0x2C07,  // to the old container, just before the move
};

// 1 when the last placement of any drag put the dragged panel above its
// neighbour, 0 when below.
extern int32_t DragPlacedAbove;

// The states of a drag over a control, as the form library reports them.
enum TDragState { dsDragEnter, dsDragLeave, dsDragMove };

class TDragPanel : public QWidget {
  Q_OBJECT

 public:
  // Height of a rolled-up panel: its title bar.
  static constexpr int kRolledUpHeight = 14;

  explicit TDragPanel(QWidget* parent = nullptr);
  ~TDragPanel() override;

  const QString& Title() const { return FTitleText; }
  // The caption shows the title only from the next roll-up on.
  void SetTitle(const QString& title);
  bool RolledUp() const { return FRolledUp != 0; }
  void SetRolledUp(uint8_t rolledUp);
  // What the panel shows as its caption: the title while rolled up, else nothing.
  const QString& Caption() const { return FCaption; }
  TDragPanel* Neighbour() const { return FNeighbour; }
  // The height the panel gets back when it rolls down.
  int UnrolledHeight() const { return FUnrolledHeight; }

  void DblClick();
  // The reordering while `source` is dragged over this panel at the panel
  // point (x, y); `accept` stays false: a panel takes no drop.
  void DragOver(QObject* source, int x, int y, TDragState state, bool& accept);
  // Moves the panel's top edge; the container's panels are aligned anew with
  // this one first among equal tops.
  void SetTop(int top);
  // The panel's height as it stands now, for the next alignment.
  void SetPanelHeight(int height);
  // Gives the panel the height its contents ask for.
  void FitHeightToContents();

  void setVisible(bool visible) override;

 protected:
  void mousePressEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void paintEvent(QPaintEvent* e) override;

 private:
  friend class PanelDrag;
  void MouseDown(Qt::MouseButton button);
  void MouseUp();
  void PostToContainer(int message);

  QString FTitleText;
  int32_t FUnrolledHeight = 0;
  uint8_t FRolledUp = 0;
  TDragPanel* FNeighbour = nullptr;
  QString FCaption;
};

// True when `target` is `control` itself or lies anywhere beneath it.
bool ControlContains(const QWidget* control, const QWidget* target);
// True when `target` lies in or beneath one of the container's child widgets.
bool ChildControlsContain(const QWidget* container, const QWidget* target);

// A panel notification; the panel is null once it has gone.
class PanelMessageEvent : public QEvent {
 public:
  PanelMessageEvent(int message, TDragPanel* panel) : QEvent(static_cast<QEvent::Type>(message)), Panel(panel) {}
  int Message() const { return static_cast<int>(type()); }
  QPointer<TDragPanel> Panel;
};

namespace brv {

// Stacks the visible panels of a container from its top, full width, in the
// order of their tops; `moved` goes first among equal tops.
void AlignTopPanels(QWidget* container, const QWidget* moved = nullptr);

// Where a panel drag ends when it is released over something that is not a
// panel: the window that takes such drops (the main window) answers here.
class PanelDropTarget {
 public:
  virtual ~PanelDropTarget() = default;
  // True when a drop on `widget` (at its point x, y) is accepted.
  virtual bool PanelDragOver(QWidget* widget, QObject* source, int x, int y) = 0;
  virtual void PanelDragDrop(QWidget* widget, QObject* source, int x, int y) = 0;
};
// The drop target (not owned); null for none.
void SetPanelDropTarget(PanelDropTarget* target);

// The panel being dragged, or null.
TDragPanel* DraggedPanel();

}  // namespace brv
