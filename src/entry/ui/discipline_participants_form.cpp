/*
 * A participant chooser built on the team participants list: the constructor preselects a
 * competition discipline and can lock it, and Execute runs the chooser and reports whether a
 * participant was confirmed.
 */
#include "entry/ui/discipline_participants_form.h"

#include <QComboBox>

#include "model/participant_bo.h"

TfrmDisciplineParticipants::TfrmDisciplineParticipants(int competitionDisciplineID, bool locked, QWidget *parent)
    : TfrmTeamParticipants(parent)
{
  setObjectName(QStringLiteral("frmDisciplineParticipants"));
  const int index = cbDiscipline()->findData(competitionDisciplineID);
  if (index >= 0)
    cbDiscipline()->setCurrentIndex(index);
  // Locking needs a match after the first entry, so a not-found ID (index -1) or the first entry
  // leaves the discipline selectable.
  FLocked = locked && index > 0;
  cbDiscipline()->setEnabled(!FLocked);
  // With the discipline fixed, a category is the only filter left: the
  // list follows it at once.
  if (FLocked)
    connect(cbCategory(), &QComboBox::currentIndexChanged, this, [this] { RefreshList(); });
}

bool TfrmDisciplineParticipants::Execute(TParticipantBO *participant, int competitionDisciplineID, bool locked)
{
  TfrmDisciplineParticipants form(competitionDisciplineID, locked);
  TParticipantBO chosen;
  // Without a caller's object a local one takes the choice and only the OK result is returned.
  if (!form.ExecuteSelect(participant ? participant : &chosen, false))
    return false;
  return true;
}
