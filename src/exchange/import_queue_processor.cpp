/*
 * Drains two database queues that outside scoring software fills, one of single shots and one of
 * finished totals, into the open competition's results. ProcessQueues loads both queues in one
 * transaction, runs every shot row and then every total row under its own savepoint, and deletes
 * the rows it is done with when it stores the queues and commits. ProcessShot and ProcessTotal
 * look the participant up with one prepared query per queue, log each outcome through the Log
 * callback and write through LaneShotRows and the totals calculators. Final shots switch to a fast
 * polling interval, which ordinary shots end once KFastPollingSpan has passed since the last final
 * event.
 */
#include "exchange/import_queue_processor.h"

#include "app/language_lazy_value_lookup.h"
#include "framework/exceptions.h"
#include "framework/firebird_error.h"
#include "framework/query.h"
#include "framework/sql_connection.h"
#include "framework/sql_transaction.h"
#include "framework/transaction_scope.h"
#include "links/lane_shot_rows.h"
#include "model/competition_bo.h"
#include "model/competition_management.h"
#include "model/disciplines.h"
#include "model/import_queue_bo.h"
#include "model/totals_bo.h"
#include "model/vn_cache.h"
#include "scoring/calculate_links.h"
#include "scoring/participant_calculate_totals.h"

#include <QElapsedTimer>

#include <algorithm>

