/*
 * Declares the period settings dialog, which works on the caller's TLongCompetitionSettings in
 * place and exposes its edits and boxes for direct access.
 */
#pragma once

#include <QDialog>

class QComboBox;
class QLineEdit;
class TLongCompetitionSettings;
class TVnFormStorage;

// How a period competition names, numbers and counts its rounds.
class TfrmPeriodSettings : public QDialog
{
  Q_OBJECT

public:
  TfrmPeriodSettings(TLongCompetitionSettings &settings, QWidget *parent = nullptr);

  static bool Execute(TLongCompetitionSettings &settings);

  void btnOkClick();

  QLineEdit *edRoundDescription() const { return FEdRoundDescription; }
  QComboBox *cbCalculationType() const { return FCbCalculationType; }
  QComboBox *cbRoundType() const { return FCbRoundType; }
  QLineEdit *edStartRound() const { return FEdStartRound; }
  QLineEdit *edMaximumRounds() const { return FEdMaximumRounds; }
  QLineEdit *edMinimumRounds() const { return FEdMinimumRounds; }
  QLineEdit *edCalculateRounds() const { return FEdCalculateRounds; }

private:
  // Held by reference: the caller's settings object must outlive the dialog, and OK writes
  // straight into it.
  TLongCompetitionSettings &FSettings;
  QLineEdit *FEdRoundDescription;
  QComboBox *FCbCalculationType;
  QComboBox *FCbRoundType;
  QLineEdit *FEdStartRound;
  QLineEdit *FEdMaximumRounds;
  QLineEdit *FEdMinimumRounds;
  QLineEdit *FEdCalculateRounds;
  TVnFormStorage *FFormStorage;
};
