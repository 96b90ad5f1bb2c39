#pragma once

// The road from an electronic lane to the results, shared by the Intarso and
// the Häring lane-control windows and by the replay of their event log: a
// shot event becomes a row of the table of its kind, a total event completes
// and recalculates the participant's total and prints the result forms, and
// the windows' lane occupation rows are written here.
//
// Every event is one short transaction, waiting at most a few seconds for a
// row another workstation holds. A store that fails for a passing reason (a
// lock conflict, a deadlock, a lock time-out, a lost connection) is rolled
// back and its error goes back to the link manager, which offers the message
// again after a growing pause; the lane shows the delay meanwhile. An event
// that can never be stored as it is (no participant on the lane, a
// participant of another competition, an error of the database or the
// recalculation) is set aside in a file the window lists, never dropped. So a
// shot is never half stored and never lost. Prints run after the commit and
// never undo it. The windows' painting and lists are callbacks; nothing here
// needs a widget.
//
// A shot of a message a lane thread hands over is stored on attachments of
// the store's own, off the main thread, several lanes at once (a commit
// waits for the disk); everything the store tells, and every other event,
// stays on the main thread.

#include "framework/number_format.h"
#include "links/lane_shot_rows.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class TCompetitionManagement;
class TCvLogger;
class TDisciplines;
class TFwCustomSQLConnection;
class TFwCustomSQLTransaction;
class THaeringChannels;
class THaeringLinkItem;
class TIntarsoControlSettings;
class TLaneJournal;
class TLaneSetAside;
class TLaneStorePool;
class TOpenMatchCompetitionSettings;
class TVnCompetitionCache;

// The window's record of one lane, as the store sees it: the link on the
// lane and the state the store keeps up to date. Not owned.
struct TLaneRecordRef
{
  int Number = -1;
  THaeringLinkItem *LinkItem = nullptr;
  quint8 *Status = nullptr;
  // The Intarso window's contact flag; the Häring window has none here.
  bool *Connected = nullptr;
  // Above 0: the lane exists only in that department, whose events are not
  // stored.
  int OtherDepartment = 0;

  bool Found() const { return LinkItem != nullptr && Status != nullptr; }
};

// Which window's texts and rules apply.
enum class TLaneWindowKind
{
  Intarso,
  Haering,
};

// The three ways a window writes a lane's LaneOccupation row.
enum class TLaneOccupationVariant
{
  FromLinks,
  OneLaneSetUp,
  NextPosition,
};

class TLaneShotStore
{
public:
  // Progress line kinds.
  static constexpr int KSuccess = 1;
  static constexpr int KWarning = 2;
  static constexpr int KError = 3;
  // Store kinds.
  static constexpr quint8 KStoreSighter = 0;
  static constexpr quint8 KStoreMatch = 1;
  static constexpr quint8 KStoreFinalSighter = 2;
  static constexpr quint8 KStoreFinal = 3;
  // The event log of both windows, in the program folder.
  static const QString KEventLogName;
  // Seconds a store waits for a row another workstation holds.
  static constexpr int KLockTimeout = 1;
  // Database attachments that store the lanes' shots side by side (see
  // TLaneStorePool).
  static constexpr int KStoreWorkers = 8;

  struct TCallbacks
  {
    // The lane record of a lane number; Found() false when there is none.
    std::function<TLaneRecordRef(int lane)> FindLane;
    // A progress line: kind, lane, the participant's register number (-1
    // for none) and the text.
    std::function<void(int kind, int lane, int registerID, const QString &text)> Progress;
    // An entry of the window's event list: lane and the logged line.
    std::function<void(int lane, const QString &line)> EventEntry;
    // A lane's state changed; the window may let pending messages run. It
    // is called when the event's own work is done, so a lane event that
    // comes in meanwhile finds this one finished.
    std::function<void(int lane)> RepaintLane;
    std::function<void()> RepaintAll;
    // A total event put the lane back to idle (the Häring window keeps it).
    std::function<void(int lane, quint8 status)> StatusChanged;
    // The main window's participants panel.
    std::function<void()> RefreshParticipants;
    // Storing on the lane failed for a passing reason and is tried again;
    // the reason is the database's first line.
    std::function<void(int lane, const QString &reason)> StoreDelayed;
    // The lane's events are stored again after a delay.
    std::function<void(int lane)> StoreResumed;
    // An event of the lane was set aside (see SetAside()).
    std::function<void(int lane, const QString &reason)> SetAside;
  };

