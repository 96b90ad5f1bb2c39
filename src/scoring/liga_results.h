#pragma once

// The outcome of a league match: the home and the away team, each with its
// shooters paired by position, their series, totals, averages and the match
// points every pair earned. Display-ready texts plus the team sums; the
// league match print lays it out.

#include "scoring/result_list_model.h"

#include <QString>

#include <array>

class TLigaResultsParticipant
{
public:
  QString GetName() const { return Name; }
  // Series 1 to 6 (index 0 unused).
  QString GetSerie(int number) const { return Series.at(static_cast<size_t>(number)); }

  int Position = 0;
  int Points = 0;
  QString Name;
  QString License;
  QString ShootOff;
  bool Completed = false;
  int ShotCount = 0;
  QString Average;
  int PersonalShots = 0;
  QString Total;
  std::array<QString, 7> Series;
};

using TLigaResultsParticipants = TOwnedItemList<TLigaResultsParticipant>;

class TLigaTeam
{
public:
  void Clear();

  QString Average;
  TLigaResultsParticipants Participants;
  QString Description;
  int Points = 0;
  double Score = 0.0;
};

class TLigaResults
{
public:
  TLigaTeam Team1;
  TLigaTeam Team2;
  // Ten-shot series columns to show, at most 6.
  int MaxSeries = 0;
};

// The numbers behind one shooter's row, used to decide the pair.
class TLigaResultsCalculateParticipant
{
public:
  std::array<int, 7> Series{}; // series 1 to 6 (index 0 unused)
  double ShootOff = 0.0;
  int Score = 0;
  double Average = 0.0;
};
