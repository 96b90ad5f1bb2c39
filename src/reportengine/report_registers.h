#pragma once

// The two process-wide registers that map the class names in a stored report
// back to classes: one of the item classes, one of the graphic classes a
// picture can hold. Names are found without regard to case; entries are
// never removed.

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class TCvCustomReportItem;
class TCvPicture;

struct TCvReportRegisterItem
{
  QString ClassName;
  std::function<std::unique_ptr<TCvCustomReportItem>()> Create;
};

class TCvReportItemsRegister
{
public:
  // Adds the entry unless one with that name exists.
  void Register(const QString &className, std::function<std::unique_ptr<TCvCustomReportItem>()> create);
  // The index, or -1.
  int Find(const QString &className) const;
  const TCvReportRegisterItem &Items(int index) const;
  int Count() const { return static_cast<int>(FItems.size()); }

private:
  std::vector<TCvReportRegisterItem> FItems;
};

// A graphic class: how a picture of it is saved to bytes and made again from
// them. Decoding raises ECvReportError for data it cannot read and refuses
// images too large to hold.
struct TCvReportRegisterGraphic
{
  QString ClassName;
  QString Description;
  std::function<QByteArray(const TCvPicture &picture)> Save;
  std::function<void(const QByteArray &data, TCvPicture &picture)> Load;
};

class TCvReportGraphicsRegister
{
public:
  void Register(TCvReportRegisterGraphic graphic);
  int Find(const QString &className) const;
  const TCvReportRegisterGraphic &Items(int index) const;
  int Count() const { return static_cast<int>(FItems.size()); }

private:
  std::vector<TCvReportRegisterGraphic> FItems;
};

// With the engine's item classes: TCvReportShape, TCvReportText,
// TCvReportTextData, TCvReportTextAggregate, TCvReportPicture,
// TCvReportPictureData, TCvReportBand.
TCvReportItemsRegister &ReportItemsRegister();
// With "TBitmap" (PNG bytes), "TIcon" (ICO), "TJPEGImage" (JPEG) and
// "TMetafile" (a vector picture's own data).
TCvReportGraphicsRegister &ReportGraphicsRegister();

// The most pixels a graphic read from a stream may have.
inline constexpr qint64 ReportMaxGraphicPixels = 25'000'000;
