/*
 * Keeps the set-aside lane messages as a list in memory and mirrors that list in a tab-separated
 * UTF-8 file. The constructor reads the file. Add appends one line and then lists the entry. Take
 * removes entries and writes the whole file again through Save. LineOf and Load are the two halves
 * of one line format, so a change to one must go into the other as well.
 */
#include "links/lane_set_aside.h"

#include "app/message_texts.h"
#include "framework/atomic_file.h"
#include "framework/file_errors.h"
#include "framework/number_format.h"

#include <QFile>

#include <algorithm>

const QString TLaneSetAside::KFileName = QStringLiteral("LaneSetAside.log");

namespace
{
const QString KTimeFormat = QStringLiteral("yyyy-MM-dd hh:mm:ss");

// Tabs separate the columns and a line is one entry.
QString Flat(const QString &text)
{
  // Each tab, CR or LF becomes a space, so a reason such as "a<tab>b" is written as "a b" and can
  // never split a column or a line.
  QString result = text;
  for (QChar &c : result)
    if (c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QLatin1Char('\n'))
      c = QLatin1Char(' ');
  return result;
}

QByteArray LineOf(const TLaneSetAsideEntry &entry)
{
  // For lane 7 this gives the formatted time, "7", the flattened reason and the flattened line,
  // joined by tabs and ended by CR LF, which Load trims away again.
  return (entry.Time.toString(KTimeFormat) + QLatin1Char('\t') + QString::number(entry.Lane) +
          QLatin1Char('\t') + Flat(entry.Reason) + QLatin1Char('\t') + Flat(entry.Line) +
          QStringLiteral("\r\n"))
      .toUtf8();
}

[[noreturn]] void RaiseWriteError(const QString &fileName, const QString &reason)
{
  throw EInOutError(
      Format(GetMessageText(QStringLiteral("FileCannotBeWritten"),
                            QStringLiteral("Het bestand \"%s\" kan niet worden geschreven: %s")),
             {fileName, reason}));
}
} // namespace

TLaneSetAside::TLaneSetAside(const QString &fileName) : FFileName(fileName)
{
  Load();
}

void TLaneSetAside::Load()
{
  // A file that cannot be opened, such as one not made yet, leaves the list empty without an
  // error.
  FEntries.clear();
  QFile file(FFileName);
  if (!file.open(QIODevice::ReadOnly))
    return;
  while (!file.atEnd())
  {
    const QString line = QString::fromUtf8(file.readLine()).trimmed();
    const QStringList columns = line.split(QLatin1Char('\t'));
    // Lines with fewer than four columns, blank lines included, are skipped. Any columns past the
    // third are joined back with spaces to form the line.
    if (columns.size() < 4)
      continue;
    TLaneSetAsideEntry entry;
    entry.Time = QDateTime::fromString(columns[0], KTimeFormat);
    entry.Lane = columns[1].toInt();
    entry.Reason = columns[2];
    entry.Line = columns.mid(3).join(QLatin1Char(' '));
    FEntries.push_back(std::move(entry));
  }
}

void TLaneSetAside::Add(int lane, const QString &line, const QString &reason)
{
  TLaneSetAsideEntry entry{QDateTime::currentDateTime(), lane, reason, line};
  QFile file(FFileName);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
    RaiseWriteError(FFileName, file.errorString());
  const QByteArray data = LineOf(entry);
  // The entry is listed only after its bytes are written and flushed, so the list never shows an
  // entry the file lacks.
  if (file.write(data) != data.size() || !file.flush())
    RaiseWriteError(FFileName, file.errorString());
  FEntries.push_back(std::move(entry));
}

std::vector<TLaneSetAsideEntry> TLaneSetAside::Take(const std::vector<int> &indexes)
{
  std::vector<int> sorted = indexes;
  std::sort(sorted.begin(), sorted.end());
  // The indexes are sorted and made unique so binary_search works, and an index outside 0 to
  // Count()-1 matches nothing. Example: {3,1,3} on five entries takes 1 and 3 and keeps 0, 2 and
  // 4, in their order.
  sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
  std::vector<TLaneSetAsideEntry> taken;
  std::vector<TLaneSetAsideEntry> kept;
  for (int i = 0; i < Count(); ++i)
    (std::binary_search(sorted.begin(), sorted.end(), i) ? taken : kept)
        .push_back(FEntries[static_cast<size_t>(i)]);
  // The old list is copied so that a failed Save can put it back before the error goes on; memory
  // then still matches the file.
  const std::vector<TLaneSetAsideEntry> before = FEntries;
  FEntries = std::move(kept);
  try
  {
    Save();
  }
  catch (...)
  {
    FEntries = before;
    throw;
  }
  return taken;
}

void TLaneSetAside::Save() const
{
  // Written whole to a new file that then takes the old one's place, so a
  // crash in between leaves one of the two complete.
  QByteArray bytes;
  for (const TLaneSetAsideEntry &entry : FEntries)
    bytes += LineOf(entry);
  WriteFileAtomically(FFileName, bytes,
                      [](const TFwFileWriteFailure &failure)
                      { RaiseWriteError(failure.FileName, failure.Reason); });
}
