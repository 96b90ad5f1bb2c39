#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class TDisciplineBO;
class TVnFormStorage;

// Edits a discipline group and stores it in one transaction on OK; true
// when stored.
bool EditDiscipline(TDisciplineBO &discipline);

class TfrmDiscipline : public QDialog
{
  Q_OBJECT

public:
  explicit TfrmDiscipline(TDisciplineBO &discipline, QWidget *parent = nullptr);

  // Copies the fields into the row and stores it; a failing store keeps
  // the dialog open with the input.
  void btnOkClick();
  // Picks the target from the target list.
  void btnTargetClick();
  // No target.
  void btnClearTargetClick();

private:
  TDisciplineBO &FDiscipline;
  QLineEdit *FEdDisciplineCode;
  QLineEdit *FEdDescription;
  QLineEdit *FEdTarget;
  QLineEdit *FEdDistance;
  QLineEdit *FEdCaliber;
  QLabel *FLblCaliberUnit;
  QLineEdit *FEdInnerTenThresholdDistance;
  QLineEdit *FEdInnerTenThresholdPoints;
  QLineEdit *FEdMinScore;
  QLineEdit *FEdMaxScore;
  TVnFormStorage *FFormStorage;
};
