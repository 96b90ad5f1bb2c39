#pragma once

// The start-list import: each line of a start list names a club, shooter,
// participant, team, program and lane by outside identifiers (licences,
// names, numbers, codes). The manager finds each of them first among the
// objects this import already met, then in the database, and creates it
// when it exists nowhere, so every line naming the same club (shooter, ...)
// shares one object. Codes are resolved against a copy of the open
// competition's disciplines. Store writes everything, in an order that gives
// new rows the keys of the rows they refer to.
//
// One import is one unit of work: the finds read and Store writes in the
// transaction the caller hands the manager, and the caller commits it after
// Store or lets its scope roll it back on any error, so a failing import
// leaves nothing stored:
//
//   TFwTransactionScope scope(connection);
//   TImportManager manager(*scope, cache);
//   reader.Read(manager);
//   manager.Store();
//   scope.Commit();
//
// The objects met are kept under keys (licence, name, number, ...) so that
// each find is one look-up whatever the length of the start list; a key
// follows the object when a reader changes the name of what it was handed.
// What the objects met do not answer is looked up in the keys of the stored
// rows of that kind, read once per import: a start list of new shooters
// then costs no query per line.

#include "framework/number_format.h"

#include <QString>

#include <QHash>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class TClubEditBO;
class TCompetitionCategory;
class TCompetitionClass;
class TCompetitionDiscipline;
class TCompetitionDisciplinesBO;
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
  // The objects of the line. Whoever takes one may change it: its keys are
  // looked at again before the next find.
  TClubEditBO *Club() const;
  TShooterEditBO *Shooter() const;
  TParticipantBO *Participant() const;
  TCompetitionDiscipline *CompetitionDiscipline() const { return FDiscipline; }
  TCompetitionCategory *Category() const { return FCategory; }
  TCompetitionClass *Class() const { return FClass; }
  TTeamBO *Team() const;
  TProgramEditBO *Program() const;
  TLaneBO *Lane() const { return FLane; }

  // The line of the file (from 1) the line was read from; 0 when unknown.
  int SourceLine() const { return FSourceLine; }
  void SetSourceLine(int line) { FSourceLine = line; }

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
  // Storing reads the objects without marking them.
  friend class TImportManager;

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
  int FSourceLine = 0;
};

// The objects of one kind that an import met, in the order met, with an
// index from their keys to their places. A find takes the first object in
// that order whose keys hold the key, as a walk through the list would.
// Objects handed out are marked; their keys are taken again before the
// next find, so a reader that renames what it was handed finds it under
// the new name.
template <class T> class TImportObjectList
{
public:
  using TKeysOf = QStringList (*)(const T &);
  explicit TImportObjectList(TKeysOf keysOf) : FKeysOf(keysOf) {}

  // The first object (in the order met) under the key, or nullptr.
  T *Find(const QString &key);
  T *Add(std::unique_ptr<T> object);
  // The object may be changed by whoever has it now.
  void Touch(const T *object);

  size_t size() const { return FItems.size(); }
  auto begin() const { return FItems.begin(); }
  auto end() const { return FItems.end(); }

private:
  void Refresh();
  void Index(int place, const QStringList &keys);
  void Unindex(int place, const QStringList &keys);

  TKeysOf FKeysOf;
  std::vector<std::unique_ptr<T>> FItems;
  std::vector<QStringList> FIndexedKeys;
  QHash<QString, std::vector<int>> FIndex;
  QHash<const T *, int> FPlaces;
  std::vector<int> FTouched;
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
  // Reads and stores in the caller's transaction, which outlives the
  // manager; the cache's open competition and a copy of its disciplines are
  // taken here.
  TImportManager(TFwCustomSQLTransaction &transaction, TVnCompetitionCache &cache);
  ~TImportManager();
  TImportManager(const TImportManager &) = delete;
  TImportManager &operator=(const TImportManager &) = delete;

  TImportLine *AddLine();
  TImportLine *GetLine(int index) const { return FLines[static_cast<size_t>(index)].get(); }
  int GetLineCount() const { return static_cast<int>(FLines.size()); }

  int GetCompetitionID() const { return FCompetitionID; }
  // The import's transaction, for a reader's own look-ups.
  TFwCustomSQLTransaction &Transaction() const { return FTransaction; }
  const TCompetitionDisciplinesBO &Disciplines() const { return *FDisciplines; }

  // The club that shooters without a club of their own get; -1 for none.
  int GetDefaultClubID() const { return FDefaultClubID; }
  void SetDefaultClubID(int value) { FDefaultClubID = value; }

  // Everything, in the import's transaction; the caller commits it. On an
  // error the statistics are cleared and the caller's scope rolls back. An
  // error while storing an object names the file and the first line that
  // uses it.
  void Store();
  // The file the lines come from, named in errors while storing.
  const QString &SourceFileName() const { return FSourceFileName; }
  void SetSourceFileName(const QString &fileName) { FSourceFileName = fileName; }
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

  // The objects were handed to a line; see TImportObjectList::Touch.
  void Touch(const TClubEditBO *club);
  void Touch(const TShooterEditBO *shooter);
  void Touch(const TParticipantBO *participant);
  void Touch(const TTeamBO *team);
  void Touch(const TProgramEditBO *program);

private:
  // The kinds of stored keys a find may look up.
  enum class TStored
  {
    ClubLicense,
    ClubName,
    ShooterLicense,
    ShooterName,
    Participant,
    Team,
    ProgramNumber,
    ProgramMoment,
    Count
  };

  // The key of the stored row the database compares equal to the key's
  // parts, 0 when there is none. The rows of that kind are read at the
  // first call.
  int StoredID(TStored kind, std::initializer_list<QString> parts);
  // Whether the database takes the text as a parameter of the column
  // ("TABLE.COLUMN") as it is; else it refuses it, and a find asks it
  // row by row so that the same error stops the import.
  bool Fits(const char *column, const QString &text);
  // Stores one object; an error names the file line of the first line that uses it.
  template <class T> void StoreObject(TFwCustomSQLTransaction &transaction, T &object, T *TImportLine::*of);
  // The key of the first row of the query, 0 when there is none.
  int LookupKey(const QString &sql, const std::function<void(TFwQuery &)> &params);
  void StoreAll(TFwCustomSQLTransaction &transaction);

  TFwCustomSQLTransaction &FTransaction;
  int FCompetitionID = 0;
  int FDefaultClubID = -1;
  std::unique_ptr<TCompetitionDisciplinesBO> FDisciplines;
  std::vector<std::unique_ptr<TImportLine>> FLines;
  TImportObjectList<TClubEditBO> FClubs;
  TImportObjectList<TShooterEditBO> FShooters;
  TImportObjectList<TParticipantBO> FParticipants;
  TImportObjectList<TTeamBO> FTeams;
  TImportObjectList<TProgramEditBO> FPrograms;
  std::array<std::optional<QHash<QString, int>>, static_cast<size_t>(TStored::Count)> FStored;
  std::optional<QHash<QString, int>> FColumnWidths;
  TImportStatistics FStatistics;
  QString FSourceFileName;
};

// "file, regel n: message" (the file alone for line 0), as the import's
// errors name where they are.
QString ImportErrorInFile(const QString &fileName, int line, const QString &message);
