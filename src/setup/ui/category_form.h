#pragma once

#include <QDialog>

#include "model/model_types.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;
class TCategoryBO;
class TVnFormStorage;

// Edits one category of a discipline tree in memory: shots, tenths, team
// sizes, sex and ages. The series size follows the personal shots. Only an
// open match shows the tenths of the unlimited series and the
// championship; other kinds keep their values.
class TfrmCategory : public QDialog
{
  Q_OBJECT

public:
  TfrmCategory(TCategoryBO &category, TCompetitionType kind, QWidget *parent = nullptr);

  // Shows the row; on OK the controls go into it. True on OK.
  static bool Execute(TCategoryBO &category, TCompetitionType kind);

  // Checks the input (each failure its own warning) and writes the row.
  void btnOkClick();

  QComboBox *cbPersonalShots() const { return FCbPersonalShots; }
  QComboBox *cbTeamShots() const { return FCbTeamShots; }
  QLineEdit *edCode() const { return FEdCode; }
  QLineEdit *edSerieSize() const { return FEdSerieSize; }
  int ExcludeWorstShots() const { return FExcludeWorstShots; }

private:
  void LoadRow();
  void WriteRow();
  void PersonalShotsChanged();
  static void FillShots(QComboBox *combo, int shots);

  TCategoryBO &FCategory;
  int FExcludeWorstShots = 0;
  bool FLoading = false;

  QLineEdit *FEdCode;
  QLineEdit *FEdDescription;
  QComboBox *FCbPersonalShots;
  QComboBox *FCbTeamShots;
  QCheckBox *FCbPersonalTenth;
  QCheckBox *FCbTeamTenth;
  QCheckBox *FCbUnlimitedSerieTenth;
  QCheckBox *FCbChampionshipTenth;
  QLineEdit *FEdShootersInTeam;
  QLineEdit *FEdMaxShootersInTeam;
  QComboBox *FCbSex;
  QLineEdit *FEdMinimumAge;
  QLineEdit *FEdMaximumAge;
  QComboBox *FCbAgeMeasureType;
  QLineEdit *FEdSerieSize;
  QWidget *FPnlAdvancedOptions;
  QWidget *FPnlBottom;
  TVnFormStorage *FFormStorage;
};
