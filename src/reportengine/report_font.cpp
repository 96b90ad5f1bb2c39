#include "reportengine/report_font.h"

#include "framework/number_format.h"
#include "model/colors.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QRawFont>

namespace
{

// The device every measurement is made on: 96 dpi whatever the screen.
const QImage &MeasureDevice()
{
  static const QImage image = []
  {
    QImage result(1, 1, QImage::Format_RGB32);
    const int dotsPerMeter = static_cast<int>(Round(ReportMeasureDpi / 0.0254));
    result.setDotsPerMeterX(dotsPerMeter);
    result.setDotsPerMeterY(dotsPerMeter);
    return result;
  }();
  return image;
}

// A point size as whole pixels of the measuring device, rounded as the
// platform's MulDiv rounds (half away from zero).
int PointsToPixels(int points, int dpi)
{
  const qint64 product = static_cast<qint64>(points) * dpi;
  return static_cast<int>(product >= 0 ? (product + 36) / 72 : -((-product + 36) / 72));
}

// The line height in pixels of a font set to `pixelSize` pixels per em, as
// the platform's text metrics give it: the font's Windows ascent and descent
// (OS/2 usWinAscent, usWinDescent), each scaled to the size and rounded.
// Qt reads the typographic values instead for fonts that ask for them (Tahoma
// does), which would make lines of those fonts lower than designed.
int LineHeightPixels(const QFont &font, const QFontMetrics &metrics, int pixelSize)
{
  const QRawFont raw = QRawFont::fromFont(font);
  const QByteArray os2 = raw.isValid() ? raw.fontTable("OS/2") : QByteArray();
  const double unitsPerEm = raw.isValid() ? raw.unitsPerEm() : 0;
  if (os2.size() < 78 || unitsPerEm <= 0)
    return metrics.height();
  auto word = [&](int offset) {
    return static_cast<int>((static_cast<quint8>(os2[offset]) << 8) | static_cast<quint8>(os2[offset + 1]));
  };
  const double scale = pixelSize / unitsPerEm;
  return static_cast<int>(Round(word(74) * scale) + Round(word(76) * scale));
}

QFont MakeFont(const QString &name, int style, int pitch)
{
  // A font without a face name leaves the face to the platform's mapper,
  // which picks its default face; here that is the face the reports are
  // designed in. A QFont without a family would also crash when recorded
  // into the picture of a printed page.
  QFont font(name.trimmed().isEmpty() ? QStringLiteral("Arial") : name);
  font.setBold(style & TCvFontData::fsBold);
  font.setItalic(style & TCvFontData::fsItalic);
  font.setUnderline(style & TCvFontData::fsUnderline);
  font.setStrikeOut(style & TCvFontData::fsStrikeOut);
  if (pitch == 2)
    font.setFixedPitch(true);
  // Hinting would make widths depend on the platform's rasteriser settings.
  font.setHintingPreference(QFont::PreferNoHinting);
  return font;
}

// What a font's measured height depends on.
struct TMeasureKey
{
  QString Name;
  int Size;
  int Style;
  int Pitch;

  bool operator==(const TMeasureKey &) const = default;
};

size_t qHash(const TMeasureKey &key, size_t seed = 0)
{
  return qHashMulti(seed, key.Name, key.Size, key.Style, key.Pitch);
}

} // namespace

TCvFontData::TCvFontData() : FColor(clWindowText), FName(QStringLiteral("Arial"))
{
  // Every item is made with this font, and copies of bands make thousands
  // of items: the default's height is measured once.
  static const double defaultHeight = []
  {
    TCvFontData probe(0);
    probe.FName = QStringLiteral("Arial");
    probe.FSize = 10;
    probe.MeasureHeight();
    return probe.FHeight;
  }();
  FHeight = defaultHeight;
}

TCvFontData::TCvFontData(int) : FColor(clWindowText)
{
}

void TCvFontData::SetSize(int size)
{
  if (size == FSize)
    return;
  FSize = size;
  if (FSize <= 0)
    FHeight = -FSize * 25.4 / 72;
  else
    MeasureHeight();
  Changed();
}

void TCvFontData::SetHeight(double height)
{
  if (height == FHeight)
    return;
  FHeight = height;
  FSize = static_cast<int>(-Trunc(FHeight * 72 / 25.4));
  Changed();
}

void TCvFontData::SetColor(int color)
{
  if (color == FColor)
    return;
  FColor = color;
  Changed();
}

void TCvFontData::SetCharset(int charset)
{
  if (charset == FCharset)
    return;
  FCharset = charset;
  if (FSize > 0)
    MeasureHeight();
  Changed();
}

void TCvFontData::SetPitch(int pitch)
{
  if (pitch == FPitch)
    return;
  FPitch = pitch;
  Changed();
}

