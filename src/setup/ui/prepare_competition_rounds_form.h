#pragma once

#include <QDate>
#include <QDialog>

#include <functional>

#include "setup/prepare_competition_rounds.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

// Asks for the range of rounds of a generation run and whether they are
// mandatory. "Weken" proposes the ISO weeks of the current year. A bound
// that is not a number is refused on OK.
class TfrmPrepareCompetitionRounds : public QDialog
{
  Q_OBJECT

public:
  explicit TfrmPrepareCompetitionRounds(QWidget *parent = nullptr);

  static bool Execute(TPrepareCompetitionRounds &values);

  void SetValues(const TPrepareCompetitionRounds &values);
  TPrepareCompetitionRounds Values() const;
  void btnWeeksClick();
  void btnOkClick();

  // Today's date for the weeks button; the system date unless set.
  void SetToday(std::function<QDate()> today) { FToday = std::move(today); }

  QLineEdit *edRoundFrom() const { return FEdRoundFrom; }
  QLineEdit *edRoundTo() const { return FEdRoundTo; }
  QCheckBox *cbMandatory() const { return FCbMandatory; }
  QPushButton *btnWeeks() const { return FBtnWeeks; }

private:
  QLineEdit *FEdRoundFrom;
  QLineEdit *FEdRoundTo;
  QCheckBox *FCbMandatory;
  QPushButton *FBtnWeeks;
  std::function<QDate()> FToday;
  QString FRoundFromError;
  QString FRoundToError;
};