namespace
{
// Message texts are looked up under this section, and KMessages gives the default that each name
// is asked with.
const TLanguageLazyValueLookup KTexts(QStringLiteral("forms.ImportQueue"));

struct TTextDefault
{
  const char16_t *Name;
  const char16_t *Default;
};

// The %s markers of each message are filled by Format in the order of the list it is given; for
// example, MessageImportedMatchShot takes the shot number and then the participant's name.
const TTextDefault KMessages[] = {
    {u"MessageParticipantInOtherCompetition", u"Deelnemer (%s) in andere competitie"},
    {u"MessageImportedMatchShot", u"Wedstrijdschot %s van deelnemer (%s) geimporteerd"},
    {u"MessageImportedSighterShot", u"Proefschot %s van deelnemer (%s) geimporteerd"},
    {u"MessageParticipantSerieAlreadyComplete", u"Deelnemer (%s) serie reeds compleet"},
    {u"MessageImportedFinalSightersShot", u"Finale proefschot %s van deelnemer (%s) geimporteerd"},
    {u"MessageFinalSightersShotIgnored",
     u"Finale proefschot %s genegeerd. Deelnemer (%s) niet bekend als finale deelnemer."},
    {u"MessageImportedFinalShot", u"Finaleschot %s van deelnemer (%s) geimporteerd"},
    {u"MessageFinalShotIgnored", u"Finaleschot %s genegeerd. Deelnemer (%s) niet bekend als finale deelnemer."},
    {u"MessageParticipantNotFound", u"Deelnemer (%s) niet gevonden"},
    {u"MessageError", u"Fout"},
    {u"MessageTotalCalculated", u"Totaal van deelnemer (%s) berekend"},
    {u"AreYouSureToClearTheQueue", u"Weet u zeker dat de gehele wachrij gewist mag worden"},
    {u"MessageInvalidShot", u"Schot %s met soort %s van deelnemer (%s) genegeerd: ongeldig schotnummer of soort"},
};

// Returns one row for the participant, holding the shooter's name, the Completed flag of its
// totals row for that total number, its finalist row in the row's final and that final's shot
// count. The LEFT JOINs give nulls when a row is missing, and IntOrZero turns those into 0.
// FinalID1 and FinalID2 carry the same value under two names.
const QString KShotParticipantSQL = QStringLiteral(
    "SELECT p.CompetitionID, p.RegisterID, p.ParticipantID, s.LastName, s.FirstName, t.Completed, "
    "cd.DisciplineID, ft.FinalID,  ft.FinalNumber, f.Shots AS FinalShots FROM Participants p  JOIN Shooters s "
    "ON (s.ShooterID = p.ShooterID)  JOIN Classes cl ON (cl.ClassID = p.ClassID)  JOIN Categories cat ON "
    "(cat.CategoryID = cl.CategoryID)  JOIN CompetitionDisciplines cd ON (cd.CompetitionDisciplineID = "
    "cat.CompetitionDisciplineID)  LEFT JOIN Totals t ON (t.ParticipantID = p.ParticipantID and    "
    "t.TotalNumber = :TotalNumber)  LEFT JOIN FinalTotals ft ON (ft.ParticipantID = p.ParticipantID and    "
    "ft.FinalID = :FinalID1)  LEFT JOIN Finals f ON (f.FinalID = :FinalID2) WHERE p.ParticipantID = "
    ":ParticipantID");

// Works like the shot query, but adds the category's shot counts and the competition discipline's
// multi-discipline count. LastShot is the highest shot number stored for the total, or 0 when
// there is none. TotalNumber1 and TotalNumber2 carry the same value.
const QString KTotalParticipantSQL = QStringLiteral(
    "SELECT p.CompetitionID, p.RegisterID, p.ParticipantID, s.LastName, s.FirstName, t.Completed, "
    "cd.MultiDiscipline, cat.PersonalShots, cat.TeamShots, (SELECT COALESCE(MAX(sh.ShotNumber), 0) FROM "
    "SHOTS sh   WHERE sh.ParticipantID = p.ParticipantID and sh.TotalNumber = :TotalNumber1) AS LastShot FROM "
    "Participants p  JOIN Classes cl ON (cl.ClassID = p.ClassID)  JOIN Categories cat ON (cat.CategoryID = "
    "cl.CategoryID)  JOIN CompetitionDisciplines cd ON (cd.CompetitionDisciplineID = "
    "p.CompetitionDisciplineID)  JOIN Shooters s ON (s.ShooterID = p.ShooterID)  LEFT JOIN Totals t ON "
    "(t.ParticipantID = p.ParticipantID and    t.TotalNumber = :TotalNumber2) WHERE p.ParticipantID = "
    ":ParticipantID");

// Every queue row runs under this savepoint.
const QString KRowSavepoint = QStringLiteral("IMPORT_QUEUE_ROW");

// Null columns from the LEFT JOINs read as 0, and the callers treat 0 as "none".
int IntOrZero(const TFwQuery &query, const QString &name)
{
  return query.IsNull(name) ? 0 : query.AsInteger(name);
}

QString Name(const TFwQuery &query)
{
  return query.AsString(QStringLiteral("LastName")) + QStringLiteral(", ") +
         query.AsString(QStringLiteral("FirstName"));
}

// Builds the shot to store from a queue row. The shot number is passed in because the shoot-off
// check may renumber a final shot. X and Y are set only when the row has a position.
TLaneShotValues ShotValues(const TImportShotQueueBO &row, int shotNumber)
{
  TLaneShotValues shot;
  shot.ShotNumber = shotNumber;
  shot.Value = row.GetShot();
  shot.HasPosition = !row.HasNoPosition();
  if (shot.HasPosition)
  {
    shot.X = row.GetXoffset();
    shot.Y = row.GetYoffset();
  }
  shot.HasDuration = !row.IsDurationNull();
  if (shot.HasDuration)
    shot.Duration = row.GetDuration();
  // Inner ten takes three values: -1 when the row leaves it null, otherwise 1 or 0.
  shot.InnerTen = row.IsInnerTenNull() ? -1 : (row.GetInnerTen() ? 1 : 0);
  return shot;
}

// A multi-discipline total is complete from 80 % of the shots of all its
// disciplines on, counted in whole shots so that the border is exact (96 of
// 2 x 60 completes, 95 does not).
bool MayComplete(int multiDiscipline, int personalShots, int teamShots, int lastShot)
{
  // A total with a multi-discipline count of 0 can always be completed.
  if (multiDiscipline == 0)
    return true;
  // Each of the multiDiscipline + 1 disciplines counts the larger of the personal and team shot
  // counts. The products are computed in 64 bits so that they cannot overflow int.
  const qint64 expected = qint64(multiDiscipline + 1) * std::max(personalShots, teamShots);
  // For example, multiDiscipline 2 with 40 personal and 60 team shots expects 3 x 60 = 180 shots.
  // Then 144 shots give 720 >= 720 and complete the total, while 143 give 715 and do not.
  return qint64(lastShot) * 5 >= expected * 4;
}
} // namespace

