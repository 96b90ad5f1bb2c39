/*
 * Loads, edits and stores a period competition's round totals as a grid. LoadPeriodRounds gives
 * the round numbers in period order. QuickBoardSelectSQL turns them into one SELECT with an R<n>
 * column and a TotalNumberR<n> parameter per round, which LoadQuickBoard binds and reads into one
 * row per participant. Typed cell text passes through ParseQuickBoardTotal into TQuickBoardChange
 * values. ClearedRoundsWithShots lists the cleared cells whose round still holds shots, and
 * StoreQuickBoardChanges writes every change in the caller's transaction and recalculates the
 * period total of each participant it touched.
 */
#include "entry/period_quick_board.h"

#include <QLocale>

#include <cmath>
#include <map>
#include <memory>

#include "framework/exceptions.h"
#include "framework/number_format.h"
#include "framework/query.h"
#include "framework/sql_transaction.h"
#include "model/competition_discipline_bo.h"
#include "model/participant_bo.h"
#include "model/round_total_bo.h"
#include "model/totals_bo.h"
#include "scoring/long_competition_participant_totals.h"
#include "scoring/sortkey_manager.h"

std::vector<int> LoadPeriodRounds(TFwCustomSQLTransaction &transaction, int competitionID, int startRound)
{
  std::vector<int> rounds;
  // SortKey moves the rounds below startRound behind the others by adding 1000. For example, with
  // startRound 3 and rounds 1 to 5 the keys are 1001, 1002, 3, 4, 5, giving the order 3, 4, 5, 1,
  // 2. DISTINCT leaves one entry for a round number that several CompetitionRounds rows share.
  std::unique_ptr<TFwQuery> query = transaction.CreateQuery(QStringLiteral(
      "SELECT DISTINCT cr.TotalNumber, CASE WHEN cr.TotalNumber < :StartNumber THEN cr.TotalNumber + 1000 "
      "ELSE cr.TotalNumber END AS SortKey FROM CompetitionRounds cr WHERE cr.CompetitionID = :CompetitionID "
      "ORDER BY 2 ASC"));
  transaction.SetParamAsInteger(*query, QStringLiteral("StartNumber"), startRound);
  transaction.SetParamAsInteger(*query, QStringLiteral("CompetitionID"), competitionID);
  query->Open();
  while (!query->Eof())
  {
    rounds.push_back(query->AsInteger(QStringLiteral("TotalNumber")));
    query->Next();
  }
  query->Close();
  return rounds;
}

QString QuickBoardColumnName(int totalNumber)
{
  return QStringLiteral("R") + QString::number(totalNumber);
}

QString QuickBoardParamName(int totalNumber)
{
  return QStringLiteral("TotalNumberR") + QString::number(totalNumber);
}

// Returns 0 for any name that is not "R" followed by a positive number. "R12" gives 12,
// "RegisterID" fails the number conversion and gives 0, "R0" and "R-3" give 0. At most ten
// characters after the R are read.
int QuickBoardColumnRound(const QString &columnName)
{
  if (!columnName.startsWith(QLatin1Char('R')))
    return 0;
  bool ok = false;
  const int round = columnName.mid(1, 10).toInt(&ok);
  return ok && round > 0 ? round : 0;
}

// Each round gets its own LEFT JOIN on RoundTotals under the alias rt<n>, so a participant without
// a total for that round still yields a row with NULL in R<n>. For rounds {3, 1} the select list
// ends in "rt3.Total AS R3, rt1.Total AS R1". With no rounds only the four participant columns
// remain.
QString QuickBoardSelectSQL(const std::vector<int> &rounds)
{
  QString sql = QStringLiteral("SELECT p.ParticipantID, p.RegisterID, s.LastName || ', ' || s.FirstName AS "
                               "ParticipantFullName, cd.DisciplineCode ");
  if (!rounds.empty())
  {
    QStringList columns;
    for (int round : rounds)
      columns << QStringLiteral("rt") + QString::number(round) + QStringLiteral(".Total AS ") +
                     QuickBoardColumnName(round);
    sql += QStringLiteral(", ") + columns.join(QStringLiteral(", ")) + QStringLiteral(" ");
  }
  sql += QStringLiteral("FROM Participants p JOIN Shooters s ON (s.ShooterID = p.ShooterID + 0)  JOIN "
                        "CompetitionDisciplines cd ON (cd.CompetitionDisciplineID = p.CompetitionDisciplineID) "
                        " LEFT JOIN Clubs cl ON (cl.ClubID = p.ClubID) ");
  for (int round : rounds)
  {
    const QString alias = QStringLiteral("rt") + QString::number(round);
    sql += QStringLiteral(" LEFT JOIN RoundTotals ") + alias + QStringLiteral(" ON (") + alias +
           QStringLiteral(".ParticipantID = p.ParticipantID and ") + alias + QStringLiteral(".TotalNumber = :") +
           QuickBoardParamName(round) + QStringLiteral(")");
  }
  sql += QStringLiteral(" WHERE p.CompetitionID = :CompetitionID ");
  return sql;
}

