#pragma once

// What a window put on the screen, rather than what its widgets hold: a
// label's text and a widget's enabled state as they were when each was last
// painted. A window that sets its busy state and then holds the thread
// shows that state only if it painted it; a widget's own state says
// nothing about that.
//
//   TPaintedState painted({label, button});
//   ... the action runs ...
//   EXPECT_EQ(painted.Text(label), "Bezig...");
//   EXPECT_FALSE(painted.Enabled(button));
//
// Only paints after construction count: show the window and let it paint
// first.

#include <QEvent>
#include <QLabel>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

class TPaintedState : public QObject
{
public:
  explicit TPaintedState(const QList<QWidget *> &widgets)
  {
    for (QWidget *widget : widgets)
    {
      FWidgets << widget;
      widget->installEventFilter(this);
    }
  }
  ~TPaintedState() override
  {
    for (const QPointer<QWidget> &widget : FWidgets)
      if (widget)
        widget->removeEventFilter(this);
  }
  TPaintedState(const TPaintedState &) = delete;
  TPaintedState &operator=(const TPaintedState &) = delete;

  // The label's text at its last paint (empty when not painted).
  QString Text(const QWidget *label) const { return FPainted.value(label).Text; }
  // The widget's enabled state at its last paint (true when not painted:
  // what the screen showed before).
  bool Enabled(const QWidget *widget) const { return FPainted.value(widget, {QString(), true}).Enabled; }

  bool eventFilter(QObject *watched, QEvent *event) override
  {
    if (event->type() == QEvent::Paint)
      if (auto *widget = qobject_cast<QWidget *>(watched))
      {
        const auto *label = qobject_cast<QLabel *>(widget);
        FPainted[widget] = {label ? label->text() : QString(), widget->isEnabled()};
      }
    return false;
  }

private:
  struct TState
  {
    QString Text;
    bool Enabled = true;
  };
  QList<QPointer<QWidget>> FWidgets;
  QMap<const QWidget *, TState> FPainted;
};
