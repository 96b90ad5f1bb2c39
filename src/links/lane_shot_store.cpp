/*
 * Stores what the lanes report. Each shot or total is first written to the event log and then run
 * through StoreEvent and RunEvent. StoreEvent rethrows passing database failures so the lane tries
 * again and sets other failures aside. RunEvent keeps lane events from nesting and repaints the
 * lanes afterwards. Shots become rows through StoreShotRows, either at once or on a worker pool
 * whose outcome comes back through TLinkHandOver. Totals complete the Totals row, recalculate and
 * may print. Any step can set FSetAsideReason to have the event's line set aside once the event
 * ends.
 */
#include "links/lane_shot_store.h"

#include "app/folders.h"
#include "app/language_lazy_value_lookup.h"
#include "app/logger.h"
#include "app/main_window_services.h"
#include "framework/exceptions.h"
#include "framework/firebird_error.h"
#include "framework/sql_connection.h"
#include "framework/sql_store_exception.h"
#include "framework/sql_transaction.h"
#include "framework/transaction_scope.h"
#include "links/haering_channels.h"
#include "links/haering_link_item.h"
#include "links/intarso_settings.h"
#include "links/lane_journal.h"
#include "links/lane_set_aside.h"
#include "links/lane_store_pool.h"
#include "links/link_hand_over.h"
#include "model/competition_bo.h"
#include "model/competition_management.h"
#include "model/disciplines.h"
#include "model/liga_participant_bo.h"
#include "model/open_match_competition_settings.h"
#include "model/score_form_settings.h"
#include "model/totals_bo.h"
#include "reportengine/report_print.h"
#include "scoring/calculate_links.h"
#include "scoring/participant_calculate_totals.h"
#include "scoring/pooled_statement.h"
#include "setup/lane_occupation_bo.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <exception>
#include <optional>

// The event log's name in the program's write folder, used when the constructor gets no log file
// name.
const QString TLaneShotStore::KEventLogName = QStringLiteral("HaeringData.log");

namespace
{
// The progress texts live in the section of the window that shows them.
const TLanguageLazyValueLookup KIntarsoTexts(QStringLiteral("forms.intarsomain"));
const TLanguageLazyValueLookup KHaeringTexts(QStringLiteral("forms.haeringmain"));

struct TTextDefault
{
  const char16_t *Name;
  const char16_t *Default;
};

// The fallback text for each message name. Both window sections use this one table, and
// RegisterTexts hands every entry to both of them.
const TTextDefault KTexts[] = {
    {u"MessageParticipantNotFound", u"Deelnemer (%s) niet gevonden"},
    {u"MessageParticipantInOtherCompetition", u"Deelnemer (%s) in andere competitie"},
    {u"MessageImportedMatchShot", u"Wedstrijdschot %s van deelnemer (%s) geimporteerd"},
    {u"MessageParticipantSerieAlreadyComplete", u"Deelnemer (%s) serie reeds compleet"},
    {u"MessageTotalCalculated", u"Totaal van deelnemer (%s) berekend"},
    {u"MessageDisciplineNotFound", u"Discipline %s van deelnemer (%s) niet gevonden, schot niet opgeslagen"},
    {u"MessageFinalShotIgnored", u"Finaleschot %s van deelnemer (%s) genegeerd: geen finalist"},
    {u"MessageLaneInDepartment", u"Baan %s hoort bij afdeling %s: schoten en totalen worden niet opgeslagen"},
    {u"MessageEventFailed", u"Baan %s: gebeurtenis niet opgeslagen (%s)"},
    {u"MessageStoreDelayed", u"Baan %s: opslaan vertraagd (%s), wordt opnieuw geprobeerd"},
    {u"MessageStoreResumed", u"Baan %s: opslaan hervat"},
    {u"MessageSetAside", u"Baan %s: bericht apart gezet (%s)"},
    {u"MessageNoParticipantOnLane", u"Baan %s heeft geen deelnemer"},
    {u"MessageLaneTotalDiffers", u"Totaal %s van baan %s wijkt af van de opgeslagen schoten (%s)"},
    {u"MessageUnreadable", u"Bericht onleesbaar"},
    {u"MessageStoreClosed", u"Baan %s: opslaan gestopt voordat het bericht was opgeslagen"},
};

// A linear search of the table; an unknown name gives an empty default.
QString Default(const QString &name)
{
  for (const TTextDefault &text : KTexts)
    if (name == QStringView(text.Name))
      return QString::fromUtf16(text.Default);
  return QString();
}

// A message of the lane window of that kind; needs no store, so work that
// may outlive the store can word its message when it is needed.
QString KindMessage(TLaneWindowKind kind, const QString &name, std::initializer_list<QVariant> args)
{
  const TLanguageLazyValueLookup &texts = kind == TLaneWindowKind::Intarso ? KIntarsoTexts : KHaeringTexts;
  return Format(texts.GetText(name, Default(name)), args);
}

QString Tenths(double value)
{
  // Truncates to whole tenths. The added 0.001 absorbs floating error, so a 9.7 stored slightly
  // low still gives 97, not 96.
  return IntToStr(Trunc(value * 10 + 0.001));
}

// The first line of an error: the database's own words without the detail.
QString FirstLine(const QString &text)
{
  // Keeps only the text before the first newline, trimmed; a text without a newline is kept whole.
  const qsizetype end = text.indexOf(QLatin1Char('\n'));
  return (end < 0 ? text : text.left(end)).trimmed();
}

QString Name(const QString &lastName, const QString &firstName)
{
  return lastName + QStringLiteral(", ") + firstName;
}

// The highest number of shots a multi-discipline participant's total needs
// before it counts as complete.
bool TotalComplete(int multiDiscipline, int personalShots, int teamShots, int teamID, int lastShot)
{
  // Zero or below means the total is not multi-discipline, and any total then counts as complete.
  if (multiDiscipline <= 0)
    return true;
  // A team member needs the larger of the personal and team shot counts. Example: multiDiscipline
  // 1, personal 20, team 30 and a team ID: expected is 2 × 30 = 60. LastShot 48 then completes
  // (240 ≥ 240) and 47 does not.
  const int perDiscipline = teamID >= 1 ? std::max(personalShots, teamShots) : personalShots;
  const int expected = (multiDiscipline + 1) * perDiscipline;
  // 80 % of the expected shots, counted in whole shots to avoid a rounding
  // step at the border (32 of 40 completes, 31 does not).
  return lastShot * 5 >= expected * 4;
}
} // namespace

