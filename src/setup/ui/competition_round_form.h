#pragma once

#include <QDialog>

class QCheckBox;
class QLineEdit;
class TCompetitionRoundBO;

// One round of a period competition: its number (read-only) and whether it
// is mandatory. OK stores the round in its own transaction; a failing store
// keeps the dialog open.
class TfrmCompetitionRound : public QDialog
{
  Q_OBJECT

public:
  explicit TfrmCompetitionRound(TCompetitionRoundBO &round, QWidget *parent = nullptr);

  static bool Execute(TCompetitionRoundBO &round);

  void btnOkClick();

  QLineEdit *edTotalNumber() const { return FEdTotalNumber; }
  QCheckBox *cbMandatory() const { return FCbMandatory; }

private:
  TCompetitionRoundBO &FRound;
  QLineEdit *FEdTotalNumber;
  QCheckBox *FCbMandatory;
};
