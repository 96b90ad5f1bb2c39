#pragma once

// The user's own input for window tests: mouse clicks and keys that arrive
// through the window system's event path (press, release, focus), on
// widgets a person could reach: shown and enabled.

#include <QAbstractButton>
#include <QApplication>
#include <QWidget>
#include <QtTest/QTest>

// Clicks the widget's centre with the left mouse button. False, without a
// click, when the widget is missing, hidden or disabled.
inline bool UserClick(QWidget *widget)
{
  if (!widget || !widget->isVisible() || !widget->isEnabled())
    return false;
  QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
  return true;
}

// The named button of a window, clicked by the user.
inline bool UserClick(QWidget &window, const char *name)
{
  return UserClick(window.findChild<QAbstractButton *>(QLatin1String(name)));
}

// Replaces the text of an edit as the user does: focus, select all, type.
inline bool UserType(QWidget *edit, const QString &text)
{
  if (!edit || !edit->isVisible() || !edit->isEnabled())
    return false;
  QTest::mouseClick(edit, Qt::LeftButton, Qt::NoModifier, edit->rect().center());
  QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(edit, Qt::Key_Delete);
  QTest::keyClicks(edit, text);
  return true;
}
