#pragma once

// Messages from the lanes that cannot be stored as they are (an unreadable
// message, a lane without participant, a participant of another competition,
// a lane total that disagrees with the stored shots) are never dropped: they
// are set aside in a file beside the event log, where the lane-control window
// lists them and the operator stores them again once the cause is mended.
//
// One entry a line: time, lane, reason and the entry's line, separated by
// tabs. The line is an event log line ("Log=SE; ...", "Log=PT; ...") or a
// received message ("Log=RX; ..."), so storing again goes the road of the
// replay or of a received message.

#include <QDateTime>
#include <QString>

#include <vector>

struct TLaneSetAsideEntry
{
  QDateTime Time;
  int Lane = -1;
  QString Reason;
  QString Line;
};

class TLaneSetAside
{
public:
  static const QString KFileName;

  // Reads the entries the file holds already.
  explicit TLaneSetAside(const QString &fileName);

  const QString &FileName() const { return FFileName; }
  const std::vector<TLaneSetAsideEntry> &Entries() const { return FEntries; }
  int Count() const { return static_cast<int>(FEntries.size()); }

  // Appends the entry to the file (flushed) before it is listed; raises when
  // the file cannot be written.
  void Add(int lane, const QString &line, const QString &reason);
  // Takes the entries out (by their index) and writes the file anew; returns them.
  std::vector<TLaneSetAsideEntry> Take(const std::vector<int> &indexes);

private:
  void Load();
  void Save() const;

  QString FFileName;
  std::vector<TLaneSetAsideEntry> FEntries;
};
