#pragma once

// The start-list import: each line of a start list names a club, shooter,
// participant, team, program and lane by outside identifiers (licences,
// names, numbers, codes). The manager finds each of them first among the
// objects this import already met, then in the database, and creates it
// when it exists nowhere, so every line naming the same club (shooter, ...)
// shares one object. Codes are resolved against a copy of the open
// competition's disciplines. Store writes everything in one transaction, in
// an order that gives new rows the keys of the rows they refer to.

#include "framework/number_format.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

class TClubEditBO;
class TCompetitionCategory;
class TCompetitionClass;
class TCompetitionDiscipline;
class TCompetitionDisciplinesBO;
class TFwCustomSQLConnection;
class TFwCustomSQLTransaction;
class TFwQuery;
class TLaneBO;
class TParticipantBO;
class TProgramEditBO;
class TShooterEditBO;
class TTeamBO;
class TVnCompetitionCache;
class TImportManager;

// One line of the start list; it points at objects the manager owns.
class TImportLine
{
public:
  explicit TImportLine(TImportManager &manager) : FManager(manager) {}

  TImportManager &Manager() const { return FManager; }
  TClubEditBO *Club() const { return FClub; }
  TShooterEditBO *Shooter() const { return FShooter; }
  TParticipantBO *Participant() const { return FParticipant; }
  TCompetitionDiscipline *CompetitionDiscipline() const { return FDiscipline; }
  TCompetitionCategory *Category() const { return FCategory; }
  TCompetitionClass *Class() const { return FClass; }
  TTeamBO *Team() const { return FTeam; }
  TProgramEditBO *Program() const { return FProgram; }
  TLaneBO *Lane() const { return FLane; }

  TClubEditBO *SetClubByLicense(const QString &licenseType, const QString &clubLicense);
  TClubEditBO *SetClubByName(const QString &name, const QString &city);
  TShooterEditBO *SetShooterByLicense(const QString &licenseType, const QString &license);
  TShooterEditBO *SetShooterByName(const QString &lastName, const QString &firstName);
  TParticipantBO *SetParticipantByStartNumber(const QString &startNumber);
  TCompetitionDiscipline *SetDisciplineCode(const QString &code);
  // Only with a discipline; else nothing.
  TCompetitionCategory *SetCategoryCode(const QString &code);
  // Only with a category; else nothing.
  TCompetitionClass *SetClassCode(const QString &code);
  TTeamBO *SetTeamByNumber(int number);
  TProgramEditBO *SetProgramByNumber(int number);
  TProgramEditBO *SetProgramByStartTime(TDateTime moment);
  // Only with a program: its lane of that number, added when it has none.
  TLaneBO *SetLane(int laneNumber);

private:
  TImportManager &FManager;
  TClubEditBO *FClub = nullptr;
  TShooterEditBO *FShooter = nullptr;
  TParticipantBO *FParticipant = nullptr;
  TCompetitionDiscipline *FDiscipline = nullptr;
  TCompetitionCategory *FCategory = nullptr;
  TCompetitionClass *FClass = nullptr;
  TTeamBO *FTeam = nullptr;
  TProgramEditBO *FProgram = nullptr;
  TLaneBO *FLane = nullptr;
};

struct TImportStatistics
{
  int ClubsInserted = 0;
  int ClubsUpdated = 0;
  int ShootersInserted = 0;
  int ShootersUpdated = 0;
  int ParticipantsInserted = 0;
  int ParticipantsUpdated = 0;
};

class TImportManager
{
public:
  // connection and cache: nullptr for the process-wide ones. The open
  // competition and a copy of its disciplines are taken here.
  explicit TImportManager(TFwCustomSQLConnection *connection = nullptr, TVnCompetitionCache *cache = nullptr);
  ~TImportManager();
  TImportManager(const TImportManager &) = delete;
  TImportManager &operator=(const TImportManager &) = delete;

  TImportLine *AddLine();
  TImportLine *GetLine(int index) const { return FLines[static_cast<size_t>(index)].get(); }
  int GetLineCount() const { return static_cast<int>(FLines.size()); }

  int GetCompetitionID() const { return FCompetitionID; }
  TFwCustomSQLConnection &Connection() const { return FConnection; }
  const TCompetitionDisciplinesBO &Disciplines() const { return *FDisciplines; }

  // The club that shooters without a club of their own get; -1 for none.
  int GetDefaultClubID() const { return FDefaultClubID; }
  void SetDefaultClubID(int value) { FDefaultClubID = value; }

  // The transaction every find reads through.
  void BeginLookup();
  void EndLookup();
  // Everything in one new transaction; rolled back on any error.
  void Store();
  const TImportStatistics &Statistics() const { return FStatistics; }

  // Called now and then while storing with the objects done and the total.
  std::function<void(int done, int total)> Progress;

  TClubEditBO *FindClubByLicense(const QString &licenseType, const QString &clubLicense);
  // nullptr for an empty name.
  TClubEditBO *FindClubByName(const QString &name, const QString &city);
  TShooterEditBO *FindShooterByLicense(const QString &licenseType, const QString &license);
  // nullptr when either name is empty.
  TShooterEditBO *FindShooterByName(const QString &lastName, const QString &firstName);
  TParticipantBO *FindParticipant(const QString &registerCode);
  TTeamBO *FindTeam(int teamNumber);
  TProgramEditBO *FindProgramByNumber(int programNumber);
  TProgramEditBO *FindProgramByStartTime(TDateTime moment);

private:
  TFwCustomSQLTransaction &Lookup();
  // The key of the first row of the query, 0 when there is none.
  int LookupKey(const QString &sql, const std::function<void(TFwQuery &)> &params);
  void StoreAll(TFwCustomSQLTransaction &transaction);

  TFwCustomSQLConnection &FConnection;
  int FCompetitionID = 0;
  int FDefaultClubID = -1;
  std::unique_ptr<TCompetitionDisciplinesBO> FDisciplines;
  std::vector<std::unique_ptr<TImportLine>> FLines;
  std::vector<std::unique_ptr<TClubEditBO>> FClubs;
  std::vector<std::unique_ptr<TShooterEditBO>> FShooters;
  std::vector<std::unique_ptr<TParticipantBO>> FParticipants;
  std::vector<std::unique_ptr<TTeamBO>> FTeams;
  std::vector<std::unique_ptr<TProgramEditBO>> FPrograms;
  std::unique_ptr<TFwCustomSQLTransaction> FLookup;
  TImportStatistics FStatistics;
};
