#pragma once

// The launch dialog of the result monitor: result view, program number,
// header template, rows per screen, screen mode and sort order. It stays
// open, so several runs can follow one another.

#include <QDialog>

#include <memory>

class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TResultView;
class TResultViews;
class TVnFormStorage;

class TfrmRunResultMonitor : public QDialog
{
  Q_OBJECT

public:
  explicit TfrmRunResultMonitor(QWidget *parent = nullptr);
  ~TfrmRunResultMonitor() override;

  // Loads the views of the open competition and shows the dialog modally.
  int Run();
  void LoadViews();
  void btnRunClick();
  void btnEditResultViewClick();
  // Null for the first entry ("None").
  TResultView *SelectedView() const;

  QComboBox *cbResultView;
  QLineEdit *edProgramNumber;
  QLineEdit *edHeaderText;
  QLineEdit *edMaxRows;
  QRadioButton *rbViewMethodNormal;
  QRadioButton *rbViewMethodFull;
  QRadioButton *rbSortMethodAverage;
  QRadioButton *rbSortMethodLane;
  QPushButton *btnEditResultView;
  QPushButton *btnRun;
  QPushButton *btnClose;

private:
  void SaveControls();

  std::unique_ptr<TResultViews> FResultViews;
  TVnFormStorage *FFormStorage;
};

// The main window's entry.
void RunResultMonitor();