TImportQueueProcessor::TImportQueueProcessor(TFwCustomSQLConnection &connection, TCompetitionManagement *holder,
                                             TVnCompetitionCache *cache)
    : FConnection(connection), FHolder(holder), FCache(cache), FDisciplines(std::make_unique<TDisciplines>())
{
}

TImportQueueProcessor::~TImportQueueProcessor() = default;

// The default comes from KMessages, and a name not listed there serves as its own default.
QString TImportQueueProcessor::Text(const QString &name)
{
  for (const TTextDefault &text : KMessages)
    if (name == QStringView(text.Name))
      return KTexts.GetText(name, QString::fromUtf16(text.Default));
  return KTexts.GetText(name, name);
}

void TImportQueueProcessor::RegisterTexts()
{
  // Asks the lookup once for every message with its default, so each name reaches the lookup
  // before any row has needed it.
  for (const TTextDefault &text : KMessages)
    KTexts.GetText(QString::fromUtf16(text.Name), QString::fromUtf16(text.Default));
}

void TImportQueueProcessor::TakeDisciplines(TVnCache &cache)
{
  // The copy is made under the cache's lock, which is held only for the copy. FDisciplines is
  // replaced only after the copy succeeds, so a failing copy leaves the old disciplines in use.
  auto disciplines = std::make_unique<TDisciplines>();
  {
    TVnCacheLocker<TVnCache> lock(cache);
    disciplines->Assign(cache.GetDisciplines());
  }
  FDisciplines = std::move(disciplines);
}

void TImportQueueProcessor::SetUserInterval(int milliseconds)
{
  // A request below KMinimumInterval is raised to KMinimumInterval.
  const int interval = std::max(milliseconds, KMinimumInterval);
  // While fast polling the user's choice waits until it ends.
  if (FFastPolling)
    FSavedInterval = interval;
  else
    FInterval = interval;
}

qint64 TImportQueueProcessor::Ticks() const
{
  // Returns milliseconds: from the TickCount hook when it is set, otherwise the time since the
  // first call without it, on one monotonic clock shared by every processor.
  if (TickCount)
    return TickCount();
  static QElapsedTimer clock;
  if (!clock.isValid())
    clock.start();
  return clock.elapsed();
}

void TImportQueueProcessor::BeginFastPolling()
{
  // Only the first final event saves the interval. Later ones just move the start of the span, so
  // a run of final shots keeps fast polling on.
  if (!FFastPolling)
  {
    FFastPolling = true;
    FSavedInterval = FInterval;
    FInterval = KFastInterval;
  }
  FLastFinalEvent = Ticks();
}

void TImportQueueProcessor::EndFastPollingWhenDue()
{
  // This is checked only when a sighter or match shot is processed, so fast polling lasts until
  // such a shot arrives more than KFastPollingSpan after the last final event.
  if (FFastPolling && Ticks() - FLastFinalEvent > KFastPollingSpan)
  {
    FInterval = FSavedInterval;
    FFastPolling = false;
  }
}

void TImportQueueProcessor::AddLog(int startNumber, const QString &text, int level)
{
  if (Log)
    Log(startNumber, text, level);
}

int TImportQueueProcessor::CompetitionID() const
{
  // Without a holder, the global competition management supplies the open competition.
  TCompetitionManagement &holder = FHolder ? *FHolder : CompetitionManagement();
  return holder.GetCompetition().GetCompetitionID();
}

void TImportQueueProcessor::ClearQueues()
{
  // Both queues are emptied in one transaction, so on an error neither is cleared.
  TFwTransactionScope scope(FConnection);
  scope->ExecSQL(QStringLiteral("DELETE FROM ImportShotQueue"));
  scope->ExecSQL(QStringLiteral("DELETE FROM ImportTotalQueue"));
  scope.Commit();
}

