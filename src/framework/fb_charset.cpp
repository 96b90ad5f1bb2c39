/*
 * Maps Firebird character set ids to names, bytes per character and Qt codec names through a fixed
 * table, and converts text to and from column bytes. Encode and Decode first resolve a NONE column
 * to the connection's set. UTF-8 and UNICODE_FSS go through Qt's UTF-8 converter, and single-byte
 * Latin sets are mapped byte by byte. Every other set goes through a codec looked up by name.
 * Encoding failures raise EFirebirdError with KTransliterationFailed and SQLSTATE 22018.
 * UnrepresentableCharacters probes the text one character at a time through Encode.
 */
#include "framework/fb_charset.h"

#include "framework/firebird_error.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <array>

namespace
{

struct TCharsetInfo
{
  int Id;
  const char *Name;
  int BytesPerChar;
  // The name the text codecs know it by; nullptr when Qt handles it itself.
  const char *CodecName;
};

// Firebird's character sets; ids and sizes as in RDB$CHARACTER_SETS.
constexpr std::array<TCharsetInfo, 53> KCharsets = {{
    {0, "NONE", 1, nullptr},
    {1, "OCTETS", 1, nullptr},
    {2, "ASCII", 1, nullptr},
    {3, "UNICODE_FSS", 3, nullptr},
    {4, "UTF8", 4, nullptr},
    {5, "SJIS_0208", 2, "Shift_JIS"},
    {6, "EUCJ_0208", 2, "EUC-JP"},
    {9, "DOS737", 1, "IBM737"},
    {10, "DOS437", 1, "IBM437"},
    {11, "DOS850", 1, "IBM850"},
    {12, "DOS865", 1, "IBM865"},
    {13, "DOS860", 1, "IBM860"},
    {14, "DOS863", 1, "IBM863"},
    {15, "DOS775", 1, "IBM775"},
    {16, "DOS858", 1, "IBM00858"},
    {17, "DOS862", 1, "IBM862"},
    {18, "DOS864", 1, "IBM864"},
    {19, "NEXT", 1, nullptr},
    {21, "ISO8859_1", 1, nullptr},
    {22, "ISO8859_2", 1, "ISO-8859-2"},
    {23, "ISO8859_3", 1, "ISO-8859-3"},
    {34, "ISO8859_4", 1, "ISO-8859-4"},
    {35, "ISO8859_5", 1, "ISO-8859-5"},
    {36, "ISO8859_6", 1, "ISO-8859-6"},
    {37, "ISO8859_7", 1, "ISO-8859-7"},
    {38, "ISO8859_8", 1, "ISO-8859-8"},
    {39, "ISO8859_9", 1, "ISO-8859-9"},
    {40, "ISO8859_13", 1, "ISO-8859-13"},
    {44, "KSC_5601", 2, "EUC-KR"},
    {45, "DOS852", 1, "IBM852"},
    {46, "DOS857", 1, "IBM857"},
    {47, "DOS861", 1, "IBM861"},
    {48, "DOS866", 1, "IBM866"},
    {49, "DOS869", 1, "IBM869"},
    {50, "CYRL", 1, nullptr},
    {51, "WIN1250", 1, "windows-1250"},
    {52, "WIN1251", 1, "windows-1251"},
    {53, "WIN1252", 1, "windows-1252"},
    {54, "WIN1253", 1, "windows-1253"},
    {55, "WIN1254", 1, "windows-1254"},
    {56, "BIG_5", 2, "Big5"},
    {57, "GB_2312", 2, "GB2312"},
    {58, "WIN1255", 1, "windows-1255"},
    {59, "WIN1256", 1, "windows-1256"},
    {60, "WIN1257", 1, "windows-1257"},
    {63, "KOI8R", 1, "KOI8-R"},
    {64, "KOI8U", 1, "KOI8-U"},
    {65, "WIN1258", 1, "windows-1258"},
    {66, "TIS620", 1, "TIS-620"},
    {67, "GBK", 2, "GBK"},
    {68, "CP943C", 2, "ibm-943_P15A-2003"},
    {69, "GB18030", 4, "GB18030"},
    {127, "BINARY", 1, nullptr},
}};

// Masking the id means, for example, that 0x0104 finds set 4.
const TCharsetInfo *Find(int id)
{
  // Only the low byte names the character set; higher bits select a collation.
  id &= 0xFF;
  for (const auto &c : KCharsets)
    if (c.Id == id)
      return &c;
  return nullptr;
}

[[noreturn]] void RaiseTransliteration()
{
  throw EFirebirdError(QStringLiteral("Cannot transliterate character between character sets"),
                       {EFirebirdError::KTransliterationFailed}, QStringLiteral("22018"));
}

QByteArray EncodeWithCodec(const char *codecName, const QString &text)
{
  // A stateless encoder keeps each call independent; a codec name this Qt lacks raises a
  // transliteration error.
  QStringEncoder encoder(codecName, QStringConverter::Flag::Stateless);
  if (!encoder.isValid())
    RaiseTransliteration();
  QByteArray result = encoder(text);
  if (encoder.hasError())
    RaiseTransliteration();
  return result;
}

} // namespace

