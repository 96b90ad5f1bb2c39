// The stored form of the report model and of its datasets and providers, and
// the registers of item and graphic classes that reading needs.

#include "framework/exceptions.h"
#include "reportengine/report.h"
#include "reportengine/report_application_provider.h"
#include "reportengine/report_data_items.h"
#include "reportengine/report_error.h"
#include "reportengine/report_registers.h"
#include "reportengine/report_stream.h"

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>

namespace
{

bool SameName(const QString &a, const QString &b)
{
  // Class names match without regard to case, so "tbitmap" in a stream finds the TBitmap entry,
  // and registering "TBITMAP" after "TBitmap" counts as a duplicate.
  return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Versions are decimal fractions held as doubles.
bool AtLeast(double version, double wanted)
{
  // The tolerance lets a version held as 1.0999999999 still reach 1.1. Version 1.2 against wanted
  // 1.1 gives true. Version 1.0 against 1.1 compares 1.0 >= 1.099999999 and gives false, so the
  // 1.1 values are neither written nor read.
  return version >= wanted - 1e-9;
}

int ReadInt(TCvReportReader &reader)
{
  // ReadInteger may return a value from the 8-byte form, but every property read through here is
  // an int. A stored 2147483648 therefore raises rather than wrapping to a negative number.
  const qint64 value = reader.ReadInteger();
  if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
    RaiseReportStreamError(QStringLiteral("Invalid property value"));
  return static_cast<int>(value);
}

[[noreturn]] void RaiseGraphicError(const QString &className)
{
  // Every graphic failure is reported the same way, naming only the class, whether the cause was
  // encoding, size or decoding.
  throw ECvReportError(QStringLiteral("Invalid graphic data of class ") + className);
}

QByteArray EncodeImage(const QImage &image, const char *format, const QString &className)
{
  // The image is encoded into an in-memory byte array through a QBuffer. A format with no writer
  // available, or a write that fails, raises rather than returning empty bytes.
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, format);
  if (!writer.write(image))
    RaiseGraphicError(className);
  return bytes;
}

// Decodes with the size checked before any pixel memory is taken.
QImage DecodeImage(const QByteArray &data, const char *format, const QString &className)
{
  QBuffer buffer;
  buffer.setData(data);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer, format);
  // The reader uses the format named by the class rather than choosing one from the bytes, so
  // bytes stored under TJPEGImage are read only as "jpg".
  reader.setDecideFormatFromContent(false);
  // The size comes from the image header before any decoding. Width times height is taken in 64
  // bits, so 50000 x 50000 gives 2500000000 and is compared to ReportMaxGraphicPixels without
  // overflowing int.
  const QSize size = reader.size();
  if (!size.isValid() || size.isEmpty() ||
      static_cast<qint64>(size.width()) * size.height() > ReportMaxGraphicPixels)
    RaiseGraphicError(className);
  QImage image;
  // A header can give a valid size while the pixel data is broken, so a failed or null read raises
  // too.
  if (!reader.read(&image) || image.isNull())
    RaiseGraphicError(className);
  return image;
}

// A raster class that keeps its own encoded bytes (lossy or not, the stored
// bytes are what the picture shows).
TCvReportRegisterGraphic EncodedRaster(const QString &className, const QString &description,
                                       const char *format)
{
  TCvReportRegisterGraphic graphic;
  graphic.ClassName = className;
  graphic.Description = description;
  // Save reuses the stored bytes only when they belong to this same class. A picture whose class
  // is TBitmap, or whose bytes are empty, is encoded afresh from its image in this class's format.
  graphic.Save = [className, format](const TCvPicture &picture)
  {
    if (SameName(picture.GetGraphicClassName(), className) && !picture.GetGraphicData().isEmpty())
      return picture.GetGraphicData();
    // With neither matching bytes nor an image there is nothing to encode, so saving raises.
    if (!picture.GetImage())
      RaiseGraphicError(className);
    return EncodeImage(*picture.GetImage(), format, className);
  };
  graphic.Load = [className, format](const QByteArray &data, TCvPicture &picture)
  { picture.SetDecodedGraphic(DecodeImage(data, format, className), className, data); };
  return graphic;
}

} // namespace

// ---- registers ------------------------------------------------------------

void TCvReportItemsRegister::Register(const QString &className,
                                      std::function<std::unique_ptr<TCvCustomReportItem>()> create)
{
  // Registering a name that is already present, in any case, does nothing: the first creator for a
  // name stays.
  if (Find(className) >= 0)
    return;
  FItems.push_back({className, std::move(create)});
}

int TCvReportItemsRegister::Find(const QString &className) const
{
  // This is a linear search in registration order. It returns the first index whose name matches,
  // or -1 when none does.
  for (int i = 0; i < Count(); ++i)
    if (SameName(FItems[static_cast<size_t>(i)].ClassName, className))
      return i;
  return -1;
}

const TCvReportRegisterItem &TCvReportItemsRegister::Items(int index) const
{
  // An index outside 0 .. Count()-1 raises through RaiseListIndexError instead of reading past the
  // vector.
  if (index < 0 || index >= Count())
    RaiseListIndexError(index);
  return FItems[static_cast<size_t>(index)];
}