// The set-aside file lives in the event log's folder, whatever log name is used, and the journal
// shares the same logger. Disciplines and settings start as new, unloaded objects until
// ActivateCompetition fills them.
TLaneShotStore::TLaneShotStore(TLaneWindowKind kind, TFwCustomSQLConnection &connection,
                               const QString &logFileName, TCompetitionManagement *holder,
                               TVnCompetitionCache *cache, std::function<QDateTime()> clock)
    : FKind(kind), FConnection(connection), FHolder(holder), FCache(cache),
      FLog(std::make_shared<TCvLogger>(
          logFileName.isEmpty() ? TProgramFileLocation::Default().WritePath(KEventLogName) : logFileName,
          std::move(clock))),
      FJournal(std::make_shared<TLaneJournal>(FLog)),
      FSetAside(std::make_unique<TLaneSetAside>(
          QFileInfo(FLog->FileName()).dir().filePath(TLaneSetAside::KFileName))),
      FDisciplines(std::make_shared<TDisciplines>()),
      FSettings(std::make_unique<TOpenMatchCompetitionSettings>())
{
}

TLaneShotStore::~TLaneShotStore() = default;

namespace
{
// The database's error behind a failed store: the row writer wraps it in
// its own error and keeps the status codes.
std::optional<EFirebirdError> DatabaseError(const std::exception_ptr &error)
{
  // Rethrows the error in order to sort it by type. A database error is copied out. A store error
  // is rebuilt as a database error only when it kept status codes. Anything else gives nullopt.
  try
  {
    std::rethrow_exception(error);
  }
  catch (const EFirebirdError &firebird)
  {
    return firebird;
  }
  catch (const EFwSQLStoreException &store)
  {
    if (!store.GetOriginalCodes().empty())
      return EFirebirdError(store.Message(), store.GetOriginalCodes());
  }
  catch (...)
  {
  }
  return std::nullopt;
}
} // namespace

namespace
{
// Runs a transaction once more at once when another workstation's change of
// the same rows made it fail; a lock held longer than the time-out goes back
// to the caller.
void RunRetryingConflictsOnce(const std::function<void()> &work)
{
  // Attempts 1 and 2 that end in an update conflict without a lock time-out are run again. The
  // third attempt's error, like any other error, is rethrown unchanged.
  for (int attempt = 1;; ++attempt)
  {
    try
    {
      work();
      return;
    }
    catch (const std::exception &)
    {
      // The row writer wraps the database's error in its own.
      const std::optional<EFirebirdError> error = DatabaseError(std::current_exception());
      if (!error || !error->IsUpdateConflict() || error->HasCode(EFirebirdError::KLockTimeout) ||
          attempt >= 3)
        throw;
    }
  }
}
} // namespace

QString TLaneShotStore::EventLogFileName() const
{
  return FLog->FileName();
}

TCompetitionManagement &TLaneShotStore::Holder() const
{
  // Without a holder, the program's own competition management is used.
  return FHolder ? *FHolder : CompetitionManagement();
}

int TLaneShotStore::CompetitionID() const
{
  return Holder().GetCompetition().GetCompetitionID();
}

void TLaneShotStore::ActivateCompetition()
{
  // Both objects are loaded before they replace the current ones, so a failed load keeps the
  // previous disciplines and settings. Jobs already handed out keep their own share of the old
  // disciplines.
  auto disciplines = std::make_unique<TDisciplines>();
  auto settings = std::make_unique<TOpenMatchCompetitionSettings>();
  settings->SetCompetitionID(CompetitionID());
  TFwTransactionScope scope(FConnection);
  scope->Load(*disciplines);
  // Settings are loaded only for a competition ID above zero.
  if (settings->GetCompetitionID() > 0)
    scope->Load(*settings);
  scope.Commit();
  FDisciplines = std::move(disciplines);
  FSettings = std::move(settings);
}

QString TLaneShotStore::Text(const QString &name, const QString &defaultText) const
{
  return (FKind == TLaneWindowKind::Intarso ? KIntarsoTexts : KHaeringTexts).GetText(name, defaultText);
}

void TLaneShotStore::RegisterTexts()
{
  // Asks each lookup for every name with its default and discards the result, so both sections
  // have been asked for each name before any message needs it.
  for (const TLanguageLazyValueLookup *texts : {&KIntarsoTexts, &KHaeringTexts})
    for (const TTextDefault &text : KTexts)
      texts->GetText(QString::fromUtf16(text.Name), QString::fromUtf16(text.Default));
}

void TLaneShotStore::Report(int kind, int lane, int registerID, const QString &text)
{
  // Without a progress callback the report is dropped.
  if (Callbacks.Progress)
    Callbacks.Progress(kind, lane, registerID, text);
}

QString TLaneShotStore::Message(const QString &name, std::initializer_list<QVariant> args) const
{
  return KindMessage(FKind, name, args);
}

void TLaneShotStore::ReportText(int kind, int lane, int registerID, const QString &name,
                                std::initializer_list<QVariant> args)
{
  Report(kind, lane, registerID, Message(name, args));
}

void TLaneShotStore::WriteLog(const QString &line)
{
  FLog->WriteLine(line, true);
}

QString TLaneShotStore::ShotLogLine(int lane, int time, double value, int shotNumber, double x, double y,
                                    quint8 kind)
{
  // Kinds 0, 1 and 2 choose the suffix, and any higher kind gets none. Lane 3, time 12, value 9.7
  // and shot 4 give "Log=SE; C=3; TM=12; SS=97; SNr=4; X=...".
  static const QString kinds[] = {QStringLiteral("; PT=Sighters"), QStringLiteral("; PT=Qualification"),
                                  QStringLiteral("; PT=Final")};
  return QStringLiteral("Log=SE; C=") + IntToStr(lane) + QStringLiteral("; TM=") + IntToStr(time) +
         QStringLiteral("; SS=") + Tenths(value) + QStringLiteral("; SNr=") + IntToStr(shotNumber) +
         QStringLiteral("; X=") + FormatFloat(QStringLiteral("#0.###"), x) + QStringLiteral("; Y=") +
         FormatFloat(QStringLiteral("#0.###"), y) + (kind <= 2 ? kinds[kind] : QString());
}