  // Where automatic prints go; an empty routine prints nothing.
  struct TPrintSink
  {
    std::function<void(int participantID, bool textVariant, int totalNumber)> PrintIndividualResult;
    std::function<void(int participantID)> PrintTeamResultForParticipant;
  };
  // The program's result prints (ResultPrintServices), looked up at each
  // print, so a print layer registered later is used.
  static TPrintSink ProgramPrintSink();

  // connection: the database the events are stored in. logFileName: empty
  // means KEventLogName in the program folder. holder and cache: the open
  // competition and the competition cache the recalculation reads (nullptr:
  // the process-wide ones). clock: the log's time stamps (empty: now).
  TLaneShotStore(TLaneWindowKind kind, TFwCustomSQLConnection &connection,
                 const QString &logFileName = QString(), TCompetitionManagement *holder = nullptr,
                 TVnCompetitionCache *cache = nullptr, std::function<QDateTime()> clock = {});
  ~TLaneShotStore();
  TLaneShotStore(const TLaneShotStore &) = delete;
  TLaneShotStore &operator=(const TLaneShotStore &) = delete;

  TCallbacks Callbacks;
  TPrintSink Prints;

  // Takes the copies of the master-data disciplines and the open
  // competition's settings again (a competition was opened or changed).
  void ActivateCompetition();
  int CompetitionID() const;

  // The managers' events (and the replay's).
  void HandleShotEvent(int lane, int shotNumber, double value, double x, double y, int time, quint8 kind);
  void HandleTotalEvent(int lane, double total);

  // Stores one shot of the link's participant in a transaction of its own,
  // on this thread.
  void ProcessShot(const THaeringLinkItem &item, int lane, const TLaneShotValues &shot, quint8 storeKind);
  // Completion, recalculation and printing of the link's total. A lane
  // total (not negative) that differs from the stored shots of a completed
  // single-discipline total is flagged and set aside for the operator.
  void ProcessParticipantTotal(const THaeringLinkItem &item, int lane, double laneTotal = -1);

  // A message that cannot be read is written to the event log and set aside.
  void SetAsideMessage(int lane, const QString &line, const QString &reason);
  // A progress text by its language key (default from the text table),
  // filled in with its arguments.
  QString Message(const QString &name, std::initializer_list<QVariant> args) const;

  // Whether an error of a store is one that passes (another workstation's
  // lock, a deadlock, a lost connection): the event is tried again.
  static bool IsPassingError(const std::exception_ptr &error);
  // Lanes whose storing is delayed now, with the reason.
  bool StoreDelayedOn(int lane) const;

  static void WriteLaneOccupation(TFwCustomSQLTransaction &transaction, const THaeringLinkItem &item,
                                  TLaneOccupationVariant variant);

  // The event log lines, without the time stamp.
  static QString ShotLogLine(int lane, int time, double value, int shotNumber, double x, double y,
                             quint8 kind);
  static QString TotalLogLine(int lane, double total);

  // Lane lookups of the two windows: Intarso lanes of no department (a lane
  // of that number in a department is reported as such), Häring channels.
  static std::function<TLaneRecordRef(int lane)> IntarsoLanes(TIntarsoControlSettings &settings);
  static std::function<TLaneRecordRef(int lane)> HaeringLanes(THaeringChannels &channels);

  // Reads every progress text once, so the language files know them.
  static void RegisterTexts();

  // The event log file (tests read it).
  QString EventLogFileName() const;
  // The event log itself: the window writes its own lines there too.
  TCvLogger &EventLog() const { return *FLog; }
  // The journal of what the lanes read, in the event log.
  const std::shared_ptr<TLaneJournal> &Journal() const { return FJournal; }
  // The events set aside, in a file beside the event log.
  TLaneSetAside &SetAside() const { return *FSetAside; }

  // Attachments of their own for the shots of lane messages (0: every
  // shot is stored on this thread's connection). A shot of a message a
  // lane thread waits for is stored there while the main thread goes on;
  // the lane learns the outcome before it offers its next message, so the
  // order of each lane's shots holds. Other events are stored here.
  void SetStoreWorkers(int count);