std::vector<TQuickBoardRow> LoadQuickBoard(TFwCustomSQLTransaction &transaction, int competitionID,
                                           const std::vector<int> &rounds)
{
  std::vector<TQuickBoardRow> rows;
  std::unique_ptr<TFwQuery> query = transaction.CreateQuery(QuickBoardSelectSQL(rounds));
  transaction.SetParamAsInteger(*query, QStringLiteral("CompetitionID"), competitionID);
  // Every TotalNumberR<n> parameter that QuickBoardSelectSQL placed in the joins must be bound
  // here. Both sides derive the names from the same rounds vector.
  for (int round : rounds)
    transaction.SetParamAsInteger(*query, QuickBoardParamName(round), round);
  query->Open();
  while (!query->Eof())
  {
    TQuickBoardRow row;
    row.ParticipantID = query->AsInteger(QStringLiteral("ParticipantID"));
    // A NULL RegisterID leaves the optional empty instead of reading it as a number.
    if (!query->IsNull(QStringLiteral("RegisterID")))
      row.RegisterID = query->AsInteger(QStringLiteral("RegisterID"));
    row.FullName = query->AsString(QStringLiteral("ParticipantFullName"));
    row.DisciplineCode = query->AsString(QStringLiteral("DisciplineCode")).trimmed();
    for (int round : rounds)
    {
      const QString column = QuickBoardColumnName(round);
      // Totals gets exactly one entry per round, in the order of rounds. A missing RoundTotals row
      // or a NULL total becomes an empty optional.
      if (query->IsNull(column))
        row.Totals.emplace_back();
      else
        row.Totals.emplace_back(query->AsFloat(column));
    }
    rows.push_back(std::move(row));
    query->Next();
  }
  query->Close();
  return rows;
}

bool ParseQuickBoardTotal(const QString &text, std::optional<double> &total, QString &error)
{
  // Both outputs are cleared first, so an empty input reports a cleared cell with no error.
  total.reset();
  error.clear();
  QString value = text.trimmed();
  if (value.isEmpty())
    return true;
  // A comma is taken as the decimal separator, so "12,5" reads as 12.5. Text with both separators,
  // such as "1.234,5", becomes "1.234.5" and is rejected.
  value.replace(QLatin1Char(','), QLatin1Char('.'));
  bool ok = false;
  const double number = QLocale::c().toDouble(value, &ok);
  // The finiteness test rejects infinity or NaN should the C-locale conversion yield them. The
  // error quotes the trimmed text as typed, before the comma was replaced.
  if (!ok || !std::isfinite(number))
  {
    error = QStringLiteral("\"%1\" is geen getal.").arg(text.trimmed());
    return false;
  }
  // The database keeps one decimal.
  const double rounded = std::round(number * 10.0) / 10.0;
  // The range is checked after rounding: 98.76 is stored as 98.8, while 9999.96 rounds to 10000.0
  // and is refused.
  if (rounded < 0.0 || rounded > KQuickBoardMaxTotal)
  {
    error = QStringLiteral("Een totaal ligt tussen 0 en %1.")
                .arg(QLocale::c().toString(KQuickBoardMaxTotal, 'f', 1));
    return false;
  }
  total = rounded;
  return true;
}

std::vector<TQuickBoardChange> ClearedRoundsWithShots(TFwCustomSQLTransaction &transaction,
                                                      const std::vector<TQuickBoardChange> &changes)
{
  std::vector<TQuickBoardChange> result;
  // The query is created once and reopened for each cleared change. Its two subqueries each need
  // their own named parameters, hence the suffixes 1 and 2. RDB$DATABASE supplies the single row
  // that carries the sum.
  std::unique_ptr<TFwQuery> query = transaction.CreateQuery(QStringLiteral(
      "SELECT (SELECT COUNT(*) FROM Shots s WHERE s.ParticipantID = :ParticipantID1 AND s.TotalNumber = "
      ":TotalNumber1) + (SELECT COUNT(*) FROM SighterShots ss WHERE ss.ParticipantID = :ParticipantID2 AND "
      "ss.TotalNumber = :TotalNumber2) AS ShotCount FROM RDB$DATABASE"));
  for (const TQuickBoardChange &change : changes)
  {
    // Only cleared cells are checked; a change that carries a total is skipped. The result keeps
    // the input order and any duplicates.
    if (change.Total)
      continue;
    for (const char *suffix : {"1", "2"})
    {
      transaction.SetParamAsInteger(*query, QStringLiteral("ParticipantID") + QLatin1String(suffix),
                                    change.ParticipantID);
      transaction.SetParamAsInteger(*query, QStringLiteral("TotalNumber") + QLatin1String(suffix),
                                    change.TotalNumber);
    }
    query->Open();
    // An empty result set counts as no shots.
    const bool hasShots = !query->Eof() && query->AsInteger(QStringLiteral("ShotCount")) > 0;
    query->Close();
    if (hasShots)
      result.push_back(change);
  }
  return result;
}

