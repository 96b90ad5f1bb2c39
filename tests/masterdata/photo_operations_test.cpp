// The picture work of the pass-photo dialogs without any window: the size
// line, the proportional resize, the crop at an anchor and the fixed-point
// turn.

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

#include "masterdata/photo_operations.h"
#include "model/photo_graphic.h"

namespace photo_operations_test
{

namespace
{
// Every pixel different: red and green hold the column, blue the row.
QImage Numbered(int width, int height)
{
  // Red holds the low byte of the column and green the high byte, so columns stay distinct up to
  // 65535 (column 300 gives red 44, green 1); blue holds only the low byte of the row, so rows
  // repeat after 256. RGB32 keeps every pixel opaque, so pixel() can be compared directly with
  // qRgb values.
  QImage image(width, height, QImage::Format_RGB32);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      image.setPixel(x, y, qRgb(x & 0xFF, x >> 8, y & 0xFF));
  return image;
}

// A picture whose rows are told apart by their colour (red and green hold
// the row number).
QImage Rows(int width, int height)
{
  QImage image(width, height, QImage::Format_RGB32);
  for (int y = 0; y < height; ++y)
  {
    // In Format_RGB32 each scan line is an array of one QRgb per pixel, so a whole row can be
    // written without setPixel.
    auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
    for (int x = 0; x < width; ++x)
      line[x] = qRgb(y & 0xFF, y >> 8, 0);
  }
  return image;
}

// Reverses the encoding of Rows: row 599 is stored as red 87 and green 2, and 87 + (2 << 8) gives
// 599 again.
int RowOf(QRgb pixel)
{
  return qRed(pixel) + (qGreen(pixel) << 8);
}

// Sets the Dutch locale as the default only for the lifetime of the object and restores the
// previous default in the destructor, so later tests are unaffected. With this locale, thousands
// are grouped with a dot, as in "1.024".
class TDutchLocale
{
public:
  TDutchLocale() : FPrevious(QLocale())
  {
    QLocale::setDefault(QLocale(QLocale::Dutch, QLocale::Netherlands));
  }
  ~TDutchLocale() { QLocale::setDefault(FPrevious); }

private:
  QLocale FPrevious;
};
} // namespace

TEST(PhotoOperations, SizeTextCountsBytesUpTo1024AndKilobytesAbove)
{
  TDutchLocale dutch;
  // 1024 is still counted in bytes. From 1025 on the count is whole kilobytes without rounding up:
  // 300 * 1024 + 1023 shows as 300 kB. The large-photo limit lies exactly at 262144, which is 256
  // * 1024.
  EXPECT_EQ(PhotoSizeText(1024, 600, 800), QStringLiteral("1.024 bytes, 600 x 800 pixels"));
  EXPECT_EQ(PhotoSizeText(1025, 600, 800), QStringLiteral("1 kB, 600 x 800 pixels"));
  EXPECT_EQ(PhotoSizeText(300 * 1024 + 1023, 3, 2), QStringLiteral("300 kB, 3 x 2 pixels"));
  EXPECT_EQ(PhotoSizeText(2048 * 1024, 3, 2), QStringLiteral("2.048 kB, 3 x 2 pixels"));
  EXPECT_FALSE(IsLargePhoto(262143));
  EXPECT_TRUE(IsLargePhoto(262144));
}

TEST(PhotoOperations, ProportionalSideRoundsHalfToEven)
{
  const struct
  {
    int NewSide, Source, Other, Expected;
  } cases[] = {{300, 600, 800, 400}, {600, 300, 400, 800}, {1, 2, 5, 2},
               {3, 2, 5, 8},         {0, 600, 800, 0},     {300, 0, 800, 0}};
  for (const auto &c : cases)
    EXPECT_EQ(ProportionalSide(c.NewSide, c.Source, c.Other), c.Expected)
        << c.NewSide << " of " << c.Source << " x " << c.Other;
}

TEST(PhotoOperations, ResizeStretchesAndRefusesAnEmptySize)
{
  const QImage resized = ResizePhoto(Numbered(600, 800), 300, 400);
  EXPECT_EQ(resized.size(), QSize(300, 400));
  // A zero width or height gives a null image instead of an empty picture.
  EXPECT_TRUE(ResizePhoto(Numbered(600, 800), 0, 400).isNull());
  EXPECT_TRUE(ResizePhoto(Numbered(600, 800), 300, 0).isNull());
}

TEST(PhotoOperations, CropTakesTheRectangleOfTheAnchor)
{
  const QImage source = Rows(600, 800);
  const struct
  {
    TPhotoAnchor Anchor;
    int FirstRow;
  } cases[] = {{TPhotoAnchor::UpperLeft, 0},    {TPhotoAnchor::UpperMiddle, 0},
               {TPhotoAnchor::Middle, 100},     {TPhotoAnchor::MiddleLeft, 100},
               {TPhotoAnchor::LowerRight, 200}, {TPhotoAnchor::LowerMiddle, 200}};
  for (const auto &c : cases)
  {
    SCOPED_TRACE(static_cast<int>(c.Anchor));
    const QImage cut = CutPhoto(source, 600, 600, c.Anchor);
    ASSERT_EQ(cut.size(), QSize(600, 600));
    EXPECT_EQ(RowOf(cut.pixel(0, 0)), c.FirstRow);
    EXPECT_EQ(RowOf(cut.pixel(599, 599)), c.FirstRow + 599);
  }
  // Columns follow the anchor the same way.
  const QImage numbered = Numbered(10, 4);
  // Numbered(10, 4) cut to 4 columns leaves 6 spare columns: the right anchor starts at column 6
  // and the middle anchor at column 3.
  EXPECT_EQ(CutPhoto(numbered, 4, 4, TPhotoAnchor::UpperRight).pixel(0, 0), numbered.pixel(6, 0));
  EXPECT_EQ(CutPhoto(numbered, 4, 4, TPhotoAnchor::Middle).pixel(0, 0), numbered.pixel(3, 0));
  EXPECT_TRUE(CutPhoto(numbered, 0, 4, TPhotoAnchor::Middle).isNull());
}

TEST(PhotoOperations, CropLargerThanThePictureLeavesEmptyBackground)
{
  QImage white(2, 2, QImage::Format_RGB32);
  white.fill(Qt::white);
  // A 2 x 2 picture centred in 4 x 4 lands at offset (4 - 2) / 2 = 1, so only pixels 1 to 2 on
  // each axis are white. The uncovered background is black.
  const QImage cut = CutPhoto(white, 4, 4, TPhotoAnchor::Middle);
  ASSERT_EQ(cut.size(), QSize(4, 4));
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x)
    {
      const bool inside = x >= 1 && x <= 2 && y >= 1 && y <= 2;
      EXPECT_EQ(cut.pixel(x, y), inside ? qRgb(255, 255, 255) : qRgb(0, 0, 0)) << x << "," << y;
    }
  // Upper left: the picture in the corner, the rest empty.
  const QImage corner = CutPhoto(white, 3, 3, TPhotoAnchor::UpperLeft);
  // With 3 x 3 and the upper left anchor, the picture covers pixels 0 to 1, so (1, 1) is white and
  // (2, 2) is background.
  EXPECT_EQ(corner.pixel(1, 1), qRgb(255, 255, 255));
  EXPECT_EQ(corner.pixel(2, 2), qRgb(0, 0, 0));
}