void TCvReportGraphicsRegister::Register(TCvReportRegisterGraphic graphic)
{
  // As for items, a second graphic with the same name is dropped and the first keeps its Save and
  // Load.
  if (Find(graphic.ClassName) >= 0)
    return;
  FItems.push_back(std::move(graphic));
}

int TCvReportGraphicsRegister::Find(const QString &className) const
{
  // It returns -1 for an unknown class, which the picture reader treats as "skip these bytes".
  for (int i = 0; i < Count(); ++i)
    if (SameName(FItems[static_cast<size_t>(i)].ClassName, className))
      return i;
  return -1;
}

const TCvReportRegisterGraphic &TCvReportGraphicsRegister::Items(int index) const
{
  // An out-of-range index raises instead of reading past the vector.
  if (index < 0 || index >= Count())
    RaiseListIndexError(index);
  return FItems[static_cast<size_t>(index)];
}

TCvReportItemsRegister &ReportItemsRegister()
{
  // The register is a function-local static, built by the lambda on the first call and shared by
  // every later call. The classes a stream can name are the ones registered here, plus any added
  // through Register afterwards.
  static TCvReportItemsRegister itemsRegister = []
  {
    TCvReportItemsRegister result;
    result.Register(QStringLiteral("TCvReportShape"), [] { return std::make_unique<TCvReportShape>(); });
    result.Register(QStringLiteral("TCvReportText"), [] { return std::make_unique<TCvReportText>(); });
    result.Register(QStringLiteral("TCvReportTextData"),
                    [] { return std::make_unique<TCvReportTextData>(); });
    result.Register(QStringLiteral("TCvReportTextAggregate"),
                    [] { return std::make_unique<TCvReportTextAggregate>(); });
    result.Register(QStringLiteral("TCvReportPicture"), [] { return std::make_unique<TCvReportPicture>(); });
    result.Register(QStringLiteral("TCvReportPictureData"),
                    [] { return std::make_unique<TCvReportPictureData>(); });
    result.Register(QStringLiteral("TCvReportBand"), [] { return std::make_unique<TCvReportBand>(); });
    return result;
  }();
  return itemsRegister;
}

TCvReportGraphicsRegister &ReportGraphicsRegister()
{
  static TCvReportGraphicsRegister graphicsRegister = []
  {
    TCvReportGraphicsRegister result;
    // TBitmap is stored as PNG. Its Load uses SetGraphic, which does not keep the bytes, so each
    // save encodes the current image again.
    TCvReportRegisterGraphic bitmap;
    bitmap.ClassName = QStringLiteral("TBitmap");
    bitmap.Description = QStringLiteral("Bitmap");
    bitmap.Save = [](const TCvPicture &picture)
    {
      if (!picture.GetImage())
        RaiseGraphicError(QStringLiteral("TBitmap"));
      return EncodeImage(*picture.GetImage(), "png", QStringLiteral("TBitmap"));
    };
    bitmap.Load = [](const QByteArray &data, TCvPicture &picture)
    { picture.SetGraphic(DecodeImage(data, "png", QStringLiteral("TBitmap"))); };
    result.Register(std::move(bitmap));
    // Icons and JPEG images keep their stored bytes through EncodedRaster, so a JPEG is not
    // recompressed each time the report is saved.
    result.Register(EncodedRaster(QStringLiteral("TIcon"), QStringLiteral("Icon"), "ico"));
    result.Register(EncodedRaster(QStringLiteral("TJPEGImage"), QStringLiteral("Jpeg"), "jpg"));
    TCvReportRegisterGraphic metafile;
    metafile.ClassName = QStringLiteral("TMetafile");
    metafile.Description = QStringLiteral("Metafile");
    // A metafile is stored as the QPicture's own recorded data, with no image encoding. A picture
    // without a vector part cannot be saved under this class.
    metafile.Save = [](const TCvPicture &picture)
    {
      const QPicture *vector = picture.GetVectorPicture();
      if (!vector)
        RaiseGraphicError(QStringLiteral("TMetafile"));
      // This copies exactly size() bytes from the picture's data into the stored value.
      return QByteArray(vector->data(), static_cast<qsizetype>(vector->size()));
    };
    metafile.Load = [](const QByteArray &data, TCvPicture &picture)
    {
      QBuffer buffer;
      buffer.setData(data);
      buffer.open(QIODevice::ReadOnly);
      // Loading checks the picture's header and checksum. The picture given
      // on is made from the bytes, not from the loaded one: a loaded
      // picture no longer plays once copied.
      QPicture check;
      if (!check.load(&buffer))
        RaiseGraphicError(QStringLiteral("TMetafile"));
      QPicture vector;
      vector.setData(data.constData(), static_cast<uint>(data.size()));
      picture.SetGraphic(vector);
    };
    result.Register(std::move(metafile));
    return result;
  }();
  return graphicsRegister;
}

// ---- pictures -------------------------------------------------------------

