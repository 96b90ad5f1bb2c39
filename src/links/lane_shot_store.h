#pragma once

// The road from an electronic lane to the results, shared by the Intarso and
// the Häring lane-control windows and by the replay of their event log: a
// shot event becomes a row of the table of its kind, a total event completes
// and recalculates the participant's total and prints the result forms, and
// the windows' lane occupation rows are written here.
//
// Every event is one transaction: on any error it is rolled back, a progress
// line of kind 3 says so and the error goes back to the link manager, which
// offers the message again; so a shot is never half stored. Prints run after
// the commit and never undo it. The windows' painting and lists are
// callbacks; nothing here needs a widget.

#include "framework/number_format.h"
#include "links/lane_shot_rows.h"

#include <QString>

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

  // Stores one shot of the link's participant in a transaction of its own.
  void ProcessShot(const THaeringLinkItem &item, int lane, const TLaneShotValues &shot, quint8 storeKind);
  // Completion, recalculation and printing of the link's total.
  void ProcessParticipantTotal(const THaeringLinkItem &item, int lane);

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
  // The event log itself: the window writes its own lines there too. Used
  // on the main thread only.
  TCvLogger &EventLog() const { return *FLog; }

private:
  QString Text(const QString &name, const QString &defaultText) const;
  void Report(int kind, int lane, int registerID, const QString &text);
  // A progress text by its language key (default from the text table),
  // filled in with its arguments.
  QString Message(const QString &name, std::initializer_list<QVariant> args) const;
  void ReportText(int kind, int lane, int registerID, const QString &name,
                  std::initializer_list<QVariant> args);
  TCompetitionManagement &Holder() const;
  void WriteLog(const QString &line);
  void RunEvent(const std::function<void()> &event);
  void UpdateLeagueShootOff(TFwCustomSQLTransaction &transaction, int participantID,
                            const TLaneShotValues &shot);
  void AutoPrint(int participantID, int totalNumber);

  TLaneWindowKind FKind;
  TFwCustomSQLConnection &FConnection;
  TCompetitionManagement *FHolder;
  TVnCompetitionCache *FCache;
  std::unique_ptr<TCvLogger> FLog;
  std::unique_ptr<TDisciplines> FDisciplines;
  std::unique_ptr<TOpenMatchCompetitionSettings> FSettings;
  bool FBusy = false;
  // Lanes whose state changed during the event, repainted when it is done.
  std::vector<int> FRepaint;
  bool FRepaintAll = false;
};
