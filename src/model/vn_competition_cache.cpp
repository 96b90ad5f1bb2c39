#include "model/vn_competition_cache.h"

#include "app/database.h"
#include "framework/sql_connection.h"
#include "framework/sql_manager.h"
#include "framework/sql_transaction.h"
#include "framework/transaction_scope.h"
#include "model/championship_setting_bo.h"
#include "model/competition_bo.h"
#include "model/competition_disciplines_bo.h"
#include "model/competition_license_type_bo.h"
#include "model/competition_management.h"
#include "model/long_competition_settings.h"
#include "model/open_match_competition_settings.h"
#include "model/output_settings.h"

#include <mutex>

namespace
{
// A row loaded by key keeps every value it held when the key finds no row,
// so before such a load it goes back to the values of a new row of its class.
void ResetRow(TFwCustomObject &row)
{
  const std::unique_ptr<TFwCustomTransactionObject> fresh = row.NewInstance();
  row.Assign(static_cast<const TFwCustomObject &>(*fresh));
}
} // namespace

TVnCompetitionCache::TVnCompetitionCache()
    : FCompetitionDisciplines(std::make_unique<TCompetitionDisciplinesBO>()),
      FSettings(std::make_unique<TOpenMatchCompetitionSettings>()),
      FLongCompetitionSettings(std::make_unique<TLongCompetitionSettings>()),
      FCompetitionLicenseType(std::make_unique<TCompetitionLicenseTypeBO>())
{
}

TVnCompetitionCache::TVnCompetitionCache(TCompetitionManagement &holder, TVnDatabase &database)
    : TVnCompetitionCache()
{
  FHolder = &holder;
  FDatabase = &database;
}

TVnCompetitionCache::~TVnCompetitionCache() = default;

TCompetitionManagement &TVnCompetitionCache::Holder() const
{
  return FHolder ? *FHolder : CompetitionManagement();
}

TVnDatabase &TVnCompetitionCache::Database() const
{
  // The process-wide instance may outlive the database object (freed and made
  // anew in between), so it looks the program's database up at each use.
  return FDatabase ? *FDatabase : VnDatabase();
}

int TVnCompetitionCache::GetCompetitionID() const
{
  return Holder().GetCompetitionID();
}

void TVnCompetitionCache::Refresh()
{
  const std::lock_guard<QRecursiveMutex> guard(FLock);
  const TCompetitionBO &competition = Holder().GetCompetition();
  const int competitionID = competition.GetCompetitionID();
  if (competitionID <= 0)
  {
    // Without an open competition a key of 0 would select the disciplines
    // and settings of every competition; the cache holds none instead.
    FCompetitionDisciplines->Clear();
    FCompetitionDisciplines->SetCompetitionID(0);
    FSettings->Assign(TOpenMatchCompetitionSettings());
    FSettings->SetCompetitionID(0);
    FLongCompetitionSettings->Assign(TLongCompetitionSettings());
    FLongCompetitionSettings->SetCompetitionID(0);
    ResetRow(*FCompetitionLicenseType);
    return;
  }

  // The loads only read: on an error what was read stays, and the error
  // that stopped them is the one the caller sees.
  TFwTransactionScope scope(*Database().GetSQLManager().GetConnection());
  FCompetitionDisciplines->SetCompetitionID(competitionID);
  FSettings->SetCompetitionID(competitionID);
  FLongCompetitionSettings->SetCompetitionID(competitionID);
  FCompetitionLicenseType->SetCompetitionID(competitionID);

  scope->Load(*FCompetitionDisciplines);
  // The two rows loaded by key start as new rows of this competition, so
  // one without such a row shows the defaults, not the formulas or the
  // licence type of the competition cached before.
  TChampionshipSettingBO &championship = FSettings->GetChampionshipSettings();
  ResetRow(championship);
  championship.SetCompetitionID(competitionID);
  scope->Load(*FSettings);
  scope->Load(*FLongCompetitionSettings);
  ResetRow(*FCompetitionLicenseType);
  FCompetitionLicenseType->SetCompetitionID(competitionID);
  scope->Load(*FCompetitionLicenseType);

  TOutputSettings &output = FSettings->GetOutputSettings();
  if (output.GetCompetitionShortTitle() == QLatin1String("."))
    output.SetCompetitionShortTitle(competition.GetTitle());
  scope.Commit();
}

TVnCompetitionCache &VnCompetitionCache()
{
  static TVnCompetitionCache instance;
  return instance;
}