QString TLaneShotStore::TotalLogLine(int lane, double total)
{
  // The total is written in tenths: 95.3 becomes T=953.
  return QStringLiteral("Log=PT; C=") + IntToStr(lane) + QStringLiteral("; T=") + Tenths(total);
}

void TLaneShotStore::RunEvent(const std::function<void()> &event)
{
  // A repaint may let pending messages run, and so the next lane event; it
  // must find this one finished, never half done.
  if (FBusy)
    throw Exception(QStringLiteral("A lane event arrived while another was being stored"));
  // The flag and the repaint state are set at the start, so lanes queued by an earlier event
  // cannot leak into this one.
  FBusy = true;
  FRepaint.clear();
  FRepaintAll = false;
  std::exception_ptr error;
  try
  {
    event();
  }
  catch (...)
  {
    error = std::current_exception();
  }
  // The busy flag drops and the repaint list is taken out and cleared before any callback runs, so
  // an event started by a repaint finds fresh state.
  FBusy = false;
  const std::vector<int> lanes = std::move(FRepaint);
  const bool all = FRepaintAll;
  FRepaint.clear();
  FRepaintAll = false;
  // A lane state changed before a failed store stays changed, so it is shown
  // all the same; the store's error is the one the manager gets.
  try
  {
    // One repaint of all lanes replaces the per-lane repaints. A repaint error is rethrown only
    // when the event itself succeeded.
    if (all)
    {
      if (Callbacks.RepaintAll)
        Callbacks.RepaintAll();
    }
    else if (Callbacks.RepaintLane)
      for (const int lane : lanes)
        Callbacks.RepaintLane(lane);
  }
  catch (...)
  {
    if (!error)
      throw;
  }
  if (error)
    std::rethrow_exception(error);
}

std::unique_ptr<TFwCustomSQLTransaction> TLaneShotStore::EventTransaction(TFwCustomSQLConnection &connection,
                                                                          bool readCommitted)
{
  std::unique_ptr<TFwCustomSQLTransaction> transaction = connection.CreateTransaction();
  // Another workstation holding the participant's totals row must not hold
  // this window (and every lane) for longer than this.
  transaction->SetLockTimeout(KLockTimeout);
  // A snapshot cannot write a row another workstation changed after it
  // began: under a workstation that updates the participant's totals row
  // without pause (the shot's trigger writes that row), nearly every try
  // ends in an update conflict, and the lane falls ever further behind.
  // Read committed writes on the last committed version instead.
  if (readCommitted)
    transaction->SetIsolationLevel(1);
  return transaction;
}

bool TLaneShotStore::IsPassingError(const std::exception_ptr &error)
{
  const std::optional<EFirebirdError> firebird = DatabaseError(error);
  // Update conflicts, network errors, lock time-outs and database shutdown count as passing
  // errors. Each of them can clear up by itself, so the message is retried rather than set aside.
  return firebird && (firebird->IsUpdateConflict() || firebird->IsNetworkError() ||
                      firebird->HasCode(EFirebirdError::KLockTimeout) ||
                      firebird->HasCode(EFirebirdError::KDatabaseShutdown));
}

bool TLaneShotStore::StoreDelayedOn(int lane) const
{
  // A lane is added only when it is not yet present, so each lane appears at most once.
  return std::find(FDelayedLanes.begin(), FDelayedLanes.end(), lane) != FDelayedLanes.end();
}

void TLaneShotStore::StoreEvent(int lane, const QString &line, const std::function<void()> &event)
{
  // Clears the delayed mark after a store that did not fail with a passing error, and tells of the
  // resumption once.
  const auto resumed = [&]
  {
    if (!StoreDelayedOn(lane))
      return;
    std::erase(FDelayedLanes, lane);
    ReportText(KWarning, lane, -1, QStringLiteral("MessageStoreResumed"), {IntToStr(lane)});
    if (Callbacks.StoreResumed)
      Callbacks.StoreResumed(lane);
  };
  // A lane event started by a repaint inside this one (see RunEvent) keeps
  // its reason apart and gives this one's back.
  const QString outer = std::exchange(FSetAsideReason, QString());
  try
  {
    event();
  }
  catch (...)
  {
    FSetAsideReason = outer;
    const std::exception_ptr error = std::current_exception();
    // Only the first line of the error message becomes the reason, both in the report and in the
    // set-aside file.
    const QString reason = FirstLine(ExceptionMessage(error));
    if (IsPassingError(error))
    {
      // Told once; the lane tries again and says so in its own log.
      if (!StoreDelayedOn(lane))
      {
        FDelayedLanes.push_back(lane);
        ReportText(KError, lane, -1, QStringLiteral("MessageStoreDelayed"), {IntToStr(lane), reason});
      }
      if (Callbacks.StoreDelayed)
        Callbacks.StoreDelayed(lane, reason);
      // Rethrown to the lane so that it keeps the message and offers it again; nothing is set
      // aside.
      throw;
    }
    // Nothing of it was stored: kept for the operator, never dropped.
    ReportText(KError, lane, -1, QStringLiteral("MessageEventFailed"), {IntToStr(lane), reason});
    PutAside(lane, line, reason);
    // A failure that is not passing still ends the delay, because the database answered. The
    // message is parked and the exception is swallowed.
    resumed();
    return;
  }
  // The reason that an inner step set is taken and the outer one restored. A non-empty reason sets
  // the message aside even though its transaction committed.
  const QString reason = std::exchange(FSetAsideReason, outer);
  resumed();
  if (!reason.isEmpty())
    PutAside(lane, line, reason);
}

void TLaneShotStore::PutAside(int lane, const QString &line, const QString &reason)
{
  // Raises when the file cannot be written: the lane then offers the
  // message again rather than lose it.
  FSetAside->Add(lane, line, reason);
  if (Callbacks.SetAside)
    Callbacks.SetAside(lane, reason);
}

void TLaneShotStore::SetAsideMessage(int lane, const QString &line, const QString &reason)
{
  // The log line is written before the set-aside entry, as for every other event.
  WriteLog(line);
  PutAside(lane, line, reason);
}

