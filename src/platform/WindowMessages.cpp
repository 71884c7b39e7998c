/*
 * Carries numbered messages as Qt events, queued or immediate, after reserving their numbers once.
 */
#include "platform/WindowMessages.h"

#include <QCoreApplication>

namespace brv {

bool ReserveWindowMessages() {
  static const bool reserved = [] {
    bool all = true;
    // Registration stands before "&& all", so one number already taken doesn't keep the rest from
    // being reserved.
    for (int m : {UM_SKINSCHANGED, UM_FRAMECHANGED, UM_FILENAMECHANGED, UM_REDRAW, UM_STOPCAMERA,
                  UM_SELECTIONCHANGED, UM_MODELCHANGED, UM_FRAMECOUNTCHANGED, UM_PALETTELOADED})
      all = QEvent::registerEventType(m) == m && all;
    return all;
  }();
  return reserved;
}

void PostMessage(QObject* receiver, int message) {
  ReserveWindowMessages();
  if (!receiver) return;
  // Qt deletes a posted event after delivery, so it must come from the heap; sendEvent leaves
  // ownership with the caller.
  QCoreApplication::postEvent(receiver, new MessageEvent(message));
}

bool SendMessage(QObject* receiver, int message) {
  ReserveWindowMessages();
  if (!receiver) return false;
  MessageEvent event(message);
  return QCoreApplication::sendEvent(receiver, &event);
}

}  // namespace brv
