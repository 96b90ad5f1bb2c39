/*
 * Keeps the report items' geometry, appearance and content. Each setter goes through Set, which
 * calls the virtual Changed only when the value really changes. The picture, font and fill-picture
 * handlers also switch a related flag. Clone makes a default item of the same class through
 * CreateSame, then calls Assign. Assign copies the base values first and the class's own values
 * only when the source has that class. The text item's AdjustSize grows the item from font
 * metrics. The item list owns its items, gives each one its band as owner and copies by cloning.
 */
#include "reportengine/report_items.h"

#include "framework/exceptions.h"
#include "reportengine/report_band.h"

#include <QStringList>

namespace
{

// Lines as a multi-line text draws them: CR, LF and CR LF each end a line, a
// break at the very end opens no further line, and an empty text has none.
int CountLines(const QString &text)
{
  // Example: "a\r\nb\n" counts 2 lines. "a\n\nb" counts 3, because the empty line between the
  // breaks counts.
  int lines = 0;
  qsizetype i = 0;
  while (i < text.size())
  {
    // Each pass starts one line, skips its characters, then takes at most one CR followed by at
    // most one LF. So "\r\n" ends one line, but "\n\r" ends two.
    ++lines;
    while (i < text.size() && text[i] != u'\r' && text[i] != u'\n')
      ++i;
    if (i < text.size() && text[i] == u'\r')
      ++i;
    if (i < text.size() && text[i] == u'\n')
      ++i;
  }
  return lines;
}

} // namespace

// ---- TCvFrame -------------------------------------------------------------

void TCvFrame::Assign(const TCvFrame &source)
{
  // Goes through the setters, so each field that differs fires the change callback; up to six
  // notifications in all.
  SetLeft(source.FLeft);
  SetTop(source.FTop);
  SetRight(source.FRight);
  SetBottom(source.FBottom);
  SetWidth(source.FWidth);
  SetColor(source.FColor);
}

// ---- TCvCustomReportItem --------------------------------------------------

TCvCustomReportItem::TCvCustomReportItem(TCvReportBand *owner) : FFrame([this] { Changed(); }), FOwner(owner)
{
  // A background pattern is only seen on an opaque item.
  FPicture.OnChange = [this]
  {
    // When the item is already opaque, SetTransparent does not notify, so the explicit Changed
    // still reports the picture change itself.
    SetTransparent(false);
    Changed();
  };
}

TCvCustomReportItem::~TCvCustomReportItem() = default;

// Does nothing here. Set calls it through the virtual table, so an override sees every real change
// of any item field.
void TCvCustomReportItem::Changed()
{
}

void TCvCustomReportItem::Assign(const TCvCustomReportItem &source)
{
  // Colour first: SetColor makes the item opaque, and the source's
  // Transparent copied after it restores what the source had.
  SetColor(source.FColor);
  FPicture.Assign(source.FPicture);
  FFrame.Assign(source.FFrame);
  SetClipped(source.FClipped);
  // Not SetHeight: that one is virtual, and a band overrides it to move its items by their
  // anchors. A copy must only take the value.
  StoreHeight(source.FHeight);
  SetLeft(source.FLeft);
  SetTop(source.FTop);
  SetWidth(source.FWidth);
  SetTransparent(source.FTransparent);
  SetVisible(source.FVisible);
  SetPrintable(source.FPrintable);
  SetName(source.FName);
  SetTag(source.FTag);
  SetAutoHeight(source.FAutoHeight);
  SetAutoWidth(source.FAutoWidth);
  // The owner is not copied, so a clone keeps the owner it was made with, which is null after
  // CreateSame.
  SetAnchors(source.FAnchors);
}

std::unique_ptr<TCvCustomReportItem> TCvCustomReportItem::Clone() const
{
  // The new item has the source's class, so the virtual Assign below also copies that class's own
  // fields.
  std::unique_ptr<TCvCustomReportItem> copy = CreateSame();
  copy->Assign(*this);
  return copy;
}

void TCvCustomReportItem::BindData(TCvReportDatasets &)
{
}

void TCvCustomReportItem::EvaluateData()
{
}

void TCvCustomReportItem::AdjustSize()
{
}

void TCvCustomReportItem::ForEachItem(const std::function<void(TCvCustomReportItem &)> &callback)
{
  // A plain item visits only itself; a band's override also walks its children.
  callback(*this);
}

void TCvCustomReportItem::SetLeft(double value)
{
  Set(FLeft, value);
}

void TCvCustomReportItem::SetTop(double value)
{
  Set(FTop, value);
}

void TCvCustomReportItem::SetWidth(double value)
{
  Set(FWidth, value);
}

void TCvCustomReportItem::SetHeight(double value)
{
  Set(FHeight, value);
}

void TCvCustomReportItem::SetTransparent(bool value)
{
  Set(FTransparent, value);
}

void TCvCustomReportItem::SetColor(int value)
{
  FColor = value;
  // Writing the field directly, instead of calling SetTransparent, keeps this to a single Changed.
  FTransparent = false;
  Changed();
}

void TCvCustomReportItem::SetClipped(bool value)
{
  Set(FClipped, value);
}

void TCvCustomReportItem::SetVisible(bool value)
{
  Set(FVisible, value);
}

void TCvCustomReportItem::SetPrintable(bool value)
{
  Set(FPrintable, value);
}

void TCvCustomReportItem::SetName(const QString &value)
{
  Set(FName, value);
}

void TCvCustomReportItem::SetAutoHeight(bool value)
{
  Set(FAutoHeight, value);
}

void TCvCustomReportItem::SetAnchors(int value)
{
  Set(FAnchors, value);
}

// ---- TCvReportText --------------------------------------------------------

