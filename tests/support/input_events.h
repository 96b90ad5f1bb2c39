#pragma once

// Drives the shown windows as a person does: clicks and keys go through the
// window system (QTest), so a window that a modal window blocks does not
// take them, and the focus is what the person has. Every step first checks
// that its widget can be reached at all: shown, enabled, not blocked.

#include <gtest/gtest.h>

// Mouse events go through the window system (QWindowSystemInterface), as a
// person's do, so that a window blocked by a modal one does not take them.
#ifndef QTEST_QPA_MOUSE_HANDLING
#define QTEST_QPA_MOUSE_HANDLING
#endif

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QMenu>
#include <QMenuBar>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QWidget>
#include <QWindow>

#include <functional>

#include "support/test_env.h"

// A widget a person can reach: shown, enabled, and in a window that no
// modal window blocks.
inline ::testing::AssertionResult Reachable(const QWidget *widget)
{
  if (!widget)
    return ::testing::AssertionFailure() << "no such widget";
  const QString name = widget->objectName();
  if (!widget->isVisible())
    return ::testing::AssertionFailure() << name.toStdString() << " is not shown";
  if (!widget->isEnabled())
    return ::testing::AssertionFailure() << name.toStdString() << " is disabled";
  const QWidget *modal = QApplication::activeModalWidget();
  if (modal && modal != widget->window())
  {
    // Only the modal window and the windows it opened take input.
    bool inside = false;
    for (const QWidget *w = widget->window(); w;
         w = w->parentWidget() ? w->parentWidget()->window() : nullptr)
      if (w == modal)
        inside = true;
    if (!inside)
      return ::testing::AssertionFailure()
             << name.toStdString() << " is blocked by the modal window " << modal->objectName().toStdString();
  }
  return ::testing::AssertionSuccess();
}

// A suggestion list still open (a completer's) is put away first, as a
// person does with Escape before clicking elsewhere.
inline void ClosePopupsOutside(const QWidget *widget)
{
  for (int i = 0; i < 5; ++i)
  {
    QWidget *popup = QApplication::activePopupWidget();
    if (!popup || popup == widget->window())
      return;
    QTest::keyClick(popup, Qt::Key_Escape);
  }
}

// Where a person clicks a widget: its middle; for a box or a radio button
// stretched wider than its mark and text, the middle of those (its empty
// rest takes no click).
inline QPoint ClickPoint(const QWidget *widget)
{
  QPoint point = widget->rect().center();
  if (qobject_cast<const QCheckBox *>(widget) || qobject_cast<const QRadioButton *>(widget))
    point.setX(qMin(point.x(), widget->sizeHint().width() / 2));
  return point;
}

// A left click in the middle of the widget (or at a point of it).
inline void Click(QWidget *widget, QPoint at = QPoint())
{
  ASSERT_TRUE(Reachable(widget));
  ClosePopupsOutside(widget);
  QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, at.isNull() ? ClickPoint(widget) : at);
}

inline void DoubleClick(QWidget *widget, QPoint at)
{
  ASSERT_TRUE(Reachable(widget));
  QTest::mouseDClick(widget, Qt::LeftButton, Qt::NoModifier, at);
}

// Clicks a cell of a table, scrolled into sight first as a person scrolls.
inline void ClickCell(QTableView *table, int row, int column)
{
  ASSERT_TRUE(table);
  const QModelIndex index = table->model()->index(row, column);
  ASSERT_TRUE(index.isValid()) << row << "," << column;
  table->scrollTo(index);
  Click(table->viewport(), table->visualRect(index).center());
}

// A key through the window system: it reaches the focus widget of the
// window, as a person's key does.
inline void SendKey(QWidget *window, Qt::Key key, const QString &text = QString(),
                    Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
  QWindow *handle = window->window()->windowHandle();
  ASSERT_TRUE(handle);
  QTest::sendKeyEvent(QTest::Press, handle, key, text, modifiers);
  QTest::sendKeyEvent(QTest::Release, handle, key, text, modifiers);
}

// True when the widget's window gives its keys to the widget.
inline bool HasKeyFocus(const QWidget *widget)
{
  return widget->window()->focusWidget() == widget;
}

// The key code of a character as a keyboard gives it.
inline Qt::Key KeyOf(QChar ch)
{
  if (ch == u'-')
    return Qt::Key_Minus;
  if (ch == u'*')
    return Qt::Key_Asterisk;
  if (ch == u'\n')
    return Qt::Key_Return;
  return Qt::Key(ch.toUpper().unicode());
}

