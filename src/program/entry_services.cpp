#include "program/layer_services.h"

#include "app/database.h"
#include "app/main_window_services.h"
#include "entry/print_extra_series.h"
#include "entry/print_participant_list.h"
#include "entry/print_result_geb_teams.h"
#include "entry/team_edit_bo.h"
#include "entry/ui/all_round_shot_editor_form.h"
#include "entry/ui/choose_total_number_form.h"
#include "entry/ui/configure_participants_filter_form.h"
#include "entry/ui/discipline_participants_form.h"
#include "entry/ui/divisor_extra_series_form.h"
#include "entry/ui/divisor_serie_result_edit_form.h"
#include "entry/ui/extra_series_list_form.h"
#include "entry/ui/liga_participants_form.h"
#include "entry/ui/long_competition_quick_edit_board_form.h"
#include "entry/ui/participant_copy_results_form.h"
#include "entry/ui/participant_open_match_form.h"
#include "entry/ui/participants_long_competition_form.h"
#include "entry/ui/participants_short_competition_form.h"
#include "entry/ui/participants_team_competition_form.h"
#include "entry/ui/period_history_form.h"
#include "entry/ui/result_edit_form.h"
#include "entry/ui/result_edit_multi_discipline_form.h"
#include "entry/ui/result_edit_options_form.h"
#include "entry/ui/result_edit_shotgun_form.h"
#include "entry/ui/result_edit_shotgun_squad_form.h"
#include "entry/ui/shot_edit_form.h"
#include "entry/ui/shot_viewer_form.h"
#include "entry/ui/team_form.h"
#include "entry/ui/team_participants_form.h"
#include "entry/ui/teams_form.h"
#include "entry/ui/unlimited_serie_result_edit_form.h"
#include "entry/ui/unlimited_series_form.h"
#include "entry/ui/year_result_form.h"
#include "entry/ui/year_results_form.h"
#include "model/history_total_bo.h"
#include "model/participant_bo.h"
#include "model/period_total_bo.h"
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
      {QStringLiteral("TfrmResultEditMultiDiscipline"), CreateAndFree<TfrmResultEditMultiDiscipline>()},
      {QStringLiteral("TfrmResultEditShotgun"), CreateAndFree<TfrmResultEditShotgun>()},
      {QStringLiteral("TfrmResultEditShotgunSquad"), CreateAndFree<TfrmResultEditShotgunSquad>()},
      {QStringLiteral("TfrmDisciplineParticipants"),
       []
       {
         TfrmDisciplineParticipants form(0, false);
         form.RefreshList();
       }},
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
      {QStringLiteral("TfrmAllRoundShotEditor"), [] { TfrmAllRoundShotEditor form(0); }},
      // The list's column texts register from a load of its own.
      {QStringLiteral("TfrmParticipantCopyResults"),
       []
       {
         TShotList shots;
         TfrmParticipantCopyResults form(nullptr, shots);
         form.RefreshList();
       }},
      // The list windows' column texts register from a load of their own.
      {QStringLiteral("TfrmDivisorExtraSeries"),
       []
       {
         TfrmDivisorExtraSeries form(0);
         form.RefreshList();
       }},
      {QStringLiteral("TfrmUnlimitedSeries"),
       []
       {
         TfrmUnlimitedSeries form(0);
         form.RefreshList();
       }},
      {QStringLiteral("TfrmDivisorSerieResultEdit"), CreateAndFree<TfrmDivisorSerieResultEdit>()},
      {QStringLiteral("TPrintExtraDivisorSeries"), CreateAndFree<TPrintExtraDivisorSeries>()},
      {QStringLiteral("TPrintExtraUnlimitedSeries"), CreateAndFree<TPrintExtraUnlimitedSeries>()},
      {QStringLiteral("TPrintParticipantList"), CreateAndFree<TPrintParticipantList>()},
      {QStringLiteral("TPrintResultGEBTeams"), CreateAndFree<TPrintResultGEBTeams>()},
      {QStringLiteral("TfrmUnlimitedSerieResultEdit"), CreateAndFree<TfrmUnlimitedSerieResultEdit>()},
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
      // The grid titles register from a load of its own.
      // The column titles register from a load of its own.
      {QStringLiteral("TfrmLongCompetitionQuickEditBoard"),
       []
       {
         TfrmLongCompetitionQuickEditBoard form;
         form.LoadBoard();
       }},
      {QStringLiteral("TfrmLigaParticipants"),
       []
       {
         TfrmLigaParticipants form;
         form.LoadParticipants();
       }},
      {QStringLiteral("TfrmParticipantsTeamCompetition"),
       []
       {
         TfrmParticipantsTeamCompetition form;
         form.LoadParticipants();
       }},
      // The column texts register from a load of its own.
      {QStringLiteral("TfrmParticipantsLongCompetition"),
       []
       {
         TfrmParticipantsLongCompetition form;
         form.LoadParticipants();
       }},
      {QStringLiteral("TfrmChooseTotalNumber"), [] { TfrmChooseTotalNumber form(0, false); }},
      {QStringLiteral("TfrmPeriodHistory"),
       []
       {
         TPeriodTotalBO total;
         TfrmPeriodHistory form(total);
       }},
  };
  return classes;
}
} // namespace

