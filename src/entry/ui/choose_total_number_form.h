#pragma once

#include <QDialog>

#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class TVnNullableDateEdit;
class TLongCompetitionSettings;

// Asks the round (total number) of a period competition before a result is
// entered or printed. Numbered rounds propose a round of the participant;
// monthly rounds propose a month, picked from a date as well.
class TfrmChooseTotalNumber : public QDialog
{
  Q_OBJECT

public:
  // participantID 0: no participant, nothing is read.
  TfrmChooseTotalNumber(int participantID, bool printMode, QWidget *parent = nullptr);
  ~TfrmChooseTotalNumber() override;

  // Shows the dialog for the participant; true, with the round set, when the
  // user confirmed a number of 0 or more. Entry mode proposes the first round
  // of the period without a result of the participant; print mode its last
  // round with a result.
  static bool Execute(int participantID, int &round, bool printMode);

  // Computes the proposal and fills the controls.
  void Prepare(int round);
  // The edit's number; -1 when it is not a number.
  int ChosenNumber() const;

  bool PrintMode() const { return FPrintMode; }
  // 1 to 12, from today's date.
  int CurrentMonth() const { return FCurrentMonth; }

  QLabel *lblRoundDescription() const { return FLabel; }
  QLineEdit *edTotalNumber() const { return FEdit; }
  QToolButton *btnUp() const { return FUp; }
  QToolButton *btnDown() const { return FDown; }
  TVnNullableDateEdit *dtpDate() const { return FDate; }
  QPushButton *btnOk() const { return FBtnOk; }
  QPushButton *btnCancel() const { return FBtnCancel; }

private:
  void Step(int delta);
  void ApplyLanguage();

  std::unique_ptr<TLongCompetitionSettings> FSettings;
  int FParticipantID;
  bool FPrintMode;
  int FCurrentMonth;
  QLabel *FLabel;
  QLineEdit *FEdit;
  QToolButton *FUp;
  QToolButton *FDown;
  TVnNullableDateEdit *FDate;
  QPushButton *FBtnOk = nullptr;
  QPushButton *FBtnCancel = nullptr;
};
