#pragma once

#include <QDialog>

#include "model/model_types.h"

class QComboBox;
class QLineEdit;
class QWidget;
class TClassesBO;
class TVnFormStorage;

// Edits one class of a discipline tree in memory: code, text, shots per
// aiming mark and the prize winners. Only an open match shows the
// performance threshold and the winners of the unlimited series,
// championship and divisor; other kinds keep their values.
class TfrmClass : public QDialog
{
  Q_OBJECT

public:
  TfrmClass(TClassesBO &cls, TCompetitionType kind, QWidget *parent = nullptr);

  // Shows the row; on OK the controls go into it. True on OK.
  static bool Execute(TClassesBO &cls, TCompetitionType kind);

  void btnOkClick();

private:
  void LoadRow();
  void WriteRow();

  TClassesBO &FClass;
  QLineEdit *FEdCode;
  QLineEdit *FEdDescription;
  QComboBox *FCbShotsOnVisual;
  QLineEdit *FEdPerformanceThreshold;
  QLineEdit *FEdPersonalWinners;
  QLineEdit *FEdTeamWinners;
  QLineEdit *FEdUnlimitedSerieWinners;
  QLineEdit *FEdChampionshipWinners;
  QLineEdit *FEdDivisorWinners;
  QWidget *FPnlAdvancedOptions1;
  QWidget *FPnlAdvancedOptions2;
  QWidget *FPnlBottom;
  TVnFormStorage *FFormStorage;
};
