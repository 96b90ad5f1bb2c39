#pragma once

#include <QDialog>

class QLineEdit;
class QToolButton;
class TLaneBO;

// Edits one lane (its participant, club and comment) or, in several mode, a
// scratch lane whose club and comment go to every selected lane. Nothing is
// written into the lane before OK: Cancel also drops a participant or club
// chosen or cleared in the dialog.
class TfrmProgramLane : public QDialog
{
  Q_OBJECT

public:
  TfrmProgramLane(TLaneBO &lane, bool several, QWidget *parent = nullptr);

  static bool Execute(TLaneBO &lane, bool several);

  // The participant chooser with the lane's club; the chosen participant
  // and its club become the dialog's.
  void ChooseParticipant();
  void ClearParticipant();
  void ChooseClub();
  void ClearClub();
  // Writes the participant, club, comment and lane number into the lane.
  void btnOkClick();

  QLineEdit *edLaneNumber() const { return FEdLaneNumber; }
  QLineEdit *edParticipant() const { return FEdParticipant; }
  QLineEdit *edClub() const { return FEdClub; }
  QLineEdit *edComment() const { return FEdComment; }
  QToolButton *btnParticipant() const { return FBtnParticipant; }
  QToolButton *btnParticipantClear() const { return FBtnParticipantClear; }
  QToolButton *btnClub() const { return FBtnClub; }
  QToolButton *btnClubClear() const { return FBtnClubClear; }

  // What OK will write (0 for none).
  int PendingParticipantID() const { return FParticipantID; }
  int PendingClubID() const { return FClubID; }

private:
  void ShowParticipant();
  void ShowClub();

  TLaneBO &FLane;
  bool FSeveral;
  int FParticipantID;
  int FClubID;
  QLineEdit *FEdLaneNumber;
  QLineEdit *FEdParticipant;
  QLineEdit *FEdClub;
  QLineEdit *FEdComment;
  QToolButton *FBtnParticipant;
  QToolButton *FBtnParticipantClear;
  QToolButton *FBtnClub;
  QToolButton *FBtnClubClear;
};
