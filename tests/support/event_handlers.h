#pragma once

// Drives a window as the user does: the click or the trigger arrives as an
// event, so that an error it raises meets the application object (logged
// and shown, as in the program) instead of flying into the test.

#include <QAbstractButton>
#include <QAction>
#include <QCoreApplication>

#include <functional>

// Runs handler now, as the event loop runs a handler of receiver.
inline void RunAsEvent(QObject &receiver, const std::function<void()> &handler)
{
  QMetaObject::invokeMethod(&receiver, handler, Qt::QueuedConnection);
  QCoreApplication::sendPostedEvents(&receiver, QEvent::MetaCall);
}

inline void ClickAsEvent(QAbstractButton &button)
{
  RunAsEvent(button, [&button] { button.click(); });
}

inline void TriggerAsEvent(QAction &action)
{
  RunAsEvent(action, [&action] { action.trigger(); });
}
