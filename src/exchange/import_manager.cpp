#include "exchange/import_manager.h"

#include "app/database.h"
#include "framework/query.h"
#include "framework/sql_connection.h"
#include "framework/sql_transaction.h"
#include "framework/transaction_scope.h"
#include "masterdata/club_edit_bo.h"
#include "masterdata/shooter_edit_bo.h"
#include "model/club_license_bo.h"
#include "model/code_texts.h"
#include "model/competition_disciplines_bo.h"
#include "model/participant_bo.h"
#include "model/shooter_license_bo.h"
#include "model/team_bo.h"
#include "model/vn_competition_cache.h"
#include "scoring/competition_cache_copies.h"
#include "setup/program_edit_bo.h"

#include <cmath>
#include <functional>

namespace
{
bool SameText(const QString &a, const QString &b)
{
  return a.compare(b, Qt::CaseInsensitive) == 0;
}

// CHAR columns come back padded with blanks; keys match regardless of those and of case.
bool SameTrimmed(const QString &a, const QString &b)
{
  return SameText(TrimRightSpaces(a), TrimRightSpaces(b));
}

// Moments compared to the millisecond, as the database keeps them.
qint64 Milliseconds(TDateTime value)
{
  return static_cast<qint64>(std::llround(value * MSecsPerDay));
}

void ClearClubTexts(TClubEditBO &club)
{
  club.SetClubAddress(QString());
  club.SetClubPostalCode(QString());
  club.SetClubCity(QString());
  club.SetClubPhone(QString());
  club.SetSecretariatName(QString());
  club.SetSecretariatAddress(QString());
  club.SetSecretariatPostalCode(QString());
  club.SetSecretariatCity(QString());
  club.SetSecretariatPhone(QString());
  club.SetComment(QString());
  club.SetEmail(QString());
  club.SetHomepage(QString());
}

void InitNewShooter(TShooterEditBO &shooter)
{
  shooter.SetLastName(QStringLiteral("?"));
  shooter.SetFirstName(QString());
  shooter.SetMiddleName(QString());
  shooter.SetFirstInitials(QString());
  shooter.SetSex(QStringLiteral(" "));
  shooter.ClearBirthDate();
  shooter.SetIsVisible(true);
  shooter.SetAddress(QString());
  shooter.SetPostalCode(QString());
  shooter.SetCity(QString());
  shooter.SetPhone(QString());
  shooter.SetMobilePhone(QString());
  shooter.SetEmail(QString());
  shooter.SetHomepage(QString());
  shooter.SetBankAccount(QString());
  shooter.SetIBAN(QString());
  shooter.SetBIC(QString());
  shooter.SetComment(QString());
}

// The integer in the first row of the query, 0 when there is none or it is null.
int FirstInteger(TFwCustomSQLTransaction &transaction, const QString &sql,
                 const std::function<void(TFwQuery &)> &params)
{
  const std::unique_ptr<TFwQuery> query = transaction.CreateQuery(sql);
  params(*query);
  query->Open();
  const int value = query->Eof() || query->IsNullAt(0) ? 0 : query->AsIntegerAt(0);
  query->Close();
  return value;
}

template <class T> T *Keep(std::vector<std::unique_ptr<T>> &list, std::unique_ptr<T> object)
{
  list.push_back(std::move(object));
  return list.back().get();
}

// The stored object under the key while it still loads; otherwise a new one,
// filled in by initNew. Either way it is kept in the list.
template <class T, class SetKey, class InitNew>
T *KeepStoredOrNew(std::vector<std::unique_ptr<T>> &list, TFwCustomSQLTransaction &lookup, int key,
                   SetKey setKey, InitNew initNew)
{
  if (key > 0)
  {
    auto stored = std::make_unique<T>();
    std::invoke(setKey, *stored, key);
    if (lookup.Load(*stored))
      return Keep(list, std::move(stored));
  }
  auto object = std::make_unique<T>();
  initNew(*object);
  return Keep(list, std::move(object));
}
} // namespace

// ---- TImportLine -------------------------------------------------------------

TClubEditBO *TImportLine::SetClubByLicense(const QString &licenseType, const QString &clubLicense)
{
  FClub = FManager.FindClubByLicense(licenseType, clubLicense);
  return FClub;
}

TClubEditBO *TImportLine::SetClubByName(const QString &name, const QString &city)
{
  FClub = FManager.FindClubByName(name, city);
  return FClub;
}

TShooterEditBO *TImportLine::SetShooterByLicense(const QString &licenseType, const QString &license)
{
  FShooter = FManager.FindShooterByLicense(licenseType, license);
  return FShooter;
}