TCvReportText::TCvReportText(TCvReportBand *owner) : TCvCustomReportItem(owner)
{
  // Installed after the font is made: its own defaults notify nobody.
  FFont.OnChange = [this]
  {
    // Editing the own font turns ParentFont off, so GetEffectiveFont then returns the edited font
    // and not the band's.
    FParentFont = false;
    Changed();
  };
}

std::unique_ptr<TCvCustomReportItem> TCvReportText::CreateSame() const
{
  return std::make_unique<TCvReportText>();
}

void TCvReportText::Assign(const TCvCustomReportItem &source)
{
  TCvCustomReportItem::Assign(source);
  // A source of another class leaves this item with the base values copied and its own text values
  // unchanged.
  const auto *text = dynamic_cast<const TCvReportText *>(&source);
  if (!text)
    return;
  SetAutoHeight(text->GetAutoHeight());
  FFont.Assign(text->FFont);
  SetAlignment(text->FAlignment);
  SetMultiLine(text->FMultiLine);
  SetParentFont(text->FParentFont);
  SetText(text->FText);
  SetLayout(text->FLayout);
  FSpacing.Assign(text->FSpacing);
}

TCvFontData &TCvReportText::GetEffectiveFont()
{
  // Falls back to the own font when the owner is null or cannot supply a font.
  if (FParentFont)
    if (auto *owner = dynamic_cast<ICvFontOwner *>(GetOwner()))
      return owner->GetFont();
  return FFont;
}

void TCvReportText::AdjustSize()
{
  TCvFontData &font = GetEffectiveFont();
  // The height is taken by magnitude, so a negative font height gives the same size.
  const double h = std::abs(font.GetHeight());
  // Example: height 4 and Percent 20 give a gap of 0.8, so needed is 4.8. A three-line multi-line
  // text needs 14.4. An empty multi-line text counts 0 lines and needs 0.
  const double gap = h * FSpacing.GetPercent() / 100;
  double needed = h + gap;
  if (FMultiLine)
  {
    needed = (h + gap) * CountLines(FText);
  }
  // AdjustSize only ever grows the item; it never shrinks it.
  if (GetAutoHeight() && needed > GetHeight())
    SetHeight(needed);
  if (GetAutoWidth())
  {
    const double w = font.MeasureText(FText).width();
    if (w > GetWidth())
    {
      // Keeps the aligned edge in place. Example: left 10, width 30, measured width 40. Centred,
      // left becomes 5, so the centre stays at 25. Right-aligned, left becomes 0, so the right
      // edge stays at 40.
      if (FAlignment == 1)
        SetLeft(GetLeft() - (w - GetWidth()) / 2);
      else if (FAlignment == 2)
        SetLeft(GetLeft() - (w - GetWidth()));
      SetWidth(w);
    }
  }
}

// ---- TCvReportShape -------------------------------------------------------

TCvReportShape::TCvReportShape(TCvReportBand *owner) : TCvCustomReportItem(owner)
{
  FFillPicture.OnChange = [this]
  {
    // Changing the fill picture switches filling on.
    SetFilled(true);
    Changed();
  };
}

std::unique_ptr<TCvCustomReportItem> TCvReportShape::CreateSame() const
{
  return std::make_unique<TCvReportShape>();
}

void TCvReportShape::Assign(const TCvCustomReportItem &source)
{
  TCvCustomReportItem::Assign(source);
  const auto *shape = dynamic_cast<const TCvReportShape *>(&source);
  if (!shape)
    return;
  SetShape(shape->FShape);
  SetFillColor(shape->FFillColor);
  FFillPicture.Assign(shape->FFillPicture);
  // SetFillColor switches filling on, so Filled is copied after it to restore the source's value.
  SetFilled(shape->FFilled);
  SetPenColor(shape->FPenColor);
  SetPenWidth(shape->FPenWidth);
  SetRoundness(shape->FRoundness);
}

void TCvReportShape::SetFillColor(int value)
{
  FFillColor = value;
  FFilled = true;
  Changed();
}

void TCvReportShape::SetRoundness(int value)
{
  // Example: 0 or 101 leaves the current roundness unchanged, with no notification.
  if (value < 1 || value > 100)
    return;
  Set(FRoundness, value);
}

// ---- TCvReportPicture -----------------------------------------------------

TCvReportPicture::TCvReportPicture(TCvReportBand *owner) : TCvCustomReportItem(owner)
{
}

std::unique_ptr<TCvCustomReportItem> TCvReportPicture::CreateSame() const
{
  return std::make_unique<TCvReportPicture>();
}

void TCvReportPicture::Assign(const TCvCustomReportItem &source)
{
  TCvCustomReportItem::Assign(source);
  const auto *picture = dynamic_cast<const TCvReportPicture *>(&source);
  if (!picture)
    return;
  SetDrawMode(picture->FDrawMode);
  // This is the item's own drawn picture. It is a separate member from the background picture that
  // the base Assign copied.
  FPicture.Assign(picture->FPicture);
}

// ---- TCvReportItemList ----------------------------------------------------

int TCvReportItemList::Add(std::unique_ptr<TCvCustomReportItem> item)
{
  // Every item taken gets this list's band as owner; that is null for a page's list.
  item->SetOwner(FOwnerBand);
  FItems.push_back(std::move(item));
  return Count() - 1;
}

TCvCustomReportItem *TCvReportItemList::Items(int index) const
{
  // An index outside 0..Count()-1 goes to RaiseListIndexError.
  if (index < 0 || index >= Count())
    RaiseListIndexError(index);
  return FItems[static_cast<size_t>(index)].get();
}

void TCvReportItemList::Assign(const TCvReportItemList &source)
{
  // Clearing destroys the items this list owned.
  Clear();
  FItems.reserve(source.FItems.size());
  for (const auto &item : source.FItems)
    Add(item->Clone());
}