void TLaneShotStore::HandleShotEvent(int lane, int shotNumber, double value, double x, double y, int time,
                                     quint8 kind)
{
  const TLaneRecordRef record = Callbacks.FindLane ? Callbacks.FindLane(lane) : TLaneRecordRef();
  // A qualification shot on a lane that has a final becomes a final shot, and is logged with the
  // Final suffix.
  if (record.Found() && kind == 1 && record.LinkItem->GetFinalID() > 0)
    kind = 2;
  // The line goes to the log first: a replay of the log repeats a shot that
  // could not be stored.
  const QString line = ShotLogLine(lane, time, value, shotNumber, x, y, kind);
  WriteLog(line);
  if (Callbacks.EventEntry)
    Callbacks.EventEntry(lane, line);
  if (!record.Found())
  {
    if (record.OtherDepartment > 0)
      ReportText(KWarning, lane, -1, QStringLiteral("MessageLaneInDepartment"),
                 {IntToStr(lane), IntToStr(record.OtherDepartment)});
    // A lane in another department is only reported. A lane that is not found at all is ignored
    // silently, and nothing is set aside.
    return;
  }
  // A shot of a lane message is stored by the workers; its outcome is told
  // when it comes back.
  std::optional<TShotJob> elsewhere;
  StoreEvent(lane, line,
             [&]
             {
               RunEvent(
                   [&]
                   {
                     if (record.Connected)
                       *record.Connected = true;
                     THaeringLinkItem &item = *record.LinkItem;
                     const bool final = item.GetFinalID() > 0;
                     // Kind 0 gives status 1, kind 1 without a final gives 2, and anything else
                     // gives 3. The lane is queued for a repaint only when its status changes.
                     const quint8 status = kind == 0 ? 1 : (kind == 1 ? (final ? 3 : 2) : 3);
                     if (*record.Status != status)
                     {
                       *record.Status = status;
                       FRepaint.push_back(lane);
                     }
                     int number = shotNumber;
                     // Numbers of non-sighter shots are shifted by the lane's start shot:
                     // StartShotNr 11 and lane shot 3 give shot 13. Sighters keep the lane's
                     // number.
                     if (status != 1)
                       number += item.StartShotNr - 1;
                     const quint8 storeKind = kind == 0   ? (final ? KStoreFinalSighter : KStoreSighter)
                                              : kind == 1 ? (final ? KStoreFinal : KStoreMatch)
                                                          : KStoreFinal;
                     // A number of 0 or below after the shift stores nothing. A lane without a
                     // participant stores nothing either: a dummy lane drops the shot silently,
                     // while any other lane sets the shot aside.
                     if (item.GetParticipantID() > 0 && number > 0)
                     {
                       TLaneShotValues shot;
                       shot.ShotNumber = number;
                       shot.Value = value;
                       shot.X = x;
                       shot.Y = y;
                       shot.Duration = LaneShotRows::DurationOfSeconds(time);
                       if (CanStoreElsewhere())
                         elsewhere = ShotJob(item, lane, shot, storeKind);
                       else
                         ProcessShot(item, lane, shot, storeKind);
                     }
                     else if (item.GetParticipantID() <= 0 && !item.GetDummy())
                     {
                       // Kept for the operator, who may put the participant on the lane
                       // and store it then.
                       FSetAsideReason =
                           Message(QStringLiteral("MessageNoParticipantOnLane"), {IntToStr(lane)});
                       Report(KWarning, lane, -1, FSetAsideReason);
                     }
                   });
             });
  // Submitted only after StoreEvent has returned, outside RunEvent, so the busy flag is already
  // down when the hand-over starts.
  if (elsewhere)
    StoreElsewhere(line, *elsewhere);
}

void TLaneShotStore::ProcessShot(const THaeringLinkItem &item, int lane, const TLaneShotValues &shot,
                                 quint8 storeKind)
{
  const TShotJob job = ShotJob(item, lane, shot, storeKind);
  // Stores on the window's own connection and reports at once, inside the current lane event, so a
  // set-aside reason from FinishShot reaches this StoreEvent.
  FinishShot(job, StoreShotRows(FConnection, job));
}

TLaneShotStore::TShotJob TLaneShotStore::ShotJob(const THaeringLinkItem &item, int lane,
                                                 const TLaneShotValues &shot, quint8 storeKind) const
{
  // Copies everything the store needs, including a share of the current disciplines, so the job
  // can run on a worker without touching the store or the lane item.
  TShotJob job;
  job.Lane = lane;
  job.ParticipantID = item.GetParticipantID();
  job.TotalNumber = item.TotalNumber;
  job.FinalID = item.GetFinalID();
  job.CompetitionID = CompetitionID();
  job.League = Holder().GetCompetition().GetCompetitionType() == ctLeagueMatch;
  job.StoreKind = storeKind;
  job.Shot = shot;
  job.Disciplines = FDisciplines;
  return job;
}