// Keys go to the active window: a person brings the widget's window to the
// front first (a click on its title bar, which the window manager turns
// into an activation) when another window has the keyboard.
inline void ActivateWindowOf(QWidget *widget)
{
  QWidget *window = widget->window();
  if (QApplication::activeWindow() == window)
    return;
  window->activateWindow();
  QElapsedTimer timer;
  timer.start();
  while (QApplication::activeWindow() != window && timer.elapsed() < 2000)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

// Types the text into the widget: a click gives it the focus when its
// window's keys go elsewhere, then the keys go through the window system.
inline void Type(QWidget *widget, const QString &text)
{
  ASSERT_TRUE(Reachable(widget));
  ActivateWindowOf(widget);
  if (!HasKeyFocus(widget))
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
  for (const QChar ch : text)
    SendKey(widget, KeyOf(ch), QString(ch));
}

// Replaces the text of an edit as a person does: a click into it, all of it
// selected with Ctrl+A, the new text typed over it.
inline void TypeOver(QWidget *edit, const QString &text)
{
  ASSERT_TRUE(Reachable(edit));
  ActivateWindowOf(edit);
  QTest::mouseClick(edit, Qt::LeftButton, Qt::NoModifier, edit->rect().center());
  SendKey(edit, Qt::Key_A, QString(), Qt::ControlModifier);
  if (text.isEmpty())
    SendKey(edit, Qt::Key_Delete);
  else
    Type(edit, text);
}

// A key on the widget, which gets the focus by a click first when it has none.
inline void Key(QWidget *widget, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
  ASSERT_TRUE(Reachable(widget));
  ActivateWindowOf(widget);
  if (!HasKeyFocus(widget))
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
  SendKey(widget, key, QString(), modifiers);
}

// Clicks the button a tool bar shows for the action.
inline void ClickToolButton(QToolBar *toolBar, QAction *action)
{
  ASSERT_TRUE(toolBar);
  QWidget *button = toolBar->widgetForAction(action);
  Click(button);
}

// Chooses an item of a menu of the menu bar: a click on the menu's title
// opens it, a click on the item's place chooses it.
inline void ChooseMenuItem(QMenuBar *menuBar, QMenu *menu, QAction *action)
{
  ASSERT_TRUE(menuBar && menu && action);
  ASSERT_TRUE(Reachable(menuBar));
  QTest::mouseClick(menuBar, Qt::LeftButton, Qt::NoModifier,
                    menuBar->actionGeometry(menu->menuAction()).center());
  ASSERT_TRUE(menu->isVisible()) << menu->title().toStdString();
  ASSERT_TRUE(action->isVisible() && action->isEnabled()) << action->objectName().toStdString();
  QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(action).center());
}

// Clicks the button of the window that shows the action (a tool bar's or a
// panel's tool button).
inline void ClickActionButton(QWidget *window, QAction *action)
{
  ASSERT_TRUE(window && action);
  for (QToolButton *button : window->findChildren<QToolButton *>())
    if (button->defaultAction() == action && button->isVisible())
    {
      Click(button);
      return;
    }
  FAIL() << "no button shows " << action->objectName().toStdString();
}

// Chooses an action from the menus of a menu bar, wherever it sits (one
// level of menus, as the main window has them).
inline void ChooseMenuAction(QMenuBar *menuBar, QAction *action)
{
  ASSERT_TRUE(menuBar && action);
  for (QAction *top : menuBar->actions())
    if (QMenu *menu = top->menu(); menu && menu->actions().contains(action))
    {
      ChooseMenuItem(menuBar, menu, action);
      return;
    }
  FAIL() << action->objectName().toStdString() << " is in no menu";
}

// Chooses the item of a combo box by keyboard: the box gets the focus and
// Home then Down moves to the index.
inline void ChooseComboItem(QComboBox *combo, int index)
{
  ASSERT_TRUE(Reachable(combo));
  QTest::mouseClick(combo, Qt::LeftButton, Qt::NoModifier, combo->rect().center());
  // The click opened the list: Escape closes it, the keys choose.
  if (QWidget *popup = QApplication::activePopupWidget())
    SendKey(popup, Qt::Key_Escape);
  SendKey(combo, Qt::Key_Home);
  for (int i = 0; i < index; ++i)
    SendKey(combo, Qt::Key_Down);
  ASSERT_EQ(combo->currentIndex(), index);
}

// Waits (bounded) until the condition holds, letting the events run.
inline bool WaitFor(const std::function<bool()> &condition, int milliseconds = 10000)
{
  QElapsedTimer timer;
  timer.start();
  while (!condition())
  {
    if (timer.elapsed() > milliseconds)
      return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  return true;
}

// Chooses the action from the pop-up menu as soon as it shows (a pop-up's
// own loop holds the click that opens it).
inline void ChooseWhenShown(QMenu *menu, QAction *action, int attempts = 0)
{
  QTimer::singleShot(0, VinterTestScope(),
                     [menu, action, attempts]
                     {
                       if (!menu->isVisible())
                       {
                         if (attempts < 5000)
                           ChooseWhenShown(menu, action, attempts + 1);
                         return;
                       }
                       QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier,
                                         menu->actionGeometry(action).center());
                     });
}

// Runs the answer on the modal window of class T as soon as it is the
// active modal window (the step that opens it waits in its loop meanwhile).
// The answer hangs on the test's scope: one that never found its window
// dies with the test.
template <class T> void WhenModal(std::function<void(T &)> answer, int attempts = 0)
{
  QTimer::singleShot(0, VinterTestScope(),
                     [answer, attempts]
                     {
                       auto *window = qobject_cast<T *>(QApplication::activeModalWidget());
                       if (!window || !window->isVisible())
                       {
                         if (attempts < 5000)
                           WhenModal<T>(answer, attempts + 1);
                         return;
                       }
                       answer(*window);
                     });
}

// Keys and clicks sent straight to one widget through the application
// object, so its own key handling and validation run as for a person at
// the keyboard (used where the widget, not its window, must get the key).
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