void TCvPicture::SetGraphic(const QImage &image, const QString &graphicClass)
{
  // An unknown class raises before the picture changes at all. Only after that check does a null
  // image empty the picture.
  const int index = ReportGraphicsRegister().Find(graphicClass);
  if (index < 0)
    throw ECvReportError(QStringLiteral("Unknown graphic class ") + graphicClass);
  if (image.isNull())
  {
    SetGraphicEmpty();
    return;
  }
  // A bitmap needs no encoding step, so the image is set directly.
  if (SameName(graphicClass, QStringLiteral("TBitmap")))
  {
    SetGraphic(image);
    return;
  }
  TCvPicture plain;
  plain.SetGraphic(image);
  const TCvReportRegisterGraphic &graphic = ReportGraphicsRegister().Items(index);
  graphic.Load(graphic.Save(plain), *this);
}

QString TCvPicture::GetGraphicClassName() const
{
  // An empty picture gives an empty name. A vector part always gives TMetafile, whatever class was
  // stored. An empty stored class gives TBitmap.
  if (!FGraphic)
    return QString();
  if (FGraphic->Vector)
    return QStringLiteral("TMetafile");
  return FGraphic->GraphicClass.isEmpty() ? QStringLiteral("TBitmap") : FGraphic->GraphicClass;
}

void TCvPicture::SaveToStream(TCvReportWriter &writer, double) const
{
  // The boolean is "is empty", so true means nothing else follows for this picture. Otherwise the
  // class name, byte count and bytes follow.
  writer.WriteBoolean(IsEmpty());
  if (IsEmpty())
    return;
  const QString className = GetGraphicClassName();
  const int index = ReportGraphicsRegister().Find(className);
  if (index < 0)
    throw ECvReportError(QStringLiteral("Unknown graphic class ") + className);
  // Save runs before the name is written. The name written is the register's own spelling, so a
  // class held as "tjpegimage" is stored as "TJPEGImage".
  const QByteArray data = ReportGraphicsRegister().Items(index).Save(*this);
  writer.WriteString(ReportGraphicsRegister().Items(index).ClassName);
  // The size goes before the bytes so a reader without this class can step over them.
  writer.WriteInteger(data.size());
  writer.WriteRaw(data);
}

void TCvPicture::LoadFromStream(TCvReportReader &reader, double)
{
  // A true value means the writer stored an empty picture.
  if (reader.ReadBoolean())
  {
    SetGraphicEmpty();
    return;
  }
  const QString className = reader.ReadString();
  // ReadSize refuses a size larger than what remains, so neither the Skip nor the ReadRaw below
  // can run past the data.
  const qint64 size = reader.ReadSize();
  const int index = ReportGraphicsRegister().Find(className);
  // An unknown graphic class is not an error. Its bytes are skipped and the picture is left empty,
  // so the rest of the item still reads.
  if (index < 0)
  {
    reader.Skip(size);
    SetGraphicEmpty();
    return;
  }
  // The bytes are taken off the stream before Load runs. If decoding raises, the stream position
  // is already behind the graphic.
  ReportGraphicsRegister().Items(index).Load(reader.ReadRaw(size), *this);
}

// ---- frame, font, spacing -------------------------------------------------

void TCvFrame::SaveToStream(TCvReportWriter &writer, double) const
{
  // The read order in LoadFromStream must match this order value for value. The tags catch a value
  // of the wrong type, but not two values of the same type in swapped places.
  writer.WriteFloat(FWidth);
  writer.WriteBoolean(FLeft);
  writer.WriteBoolean(FTop);
  writer.WriteBoolean(FRight);
  writer.WriteBoolean(FBottom);
  writer.WriteInteger(FColor);
}

void TCvFrame::LoadFromStream(TCvReportReader &reader, double)
{
  SetWidth(reader.ReadFloat());
  SetLeft(reader.ReadBoolean());
  SetTop(reader.ReadBoolean());
  SetRight(reader.ReadBoolean());
  SetBottom(reader.ReadBoolean());
  // ReadInt refuses a stored color outside the int range instead of truncating it.
  SetColor(ReadInt(reader));
}

void TCvFontData::SaveToStream(TCvReportWriter &writer, double) const
{
  writer.WriteInteger(FCharset);
  writer.WriteInteger(FColor);
  writer.WriteFloat(FHeight);
  writer.WriteString(FName);
  // A pitch outside 0..2 is written as 0. For example, a pitch of 5 is stored as 0, so a stream
  // from this writer holds only 0, 1 or 2.
  writer.WriteInteger(FPitch >= 0 && FPitch <= 2 ? FPitch : 0);
  writer.WriteInteger(FSize);
  writer.WriteInteger(FStyle);
}

void TCvFontData::LoadFromStream(TCvReportReader &reader, double)
{
  SetCharset(ReadInt(reader));
  SetColor(ReadInt(reader));
  SetHeight(reader.ReadFloat());
  SetName(reader.ReadString());
  SetPitch(ReadInt(reader));
  SetSize(ReadInt(reader));
  SetStyle(ReadInt(reader));
}

void TCvReportSpacing::SaveToStream(TCvReportWriter &writer, double) const
{
  // The mode comes first and the percent second, and the read side follows the same order.
  writer.WriteInteger(FMode);
  writer.WriteFloat(FPercent);
}

