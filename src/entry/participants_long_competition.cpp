/*
 * Windowless logic of the participants panel for period competitions. It reads the four latest
 * rounds that hold round totals, builds the list SELECT with the round totals of :TotalNumber1 to
 * :TotalNumber4, and proposes a round for the chooser and parses the chooser's text. It loads a
 * participant's result for a round, and reads, parses, formats and stores the previous-period
 * values. Queries run in the caller's transaction, while loading and storing open their own
 * TFwTransactionScope on the connection. The dialog goes through LoadPeriodTotal,
 * ApplyPeriodHistoryTexts and StorePeriodTotal in that order, and PeriodHistoryTexts shows the
 * row.
 */
#include "entry/participants_long_competition.h"

#include "framework/exceptions.h"
#include "framework/number_format.h"
#include "framework/query.h"
#include "framework/sql_transaction.h"
#include "framework/transaction_scope.h"
#include "model/competition_discipline_bo.h"
#include "model/long_competition_settings.h"
#include "model/participant_bo.h"
#include "model/period_total_bo.h"
#include "scoring/participant_result.h"

// ---- The list ------------------------------------------------------------------

TLatestRounds LoadLatestRounds(TFwCustomSQLTransaction &transaction, int competitionID, int startRound)
{
  TLatestRounds rounds;
  // A slot without a round stays -1: two rounds with totals give {r1, r2, -1, -1}.
  rounds.fill(-1);
  // The rounds below the start round close the period: they sort after
  // every round from the start round on.
  std::unique_ptr<TFwQuery> query = transaction.CreateQuery(QStringLiteral(
      "SELECT FIRST 4 DISTINCT cr.TotalNumber, CASE WHEN cr.TotalNumber < :StartNumber THEN cr.TotalNumber + "
      "1000 ELSE cr.TotalNumber END AS SortKey FROM CompetitionRounds cr JOIN RoundTotals rt ON "
      "(rt.TotalNumber = cr.TotalNumber) JOIN Participants p ON (p.ParticipantID = rt.ParticipantID and "
      "p.CompetitionID = cr.CompetitionID) WHERE cr.CompetitionID = :CompetitionID ORDER BY 2 DESC"));
  transaction.SetParamAsInteger(*query, QStringLiteral("StartNumber"), startRound);
  transaction.SetParamAsInteger(*query, QStringLiteral("CompetitionID"), competitionID);
  size_t index = 0;
  // FIRST 4 already limits the rows; the index test keeps every write inside the array.
  for (query->Open(); !query->Eof() && index < rounds.size(); query->Next())
    rounds[index++] = query->AsInteger(QStringLiteral("TotalNumber"));
  query->Close();
  return rounds;
}

