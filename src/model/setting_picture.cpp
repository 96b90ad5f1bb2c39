#include "model/setting_picture.h"

#include <QImage>

namespace
{

struct TFormatName
{
  TSettingPictureKind Kind;
  const char *Stored;  // the ValueChar of the kind
  const char *Decoder; // the Qt image format that decodes it, or nullptr
};

constexpr TFormatName FormatNames[] = {
    {TSettingPictureKind::Bitmap, "BMP", "BMP"},     {TSettingPictureKind::Gif, "GIF", "GIF"},
    {TSettingPictureKind::Icon, "ICO", "ICO"},       {TSettingPictureKind::Jpeg, "JPG", "JPG"},
    {TSettingPictureKind::Metafile, "EMF", nullptr},
    // Stored under its own kind: writing it as "NONE" would throw the
    // picture away on the next store.
    {TSettingPictureKind::Png, "PNG", "PNG"},
};

bool StartsWith(const QByteArray &bytes, const char *signature, qsizetype length, qsizetype offset = 0)
{
  return bytes.size() >= offset + length && bytes.mid(offset, length) == QByteArray(signature, length);
}

} // namespace

TSettingPicture::TSettingPicture(TSettingPictureKind kind, QByteArray bytes)
    : FKind(kind), FBytes(std::move(bytes))
{
}

TSettingPicture TSettingPicture::FromBytes(const QByteArray &bytes)
{
  if (bytes.isEmpty())
    return {};
  TSettingPictureKind kind = TSettingPictureKind::Unknown;
  if (StartsWith(bytes, "BM", 2))
    kind = TSettingPictureKind::Bitmap;
  else if (StartsWith(bytes, "GIF87a", 6) || StartsWith(bytes, "GIF89a", 6))
    kind = TSettingPictureKind::Gif;
  else if (StartsWith(bytes, "\x00\x00\x01\x00", 4))
    kind = TSettingPictureKind::Icon;
  else if (StartsWith(bytes, "\xFF\xD8\xFF", 3))
    kind = TSettingPictureKind::Jpeg;
  else if (StartsWith(bytes, "\x89PNG\r\n\x1A\n", 8))
    kind = TSettingPictureKind::Png;
  // An enhanced metafile starts with its header record (type 1) that carries
  // the signature " EMF" at byte 40.
  else if (StartsWith(bytes, "\x01\x00\x00\x00", 4) && StartsWith(bytes, " EMF", 4, 40))
    kind = TSettingPictureKind::Metafile;
  return TSettingPicture(kind, bytes);
}

TSettingPicture TSettingPicture::FromSetting(const QString &format, const QByteArray &bytes, bool blobNull)
{
  const QString stored = format.trimmed();
  if (blobNull || stored.isEmpty() || stored.compare(QLatin1String("NONE"), Qt::CaseInsensitive) == 0)
    return {};
  for (const TFormatName &name : FormatNames)
  {
    if (stored.compare(QLatin1String(name.Stored), Qt::CaseInsensitive) == 0)
      return TSettingPicture(name.Kind, bytes);
  }
  return TSettingPicture(TSettingPictureKind::Unknown, bytes);
}

QImage TSettingPicture::ToImage() const
{
  const char *decoder = nullptr;
  for (const TFormatName &name : FormatNames)
  {
    if (name.Kind == FKind)
      decoder = name.Decoder;
  }
  if (!decoder || FBytes.isEmpty())
    return QImage();
  return QImage::fromData(FBytes, decoder);
}

QString SettingPictureFormat(TSettingPictureKind kind)
{
  for (const TFormatName &name : FormatNames)
  {
    if (name.Kind == kind)
      return QString::fromLatin1(name.Stored);
  }
  return QStringLiteral("NONE");
}
