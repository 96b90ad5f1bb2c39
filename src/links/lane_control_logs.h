#pragma once

// The two logs of a lane-control window: the event log, always open, and
// the communication log, open only when the program's ini switches it on.
// The Häring manager reports sent messages from its lane threads, so every
// write goes through one lock.

#include "app/logger.h"
#include "links/lane_control_rules.h"

#include <QMutex>

#include <memory>

class TLaneControlLogs
{
public:
  // An empty communication log name leaves that log closed.
  TLaneControlLogs(TLaneLinkKind kind, const QString &eventLogName, const QString &communicationLogName,
                   TCvLogger::TClock clock = {});
  // The event log is another object's (the lane shot store's, which writes
  // the events themselves); it must outlive these logs.
  TLaneControlLogs(TLaneLinkKind kind, TCvLogger &eventLog, const QString &communicationLogName,
                   TCvLogger::TClock clock = {});
  // Writes the closing lines.
  ~TLaneControlLogs();
  TLaneControlLogs(const TLaneControlLogs &) = delete;
  TLaneControlLogs &operator=(const TLaneControlLogs &) = delete;

  bool CommunicationLogOpen() const { return FCommunication != nullptr; }
  QString EventLogFileName() const;
  QString CommunicationLogFileName() const;

  void CompetitionActivated(const QString &title);
  // A message from a lane. The Intarso lines carry the command code; the
  // Häring ones (code < 0) the whole message.
  void Received(int lane, const QString &text, int code = -1);
  // A message to a lane: only the Häring window keeps these in the file.
  void Sent(int lane, const QString &text);
  void Event(const QString &text, bool stamp = true);

  // The lines the Intarso window shows at the top of its memo.
  static QString ReceivedMemoLine(int lane, const QString &text, int code);
  static QString SentMemoLine(int lane, const QString &text, int code);

private:
  TLaneLinkKind FKind;
  QMutex FLock;
  std::unique_ptr<TCvLogger> FOwnedEvents;
  TCvLogger *FEvents;
  std::unique_ptr<TCvLogger> FCommunication;
};

// Whether the program's ini switches the communication log of that link on
// (section "Log", "IntarsoCommunication" or "HaeringCommunication", default off).
bool CommunicationLogSwitchedOn(const QString &iniFileName, TLaneLinkKind kind);
