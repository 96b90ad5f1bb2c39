/*
 * Turns picture files and images into photo graphics and edits them. LoadPhotoFile picks the
 * format from the file extension and then checks the file by decoding it; JpegPhoto encodes an
 * image at the photo JPEG quality; the size helpers format byte counts and scale sides
 * proportionally. ResizePhoto stretches an image to an exact size, CutPhoto places a window chosen
 * by the anchor's column and row onto black, and RotateBitmap turns a picture in 16.16 fixed
 * point, walking rows bottom-up.
 */
#include "masterdata/photo_operations.h"

#include "app/message_texts.h"
#include "framework/file_errors.h"
#include "framework/number_format.h"
#include "model/photo_graphic.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>

#include <cmath>
#include <numbers>
#include <cstdint>
#include <vector>

namespace
{
// The 16 bits above the fraction of a 16.16 value, as a signed 16-bit number:
// the walk works in 32-bit words that wrap, as the pixel loop always did.
int FixedToInt16(qint64 value)
{
  return static_cast<std::int16_t>(static_cast<std::uint16_t>((value >> 16) & 0xFFFF));
}
} // namespace

std::unique_ptr<TPhotoGraphic> LoadPhotoFile(const QString &fileName)
{
  // Only the lowered extension decides the format, so photo.JPG counts as JPEG. A name without
  // extension gets the unknown-extension message with an empty extension.
  const QString extension = QFileInfo(fileName).suffix().toLower();
  TPhotoGraphicFormat format;
  if (extension == QLatin1String("gif"))
    format = TPhotoGraphicFormat::Gif;
  else if (extension == QLatin1String("jpg") || extension == QLatin1String("jpeg"))
    format = TPhotoGraphicFormat::Jpeg;
  else if (extension == QLatin1String("bmp"))
    format = TPhotoGraphicFormat::Bitmap;
  else if (extension == QLatin1String("ico"))
    format = TPhotoGraphicFormat::Icon;
  else if (extension == QLatin1String("emf") || extension == QLatin1String("wmf"))
    throw EInvalidGraphic(
        Format(GetMessageText(QStringLiteral("MetafileNotSupported"),
                              QStringLiteral("Metafiles (.%s) kunnen op dit systeem niet worden getoond; sla "
                                             "de afbeelding eerst op als JPEG of bitmap.")),
               {extension}));
  else
    throw EInvalidGraphic(
        Format(GetMessageText(QStringLiteral("UnknownPictureExtension"),
                              QStringLiteral("Onbekende extensie van een afbeeldingsbestand (.%s)")),
               {extension}));

  QFile file(fileName);
  if (!file.open(QIODevice::ReadOnly))
    RaiseFileOpenError(fileName, file.errorString());
  auto picture = std::make_unique<TPhotoGraphic>(format, file.readAll());
  // The extension alone proves nothing, so the bytes are decoded once here and a file that fails
  // to decode is rejected.
  if (picture->ToImage().isNull())
    throw EInvalidGraphic(
        Format(GetMessageText(QStringLiteral("InvalidPictureFile"),
                              QStringLiteral("Het bestand \"%s\" is geen geldige afbeelding.")),
               {fileName}));
  return picture;
}

std::unique_ptr<TPhotoGraphic> JpegPhoto(const QImage &image)
{
  // A null image gives nullptr, and so does a failed encode.
  if (image.isNull())
    return nullptr;
  QByteArray data;
  QBuffer buffer(&data);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, QByteArrayLiteral("jpeg"));
  writer.setQuality(KPhotoJpegQuality);
  // Converted to 32-bit RGB first, which drops any alpha channel.
  if (!writer.write(image.convertToFormat(QImage::Format_RGB32)))
    return nullptr;
  return std::make_unique<TPhotoGraphic>(TPhotoGraphicFormat::Jpeg, std::move(data));
}

QString PhotoSizeText(qint64 byteCount, int width, int height)
{
  const TFormatSettings settings = UserFormatSettings();
  // Up to 1024 bytes the count is shown in bytes, and above that in whole kB by integer division,
  // using the user's grouping separator. For example, 1024 shows 1,024 bytes, while 1025 and 2047
  // both show 1 kB.
  const QString count =
      byteCount < 1025
          ? FormatFloat(QStringLiteral("#,##0"), static_cast<double>(byteCount), settings) +
                QStringLiteral(" bytes")
          : FormatFloat(QStringLiteral("#,##0"), static_cast<double>(byteCount / 1024), settings) +
                QStringLiteral(" kB");
  return count + QStringLiteral(", ") + IntToStr(width) + QStringLiteral(" x ") + IntToStr(height) +
         QStringLiteral(" pixels");
}

bool IsLargePhoto(qint64 byteCount)
{
  return byteCount >= KLargePhotoBytes;
}

int ProportionalSide(int newSide, int sourceSide, int otherSourceSide)
{
  // Scales the other side by newSide / sourceSide and rounds the result: width 300 for a 600 x 400
  // picture gives height 200. A non-positive side gives 0.
  if (newSide <= 0 || sourceSide <= 0)
    return 0;
  return static_cast<int>(
      Round(static_cast<double>(newSide) / static_cast<double>(sourceSide) * otherSourceSide));
}

