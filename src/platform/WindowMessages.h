#pragma once
// The private window messages between the editing windows, carried as Qt
// events whose type is the message number. A receiver handles them in its
// event() override by comparing event->type() with the numbers below.
#include <QEvent>

class QObject;

namespace brv {

enum WindowMessage : int {
  UM_SKINSCHANGED = 0x2341,
  UM_FRAMECHANGED = 0x2342,
  UM_FILENAMECHANGED = 0x2343,
  UM_REDRAW = 0x2344,
  UM_STOPCAMERA = 0x2345,
  UM_SELECTIONCHANGED = 0x2347,
  UM_MODELCHANGED = 0x2348,
  UM_FRAMECOUNTCHANGED = 0x234B,
  UM_PALETTELOADED = 0x234D,
};

static_assert(int(UM_SKINSCHANGED) > int(QEvent::User) && int(UM_PALETTELOADED) < int(QEvent::MaxUser),
              "window messages must be Qt user event types");

// A private message; both parameters of the original messages were always 0.
class MessageEvent : public QEvent {
 public:
  explicit MessageEvent(int message) : QEvent(static_cast<QEvent::Type>(message)) {}
  int Message() const { return static_cast<int>(type()); }
};

// Queues the message; it is handled after the current handler has returned.
// Nothing happens for a null receiver.
void PostMessage(QObject* receiver, int message);
// Delivers the message at once through the receiver's event handling; returns
// what the receiver's event() returned (false for a null receiver).
bool SendMessage(QObject* receiver, int message);

// Reserves the message numbers with Qt so that no other code registers them;
// true when every number was free. Called by the first post or send.
bool ReserveWindowMessages();

}  // namespace brv
