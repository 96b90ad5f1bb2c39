#pragma once

// The result monitor: a modal window whose scoreboard cycles through the
// classes of a result view and shows each class's live standings, page by
// page, with a rank trend arrow. It needs no timer of its own: the list is
// rebuilt after the last row of every class.

#include <QDialog>

#include <memory>

#include "displays/ui/scorebord_window.h"

class QLabel;
class QWidget;
class TResultMonitor;
class TResultMonitorSettings;
class TResultView;

class TfrmResultMonitor : public TScorebordMonitorWindow<QDialog>
{
  Q_OBJECT

public:
  explicit TfrmResultMonitor(QWidget *parent = nullptr);
  ~TfrmResultMonitor() override;

  // The view must have a personal or a team list (TResultMonitor::CheckView).
  void Start(TResultView &view, int programNumber, const TResultMonitorSettings &settings);

  TResultMonitor &Monitor() { return *FMonitor; }
  QLabel *lblBottomText() const { return FLblBottomText; }
  bool Maximized() const { return FMaximized; }

protected:
  // The kept "Maximized" flag says, not the window state.
  bool IsFullScreen() const override { return FMaximized; }
  void LayoutParts() override;

private:
  QWidget *FPnlBottom;
  QLabel *FLblBottomText;
  std::unique_ptr<TResultMonitor> FMonitor;
};

// Runs the monitor modally over the view; refuses with a message a view
// that has no personal or team list. False when refused.
bool ShowResultMonitor(TResultView *view, int programNumber, const TResultMonitorSettings &settings);