QString ParticipantsLongCompetitionSQL(bool useRegisterCode)
{
  // useRegisterCode only picks which participant column appears as RegisterID, so readers see one
  // column name either way. Participants without a PeriodTotals row get NULL period figures. The
  // four round totals are LEFT JOINs, so a participant without a total in a round still appears,
  // with NULL in that column. The text ends with a space after the WHERE condition, so appended
  // text stays separate.
  return QStringLiteral("SELECT p.ParticipantID, s.ShooterID, p.CompetitionDisciplineID, p.ClassID, ") +
         (useRegisterCode ? QStringLiteral("p.RegisterCode AS RegisterID, ")
                          : QStringLiteral("p.RegisterID AS RegisterID, ")) +
         QStringLiteral(
             "csl.CompetitionLicense AS ParticipantLicense, s.LastName || ', ' || s.FirstName AS "
             "ParticipantFullName, cl.ClubName || CASE WHEN cl.ClubCity <> '' THEN ' - ' || cl.ClubCity ELSE "
             "'' END AS ClubFullName, cd.DisciplineCode, cat.Description || ' ' || cla.Description AS "
             "CategoryClass, (SELECT pt.PeriodTotal FROM PeriodTotals pt WHERE pt.ParticipantID = "
             "p.ParticipantID) AS PeriodTotal, (SELECT pt.PeriodAverage FROM PeriodTotals pt WHERE "
             "pt.ParticipantID = p.ParticipantID) AS PeriodAverage, s.Address AS ParticipantAddress, "
             "s.PostalCode AS ParticipantPostalCode, s.City AS ParticipantCity, s.Phone AS ParticipantPhone, "
             "cd.Description AS Discipline, cat.PersonalShots, cat.CategoryCode AS PersonalCategoryCode, "
             "cla.ClassCode AS PersonalClassCode, p.Comment AS ParticipantComment, rt1.Total AS RoundTotal1, "
             "rt2.Total AS RoundTotal2, rt3.Total AS RoundTotal3, rt4.Total AS RoundTotal4 "
             "FROM Participants p JOIN Shooters s ON (s.ShooterID = p.ShooterID + 0) JOIN "
             "CompetitionDisciplines cd ON (cd.CompetitionDisciplineID = p.CompetitionDisciplineID) LEFT "
             "JOIN "
             "Clubs cl ON (cl.ClubID = p.ClubID) LEFT JOIN SP_CompetitionShooterLicenses(p.CompetitionID, "
             "s.ShooterID) csl ON (1 = 1) LEFT JOIN Classes cla ON (cla.ClassID = p.ClassID) LEFT JOIN "
             "Categories cat ON (cat.CategoryID = cla.CategoryID) "
             "LEFT JOIN RoundTotals rt1 ON (rt1.ParticipantID = p.ParticipantID and rt1.TotalNumber = "
             ":TotalNumber1) "
             "LEFT JOIN RoundTotals rt2 ON (rt2.ParticipantID = p.ParticipantID and rt2.TotalNumber = "
             ":TotalNumber2) "
             "LEFT JOIN RoundTotals rt3 ON (rt3.ParticipantID = p.ParticipantID and rt3.TotalNumber = "
             ":TotalNumber3) "
             "LEFT JOIN RoundTotals rt4 ON (rt4.ParticipantID = p.ParticipantID and rt4.TotalNumber = "
             ":TotalNumber4) "
             "WHERE p.CompetitionID = :CompetitionID ");
}

// ---- The round chooser ---------------------------------------------------------

TRoundProposal ProposeRound(TFwCustomSQLTransaction &transaction, int competitionID, int participantID,
                            const TLongCompetitionSettings &settings, bool printMode, int currentMonth)
{
  TRoundProposal proposal;
  // Month starts as the caller's month; only print mode with week-number rounds replaces it.
  proposal.Month = currentMonth;
  if (printMode)
  {
    // Takes the highest TotalNumber of the participant's round totals, whatever its place in the
    // period order.
    std::unique_ptr<TFwQuery> query = transaction.CreateQuery(
        QStringLiteral("SELECT MAX(rt.TotalNumber) AS MaxTotalNumber FROM RoundTotals rt WHERE "
                       "rt.ParticipantID = :ParticipantID "));
    transaction.SetParamAsInteger(*query, QStringLiteral("ParticipantID"), participantID);
    query->Open();
    // MAX of no rows is NULL: a participant without results has round 0.
    proposal.Round = query->Eof() ? 0 : query->AsInteger(QStringLiteral("MaxTotalNumber"));
    query->Close();
    // Example: a highest round of 7 gives Month 7. Round 0 keeps currentMonth.
    if (settings.GetRoundType() == lcrtWeekNumber && proposal.Round > 0)
      proposal.Month = proposal.Round;
    return proposal;
  }
  // Keeps only rounds without a round total of this participant and sorts them in period order,
  // ascending, so the first row is the earliest open round. Example with start round 9 and open
  // rounds 2 and 10: the keys are 1002 and 10, so 10 is proposed.
  std::unique_ptr<TFwQuery> query = transaction.CreateQuery(QStringLiteral(
      "SELECT CASE WHEN cr.TotalNumber >= :StartNumber THEN cr.TotalNumber ELSE cr.TotalNumber + 1000 END "
      "AS SortKey, cr.TotalNumber FROM CompetitionRounds cr WHERE cr.CompetitionID = :CompetitionID and NOT "
      "EXISTS(SELECT 1 FROM RoundTotals rt WHERE rt.TotalNumber = cr.TotalNumber and   rt.ParticipantID = "
      ":ParticipantID) ORDER BY 1 ASC"));
  transaction.SetParamAsInteger(*query, QStringLiteral("StartNumber"), settings.GetStartRound());
  transaction.SetParamAsInteger(*query, QStringLiteral("CompetitionID"), competitionID);
  transaction.SetParamAsInteger(*query, QStringLiteral("ParticipantID"), participantID);
  query->Open();
  // When every round has a total, no row comes back and the proposal falls back to the start
  // round.
  proposal.Round = query->Eof() ? settings.GetStartRound() : query->AsInteger(QStringLiteral("TotalNumber"));
  query->Close();
  return proposal;
}

