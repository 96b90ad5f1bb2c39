#include "program/layer_services.h"

#include "app/main_window_services.h"
#include "entry/team_edit_bo.h"
#include "entry/ui/configure_participants_filter_form.h"
#include "entry/ui/participant_copy_results_form.h"
#include "entry/ui/participant_open_match_form.h"
#include "entry/ui/participants_short_competition_form.h"
#include "entry/ui/result_edit_form.h"
#include "entry/ui/result_edit_options_form.h"
#include "entry/ui/shot_edit_form.h"
#include "entry/ui/shot_viewer_form.h"
#include "entry/ui/team_form.h"
#include "entry/ui/team_participants_form.h"
#include "entry/ui/teams_form.h"
#include "entry/ui/year_results_form.h"
#include "model/history_total_bo.h"
#include "model/participant_bo.h"
#include "model/totals_bo.h"
#include "scoring/shot_item.h"
#include "scoring/shot_list.h"

namespace
{
// The result entry form and its dialogs, the teams and the participant editor.
const TLanguageKeyClassList &EntryClasses()
{
  static const TLanguageKeyClassList classes = {
      {QStringLiteral("TfrmResultEdit"), CreateAndFree<TfrmResultEdit>()},
      {QStringLiteral("TfrmResultEditOptions"),
       []
       {
         TTotalsBO total;
         TfrmResultEditOptions form(total);
       }},
      {QStringLiteral("TfrmShotEdit"),
       []
       {
         TShotItem shot;
         TfrmShotEdit form(1, shot);
       }},
      {QStringLiteral("TfrmShotViewer"), CreateAndFree<TfrmShotViewer>()},
      // The list's column texts register from a load of its own.
      {QStringLiteral("TfrmParticipantCopyResults"),
       []
       {
         TShotList shots;
         TfrmParticipantCopyResults form(nullptr, shots);
         form.RefreshList();
       }},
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
      {QStringLiteral("TfrmConfigureParticipantsFilter"),
       []
       {
         TfrmConfigureParticipantsFilter form;
         TVnFilter filter;
         form.Prepare(filter);
       }},
      // The column texts register from a load of its own.
      {QStringLiteral("TfrmYearResults"),
       []
       {
         TfrmYearResults form(0);
         form.RefreshList();
         form.GetDeleteText();
       }},
      {QStringLiteral("TfrmYearResult"),
       []
       {
         THistoryTotalBO total;
         TfrmYearResult form(total);
       }},
      // The column texts register from a load of its own.
      {QStringLiteral("TfrmParticipantsShortCompetition"),
       []
       {
         TfrmParticipantsShortCompetition form;
         form.LoadParticipants();
       }},
  };
  return classes;
}
} // namespace

void RegisterEntryServices()
{
  EntryServices().ExecuteTeams = [] { ShowTeams(); };
  EntryServices().CreateParticipantsShortCompetition = []() -> std::unique_ptr<TVnParticipantsPanelForm>
  { return std::make_unique<TfrmParticipantsShortCompetition>(); };
  ParticipantsPanelActions().EditFilter = [](TVnFilter &filter) { return ExecuteParticipantsFilter(filter); };
  ParticipantsPanelActions().YearResults = [](int participantID) { ShowYearResults(participantID); };
  RegisterLanguageKeyClasses(EntryClasses());
}

void UnregisterEntryServices()
{
  EntryServices().ExecuteTeams = nullptr;
  EntryServices().CreateParticipantsShortCompetition = nullptr;
  ParticipantsPanelActions().EditFilter = nullptr;
  ParticipantsPanelActions().YearResults = nullptr;
  UnregisterLanguageKeyClasses(EntryClasses());
}
