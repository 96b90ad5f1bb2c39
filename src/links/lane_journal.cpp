/*
 * Writes received messages, their handled marks and unreadable bytes as single escaped lines to a
 * shared logger, and reads such a log back to find messages never marked. Received hands out a key
 * built from the run stamp and an atomic counter, and Handled writes that key back. Pending pairs
 * the two line kinds by key, in file order. The helpers strip the time stamp, split the fields
 * before the message text and undo the escaping.
 */
#include "links/lane_journal.h"

#include "app/logger.h"

#include <QDateTime>
#include <QFile>
#include <QHash>

namespace
{
const QString KReceived = QStringLiteral("Log=RX; ");
const QString KHandled = QStringLiteral("Log=OK; ");
const QString KText = QStringLiteral("; M=");

// A message is one line of the log: its own line breaks are written as \r
// and \n, and a backslash as two.
QString Escaped(const QString &text)
{
  QString result;
  result.reserve(text.size());
  for (const QChar c : text)
  {
    // Because backslashes are doubled, a backslash followed by n in the text is written as three
    // characters and reads back as those two characters, not as a line break.
    if (c == QLatin1Char('\\'))
      result += QStringLiteral("\\\\");
    else if (c == QLatin1Char('\r'))
      result += QStringLiteral("\\r");
    else if (c == QLatin1Char('\n'))
      result += QStringLiteral("\\n");
    else
      result += c;
  }
  return result;
}

QString Unescaped(QStringView text)
{
  QString result;
  result.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i)
  {
    const QChar c = text[i];
    // A lone backslash at the very end is kept as it is; any other escaped character, such as \x,
    // gives just x.
    if (c != QLatin1Char('\\') || i + 1 >= text.size())
    {
      result += c;
      continue;
    }
    const QChar next = text[++i];
    result += next == QLatin1Char('r') ? QChar(u'\r') : next == QLatin1Char('n') ? QChar(u'\n') : next;
  }
  return result;
}

// The line from "Log=" on: the time stamp before it goes.
QStringView Body(const QString &line)
{
  const qsizetype at = line.indexOf(QLatin1String("Log="));
  return at < 0 ? QStringView() : QStringView(line).mid(at);
}

// The value of "Name=" up to the next ";" in the fields before the text.
QString Field(QStringView fields, QLatin1String name)
{
  for (const QStringView part : fields.split(u';'))
  {
    const QStringView trimmed = part.trimmed();
    // The = check keeps C from matching the Code field: in "Code=5" the character after "C" is o.
    if (trimmed.startsWith(name) && trimmed.size() > name.size() && trimmed[name.size()] == QLatin1Char('='))
      return trimmed.mid(name.size() + 1).toString();
  }
  return QString();
}
} // namespace

TLaneJournal::TLaneJournal(std::shared_ptr<TCvLogger> log)
    : FLog(std::move(log)), FRun(QString::number(QDateTime::currentMSecsSinceEpoch(), 36))
{
}

QString TLaneJournal::ReceivedLine(int lane, const QString &key, int code, const QString &text)
{
  return KReceived + QStringLiteral("C=") + QString::number(lane) + QStringLiteral("; J=") + key +
         QStringLiteral("; Code=") + QString::number(code) + KText + Escaped(text);
}

QString TLaneJournal::Received(int lane, int code, const QString &text)
{
  // FNext is atomic, so threads calling at the same time still get distinct numbers: <run>-1,
  // <run>-2 and so on.
  const QString key = FRun + QLatin1Char('-') + QString::number(FNext++);
  // Written and flushed to the file before the message goes on: after a
  // crash of the program it is found here.
  FLog->WriteLine(ReceivedLine(lane, key, code, text), true);
  return key;
}

void TLaneJournal::Handled(int lane, const QString &key)
{
  if (key.isEmpty())
    return;
  FLog->WriteLine(KHandled + QStringLiteral("C=") + QString::number(lane) + QStringLiteral("; J=") + key,
                  true);
}

void TLaneJournal::Skipped(int lane, const QByteArray &bytes, qint64 count, const QString &reason)
{
  const QString head = QStringLiteral("Log=SKIP; C=") + QString::number(lane) + QStringLiteral("; N=") +
                       QString::number(count) + QStringLiteral("; P=");
  // Semicolons in the reason become commas so that it cannot split into extra fields.
  const QString why =
      QStringLiteral("; Reason=") + QString(reason).replace(QLatin1Char(';'), QLatin1Char(','));
  if (bytes.isEmpty())
  {
    FLog->WriteLine(head + QStringLiteral("0") + why, true);
    return;
  }
  // Example: 3000 skipped bytes give three lines, P=0, 1024 and 2048, holding 1024, 1024 and 952
  // bytes, each repeating the given count.
  const qsizetype written = std::min<qsizetype>(bytes.size(), KSkipBytesWritten);
  for (qsizetype at = 0; at < written; at += KSkipBytesPerLine)
    FLog->WriteLine(head + QString::number(at) + why + QStringLiteral("; B=") +
                        QString::fromLatin1(
                            bytes.mid(at, std::min<qsizetype>(KSkipBytesPerLine, written - at)).toHex(' ')),
                    true);
}

bool TLaneJournal::ReadReceivedLine(const QString &line, TLaneJournalEntry &entry)
{
  const QStringView body = Body(line);
  if (!body.startsWith(KReceived))
    return false;
  // The first "; M=" ends the fields; everything after it, including any further "; M=", is the
  // message.
  const qsizetype text = body.indexOf(KText);
  if (text < 0)
    return false;
  const QStringView fields = body.left(text);
  bool laneOk = false;
  bool codeOk = false;
  // The fields are read even when the result below is false, so entry may be partly filled then.
  entry.Lane = Field(fields, QLatin1String("C")).toInt(&laneOk);
  entry.Code = Field(fields, QLatin1String("Code")).toInt(&codeOk);
  entry.Key = Field(fields, QLatin1String("J"));
  QStringView message = body.mid(text + KText.size());
  // The log ends its lines with CR LF.
  while (message.endsWith(u'\r') || message.endsWith(u'\n'))
    message.chop(1);
  entry.Text = Unescaped(message);
  return laneOk && codeOk && !entry.Key.isEmpty();
}

std::vector<TLaneJournalEntry> TLaneJournal::Pending(const QString &fileName)
{
  std::vector<TLaneJournalEntry> received;
  QHash<QString, size_t> byKey;
  std::vector<bool> handled;
  QFile file(fileName);
  if (!file.open(QIODevice::ReadOnly))
    return received;
  while (!file.atEnd())
  {
    const QString line = QString::fromUtf8(file.readLine());
    const QStringView body = Body(line);
    if (body.startsWith(KReceived))
    {
      TLaneJournalEntry entry;
      if (!ReadReceivedLine(line, entry))
        continue;
      // A key seen again points at its newest received line, so a later OK marks only that one.
      byKey.insert(entry.Key, received.size());
      received.push_back(std::move(entry));
      handled.push_back(false);
    }
    else if (body.startsWith(KHandled))
    {
      const QString key = Field(body, QLatin1String("J")).trimmed();
      const auto found = byKey.find(key);
      if (found != byKey.end())
        handled[found.value()] = true;
    }
  }
  std::vector<TLaneJournalEntry> pending;
  for (size_t i = 0; i < received.size(); ++i)
    if (!handled[i])
      pending.push_back(std::move(received[i]));
  return pending;
}