void TCvReportSpacing::LoadFromStream(TCvReportReader &reader, double)
{
  SetMode(ReadInt(reader));
  SetPercent(reader.ReadFloat());
}

// ---- items ----------------------------------------------------------------

QString TCvCustomReportItem::GetClassName() const
{
  return QStringLiteral("TCvCustomReportItem");
}

void TCvCustomReportItem::SaveToStream(TCvReportWriter &writer, double version) const
{
  // The base part always leads every item's data: picture, frame, then the common properties. Each
  // subclass appends its own values after it.
  FPicture.SaveToStream(writer, version);
  FFrame.SaveToStream(writer, version);
  writer.WriteString(FName);
  writer.WriteInteger(FTag);
  writer.WriteInteger(FColor);
  writer.WriteBoolean(FClipped);
  writer.WriteBoolean(FPrintable);
  writer.WriteBoolean(FTransparent);
  writer.WriteBoolean(FVisible);
  writer.WriteFloat(FLeft);
  writer.WriteFloat(FTop);
  writer.WriteFloat(FWidth);
  writer.WriteFloat(FHeight);
  writer.WriteBoolean(FAutoHeight);
  writer.WriteBoolean(FAutoWidth);
  // The anchor set is stored as four booleans, one per flag, in the order left, top, right,
  // bottom.
  writer.WriteBoolean(FAnchors & akLeft);
  writer.WriteBoolean(FAnchors & akTop);
  writer.WriteBoolean(FAnchors & akRight);
  writer.WriteBoolean(FAnchors & akBottom);
}

void TCvCustomReportItem::LoadFromStream(TCvReportReader &reader, double version)
{
  FPicture.LoadFromStream(reader, version);
  FFrame.LoadFromStream(reader, version);
  SetName(reader.ReadString());
  SetTag(ReadInt(reader));
  SetColor(ReadInt(reader));
  SetClipped(reader.ReadBoolean());
  SetPrintable(reader.ReadBoolean());
  SetTransparent(reader.ReadBoolean());
  SetVisible(reader.ReadBoolean());
  SetLeft(reader.ReadFloat());
  SetTop(reader.ReadFloat());
  SetWidth(reader.ReadFloat());
  SetHeight(reader.ReadFloat());
  SetAutoHeight(reader.ReadBoolean());
  SetAutoWidth(reader.ReadBoolean());
  // The set is rebuilt flag by flag. For example, true, false, true, false gives akLeft | akRight.
  int anchors = 0;
  if (reader.ReadBoolean())
    anchors |= akLeft;
  if (reader.ReadBoolean())
    anchors |= akTop;
  if (reader.ReadBoolean())
    anchors |= akRight;
  if (reader.ReadBoolean())
    anchors |= akBottom;
  SetAnchors(anchors);
}

QString TCvReportText::GetClassName() const
{
  return QStringLiteral("TCvReportText");
}

void TCvReportText::SaveToStream(TCvReportWriter &writer, double version) const
{
  TCvCustomReportItem::SaveToStream(writer, version);
  // ParentFont is written before the font so the reader knows whether a font follows.
  writer.WriteBoolean(FParentFont);
  writer.WriteString(FText);
  writer.WriteInteger(FAlignment);
  writer.WriteInteger(FLayout);
  writer.WriteBoolean(FMultiLine);
  if (!FParentFont)
    FFont.SaveToStream(writer, version);
  FSpacing.SaveToStream(writer, version);
}

void TCvReportText::LoadFromStream(TCvReportReader &reader, double version)
{
  TCvCustomReportItem::LoadFromStream(reader, version);
  SetParentFont(reader.ReadBoolean());
  SetText(reader.ReadString());
  SetAlignment(ReadInt(reader));
  SetLayout(ReadInt(reader));
  SetMultiLine(reader.ReadBoolean());
  if (!FParentFont)
    FFont.LoadFromStream(reader, version);
  FSpacing.LoadFromStream(reader, version);
}

QString TCvReportShape::GetClassName() const
{
  return QStringLiteral("TCvReportShape");
}

void TCvReportShape::SaveToStream(TCvReportWriter &writer, double version) const
{
  TCvCustomReportItem::SaveToStream(writer, version);
  // The fill picture comes straight after the base part and before the shape's numbers. Load reads
  // it at the same point.
  FFillPicture.SaveToStream(writer, version);
  writer.WriteInteger(FShape);
  writer.WriteInteger(FFillColor);
  writer.WriteBoolean(FFilled);
  writer.WriteInteger(FPenColor);
  writer.WriteFloat(FPenWidth);
  writer.WriteInteger(FRoundness);
}

void TCvReportShape::LoadFromStream(TCvReportReader &reader, double version)
{
  TCvCustomReportItem::LoadFromStream(reader, version);
  FFillPicture.LoadFromStream(reader, version);
  SetShape(ReadInt(reader));
  SetFillColor(ReadInt(reader));
  SetFilled(reader.ReadBoolean());
  SetPenColor(ReadInt(reader));
  SetPenWidth(reader.ReadFloat());
  SetRoundness(ReadInt(reader));
}

