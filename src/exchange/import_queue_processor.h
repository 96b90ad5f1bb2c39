#pragma once

// The import queue: outside software writes shots and finished totals into
// ImportShotQueue and ImportTotalQueue, and each pass turns the rows it
// finds into the shot rows of the open competition (sighter, match, final
// sighter, final or shoot-off shot), completes and recalculates queued
// totals, deletes the processed rows and logs every row with its level.
//
// A pass is one transaction. Each queue row runs under a savepoint of its
// own: a row that fails midway leaves none of its writes, while the rows
// before and after it are stored. Only the rows a pass loaded are deleted,
// by key, so rows that arrive meanwhile wait for the next pass.
//
// No widget here: the window drives the passes on its timer and shows the
// log lines.

#include "framework/number_format.h"

#include <QString>

#include <functional>
#include <memory>

class TCompetitionManagement;
class TDisciplines;
class TFwCustomSQLConnection;
class TFwCustomSQLTransaction;
class TFwQuery;
class TImportShotQueueBO;
class TImportTotalQueueBO;
class TVnCache;
class TVnCompetitionCache;

class TImportQueueProcessor
{
public:
  // Log levels.
  static constexpr int KInformation = 1;
  static constexpr int KWarning = 2;
  static constexpr int KError = 3;
  // Event types of a queued shot.
  static constexpr int KSighterShot = 0;
  static constexpr int KMatchShot = 1;
  static constexpr int KFinalSighterShot = 2;
  static constexpr int KFinalShot = 3;
  // Polling.
  static constexpr int KFastInterval = 1000;
  static constexpr int KMinimumInterval = 1000;
  static constexpr qint64 KFastPollingSpan = 300000;

  // holder and cache: the open competition and the competition cache the
  // recalculation reads (nullptr: the process-wide ones).
  explicit TImportQueueProcessor(TFwCustomSQLConnection &connection, TCompetitionManagement *holder = nullptr,
                                 TVnCompetitionCache *cache = nullptr);
  ~TImportQueueProcessor();
  TImportQueueProcessor(const TImportQueueProcessor &) = delete;
  TImportQueueProcessor &operator=(const TImportQueueProcessor &) = delete;

  // A log line: start number (0 for none), text and level.
  std::function<void(int startNumber, const QString &text, int level)> Log;
  // Milliseconds of a steady clock (tests set their own).
  std::function<qint64()> TickCount;
  // Called once a pass has loaded its rows (tests insert rows here, as
  // outside software may at any moment).
  std::function<void()> AfterLoad;

  // Takes a copy of the master-data cache's disciplines under its lock.
  void TakeDisciplines(TVnCache &cache);

  // Processing stops at the next row once this is cleared.
  bool Running() const { return FRunning; }
  void SetRunning(bool running) { FRunning = running; }
  bool RemoveOnlySucceeded() const { return FRemoveOnlySucceeded; }
  void SetRemoveOnlySucceeded(bool value) { FRemoveOnlySucceeded = value; }

  // The poll interval: the user's (never below KMinimumInterval) or, after
  // a final event, KFastInterval until a sighter or match shot is processed
  // more than KFastPollingSpan after the last final event.
  int Interval() const { return FInterval; }
  void SetUserInterval(int milliseconds);
  bool FastPolling() const { return FFastPolling; }

  // One pass over both queues. An error outside the per-row handling
  // (loading, deleting, committing) rolls the whole pass back and is
  // raised.
  void ProcessQueues();
  // The number of queue rows the last pass found.
  int LastPassRowCount() const { return FLastPassRowCount; }
  // Empties both queue tables in one transaction.
  void ClearQueues();

  // Reads every text once, so the language files know them.
  static void RegisterTexts();
  static QString Text(const QString &name);

private:
  enum class TOutcome
  {
    Success,
    Warning,
  };
  TOutcome ProcessShot(TFwCustomSQLTransaction &transaction, TFwQuery &participant,
                       const TImportShotQueueBO &row);
  TOutcome ProcessTotal(TFwCustomSQLTransaction &transaction, TFwQuery &participant,
                        const TImportTotalQueueBO &row);
  void StoreFinalOrShootOffShot(TFwCustomSQLTransaction &transaction, const class TDisciplineBO *discipline,
                                int finalID, int finalNumber, int finalShots, const TImportShotQueueBO &row);
  void BeginFastPolling();
  void EndFastPollingWhenDue();
  qint64 Ticks() const;
  void AddLog(int startNumber, const QString &text, int level);
  int CompetitionID() const;

  TFwCustomSQLConnection &FConnection;
  TCompetitionManagement *FHolder;
  TVnCompetitionCache *FCache;
  std::unique_ptr<TDisciplines> FDisciplines;
  bool FRunning = false;
  bool FRemoveOnlySucceeded = true;
  int FInterval = 2500;
  bool FFastPolling = false;
  int FSavedInterval = 2500;
  qint64 FLastFinalEvent = 0;
  int FLastPassRowCount = 0;
};
