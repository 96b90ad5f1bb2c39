#pragma once

#include "entry/ui/team_participants_form.h"

// The open competition's participants without a team, to put one on a
// row of the clay-target squad sheet: filtered by discipline (preselected,
// and locked when asked), category and club.
class TfrmDisciplineParticipants : public TfrmTeamParticipants
{
  Q_OBJECT

public:
  TfrmDisciplineParticipants(int competitionDisciplineID, bool locked, QWidget *parent = nullptr);

  // Shows the chooser; on OK with a participant given, that object is
  // loaded by the chosen row's ParticipantID. True on OK.
  static bool Execute(TParticipantBO *participant, int competitionDisciplineID, bool locked);

private:
  bool FLocked = false;
};