// The text is trimmed first: " 12 " gives 12, while "" or "x" gives -1.
int ChosenRound(const QString &text)
{
  int value = -1;
  if (!TryStrToInt(text.trimmed(), value))
    return -1;
  return value;
}

// ---- Result entry for a round ----------------------------------------------------

TParticipantResultDispatch PrepareRoundResult(TFwCustomSQLConnection &connection, int participantID,
                                              int round)
{
  TParticipantResultDispatch dispatch;
  // The result is allocated before the transaction, so the dispatch owns it on every return path.
  dispatch.Result = std::make_unique<TParticipantResult>();
  TParticipantResult &result = *dispatch.Result;
  TParticipantBO participant;
  participant.SetParticipantID(participantID);
  TCompetitionDisciplineBO discipline;
  TFwTransactionScope scope(connection);
  if (!scope->Load(participant))
    throw Exception(QStringLiteral("Deelnemer %1 bestaat niet meer.").arg(participantID));
  discipline.SetCompetitionDisciplineID(participant.GetCompetitionDisciplineID());
  // The outcome of this load is not checked; the discipline only feeds the form choice below.
  scope->Load(discipline);
  result.SetParticipantID(participantID);
  result.SetTotalNumber(round);
  // The result's key is participant and round, so each round has its own totals row.
  const bool found = scope->Load(result);
  // The transaction ends before the defaults are set, so a new result exists only in memory.
  scope.Commit();
  if (!found)
  {
    // The result form decides whether this round is ever stored.
    result.SetParticipantID(participantID);
    result.SetTotalNumber(round);
    result.SetCompleted(false);
    result.SetPrinted(false);
    // Created and Modified take one Now() value, read once.
    const TDateTime now = Now();
    result.SetCreated(now);
    result.SetModified(now);
  }
  // A round is a total of shots: clay-target disciplines have no hit-and-miss
  // form per round, so only a linked discipline changes the form.
  dispatch.Kind =
      discipline.GetMultiDiscipline() > 0 ? TResultFormKind::MultiDiscipline : TResultFormKind::Standard;
  return dispatch;
}

// ---- The previous-period values ---------------------------------------------------

void LoadPeriodTotal(TFwCustomSQLConnection &connection, int participantID, TPeriodTotalBO &periodTotal)
{
  periodTotal.SetParticipantID(participantID);
  bool found = false;
  {
    // The scope lives in its own block, so its transaction is committed and closed before the
    // defaults below are filled in.
    TFwTransactionScope scope(connection);
    found = scope->Load(periodTotal);
    scope.Commit();
  }
  if (found)
    return;
  // The period figures are the recalculation's; a row made here holds no
  // round yet.
  periodTotal.SetParticipantID(participantID);
  periodTotal.SetPeriodTotal(0);
  periodTotal.SetPeriodAverage(0);
  periodTotal.SetPeriodRoundCount(0);
  periodTotal.SetSortkey(QString());
  // Cleared previous values are NULL, which PeriodHistoryTexts turns into empty texts.
  periodTotal.ClearPreviousTotal();
  periodTotal.ClearPreviousAverage();
  periodTotal.ClearPreviousRoundCount();
}

