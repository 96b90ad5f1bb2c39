#include "model/competition_management.h"

#include "app/database.h"
#include "framework/sql_connection.h"
#include "framework/sql_manager.h"
#include "framework/sql_transaction.h"
#include "framework/transaction_scope.h"
#include "model/competition_bo.h"

TCompetitionManagement::TCompetitionManagement() : FCompetition(std::make_unique<TCompetitionBO>())
{
}

TCompetitionManagement::TCompetitionManagement(TVnDatabase &database)
    : FDatabase(&database), FCompetition(std::make_unique<TCompetitionBO>())
{
}

TCompetitionManagement::~TCompetitionManagement() = default;

TVnDatabase &TCompetitionManagement::Database() const
{
  // The process-wide instance may outlive the database object (freed and made
  // anew in between), so it looks the program's database up at each use.
  return FDatabase ? *FDatabase : VnDatabase();
}

int TCompetitionManagement::GetCompetitionID() const
{
  return FCompetition->GetCompetitionID();
}

bool TCompetitionManagement::LoadCompetition(int competitionID)
{
  // Back to the values of a new competition before the load: a key that
  // finds no row must not keep the title, kind and dates held before.
  FCompetition->Assign(TCompetitionBO());
  FCompetition->SetCompetitionID(competitionID);

  TFwTransactionScope scope(*Database().GetSQLManager().GetConnection());
  scope->Load(*FCompetition);
  scope.Commit();
  return FCompetition->IsExisting();
}

namespace
{
std::unique_ptr<TCompetitionManagement> &Instance()
{
  static std::unique_ptr<TCompetitionManagement> instance;
  return instance;
}
} // namespace

TCompetitionManagement &CompetitionManagement()
{
  std::unique_ptr<TCompetitionManagement> &instance = Instance();
  if (!instance)
    instance = std::make_unique<TCompetitionManagement>();
  return *instance;
}

void FreeCompetitionManagement()
{
  Instance().reset();
}