TLaneShotStore::TShotOutcome TLaneShotStore::StoreShotRows(TFwCustomSQLConnection &connection,
                                                           const TShotJob &job)
{
  const int participantID = job.ParticipantID;
  const TLaneShotValues &shot = job.Shot;
  TShotOutcome outcome;
  // Uses only its arguments, not the store, so a pool worker can call it on its own connection;
  // the transaction is read committed.
  const auto transaction = EventTransaction(connection, true);
  TFwTransactionScope scope(*transaction);
  TPooledStatement query(
      *scope,
      QStringLiteral(
          "SELECT p.CompetitionID, p.RegisterID, p.ParticipantID, s.LastName, s.FirstName, t.Completed, "
          "cd.DisciplineID, ft.FinalID, ft.FinalNumber, f.Shots AS FinalShots, f.FinalType "
          "FROM Participants p "
          "JOIN Shooters s ON (s.ShooterID = p.ShooterID) "
          "JOIN Classes cl ON (cl.ClassID = p.ClassID) "
          "JOIN Categories ca ON (ca.CategoryID = cl.CategoryID) "
          "JOIN CompetitionDisciplines cd ON (cd.CompetitionDisciplineID = ca.CompetitionDisciplineID) "
          "LEFT JOIN Totals t ON (t.ParticipantID = p.ParticipantID AND t.TotalNumber = :TotalNumber) "
          "LEFT JOIN FinalTotals ft ON (ft.ParticipantID = p.ParticipantID AND ft.FinalID = :FinalID1) "
          "LEFT JOIN Finals f ON (f.FinalID = :FinalID2) "
          "WHERE p.ParticipantID = :ParticipantID"));
  query->SetParamAsInteger(QStringLiteral("TotalNumber"), job.TotalNumber);
  query->SetParamAsInteger(QStringLiteral("FinalID1"), job.FinalID);
  query->SetParamAsInteger(QStringLiteral("FinalID2"), job.FinalID);
  query->SetParamAsInteger(QStringLiteral("ParticipantID"), participantID);
  query->Open();
  if (query->Eof())
  {
    query->Close();
    // The transaction is committed even when nothing was written, so every early return ends it
    // the same way.
    scope.Commit();
    outcome.Kind = TShotOutcome::ParticipantNotFound;
    return outcome;
  }
  const int competitionID = query->AsInteger(QStringLiteral("CompetitionID"));
  outcome.RegisterID = query->AsInteger(QStringLiteral("RegisterID"));
  outcome.Name =
      Name(query->AsString(QStringLiteral("LastName")), query->AsString(QStringLiteral("FirstName")));
  // A NULL Completed from the LEFT JOIN means there is no Totals row yet for this total number.
  const bool hasTotals = !query->IsNull(QStringLiteral("Completed"));
  const bool completed = query->AsBoolean(QStringLiteral("Completed"));
  outcome.DisciplineID = query->AsInteger(QStringLiteral("DisciplineID"));
  // FinalNumber is NULL unless the participant has a FinalTotals row for the job's final.
  const bool finalist = !query->IsNull(QStringLiteral("FinalNumber"));
  const int finalNumber = query->AsInteger(QStringLiteral("FinalNumber"));
  const int finalShots = query->AsInteger(QStringLiteral("FinalShots"));
  query->Close();

  // The competition ID was taken when the shot arrived. A shot that reaches a worker after the
  // competition changed is therefore judged against the competition of its arrival.
  if (competitionID != job.CompetitionID)
  {
    scope.Commit();
    outcome.Kind = TShotOutcome::OtherCompetition;
    return outcome;
  }
  // The job's share of the disciplines is searched, not the store's current list.
  const TDisciplineBO *discipline = job.Disciplines->FindByDisciplineID(outcome.DisciplineID);
  if (!discipline)
  {
    scope.Commit();
    outcome.Kind = TShotOutcome::DisciplineNotFound;
    return outcome;
  }
  switch (job.StoreKind)
  {
  // A sighter is stored even on a completed total and creates the Totals row when it is missing.
  // It leaves the outcome kind at its default.
  case KStoreSighter:
    if (!hasTotals)
      LaneShotRows::CreateTotals(*scope, participantID, job.TotalNumber);
    LaneShotRows::StoreSighterShot(*scope, discipline, participantID, job.TotalNumber, shot);
    break;
  case KStoreMatch:
    // On an open total the shot overwrites whatever is stored under its number.
    if (!completed)
    {
      if (!hasTotals)
        LaneShotRows::CreateTotals(*scope, participantID, job.TotalNumber);
      LaneShotRows::StoreShot(*scope, discipline, participantID, job.TotalNumber, shot, false);
      outcome.Kind = TShotOutcome::Imported;
    }
    else
    {
      // On a completed total, a league match first writes the shot as the participant's shoot-off
      // and asks for a refresh. The shot row itself is added only when its number is still free.
      if (job.League)
      {
        UpdateLeagueShootOff(*scope, participantID, shot);
        outcome.Refresh = true;
      }
      outcome.Kind = LaneShotRows::StoreShot(*scope, discipline, participantID, job.TotalNumber, shot, true)
                         ? TShotOutcome::Imported
                         : TShotOutcome::AlreadyComplete;
    }
    break;
  case KStoreFinalSighter:
  case KStoreFinal:
    // Without the finalist's final total the rows would have nothing to
    // belong to.
    if (!finalist)
    {
      outcome.Kind = TShotOutcome::FinalShotIgnored;
      break;
    }
    if (job.StoreKind == KStoreFinalSighter)
      LaneShotRows::StoreFinalSighterShot(*scope, discipline, job.FinalID, finalNumber, shot);
    else
    {
      // Lane shot numbers count the shoot-off shots too, so CheckShootOff decides both the row and
      // the number.
      const TShootOffDecision decision =
          LaneShotRows::CheckShootOff(*scope, job.FinalID, finalNumber, shot.ShotNumber);
      TLaneShotValues stored = shot;
      stored.ShotNumber = decision.ShotNumber;
      if (decision.IsShootOff)
        LaneShotRows::StoreFinalShootOffShot(*scope, discipline, job.FinalID, finalNumber, stored,
                                             decision.ShootOffNumber);
      else
        LaneShotRows::StoreFinalShot(*scope, discipline, job.FinalID, finalNumber, stored, finalShots);
    }
    break;
  default:
    break;
  }
  // The shot rows, any new Totals row and the final total commit together.
  scope.Commit();
  return outcome;
}