QString TCvReportPicture::GetClassName() const
{
  return QStringLiteral("TCvReportPicture");
}

void TCvReportPicture::SaveToStream(TCvReportWriter &writer, double version) const
{
  TCvCustomReportItem::SaveToStream(writer, version);
  // The draw mode goes before the picture here, and Load reads it in that same order.
  writer.WriteInteger(FDrawMode);
  FPicture.SaveToStream(writer, version);
}

void TCvReportPicture::LoadFromStream(TCvReportReader &reader, double version)
{
  TCvCustomReportItem::LoadFromStream(reader, version);
  SetDrawMode(ReadInt(reader));
  FPicture.LoadFromStream(reader, version);
}

void TCvReportItemList::SaveToStream(TCvReportWriter &writer, double version) const
{
  // Each item is stored as its class name, its byte count and its raw bytes, all inside one list.
  writer.WriteListBegin();
  for (const auto &item : FItems)
  {
    // The size goes first, so a reader that does not know the class can
    // step over the item.
    TCvReportWriter data;
    // The item is written to its own writer first, because its size must be known before its
    // bytes.
    item->SaveToStream(data, version);
    writer.WriteString(item->GetClassName());
    writer.WriteInteger(data.Data().size());
    writer.WriteRaw(data.Data());
  }
  writer.WriteListEnd();
}

void TCvReportItemList::LoadFromStream(TCvReportReader &reader, double version)
{
  // The list is replaced, not merged: any items it held before are removed before reading.
  Clear();
  reader.ReadListBegin();
  // The guard counts this list's depth for as long as the loop runs. Its destructor gives the
  // level back even when a nested read raises.
  TCvReportReader::TNesting nesting(reader);
  while (!reader.EndOfList())
  {
    const QString className = reader.ReadString();
    // The size must fit in what remains of the stream or of the part being read, so a false size
    // raises here.
    const qint64 size = reader.ReadSize();
    const int index = ReportItemsRegister().Find(className);
    // An item of an unregistered class is stepped over with its bytes. Items after it still load.
    if (index < 0)
    {
      reader.Skip(size);
      continue;
    }
    // The part limits the reader to this item's bytes. When it ends with the iteration, the reader
    // stands behind the item even if the item read fewer values, such as fields it does not know.
    // An item that reads beyond its bytes hits the part's end and raises.
    TCvReportReader::TPart part(reader, size);
    std::unique_ptr<TCvCustomReportItem> item = ReportItemsRegister().Items(index).Create();
    item->LoadFromStream(reader, version);
    // The list takes ownership of the item only once the item has loaded fully. An item whose read
    // raises is not added.
    Add(std::move(item));
  }
  reader.ReadListEnd();
}

// ---- bands and pages ------------------------------------------------------

QString TCvReportBand::GetClassName() const
{
  return QStringLiteral("TCvReportBand");
}

void TCvReportBand::SaveToStream(TCvReportWriter &writer, double version) const
{
  // A band extends the base item part, so a band stored inside an item list also carries the
  // common properties first.
  TCvCustomReportItem::SaveToStream(writer, version);
  writer.WriteInteger(FChildPosition);
  writer.WriteInteger(FBandType);
  writer.WriteString(DatasetName);
  // The version tests here and in LoadFromStream must agree. A 1.0 stream holds no ChildCondition,
  // and reading it leaves the band's current value untouched.
  if (AtLeast(version, ReportStreamVersion11))
    writer.WriteInteger(FChildCondition);
  writer.WriteBoolean(FNewPage);
  writer.WriteBoolean(FPrintChildrenIfEmpty);
  writer.WriteInteger(FNewPageMode);
  FFont.SaveToStream(writer, version);
  // Items come before child bands. Child bands are whole bands, so nesting is written recursively.
  FItems.SaveToStream(writer, version);
  FChildBands.SaveToStream(writer, version);
  // MinSpaceBelow is the last value of a band. A 1.2 reader of a 1.1 stream stops before it.
  if (AtLeast(version, ReportStreamVersion12))
    writer.WriteFloat(FMinSpaceBelow);
}

void TCvReportBand::LoadFromStream(TCvReportReader &reader, double version)
{
  TCvCustomReportItem::LoadFromStream(reader, version);
  SetChildPosition(ReadInt(reader));
  SetBandType(ReadInt(reader));
  // The dataset name is stored as written, with no setter and no check that such a dataset exists.
  DatasetName = reader.ReadString();
  if (AtLeast(version, ReportStreamVersion11))
    SetChildCondition(ReadInt(reader));
  SetNewPage(reader.ReadBoolean());
  SetPrintChildrenIfEmpty(reader.ReadBoolean());
  SetNewPageMode(ReadInt(reader));
  FFont.LoadFromStream(reader, version);
  FItems.LoadFromStream(reader, version);
  // Each child band list nests one level deeper through TCvReportBandList::LoadFromStream, whose
  // guard bounds the recursion.
  FChildBands.LoadFromStream(reader, version);
  if (AtLeast(version, ReportStreamVersion12))
    SetMinSpaceBelow(reader.ReadFloat());
}

