#include "framework/stream_fields.h"

#include "framework/compressed_blob.h"
#include "framework/exceptions.h"

#include <cstring>

// ---- TFwCustomStreamField ---------------------------------------------------

TFwCustomStreamField::TFwCustomStreamField(const QString &name, bool compressed)
    : TFwCustomField(name, false, 0, 0), FCompressed(compressed)
{
}

TFwCustomStreamField::~TFwCustomStreamField() = default;

TFwStream &TFwCustomStreamField::GetBlobWriteStream()
{
  if (!FCompressed)
    return GetWriteStream();
  TFwStream &content = GetWriteStream();
  QByteArray plain(static_cast<qsizetype>(content.GetSize()), Qt::Uninitialized);
  content.ReadBuffer(plain.data(), plain.size());
  FWriteBuffer = std::make_unique<TFwMemoryStream>();
  WriteCompressedBlob(plain, *FWriteBuffer);
  FWriteBuffer->SetPosition(0);
  return *FWriteBuffer;
}

void TFwCustomStreamField::ReleaseWriteBuffer()
{
  FWriteBuffer.reset();
  AfterBlobWrite();
}

TFwStream &TFwCustomStreamField::GetBlobReadStream()
{
  if (!FCompressed)
  {
    TFwStream &target = GetReadStream();
    target.SetSize(0);
    return target;
  }
  FReadBuffer = std::make_unique<TFwMemoryStream>();
  return *FReadBuffer;
}

void TFwCustomStreamField::LoadFromBlob()
{
  if (FCompressed)
  {
    if (!FReadBuffer)
      throw EFwException(QStringLiteral("Stream is not initialized"));
    const std::unique_ptr<TFwMemoryStream> buffer = std::move(FReadBuffer);
    TFwStream &target = GetReadStream();
    target.SetSize(0);
    ReadCompressedBlob(*buffer, target);
  }
  AfterBlobRead();
  SetValue(QVariant(1));
}

// ---- TFwMemoryStreamField ---------------------------------------------------

TFwMemoryStreamField::TFwMemoryStreamField(const QString &name, bool compressed)
    : TFwCustomStreamField(name, compressed)
{
  FStream.OnChange = [this](TFwMemoryStream &) { StreamChanged(); };
}

TFwMemoryStreamField::~TFwMemoryStreamField()
{
  FStream.OnChange = nullptr;
}

void TFwMemoryStreamField::StreamChanged()
{
  SetValue(QVariant(1));
  FStreamChanged = true;
}

TFwStream &TFwMemoryStreamField::GetReadStream()
{
  FStream.SetPosition(0);
  return FStream;
}

TFwStream &TFwMemoryStreamField::GetWriteStream()
{
  FStream.SetPosition(0);
  return FStream;
}

void TFwMemoryStreamField::AfterBlobRead()
{
  FStreamChanged = true;
}

void TFwMemoryStreamField::AfterBlobWrite()
{
}

void TFwMemoryStreamField::LoadFromStream(TFwStream &stream)
{
  FStream.LoadFromStream(stream);
}

void TFwMemoryStreamField::SaveToStream(TFwStream &stream)
{
  FStream.SaveToStream(stream);
}

QString TFwMemoryStreamField::GetAsString() const
{
  return QString::fromLatin1(FStream.Bytes());
}

void TFwMemoryStreamField::SetAsString(const QString &)
{
}

bool TFwMemoryStreamField::IsModified() const
{
  if (GetOriginalIsNull() != IsNull())
    return true;
  return FStreamChanged;
}

void TFwMemoryStreamField::AcceptChanges()
{
  TFwCustomStreamField::AcceptChanges();
  FStreamChanged = false;
}

void TFwMemoryStreamField::LoadDefault()
{
  TFwCustomStreamField::LoadDefault();
  FStreamChanged = true;
}

void TFwMemoryStreamField::Revert()
{
  TFwCustomStreamField::Revert();
  throw EFwException(QStringLiteral("not supported on MemoryStream field"));
}

void TFwMemoryStreamField::AssignValue(const TFwCustomField &other)
{
  if (other.GetFieldType() != TFwFieldType::MemoryStream || other.IsNull())
    return;
  FStream.SetBytes(static_cast<const TFwMemoryStreamField &>(other).FStream.Bytes());
}

std::unique_ptr<TFwCustomField> TFwMemoryStreamField::CloneEmpty() const
{
  return std::make_unique<TFwMemoryStreamField>(GetName(), IsCompressed());
}

int TFwMemoryStreamField::Compare(const TFwCustomField &other) const
{
  if (other.GetFieldType() != TFwFieldType::MemoryStream)
    return 0;
  const QByteArray &mine = FStream.Bytes();
  const QByteArray &theirs = static_cast<const TFwMemoryStreamField &>(other).FStream.Bytes();
  if (mine.isEmpty() || theirs.isEmpty())
    return static_cast<int>(theirs.size() - mine.size());
  const qsizetype common = std::min(mine.size(), theirs.size());
  const auto *a = reinterpret_cast<const unsigned char *>(mine.constData());
  const auto *b = reinterpret_cast<const unsigned char *>(theirs.constData());
  for (qsizetype i = 0; i < common; ++i)
  {
    if (a[i] != b[i])
      return int(b[i]) - int(a[i]);
  }
  return (theirs.size() > mine.size()) - (theirs.size() < mine.size());
}

QString TFwMemoryStreamField::GetDebugText() const
{
  if (IsNull())
    return NullDebugText();
  return GetName() + QLatin1String("=[Memory.Size=") + QString::number(FStream.GetSize()) + u']';
}

void TFwMemoryStreamField::SaveAcceptState(TAcceptState &state) const
{
  TFwCustomStreamField::SaveAcceptState(state);
  state.Changed = FStreamChanged;
}

void TFwMemoryStreamField::RestoreAcceptState(const TAcceptState &state)
{
  TFwCustomStreamField::RestoreAcceptState(state);
  FStreamChanged = state.Changed;
}