void TLaneShotStore::FinishShot(const TShotJob &job, const TShotOutcome &outcome)
{
  // Turns an outcome into progress reports, and for shots that were not stored, into the set-aside
  // reason. It must run inside a StoreEvent so that this reason is picked up.
  const int lane = job.Lane;
  const QString &name = outcome.Name;
  switch (outcome.Kind)
  {
  case TShotOutcome::Silent:
    break;
  case TShotOutcome::Imported:
    ReportText(KSuccess, lane, outcome.RegisterID, QStringLiteral("MessageImportedMatchShot"),
               {IntToStr(job.Shot.ShotNumber), name});
    break;
  case TShotOutcome::AlreadyComplete:
    ReportText(KWarning, lane, outcome.RegisterID, QStringLiteral("MessageParticipantSerieAlreadyComplete"),
               {name});
    break;
  case TShotOutcome::ParticipantNotFound:
    // These outcomes lost the shot, so they set the reason and StoreEvent parks the message.
    // Imported and AlreadyComplete only report.
    FSetAsideReason =
        Message(QStringLiteral("MessageParticipantNotFound"),
                {IntToStr(job.ParticipantID) + QStringLiteral(" - ") + IntToStr(job.TotalNumber)});
    Report(KWarning, lane, -1, FSetAsideReason);
    break;
  case TShotOutcome::OtherCompetition:
    FSetAsideReason = Message(QStringLiteral("MessageParticipantInOtherCompetition"), {name});
    Report(KWarning, lane, outcome.RegisterID, FSetAsideReason);
    break;
  case TShotOutcome::DisciplineNotFound:
    FSetAsideReason =
        Message(QStringLiteral("MessageDisciplineNotFound"), {IntToStr(outcome.DisciplineID), name});
    Report(KError, lane, outcome.RegisterID, FSetAsideReason);
    break;
  case TShotOutcome::FinalShotIgnored:
    FSetAsideReason =
        Message(QStringLiteral("MessageFinalShotIgnored"), {IntToStr(job.Shot.ShotNumber), name});
    Report(KWarning, lane, outcome.RegisterID, FSetAsideReason);
    break;
  }
  // League match shots refresh the participant list on every tenth shot number (10, 20, ...), and
  // whenever the store asked for a refresh.
  if (outcome.Refresh || (job.League && job.StoreKind == KStoreMatch && job.Shot.ShotNumber % 10 == 0))
    if (Callbacks.RefreshParticipants)
      Callbacks.RefreshParticipants();
}

void TLaneShotStore::SetStoreWorkers(int count)
{
  // Dropping the pool means the next deferred shot builds a new one with the new count. A count of
  // 0 or below turns the workers off.
  FPool.reset();
  FStoreWorkers = std::max(count, 0);
}

bool TLaneShotStore::CanStoreElsewhere() const
{
  // All three must hold: workers are configured, the hand-over can defer, and the pool supports
  // this connection.
  return FStoreWorkers > 0 && TLinkHandOver::CanDefer() && TLaneStorePool::Supports(FConnection);
}

void TLaneShotStore::StoreElsewhere(const QString &line, const TShotJob &job)
{
  // Workers attached to a database the window no longer works on go first.
  if (FPool && FPoolParams != FConnection.GetParams())
    FPool.reset();
  if (!FPool)
  {
    FPool = std::make_unique<TLaneStorePool>(FConnection, FStoreWorkers);
    FPoolParams = FConnection.GetParams();
  }
  auto outcome = std::make_shared<TShotOutcome>();
  // The worker gets copies of the job and of the outcome pointer, so it needs nothing from the
  // store. It fills the shared outcome for the continuation to read.
  const std::shared_future<void> done = FPool->Submit([job, outcome](TFwCustomSQLConnection &connection)
                                                      { *outcome = StoreShotRows(connection, job); });
  // The weak copy of FLifetime tells the continuation whether this store still exists before it
  // touches this.
  const std::weak_ptr<int> alive = FLifetime;
  TLinkHandOver::Defer([done] { done.get(); },
                       [this, kind = FKind, alive, line, job, outcome](std::exception_ptr error)
                       {
                         // The message stays in the journal when the store went meanwhile.
                         if (!alive.lock())
                           throw Exception(KindMessage(kind, QStringLiteral("MessageStoreClosed"),
                                                       {IntToStr(job.Lane)}));
                         StoreEvent(job.Lane, line,
                                    [&]
                                    {
                                      RunEvent(
                                          [&]
                                          {
                                            // A worker's error goes through StoreEvent like an
                                            // immediate one: a passing error is rethrown for
                                            // another try, and any other error parks the message.
                                            if (error)
                                              std::rethrow_exception(error);
                                            FinishShot(job, *outcome);
                                          });
                                    });
                       });
}

void TLaneShotStore::UpdateLeagueShootOff(TFwCustomSQLTransaction &transaction, int participantID,
                                          const TLaneShotValues &shot)
{
  // Runs inside the shot's transaction, so the shoot-off change commits or fails together with the
  // shot.
  TPooledStatement query(transaction, QStringLiteral("SELECT lp.LigaParticipantID FROM LigaParticipants lp "
                                                     "WHERE lp.ParticipantID = :ParticipantID"));
  query->SetParamAsInteger(QStringLiteral("ParticipantID"), participantID);
  query->Open();
  // A participant with no league row is left as it is.
  if (query->Eof())
  {
    query->Close();
    return;
  }
  TLigaParticipantBO participant;
  participant.SetLigaParticipantID(query->AsInteger(QStringLiteral("LigaParticipantID")));
  query->Close();
  transaction.Load(participant);
  participant.SetShootOff(shot.Value);
  participant.SetShootOffXOffset(shot.X);
  participant.SetShootOffYOffset(shot.Y);
  transaction.Store(participant);
}

void TLaneShotStore::HandleTotalEvent(int lane, double total)
{
  // As for shots, the log line is written before the lane is looked up.
  const QString line = TotalLogLine(lane, total);
  WriteLog(line);
  if (Callbacks.EventEntry)
    Callbacks.EventEntry(lane, line);
  const TLaneRecordRef record = Callbacks.FindLane ? Callbacks.FindLane(lane) : TLaneRecordRef();
  if (!record.Found())
  {
    if (record.OtherDepartment > 0)
      ReportText(KWarning, lane, -1, QStringLiteral("MessageLaneInDepartment"),
                 {IntToStr(lane), IntToStr(record.OtherDepartment)});
    return;
  }
  StoreEvent(lane, line,
             [&]
             {
               RunEvent(
                   [&]
                   {
                     if (record.Connected)
                       *record.Connected = true;
                     // A dummy lane without a participant is ignored. A real lane without one sets
                     // the total aside.
                     if (record.LinkItem->GetParticipantID() > 0)
                       ProcessParticipantTotal(*record.LinkItem, lane, total);
                     else if (!record.LinkItem->GetDummy())
                     {
                       FSetAsideReason =
                           Message(QStringLiteral("MessageNoParticipantOnLane"), {IntToStr(lane)});
                       Report(KWarning, lane, -1, FSetAsideReason);
                     }
                     *record.Status = 0;
                     // A total returns the lane to status 0 whatever the store did, and afterwards
                     // every lane is repainted.
                     if (Callbacks.StatusChanged)
                       Callbacks.StatusChanged(lane, 0);
                     FRepaintAll = true;
                   });
             });
}

