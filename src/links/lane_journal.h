#pragma once

// What the program read from its lanes survives a crash: every message is
// written to the lanes' event log ("HaeringData.log"), flushed to the file,
// before it is handed on to be stored, and marked once it was handled. The
// next start of the lane-control window finds the messages read but never
// marked and stores them first; storing is idempotent by lane, participant
// and shot number, so a message that was stored just before the crash counts
// once. Bytes a lane sent that made no message are written there too, so the
// operator can see them.
//
// The lines, after the log's time stamp (the replay ignores them):
//   Log=RX; C=<lane>; J=<key>; Code=<code>; M=<the message text>
//   Log=OK; C=<lane>; J=<key>
//   Log=SKIP; C=<lane>; N=<bytes>; P=<offset>; Reason=<why>; B=<the bytes in hex>

#include <QByteArray>
#include <QString>

#include <atomic>
#include <memory>
#include <vector>

class TCvLogger;

struct TLaneJournalEntry
{
  int Lane = -1;
  int Code = 0;
  QString Text;
  QString Key;
};

class TLaneJournal
{
public:
  // Bytes of skipped data written per line.
  static constexpr int KSkipBytesPerLine = 1024;
  // Skipped data beyond this is counted, not written.
  static constexpr int KSkipBytesWritten = 64 * 1024;

  // The log is the lanes' event log, which the window writes too.
  explicit TLaneJournal(std::shared_ptr<TCvLogger> log);
  TLaneJournal(const TLaneJournal &) = delete;
  TLaneJournal &operator=(const TLaneJournal &) = delete;

  // From any thread. Writes the message and returns its key; raises when the
  // log cannot be written.
  QString Received(int lane, int code, const QString &text);
  // The message of that key was stored, set aside or needs no storing.
  void Handled(int lane, const QString &key);
  // Bytes of a lane that made no message: count is how many there were,
  // bytes those that are written (at most KSkipBytesWritten).
  void Skipped(int lane, const QByteArray &bytes, qint64 count, const QString &reason);

  // The messages of the log that were received but never marked handled,
  // in the order they were read.
  static std::vector<TLaneJournalEntry> Pending(const QString &fileName);

  static QString ReceivedLine(int lane, const QString &key, int code, const QString &text);
  // A line of the log (with or without its time stamp) read as a received
  // message; false for every other line.
  static bool ReadReceivedLine(const QString &line, TLaneJournalEntry &entry);

private:
  std::shared_ptr<TCvLogger> FLog;
  // Keys are unique over runs: the run's start time, then a running number.
  const QString FRun;
  std::atomic<qint64> FNext{1};
};