void TImportQueueProcessor::ProcessQueues()
{
  TFwTransactionScope scope(FConnection);
  TFwCustomSQLTransaction &transaction = *scope;
  TImportTotalsQueue totals;
  TImportShotsQueue shots;
  transaction.Load(totals);
  transaction.Load(shots);
  // Counts every row loaded, whatever the pass then does with it.
  FLastPassRowCount = totals.GetCount() + shots.GetCount();
  if (AfterLoad)
    AfterLoad();

  // Each row applies fully or not at all: its writes run under a savepoint
  // that a failure rolls back to, and the pass goes on with the next row.
  const auto processRows = [&](auto &queue, const QString &sql, auto process)
  {
    if (queue.GetCount() == 0)
      return;
    // One prepared query serves every row of the queue, and each row sets its parameters and opens
    // it again.
    const std::unique_ptr<TFwQuery> participant = transaction.CreateQuery(sql);
    // Once FRunning turns false, rows not yet reached stay unmarked and remain queued for a later
    // pass.
    for (int i = 0; i < queue.GetCount() && FRunning; ++i)
    {
      auto *row = queue.GetItem(i);
      bool succeeded = false;
      bool conflict = false;
      transaction.Savepoint(KRowSavepoint);
      try
      {
        // A Warning outcome counts as not succeeded.
        succeeded = process(*participant, *row) == TOutcome::Success;
        // The query is closed before the savepoint is released or rolled back, so the next row can
        // open it again.
        if (participant->IsOpen())
          participant->Close();
        transaction.ReleaseSavepoint(KRowSavepoint);
      }
      catch (const Exception &error)
      {
        if (participant->IsOpen())
          participant->Close();
        transaction.RollbackToSavepoint(KRowSavepoint);
        // Only Exception is caught here. Anything else leaves the pass, and the scope rolls all of
        // it back.
        AddLog(0, Text(QStringLiteral("MessageError")) + u' ' + error.Message(), KError);
        // Another workstation changed the row's team (a team mate stored)
        // after this pass began: the row is sound and works in the next
        // pass's new snapshot, so it is never dropped for this.
        const auto *firebird = dynamic_cast<const EFirebirdError *>(&error);
        conflict = firebird && firebird->IsUpdateConflict();
      }
      // Every success is removed. A warning or an error is removed only when FRemoveOnlySucceeded
      // is off, and an update conflict never is.
      if (succeeded || (!FRemoveOnlySucceeded && !conflict))
        row->MarkDeleted();
    }
  };
  // Shots go first, so a total in the same pass counts in its LastShot the shots that this pass
  // stored.
  processRows(shots, KShotParticipantSQL, [&](TFwQuery &participant, const TImportShotQueueBO &row)
              { return ProcessShot(transaction, participant, row); });
  processRows(totals, KTotalParticipantSQL, [&](TFwQuery &participant, const TImportTotalQueueBO &row)
              { return ProcessTotal(transaction, participant, row); });

  // Deleted by key: rows that arrived after the load stay queued.
  transaction.Store(shots);
  transaction.Store(totals);
  scope.Commit();
}

