#pragma once

// Stream fields hold blob columns: their content is a byte stream instead of
// a variant (the variant is 1 once content exists). A compressed stream field
// stores its content in the compressed blob form (compressed_blob.h) while
// the row sees the plain bytes.

#include "framework/memory_stream.h"
#include "framework/typed_fields.h"

#include <memory>

class TFwCustomStreamField : public TFwCustomField
{
public:
  // Never a key; size and precision 0.
  TFwCustomStreamField(const QString &name, bool compressed);
  ~TFwCustomStreamField() override;

  TFwFieldType GetFieldType() const override { return TFwFieldType::Stream; }

  // Stream a loaded raw blob is written into.
  virtual TFwStream &GetReadStream() = 0;
  // Stream whose bytes are stored as the raw blob.
  virtual TFwStream &GetWriteStream() = 0;
  virtual void AfterBlobRead() = 0;
  virtual void AfterBlobWrite() = 0;
  virtual void LoadFromStream(TFwStream &stream) = 0;
  virtual void SaveToStream(TFwStream &stream) = 0;

  bool IsCompressed() const { return FCompressed; }

  // What a store binds as the blob: the content itself, or a write buffer
  // with the compressed form. ReleaseWriteBuffer afterwards.
  TFwStream &GetBlobWriteStream();
  void ReleaseWriteBuffer();
  // Where a load writes the raw blob bytes: emptied, at position 0 (so a
  // shorter blob never leaves old bytes behind). LoadFromBlob afterwards.
  TFwStream &GetBlobReadStream();
  // Takes in the loaded blob (inflating a compressed one) and makes the
  // field not null. A compressed load without GetBlobReadStream raises
  // "Stream is not initialized"; a damaged or short compressed blob
  // "Error by decompress StreamField".
  void LoadFromBlob();

private:
  bool FCompressed;
  std::unique_ptr<TFwMemoryStream> FWriteBuffer;
  std::unique_ptr<TFwMemoryStream> FReadBuffer;
};

class TFwMemoryStreamField : public TFwCustomStreamField
{
public:
  TFwMemoryStreamField(const QString &name, bool compressed);
  ~TFwMemoryStreamField() override;

  TFwFieldType GetFieldType() const override { return TFwFieldType::MemoryStream; }

  // The content. Every write, resize or load marks the field modified and
  // not null.
  TFwMemoryStream &GetStream() { return FStream; }
  const TFwMemoryStream &GetStream() const { return FStream; }
  bool GetStreamChanged() const { return FStreamChanged; }

  TFwStream &GetReadStream() override;
  TFwStream &GetWriteStream() override;
  void AfterBlobRead() override;
  void AfterBlobWrite() override;
  void LoadFromStream(TFwStream &stream) override;
  void SaveToStream(TFwStream &stream) override;

  // The bytes as a text of the same length (one character per byte).
  QString GetAsString() const override;
  // Has no effect.
  void SetAsString(const QString &value) override;
  bool IsModified() const override;
  void AcceptChanges() override;
  void LoadDefault() override;
  // Restores the null flag and value, then raises
  // "not supported on MemoryStream field": the bytes are never reverted.
  void Revert() override;
  void AssignValue(const TFwCustomField &other) override;
  std::unique_ptr<TFwCustomField> CloneEmpty() const override;
  // Byte order of the other content against this one.
  int Compare(const TFwCustomField &other) const override;
  QString GetDebugText() const override;
  void SaveAcceptState(TAcceptState &state) const override;
  void RestoreAcceptState(const TAcceptState &state) override;

private:
  void StreamChanged();

  bool FStreamChanged = false;
  TFwMemoryStream FStream;
};