void StoreQuickBoardChanges(TFwCustomSQLTransaction &transaction, const TCompetitionBO &competition,
                            const TLongCompetitionSettings &settings,
                            const std::vector<TQuickBoardChange> &changes)
{
  // order records each participant at its first change, and byParticipant keeps pointers into
  // changes, so changes must stay unmodified for the whole call. For changes for participants 7,
  // 3, 7, order is {7, 3} and 7's list holds both of its changes in the given order.
  std::vector<int> order;
  std::map<int, std::vector<const TQuickBoardChange *>> byParticipant;
  for (const TQuickBoardChange &change : changes)
  {
    auto &list = byParticipant[change.ParticipantID];
    if (list.empty())
      order.push_back(change.ParticipantID);
    list.push_back(&change);
  }

  TLongCompetitionParticipantTotals calculator;
  // The calculator keeps a pointer to settings and is reused for every participant.
  calculator.SetLongCompetitionSettings(&settings);
  for (int participantID : order)
  {
    TParticipantBO participant;
    participant.SetParticipantID(participantID);
    // A missing participant throws mid-way. Writes already made for earlier participants stay in
    // the caller's transaction, which the caller must roll back or commit.
    if (!transaction.Load(participant))
      throw Exception(QStringLiteral("Deelnemer %1 bestaat niet meer.").arg(participantID));
    TCompetitionDisciplineBO discipline;
    discipline.SetCompetitionDisciplineID(participant.GetCompetitionDisciplineID());
    transaction.Load(discipline);

    for (const TQuickBoardChange *change : byParticipant[participantID])
    {
      TRoundTotalBO roundTotal;
      roundTotal.SetParticipantID(participantID);
      roundTotal.SetTotalNumber(change->TotalNumber);
      TTotalsBO total;
      total.SetParticipantID(participantID);
      total.SetTotalNumber(change->TotalNumber);
      // Both keys are set before loading. A found row is updated in place, and a missing row is
      // created by the Store further down.
      const bool roundFound = transaction.Load(roundTotal);
      const bool totalFound = transaction.Load(total);
      // A cleared cell deletes whichever of the two rows exist and stores no new total.
      if (!change->Total)
      {
        // The round total hangs on the totals row: it goes first.
        if (roundFound)
        {
          roundTotal.MarkDeleted();
          transaction.Store(roundTotal);
        }
        if (totalFound)
        {
          total.MarkDeleted();
          transaction.Store(total);
        }
        continue;
      }
      // One timestamp per change makes Begin, End and Modified, and Created on a new row, all
      // equal.
      const TDateTime now = Now();
      if (!totalFound)
      {
        total.SetParticipantID(participantID);
        total.SetTotalNumber(change->TotalNumber);
        total.SetCreated(now);
      }
      total.SetCompleted(true);
      total.SetPrinted(true);
      total.SetBeginDatetime(now);
      total.SetEndDatetime(now);
      total.SetModified(now);

      // The sort key is built from the typed total alone, with no shoot-off and without decimals,
      // using the discipline's tie-breaking method.
      TSortkeyManager manager;
      manager.TieBreakingMethod = discipline.GetTieBreakingMethod();
      manager.SetDecimal(false);
      manager.ShootOff = 0.0;
      manager.Total = *change->Total;
      if (!roundFound)
      {
        roundTotal.SetParticipantID(participantID);
        roundTotal.SetTotalNumber(change->TotalNumber);
      }
      roundTotal.SetForCalculation(true);
      roundTotal.SetTotal(*change->Total);
      roundTotal.SetSortkey(manager.BuildSortkey());
      // The Totals row is stored before the round total, the reverse of the deletion order above.
      transaction.Store(total);
      transaction.Store(roundTotal);
    }
    // The period total is recalculated once, after all of this participant's changes are stored.
    calculator.SetParticipantID(participantID);
    calculator.Calculate(transaction, competition, 1);
  }
}
