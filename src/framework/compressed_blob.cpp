#include "framework/compressed_blob.h"

#include "framework/exceptions.h"
#include "framework/memory_stream.h"

#include <zlib.h>

#include <cstring>
#include <limits>

namespace
{

constexpr quint8 TagInt8 = 2;
constexpr quint8 TagInt16 = 3;
constexpr quint8 TagInt32 = 4;
constexpr quint8 TagString = 6;
constexpr quint8 TagLString = 12;
constexpr quint8 TagInt64 = 19;

[[noreturn]] void RaiseDecompress()
{
  throw EFwException(QStringLiteral("Error by decompress StreamField"));
}

[[noreturn]] void RaiseInvalidValue()
{
  throw EReadError(QStringLiteral("Invalid property value"));
}

void WriteLittleEndian(TFwStream &target, qint64 value, int bytes)
{
  unsigned char buf[8];
  for (int i = 0; i < bytes; ++i)
    buf[i] = static_cast<unsigned char>((static_cast<quint64>(value) >> (8 * i)) & 0xFF);
  target.WriteBuffer(buf, bytes);
}

qint64 ReadLittleEndian(TFwStream &source, int bytes)
{
  unsigned char buf[8];
  source.ReadBuffer(buf, bytes);
  quint64 v = 0;
  for (int i = 0; i < bytes; ++i)
    v |= static_cast<quint64>(buf[i]) << (8 * i);
  // sign-extend
  if (bytes < 8 && (buf[bytes - 1] & 0x80))
    v |= ~0ull << (8 * bytes);
  return static_cast<qint64>(v);
}

quint8 ReadTag(TFwStream &source)
{
  quint8 tag;
  source.ReadBuffer(&tag, 1);
  return tag;
}

struct InflateGuard
{
  z_stream Stream{};
  bool Initialised = false;
  ~InflateGuard()
  {
    if (Initialised)
      inflateEnd(&Stream);
  }
};

} // namespace

void WriteCompressedBlob(const QByteArray &plain, TFwStream &target)
{
  const qint64 markerLength = static_cast<qint64>(std::strlen(CompressedBlobMarker));
  const quint8 head[2] = {TagString, static_cast<quint8>(markerLength)};
  target.WriteBuffer(head, 2);
  target.WriteBuffer(CompressedBlobMarker, markerLength);

  const qint64 size = plain.size();
  quint8 tag;
  int bytes;
  if (size >= -128 && size <= 127)
  {
    tag = TagInt8;
    bytes = 1;
  }
  else if (size >= -32768 && size <= 32767)
  {
    tag = TagInt16;
    bytes = 2;
  }
  else if (size >= std::numeric_limits<qint32>::min() && size <= std::numeric_limits<qint32>::max())
  {
    tag = TagInt32;
    bytes = 4;
  }
  else
  {
    tag = TagInt64;
    bytes = 8;
  }
  target.WriteBuffer(&tag, 1);
  WriteLittleEndian(target, size, bytes);

  z_stream zs{};
  if (deflateInit(&zs, 9) != Z_OK)
    throw EFwException(QStringLiteral("Error by compress StreamField"));
  QByteArray out(static_cast<qsizetype>(deflateBound(&zs, static_cast<uLong>(size))), Qt::Uninitialized);
  zs.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(plain.constData()));
  zs.avail_in = static_cast<uInt>(size);
  zs.next_out = reinterpret_cast<Bytef *>(out.data());
  zs.avail_out = static_cast<uInt>(out.size());
  const int rc = deflate(&zs, Z_FINISH);
  const qint64 produced = static_cast<qint64>(out.size()) - zs.avail_out;
  deflateEnd(&zs);
  if (rc != Z_STREAM_END)
    throw EFwException(QStringLiteral("Error by compress StreamField"));
  target.WriteBuffer(out.constData(), produced);
}

int ReadCompressedBlob(TFwMemoryStream &source, TFwStream &target, qint64 chunkSize)
{
  source.SetPosition(0);
  // Marker, skipped unread.
  qint64 markerLength;
  const quint8 markerTag = ReadTag(source);
  if (markerTag == TagString)
  {
    quint8 len;
    source.ReadBuffer(&len, 1);
    markerLength = len;
  }
  else if (markerTag == TagLString)
  {
    markerLength = ReadLittleEndian(source, 4);
  }
  else
  {
    RaiseInvalidValue();
  }
  if (markerLength < 0 || source.GetPosition() + markerLength > source.GetSize())
    throw EReadError(QStringLiteral("Stream read error"));
  source.Seek(markerLength, TFwSeekOrigin::Current);

  qint64 size;
  switch (ReadTag(source))
  {
  case TagInt8:
    size = ReadLittleEndian(source, 1);
    break;
  case TagInt16:
    size = ReadLittleEndian(source, 2);
    break;
  case TagInt32:
    size = ReadLittleEndian(source, 4);
    break;
  case TagInt64:
    size = ReadLittleEndian(source, 8);
    break;
  default:
    RaiseInvalidValue();
  }
  if (size < 0)
    RaiseDecompress();
  if (size == 0)
    return 0;

  InflateGuard guard;
  z_stream &zs = guard.Stream;
  const qint64 start = source.GetPosition();
  zs.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(source.Bytes().constData() + start));
  zs.avail_in = static_cast<uInt>(source.GetSize() - start);
  if (inflateInit(&zs) != Z_OK)
    RaiseDecompress();
  guard.Initialised = true;

  const qint64 chunk = std::min(size, chunkSize);
  QByteArray buffer(static_cast<qsizetype>(chunk), Qt::Uninitialized);
  qint64 remaining = size;
  int chunks = 0;
  bool streamEnded = false;
  while (remaining > 0)
  {
    const qint64 request = std::min(remaining, chunk);
    ++chunks;
    zs.next_out = reinterpret_cast<Bytef *>(buffer.data());
    zs.avail_out = static_cast<uInt>(request);
    while (zs.avail_out > 0 && !streamEnded)
    {
      const int rc = inflate(&zs, Z_NO_FLUSH);
      if (rc == Z_STREAM_END)
        streamEnded = true;
      else if (rc == Z_BUF_ERROR)
        break; // no more input: the stream was cut short
      else if (rc != Z_OK)
        RaiseDecompress();
    }
    // Count what the inflater really delivered, not what was asked for.
    const qint64 delivered = request - zs.avail_out;
    target.WriteBuffer(buffer.constData(), delivered);
    if (delivered < request)
      RaiseDecompress();
    remaining -= delivered;
  }
  return chunks;
}