TShooterEditBO *TImportLine::SetShooterByName(const QString &lastName, const QString &firstName)
{
  FShooter = FManager.FindShooterByName(lastName, firstName);
  return FShooter;
}

TParticipantBO *TImportLine::SetParticipantByStartNumber(const QString &startNumber)
{
  FParticipant = FManager.FindParticipant(startNumber);
  return FParticipant;
}

TCompetitionDiscipline *TImportLine::SetDisciplineCode(const QString &code)
{
  FDiscipline = FManager.Disciplines().FindByDisciplineCode(code);
  if (FDiscipline && FDiscipline->GetCategoryCount() == 1)
  {
    FCategory = FDiscipline->GetCategory(0);
    if (FCategory->GetClassCount() == 1)
      FClass = FCategory->GetClass(0);
  }
  return FDiscipline;
}

TCompetitionCategory *TImportLine::SetCategoryCode(const QString &code)
{
  if (!FDiscipline)
    return nullptr;
  FCategory = FDiscipline->FindCategoryByCode(code);
  if (FCategory && FCategory->GetClassCount() == 1)
    FClass = FCategory->GetClass(0);
  return FCategory;
}

TCompetitionClass *TImportLine::SetClassCode(const QString &code)
{
  if (!FCategory)
    return nullptr;
  FClass = FCategory->GetClassCount() == 1 ? FCategory->GetClass(0) : FCategory->FindClassByCode(code);
  return FClass;
}

TTeamBO *TImportLine::SetTeamByNumber(int number)
{
  FTeam = FManager.FindTeam(number);
  return FTeam;
}

TProgramEditBO *TImportLine::SetProgramByNumber(int number)
{
  FProgram = FManager.FindProgramByNumber(number);
  return FProgram;
}

TProgramEditBO *TImportLine::SetProgramByStartTime(TDateTime moment)
{
  FProgram = FManager.FindProgramByStartTime(moment);
  return FProgram;
}

TLaneBO *TImportLine::SetLane(int laneNumber)
{
  FLane = FProgram ? FProgram->GetOrAddLane(laneNumber) : nullptr;
  return FLane;
}

// ---- TImportManager ----------------------------------------------------------

TImportManager::TImportManager(TFwCustomSQLConnection *connection, TVnCompetitionCache *cache)
    : FConnection(connection ? *connection : VnDatabase().GetConnection()),
      FDisciplines(std::make_unique<TCompetitionDisciplinesBO>())
{
  TVnCompetitionCache &source = cache ? *cache : VnCompetitionCache();
  FCompetitionID = source.GetCompetitionID();
  CopyCachedDisciplines(&source, *FDisciplines);
}

TImportManager::~TImportManager()
{
  if (FLookup && FLookup->InTransaction())
  {
    try
    {
      FLookup->Rollback();
    }
    catch (...)
    {
      // The lookups only read; nothing is lost when this fails.
    }
  }
  // Lines point at the objects; they go first.
  FLines.clear();
}

TImportLine *TImportManager::AddLine()
{
  FLines.push_back(std::make_unique<TImportLine>(*this));
  return FLines.back().get();
}

void TImportManager::BeginLookup()
{
  FLookup = FConnection.CreateTransaction();
  FLookup->Start();
}

void TImportManager::EndLookup()
{
  if (!FLookup)
    return;
  std::unique_ptr<TFwCustomSQLTransaction> lookup = std::move(FLookup);
  if (lookup->InTransaction())
    lookup->Commit();
}

TFwCustomSQLTransaction &TImportManager::Lookup()
{
  // A find outside BeginLookup/EndLookup still reads consistently.
  if (!FLookup)
    BeginLookup();
  return *FLookup;
}

int TImportManager::LookupKey(const QString &sql, const std::function<void(TFwQuery &)> &params)
{
  return FirstInteger(Lookup(), sql, params);
}

TClubEditBO *TImportManager::FindClubByLicense(const QString &licenseType, const QString &clubLicense)
{
  for (const auto &club : FClubs)
    for (int i = 0; i < club->GetClubLicenseCount(); ++i)
    {
      const TClubLicenseBO *license = club->GetClubLicense(i);
      if (SameTrimmed(license->GetLicenseType(), licenseType) &&
          SameTrimmed(license->GetClubLicense(), clubLicense))
        return club.get();
    }
  const int key = LookupKey(QStringLiteral("SELECT cl.ClubID FROM ClubLicenses cl WHERE cl.LicenseType = "
                                           ":LicenseType and cl.ClubLicense = :ClubLicense"),
                            [&](TFwQuery &query)
                            {
                              query.SetParamAsString(QStringLiteral("LicenseType"), licenseType);
                              query.SetParamAsString(QStringLiteral("ClubLicense"), clubLicense);
                            });
  return KeepStoredOrNew(FClubs, Lookup(), key, &TClubEditBO::SetClubID,
                         [&](TClubEditBO &club)
                         {
                           club.SetClubName(QStringLiteral("?"));
                           ClearClubTexts(club);
                           TClubLicenseBO *license = club.AddClubLicense();
                           license->SetLicenseType(licenseType);
                           license->SetClubLicense(clubLicense);
                         });
}

