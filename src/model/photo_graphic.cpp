#include "model/photo_graphic.h"

#include "framework/memory_stream.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>

namespace
{
// The image plug-in format of a raster picture; empty for a metafile.
QByteArray ImageFormatName(TPhotoGraphicFormat format)
{
  switch (format)
  {
  case TPhotoGraphicFormat::Bitmap:
    return QByteArrayLiteral("bmp");
  case TPhotoGraphicFormat::Gif:
    return QByteArrayLiteral("gif");
  case TPhotoGraphicFormat::Icon:
    return QByteArrayLiteral("ico");
  case TPhotoGraphicFormat::Jpeg:
    return QByteArrayLiteral("jpeg");
  case TPhotoGraphicFormat::Metafile:
    break;
  }
  return {};
}
} // namespace

TPhotoGraphic::TPhotoGraphic(TPhotoGraphicFormat format, QByteArray data)
    : FFormat(format), FData(std::move(data))
{
}

std::unique_ptr<TPhotoGraphic> TPhotoGraphic::FromImage(const QImage &image, TPhotoGraphicFormat format)
{
  const QByteArray name = ImageFormatName(format);
  if (name.isEmpty() || image.isNull())
    return nullptr;
  QByteArray data;
  QBuffer buffer(&data);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, name);
  if (!writer.write(image))
    return nullptr;
  return std::make_unique<TPhotoGraphic>(format, std::move(data));
}

std::unique_ptr<TPhotoGraphic> TPhotoGraphic::LoadFromStream(TPhotoGraphicFormat format, TFwStream &stream)
{
  const qint64 count = stream.GetSize() - stream.GetPosition();
  QByteArray data;
  if (count > 0)
  {
    data.resize(count);
    stream.ReadBuffer(data.data(), count);
  }
  return std::make_unique<TPhotoGraphic>(format, std::move(data));
}

void TPhotoGraphic::SaveToStream(TFwStream &stream) const
{
  if (!FData.isEmpty())
    stream.WriteBuffer(FData.constData(), FData.size());
}

QImage TPhotoGraphic::ToImage() const
{
  const QByteArray name = ImageFormatName(FFormat);
  if (name.isEmpty())
    return {};
  QByteArray data = FData;
  QBuffer buffer(&data);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer, name);
  return reader.read();
}

QImage TPhotoGraphic::ToImage(int allocationLimitMB) const
{
  const QByteArray name = ImageFormatName(FFormat);
  if (name.isEmpty() || FData.isEmpty())
    return {};
  QByteArray data = FData;
  QBuffer buffer(&data);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer, name);
  // The size in the header decides before any pixel is decoded.
  const QSize size = reader.size();
  if (size.isValid() && qint64(size.width()) * size.height() * 4 > (qint64(allocationLimitMB) << 20))
    return {};
  // The decoder's own limit is process-wide: lowered for this read only
  // (pictures are decoded on the main thread).
  const int previous = QImageReader::allocationLimit();
  if (previous <= 0 || previous > allocationLimitMB)
    QImageReader::setAllocationLimit(allocationLimitMB);
  QImage image = reader.read();
  QImageReader::setAllocationLimit(previous);
  return image;
}
