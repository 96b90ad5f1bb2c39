#pragma once

// The items of a report: the base of every item and of the band, the border
// frame, the line spacing, and the text, shape and picture items, with the
// owning item list. Geometry is in millimetres; colours are the stored colour
// integers (model/colors.h). Every setter acts only on a change, apart from
// the ones that say otherwise.

#include "reportengine/report_font.h"
#include "reportengine/report_picture.h"

#include <QRectF>
#include <QRegion>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QPainter;
class TCvReportBand;
class TCvReportDatasets;
class TCvCustomReportItem;
class TCvReportReader;
class TCvReportWriter;

// An item's area on the device in whole pixels; Right and Bottom lie just
// outside it.
struct TCvPixelRect
{
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;

  QRect ToQRect() const { return QRect(Left, Top, Right - Left, Bottom - Top); }
  bool operator==(const TCvPixelRect &) const = default;
};

// What gives its font to the text items that use their owner's font.
class ICvFontOwner
{
public:
  virtual ~ICvFontOwner() = default;
  virtual TCvFontData &GetFont() = 0;
};

class TCvFrame
{
public:
  explicit TCvFrame(std::function<void()> onChange = {}) : FOnChange(std::move(onChange)) {}

  bool GetLeft() const { return FLeft; }
  void SetLeft(bool value) { Set(FLeft, value); }
  bool GetTop() const { return FTop; }
  void SetTop(bool value) { Set(FTop, value); }
  bool GetRight() const { return FRight; }
  void SetRight(bool value) { Set(FRight, value); }
  bool GetBottom() const { return FBottom; }
  void SetBottom(bool value) { Set(FBottom, value); }
  double GetWidth() const { return FWidth; }
  void SetWidth(double value) { Set(FWidth, value); }
  int GetColor() const { return FColor; }
  void SetColor(int value) { Set(FColor, value); }
  void Assign(const TCvFrame &source);
  // Width, Left, Top, Right, Bottom, Color.
  void LoadFromStream(TCvReportReader &reader, double version);
  void SaveToStream(TCvReportWriter &writer, double version) const;

private:
  template <class T> void Set(T &field, T value)
  {
    if (field == value)
      return;
    field = value;
    if (FOnChange)
      FOnChange();
  }

  std::function<void()> FOnChange;
  bool FLeft = false;
  bool FTop = false;
  bool FRight = false;
  bool FBottom = false;
  double FWidth = 0.1;
  int FColor = 0;
};

class TCvReportSpacing
{
public:
  double GetPercent() const { return FPercent; }
  void SetPercent(double value) { FPercent = value; }
  // 0 the gap above each line, 1 below, 2 half above and half below.
  int GetMode() const { return FMode; }
  void SetMode(int value) { FMode = value; }
  void Assign(const TCvReportSpacing &source)
  {
    FMode = source.FMode;
    FPercent = source.FPercent;
  }
  // Mode, Percent.
  void LoadFromStream(TCvReportReader &reader, double version);
  void SaveToStream(TCvReportWriter &writer, double version) const;

private:
  double FPercent = 20;
  int FMode = 1;
};

class TCvCustomReportItem
{
public:
  // Anchor bits: which edges follow a change of the owner band's size.
  static constexpr int akTop = 1;
  static constexpr int akLeft = 2;
  static constexpr int akRight = 4;
  static constexpr int akBottom = 8;

  explicit TCvCustomReportItem(TCvReportBand *owner = nullptr);
  virtual ~TCvCustomReportItem();
  TCvCustomReportItem(const TCvCustomReportItem &) = delete;
  TCvCustomReportItem &operator=(const TCvCustomReportItem &) = delete;

  // The change notification.
  virtual void Changed();
  virtual void Assign(const TCvCustomReportItem &source);
  // A new item of the same class, without owner, assigned from this one.
  std::unique_ptr<TCvCustomReportItem> Clone() const;
  virtual void BindData(TCvReportDatasets &datasets);
  virtual void EvaluateData();
  virtual void AdjustSize();
  // Calls the callback with this item (a band then with each of its items).
  virtual void ForEachItem(const std::function<void(TCvCustomReportItem &)> &callback);
  // The stored form (report_streaming.cpp): the background picture, the
  // frame, then the item's values; reading goes through the setters.
  virtual void LoadFromStream(TCvReportReader &reader, double version);
  virtual void SaveToStream(TCvReportWriter &writer, double version) const;
  // The name the item's class is stored under in the items register.
  virtual QString GetClassName() const;

  QRectF GetBoundsRect() const { return QRectF(FLeft, FTop, FWidth, FHeight); }