TEST(PhotoOperations, QuarterTurnsSwapTheSidesAndLoseNoPixel)
{
  // The sizes mix odd and even sides and are all non-square, so every quarter turn really swaps
  // width and height.
  for (const QSize size : {QSize(3, 2), QSize(4, 2), QSize(5, 7), QSize(6, 8)})
  {
    SCOPED_TRACE(QStringLiteral("%1 x %2").arg(size.width()).arg(size.height()).toStdString());
    const QImage source = Numbered(size.width(), size.height());
    const int w = size.width();
    const int h = size.height();

    const QImage left = RotateBitmap(source, Qt::white, 90);
    ASSERT_EQ(left.size(), QSize(h, w));
    const QImage right = RotateBitmap(source, Qt::white, -90);
    ASSERT_EQ(right.size(), QSize(h, w));
    const QImage half = RotateBitmap(source, Qt::white, 180);
    ASSERT_EQ(half.size(), size);
    const QImage none = RotateBitmap(source, Qt::white, 0);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
      {
        // +90 turns counter-clockwise: the right column becomes the top row.
        EXPECT_EQ(left.pixel(y, w - 1 - x), source.pixel(x, y)) << x << "," << y;
        // -90 turns clockwise, so (x, y) lands at (h - 1 - y, x). In a 3 x 2 picture the
        // bottom-left pixel (0, 1) becomes (0, 0).
        EXPECT_EQ(right.pixel(h - 1 - y, x), source.pixel(x, y)) << x << "," << y;
        EXPECT_EQ(half.pixel(w - 1 - x, h - 1 - y), source.pixel(x, y)) << x << "," << y;
        EXPECT_EQ(none.pixel(x, y), source.pixel(x, y)) << x << "," << y;
      }

    // Four quarter turns in either direction must give back the identical image, with no pixel
    // lost or shifted along the way.
    QImage turned = source;
    for (int i = 0; i < 4; ++i)
      turned = RotateBitmap(turned, Qt::white, 90);
    EXPECT_EQ(turned, source);
    turned = source;
    for (int i = 0; i < 4; ++i)
      turned = RotateBitmap(turned, Qt::white, -90);
    EXPECT_EQ(turned, source);
  }
}

