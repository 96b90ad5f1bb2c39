#include "program/layer_services.h"

#include "app/database.h"
#include "app/main_window_services.h"
#include "framework/sql_transaction.h"
#include "framework/transaction_scope.h"
#include "model/competition_bo.h"
#include "model/competition_management.h"
#include "setup/competition_editor.h"
#include "setup/lane_bo.h"
#include "setup/program_edit_bo.h"
#include "setup/ui/competition_settings_form.h"
#include "setup/ui/competitions_form.h"
#include "setup/ui/prepare_programs_form.h"
#include "setup/ui/program_form.h"
#include "setup/ui/program_lane_form.h"
#include "setup/ui/program_lane_range_form.h"
#include "setup/ui/program_participants_form.h"
#include "setup/ui/program_teams_form.h"
#include "setup/ui/programs_form.h"

namespace
{
// The competition list and editor.
const TLanguageKeyClassList &SetupClasses()
{
  static const TLanguageKeyClassList classes = {
      {QStringLiteral("TfrmCompetitions"), CreateAndFreeList<TfrmCompetitions>()},
      {QStringLiteral("TfrmCompetitionSettings"),
       []
       {
         TCompetitionBO competition;
         TfrmCompetitionSettings form(competition, cemNew);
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
  };
  return classes;
}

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
  TCompetitionManagement &holder = CompetitionManagement();
  const int id = holder.GetCompetitionID();
  if (id <= 0)
    return false;
  RestoreHiddenLicenseType(VnDatabase().GetConnection(), id);
  TCompetitionBO competition;
  competition.SetCompetitionID(id);
  {
    TFwTransactionScope scope(VnDatabase().GetConnection());
    scope->Load(competition);
    scope.Commit();
  }
  if (!TfrmCompetitionSettings::Execute(competition, cemEdit))
    return false;
  holder.LoadCompetition(id);
  return true;
}
} // namespace

void RegisterSetupServices()
{
  SetupServices().ExecuteCompetitions = ExecuteCompetitions;
  SetupServices().ExecuteCompetitionSettings = ExecuteCompetitionSettings;
  SetupServices().ExecutePrograms = ShowPrograms;
  RegisterLanguageKeyClasses(SetupClasses());
}

void UnregisterSetupServices()
{
  SetupServices().ExecuteCompetitions = nullptr;
  SetupServices().ExecuteCompetitionSettings = nullptr;
  SetupServices().ExecutePrograms = nullptr;
  UnregisterLanguageKeyClasses(SetupClasses());
}
