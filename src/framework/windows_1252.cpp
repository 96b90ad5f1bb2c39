#include "framework/windows_1252.h"

#include <QList>
#include <QStringDecoder>

#include <array>

namespace
{
// The characters of the bytes 0x80 to 0x9F; 0 where the code page has none.
constexpr std::array<char16_t, 32> KHighControlBlock = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

char ByteOf(char32_t code)
{
  if (code < 0x80 || (code >= 0xA0 && code <= 0xFF))
    return static_cast<char>(code);
  for (size_t i = 0; i < KHighControlBlock.size(); ++i)
    if (KHighControlBlock[i] != 0 && KHighControlBlock[i] == code)
      return static_cast<char>(0x80 + i);
  return '?';
}
} // namespace

QByteArray ToWindows1252(const QString &text)
{
  QByteArray bytes;
  bytes.reserve(text.size());
  for (const char32_t code : text.toUcs4())
    bytes.append(ByteOf(code));
  return bytes;
}

QString FromWindows1252(const QByteArray &bytes)
{
  QString text;
  text.reserve(bytes.size());
  for (const char c : bytes)
  {
    const auto b = static_cast<unsigned char>(c);
    if (b >= 0x80 && b <= 0x9F && KHighControlBlock[b - 0x80] != 0)
      text.append(QChar(KHighControlBlock[b - 0x80]));
    else
      text.append(QChar(b));
  }
  return text;
}

bool HasWindows1252Form(char32_t code)
{
  return code == U'?' || ByteOf(code) != '?';
}

bool DecodeEightBitFile(const QByteArray &bytes, QString &text, TEightBitProblem &problem)
{
  QStringConverter::Encoding encoding = QStringConverter::Utf8;
  qsizetype markSize = 0;
  if (bytes.startsWith("\xEF\xBB\xBF"))
    markSize = 3;
  else if (bytes.startsWith("\xFF\xFE"))
  {
    encoding = QStringConverter::Utf16LE;
    markSize = 2;
  }
  else if (bytes.startsWith("\xFE\xFF"))
  {
    encoding = QStringConverter::Utf16BE;
    markSize = 2;
  }
  if (markSize == 0)
  {
    text = FromWindows1252(bytes);
    return true;
  }

  QStringDecoder decoder(encoding, QStringConverter::Flag::Stateless);
  text = decoder.decode(QByteArrayView(bytes).sliced(markSize));
  const bool damaged = decoder.hasError();
  problem = TEightBitProblem();
  problem.Encoding = encoding == QStringConverter::Utf8 ? QStringLiteral("UTF-8") : QStringLiteral("UTF-16");
  int line = 1;
  const qsizetype size = text.size();
  for (qsizetype i = 0; i < size; ++i)
  {
    const QChar ch = text.at(i);
    if (ch == u'\n' || (ch == u'\r' && !(i + 1 < size && text.at(i + 1) == u'\n')))
      ++line;
    char32_t code = ch.unicode();
    if (ch.isHighSurrogate() && i + 1 < size && text.at(i + 1).isLowSurrogate())
      code = QChar::surrogateToUcs4(ch, text.at(i + 1));
    if (HasWindows1252Form(code))
      continue;
    problem.Line = line;
    if (!(damaged && code == QChar::ReplacementCharacter))
      problem.Character = code;
    text.clear();
    return false;
  }
  if (damaged)
  {
    problem.Line = line;
    text.clear();
    return false;
  }
  return true;
}
