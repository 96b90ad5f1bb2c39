#pragma once

// Keys and mouse clicks as the window system delivers them: the events go
// through the application object to the widget, so focus, validation and
// the widget's own key handling run as for a person at the keyboard.

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>

inline void KeyClick(QWidget *widget, int key, const QString &text = QString(),
                     Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
  QPointer<QWidget> target(widget);
  QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
  QApplication::sendEvent(target, &press);
  if (!target)
    return;
  QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
  QApplication::sendEvent(target, &release);
}

// Types the text one character at a time.
inline void KeyClicks(QWidget *widget, const QString &text)
{
  for (const QChar ch : text)
  {
    int key = ch.toUpper().unicode();
    if (ch == u'-')
      key = Qt::Key_Minus;
    else if (ch == u'.')
      key = Qt::Key_Period;
    else if (ch == u'/')
      key = Qt::Key_Slash;
    else if (ch == u' ')
      key = Qt::Key_Space;
    KeyClick(widget, key, QString(ch));
  }
}

// Press and release of the left button at pos (the centre when not given).
inline void MouseClick(QWidget *widget, QPoint pos = QPoint(-1, -1))
{
  if (pos == QPoint(-1, -1))
    pos = widget->rect().center();
  QPointer<QWidget> target(widget);
  const QPointF local(pos);
  const QPointF global(widget->mapToGlobal(pos));
  QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &press);
  if (!target)
    return;
  QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  QApplication::sendEvent(target, &release);
}