void TLaneShotStore::ProcessParticipantTotal(const THaeringLinkItem &item, int lane, double laneTotal)
{
  // Reads the participant, the Totals row and the highest shot number in one query. When enough
  // shots exist it marks the total completed and recalculates it. Links are recalculated in every
  // case, and printing happens after the commit.
  const int participantID = item.GetParticipantID();
  int registerID = -1;
  bool printNow = false;
  {
    // A team mate's total stored at the same moment on another workstation
    // makes the team's recalculation fail with an update conflict; the
    // event runs again at once on a new snapshot. A row held longer (a lock
    // time-out) goes back to the lane, which tries again after a pause.
    RunRetryingConflictsOnce(
        [&]
        {
          // Reset at each attempt, so a failed attempt's reason or print request does not carry
          // over into the next.
          FSetAsideReason.clear();
          printNow = false;
          const auto transaction = EventTransaction(FConnection);
          TFwTransactionScope scope(*transaction);
          TPooledStatement query(
              *scope,
              QStringLiteral(
                  "SELECT p.CompetitionID, p.RegisterID, p.ParticipantID, p.TeamID, s.LastName, s.FirstName, "
                  "t.Completed, cd.MultiDiscipline, ca.PersonalShots, ca.TeamShots, "
                  "(SELECT MAX(sh.ShotNumber) FROM Shots sh WHERE sh.ParticipantID = p.ParticipantID AND "
                  "sh.TotalNumber = :TotalNumber1) AS LastShot "
                  "FROM Participants p "
                  "JOIN Shooters s ON (s.ShooterID = p.ShooterID) "
                  "LEFT JOIN CompetitionDisciplines cd ON (cd.CompetitionDisciplineID = "
                  "p.CompetitionDisciplineID) "
                  "LEFT JOIN Classes cl ON (cl.ClassID = p.ClassID) "
                  "LEFT JOIN Categories ca ON (ca.CategoryID = cl.CategoryID) "
                  "LEFT JOIN Totals t ON (t.ParticipantID = p.ParticipantID AND t.TotalNumber = "
                  ":TotalNumber2) "
                  "WHERE p.ParticipantID = :ParticipantID"));
          query->SetParamAsInteger(QStringLiteral("TotalNumber1"), item.TotalNumber);
          query->SetParamAsInteger(QStringLiteral("TotalNumber2"), item.TotalNumber);
          query->SetParamAsInteger(QStringLiteral("ParticipantID"), participantID);
          query->Open();
          // A missing participant sets the message aside; the empty read is still committed.
          if (query->Eof())
          {
            query->Close();
            scope.Commit();
            FSetAsideReason =
                Message(QStringLiteral("MessageParticipantNotFound"),
                        {IntToStr(participantID) + QStringLiteral(" - ") + IntToStr(item.TotalNumber)});
            Report(KWarning, lane, -1, FSetAsideReason);
            return;
          }
          const int competitionID = query->AsInteger(QStringLiteral("CompetitionID"));
          registerID = query->AsInteger(QStringLiteral("RegisterID"));
          const int teamID = query->AsInteger(QStringLiteral("TeamID"));
          const QString name =
              Name(query->AsString(QStringLiteral("LastName")), query->AsString(QStringLiteral("FirstName")));
          const bool completed = query->AsBoolean(QStringLiteral("Completed"));
          const int multiDiscipline = query->AsInteger(QStringLiteral("MultiDiscipline"));
          const int personalShots = query->AsInteger(QStringLiteral("PersonalShots"));
          const int teamShots = query->AsInteger(QStringLiteral("TeamShots"));
          const int lastShot = query->AsInteger(QStringLiteral("LastShot"));
          query->Close();

          if (competitionID != CompetitionID())
          {
            scope.Commit();
            FSetAsideReason = Message(QStringLiteral("MessageParticipantInOtherCompetition"), {name});
            Report(KWarning, lane, registerID, FSetAsideReason);
            return;
          }
          // A completed total is only reported: nothing is stored and nothing is set aside.
          if (completed)
          {
            scope.Commit();
            ReportText(KWarning, lane, registerID, QStringLiteral("MessageParticipantSerieAlreadyComplete"),
                       {name});
            return;
          }
          // Below the completion mark the total stays open, but the links are still recalculated
          // below.
          if (TotalComplete(multiDiscipline, personalShots, teamShots, teamID, lastShot))
          {
            TTotalsBO totals;
            totals.SetParticipantID(participantID);
            totals.SetTotalNumber(item.TotalNumber);
            // An existing Totals row keeps its created time and printed flag. A new row starts
            // unprinted, with created and modified set to now.
            if (!scope->Load(totals))
            {
              const TDateTime now = Now();
              totals.SetPrinted(false);
              totals.SetCreated(now);
              totals.SetModified(now);
            }
            totals.SetCompleted(true);
            scope->Store(totals);
            TParticipantCalculateTotals calculate(FHolder, FCache);
            calculate.Execute(*scope, participantID, item.TotalNumber);
            printNow = true;
            // The lane's sum is checked only for a total that is not multi-discipline and a lane
            // total of zero or more.
            if (multiDiscipline <= 0 && laneTotal >= 0)
              CheckLaneTotal(*scope, item, lane, laneTotal, name, registerID);
          }
          TCalculateLinks(FHolder, FCache).Execute(*scope, participantID, item.TotalNumber);
          scope.Commit();
          ReportText(KSuccess, lane, registerID, QStringLiteral("MessageTotalCalculated"), {name});
        });
  }
  // Printing waits until the retry loop has ended with a commit, so a retried event prints only
  // once.
  if (printNow)
    AutoPrint(participantID, item.TotalNumber);
}

