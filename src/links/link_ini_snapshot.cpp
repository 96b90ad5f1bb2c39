/*
 * Parses an ini file once into a two-level hash of lower-cased section and key names, so that
 * every later read is a hash lookup instead of a file read. The constructor removes a UTF-8
 * byte-order mark and rereads the bytes as Latin-1 when they are not valid UTF-8. It then unifies
 * line ends and keeps only the first occurrence of each section and of each key within it. Find is
 * the single lookup path: ReadString returns the stored text, and ReadInteger and ReadBool parse
 * it, falling back to the caller's default.
 */
#include "links/link_ini_snapshot.h"

#include <QFile>
#include <QSet>
#include <QStringDecoder>

TLinkIniSnapshot::TLinkIniSnapshot(const QString &fileName)
{
  QFile file(fileName);
  if (!file.open(QIODevice::ReadOnly))
    return;
  QByteArray data = file.readAll();
  if (data.startsWith("\xEF\xBB\xBF"))
    data.remove(0, 3);
  // Files written on Windows may be in the ANSI code page rather than UTF-8.
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QString content = utf8.decode(data);
  // The stateless decoder reports any invalid byte after the one decode call, and then the whole
  // file is reread as Latin-1, so a single bad byte changes how every other byte is read.
  if (utf8.hasError())
    content = QString::fromLatin1(data);
  // "\r\n" is replaced before a lone "\r", so a Windows line end yields one break instead of two,
  // and old Mac line ends still split.
  content.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  content.replace(QLatin1Char('\r'), QLatin1Char('\n'));

  QSet<QString> seen;
  QHash<QString, QString> *current = nullptr;
  for (const QString &line : content.split(QLatin1Char('\n')))
  {
    const QString trimmed = line.trimmed();
    if (trimmed.startsWith(QLatin1Char('[')))
    {
      const qsizetype close = trimmed.indexOf(QLatin1Char(']'));
      // A missing "]" takes the rest of the line as the name, and text after the "]" is dropped:
      // "[ Lane 1 ]x" gives "lane 1".
      const QString name = (close < 0 ? trimmed.mid(1) : trimmed.mid(1, close - 1)).trimmed().toLower();
      // Only the first section of a name counts.
      current = seen.contains(name) ? nullptr : &FSections[name];
      seen.insert(name);
      continue;
    }
    // A null current skips lines before the first section and all lines of a repeated section.
    if (!current || trimmed.isEmpty() || trimmed.startsWith(QLatin1Char(';')))
      continue;
    const qsizetype equals = trimmed.indexOf(QLatin1Char('='));
    // A line without "=" or starting with "=" would have no key, so it is skipped.
    if (equals <= 0)
      continue;
    const QString key = trimmed.left(equals).trimmed().toLower();
    // Only the first key of a name within a section is kept.
    if (current->contains(key))
      continue;
    QString value = trimmed.mid(equals + 1).trimmed();
    // Quotes come off only when the same quote character stands at both ends of at least two
    // characters: 'abc' gives abc, while "abc' and a lone " stay as they are.
    if (value.size() >= 2 && (value.front() == QLatin1Char('"') || value.front() == QLatin1Char('\'')) &&
        value.back() == value.front())
      value = value.mid(1, value.size() - 2);
    current->insert(key, value);
  }
}

const QString *TLinkIniSnapshot::Find(const QString &section, const QString &key) const
{
  // Names are normalised exactly as the constructor stored them, so "  LANE " finds "lane".
  const auto found = FSections.constFind(section.trimmed().toLower());
  if (found == FSections.constEnd())
    return nullptr;
  const auto value = found->constFind(key.trimmed().toLower());
  // The pointer refers into FSections, which no method changes after construction, so it stays
  // valid for the life of the snapshot.
  return value == found->constEnd() ? nullptr : &*value;
}

QString TLinkIniSnapshot::ReadString(const QString &section, const QString &key,
                                     const QString &defaultValue) const
{
  const QString *value = Find(section, key);
  return value ? *value : defaultValue;
}

int TLinkIniSnapshot::ReadInteger(const QString &section, const QString &key, int defaultValue) const
{
  const QString text = ReadString(section, key, QString()).trimmed();
  bool ok = false;
  int value = 0;
  // "0x1F" and "$1F" both give 31. A missing key reads as empty text, and empty or partly numeric
  // text such as "12abc" makes toInt fail, so the default is returned.
  if (text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
    value = text.mid(2).toInt(&ok, 16);
  else if (text.startsWith(QLatin1Char('$')))
    value = text.mid(1).toInt(&ok, 16);
  else
    value = text.toInt(&ok, 10);
  return ok ? value : defaultValue;
}

bool TLinkIniSnapshot::ReadBool(const QString &section, const QString &key, bool defaultValue) const
{
  const QString text = ReadString(section, key, QString()).trimmed();
  if (text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
    return true;
  if (text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
    return false;
  // Any text other than true or false is read as an integer with the default given as 1 or 0: "2"
  // gives true, "0" gives false, and "yes" falls back to the default.
  return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}
