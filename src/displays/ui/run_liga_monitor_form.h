#pragma once

// The launch dialog of the league monitor: the screen mode only; the
// monitor opens on the first screen and stays when the dialog closes.

#include <QDialog>

class QPushButton;
class QRadioButton;
class TVnFormStorage;

class TfrmRunLigaMonitor : public QDialog
{
  Q_OBJECT

public:
  explicit TfrmRunLigaMonitor(QWidget *parent = nullptr);
  ~TfrmRunLigaMonitor() override;

  void btnRunClick();

  QRadioButton *rbViewMethodNormal;
  QRadioButton *rbViewMethodFull;
  QPushButton *btnRun;
  QPushButton *btnClose;

private:
  TVnFormStorage *FFormStorage;
};

// The main window's entry: the launch dialog, modal.
void RunLigaMonitor();