TImportQueueProcessor::TOutcome TImportQueueProcessor::ProcessShot(TFwCustomSQLTransaction &transaction,
                                                                   TFwQuery &participant,
                                                                   const TImportShotQueueBO &row)
{
  const int participantID = row.GetParticipantID();
  const int totalNumber = row.GetTotalNumber();
  const int finalID = row.GetFinalID();
  participant.SetParamAsInteger(QStringLiteral("ParticipantID"), participantID);
  participant.SetParamAsInteger(QStringLiteral("TotalNumber"), totalNumber);
  // The final's id goes under both parameter names. A row without a final makes both null, so the
  // finalist and final joins find nothing and the final fields read as 0.
  for (const QString &name : {QStringLiteral("FinalID1"), QStringLiteral("FinalID2")})
  {
    if (row.FieldByName(u"FinalID").IsNull())
      participant.SetParamNull(name);
    else
      participant.SetParamAsInteger(name, finalID);
  }
  participant.Open();
  if (participant.Eof())
  {
    // An unknown participant is logged with start number 0 and "participant - total" in place of a
    // name.
    AddLog(0,
           Format(Text(QStringLiteral("MessageParticipantNotFound")),
                  {QString::number(participantID) + QStringLiteral(" - ") + QString::number(totalNumber)}),
           KWarning);
    return TOutcome::Warning;
  }
  const QString name = Name(participant);
  const int registerID = IntOrZero(participant, QStringLiteral("RegisterID"));
  // Rows for a participant of another competition are only warned about and never stored.
  if (participant.AsInteger(QStringLiteral("CompetitionID")) != CompetitionID())
  {
    AddLog(registerID, Format(Text(QStringLiteral("MessageParticipantInOtherCompetition")), {name}), KWarning);
    return TOutcome::Warning;
  }
  const QString shotNumber = QString::number(row.GetShotNumber());
  // Event types from KSighterShot to KFinalShot pass the check below. The switch sends any type
  // that is not one of its first three cases to the final-shot branch.
  const int eventType = row.GetEventType();
  // Outside software may send what no table takes.
  if (row.GetShotNumber() < 1 || eventType < KSighterShot || eventType > KFinalShot)
  {
    AddLog(registerID,
           Format(Text(QStringLiteral("MessageInvalidShot")), {shotNumber, QString::number(eventType), name}),
           KWarning);
    return TOutcome::Warning;
  }
  const int disciplineID = participant.AsInteger(QStringLiteral("DisciplineID"));
  const TDisciplineBO *discipline = FDisciplines->FindByDisciplineID(disciplineID);
  // A discipline missing from the copy taken by TakeDisciplines throws, which rolls this row back
  // and logs it as an error.
  if (!discipline)
    throw Exception(QStringLiteral("Discipline with ID ") + QString::number(disciplineID) +
                    QStringLiteral(" couldn't be found!"));
  // A null Completed means the LEFT JOIN found no totals row for this total number, and such a row
  // is created before the first sighter or match shot.
  const bool hasTotals = !participant.IsNull(QStringLiteral("Completed"));
  const bool completed = hasTotals && participant.AsBoolean(QStringLiteral("Completed"));
  const int finalistID = IntOrZero(participant, QStringLiteral("FinalID"));
  const int finalNumber = IntOrZero(participant, QStringLiteral("FinalNumber"));
  const int finalShots = IntOrZero(participant, QStringLiteral("FinalShots"));
  // The query is closed before the stores run their own statements in the transaction.
  participant.Close();
  const TLaneShotValues shot = ShotValues(row, row.GetShotNumber());

  switch (eventType)
  {
  case KSighterShot:
    EndFastPollingWhenDue();
    if (!hasTotals)
      LaneShotRows::CreateTotals(transaction, participantID, totalNumber);
    LaneShotRows::StoreSighterShot(transaction, discipline, participantID, totalNumber, shot);
    AddLog(registerID, Format(Text(QStringLiteral("MessageImportedSighterShot")), {shotNumber, name}),
           KInformation);
    return TOutcome::Success;
  case KMatchShot:
    EndFastPollingWhenDue();
    if (completed)
    {
      // For a completed series, StoreShot is called with true. A false result is reported as the
      // series being complete already, and the shot is then not counted as imported.
      if (!LaneShotRows::StoreShot(transaction, discipline, participantID, totalNumber, shot, true))
      {
        AddLog(registerID, Format(Text(QStringLiteral("MessageParticipantSerieAlreadyComplete")), {name}),
               KWarning);
        return TOutcome::Warning;
      }
    }
    else
    {
      if (!hasTotals)
        LaneShotRows::CreateTotals(transaction, participantID, totalNumber);
      LaneShotRows::StoreShot(transaction, discipline, participantID, totalNumber, shot, false);
    }
    AddLog(registerID, Format(Text(QStringLiteral("MessageImportedMatchShot")), {shotNumber, name}),
           KInformation);
    return TOutcome::Success;
  case KFinalSighterShot:
    // Fast polling starts for every final event, including shots that are then ignored.
    BeginFastPolling();
    // The shot is stored only for a participant with a finalist row in this final and a final
    // number above 0.
    if (finalistID > 0 && finalNumber > 0)
    {
      LaneShotRows::StoreFinalSighterShot(transaction, discipline, finalistID, finalNumber, shot);
      AddLog(registerID, Format(Text(QStringLiteral("MessageImportedFinalSightersShot")), {shotNumber, name}),
             KInformation);
      return TOutcome::Success;
    }
    AddLog(registerID, Format(Text(QStringLiteral("MessageFinalSightersShotIgnored")), {shotNumber, name}),
           KWarning);
    return TOutcome::Warning;
  default: // KFinalShot
    BeginFastPolling();
    if (finalistID > 0 && finalNumber > 0)
    {
      StoreFinalOrShootOffShot(transaction, discipline, finalistID, finalNumber, finalShots, row);
      AddLog(registerID, Format(Text(QStringLiteral("MessageImportedFinalShot")), {shotNumber, name}),
             KInformation);
      return TOutcome::Success;
    }
    AddLog(registerID, Format(Text(QStringLiteral("MessageFinalShotIgnored")), {shotNumber, name}), KWarning);
    return TOutcome::Warning;
  }
}

