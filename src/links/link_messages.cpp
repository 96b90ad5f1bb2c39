/*
 * Parses the semicolon-separated messages the lane installations send and prepares text to send
 * back. LinkMessageFields drops the two-character code and splits the rest. ReadLinkShot and
 * ReadLinkTotal then take fixed field indexes and convert them with LinkFieldToFloat, which
 * accepts a comma or a point as the decimal separator. The other helpers clean outgoing field
 * text, convert between QString and Windows-1252 bytes, and read a monotonic millisecond clock.
 */
#include "links/link_messages.h"

#include "framework/number_format.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <chrono>

namespace
{
const int KShotFields = 20;
const int KTotalFields = 12;

bool IsDigit(QChar c)
{
  return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}
} // namespace

QStringList LinkMessageFields(const QString &message)
{
  // "20a;b;" gives "a;b;", which splits into a, b and an empty piece that is then removed. A
  // message of two characters or fewer ends as an empty list, which both readers reject.
  QStringList fields = message.mid(2).split(QLatin1Char(';'));
  // The piece after the last ";" is no field of its own when it is empty.
  if (fields.last().isEmpty())
    fields.removeLast();
  return fields;
}

double LinkFieldToFloat(const QString &field)
{
  const QString text = field.trimmed();
  qsizetype at = 0;
  const bool negative = text.startsWith(QLatin1Char('-'));
  if (negative)
    ++at;
  const qsizetype integerStart = at;
  while (at < text.size() && IsDigit(text[at]))
    ++at;
  QString digits = text.mid(integerStart, at - integerStart);
  if (digits.isEmpty())
    digits = QStringLiteral("0");
  QString fraction;
  // "3,75" reads as 3.75. A separator at the very end, as in "-12,", leaves the fraction empty, so
  // it becomes "0" and the result is -12.
  const bool separator = at < text.size() && (text[at] == QLatin1Char(',') || text[at] == QLatin1Char('.'));
  if (separator && at + 1 < text.size())
  {
    const qsizetype fractionStart = ++at;
    while (at < text.size() && IsDigit(text[at]))
      ++at;
    fraction = text.mid(fractionStart, at - fractionStart);
  }
  if (fraction.isEmpty())
    fraction = QStringLiteral("0");
  // Through the text of the number, so 10.4 reads as the same double as the literal 10.4.
  const double value = (digits + QLatin1Char('.') + fraction).toDouble();
  return negative ? -value : value;
}

bool ReadLinkShot(const QString &message, TLinkShot &shot)
{
  const QStringList fields = LinkMessageFields(message);
  if (fields.size() < KShotFields)
    return false;
  shot.IsMatch = fields[5].trimmed().compare(QLatin1String("Match"), Qt::CaseInsensitive) == 0;
  // 0.001 is added before truncating, so a field such as 6.9995 gives 7 instead of 6.
  shot.ShotNumber = static_cast<int>(Trunc(LinkFieldToFloat(fields[7]) + 0.001));
  shot.Value = LinkFieldToFloat(fields[8]);
  // The fields are in hundredths: "-250" gives X -2.5, and "150" in field 11 gives Y -1.5 because
  // its sign is flipped.
  shot.X = LinkFieldToFloat(fields[10]) / 100;
  shot.Y = -(LinkFieldToFloat(fields[11]) / 100);
  shot.Time = static_cast<int>(Trunc(LinkFieldToFloat(fields[15])));
  return true;
}

bool ReadLinkTotal(const QString &message, double &total)
{
  const QStringList fields = LinkMessageFields(message);
  if (fields.size() < KTotalFields)
    return false;
  total = LinkFieldToFloat(fields[6]);
  return true;
}

QString LinkSafeField(const QString &text)
{
  QString result;
  result.reserve(text.size());
  for (const QChar c : text)
  {
    // "Smith; John" becomes "Smith, John".
    if (c == QLatin1Char(';'))
      result += QLatin1Char(',');
    else if (c != QLatin1Char('"') && c.category() != QChar::Other_Control)
      result += c;
  }
  return result;
}

namespace
{
const char *const KCodePage = "windows-1252";
} // namespace

QByteArray EncodeLinkText(const QString &text)
{
  QStringEncoder encoder(KCodePage);
  if (!encoder.isValid())
    return text.toLatin1();
  return encoder.encode(text);
}

QString DecodeLinkText(const QByteArray &data)
{
  QStringDecoder decoder(KCodePage);
  if (!decoder.isValid())
    return QString::fromLatin1(data);
  return decoder.decode(data);
}

qint64 LinkSteadyNow()
{
  using namespace std::chrono;
  // Only differences between two readings mean anything, because the steady clock has an arbitrary
  // epoch and does not follow changes of the wall clock.
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}