void RegisterEntryServices()
{
  EntryServices().ExecuteTeams = [] { ShowTeams(); };
  ParticipantsPanelActions().DivisorSeries = [](int participantID)
  { TfrmDivisorExtraSeries::Execute(participantID); };
  ParticipantsPanelActions().UnlimitedSeries = [](int participantID)
  { TfrmUnlimitedSeries::Execute(participantID); };
  // One card object per print, so nothing of an earlier card stays; a
  // failure reaches the list window that asked.
  ExtraSeriesPrints().PrintExtraDivisorSeries = [](int participantID, bool textOnly)
  {
    TPrintExtraDivisorSeries card;
    card.Print(VnDatabase().GetConnection(), participantID, textOnly);
  };
  ExtraSeriesPrints().PrintExtraUnlimitedSeries = [](int participantID, bool textOnly)
  {
    TPrintExtraUnlimitedSeries card;
    card.Print(VnDatabase().GetConnection(), participantID, textOnly);
  };
  // The panels' list prints: one print object per call; a failure reaches
  // the panel, which puts its grid back as it was.
  ParticipantsPanelActions().PrintParticipantList = [](TCvClientDataset &dataset)
  {
    TPrintParticipantList list;
    list.Print(VnDatabase().GetConnection(), dataset);
  };
  ResultPrintServices().PrintResultGEBTeams = []
  { TPrintResultGEBTeams::PrintGEBResults(VnDatabase().GetConnection()); };
  EntryServices().CreateParticipantsShortCompetition = []() -> std::unique_ptr<TVnParticipantsPanelForm>
  { return std::make_unique<TfrmParticipantsShortCompetition>(); };
  EntryServices().CreateLigaParticipants = []() -> std::unique_ptr<TVnParticipantsPanelForm>
  { return std::make_unique<TfrmLigaParticipants>(); };
  EntryServices().CreateParticipantsTeamCompetition = []() -> std::unique_ptr<TVnParticipantsPanelForm>
  { return std::make_unique<TfrmParticipantsTeamCompetition>(); };
  EntryServices().CreateParticipantsLongCompetition = []() -> std::unique_ptr<TVnParticipantsPanelForm>
  { return std::make_unique<TfrmParticipantsLongCompetition>(); };
  ParticipantsPanelActions().EditResultMultiDiscipline = [](TParticipantResult &result)
  { return TfrmResultEditMultiDiscipline::Execute(result); };
  ParticipantsPanelActions().EditResultShotgun = [](TParticipantResult &result, bool live)
  { return TfrmResultEditShotgun::Execute(result, live); };
  ParticipantsPanelActions().ShotgunSquad = [] { TfrmResultEditShotgunSquad::Execute(); };
  ParticipantsPanelActions().EditFilter = [](TVnFilter &filter) { return ExecuteParticipantsFilter(filter); };
  ParticipantsPanelActions().YearResults = [](int participantID) { ShowYearResults(participantID); };
  ParticipantsPanelActions().AllRoundShotEditor = [](int participantID)
  { TfrmAllRoundShotEditor::Execute(participantID); };
  RegisterLanguageKeyClasses(EntryClasses());
}

void UnregisterEntryServices()
{
  EntryServices().ExecuteTeams = nullptr;
  ParticipantsPanelActions().DivisorSeries = nullptr;
  ParticipantsPanelActions().UnlimitedSeries = nullptr;
  ExtraSeriesPrints() = TExtraSeriesPrints();
  EntryServices().CreateParticipantsShortCompetition = nullptr;
  EntryServices().CreateLigaParticipants = nullptr;
  EntryServices().CreateParticipantsTeamCompetition = nullptr;
  EntryServices().CreateParticipantsLongCompetition = nullptr;
  ParticipantsPanelActions().EditResultMultiDiscipline = nullptr;
  ParticipantsPanelActions().EditResultShotgun = nullptr;
  ParticipantsPanelActions().ShotgunSquad = nullptr;
  ParticipantsPanelActions().EditFilter = nullptr;
  ParticipantsPanelActions().YearResults = nullptr;
  ParticipantsPanelActions().AllRoundShotEditor = nullptr;
  ParticipantsPanelActions().PrintParticipantList = nullptr;
  ResultPrintServices().PrintResultGEBTeams = nullptr;
  UnregisterLanguageKeyClasses(EntryClasses());
}