  // Drawing on a device (report_item_drawing.cpp). CalculateBounds turns the
  // millimetre geometry, moved by the offsets, into device pixels at the
  // scales (pixels per mm) and cuts it to the clip rectangle (mm); a clipped
  // item wholly outside the clip is hidden. Paint draws the item inside its
  // device rectangles; PaintClipped keeps a clipped item's painting inside
  // its clip rectangle.
  virtual void CalculateBounds(const QRectF &clip, double offsetX, double offsetY, double scaleX,
                               double scaleY);
  virtual void Paint(QPainter &canvas);
  virtual void BeginClip(QPainter &canvas);
  virtual void EndClip(QPainter &canvas);
  void PaintClipped(QPainter &canvas);
  // True for an item whose Paint keeps its drawing inside its clip
  // rectangle by itself (it cuts or clips only what would reach out) and
  // sets the font and pen it draws with: PaintClipped sets no clip for it,
  // so a page carries a clip only where something would cross one.
  virtual bool ClipsItsOwnPainting() const { return false; }
  const TCvPixelRect &GetDeviceRect() const { return FDeviceRect; }
  const TCvPixelRect &GetDeviceClipRect() const { return FDeviceClipRect; }
  double GetScaleX() const { return FScaleX; }
  double GetScaleY() const { return FScaleY; }

  double GetLeft() const { return FLeft; }
  void SetLeft(double value);
  double GetTop() const { return FTop; }
  void SetTop(double value);
  double GetWidth() const { return FWidth; }
  void SetWidth(double value);
  double GetHeight() const { return FHeight; }
  // A band moves and stretches its items by their anchors.
  virtual void SetHeight(double value);
  bool GetTransparent() const { return FTransparent; }
  void SetTransparent(bool value);
  int GetColor() const { return FColor; }
  // Makes the item opaque even when the colour is the current one.
  void SetColor(int value);
  TCvPicture &GetPicture() { return FPicture; }
  const TCvPicture &GetPicture() const { return FPicture; }
  TCvFrame &GetFrame() { return FFrame; }
  const TCvFrame &GetFrame() const { return FFrame; }
  bool GetClipped() const { return FClipped; }
  void SetClipped(bool value);
  bool GetVisible() const { return FVisible; }
  void SetVisible(bool value);
  bool GetPrintable() const { return FPrintable; }
  void SetPrintable(bool value);
  int GetTag() const { return FTag; }
  void SetTag(int value) { FTag = value; }
  const QString &GetName() const { return FName; }
  void SetName(const QString &value);
  TCvReportBand *GetOwner() const { return FOwner; }
  void SetOwner(TCvReportBand *owner) { FOwner = owner; }
  bool GetAutoHeight() const { return FAutoHeight; }
  void SetAutoHeight(bool value);
  bool GetAutoWidth() const { return FAutoWidth; }
  void SetAutoWidth(bool value) { FAutoWidth = value; }
  int GetAnchors() const { return FAnchors; }
  void SetAnchors(int value);

protected:
  // A new, default item of this item's class.
  virtual std::unique_ptr<TCvCustomReportItem> CreateSame() const = 0;
  template <class T> void Set(T &field, T value)
  {
    if (field == value)
      return;
    field = value;
    Changed();
  }
  // Stores the height without the band's anchoring.
  void StoreHeight(double value) { Set(FHeight, value); }
  // The item's rectangle in mm moved by the offsets, as CalculateBounds
  // starts from it.
  QRectF OffsetRect(double offsetX, double offsetY) const;
  // While PaintClipped paints an item that clips its own painting: the clip
  // rectangle holds for the item although it is not set on the canvas.
  bool ClipDeferred() const { return FClipDeferred; }
  // The rectangle the item's own clip would cut its painting at; none for
  // an item without clip (its drawing is cut only by what is set outside).
  std::optional<QRect> PaintBound() const;

  // Run time: set by CalculateBounds.
  TCvPixelRect FDeviceRect;
  TCvPixelRect FDeviceClipRect;
  double FScaleX = 1;
  double FScaleY = 1;

private:
  bool FSavedHasClipping = false;
  bool FClipDeferred = false;
  QRegion FSavedClipRegion;

  double FLeft = 0;
  double FTop = 0;
  double FWidth = 50;
  double FHeight = 5;
  bool FTransparent = true;
  int FColor = 0xFFFFFF;
  TCvPicture FPicture;
  TCvFrame FFrame;
  bool FClipped = true;
  bool FVisible = true;
  bool FPrintable = true;
  int FTag = 0;
  QString FName;
  TCvReportBand *FOwner;
  bool FAutoHeight = false;
  bool FAutoWidth = false;
  int FAnchors = akTop | akLeft;
};

class TCvReportText : public TCvCustomReportItem, public ICvFontOwner
{
public:
  explicit TCvReportText(TCvReportBand *owner = nullptr);

  void Assign(const TCvCustomReportItem &source) override;
  void LoadFromStream(TCvReportReader &reader, double version) override;
  void SaveToStream(TCvReportWriter &writer, double version) const override;
  QString GetClassName() const override;
  void AdjustSize() override;
  // The own font, or the owner band's while ParentFont is on.
  virtual TCvFontData &GetEffectiveFont();

