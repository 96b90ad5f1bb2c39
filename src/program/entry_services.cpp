#include "program/layer_services.h"

#include "app/main_window_services.h"
#include "entry/team_edit_bo.h"
#include "entry/ui/participant_open_match_form.h"
#include "entry/ui/team_form.h"
#include "entry/ui/team_participants_form.h"
#include "entry/ui/teams_form.h"
#include "model/participant_bo.h"

namespace
{
// The teams and the participant editor.
const TLanguageKeyClassList &EntryClasses()
{
  static const TLanguageKeyClassList classes = {
      {QStringLiteral("TfrmTeams"),
       []
       {
         TfrmTeams form;
         form.RefreshList();
         form.GetDeleteText();
       }},
      {QStringLiteral("TfrmTeam"),
       []
       {
         TTeamEditBO team;
         TfrmTeam form(team);
       }},
      {QStringLiteral("TfrmTeamParticipants"),
       []
       {
         TfrmTeamParticipants form;
         form.RefreshList();
       }},
      {QStringLiteral("TfrmParticipantOpenMatch"),
       []
       {
         TParticipantBO participant;
         TfrmParticipantOpenMatch form(participant, 0);
       }},
  };
  return classes;
}
} // namespace

void RegisterEntryServices()
{
  EntryServices().ExecuteTeams = [] { ShowTeams(); };
  RegisterLanguageKeyClasses(EntryClasses());
}

void UnregisterEntryServices()
{
  EntryServices().ExecuteTeams = nullptr;
  UnregisterLanguageKeyClasses(EntryClasses());
}