void TCvFontData::SetName(const QString &name)
{
  if (name == FName)
    return;
  FName = name;
  if (FSize > 0)
    MeasureHeight();
  Changed();
}

void TCvFontData::SetStyle(int style)
{
  if (style == FStyle)
    return;
  FStyle = style;
  Changed();
}

void TCvFontData::Assign(const TCvFontData &source)
{
  FCharset = source.FCharset;
  FColor = source.FColor;
  FName = source.FName;
  FPitch = source.FPitch;
  FStyle = source.FStyle;
  FHeight = source.FHeight;
  FSize = source.FSize;
}

QFont TCvFontData::ToQFont(int dpi) const
{
  QFont font = MakeFont(FName, FStyle, FPitch);
  if (FSize <= 0)
    font.setPixelSize(std::max<int>(1, static_cast<int>(Round(std::abs(FHeight) / 25.4 * dpi))));
  else
    font.setPixelSize(std::max(1, PointsToPixels(FSize, dpi)));
  return font;
}

void TCvFontData::AssignToFont(QPainter &canvas, int dpi) const
{
  canvas.setFont(ToQFont(dpi));
  canvas.setPen(ColorToQColor(FColor));
}

void TCvFontData::MeasureHeight()
{
  if (FSize <= 0)
    return;
  // Every item makes a font of its own, nearly all of a few kinds: the
  // measurement is kept per kind.
  static QHash<TMeasureKey, double> cache;
  const TMeasureKey key{FName, FSize, FStyle, FPitch};
  const auto found = cache.constFind(key);
  if (found != cache.constEnd())
  {
    FHeight = *found;
    return;
  }
  const QImage &device = MeasureDevice();
  const QFont font = ToQFont(ReportMeasureDpi);
  const QFontMetrics metrics(font, &device);
  // The height of one line of the sample: the font's line height, whatever
  // the characters.
  const int pixels = LineHeightPixels(font, metrics, font.pixelSize());
  FHeight = pixels / static_cast<double>(ReportMeasureDpi) * 25.4;
  cache.insert(key, FHeight);
}

QSizeF TCvFontData::MeasureText(const QString &text) const
{
  QFont font = ToQFont(ReportMeasureDpi);
  if (FSize <= 0)
    font.setPixelSize(2400);
  else
    font.setPixelSize(PointsToPixels(72, ReportMeasureDpi));
  const QImage &device = MeasureDevice();
  const QFontMetrics metrics(font, &device);
  const double cx = metrics.size(Qt::TextSingleLine, text).width();
  const double cy = LineHeightPixels(font, metrics, font.pixelSize());
  if (FSize <= 0)
    return QSizeF(cx * FHeight / 2400, cy * FHeight / 2400);
  return QSizeF(FSize * cx * 25.4 / 72 / ReportMeasureDpi, FSize * cy * 25.4 / 72 / ReportMeasureDpi);
}

void TCvFontData::Changed()
{
  if (OnChange)
    OnChange();
}

namespace
{

int MeasureAscentPixels(const QFont &font)
{
  const QRawFont raw = QRawFont::fromFont(font);
  const QByteArray os2 = raw.isValid() ? raw.fontTable("OS/2") : QByteArray();
  const double unitsPerEm = raw.isValid() ? raw.unitsPerEm() : 0;
  if (os2.size() < 78 || unitsPerEm <= 0 || font.pixelSize() <= 0)
    return QFontMetrics(font, &MeasureDevice()).ascent();
  const int ascent = (static_cast<quint8>(os2[74]) << 8) | static_cast<quint8>(os2[75]);
  return static_cast<int>(Round(ascent * font.pixelSize() / unitsPerEm));
}

} // namespace

int FontAscentPixels(const QFont &font)
{
  // Every text line asks, and a page has a handful of fonts: the last few
  // answers are kept (reading the font's tables costs more than the line).
  // The ascent depends on the face and the size only.
  struct TEntry
  {
    QString Family;
    int PixelSize;
    qreal PointSize;
    int Weight;
    bool Italic;
    bool FixedPitch;
    int Ascent;
  };
  thread_local std::vector<TEntry> recent;
  const QString family = font.family();
  const int pixelSize = font.pixelSize();
  const qreal pointSize = font.pointSizeF();
  const int weight = font.weight();
  const bool italic = font.italic();
  const bool fixedPitch = font.fixedPitch();
  for (const TEntry &entry : recent)
    if (entry.PixelSize == pixelSize && entry.PointSize == pointSize && entry.Weight == weight &&
        entry.Italic == italic && entry.FixedPitch == fixedPitch && entry.Family == family)
      return entry.Ascent;
  const int ascent = MeasureAscentPixels(font);
  if (recent.size() >= 16)
    recent.erase(recent.begin());
  recent.push_back(TEntry{family, pixelSize, pointSize, weight, italic, fixedPitch, ascent});
  return ascent;
}