bool ApplyPeriodHistoryTexts(TPeriodTotalBO &periodTotal, const QString &total, const QString &average,
                             const QString &roundCount, QString &error)
{
  int totalValue = 0;
  int roundsValue = 0;
  double averageValue = 0;
  const QString totalText = total.trimmed();
  const QString roundsText = roundCount.trimmed();
  QString averageText = average.trimmed();
  // A comma becomes a dot before parsing, so "7,5" is parsed as "7.5".
  averageText.replace(QLatin1Char(','), QLatin1Char('.'));
  // All three texts are checked before anything is written, so a failure leaves the row exactly as
  // it was.
  if (!totalText.isEmpty() && !TryStrToInt(totalText, totalValue))
  {
    error = QStringLiteral("'%1' is not a valid integer value").arg(totalText);
    return false;
  }
  if (!averageText.isEmpty() && !TryStrToFloat(averageText, averageValue))
  {
    // The message quotes the text as typed, with its comma, not the dot-replaced one.
    error = QStringLiteral("'%1' is not a valid floating point value").arg(average.trimmed());
    return false;
  }
  if (!roundsText.isEmpty() && !TryStrToInt(roundsText, roundsValue))
  {
    error = QStringLiteral("'%1' is not a valid integer value").arg(roundsText);
    return false;
  }
  // An empty text clears the value to NULL rather than storing 0.
  if (totalText.isEmpty())
    periodTotal.ClearPreviousTotal();
  else
    periodTotal.SetPreviousTotal(totalValue);
  if (averageText.isEmpty())
    periodTotal.ClearPreviousAverage();
  else
    periodTotal.SetPreviousAverage(averageValue);
  if (roundsText.isEmpty())
    periodTotal.ClearPreviousRoundCount();
  else
    periodTotal.SetPreviousRoundCount(roundsValue);
  return true;
}

void StorePeriodTotal(TFwCustomSQLConnection &connection, TPeriodTotalBO &periodTotal)
{
  // The store has its own scope; Commit runs only after Store returns.
  TFwTransactionScope scope(connection);
  scope->Store(periodTotal);
  scope.Commit();
}

TPeriodHistoryTexts PeriodHistoryTexts(const TPeriodTotalBO &periodTotal)
{
  // The user's format settings supply the decimal separator: an average of 7.5 shows as "7,5" for
  // a user with a comma.
  const TFormatSettings user = UserFormatSettings();
  TPeriodHistoryTexts texts;
  if (!periodTotal.IsPreviousTotalNull())
    texts.Total = FormatFloat(QStringLiteral("#0"), periodTotal.GetPreviousTotal(), user);
  if (!periodTotal.IsPreviousAverageNull())
    texts.Average = FormatFloat(QStringLiteral("#0.0"), periodTotal.GetPreviousAverage(), user);
  if (!periodTotal.IsPreviousRoundCountNull())
    texts.RoundCount = FormatFloat(QStringLiteral("#0"), periodTotal.GetPreviousRoundCount(), user);
  return texts;
}

std::optional<QChar> PeriodAverageKey(const QString &text, int caret, QChar key, QChar decimalSeparator)
{
  // Control characters such as backspace always pass, even when the text is complete, so a full
  // value can still be edited.
  if (key.category() == QChar::Other_Control)
    return key;
  const int separator = text.indexOf(decimalSeparator);
  // One decimal: once the separator has a digit after it, the text is
  // complete.
  if (separator >= 0 && separator < text.size() - 1)
    return std::nullopt;
  // Only ASCII digits pass; digits of other scripts are swallowed.
  if (key.isDigit() && key.unicode() < 128)
    return key;
  if (key == u',' || key == u'.')
  {
    // Only decimalSeparator counts as a present separator; a second one is refused.
    if (separator >= 0)
      return std::nullopt;
    // The separator may only leave room for one decimal.
    if (caret != text.size() && caret != text.size() - 1)
      return std::nullopt;
    // Whether "," or "." was typed, the given separator is inserted.
    return decimalSeparator;
  }
  return std::nullopt;
}

// ---- PDF result cards --------------------------------------------------------------

QSet<int> ParticipantsWithRoundResult(TFwCustomSQLTransaction &transaction, int competitionID, int round)
{
  QSet<int> participants;
  // The join with Participants limits the totals to this competition; the set drops duplicate IDs.
  std::unique_ptr<TFwQuery> query = transaction.CreateQuery(QStringLiteral(
      "SELECT t.ParticipantID FROM Totals t JOIN Participants p ON (p.ParticipantID = t.ParticipantID) "
      "WHERE p.CompetitionID = :CompetitionID and t.TotalNumber = :TotalNumber"));
  transaction.SetParamAsInteger(*query, QStringLiteral("CompetitionID"), competitionID);
  transaction.SetParamAsInteger(*query, QStringLiteral("TotalNumber"), round);
  for (query->Open(); !query->Eof(); query->Next())
    participants.insert(query->AsInteger(QStringLiteral("ParticipantID")));
  query->Close();
  return participants;
}