void TCvReportBandList::SaveToStream(TCvReportWriter &writer, double version) const
{
  writer.WriteListBegin();
  // Unlike item lists, bands are written inline with no class name or size. Every entry must be a
  // TCvReportBand and none can be stepped over.
  for (const auto &band : FBands)
    band->SaveToStream(writer, version);
  writer.WriteListEnd();
}

// The list is not cleared first, so loaded bands are added after any the list already holds.
void TCvReportBandList::LoadFromStream(TCvReportReader &reader, double version)
{
  reader.ReadListBegin();
  TCvReportReader::TNesting nesting(reader);
  while (!reader.EndOfList())
  {
    // Each entry becomes a new band, which the list owns once it has read completely.
    auto band = std::make_unique<TCvReportBand>();
    band->LoadFromStream(reader, version);
    Add(std::move(band));
  }
  reader.ReadListEnd();
}

void TCvReportPage::SaveToStream(TCvReportWriter &writer, double version) const
{
  // Page settings come first, then the page's items. Orientation is last, from 1.2 on.
  writer.WriteInteger(FFlowMode);
  writer.WriteFloat(FPageHeight);
  writer.WriteFloat(FPageWidth);
  writer.WriteFloat(FLeftMargin);
  writer.WriteFloat(FTopMargin);
  writer.WriteFloat(FRightMargin);
  writer.WriteFloat(FBottomMargin);
  FItems.SaveToStream(writer, version);
  if (AtLeast(version, ReportStreamVersion12))
    writer.WriteInteger(FOrientation);
}

// The fields are read back in the order they were saved in, and the version decides whether an
// orientation follows the items.
void TCvReportPage::LoadFromStream(TCvReportReader &reader, double version)
{
  SetFlowMode(ReadInt(reader));
  SetPageHeight(reader.ReadFloat());
  SetPageWidth(reader.ReadFloat());
  SetLeftMargin(reader.ReadFloat());
  SetTopMargin(reader.ReadFloat());
  SetRightMargin(reader.ReadFloat());
  SetBottomMargin(reader.ReadFloat());
  FItems.LoadFromStream(reader, version);
  if (AtLeast(version, ReportStreamVersion12))
    SetOrientation(ReadInt(reader));
}

void TCvReportPageList::SaveToStream(TCvReportWriter &writer, double version) const
{
  writer.WriteListBegin();
  for (const auto &page : FPages)
    page->SaveToStream(writer, version);
  writer.WriteListEnd();
}

void TCvReportPageList::LoadFromStream(TCvReportReader &reader, double version)
{
  reader.ReadListBegin();
  // Pages do not nest, so no depth guard is used here. Loaded pages are added to any pages already
  // present.
  while (!reader.EndOfList())
  {
    auto page = std::make_unique<TCvReportPage>();
    page->LoadFromStream(reader, version);
    Add(std::move(page));
  }
  reader.ReadListEnd();
}

// ---- data-bound items -----------------------------------------------------

void TCvReportReplaceWithItem::SaveToStream(TCvReportWriter &writer, double) const
{
  // Each entry is three plain values with no list framing of its own. The enclosing list marks the
  // boundaries between entries.
  writer.WriteBoolean(CaseSensitive);
  writer.WriteString(Find);
  writer.WriteString(Replacement);
}

void TCvReportReplaceWithItem::LoadFromStream(TCvReportReader &reader, double)
{
  CaseSensitive = reader.ReadBoolean();
  Find = reader.ReadString();
  Replacement = reader.ReadString();
}

void TCvReportReplaceWith::SaveToStream(TCvReportWriter &writer, double version) const
{
  writer.WriteListBegin();
  for (const auto &item : FItems)
    item->SaveToStream(writer, version);
  writer.WriteListEnd();
}

void TCvReportReplaceWith::LoadFromStream(TCvReportReader &reader, double version)
{
  // The list is emptied, then each entry is read into a freshly added item until the end marker.
  Clear();
  reader.ReadListBegin();
  while (!reader.EndOfList())
    Add()->LoadFromStream(reader, version);
  reader.ReadListEnd();
}

QString TCvReportTextData::GetClassName() const
{
  return QStringLiteral("TCvReportTextData");
}

void TCvReportTextData::SaveToStream(TCvReportWriter &writer, double version) const
{
  // The data text is an ordinary text item with its format, null handling, field link and replace
  // list appended.
  TCvReportText::SaveToStream(writer, version);
  writer.WriteString(FDisplayFormat);
  writer.WriteBoolean(FZeroWhenNull);
  writer.WriteString(FTextFormat);
  FFieldLink.SaveToStream(writer, version);
  FReplaceWith.SaveToStream(writer, version);
}

void TCvReportTextData::LoadFromStream(TCvReportReader &reader, double version)
{
  TCvReportText::LoadFromStream(reader, version);
  SetDisplayFormat(reader.ReadString());
  SetZeroWhenNull(reader.ReadBoolean());
  SetTextFormat(reader.ReadString());
  FFieldLink.LoadFromStream(reader, version);
  FReplaceWith.LoadFromStream(reader, version);
}

QString TCvReportTextAggregate::GetClassName() const
{
  return QStringLiteral("TCvReportTextAggregate");
}

