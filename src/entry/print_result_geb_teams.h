#pragma once

// The result sheet of a team match on one landscape A4 page: the home team
// above the visitors, per team its competing shooters with their twenty
// shots, five-shot sums, score, handicap and total, the team total and the
// reserves; below them the highest shooters of the match and two boxes for
// the signatures. The results come from the result-list builder.
//
// One object serves one print: create it, Print, free it.

#include <QPointF>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

#include "scoring/team_competition_results.h"

class TCvCustomReport;
class TCvReportBand;
class TCvReportPage;
class TFwCustomSQLConnection;
class TFwCustomSQLTransaction;

class TPrintResultGEBTeams
{
public:
  static constexpr double PrintableWidth = 279.0;
  static constexpr double HeaderHeight = 15.0;
  static constexpr double FooterHeight = 40.0;
  // Half the page height between the header and the footer.
  static constexpr double TeamBandHeight = (210.0 - 18.0 - HeaderHeight - FooterHeight) / 2;
  static constexpr double RowHeight = (TeamBandHeight - 5) / 10;
  // The width of one shot slot: four groups of eight slots from 60 mm on.
  static constexpr double SlotWidth = (PrintableWidth - 98) / 32;
  // The team total, right-aligned to the band's edge.
  static constexpr double TeamTotalWidth = 30.0;

  TPrintResultGEBTeams();
  virtual ~TPrintResultGEBTeams();
  TPrintResultGEBTeams(const TPrintResultGEBTeams &) = delete;
  TPrintResultGEBTeams &operator=(const TPrintResultGEBTeams &) = delete;

  // Creates a sheet object, prints the open competition's match, frees it.
  static void PrintGEBResults(TFwCustomSQLConnection &connection);

  // Prints the sheet of the open competition, its settings read in a
  // read-only transaction of the connection. Failures reach the caller.
  void Print(TFwCustomSQLConnection &connection);
  // The same laid out into the report's prepared pages, without output,
  // the settings read in the caller's transaction.
  void Build(TCvCustomReport &report, TFwCustomSQLTransaction &transaction);

  const TTeamCompetitionResults &GetResults() const { return FResults; }

  // The left edge of shot slot `slot` (0 to 31).
  static double SlotLeft(int slot);
  // The slot of shot n (1 to 20) and of the sum of group g (0 to 3): the
  // first five slots of each group of eight hold the shots, the seventh
  // their sum.
  static int ShotSlot(int n) { return (n - 1) / 5 * 8 + (n - 1) % 5; }
  static int SumSlot(int group) { return group * 8 + 6; }

  // Where the n-th (from 0) name of the highest shooters stands in the
  // footer band, one per 5 mm line.
  static QPointF HighestShooterPosition(int index);

  // The competing shooters of both teams whose score, to two decimals,
  // equals the highest; every one of them when all scores are 0.
  static std::vector<const TTeamCompetitionParticipantResult *>
  HighestShooters(const TTeamCompetitionResults &results);

private:
  void AddHeaderBand(TCvReportPage &page);
  void AddTeamBand(TCvReportPage &page, const TTeamCompetitionTeamResult &team, bool home);
  void AddShooterRow(TCvReportBand &band, double top, const TTeamCompetitionParticipantResult &row,
                     bool reserve);
  void AddFooterBand(TCvReportPage &page);

  TTeamCompetitionResults FResults;
  QString FClassCode;
};