  // The transaction of one event on a connection: short, and waiting for a
  // held row at most KLockTimeout seconds; a snapshot, or reading the last
  // committed rows (a shot, which reads nothing it relies on later).
  static std::unique_ptr<TFwCustomSQLTransaction> EventTransaction(TFwCustomSQLConnection &connection,
                                                                   bool readCommitted = false);

private:
  // What storing a shot needs, taken on the main thread.
  struct TShotJob
  {
    int Lane = 0;
    int ParticipantID = 0;
    int TotalNumber = 0;
    int FinalID = 0;
    int CompetitionID = 0;
    bool League = false;
    quint8 StoreKind = 0;
    TLaneShotValues Shot;
    std::shared_ptr<const TDisciplines> Disciplines;
  };
  // What came of it, told on the main thread.
  struct TShotOutcome
  {
    enum TKind
    {
      // Stored, nothing to tell.
      Silent,
      Imported,
      AlreadyComplete,
      ParticipantNotFound,
      OtherCompetition,
      DisciplineNotFound,
      FinalShotIgnored,
    };
    TKind Kind = Silent;
    int RegisterID = -1;
    QString Name;
    int DisciplineID = 0;
    bool Refresh = false;
  };
  TShotJob ShotJob(const THaeringLinkItem &item, int lane, const TLaneShotValues &shot,
                   quint8 storeKind) const;
  // Runs on any thread, touching nothing of the store.
  static TShotOutcome StoreShotRows(TFwCustomSQLConnection &connection, const TShotJob &job);
  void FinishShot(const TShotJob &job, const TShotOutcome &outcome);
  // Whether a shot of the event under way can be stored off this thread.
  bool CanStoreElsewhere() const;
  // Hands the shot to the workers; the lane thread waiting for the event
  // waits for it and then has its outcome told (see TLinkHandOver::Defer).
  void StoreElsewhere(const QString &line, const TShotJob &job);

  QString Text(const QString &name, const QString &defaultText) const;
  void Report(int kind, int lane, int registerID, const QString &text);
  void ReportText(int kind, int lane, int registerID, const QString &name,
                  std::initializer_list<QVariant> args);
  TCompetitionManagement &Holder() const;
  void WriteLog(const QString &line);
  void RunEvent(const std::function<void()> &event);
  // Runs the event's store: a passing error goes back to the caller (the
  // lane tries again), any other sets the event aside.
  void StoreEvent(int lane, const QString &line, const std::function<void()> &event);
  void PutAside(int lane, const QString &line, const QString &reason);
  void CheckLaneTotal(TFwCustomSQLTransaction &transaction, const THaeringLinkItem &item, int lane,
                      double laneTotal, const QString &name, int registerID);
  static void UpdateLeagueShootOff(TFwCustomSQLTransaction &transaction, int participantID,
                                   const TLaneShotValues &shot);
  void AutoPrint(int participantID, int totalNumber);

  TLaneWindowKind FKind;
  TFwCustomSQLConnection &FConnection;
  TCompetitionManagement *FHolder;
  TVnCompetitionCache *FCache;
  std::shared_ptr<TCvLogger> FLog;
  std::shared_ptr<TLaneJournal> FJournal;
  std::unique_ptr<TLaneSetAside> FSetAside;
  // Set by the store of an event that cannot be stored as it is: the reason.
  QString FSetAsideReason;
  std::vector<int> FDelayedLanes;
  // Shared with the shots being stored elsewhere; replaced, never changed.
  std::shared_ptr<const TDisciplines> FDisciplines;
  std::unique_ptr<TOpenMatchCompetitionSettings> FSettings;
  bool FBusy = false;
  // Lanes whose state changed during the event, repainted when it is done.
  std::vector<int> FRepaint;
  bool FRepaintAll = false;
  int FStoreWorkers = KStoreWorkers;
  std::unique_ptr<TLaneStorePool> FPool;
  // The connection's parameters the workers attached with.
  QStringList FPoolParams;
  // Outcomes of shots stored elsewhere that come back after the store went
  // are not told.
  std::shared_ptr<int> FLifetime = std::make_shared<int>(0);
};