// "UTF-8" is accepted as an alias. The BINARY name maps to Octets, so a name lookup never returns
// 127.
int TFbCharset::IdByName(const QString &name)
{
  const QString upper = name.trimmed().toUpper();
  if (upper == QLatin1String("UTF-8"))
    return Utf8;
  if (upper == QLatin1String("OCTETS"))
    return Octets;
  for (const auto &c : KCharsets)
    if (upper == QLatin1String(c.Name))
      return c.Id == 127 ? Octets : c.Id;
  return -1;
}

QString TFbCharset::NameById(int id)
{
  const TCharsetInfo *info = Find(id);
  return info ? QString::fromLatin1(info->Name) : QString();
}

int TFbCharset::BytesPerChar(int id)
{
  const TCharsetInfo *info = Find(id);
  // An unknown id counts as one byte per character.
  return info ? info->BytesPerChar : 1;
}

bool TFbCharset::Supported(int id)
{
  const TCharsetInfo *info = Find(id);
  if (!info)
    return false;
  switch (info->Id)
  {
  case None:
  case Octets:
  case Ascii:
  case UnicodeFss:
  case Utf8:
  case Iso8859_1:
  // BINARY is handled like OCTETS.
  case 127:
    return true;
  default:
    // Other sets are supported only when this Qt installation has a codec under the table's name.
    return info->CodecName && QStringEncoder(info->CodecName).isValid();
  }
}

QByteArray TFbCharset::Encode(int id, const QString &text, int connectionId)
{
  id &= 0xFF;
  // A NONE column takes the connection's set. If that is NONE as well, the UTF-8 branch below
  // handles it.
  if (id == None)
    id = connectionId & 0xFF;
  switch (id)
  {
  case None:
  case UnicodeFss:
  case Utf8:
  {
    QStringEncoder encoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QByteArray result = encoder(text);
    if (encoder.hasError())
      RaiseTransliteration();
    return result;
  }
  case Octets:
  case 127:
  case Iso8859_1:
  case Ascii:
  {
    // Each UTF-16 unit becomes one byte. For example, é (0xE9) encodes in ISO8859_1 but fails in
    // ASCII, and any surrogate exceeds the limit.
    const char16_t limit = id == Ascii ? 0x7F : 0xFF;
    QByteArray result(text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i)
    {
      const char16_t c = text.at(i).unicode();
      if (c > limit)
        RaiseTransliteration();
      result[i] = char(c);
    }
    return result;
  }
  default:
  {
    const TCharsetInfo *info = Find(id);
    // Sets without a codec name, such as NEXT or CYRL, are always refused.
    if (!info || !info->CodecName)
      RaiseTransliteration();
    return EncodeWithCodec(info->CodecName, text);
  }
  }
}

QString TFbCharset::UnrepresentableCharacters(int id, const QString &text)
{
  QString result;
  for (qsizetype i = 0; i < text.size(); ++i)
  {
    // A surrogate pair is probed as one character; a high surrogate at the very end is probed
    // alone.
    const qsizetype length = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
    const QString character = text.mid(i, length);
    i += length - 1;
    // Each unrepresentable character is listed once, in the order it first appears.
    if (result.contains(character))
      continue;
    try
    {
      // Only the thrown error matters here; UTF8 as the connection set means that a NONE id is
      // probed as UTF-8.
      Encode(id, character, Utf8);
    }
    catch (const EFirebirdError &)
    {
      result += character;
    }
  }
  return result;
}

QString TFbCharset::Decode(int id, const char *data, qsizetype size, int connectionId)
{
  id &= 0xFF;
  if (id == None)
  {
    // Bytes of a NONE column are whatever was stored; read them as the
    // connection's text when they are valid there.
    const int conn = connectionId & 0xFF;
    // With a Unicode or NONE connection, valid UTF-8 is returned; anything else falls back to
    // Latin-1, which never throws.
    if (conn == Utf8 || conn == UnicodeFss || conn == None)
    {
      QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
      QString text = decoder(QByteArrayView(data, size));
      if (!decoder.hasError())
        return text;
      return QString::fromLatin1(data, size);
    }
    // Any other connection set decodes the NONE bytes as that set.
    id = conn;
  }
  switch (id)
  {
  case UnicodeFss:
  case Utf8:
  {
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QString text = decoder(QByteArrayView(data, size));
    // Unlike a NONE column, malformed bytes in a UTF-8 column raise.
    if (decoder.hasError())
      throw EFirebirdError(QStringLiteral("Malformed string"));
    return text;
  }
  case Octets:
  case 127:
  case Iso8859_1:
  case Ascii:
    return QString::fromLatin1(data, size);
  default:
  {
    const TCharsetInfo *info = Find(id);
    // An empty codec name gives an invalid decoder, so a set with no codec is reported by its
    // numeric id.
    QStringDecoder decoder(info && info->CodecName ? info->CodecName : "", QStringConverter::Flag::Stateless);
    if (!info || !info->CodecName || !decoder.isValid())
      throw EFirebirdError(QStringLiteral("Character set %1 is not supported").arg(id));
    QString text = decoder(QByteArrayView(data, size));
    if (decoder.hasError())
      throw EFirebirdError(QStringLiteral("Malformed string"));
    return text;
  }
  }
}