TEST(PhotoOperations, OtherAnglesGrowThePictureAndFillTheCorners)
{
  QImage black(10, 10, QImage::Format_RGB32);
  black.fill(Qt::black);
  // sin and cos of 45 degrees in 16.16 are 46340: (46340 * 10 * 2) shr 16.
  const QImage turned = RotateBitmap(black, QColor(10, 20, 30), 45);
  ASSERT_EQ(turned.size(), QSize(14, 14));
  EXPECT_EQ(turned.pixel(0, 0), qRgb(10, 20, 30));
  EXPECT_EQ(turned.pixel(7, 7), qRgb(0, 0, 0));
  // A full turn and more reduce to the same turn.
  EXPECT_EQ(RotateBitmap(black, QColor(10, 20, 30), 405), turned);
}

TEST(PhotoOperations, ChangedPicturesAreJpegOfQuality75)
{
  const QImage source = Numbered(64, 48);
  const auto photo = JpegPhoto(source);
  ASSERT_TRUE(photo);
  EXPECT_EQ(photo->GetFormat(), TPhotoGraphicFormat::Jpeg);
  EXPECT_EQ(photo->ToImage().size(), source.size());
  // Quality 75 lies between what 50 and 95 give.
  const auto size = [&](int quality)
  {
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    source.save(&buffer, "jpeg", quality);
    return data.size();
  };
  // Comparing the byte count with a direct encoding at quality 75 ties the stored data to that
  // quality.
  EXPECT_EQ(photo->GetData().size(), size(75));
  EXPECT_FALSE(JpegPhoto(QImage()));
}

TEST(PhotoOperations, LoadingReadsByExtensionAndRefusesWhatItCannotShow)
{
  QTemporaryDir folder;
  const auto write = [&](const QString &name, const QByteArray &bytes)
  {
    QFile file(folder.filePath(name));
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    return file.fileName();
  };
  QByteArray bitmap;
  {
    QBuffer buffer(&bitmap);
    buffer.open(QIODevice::WriteOnly);
    Numbered(3, 2).save(&buffer, "bmp");
  }
  // The upper-case extension is still recognised as a bitmap, and the file's bytes are kept
  // unchanged as the photo data.
  const auto loaded = LoadPhotoFile(write(QStringLiteral("pas.BMP"), bitmap));
  EXPECT_EQ(loaded->GetFormat(), TPhotoGraphicFormat::Bitmap);
  EXPECT_EQ(loaded->GetData(), bitmap);

  // The text file holds valid bitmap bytes and is still refused, so the extension decides what is
  // read. A .jpg whose bytes are no picture is refused as well.
  const QString refused[] = {write(QStringLiteral("pas.emf"), QByteArray(64, 'x')),
                             write(QStringLiteral("pas.wmf"), QByteArray(64, 'x')),
                             write(QStringLiteral("pas.jpg"), QByteArrayLiteral("no picture")),
                             write(QStringLiteral("pas.txt"), bitmap)};
  for (const QString &fileName : refused)
    EXPECT_THROW(LoadPhotoFile(fileName), EInvalidGraphic) << fileName.toStdString();
  // The emf file is loaded once more so that the exact message of the refusal can be checked.
  try
  {
    LoadPhotoFile(folder.filePath(QStringLiteral("pas.emf")));
  }
  catch (const EInvalidGraphic &error)
  {
    EXPECT_EQ(error.Message(),
              QStringLiteral("Metafiles (.emf) kunnen op dit systeem niet worden getoond; sla de "
                             "afbeelding eerst op als JPEG of bitmap."));
  }
  // A file that does not exist raises an Exception, not only the graphic refusal.
  EXPECT_THROW(LoadPhotoFile(folder.filePath(QStringLiteral("missing.jpg"))), Exception);
}

} // namespace photo_operations_test