TClubEditBO *TImportManager::FindClubByName(const QString &name, const QString &city)
{
  const QString clubName = TrimRightSpaces(name);
  const QString clubCity = TrimRightSpaces(city);
  if (clubName.isEmpty())
    return nullptr;
  for (const auto &club : FClubs)
    if (SameText(TrimRightSpaces(club->GetClubName()), clubName) &&
        SameText(TrimRightSpaces(club->GetClubCity()), clubCity))
      return club.get();
  const int key = LookupKey(
      QStringLiteral("SELECT c.ClubID FROM Clubs c WHERE c.ClubName = :ClubName and c.ClubCity = :ClubCity"),
      [&](TFwQuery &query)
      {
        query.SetParamAsString(QStringLiteral("ClubName"), name);
        query.SetParamAsString(QStringLiteral("ClubCity"), city);
      });
  return KeepStoredOrNew(FClubs, Lookup(), key, &TClubEditBO::SetClubID,
                         [&](TClubEditBO &club)
                         {
                           ClearClubTexts(club);
                           club.SetClubName(name);
                           club.SetClubCity(city);
                         });
}

TShooterEditBO *TImportManager::FindShooterByLicense(const QString &licenseType, const QString &license)
{
  for (const auto &shooter : FShooters)
    for (int i = 0; i < shooter->GetShooterLicenseCount(); ++i)
    {
      const TShooterLicenseBO *item = shooter->GetShooterLicense(i);
      if (SameTrimmed(item->GetLicenseType(), licenseType) && SameTrimmed(item->GetLicense(), license))
        return shooter.get();
    }
  const int key =
      LookupKey(QStringLiteral("SELECT sl.ShooterID FROM ShooterLicenses sl WHERE sl.LicenseType = "
                               ":LicenseType and sl.License = :License"),
                [&](TFwQuery &query)
                {
                  query.SetParamAsString(QStringLiteral("LicenseType"), licenseType);
                  query.SetParamAsString(QStringLiteral("License"), license);
                });
  return KeepStoredOrNew(FShooters, Lookup(), key, &TShooterEditBO::SetShooterID,
                         [&](TShooterEditBO &shooter)
                         {
                           InitNewShooter(shooter);
                           TShooterLicenseBO *item = shooter.AddShooterLicense();
                           item->SetLicenseType(licenseType);
                           item->SetLicense(license);
                         });
}

TShooterEditBO *TImportManager::FindShooterByName(const QString &lastName, const QString &firstName)
{
  const QString last = TrimRightSpaces(lastName);
  const QString first = TrimRightSpaces(firstName);
  if (last.isEmpty() || first.isEmpty())
    return nullptr;
  for (const auto &shooter : FShooters)
    if (SameText(TrimRightSpaces(shooter->GetLastName()), last) &&
        SameText(TrimRightSpaces(shooter->GetFirstName()), first))
      return shooter.get();
  const int key =
      LookupKey(QStringLiteral("SELECT s.ShooterID FROM Shooters s WHERE s.Lastname = :Lastname and "
                               "s.Firstname = :Firstname"),
                [&](TFwQuery &query)
                {
                  query.SetParamAsString(QStringLiteral("Lastname"), lastName);
                  query.SetParamAsString(QStringLiteral("Firstname"), firstName);
                });
  return KeepStoredOrNew(FShooters, Lookup(), key, &TShooterEditBO::SetShooterID,
                         [&](TShooterEditBO &shooter)
                         {
                           InitNewShooter(shooter);
                           shooter.SetLastName(lastName);
                           shooter.SetFirstName(firstName);
                         });
}

