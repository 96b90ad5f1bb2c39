#pragma once

// Rebuilds a team's total from the totals its members contributed: the best
// ShootersInTeam members by their sort keys, summed into one key with the
// team's series and the members it counted. A team without class, or with
// fewer member totals than its category asks for, keeps no total. Runs in
// the caller's transaction.

#include <memory>

class TCompetitionDisciplinesBO;
class TCompetitionRowLookup;
class TFwCustomSQLTransaction;
class TTeamBO;

class TOpenMatchTeamTotals
{
public:
  TOpenMatchTeamTotals();
  ~TOpenMatchTeamTotals();
  TOpenMatchTeamTotals(const TOpenMatchTeamTotals &) = delete;
  TOpenMatchTeamTotals &operator=(const TOpenMatchTeamTotals &) = delete;

  void SetTeamID(int id);
  int GetTeamID() const;
  // Loads the team through the transaction, then rebuilds its total.
  void CalculateTeamTotals(TFwCustomSQLTransaction &transaction);

  // The competition's disciplines with their categories and classes when
  // the caller holds them already: the team's class, category and
  // competition discipline are then taken from it. Not owned.
  void SetDisciplineTree(const TCompetitionDisciplinesBO *tree) { FTree = tree; }
  // The competition's teams when the caller holds them already; a team that
  // is not there is read. Not owned.
  void SetRowLookup(const TCompetitionRowLookup *rows) { FRows = rows; }

private:
  std::unique_ptr<TTeamBO> FTeam;
  const TCompetitionDisciplinesBO *FTree = nullptr;
  const TCompetitionRowLookup *FRows = nullptr;
};
