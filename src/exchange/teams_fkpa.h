#pragma once

// The FKPA team match: two clubs of the open competition compared on their
// shooters' first twenty shots. Every club's participants are loaded with
// their shots, put in team order, and the best TeamSize of them make the
// club's team total. TExportFKPATeam writes one club's team as a CSV file.

#include "exchange/result_list_file.h"

#include <QChar>
#include <QString>

#include <memory>
#include <vector>

class TFwCustomSQLConnection;
class TFwCustomSQLTransaction;
class TParticipantResult;

// The shots that count for the match: shot numbers 1 to this.
inline constexpr int KFKPAShotCount = 20;

class TTeamFKPAParticipant
{
public:
  TTeamFKPAParticipant();
  ~TTeamFKPAParticipant();
  TTeamFKPAParticipant(const TTeamFKPAParticipant &) = delete;
  TTeamFKPAParticipant &operator=(const TTeamFKPAParticipant &) = delete;

  // The participant's total with its shots.
  std::unique_ptr<TParticipantResult> Result;
  int Number = 0;
  int Total20 = 0;
  bool Counts = false;
  QString Name;
  QString CategoryCode;
  QString SortKey;
};

class TTeamFKPAParticipants
{
public:
  TTeamFKPAParticipant *Add();
  int Count() const { return static_cast<int>(FItems.size()); }
  TTeamFKPAParticipant *Items(int index) const;
  // Category code ascending, without regard to case.
  void SortByCategory();
  // The scoring members first, then the higher Total20; equal Total20 is
  // settled by the sort keys without their inner tens and series.
  void SortForTeam();

private:
  std::vector<std::unique_ptr<TTeamFKPAParticipant>> FItems;
};

// A stored sort key with its inner-ten count cleared and its series removed:
// what settles two equal Total20 (the greater text first).
QString FKPATieBreakKey(const QString &sortKey);

class TTeamFKPA
{
public:
  // Appends the club's participants with a personal total of the
  // competition, in sort-key order, each with its shots.
  void Load(TFwCustomSQLTransaction &transaction, int competitionID);
  // Total20 of every participant, the team order, and the sum of the first
  // teamSize of them.
  void CalculateTeam(int teamSize);

  TTeamFKPAParticipants Participants;
  int ClubID = 0;
  QString ClubName;
  int Total = 0;
};

class TTeamsFKPA
{
public:
  // The match of the competition, read through the connection.
  TTeamsFKPA(TFwCustomSQLConnection &connection, int competitionID);
  ~TTeamsFKPA();
  TTeamsFKPA(const TTeamsFKPA &) = delete;
  TTeamsFKPA &operator=(const TTeamsFKPA &) = delete;

  // Both teams' ClubID and ClubName are set first. Reads the discipline
  // description, loads the home and then the out team in one read-only
  // transaction, and calculates both.
  void Load();
  void Swap();

  TTeamFKPA &HomeTeam() const { return *FHomeTeam; }
  TTeamFKPA &OutTeam() const { return *FOutTeam; }

  int TeamSize = 5;
  QString DisciplineDescription;

private:
  TFwCustomSQLConnection *FConnection;
  int FCompetitionID;
  std::unique_ptr<TTeamFKPA> FHomeTeam;
  std::unique_ptr<TTeamFKPA> FOutTeam;
};

// One club's team as delimited lines: name, category code, the whole values
// of shots 1 to 20 and Total20, each field followed by the separator.
class TExportFKPATeam : public TResultListFile
{
public:
  // Writes the home team (home true) or the out team to Folder + FileName,
  // replacing the file only once the new one is complete. File errors reach
  // the caller.
  void Export(const TTeamsFKPA &teams, bool home);

  QString QuotedValue(const QString &value) const;

  QString Content;
  QString FileName;
  QString Separator = QStringLiteral(",");
  QString Folder;
  QChar Quote = u'"';

private:
  void AddField(QString &line, const QString &value) const;

  const TTeamsFKPA *FTeams = nullptr;
  const TTeamFKPA *FTeam = nullptr;
};
