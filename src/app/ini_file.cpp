#include "app/ini_file.h"
#include "framework/atomic_file.h"

#include <QFile>
#include <QStringDecoder>

#include <optional>

namespace
{
struct TIniText
{
  QStringList Lines;
  QString LineBreak = QStringLiteral("\n");
  bool Bom = false;
  bool EndsWithLineBreak = true;
};

struct TKeyLine
{
  QString Key;
  QString Value;
};

TIniText ReadText(const QString &fileName)
{
  TIniText text;
  QFile file(fileName);
  if (!file.open(QIODevice::ReadOnly))
    return text;
  QByteArray data = file.readAll();
  if (data.startsWith("\xEF\xBB\xBF"))
  {
    text.Bom = true;
    data.remove(0, 3);
  }
  // Files written on Windows may be in the ANSI code page rather than UTF-8.
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QString content = utf8.decode(data);
  if (utf8.hasError())
    content = QString::fromLatin1(data);
  if (content.contains(QLatin1String("\r\n")))
    text.LineBreak = QStringLiteral("\r\n");
  content.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  content.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  if (content.isEmpty())
    return text;
  text.EndsWithLineBreak = content.endsWith(QLatin1Char('\n'));
  if (text.EndsWithLineBreak)
    content.chop(1);
  text.Lines = content.split(QLatin1Char('\n'));
  return text;
}

void WriteText(const QString &fileName, const TIniText &text)
{
  QString content = text.Lines.join(text.LineBreak);
  if (!text.Lines.isEmpty())
    content += text.LineBreak;
  QByteArray data = content.toUtf8();
  if (text.Bom)
    data.prepend("\xEF\xBB\xBF");
  WriteIniFileBytes(fileName, data);
}

// The section name of a header line, or nothing for other lines.
std::optional<QString> SectionOf(const QString &line)
{
  const QString trimmed = line.trimmed();
  if (!trimmed.startsWith(QLatin1Char('[')))
    return std::nullopt;
  const qsizetype close = trimmed.indexOf(QLatin1Char(']'));
  return (close < 0 ? trimmed.mid(1) : trimmed.mid(1, close - 1)).trimmed();
}

std::optional<TKeyLine> KeyLineOf(const QString &line)
{
  const QString trimmed = line.trimmed();
  if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char(';')) || trimmed.startsWith(QLatin1Char('[')))
    return std::nullopt;
  const qsizetype equals = trimmed.indexOf(QLatin1Char('='));
  if (equals <= 0)
    return std::nullopt;
  TKeyLine result{trimmed.left(equals).trimmed(), trimmed.mid(equals + 1).trimmed()};
  const QString &v = result.Value;
  if (v.size() >= 2 && (v.front() == QLatin1Char('"') || v.front() == QLatin1Char('\'')) &&
      v.back() == v.front())
    result.Value = v.mid(1, v.size() - 2);
  return result;
}

// Line range [Begin, End) of the first section of that name: Begin is the
// header line. Begin is -1 when there is no such section.
struct TSectionRange
{
  qsizetype Begin = -1;
  qsizetype End = -1;
};

TSectionRange FindSection(const QStringList &lines, const QString &section, qsizetype from = 0)
{
  TSectionRange range;
  for (qsizetype i = from; i < lines.size(); ++i)
  {
    const std::optional<QString> name = SectionOf(lines[i]);
    if (!name)
      continue;
    if (range.Begin >= 0)
    {
      range.End = i;
      return range;
    }
    if (name->compare(section, Qt::CaseInsensitive) == 0)
      range.Begin = i;
  }
  if (range.Begin >= 0)
    range.End = lines.size();
  return range;
}

qsizetype FindKey(const QStringList &lines, const TSectionRange &range, const QString &key)
{
  for (qsizetype i = range.Begin + 1; i < range.End; ++i)
  {
    const std::optional<TKeyLine> keyLine = KeyLineOf(lines[i]);
    if (keyLine && keyLine->Key.compare(key, Qt::CaseInsensitive) == 0)
      return i;
  }
  return -1;
}

std::optional<QString> FindValue(const QString &fileName, const QString &section, const QString &key)
{
  const TIniText text = ReadText(fileName);
  const TSectionRange range = FindSection(text.Lines, section);
  if (range.Begin < 0)
    return std::nullopt;
  const qsizetype line = FindKey(text.Lines, range, key.trimmed());
  if (line < 0)
    return std::nullopt;
  return KeyLineOf(text.Lines[line])->Value;
}
} // namespace

TIniFile::TIniFile(QString fileName) : FFileName(std::move(fileName))
{
}

