#include <gtest/gtest.h>

#include "support/qt_printers.h"

#include "framework/compressed_blob.h"
#include "framework/exceptions.h"
#include "framework/stream_fields.h"
#include "framework/variants.h"

#include <QRandomGenerator>

#include <zlib.h>

namespace stream_fields_test
{

namespace
{

template <class F> QString ErrorText(F &&f)
{
  try
  {
    f();
  }
  catch (const Exception &e)
  {
    return e.Message();
  }
  return QStringLiteral("<no error>");
}

QByteArray ReadAll(TFwStream &s)
{
  s.SetPosition(0);
  QByteArray bytes(static_cast<qsizetype>(s.GetSize()), Qt::Uninitialized);
  s.ReadBuffer(bytes.data(), bytes.size());
  return bytes;
}

// What a store would write for the field.
QByteArray StoredBlob(TFwCustomStreamField &field)
{
  const QByteArray blob = ReadAll(field.GetBlobWriteStream());
  field.ReleaseWriteBuffer();
  return blob;
}

// A load of the blob into the field, as the transaction does it.
void LoadBlob(TFwCustomStreamField &field, const QByteArray &blob)
{
  TFwStream &target = field.GetBlobReadStream();
  target.WriteBuffer(blob.constData(), blob.size());
  field.LoadFromBlob();
  field.AcceptChanges();
}

QByteArray Bytes(std::initializer_list<int> values)
{
  QByteArray b;
  for (int v : values)
    b.append(static_cast<char>(v));
  return b;
}

QByteArray Header(qint64 size)
{
  QByteArray h = Bytes({6, 11}) + QByteArray(CompressedBlobMarker);
  TFwMemoryStream s;
  WriteCompressedBlob(QByteArray(static_cast<qsizetype>(size), 'a'), s);
  return s.Bytes().left(h.size() + 1 + (size < 128 ? 1 : size < 32768 ? 2 : 4));
}

QByteArray Noise(int size)
{
  QByteArray data(size, Qt::Uninitialized);
  QRandomGenerator generator(42);
  for (int i = 0; i < size; ++i)
    data[i] = static_cast<char>(i % 7 == 0 ? generator.bounded(256) : i % 251);
  return data;
}

} // namespace

TEST(CompressedBlob, EmptyContentLayout)
{
  TFwMemoryStreamField field(QStringLiteral("ValueBlob"), true);
  field.GetStream().Clear();
  const QByteArray blob = StoredBlob(field);
  const QByteArray head = Bytes({6, 11}) + QByteArray(CompressedBlobMarker) + Bytes({2, 0});
  ASSERT_EQ(QByteArray(CompressedBlobMarker).size(), 11);
  EXPECT_EQ(blob.left(head.size()), head);
  const QByteArray zlib = blob.mid(head.size());
  EXPECT_EQ(zlib.left(2), Bytes({0x78, 0xDA})); // zlib header of level 9
  uLongf size = 16;
  char out[16];
  EXPECT_EQ(uncompress(reinterpret_cast<Bytef *>(out), &size,
                       reinterpret_cast<const Bytef *>(zlib.constData()), zlib.size()),
            Z_OK);
  EXPECT_EQ(size, 0u);

  TFwMemoryStreamField loaded(QStringLiteral("ValueBlob"), true);
  LoadBlob(loaded, blob);
  EXPECT_FALSE(loaded.IsNull());
  EXPECT_EQ(loaded.GetStream().GetSize(), 0);
  EXPECT_FALSE(loaded.IsModified());
}

TEST(CompressedBlob, SizeTagsUseTheSmallestForm)
{
  struct Case
  {
    qint64 Size;
    QByteArray Tag;
  };
  const Case cases[] = {
      {127, Bytes({2, 127})},
      {128, Bytes({3, 128, 0})},
      {32767, Bytes({3, 0xFF, 0x7F})},
      {40000, Bytes({4, 0x40, 0x9C, 0, 0})},
  };
  const int headLength = 2 + 11;
  for (const Case &c : cases)
  {
    SCOPED_TRACE(c.Size);
    EXPECT_EQ(Header(c.Size).mid(headLength), c.Tag);
  }
}

TEST(CompressedBlob, LargeContentIsInflatedInChunks)
{
  const QByteArray content = Noise(3000000);
  TFwMemoryStreamField field(QStringLiteral("Photo"), true);
  field.GetStream().SetBytes(content);
  const QByteArray blob = StoredBlob(field);
  EXPECT_LT(blob.size(), content.size());
  EXPECT_EQ(blob.mid(13, 5), Bytes({4, 0xC0, 0xC6, 0x2D, 0x00})); // 3000000 little-endian

  TFwMemoryStream source;
  source.SetBytes(blob);
  TFwMemoryStream target;
  EXPECT_EQ(ReadCompressedBlob(source, target), 3);
  EXPECT_EQ(target.Bytes(), content);

  TFwMemoryStreamField loaded(QStringLiteral("Photo"), true);
  loaded.GetStream().SetBytes(QByteArray("old content that is longer than nothing"));
  LoadBlob(loaded, blob);
  EXPECT_EQ(loaded.GetStream().Bytes(), content);
  EXPECT_FALSE(loaded.IsModified());
  EXPECT_EQ(VarToInteger(loaded.GetValue()), 1);
}

TEST(CompressedBlob, DamagedOrShortStreamsRaiseInsteadOfTruncating)
{
  const QByteArray content = Noise(200000);
  TFwMemoryStream good;
  WriteCompressedBlob(content, good);
  const QByteArray blob = good.Bytes();
  const QString error = QStringLiteral("Error by decompress StreamField");

  // The zlib stream ends early.
  TFwMemoryStream cut;
  cut.SetBytes(blob.left(blob.size() / 2));
  TFwMemoryStream partial;
  EXPECT_EQ(ErrorText([&] { ReadCompressedBlob(cut, partial, 65536); }), error);
  EXPECT_GT(partial.GetSize(), 0); // what was inflated before stays
  EXPECT_LT(partial.GetSize(), content.size());
  EXPECT_EQ(partial.Bytes(), content.left(partial.GetSize()));

  // The size tag promises more than the stream holds.
  TFwMemoryStream shortContent;
  WriteCompressedBlob(content.left(1000), shortContent);
  QByteArray lying = shortContent.Bytes();
  ASSERT_EQ(lying.mid(13, 3), Bytes({3, 0xE8, 0x03})); // 1000
  lying.replace(13, 3, Bytes({3, 0xD0, 0x07}));        // 2000
  TFwMemoryStream lyingSource;
  lyingSource.SetBytes(lying);
  TFwMemoryStream out;
  EXPECT_EQ(ErrorText([&] { ReadCompressedBlob(lyingSource, out); }), error);
  EXPECT_EQ(out.Bytes(), content.left(1000));

  // Damaged data.
  QByteArray damaged = blob;
  for (int i = 40; i < 60; ++i)
    damaged[i] = static_cast<char>(damaged[i] ^ 0x5A);
  TFwMemoryStream damagedSource;
  damagedSource.SetBytes(damaged);
  TFwMemoryStream ignored;
  EXPECT_EQ(ErrorText([&] { ReadCompressedBlob(damagedSource, ignored); }), error);

  // Through the field: the load fails and the field is not made valid.
  TFwMemoryStreamField field(QStringLiteral("Photo"), true);
  field.AcceptChanges();
  EXPECT_EQ(ErrorText([&] { LoadBlob(field, blob.left(blob.size() - 30)); }), error);
}

TEST(CompressedBlob, HeaderForms)
{
  TFwMemoryStream plain;
  WriteCompressedBlob(QByteArray("abc"), plain);
  const QByteArray zlibPart = plain.Bytes().mid(2 + 11 + 2);

  // A long-string marker of another length is skipped as well.
  TFwMemoryStream longMarker;
  longMarker.SetBytes(Bytes({12, 3, 0, 0, 0}) + QByteArray("xyz") + Bytes({2, 3}) + zlibPart);
  TFwMemoryStream out;
  ReadCompressedBlob(longMarker, out);
  EXPECT_EQ(out.Bytes(), QByteArray("abc"));

  TFwMemoryStream badTag;
  badTag.SetBytes(Bytes({7, 1, 'x', 2, 3}) + zlibPart);
  EXPECT_EQ(ErrorText([&] { ReadCompressedBlob(badTag, out); }), QStringLiteral("Invalid property value"));
  TFwMemoryStream truncated;
  truncated.SetBytes(Bytes({6, 11, 'a'}));
  EXPECT_EQ(ErrorText([&] { ReadCompressedBlob(truncated, out); }), QStringLiteral("Stream read error"));
}

TEST(StreamFields, CompressedLoadNeedsItsReadBuffer)
{
  TFwMemoryStreamField field(QStringLiteral("Image"), true);
  EXPECT_EQ(ErrorText([&] { field.LoadFromBlob(); }), QStringLiteral("Stream is not initialized"));
}

TEST(StreamFields, UncompressedBlobsAreThePlainBytes)
{
  TFwMemoryStreamField field(QStringLiteral("CountryFlag"), false);
  field.GetStream().SetBytes(QByteArray("flag bytes"));
  TFwStream &write = field.GetBlobWriteStream();
  EXPECT_EQ(&write, &field.GetStream());
  EXPECT_EQ(write.GetPosition(), 0);
  field.ReleaseWriteBuffer();

  // A shorter blob replaces the content entirely.
  LoadBlob(field, QByteArray("ab"));
  EXPECT_EQ(field.GetStream().Bytes(), QByteArray("ab"));
  EXPECT_FALSE(field.IsModified());
  EXPECT_FALSE(field.IsNull());
}

TEST(StreamFields, WritingMarksTheFieldModifiedAndNotNull)
{
  TFwMemoryStreamField field(QStringLiteral("Photo"), false);
  EXPECT_TRUE(field.IsNull());
  EXPECT_TRUE(field.IsModified());
  EXPECT_FALSE(field.IsKey());
  LoadBlob(field, QByteArray("abc"));
  EXPECT_FALSE(field.IsModified());

  field.GetStream().Seek(0, TFwSeekOrigin::End);
  field.GetStream().WriteBuffer("d", 1);
  EXPECT_TRUE(field.IsModified());
  field.AcceptChanges();
  EXPECT_FALSE(field.IsModified());

  field.GetStream().SetSize(4); // no real change
  EXPECT_FALSE(field.IsModified());
  field.GetStream().SetSize(2);
  EXPECT_TRUE(field.IsModified());
  field.AcceptChanges();

  // Clear keeps the bytes; a store would write NULL.
  field.Clear();
  EXPECT_TRUE(field.IsNull());
  EXPECT_TRUE(field.IsModified());
  EXPECT_EQ(field.GetStream().Bytes(), QByteArray("ab"));

  // Reverting restores the flags but never the bytes, and says so.
  EXPECT_EQ(ErrorText([&] { field.Revert(); }), QStringLiteral("not supported on MemoryStream field"));
  EXPECT_FALSE(field.IsNull());

  field.AcceptChanges();
  field.LoadDefault();
  EXPECT_TRUE(field.IsNull());
  EXPECT_TRUE(field.IsModified());

  TFwMemoryStream other;
  other.SetBytes(QByteArray("xyz"));
  TFwMemoryStreamField fresh(QStringLiteral("Photo"), false);
  fresh.AcceptChanges();
  fresh.LoadFromStream(other);
  EXPECT_FALSE(fresh.IsNull());
  EXPECT_TRUE(fresh.IsModified());
  TFwMemoryStream saved;
  fresh.SaveToStream(saved);
  EXPECT_EQ(saved.Bytes(), QByteArray("xyz"));
}

TEST(StreamFields, CompareTextsAndCopies)
{
  TFwMemoryStreamField a(QStringLiteral("Photo"), false), b(QStringLiteral("Photo"), false);
  a.GetStream().SetBytes(QByteArray("abc"));
  b.GetStream().SetBytes(QByteArray("abc"));
  EXPECT_EQ(a.Compare(b), 0);
  b.GetStream().Seek(0, TFwSeekOrigin::End);
  b.GetStream().WriteBuffer("\x01", 1);
  EXPECT_GT(a.Compare(b), 0);
  EXPECT_LT(b.Compare(a), 0);
  b.GetStream().SetBytes(QByteArray("abd"));
  EXPECT_EQ(a.Compare(b), 1); // the first differing byte decides
  b.GetStream().SetBytes(QByteArray("\xff"));
  EXPECT_GT(a.Compare(b), 0); // bytes compare unsigned
  b.GetStream().Clear();
  EXPECT_EQ(a.Compare(b), -3);
  TFwIntegerField other(QStringLiteral("Photo"), false);
  EXPECT_EQ(a.Compare(other), 0);

  EXPECT_EQ(a.GetAsString(), QStringLiteral("abc"));
  a.SetAsString(QStringLiteral("ignored"));
  EXPECT_EQ(a.GetStream().Bytes(), QByteArray("abc"));
  EXPECT_EQ(a.GetDebugText(), QStringLiteral("Photo=[Memory.Size=3]"));
  TFwMemoryStreamField empty(QStringLiteral("Photo"), true);
  EXPECT_EQ(empty.GetDebugText(), QStringLiteral("Photo=[NULL]"));

  std::unique_ptr<TFwCustomField> copy = TFwCustomField::Clone(a);
  auto &streamCopy = static_cast<TFwMemoryStreamField &>(*copy);
  EXPECT_EQ(streamCopy.GetStream().Bytes(), QByteArray("abc"));
  EXPECT_FALSE(streamCopy.IsCompressed());
  streamCopy.GetStream().SetBytes(QByteArray("zz"));
  EXPECT_EQ(a.GetStream().Bytes(), QByteArray("abc"));
  EXPECT_TRUE(static_cast<TFwMemoryStreamField &>(*empty.CloneEmpty()).IsCompressed());
}

TEST(MemoryStream, ReadWriteSeekAndNotifications)
{
  TFwMemoryStream s;
  int changes = 0;
  s.OnChange = [&](TFwMemoryStream &) { ++changes; };
  s.WriteBuffer("hello", 5);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(s.GetPosition(), 5);
  s.SetPosition(1);
  s.WriteBuffer("EY", 2);
  EXPECT_EQ(s.Bytes(), QByteArray("hEYlo"));
  s.SetSize(5);
  EXPECT_EQ(changes, 2);
  s.SetSize(3);
  EXPECT_EQ(changes, 3);
  EXPECT_EQ(s.GetPosition(), 3);
  char buf[8];
  s.SetPosition(1);
  EXPECT_EQ(s.Read(buf, 8), 2);
  EXPECT_EQ(s.Read(buf, 8), 0);
  EXPECT_THROW(s.ReadBuffer(buf, 1), EReadError);

  TFwMemoryStream source;
  source.SetBytes(QByteArray("0123456789"));
  source.SetPosition(7);
  s.LoadFromStream(source);
  EXPECT_EQ(s.Bytes(), QByteArray("0123456789"));
  EXPECT_EQ(s.GetPosition(), 0);
  EXPECT_EQ(changes, 4);
  TFwMemoryStream copy;
  EXPECT_EQ(copy.CopyFrom(source, 0), 10);
  EXPECT_EQ(copy.Bytes(), source.Bytes());
}

} // namespace stream_fields_test