  TCvFontData &GetFont() override { return FFont; }
  const TCvFontData &GetFont() const { return FFont; }
  bool GetParentFont() const { return FParentFont; }
  void SetParentFont(bool value) { Set(FParentFont, value); }
  // 0 left, 1 centre, 2 right.
  int GetAlignment() const { return FAlignment; }
  void SetAlignment(int value) { Set(FAlignment, value); }
  // 0 top, 1 centre, 2 bottom.
  int GetLayout() const { return FLayout; }
  void SetLayout(int value) { Set(FLayout, value); }
  bool GetMultiLine() const { return FMultiLine; }
  void SetMultiLine(bool value) { Set(FMultiLine, value); }
  TCvReportSpacing &GetSpacing() { return FSpacing; }
  const QString &GetText() const { return FText; }
  void SetText(const QString &value) { Set(FText, value); }

  void Paint(QPainter &canvas) override;
  bool ClipsItsOwnPainting() const override { return true; }

protected:
  std::unique_ptr<TCvCustomReportItem> CreateSame() const override;

private:
  TCvFontData FFont;
  bool FParentFont = true;
  int FAlignment = 0;
  int FLayout = 0;
  bool FMultiLine = false;
  TCvReportSpacing FSpacing;
  QString FText;
};

class TCvReportShape : public TCvCustomReportItem
{
public:
  explicit TCvReportShape(TCvReportBand *owner = nullptr);

  void Assign(const TCvCustomReportItem &source) override;
  void LoadFromStream(TCvReportReader &reader, double version) override;
  void SaveToStream(TCvReportWriter &writer, double version) const override;
  QString GetClassName() const override;

  // 0 circle, 1 ellipse, 2 horizontal line, 3 vertical line, 4 rectangle,
  // 5 square, 6 rounded rectangle, 7 rounded square.
  int GetShape() const { return FShape; }
  void SetShape(int value) { Set(FShape, value); }
  bool GetFilled() const { return FFilled; }
  void SetFilled(bool value) { Set(FFilled, value); }
  int GetFillColor() const { return FFillColor; }
  // Switches filling on even when the colour is the current one.
  void SetFillColor(int value);
  TCvPicture &GetFillPicture() { return FFillPicture; }
  double GetPenWidth() const { return FPenWidth; }
  void SetPenWidth(double value) { Set(FPenWidth, value); }
  int GetPenColor() const { return FPenColor; }
  void SetPenColor(int value) { Set(FPenColor, value); }
  int GetRoundness() const { return FRoundness; }
  // Percent 1..100; other values are ignored.
  void SetRoundness(int value);

  void Paint(QPainter &canvas) override;
  bool ClipsItsOwnPainting() const override { return true; }

protected:
  std::unique_ptr<TCvCustomReportItem> CreateSame() const override;

private:
  int FShape = 0;
  bool FFilled = false;
  int FFillColor = 0xFFFFFF;
  TCvPicture FFillPicture;
  double FPenWidth = 0.1;
  int FPenColor = 0;
  int FRoundness = 25;
};

class TCvReportPicture : public TCvCustomReportItem
{
public:
  explicit TCvReportPicture(TCvReportBand *owner = nullptr);

  void Assign(const TCvCustomReportItem &source) override;
  void LoadFromStream(TCvReportReader &reader, double version) override;
  void SaveToStream(TCvReportWriter &writer, double version) const override;
  QString GetClassName() const override;

  TCvPicture &GetPicture() { return FPicture; }
  // 0 stretch, 1 proportional, 2 original size.
  int GetDrawMode() const { return FDrawMode; }
  void SetDrawMode(int value) { Set(FDrawMode, value); }

  void Paint(QPainter &canvas) override;

protected:
  std::unique_ptr<TCvCustomReportItem> CreateSame() const override;

private:
  TCvPicture FPicture;
  int FDrawMode = 1;
};

// An owning list of items; a band's list makes the band the owner of every
// item it takes (a page's list has no owner band).
class TCvReportItemList
{
public:
  explicit TCvReportItemList(TCvReportBand *ownerBand = nullptr) : FOwnerBand(ownerBand) {}

  // Takes the item and returns its index.
  int Add(std::unique_ptr<TCvCustomReportItem> item);
  // Takes the item and returns it, for the caller to go on setting it up.
  template <class T> T *Append(std::unique_ptr<T> item)
  {
    T *result = item.get();
    Add(std::move(item));
    return result;
  }
  int Count() const { return static_cast<int>(FItems.size()); }
  TCvCustomReportItem *Items(int index) const;
  void Clear() { FItems.clear(); }
  // Clear, then a clone of every source item in order.
  void Assign(const TCvReportItemList &source);
  // Per item its class name, the size of its data and the data; reading
  // skips an item whose class is not registered by that size.
  void LoadFromStream(TCvReportReader &reader, double version);
  void SaveToStream(TCvReportWriter &writer, double version) const;
  TCvReportBand *GetOwnerBand() const { return FOwnerBand; }

private:
  TCvReportBand *FOwnerBand;
  std::vector<std::unique_ptr<TCvCustomReportItem>> FItems;
};