QString TIniFile::ReadString(const QString &section, const QString &key, const QString &defaultValue) const
{
  return FindValue(FFileName, section, key).value_or(defaultValue);
}

int TIniFile::ReadInteger(const QString &section, const QString &key, int defaultValue) const
{
  const QString text = ReadString(section, key, QString()).trimmed();
  bool ok = false;
  int value = 0;
  if (text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
    value = text.mid(2).toInt(&ok, 16);
  else if (text.startsWith(QLatin1Char('$')))
    value = text.mid(1).toInt(&ok, 16);
  else
    value = text.toInt(&ok, 10);
  return ok ? value : defaultValue;
}

bool TIniFile::ReadBool(const QString &section, const QString &key, bool defaultValue) const
{
  const QString text = ReadString(section, key, QString()).trimmed();
  if (text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
    return true;
  if (text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
    return false;
  return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

bool TIniFile::SectionExists(const QString &section) const
{
  return FindSection(ReadText(FFileName).Lines, section).Begin >= 0;
}

bool TIniFile::ValueExists(const QString &section, const QString &key) const
{
  return FindValue(FFileName, section, key).has_value();
}

QStringList TIniFile::ReadSection(const QString &section) const
{
  const TIniText text = ReadText(FFileName);
  const TSectionRange range = FindSection(text.Lines, section);
  QStringList keys;
  if (range.Begin < 0)
    return keys;
  for (qsizetype i = range.Begin + 1; i < range.End; ++i)
    if (const std::optional<TKeyLine> keyLine = KeyLineOf(text.Lines[i]))
      keys << keyLine->Key;
  return keys;
}

QStringList TIniFile::ReadSections() const
{
  QStringList sections;
  for (const QString &line : ReadText(FFileName).Lines)
    if (const std::optional<QString> name = SectionOf(line))
      sections << *name;
  return sections;
}

void TIniFile::WriteString(const QString &section, const QString &key, const QString &value)
{
  if (value.contains(QLatin1Char('\n')) || value.contains(QLatin1Char('\r')))
    throw EIniFileException(QStringLiteral("Unable to write to %1").arg(FFileName));
  TIniText text = ReadText(FFileName);
  const QString newLine = key.trimmed() + QLatin1Char('=') + value;
  const TSectionRange range = FindSection(text.Lines, section);
  if (range.Begin < 0)
  {
    if (!text.Lines.isEmpty() && !text.Lines.back().trimmed().isEmpty())
      text.Lines << QString();
    text.Lines << QLatin1Char('[') + section + QLatin1Char(']') << newLine;
  }
  else if (const qsizetype line = FindKey(text.Lines, range, key.trimmed()); line >= 0)
  {
    const std::optional<TKeyLine> existing = KeyLineOf(text.Lines[line]);
    text.Lines[line] = existing->Key + QLatin1Char('=') + value;
  }
  else
  {
    // After the section's last non-blank line, before the blank lines that part it from the next.
    qsizetype insertAt = range.End;
    while (insertAt > range.Begin + 1 && text.Lines[insertAt - 1].trimmed().isEmpty())
      --insertAt;
    text.Lines.insert(insertAt, newLine);
  }
  WriteText(FFileName, text);
}

void TIniFile::WriteInteger(const QString &section, const QString &key, int value)
{
  WriteString(section, key, QString::number(value));
}

void TIniFile::WriteBool(const QString &section, const QString &key, bool value)
{
  WriteString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void TIniFile::DeleteKey(const QString &section, const QString &key)
{
  TIniText text = ReadText(FFileName);
  const TSectionRange range = FindSection(text.Lines, section);
  if (range.Begin < 0)
    return;
  const qsizetype line = FindKey(text.Lines, range, key.trimmed());
  if (line < 0)
    return;
  text.Lines.removeAt(line);
  WriteText(FFileName, text);
}

void TIniFile::EraseSection(const QString &section)
{
  TIniText text = ReadText(FFileName);
  bool erased = false;
  // Every section of that name goes, so that no later copy shows through.
  for (TSectionRange range = FindSection(text.Lines, section); range.Begin >= 0;
       range = FindSection(text.Lines, section, range.Begin))
  {
    text.Lines.remove(range.Begin, range.End - range.Begin);
    erased = true;
  }
  if (erased)
    WriteText(FFileName, text);
}

void WriteIniFileBytes(const QString &fileName, const QByteArray &data)
{
  TFwAtomicFileOptions options;
  options.DirectWriteFallback = true;
  WriteFileAtomically(
      fileName, data,
      [](const TFwFileWriteFailure &failure)
      { throw EIniFileException(QStringLiteral("Unable to write to %1").arg(failure.FileName)); },
      options);
}
