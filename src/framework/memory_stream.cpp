#include "framework/memory_stream.h"

#include "framework/exceptions.h"

#include <cstring>

TFwStream::~TFwStream() = default;

void TFwStream::ReadBuffer(void *buffer, qint64 count)
{
  if (count != 0 && Read(buffer, count) != count)
    throw EReadError(QStringLiteral("Stream read error"));
}

void TFwStream::WriteBuffer(const void *buffer, qint64 count)
{
  if (count != 0 && Write(buffer, count) != count)
    throw EStreamError(QStringLiteral("Stream write error"));
}

qint64 TFwStream::CopyFrom(TFwStream &source, qint64 count)
{
  if (count == 0)
  {
    source.SetPosition(0);
    count = source.GetSize();
  }
  constexpr qint64 BufferSize = 65536;
  QByteArray buffer(static_cast<int>(std::min(count, BufferSize)), Qt::Uninitialized);
  qint64 done = 0;
  while (done < count)
  {
    const qint64 n = std::min(count - done, BufferSize);
    source.ReadBuffer(buffer.data(), n);
    WriteBuffer(buffer.constData(), n);
    done += n;
  }
  return done;
}

TFwMemoryStream::TFwMemoryStream() = default;
TFwMemoryStream::~TFwMemoryStream() = default;

void TFwMemoryStream::Changed()
{
  if (OnChange)
    OnChange(*this);
}

qint64 TFwMemoryStream::Read(void *buffer, qint64 count)
{
  if (count <= 0 || FPosition >= FData.size())
    return 0;
  const qint64 n = std::min(count, static_cast<qint64>(FData.size()) - FPosition);
  std::memcpy(buffer, FData.constData() + FPosition, static_cast<size_t>(n));
  FPosition += n;
  return n;
}

qint64 TFwMemoryStream::Write(const void *buffer, qint64 count)
{
  if (count <= 0)
    return 0;
  const qint64 end = FPosition + count;
  if (end > FData.size())
    FData.resize(end);
  std::memcpy(FData.data() + FPosition, buffer, static_cast<size_t>(count));
  FPosition = end;
  Changed();
  return count;
}

qint64 TFwMemoryStream::Seek(qint64 offset, TFwSeekOrigin origin)
{
  switch (origin)
  {
  case TFwSeekOrigin::Beginning:
    FPosition = offset;
    break;
  case TFwSeekOrigin::Current:
    FPosition += offset;
    break;
  case TFwSeekOrigin::End:
    FPosition = FData.size() + offset;
    break;
  }
  if (FPosition < 0)
    FPosition = 0;
  return FPosition;
}

void TFwMemoryStream::SetSize(qint64 size)
{
  if (size == FData.size())
    return;
  FData.resize(size);
  if (FPosition > size)
    FPosition = size;
  Changed();
}

void TFwMemoryStream::LoadFromStream(TFwStream &source)
{
  source.SetPosition(0);
  const qint64 count = source.GetSize();
  QByteArray data(count, Qt::Uninitialized);
  source.ReadBuffer(data.data(), count);
  FData = std::move(data);
  FPosition = 0;
  Changed();
}

void TFwMemoryStream::SaveToStream(TFwStream &target) const
{
  target.WriteBuffer(FData.constData(), FData.size());
}

void TFwMemoryStream::SetBytes(const QByteArray &bytes)
{
  FData = bytes;
  FPosition = 0;
  Changed();
}