void TCvReportTextAggregate::SaveToStream(TCvReportWriter &writer, double version) const
{
  // The aggregate kind leads its own values, right after the text part.
  TCvReportText::SaveToStream(writer, version);
  writer.WriteInteger(FKind);
  writer.WriteString(FDisplayFormat);
  writer.WriteBoolean(FZeroWhenNull);
  writer.WriteBoolean(FResetOnFirst);
  writer.WriteString(FTextFormat);
  FFieldLink.SaveToStream(writer, version);
}

void TCvReportTextAggregate::LoadFromStream(TCvReportReader &reader, double version)
{
  TCvReportText::LoadFromStream(reader, version);
  SetKind(ReadInt(reader));
  SetDisplayFormat(reader.ReadString());
  SetZeroWhenNull(reader.ReadBoolean());
  SetResetOnFirst(reader.ReadBoolean());
  SetTextFormat(reader.ReadString());
  FFieldLink.LoadFromStream(reader, version);
}

void TCvReportPictureFormat::SaveToStream(TCvReportWriter &writer, double version) const
{
  // Both texts come before the field link, and the read side follows the same order.
  writer.WriteString(Text1);
  writer.WriteString(Text2);
  Link.SaveToStream(writer, version);
}

void TCvReportPictureFormat::LoadFromStream(TCvReportReader &reader, double version)
{
  Text1 = reader.ReadString();
  Text2 = reader.ReadString();
  Link.LoadFromStream(reader, version);
}

QString TCvReportPictureData::GetClassName() const
{
  return QStringLiteral("TCvReportPictureData");
}

void TCvReportPictureData::SaveToStream(TCvReportWriter &writer, double version) const
{
  // Only the base part and the picture format are stored. The shown picture comes from the base
  // part.
  TCvCustomReportItem::SaveToStream(writer, version);
  FPictureFormat.SaveToStream(writer, version);
}

void TCvReportPictureData::LoadFromStream(TCvReportReader &reader, double version)
{
  TCvCustomReportItem::LoadFromStream(reader, version);
  FPictureFormat.LoadFromStream(reader, version);
}

// ---- datasets -------------------------------------------------------------

void TCvReportField::SaveToStream(TCvReportWriter &writer, double version) const
{
  // Unlike a band's later additions, a field's extra text comes first. Every value after it sits
  // at a different position in 1.0 and 1.1 streams.
  if (AtLeast(version, ReportStreamVersion11))
    writer.WriteString(FExtraText);
  writer.WriteString(FDisplayFormat);
  writer.WriteString(FName);
  writer.WriteInteger(FIndex);
  writer.WriteInteger(FSize);
  writer.WriteInteger(FTag);
  writer.WriteInteger(FKind);
}

void TCvReportField::LoadFromStream(TCvReportReader &reader, double version)
{
  if (AtLeast(version, ReportStreamVersion11))
    SetExtraText(reader.ReadString());
  SetDisplayFormat(reader.ReadString());
  SetName(reader.ReadString());
  SetIndex(ReadInt(reader));
  SetSize(ReadInt(reader));
  SetTag(ReadInt(reader));
  SetKind(ReadInt(reader));
}

void TCvReportFields::SaveToStream(TCvReportWriter &writer, double version) const
{
  writer.WriteListBegin();
  for (const auto &field : FFields)
    field->SaveToStream(writer, version);
  writer.WriteListEnd();
}

void TCvReportFields::LoadFromStream(TCvReportReader &reader, double version)
{
  // The fields are replaced, not merged.
  Clear();
  reader.ReadListBegin();
  while (!reader.EndOfList())
    Add()->LoadFromStream(reader, version);
  reader.ReadListEnd();
}

void TCvReportFieldLink::SaveToStream(TCvReportWriter &writer, double) const
{
  writer.WriteString(DatasetName);
  writer.WriteString(FieldName);
}

void TCvReportFieldLink::LoadFromStream(TCvReportReader &reader, double)
{
  DatasetName = reader.ReadString();
  FieldName = reader.ReadString();
  // The link keeps only names. Any field pointer resolved before loading is dropped, because it
  // may not match the new names.
  Field = nullptr;
}

void TCvReportParam::SaveToStream(TCvReportWriter &writer, double version) const
{
  writer.WriteString(Name);
  Link.SaveToStream(writer, version);
}

void TCvReportParam::LoadFromStream(TCvReportReader &reader, double version)
{
  Name = reader.ReadString();
  Link.LoadFromStream(reader, version);
}

void TCvReportParams::SaveToStream(TCvReportWriter &writer, double version) const
{
  writer.WriteListBegin();
  for (const auto &param : FParams)
    param->SaveToStream(writer, version);
  writer.WriteListEnd();
}

void TCvReportParams::LoadFromStream(TCvReportReader &reader, double version)
{
  Clear();
  reader.ReadListBegin();
  while (!reader.EndOfList())
    Add()->LoadFromStream(reader, version);
  reader.ReadListEnd();
}

