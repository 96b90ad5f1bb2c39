/*
 * Fills the setup layer's seams: the shell's entries for the competition list, the open
 * competition's settings, programs, inspection layouts and rounds, the settings editor's
 * disciplines button and competition copy routine, and the setup windows in the language-key
 * register. The competition list routine passes a competition ID in and out. The settings routine
 * edits a freshly loaded copy and reloads the holder only when the editor is confirmed.
 * Unregistration clears every seam, disconnecting the settings dialogs before their disciplines
 * routine goes.
 */
#include "program/layer_services.h"

#include "app/database.h"
#include "app/main_window_services.h"
#include "framework/sql_transaction.h"
#include "framework/transaction_scope.h"
#include "model/back_number_form_settings.h"
#include "model/championship_setting_bo.h"
#include "model/competition_bo.h"
#include "model/competition_discipline_types.h"
#include "model/competition_disciplines_bo.h"
#include "model/competition_management.h"
#include "model/competition_round_bo.h"
#include "model/divisor_settings.h"
#include "model/equipment_control_layout_bo.h"
#include "model/input_settings.h"
#include "model/interval_settings.h"
#include "model/long_competition_settings.h"
#include "model/output_settings.h"
#include "model/packet_settings.h"
#include "model/score_form_settings.h"
#include "model/start_card_settings.h"
#include "model/unlimited_series_settings.h"
#include "setup/competition_editor.h"
#include "setup/discipline_links.h"
#include "setup/lane_bo.h"
#include "setup/print_program_list.h"
#include "setup/program_edit_bo.h"
#include "setup/ui/back_number_form_settings_form.h"
#include "setup/ui/category_form.h"
#include "setup/ui/class_form.h"
#include "setup/ui/competition_copy_options_form.h"
#include "setup/ui/competition_discipline_form.h"
#include "setup/ui/competition_discipline_types_form.h"
#include "setup/ui/competition_disciplines_form.h"
#include "setup/ui/competition_round_form.h"
#include "setup/ui/competition_rounds_form.h"
#include "setup/ui/competition_settings_dialogs.h"
#include "setup/ui/competition_settings_form.h"
#include "setup/ui/competitions_form.h"
#include "setup/ui/disciplines_add_from_template_form.h"
#include "setup/ui/equipment_control_item_form.h"
#include "setup/ui/equipment_control_layout_form.h"
#include "setup/ui/equipment_control_layouts_form.h"
#include "setup/ui/input_settings_form.h"
#include "setup/ui/open_match_settings_form.h"
#include "setup/ui/output_settings_form.h"
#include "setup/ui/period_settings_form.h"
#include "setup/ui/prepare_competition_rounds_form.h"
#include "setup/ui/prepare_programs_form.h"
#include "setup/ui/program_form.h"
#include "setup/ui/program_lane_form.h"
#include "setup/ui/program_lane_range_form.h"
#include "setup/ui/program_participants_form.h"
#include "setup/ui/program_teams_form.h"
#include "setup/ui/programs_form.h"
#include "setup/ui/score_form_settings_form.h"
#include "setup/ui/start_card_settings_form.h"

