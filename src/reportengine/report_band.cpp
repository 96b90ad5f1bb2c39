/*
 * Implements bands: owning lists of bands, and a band that holds items and child bands and copies,
 * binds, evaluates and sizes them. Assign copies the base item state, the band's own settings and
 * deep copies of its child bands. CopyForPage copies the same but leaves out the children, giving
 * a page copy of one band. BindData resolves the band's dataset by name, then recurses into items
 * and child bands, while EvaluateData and AdjustSize touch items only. SetHeight moves or
 * stretches items by their anchors whenever the height changes.
 */
#include "reportengine/report_band.h"

#include "framework/exceptions.h"
#include "reportengine/report_datasets.h"

// ---- TCvReportBandList ----------------------------------------------------

int TCvReportBandList::Add(std::unique_ptr<TCvReportBand> band)
{
  FBands.push_back(std::move(band));
  // The index of the new band, equal to the count before the add.
  return Count() - 1;
}

TCvReportBand *TCvReportBandList::Append(std::unique_ptr<TCvReportBand> band)
{
  // The pointer is taken first, as band is empty once moved from.
  TCvReportBand *result = band.get();
  Add(std::move(band));
  return result;
}

TCvReportBand *TCvReportBandList::Items(int index) const
{
  if (index < 0 || index >= Count())
    RaiseListIndexError(index);
  return FBands[static_cast<size_t>(index)].get();
}

void TCvReportBandList::Clear()
{
  FBands.clear();
}

void TCvReportBandList::Assign(const TCvReportBandList &source)
{
  Clear();
  for (const auto &band : source.FBands)
  {
    std::unique_ptr<TCvCustomReportItem> copy = band->Clone();
    // The clone comes back as an item and is held as a band again; the list owns it.
    FBands.emplace_back(static_cast<TCvReportBand *>(copy.release()));
  }
}

// ---- TCvReportBand --------------------------------------------------------

TCvReportBand::TCvReportBand(TCvReportBand *owner) : TCvCustomReportItem(owner), FItems(this)
{
  // Any font change is reported as a change of the band.
  FFont.OnChange = [this] { Changed(); };
}

TCvReportBand::~TCvReportBand() = default;

std::unique_ptr<TCvCustomReportItem> TCvReportBand::CreateSame() const
{
  return std::make_unique<TCvReportBand>();
}

void TCvReportBand::Assign(const TCvCustomReportItem &source)
{
  TCvCustomReportItem::Assign(source);
  // A source that is not a band gives only its base item part.
  const auto *band = dynamic_cast<const TCvReportBand *>(&source);
  if (!band)
    return;
  AssignOwn(*band);
  FChildBands.Assign(band->FChildBands);
}

void TCvReportBand::AssignOwn(const TCvReportBand &band)
{
  SetChildPosition(band.FChildPosition);
  SetBandType(band.FBandType);
  DatasetName = band.DatasetName;
  SetChildCondition(band.FChildCondition);
  FFont.Assign(band.FFont);
  FItems.Assign(band.FItems);
  SetNewPage(band.FNewPage);
  SetPrintChildrenIfEmpty(band.FPrintChildrenIfEmpty);
  SetMinSpaceBelow(band.FMinSpaceBelow);
  SetNewPageMode(band.FNewPageMode);
  // The pointer is shared: the copy refers to the same dataset as the source.
  Dataset = band.Dataset;
}

std::unique_ptr<TCvReportBand> TCvReportBand::CopyForPage() const
{
  std::unique_ptr<TCvCustomReportItem> same = CreateSame();
  // CreateSame keeps the dynamic type. Calling the base Assign and AssignOwn directly skips
  // Assign's copy of the child bands.
  std::unique_ptr<TCvReportBand> copy(static_cast<TCvReportBand *>(same.release()));
  copy->TCvCustomReportItem::Assign(*this);
  copy->AssignOwn(*this);
  return copy;
}

void TCvReportBand::BindData(TCvReportDatasets &datasets)
{
  // An empty DatasetName leaves Dataset unset without error. An unknown name throws before any
  // item or child band is bound.
  Dataset = datasets.FindByName(DatasetName);
  if (!DatasetName.isEmpty() && !Dataset)
    throw Exception(QStringLiteral("Couldn't find dataset with name \"") + DatasetName + u'"');
  for (int i = 0; i < FItems.Count(); ++i)
    FItems.Items(i)->BindData(datasets);
  for (int i = 0; i < FChildBands.Count(); ++i)
    FChildBands.Items(i)->BindData(datasets);
}

void TCvReportBand::EvaluateData()
{
  for (int i = 0; i < FItems.Count(); ++i)
    FItems.Items(i)->EvaluateData();
}

void TCvReportBand::AdjustSize()
{
  double growHeight = 0;
  double growWidth = 0;
  for (int i = 0; i < FItems.Count(); ++i)
  {
    TCvCustomReportItem *item = FItems.Items(i);
    // Sizes are read before AdjustSize so the growth can be measured.
    const double width = item->GetWidth();
    const double height = item->GetHeight();
    item->AdjustSize();
    // Only printable auto-sizing items count. If they grow by 4 mm and 10 mm in height, the band
    // grows by 10 mm.
    if (GetAutoHeight() && item->GetPrintable() && (item->GetAutoHeight() || item->GetAutoWidth()))
    {
      growHeight = std::max(growHeight, item->GetHeight() - height);
      growWidth = std::max(growWidth, item->GetWidth() - width);
    }
  }
  if (GetAutoHeight())
  {
    SetHeight(GetHeight() + growHeight);
    SetWidth(GetWidth() + growWidth);
  }
}

void TCvReportBand::ForEachItem(const std::function<void(TCvCustomReportItem &)> &callback)
{
  // Pre-order, band first, then items; child bands are not visited.
  callback(*this);
  for (int i = 0; i < FItems.Count(); ++i)
    FItems.Items(i)->ForEachItem(callback);
}

void TCvReportBand::SetHeight(double value)
{
  const double d = value - GetHeight();
  // Exact comparison: an unchanged height returns without moving any item.
  if (d == 0)
    return;
  StoreHeight(value);
  for (int i = 0; i < FItems.Count(); ++i)
  {
    TCvCustomReportItem *item = FItems.Items(i);
    const int anchors = item->GetAnchors();
    // An item held at the bottom only keeps its size and follows the bottom
    // edge; stretching it as well would push its lower edge out of the band
    // by twice the change.
    if (!(anchors & akTop))
      item->SetTop(item->GetTop() + d);
    else if (anchors & akBottom)
      item->SetHeight(item->GetHeight() + d);
  }
}

void TCvReportBand::AddChildBand(std::unique_ptr<TCvReportBand> band)
{
  // The list takes ownership; the child's index is not returned.
  FChildBands.Add(std::move(band));
}