void TLaneShotStore::CheckLaneTotal(TFwCustomSQLTransaction &transaction, const THaeringLinkItem &item,
                                    int lane, double laneTotal, const QString &name, int registerID)
{
  TPooledStatement query(
      transaction, QStringLiteral("SELECT SUM(sh.Shot) AS ShotSum, SUM(TRUNC(sh.Shot)) AS RingSum FROM Shots "
                                  "sh WHERE sh.ParticipantID = :ParticipantID AND sh.TotalNumber = "
                                  ":TotalNumber"));
  query->SetParamAsInteger(QStringLiteral("ParticipantID"), item.GetParticipantID());
  query->SetParamAsInteger(QStringLiteral("TotalNumber"), item.TotalNumber);
  query->Open();
  const double shots = query->AsFloat(QStringLiteral("ShotSum"));
  const double rings = query->AsFloat(QStringLiteral("RingSum"));
  query->Close();
  // In tenths: the lane may count in tenths or in whole rings.
  const qint64 lane10 = std::llround(laneTotal * 10);
  if (lane10 == std::llround(shots * 10) || lane10 == std::llround(rings * 10))
    return;
  // The total stays what the stored shots give; the lane's own total is
  // kept for the operator to decide on, never mixed in.
  WriteLog(QStringLiteral("Log=TD; C=") + IntToStr(lane) + QStringLiteral("; T=") + Tenths(laneTotal) +
           QStringLiteral("; S=") + Tenths(shots) + QStringLiteral("; P=") +
           IntToStr(item.GetParticipantID()));
  // Setting the reason lets StoreEvent park the total line after the commit, with the lane total,
  // the shot sum and the name.
  FSetAsideReason = Message(QStringLiteral("MessageLaneTotalDiffers"),
                            {FormatFloat(QStringLiteral("0.0"), laneTotal), IntToStr(lane),
                             FormatFloat(QStringLiteral("0.0"), shots)}) +
                    QStringLiteral(" - ") + name;
  Report(KError, lane, registerID, FSetAsideReason);
}

void TLaneShotStore::AutoPrint(int participantID, int totalNumber)
{
  // The rows are committed: a print that fails is noted and nothing more.
  try
  {
    const TCvAutomaticPrints automatic;
    const TScoreFormSettings &form = FSettings->GetScoreFormSettings();
    // Each print runs only when both its setting and its callback are present.
    if (form.GetAutoPrintShooter() && Prints.PrintIndividualResult)
    {
      Prints.PrintIndividualResult(participantID, false, totalNumber);
      if (form.GetAutoPrintTelburo())
        Prints.PrintIndividualResult(participantID, true, totalNumber);
    }
    const int type = Holder().GetCompetition().GetCompetitionType();
    if ((type == 0 || type == 2 || type == 3 || type == 4) && form.GetAutoPrintTeam() &&
        Prints.PrintTeamResultForParticipant)
    {
      Prints.PrintTeamResultForParticipant(participantID);
      if (form.GetAutoPrintTelburo())
        Prints.PrintTeamResultForParticipant(participantID);
    }
  }
  catch (const std::exception &error)
  {
    // The error is written to the event log, and a failure of that log write is swallowed as well.
    try
    {
      WriteLog(QString::fromUtf8(error.what()));
    }
    catch (...)
    {
    }
  }
}

TLaneShotStore::TPrintSink TLaneShotStore::ProgramPrintSink()
{
  TPrintSink sink;
  sink.PrintIndividualResult = [](int participantID, bool textVariant, int totalNumber)
  {
    // The services are looked up at each print, so one installed after the sink was made is still
    // used; an empty service prints nothing.
    if (const auto print = ResultPrintServices().PrintIndividualResult)
      print(participantID, textVariant, totalNumber);
  };
  sink.PrintTeamResultForParticipant = [](int participantID)
  {
    if (const auto print = ResultPrintServices().PrintTeamResultForParticipant)
      print(participantID);
  };
  return sink;
}

void TLaneShotStore::WriteLaneOccupation(TFwCustomSQLTransaction &transaction, const THaeringLinkItem &item,
                                         TLaneOccupationVariant variant)
{
  TLaneOccupationBO row;
  // Department 0 and the item's lane identify the row. Load fills an existing row so that Store
  // updates it.
  row.SetDepartmentNumber(0);
  row.SetLaneNumber(item.Lane);
  transaction.Load(row);
  switch (variant)
  {
  case TLaneOccupationVariant::FromLinks:
    row.SetLink(item.GetParticipantID(), item.TotalNumber, item.GetFinalID());
    break;
  // A participant given to the lane in the window: set up by hand or moved
  // on to the next position, both write the same row.
  case TLaneOccupationVariant::OneLaneSetUp:
  case TLaneOccupationVariant::NextPosition:
    row.SetParticipantID(item.GetParticipantID());
    row.SetTotalNumber(item.TotalNumber);
    if (item.GetFinalID() > 0)
      row.SetFinalID(item.GetFinalID());
    else
      row.ClearFinalID();
    break;
  }
  transaction.Store(row);
}

std::function<TLaneRecordRef(int lane)> TLaneShotStore::IntarsoLanes(TIntarsoControlSettings &settings)
{
  // The settings are captured by reference and must outlive the returned function.
  return [&settings](int lane)
  {
    TLaneRecordRef record;
    // The settings stay locked while the lane is looked up and its pointers are taken.
    const auto lock = settings.Lock();
    if (TIntarsoLaneSettings *found = settings.FindLane(lane, 0))
    {
      record.Number = found->Number;
      record.LinkItem = &found->LinkItem;
      record.Status = &found->Status;
      record.Connected = &found->Connected;
      return record;
    }
    // Reached only when no department-0 lane matches. The last item with that number in a
    // department above 0 sets OtherDepartment, which only drives a report.
    for (int i = 0; i < settings.Count(); ++i)
      if (settings.Items(i)->Number == lane && settings.Items(i)->DepartmentNumber > 0)
        record.OtherDepartment = settings.Items(i)->DepartmentNumber;
    return record;
  };
}

std::function<TLaneRecordRef(int lane)> TLaneShotStore::HaeringLanes(THaeringChannels &channels)
{
  // The channels are captured by reference and must outlive the returned function.
  return [&channels](int lane)
  {
    TLaneRecordRef record;
    // Channels carry no connected flag, so Connected stays null and callers test it before
    // writing.
    if (THaeringChannel *channel = channels.FindChannel(lane))
    {
      record.Number = channel->Number;
      record.LinkItem = &channel->LinkItem;
      record.Status = &channel->Status;
    }
    return record;
  };
}
