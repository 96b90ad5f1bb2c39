#pragma once

// The stored form of a report design: typed values written one after the
// other, little-endian, each behind a one-byte tag, with lists framed by a
// begin and an end marker. Every class of the model writes and reads its
// own values through these; the format version passed down decides which
// values a stream holds.
//
// Reading never trusts the stream: a value that does not fit in the bytes
// that remain, a size larger than what is left, a value of another type or
// lists nested deeper than any design needs raise ECvReportError, and the
// caller's report is left as far as it was read.

#include <QByteArray>
#include <QString>

// Format versions. 1.1 added a band's ChildCondition, a field's extra text
// and a dataset's Description; 1.2 added a band's MinSpaceBelow and a page's
// Orientation, so a read report lays out as the written one did.
inline constexpr double ReportStreamVersion10 = 1.0;
inline constexpr double ReportStreamVersion11 = 1.1;
inline constexpr double ReportStreamVersion12 = 1.2;
inline constexpr double ReportStreamVersion = ReportStreamVersion12;

// The value tags.
enum TCvReportValueTag : quint8
{
  rvListEnd = 0,
  rvListBegin = 1,
  rvInt8 = 2,
  rvInt16 = 3,
  rvInt32 = 4,
  rvDouble = 5,
  rvString = 6,
  rvFalse = 8,
  rvTrue = 9,
  rvLongString = 12,
  rvInt64 = 19,
};

class TCvReportWriter
{
public:
  void WriteBoolean(bool value);
  // In the smallest of the 1-, 2- and 4-byte forms that holds it, else in 8.
  void WriteInteger(qint64 value);
  void WriteFloat(double value);
  // UTF-8; up to 255 bytes with a 1-byte length.
  void WriteString(const QString &value);
  void WriteListBegin();
  void WriteListEnd();
  // Bytes without tag or length (the caller writes the size before them).
  void WriteRaw(const QByteArray &bytes);

  const QByteArray &Data() const { return FData; }

private:
  void WriteTag(TCvReportValueTag tag) { FData.append(static_cast<char>(tag)); }
  template <class T> void WriteLittle(T value);

  QByteArray FData;
};

class TCvReportReader
{
public:
  explicit TCvReportReader(const QByteArray &data) : FData(data), FEnd(data.size()) {}

  bool ReadBoolean();
  qint64 ReadInteger();
  // An integer that must lie in 0 .. the bytes that remain: a size of data
  // that follows it.
  qint64 ReadSize();
  double ReadFloat();
  QString ReadString();
  void ReadListBegin();
  void ReadListEnd();
  // The list-end marker is next (without reading it).
  bool EndOfList();
  QByteArray ReadRaw(qint64 count);
  void Skip(qint64 count);
  qint64 Remaining() const { return FEnd - FPos; }
  qint64 Position() const { return FPos; }

  // Reading a nested part (an item's data) sees only its recorded size; on
  // leaving, the reader stands behind it whatever the part read.
  class TPart
  {
  public:
    TPart(TCvReportReader &reader, qint64 size);
    ~TPart();
    TPart(const TPart &) = delete;
    TPart &operator=(const TPart &) = delete;

  private:
    TCvReportReader &FReader;
    qint64 FOuterEnd;
    qint64 FPartEnd;
  };

  // Counts the nesting of item and band lists: a stream that nests deeper
  // than any design does is refused before the stack runs out.
  class TNesting
  {
  public:
    explicit TNesting(TCvReportReader &reader);
    ~TNesting() { --FReader.FDepth; }
    TNesting(const TNesting &) = delete;
    TNesting &operator=(const TNesting &) = delete;

  private:
    TCvReportReader &FReader;
  };

private:
  quint8 ReadTag();
  quint8 PeekTag();
  template <class T> T ReadLittle();
  void Need(qint64 count) const;

  // A shared copy: a reader may be made from a temporary.
  const QByteArray FData;
  qint64 FPos = 0;
  qint64 FEnd;
  int FDepth = 0;
};

// Raises ECvReportError for a stream that cannot be read.
[[noreturn]] void RaiseReportStreamError(const QString &message);