TParticipantBO *TImportManager::FindParticipant(const QString &registerCode)
{
  for (const auto &participant : FParticipants)
    if (SameText(participant->GetRegisterCode(), registerCode))
      return participant.get();
  const int key =
      LookupKey(QStringLiteral("SELECT p.ParticipantID FROM Participants p WHERE p.RegisterCode = "
                               ":RegisterCode and p.CompetitionID = :CompetitionID"),
                [&](TFwQuery &query)
                {
                  query.SetParamAsString(QStringLiteral("RegisterCode"), registerCode);
                  query.SetParamAsInteger(QStringLiteral("CompetitionID"), FCompetitionID);
                });
  return KeepStoredOrNew(FParticipants, Lookup(), key, &TParticipantBO::SetParticipantID,
                         [&](TParticipantBO &participant)
                         {
                           participant.SetCompetitionID(FCompetitionID);
                           // Also gives RegisterID the number, or null when the text is no number above 0.
                           participant.SetRegisterCode(registerCode);
                           participant.ClearClassID();
                           participant.SetComment(QString());
                           participant.SetUsePersonal(true);
                           participant.SetUseChampionship(false);
                           participant.SetUsePerformance(false);
                           participant.SetUseInterval(false);
                           participant.SetUseRecMed(false);
                           participant.SetPersonalUnlimitedSeries(0);
                           participant.SetExtraUnlimitedSeries(0);
                           participant.SetPersonalDivisorSeries(0);
                           participant.SetExtraDivisorSeries(0);
                         });
}

TTeamBO *TImportManager::FindTeam(int teamNumber)
{
  for (const auto &team : FTeams)
    if (team->GetTeamNumber() == teamNumber)
      return team.get();
  const int key =
      LookupKey(QStringLiteral("SELECT t.TeamID FROM Teams t WHERE t.TeamNumber = :TeamNumber and "
                               "t.CompetitionID = :CompetitionID"),
                [&](TFwQuery &query)
                {
                  query.SetParamAsInteger(QStringLiteral("TeamNumber"), teamNumber);
                  query.SetParamAsInteger(QStringLiteral("CompetitionID"), FCompetitionID);
                });
  return KeepStoredOrNew(FTeams, Lookup(), key, &TTeamBO::SetTeamID,
                         [&](TTeamBO &team)
                         {
                           team.SetCompetitionID(FCompetitionID);
                           team.SetTeamName(QStringLiteral("?"));
                           team.SetTeamNumber(teamNumber);
                         });
}

TProgramEditBO *TImportManager::FindProgramByNumber(int programNumber)
{
  for (const auto &program : FPrograms)
    if (program->GetProgramNumber() == programNumber)
      return program.get();
  const int key = LookupKey(QStringLiteral("SELECT p.ProgramID FROM Programs p WHERE p.ProgramNumber = "
                                           ":ProgramNumber and p.CompetitionID = :CompetitionID"),
                            [&](TFwQuery &query)
                            {
                              query.SetParamAsInteger(QStringLiteral("ProgramNumber"), programNumber);
                              query.SetParamAsInteger(QStringLiteral("CompetitionID"), FCompetitionID);
                            });
  return KeepStoredOrNew(FPrograms, Lookup(), key, &TProgramEditBO::SetProgramID,
                         [&](TProgramEditBO &program)
                         {
                           program.SetCompetitionID(FCompetitionID);
                           program.SetDescription(QString());
                           program.SetProgramNumber(programNumber);
                           program.SetProgramCode(QString());
                         });
}

TProgramEditBO *TImportManager::FindProgramByStartTime(TDateTime moment)
{
  const TDateTime date = DateOf(moment);
  const TDateTime time = TimeOf(moment);
  for (const auto &program : FPrograms)
    if (!program->IsProgramDateNull() && !program->IsBeginTimeNull() &&
        Milliseconds(DateOf(program->GetProgramDate())) == Milliseconds(date) &&
        Milliseconds(TimeOf(program->GetBeginTime())) == Milliseconds(time))
      return program.get();
  const int key =
      LookupKey(QStringLiteral("SELECT p.ProgramID FROM Programs p WHERE p.ProgramDate = :ProgramDate "
                               "and p.BeginTime = :BeginTime and p.CompetitionID = :CompetitionID"),
                [&](TFwQuery &query)
                {
                  query.SetParamAsDateTime(QStringLiteral("ProgramDate"), date);
                  query.SetParamAsDateTime(QStringLiteral("BeginTime"), time);
                  query.SetParamAsInteger(QStringLiteral("CompetitionID"), FCompetitionID);
                });
  return KeepStoredOrNew(FPrograms, Lookup(), key, &TProgramEditBO::SetProgramID,
                         [&](TProgramEditBO &program)
                         {
                           program.SetCompetitionID(FCompetitionID);
                           program.SetDescription(QString());
                           program.SetProgramCode(QString());
                           // The number is drawn when the program is stored.
                           program.SetProgramNumber(-1);
                           program.SetProgramDate(date);
                           program.SetBeginTime(moment);
                           program.SetEndTime(moment);
                         });
}

