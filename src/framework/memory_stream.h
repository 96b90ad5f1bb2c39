#pragma once

// Byte streams for blob values: a small positioned-stream interface and a
// growable memory stream that can tell its owner about every change.

#include <QByteArray>

#include <functional>

enum class TFwSeekOrigin
{
  Beginning,
  Current,
  End,
};

class TFwStream
{
public:
  virtual ~TFwStream();

  // Reads up to `count` bytes at the position; returns the bytes read.
  virtual qint64 Read(void *buffer, qint64 count) = 0;
  // Writes `count` bytes at the position, growing the stream; returns count.
  virtual qint64 Write(const void *buffer, qint64 count) = 0;
  virtual qint64 Seek(qint64 offset, TFwSeekOrigin origin) = 0;
  virtual qint64 GetSize() const = 0;
  virtual void SetSize(qint64 size) = 0;

  qint64 GetPosition() { return Seek(0, TFwSeekOrigin::Current); }
  void SetPosition(qint64 position) { Seek(position, TFwSeekOrigin::Beginning); }
  // Exactly `count` bytes or EReadError "Stream read error".
  void ReadBuffer(void *buffer, qint64 count);
  void WriteBuffer(const void *buffer, qint64 count);
  // Copies `count` bytes from the source's position; 0 copies the whole
  // source from its start. Returns the bytes copied.
  qint64 CopyFrom(TFwStream &source, qint64 count);
};

class TFwMemoryStream : public TFwStream
{
public:
  TFwMemoryStream();
  ~TFwMemoryStream() override;
  TFwMemoryStream(const TFwMemoryStream &) = delete;
  TFwMemoryStream &operator=(const TFwMemoryStream &) = delete;

  qint64 Read(void *buffer, qint64 count) override;
  qint64 Write(const void *buffer, qint64 count) override;
  qint64 Seek(qint64 offset, TFwSeekOrigin origin) override;
  qint64 GetSize() const override { return FData.size(); }
  // A change of size notifies; the position stays within the new size.
  void SetSize(qint64 size) override;

  // Replaces the content with the whole of `source` (from its start),
  // position 0, and notifies once.
  void LoadFromStream(TFwStream &source);
  // Writes the whole content into `target` at its position.
  void SaveToStream(TFwStream &target) const;
  // Replaces the content with the bytes, position 0, and notifies.
  void SetBytes(const QByteArray &bytes);
  void Clear() { SetSize(0); }

  // The content (no copy).
  const QByteArray &Bytes() const { return FData; }

  // Called after every write, a size change and a load.
  std::function<void(TFwMemoryStream &)> OnChange;

private:
  void Changed();

  QByteArray FData;
  qint64 FPosition = 0;
};
