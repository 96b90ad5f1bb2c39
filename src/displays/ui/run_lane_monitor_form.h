#pragma once

// The launch dialog of the lane monitor: lane range, lanes per page, page
// time and screen mode; the monitor opens on the screen of the Run button.

#include <QDialog>

class QLineEdit;
class QPushButton;
class QRadioButton;
class TVnFormStorage;

class TfrmRunLaneMonitor : public QDialog
{
  Q_OBJECT

public:
  explicit TfrmRunLaneMonitor(QWidget *parent = nullptr);
  ~TfrmRunLaneMonitor() override;

  void btnRunClick();
  // The 1-based number of the screen nearest to the Run button; 1 when
  // there is none.
  int TargetScreenNumber() const;

  QLineEdit *edFromLane;
  QLineEdit *edToLane;
  QLineEdit *edLanesPerPage;
  QLineEdit *edDelayPerPage;
  QRadioButton *rbViewMethodNormal;
  QRadioButton *rbViewMethodFull;
  QPushButton *btnRun;
  QPushButton *btnClose;

private:
  void SaveControls();
  TVnFormStorage *FFormStorage;
};

// The main window's entry: the launch dialog, modal.
void RunLaneMonitor();
// The 1-based number of the screen nearest to a point in screen
// coordinates; 1 when there is none.
int NearestScreenNumber(const QPoint &point);