void TImportManager::Store()
{
  FStatistics = TImportStatistics();
  TFwTransactionScope scope(FConnection);
  try
  {
    StoreAll(*scope);
    scope.Commit();
  }
  catch (...)
  {
    FStatistics = TImportStatistics();
    throw;
  }
}

void TImportManager::StoreAll(TFwCustomSQLTransaction &transaction)
{
  const int total = static_cast<int>(FClubs.size() + FShooters.size() + FTeams.size() + FParticipants.size() +
                                     FPrograms.size());
  int done = 0;
  const auto step = [&]
  {
    ++done;
    if (Progress && (done % 50 == 0 || done == total))
      Progress(done, total);
  };
  const auto storeCounted = [&](TFwCustomObject &object, int &inserted, int &updated)
  {
    const bool isNew = object.IsNew();
    transaction.Store(object);
    ++(isNew ? inserted : updated);
  };

  for (const auto &club : FClubs)
  {
    storeCounted(*club, FStatistics.ClubsInserted, FStatistics.ClubsUpdated);
    step();
  }

  for (const auto &line : FLines)
  {
    TShooterEditBO *shooter = line->Shooter();
    if (!shooter)
      continue;
    if (line->Club() && shooter->GetMainClubID() < 1)
      shooter->SetMainClubID(line->Club()->GetClubID());
    if (shooter->GetMainClubID() < 1 && FDefaultClubID > 0)
      shooter->SetMainClubID(FDefaultClubID);
  }
  for (const auto &shooter : FShooters)
  {
    if (shooter->GetMainClubID() > 0)
      storeCounted(*shooter, FStatistics.ShootersInserted, FStatistics.ShootersUpdated);
    step();
  }

  for (const auto &line : FLines)
  {
    TTeamBO *team = line->Team();
    if (!team)
      continue;
    if (line->Club())
      team->SetClubID(line->Club()->GetClubID());
    if (line->Class())
      team->SetClassID(line->Class()->GetClassID());
  }
  for (const auto &team : FTeams)
  {
    if (team->GetClubID() > 0 && team->GetClassID() > 0)
      transaction.Store(*team);
    step();
  }

  for (const auto &line : FLines)
  {
    TParticipantBO *participant = line->Participant();
    if (!participant)
      continue;
    if (line->Shooter() && line->Shooter()->GetShooterID() > 0)
    {
      participant->SetShooterID(line->Shooter()->GetShooterID());
      if (line->Shooter()->GetMainClubID() > 0)
        participant->SetClubID(line->Shooter()->GetMainClubID());
    }
    if (line->Club() && line->Club()->GetClubID() > 0)
      participant->SetClubID(line->Club()->GetClubID());
    if (line->CompetitionDiscipline() && line->CompetitionDiscipline()->GetCompetitionDisciplineID() > 0)
      participant->SetCompetitionDisciplineID(line->CompetitionDiscipline()->GetCompetitionDisciplineID());
    if (line->Team() && line->Team()->GetTeamID() > 0)
      participant->SetTeamID(line->Team()->GetTeamID());
    if (line->Class() && line->Class()->GetClassID() > 0)
      participant->SetClassID(line->Class()->GetClassID());
  }
  for (const auto &participant : FParticipants)
  {
    if (participant->GetShooterID() > 0 && participant->GetClubID() > 0 &&
        participant->GetCompetitionDisciplineID() > 0)
      storeCounted(*participant, FStatistics.ParticipantsInserted, FStatistics.ParticipantsUpdated);
    step();
  }

  for (const auto &line : FLines)
  {
    TLaneBO *lane = line->Lane();
    if (!lane)
      continue;
    lane->SetProgramID(line->Program()->GetProgramID());
    if (line->Participant())
      lane->SetParticipantID(line->Participant()->GetParticipantID());
    if (line->Club())
      lane->SetClubID(line->Club()->GetClubID());
  }
  for (const auto &program : FPrograms)
  {
    if (program->GetProgramNumber() == -1)
    {
      // Read anew for each program, so several new ones count on.
      const int highest = FirstInteger(
          transaction,
          QStringLiteral("SELECT MAX(p.ProgramNumber) AS MaxProgramNumber FROM Programs p WHERE "
                         "p.CompetitionID = :CompetitionID"),
          [&](TFwQuery &query) { query.SetParamAsInteger(QStringLiteral("CompetitionID"), FCompetitionID); });
      program->SetProgramNumber(highest + 1);
    }
    transaction.Store(*program);
    step();
  }
}