QImage ResizePhoto(const QImage &source, int width, int height)
{
  if (source.isNull() || width <= 0 || height <= 0)
    return {};
  // The aspect ratio is ignored, so callers pass both sides, for example one of them from
  // ProportionalSide.
  return source.convertToFormat(QImage::Format_RGB32)
      .scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QPoint CutOrigin(const QSize &source, const QSize &cut, TPhotoAnchor anchor)
{
  // The anchor's value splits into a column (value mod 3) and a row (value div 3), each choosing
  // start, centre or end. Value 4 on an 800 x 600 source with a 400 x 400 cut gives origin 200,
  // 100; a cut larger than the source gives negative values.
  const int column = static_cast<int>(anchor) % 3;
  const int row = static_cast<int>(anchor) / 3;
  const int left = column == 0   ? 0
                   : column == 1 ? source.width() / 2 - cut.width() / 2
                                 : source.width() - cut.width();
  const int top = row == 0   ? 0
                  : row == 1 ? source.height() / 2 - cut.height() / 2
                             : source.height() - cut.height();
  return {left, top};
}

QImage CutPhoto(const QImage &source, int width, int height, TPhotoAnchor anchor)
{
  if (width <= 0 || height <= 0)
    return {};
  QImage result(width, height, QImage::Format_RGB32);
  // The black fill shows wherever the cut reaches past the source, for example around a picture
  // smaller than the cut.
  result.fill(Qt::black);
  if (source.isNull())
    return result;
  const QPoint origin = CutOrigin(source.size(), result.size(), anchor);
  QPainter painter(&result);
  // Source mode copies pixels as they are instead of blending them over the black.
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  // Drawing at the negated origin puts the origin point of the source at the result's top-left
  // corner.
  painter.drawImage(QPoint(-origin.x(), -origin.y()), source.convertToFormat(QImage::Format_RGB32));
  painter.end();
  return result;
}

QImage RotateBitmap(const QImage &bitmap, const QColor &fillColor, double angle)
{
  const QRgb fill = qRgb(fillColor.red(), fillColor.green(), fillColor.blue());
  // The angle is reduced to the range (-360, 360) and keeps its sign: 450 gives 90, and -450 gives
  // -90.
  const double reduced = (angle / 360.0 - std::trunc(angle / 360.0)) * 360.0;
  const double theta = -reduced * std::numbers::pi / 180.0;
  // Sine and cosine become 16.16 fixed point, truncated toward zero. At 90 degrees s is -65536 and
  // c is 0, because the tiny remainder of the cosine truncates away.
  const qint64 s = static_cast<qint64>(std::trunc(std::sin(theta) * 65536.0));
  const qint64 c = static_cast<qint64>(std::trunc(std::cos(theta) * 65536.0));

  const QImage source = bitmap.convertToFormat(QImage::Format_RGB32);
  const qint64 width = source.width();
  const qint64 height = source.height();
  const qint64 cx = width / 2;
  const qint64 cy = height / 2;
  // The bounding box of the turned picture: at 90 degrees a 200 x 100 picture becomes 100 x 200.
  const qint64 newWidth = (std::abs(c) * width + std::abs(s) * height) >> 16;
  const qint64 newHeight = (std::abs(s) * width + std::abs(c) * height) >> 16;
  if (newWidth <= 0 || newHeight <= 0)
    return {};

  qint64 x0 = newWidth / 2;
  // With an even width at angle 0 the start moves left by one. A 4-pixel row then walks x from 1
  // down to -2, which maps onto source columns 3 down to 0, so the copy is exact.
  if (newWidth % 2 == 0 && (reduced == 0.0 || reduced == -90.0))
    --x0;
  qint64 y0 = newHeight / 2;
  if (newHeight % 2 == 0 && (reduced == 0.0 || reduced == 90.0))
    --y0;

  // The walk counts rows from the bottom, as device-independent bitmaps lie
  // in memory: row r of the walk is line height - 1 - r of the picture.
  QImage result(static_cast<int>(newWidth), static_cast<int>(newHeight), QImage::Format_RGB32);
  qint64 y = y0;
  for (qint64 row = newHeight - 1; row >= 0; --row, --y)
  {
    auto *target = reinterpret_cast<QRgb *>(result.scanLine(static_cast<int>(newHeight - 1 - row)));
    qint64 x = x0;
    for (qint64 column = newWidth - 1; column >= 0; --column, --x)
    {
      // Inverse mapping: each target pixel, measured from the centre, is turned back through the
      // fixed-point matrix, and its integer part is offset by the source centre.
      const qint64 sourceColumn = FixedToInt16(x * c - y * s) + cx;
      const qint64 sourceRow = FixedToInt16(x * s + y * c) + cy;
      // The unsigned casts turn negative coordinates into huge ones, so one comparison per axis
      // rejects both edges; pixels outside take the fill colour.
      if (static_cast<quint64>(sourceColumn) < static_cast<quint64>(width) &&
          static_cast<quint64>(sourceRow) < static_cast<quint64>(height))
        target[column] = reinterpret_cast<const QRgb *>(
            source.constScanLine(static_cast<int>(height - 1 - sourceRow)))[sourceColumn];
      else
        target[column] = fill;
    }
  }
  return result;
}