void TCvReportDataset::SaveToStream(TCvReportWriter &writer, double version) const
{
  // The description, added in 1.1, leads the dataset's values.
  if (AtLeast(version, ReportStreamVersion11))
    writer.WriteString(Description);
  writer.WriteString(FName);
  writer.WriteBoolean(Option);
  writer.WriteString(ProviderName);
  writer.WriteString(FCommandText);
  FFields.SaveToStream(writer, version);
  FParams.SaveToStream(writer, version);
}

void TCvReportDataset::LoadFromStream(TCvReportReader &reader, double version)
{
  if (AtLeast(version, ReportStreamVersion11))
    Description = reader.ReadString();
  SetName(reader.ReadString());
  Option = reader.ReadBoolean();
  ProviderName = reader.ReadString();
  SetCommandText(reader.ReadString());
  // A query text from a stream runs only once a caller has set it.
  FCommandTextFromStream = !FCommandText.isEmpty();
  FFields.LoadFromStream(reader, version);
  FParams.LoadFromStream(reader, version);
}

void TCvReportDatasets::SaveToStream(TCvReportWriter &writer, double version) const
{
  writer.WriteListBegin();
  for (const auto &dataset : FDatasets)
    dataset->SaveToStream(writer, version);
  writer.WriteListEnd();
}

void TCvReportDatasets::LoadFromStream(TCvReportReader &reader, double version)
{
  reader.ReadListBegin();
  while (!reader.EndOfList())
  {
    // Each dataset is read completely into a scratch object before anything changes. A dataset
    // whose read raises leaves the list as it was for that entry.
    TCvReportDataset scratch;
    scratch.LoadFromStream(reader, version);
    // Datasets merge by name into an existing dataset, or a new one is created. A stream that
    // holds one name twice ends with the second entry's values in that dataset.
    TCvReportDataset *target = FindByName(scratch.GetName());
    if (!target)
      target = CreateDataset();
    target->Assign(scratch);
  }
  reader.ReadListEnd();
}

// ---- providers ------------------------------------------------------------

void TCvReportConnectionInfo::SaveToStream(TCvReportWriter &writer, double) const
{
  // When NoStoredLogin is true, the two login values are absent altogether.
  writer.WriteBoolean(NoStoredLogin);
  if (!NoStoredLogin)
  {
    // The login's place stays, so older readers find the values they expect;
    // what stands there is never the login.
    writer.WriteString(QString());
    writer.WriteString(QString());
  }
  writer.WriteString(DatabaseName);
  writer.WriteListBegin();
  for (const QString &line : Params)
    writer.WriteString(line);
  writer.WriteListEnd();
}

void TCvReportConnectionInfo::LoadFromStream(TCvReportReader &reader, double)
{
  NoStoredLogin = reader.ReadBoolean();
  if (!NoStoredLogin)
  {
    // The two login values are read only to pass over them; whatever they hold is discarded.
    reader.ReadString();
    reader.ReadString();
  }
  DatabaseName = reader.ReadString();
  // The parameter lines are replaced. Each entry must be a string, since ReadString raises on any
  // other type.
  Params.clear();
  reader.ReadListBegin();
  while (!reader.EndOfList())
    Params.append(reader.ReadString());
  reader.ReadListEnd();
}

void TCvReportCustomProvider::SaveToStream(TCvReportWriter &writer, double version) const
{
  // The name comes first, then the description and the connection, and the read side follows the
  // same order.
  writer.WriteString(FName);
  writer.WriteString(Description);
  FConnection.SaveToStream(writer, version);
}

void TCvReportCustomProvider::LoadFromStream(TCvReportReader &reader, double version)
{
  SetName(reader.ReadString());
  Description = reader.ReadString();
  FConnection.LoadFromStream(reader, version);
}

void TCvReportProviders::SaveToStream(TCvReportWriter &writer, double version) const
{
  writer.WriteListBegin();
  for (const TCvReportCustomProvider *provider : FProviders)
  {
    // Providers are framed like items: class name, byte count, bytes. A reader without a provider
    // class can therefore skip it.
    TCvReportWriter data;
    provider->SaveToStream(data, version);
    writer.WriteString(provider->GetClassName());
    writer.WriteInteger(data.Data().size());
    writer.WriteRaw(data.Data());
  }
  writer.WriteListEnd();
}

void TCvReportProviders::LoadFromStream(TCvReportReader &reader, double version)
{
  reader.ReadListBegin();
  while (!reader.EndOfList())
  {
    const QString className = reader.ReadString();
    const qint64 size = reader.ReadSize();
    // An unregistered provider class is skipped with its bytes, and the rest of the list still
    // reads.
    const int index = ReportProvidersRegister().IndexOf(className);
    if (index < 0)
    {
      reader.Skip(size);
      continue;
    }
    // As with items, the part leaves the reader behind this provider's bytes however much the
    // provider read.
    TCvReportReader::TPart part(reader, size);
    std::unique_ptr<TCvReportCustomProvider> provider = ReportProvidersRegister().Create(index);
    provider->LoadFromStream(reader, version);
    // Only the first provider of a name is kept. A later one with the same name is read and then
    // discarded when the iteration ends.
    if (IndexOf(provider->GetName()) < 0)
      AddOwned(std::move(provider));
  }
  reader.ReadListEnd();
}
