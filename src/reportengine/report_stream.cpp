/*
 * Tagged binary report stream. The writer appends a one-byte tag and then little-endian data to a
 * byte array. The reader checks every read against the current end with Need and throws
 * ECvReportError when a read would go past it. TPart narrows that end to a sized section for as
 * long as it lives. TNesting counts list depth against a fixed limit.
 */
#include "reportengine/report_stream.h"

#include "reportengine/report_error.h"

#include <QtEndian>

#include <cstring>
#include <limits>

namespace
{

// Deeper than any design nests its bands, far below what the stack holds.
constexpr int MaxNesting = 64;

} // namespace

// Always throws, so the readers that call it at the end of a switch or if never fall through to a
// return.
void RaiseReportStreamError(const QString &message)
{
  throw ECvReportError(message);
}

// ---- TCvReportWriter ------------------------------------------------------

template <class T> void TCvReportWriter::WriteLittle(T value)
{
  const T little = qToLittleEndian(value);
  FData.append(reinterpret_cast<const char *>(&little), sizeof(T));
}

void TCvReportWriter::WriteBoolean(bool value)
{
  WriteTag(value ? rvTrue : rvFalse);
}

// Uses the smallest width that holds the value: 100 gives rvInt8 and 1 byte, 300 gives rvInt16 and
// 2 bytes, -129 gives rvInt16. ReadInteger accepts any of the four tags.
void TCvReportWriter::WriteInteger(qint64 value)
{
  if (value >= std::numeric_limits<qint8>::min() && value <= std::numeric_limits<qint8>::max())
  {
    WriteTag(rvInt8);
    WriteLittle(static_cast<qint8>(value));
  }
  else if (value >= std::numeric_limits<qint16>::min() && value <= std::numeric_limits<qint16>::max())
  {
    WriteTag(rvInt16);
    WriteLittle(static_cast<qint16>(value));
  }
  else if (value >= std::numeric_limits<qint32>::min() && value <= std::numeric_limits<qint32>::max())
  {
    WriteTag(rvInt32);
    WriteLittle(static_cast<qint32>(value));
  }
  else
  {
    WriteTag(rvInt64);
    WriteLittle(value);
  }
}

// The double's bits are copied into an integer, so the value is stored exactly and byte-swapped as
// a 64-bit integer.
void TCvReportWriter::WriteFloat(double value)
{
  WriteTag(rvDouble);
  quint64 bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  WriteLittle(bits);
}

// The length counts UTF-8 bytes, not characters: 200 characters of two bytes each make 400 bytes,
// which takes the long form with a four-byte length.
void TCvReportWriter::WriteString(const QString &value)
{
  const QByteArray bytes = value.toUtf8();
  if (bytes.size() <= 255)
  {
    WriteTag(rvString);
    WriteLittle(static_cast<quint8>(bytes.size()));
  }
  else
  {
    WriteTag(rvLongString);
    WriteLittle(static_cast<quint32>(bytes.size()));
  }
  FData.append(bytes);
}

void TCvReportWriter::WriteListBegin()
{
  WriteTag(rvListBegin);
}

void TCvReportWriter::WriteListEnd()
{
  WriteTag(rvListEnd);
}

void TCvReportWriter::WriteRaw(const QByteArray &bytes)
{
  FData.append(bytes);
}

// ---- TCvReportReader ------------------------------------------------------

void TCvReportReader::Need(qint64 count) const
{
  // Comparing with FEnd - FPos rather than FPos + count cannot overflow. A negative count, such as
  // a negative size read from the stream, is refused.
  if (count < 0 || count > FEnd - FPos)
    RaiseReportStreamError(QStringLiteral("Stream read error"));
}

template <class T> T TCvReportReader::ReadLittle()
{
  Need(sizeof(T));
  T value;
  // memcpy reads the bytes from any position without an aligned access.
  std::memcpy(&value, FData.constData() + FPos, sizeof(T));
  FPos += sizeof(T);
  return qFromLittleEndian(value);
}

quint8 TCvReportReader::ReadTag()
{
  return ReadLittle<quint8>();
}

// Does not move the position; it still throws at the end of the data.
quint8 TCvReportReader::PeekTag()
{
  Need(1);
  return static_cast<quint8>(FData.at(FPos));
}

bool TCvReportReader::ReadBoolean()
{
  const quint8 tag = ReadTag();
  if (tag == rvTrue)
    return true;
  if (tag == rvFalse)
    return false;
  RaiseReportStreamError(QStringLiteral("Invalid property value"));
}

qint64 TCvReportReader::ReadInteger()
{
  switch (ReadTag())
  {
  case rvInt8:
    return ReadLittle<qint8>();
  case rvInt16:
    return ReadLittle<qint16>();
  case rvInt32:
    return ReadLittle<qint32>();
  case rvInt64:
    return ReadLittle<qint64>();
  default:
    RaiseReportStreamError(QStringLiteral("Invalid property value"));
  }
}

// The size is checked against the remaining bytes before the caller allocates or skips by it.
qint64 TCvReportReader::ReadSize()
{
  const qint64 size = ReadInteger();
  Need(size);
  return size;
}

double TCvReportReader::ReadFloat()
{
  const quint8 tag = ReadTag();
  if (tag != rvDouble)
    RaiseReportStreamError(QStringLiteral("Invalid property value"));
  const quint64 bits = ReadLittle<quint64>();
  double value = 0;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

QString TCvReportReader::ReadString()
{
  const quint8 tag = ReadTag();
  qint64 length = 0;
  if (tag == rvString)
    length = ReadLittle<quint8>();
  else if (tag == rvLongString)
    length = ReadLittle<quint32>();
  else
    RaiseReportStreamError(QStringLiteral("Invalid property value"));
  return QString::fromUtf8(ReadRaw(length));
}

void TCvReportReader::ReadListBegin()
{
  if (ReadTag() != rvListBegin)
    RaiseReportStreamError(QStringLiteral("Invalid property value"));
}

void TCvReportReader::ReadListEnd()
{
  if (ReadTag() != rvListEnd)
    RaiseReportStreamError(QStringLiteral("Invalid property value"));
}

// At the end of the data this throws rather than returning false.
bool TCvReportReader::EndOfList()
{
  return PeekTag() == rvListEnd;
}

QByteArray TCvReportReader::ReadRaw(qint64 count)
{
  Need(count);
  QByteArray bytes(FData.constData() + FPos, static_cast<qsizetype>(count));
  FPos += count;
  return bytes;
}

void TCvReportReader::Skip(qint64 count)
{
  Need(count);
  FPos += count;
}

// Need checks the size against the current end, so a part never reaches past an enclosing part. If
// Need throws, FEnd is unchanged and the destructor does not run.
TCvReportReader::TPart::TPart(TCvReportReader &reader, qint64 size)
    : FReader(reader), FOuterEnd(reader.FEnd), FPartEnd(reader.FPos + size)
{
  reader.Need(size);
  reader.FEnd = FPartEnd;
}

// Jumps to the part's end however much of it was read, so unread trailing data in a part is
// skipped, and then the outer end is restored.
TCvReportReader::TPart::~TPart()
{
  FReader.FPos = FPartEnd;
  FReader.FEnd = FOuterEnd;
}

TCvReportReader::TNesting::TNesting(TCvReportReader &reader) : FReader(reader)
{
  // The check comes before the increment, so at most 64 levels can be open at once.
  if (reader.FDepth >= MaxNesting)
    RaiseReportStreamError(QStringLiteral("Report lists are nested too deeply"));
  ++reader.FDepth;
}