namespace
{
// The competition list and editor.
const TLanguageKeyClassList &SetupClasses()
{
  // Each routine builds its window around empty objects of the types its constructor takes; where
  // a competition type is asked for, ctOpenMatch is passed.
  static const TLanguageKeyClassList classes = {
      {QStringLiteral("TfrmCompetitions"), CreateAndFreeList<TfrmCompetitions>()},
      {QStringLiteral("TfrmCompetitionSettings"),
       []
       {
         TCompetitionBO competition;
         // An empty competition in cemNew mode, so the form is built without anything loaded.
         TfrmCompetitionSettings form(competition, cemNew);
       }},
      {QStringLiteral("TfrmCompetitionDisciplines"),
       []
       {
         TCompetitionDisciplinesBO tree;
         TDisciplineLinkMap links;
         // Empty tree and link map in cemNew mode, with an empty license type.
         TfrmCompetitionDisciplines form(tree, links, ctOpenMatch, cemNew, QString());
       }},
      {QStringLiteral("TfrmCompetitionDiscipline"),
       []
       {
         TCompetitionDisciplinesBO tree;
         TCompetitionDiscipline discipline;
         TDisciplineLinkMap links;
         TfrmCompetitionDiscipline form(tree, discipline, ctOpenMatch, links);
       }},
      {QStringLiteral("TfrmCategory"),
       []
       {
         TCompetitionCategory category;
         TfrmCategory form(category, ctOpenMatch);
       }},
      {QStringLiteral("TfrmClass"),
       []
       {
         TCompetitionClass cls;
         TfrmClass form(cls, ctOpenMatch);
       }},
      {QStringLiteral("TfrmDisciplinesAddFromTemplate"),
       []
       {
         TCompetitionDisciplinesBO tree;
         TDisciplineLinkMap links;
         // Empty tree and link map with an empty string for the last argument.
         TfrmDisciplinesAddFromTemplate form(tree, links, QString());
       }},
      // The settings dialogs, each on a group of its own, in the open-match
      // form that shows every control.
      {QStringLiteral("TfrmInputSettings"),
       []
       {
         TInputSettings settings;
         TfrmInputSettings form(settings, ctOpenMatch);
       }},
      {QStringLiteral("TfrmCompetitionDisciplineTypes"),
       []
       {
         TCompetitionDisciplineTypes types;
         // This form also takes the editor's texts, read here on each call.
         TfrmCompetitionDisciplineTypes form(types, ctOpenMatch, TCompetitionEditorTexts::Read());
       }},
      {QStringLiteral("TfrmOutputSettings"),
       []
       {
         TOutputSettings settings;
         TfrmOutputSettings form(settings);
       }},
      {QStringLiteral("TfrmPeriodSettings"),
       []
       {
         TLongCompetitionSettings settings;
         TfrmPeriodSettings form(settings);
       }},
      {QStringLiteral("TfrmScoreFormSettings"),
       []
       {
         TScoreFormSettings settings;
         TfrmScoreFormSettings form(settings, ctOpenMatch);
       }},
      {QStringLiteral("TfrmStartCardSettings"),
       []
       {
         TStartCardSettings settings;
         TfrmStartCardSettings form(settings);
       }},
      {QStringLiteral("TfrmBackNumberFormSettings"),
       []
       {
         TBackNumberFormSettings settings;
         TfrmBackNumberFormSettings form(settings);
       }},
      {QStringLiteral("TfrmOpenMatchSettings"),
       []
       {
         TChampionshipSettingBO championship;
         TUnlimitedSeriesSettings unlimitedSeries;
         TPacketSettings packets;
         TDivisorSettings divisor;
         TIntervalSettings interval;
         // The open-match form takes five settings objects at once, each an empty one here.
         TfrmOpenMatchSettings form(championship, unlimitedSeries, packets, divisor, interval);
       }},
      // The programs and their lanes.
      {QStringLiteral("TfrmPrograms"), CreateAndFreeList<TfrmPrograms>()},
      {QStringLiteral("TfrmProgram"),
       []
       {
         TProgramEditBO program;
         TfrmProgram form(program);
       }},
      {QStringLiteral("TfrmProgramLane"),
       []
       {
         TLaneBO lane;
         // An empty lane with the flag false.
         TfrmProgramLane form(lane, false);
       }},
      {QStringLiteral("TfrmProgramLaneRange"), CreateAndFree<TfrmProgramLaneRange>()},
      // The choosers load their rows when shown: their columns register from a
      // search of their own.
      {QStringLiteral("TfrmProgramParticipants"),
       []
       {
         TfrmProgramParticipants form;
         form.Search();
       }},
      {QStringLiteral("TfrmProgramTeams"),
       []
       {
         TfrmProgramTeams form;
         form.Search();
       }},
      {QStringLiteral("TfrmPreparePrograms"), CreateAndFree<TfrmPreparePrograms>()},
      {QStringLiteral("TPrintProgramList"), CreateAndFree<TPrintProgramList>()},
      {QStringLiteral("TPrintClubProgramList"), CreateAndFree<TPrintClubProgramList>()},
      // The inspection layouts.
      {QStringLiteral("TfrmEquipmentControlLayouts"), CreateAndFreeList<TfrmEquipmentControlLayouts>()},
      {QStringLiteral("TfrmEquipmentControlLayout"),
       []
       {
         TEquipmentControlLayout layout;
         TfrmEquipmentControlLayout form(layout);
       }},
      {QStringLiteral("TfrmEquipmentControlItem"),
       []
       {
         TEquipmentControlItemBO item;
         TfrmEquipmentControlItem form(item);
       }},
      {QStringLiteral("TfrmCompetitionCopyOptions"), CreateAndFree<TfrmCompetitionCopyOptions>()},
      {QStringLiteral("TfrmCompetitionRounds"), CreateAndFreeList<TfrmCompetitionRounds>()},
      {QStringLiteral("TfrmCompetitionRound"),
       []
       {
         TCompetitionRoundBO round;
         TfrmCompetitionRound form(round);
       }},
      {QStringLiteral("TfrmPrepareCompetitionRounds"), CreateAndFree<TfrmPrepareCompetitionRounds>()},
  };
  return classes;
}

// Opens the competition list set to competitionID when it is positive; zero or less starts with no
// competition set. On confirmation the chosen ID goes back through competitionID and the result is
// true. When cancelled, competitionID keeps its old value and the result is false. Example:
// passing 0 and picking competition 12 leaves competitionID at 12 and returns true.
bool ExecuteCompetitions(int &competitionID)
{
  TCompetitionBO competition;
  if (competitionID > 0)
    competition.SetCompetitionID(competitionID);
  if (!TfrmCompetitions::Execute(&competition))
    return false;
  competitionID = competition.GetCompetitionID();
  return true;
}

// The open competition is edited in a copy of its own: a cancelled editor
// leaves the held competition as it was, a confirmed one is loaded again.
bool ExecuteCompetitionSettings()
{
  // With no open competition, an ID of zero or less, the editor does not open and the result is
  // false.
  TCompetitionManagement &holder = CompetitionManagement();
  const int id = holder.GetCompetitionID();
  if (id <= 0)
    return false;
  // Done on the database before the copy below is loaded from it.
  RestoreHiddenLicenseType(VnDatabase().GetConnection(), id);
  TCompetitionBO competition;
  competition.SetCompetitionID(id);
  {
    // A default (not read-only) scope; when the load throws, the commit is skipped and the editor
    // never opens.
    TFwTransactionScope scope(VnDatabase().GetConnection());
    scope->Load(competition);
    scope.Commit();
  }
  // A cancelled editor returns false here with the holder untouched.
  if (!TfrmCompetitionSettings::Execute(competition, cemEdit))
    return false;
  // The holder reloads by ID from the database rather than taking the edited copy.
  holder.LoadCompetition(id);
  return true;
}
// The competition editor's disciplines button: the editor's own tree, with
// the parts of its multi-disciplines as the editor keeps them.
void ExecuteCompetitionDisciplines(TCompetitionEditor &editor, TCompetitionType kind,
                                   const QString &licenseType)
{
  // The links object wraps the editor for this one call and lives only while the disciplines
  // window runs.
  TCompetitionEditorLinks links(editor);
  TfrmCompetitionDisciplines::Execute(editor.GetCompetitionDisciplines(), links, kind, editor.GetMode(),
                                      licenseType);
}
} // namespace