void TImportQueueProcessor::StoreFinalOrShootOffShot(TFwCustomSQLTransaction &transaction,
                                                     const TDisciplineBO *discipline, int finalID,
                                                     int finalNumber, int finalShots,
                                                     const TImportShotQueueBO &row)
{
  // The shoot-off check decides the number the shot is stored under and whether it belongs to a
  // shoot-off. The row's own shot number only feeds that check.
  const TShootOffDecision decision =
      LaneShotRows::CheckShootOff(transaction, finalID, finalNumber, row.GetShotNumber());
  const TLaneShotValues shot = ShotValues(row, decision.ShotNumber);
  if (decision.IsShootOff)
    LaneShotRows::StoreFinalShootOffShot(transaction, discipline, finalID, finalNumber, shot,
                                         decision.ShootOffNumber);
  else
    LaneShotRows::StoreFinalShot(transaction, discipline, finalID, finalNumber, shot, finalShots);
}

TImportQueueProcessor::TOutcome TImportQueueProcessor::ProcessTotal(TFwCustomSQLTransaction &transaction,
                                                                    TFwQuery &participant,
                                                                    const TImportTotalQueueBO &row)
{
  const int participantID = row.GetParticipantID();
  const int totalNumber = row.GetTotalNumber();
  participant.SetParamAsInteger(QStringLiteral("ParticipantID"), participantID);
  participant.SetParamAsInteger(QStringLiteral("TotalNumber1"), totalNumber);
  participant.SetParamAsInteger(QStringLiteral("TotalNumber2"), totalNumber);
  participant.Open();
  if (participant.Eof())
  {
    // Logged like an unknown participant's shot, so a row that stays
    // queued is seen.
    AddLog(0,
           Format(Text(QStringLiteral("MessageParticipantNotFound")),
                  {QString::number(participantID) + QStringLiteral(" - ") + QString::number(totalNumber)}),
           KWarning);
    return TOutcome::Warning;
  }
  const QString name = Name(participant);
  const int registerID = IntOrZero(participant, QStringLiteral("RegisterID"));
  if (participant.AsInteger(QStringLiteral("CompetitionID")) != CompetitionID())
  {
    AddLog(registerID, Format(Text(QStringLiteral("MessageParticipantInOtherCompetition")), {name}), KWarning);
    return TOutcome::Warning;
  }
  // A total that is already complete gets a warning and changes nothing.
  if (!participant.IsNull(QStringLiteral("Completed")) && participant.AsBoolean(QStringLiteral("Completed")))
  {
    AddLog(registerID, Format(Text(QStringLiteral("MessageParticipantSerieAlreadyComplete")), {name}),
           KWarning);
    return TOutcome::Warning;
  }
  const bool mayComplete =
      MayComplete(IntOrZero(participant, QStringLiteral("MultiDiscipline")),
                  IntOrZero(participant, QStringLiteral("PersonalShots")),
                  IntOrZero(participant, QStringLiteral("TeamShots")), IntOrZero(participant, QStringLiteral("LastShot")));
  participant.Close();
  // Below the 80 % border the totals row is not marked complete, but links are still recalculated
  // and the total is still logged as calculated.
  if (mayComplete)
  {
    TTotalsBO totals;
    totals.SetParticipantID(participantID);
    totals.SetTotalNumber(totalNumber);
    // A missing totals row is created here with Printed off and both times set to now. An existing
    // row keeps its fields and only gets Completed set.
    if (!transaction.Load(totals))
    {
      const TDateTime now = Now();
      totals.SetPrinted(false);
      totals.SetCreated(now);
      totals.SetModified(now);
    }
    totals.SetCompleted(true);
    transaction.Store(totals);
    // The participant's totals are recalculated after Completed is stored, within the same row
    // savepoint.
    TParticipantCalculateTotals(FHolder, FCache).Execute(transaction, participantID, totalNumber);
  }
  TCalculateLinks(FHolder, FCache).Execute(transaction, participantID, totalNumber);
  AddLog(registerID, Format(Text(QStringLiteral("MessageTotalCalculated")), {name}), KInformation);
  return TOutcome::Success;
}