void RegisterSetupServices()
{
  SetupServices().ExecuteCompetitions = ExecuteCompetitions;
  SetupServices().ExecuteCompetitionSettings = ExecuteCompetitionSettings;
  // The disciplines routine is set before the dialogs are connected; unregistration disconnects
  // them first and clears the routine after.
  CompetitionSettingsDialogs().Disciplines = ExecuteCompetitionDisciplines;
  ConnectCompetitionSettingsDialogs();
  // The copy routine is the settings form's static member, so no form object is needed to register
  // it.
  SetCompetitionCopyRoutine(&TfrmCompetitionSettings::CopyCompetition);
  SetupServices().ExecutePrograms = ShowPrograms;
  SetupServices().ExecuteEquipmentControlLayouts = ShowEquipmentControlLayouts;
  SetupServices().ExecuteCompetitionRounds = ShowCompetitionRounds;
  RegisterLanguageKeyClasses(SetupClasses());
}

void UnregisterSetupServices()
{
  SetupServices().ExecuteCompetitions = nullptr;
  SetupServices().ExecuteCompetitionSettings = nullptr;
  // Disconnected before the disciplines routine is cleared, the reverse of the registration order.
  DisconnectCompetitionSettingsDialogs();
  CompetitionSettingsDialogs().Disciplines = nullptr;
  SetCompetitionCopyRoutine(nullptr);
  SetupServices().ExecutePrograms = nullptr;
  SetupServices().ExecuteEquipmentControlLayouts = nullptr;
  SetupServices().ExecuteCompetitionRounds = nullptr;
  // The language-key classes go last, after every routine is cleared.
  UnregisterLanguageKeyClasses(SetupClasses());
}
