// The layout of a report: the design pages become prepared pages made of
// evaluated copies of their bands.

#include "reportengine/report.h"

namespace
{

// Sets a flag for the length of a scope and restores what it was, also when
// the scope is left by an exception.
class TFlagScope
{
public:
  // Saves the flag's current value before setting the new one.
  TFlagScope(bool &flag, bool value) : FFlag(flag), FSaved(flag) { FFlag = value; }
  ~TFlagScope() { FFlag = FSaved; }
  TFlagScope(const TFlagScope &) = delete;
  TFlagScope &operator=(const TFlagScope &) = delete;

private:
  bool &FFlag;
  bool FSaved;
};

} // namespace

void TCvCustomReport::Prepare(bool keepOnlyCurrentPage)
{
  FKeepOnlyCurrentPage = keepOnlyCurrentPage;
  // Cleared so that, in keep-only mode, the first NewPage removes no page left from an earlier
  // run.
  FCurrentPage = nullptr;
  FCurrentPreparedPage = nullptr;
  FPageFresh = false;
  if (OnBeforePrepare)
    OnBeforePrepare(*this);
  // Report bands are bound once per run; each design page's items are bound again in BindPage.
  BindReport();
  const int count = FPages.Count();
  for (int i = 0; i < count; ++i)
  {
    FCurrentPage = FPages.Items(i);
    FFlowMode = FCurrentPage->GetFlowMode();
    FOrientation = FCurrentPage->GetOrientation();
    FPageHeight = FCurrentPage->GetPageHeight();
    FPageWidth = FCurrentPage->GetPageWidth();
    FLeftMargin = FCurrentPage->GetLeftMargin();
    FTopMargin = FCurrentPage->GetTopMargin();
    FRightMargin = FCurrentPage->GetRightMargin();
    FBottomMargin = FCurrentPage->GetBottomMargin();
    ResetPageBands();
    BindPage();
    // Only the first design page restarts the numbering at 1 and prints the title. Later design
    // pages continue the numbering on a new prepared page.
    NewPage(i == 0);
    PrintItems(FCurrentPage->GetItems());
    // The summary prints only at the end of the last design page.
    EndPage(i == count - 1);
  }
  if (OnAfterPrepare)
    OnAfterPrepare(*this);
}

bool TCvCustomReport::BandHasProvider(const TCvReportBand &band) const
{
  // Moving through records needs both a dataset and a provider.
  return band.Dataset && band.Dataset->Provider;
}

void TCvCustomReport::BindReport()
{
  BindDatasets();
  for (int i = 0; i < FReportBands.Count(); ++i)
    if (TCvReportBand *band = FReportBands.Items(i))
      band->BindData(FDatasets);
}

void TCvCustomReport::BindPage()
{
  BindDatasets();
  TCvReportItemList &items = FCurrentPage->GetItems();
  for (int i = 0; i < items.Count(); ++i)
    items.Items(i)->BindData(FDatasets);
  // Binding the items may have added fields (aggregates) the parameters use.
  BindDatasets();
}

void TCvCustomReport::ResetPageBands()
{
  TCvReportItemList &items = FCurrentPage->GetItems();
  for (int i = 0; i < items.Count(); ++i)
    if (auto *band = dynamic_cast<TCvReportBand *>(items.Items(i)))
    {
      // A band without a dataset name counts as having data. Clearing Checked makes CheckBand
      // decide afresh.
      band->HasData = band->DatasetName.isEmpty();
      band->Checked = false;
    }
}

void TCvCustomReport::NewPage(bool first)
{
  if (first)
  {
    PageNumber = 1;
  }
  else
  {
    EndPage(false);
    ++PageNumber;
  }
  // The cursor restarts at the top-left margin corner of the new page.
  FX = FLeftMargin;
  FY = FTopMargin;
  FRowHeight = 0;
  FColumnWidth = 0;
  auto page = std::make_unique<TCvReportPage>();
  page->SetFlowMode(FFlowMode);
  page->SetOrientation(FOrientation);
  page->SetPageHeight(FPageHeight);
  page->SetPageWidth(FPageWidth);
  page->SetLeftMargin(FLeftMargin);
  page->SetTopMargin(FTopMargin);
  page->SetRightMargin(FRightMargin);
  page->SetBottomMargin(FBottomMargin);
  // In keep-only mode the previous prepared page is dropped before the new one is added, so at
  // most one prepared page remains.
  if (FKeepOnlyCurrentPage && FCurrentPreparedPage)
  {
    FPreparedPages.Remove(FCurrentPreparedPage);
    FCurrentPreparedPage = nullptr;
  }
  FCurrentPreparedPage = FPreparedPages.Add(std::move(page));
  if (OnNewPage)
    OnNewPage(*this, *FCurrentPreparedPage, PageNumber);
  {
    // While the page furniture prints, PlaceBand places it without the vertical test, and
    // PrintBand opens no further page. The flag is restored even if printing throws.
    TFlagScope inNewPage(FInNewPage, true);
    PrintOverlays();
    if (first)
      PrintTitle();
    PrintPageHeaders();
    PrintPageFooters();
  }
  // Where content starts on a fresh page. In flow mode 0 this is below the current row. Example:
  // FY 30 and row height 10 give 40.
  FFreshTop = FY + (FFlowMode == 0 ? FRowHeight : 0);
  FPageFresh = true;
}

void TCvCustomReport::EndPage(bool last)
{
  if (last)
    PrintSummary();
  if (OnEndPage && FCurrentPreparedPage)
    OnEndPage(*this, *FCurrentPreparedPage, PageNumber);
}

void TCvCustomReport::PrintOverlays()
{
  PrintPageBands(FCurrentPage->GetItems(), TCvReportBand::btOverlay, false);
}

void TCvCustomReport::PrintTitle()
{
  PrintReportBands(FReportBands, TCvReportBand::btTitle, true);
}

void TCvCustomReport::PrintPageHeaders()
{
  PrintPageBands(FCurrentPage->GetItems(), TCvReportBand::btPageHeader, true);
}

void TCvCustomReport::PrintSummary()
{
  PrintReportBands(FReportBands, TCvReportBand::btSummary, true);
}

void TCvCustomReport::PrintPageFooters()
{
  // The cursor is saved because footers are stacked from the bottom margin, not at the cursor.
  const double x = FX;
  const double y = FY;
  const double rowHeight = FRowHeight;
  const double columnWidth = FColumnWidth;
  try
  {
    MeasureFooters(false);
    FRowHeight = 0;
    FColumnWidth = 0;
    FX = FLeftMargin;
    // Example: page height 297, bottom margin 10 and footers 15 tall start the footers at 272.
    FY = FPageHeight - FBottomMargin - FFooterHeight;
    PrintPageBands(FCurrentPage->GetItems(), TCvReportBand::btPageFooter, true);
    // The copies may have grown: stack them again so that they end exactly
    // at the bottom margin.
    MeasureFooters(true);
    FY = FPageHeight - FBottomMargin - FFooterHeight;
    TCvReportItemList &items = FCurrentPreparedPage->GetItems();
    for (int i = 0; i < items.Count(); ++i)
    {
      auto *band = dynamic_cast<TCvReportBand *>(items.Items(i));
      if (band && band->GetBandType() == TCvReportBand::btPageFooter)
      {
        band->SetTop(FY);
        FY += band->GetHeight();
      }
    }
  }
  catch (...)
  {
    // Restores the cursor on failure too, then rethrows.
    FX = x;
    FY = y;
    FRowHeight = rowHeight;
    FColumnWidth = columnWidth;
    throw;
  }
  FX = x;
  FY = y;
  FRowHeight = rowHeight;
  FColumnWidth = columnWidth;
}

void TCvCustomReport::MeasureFooters(bool prepared)
{
  const TCvReportItemList &items = prepared ? FCurrentPreparedPage->GetItems() : FCurrentPage->GetItems();
  FFooterHeight = 0;
  for (int i = 0; i < items.Count(); ++i)
  {
    const auto *band = dynamic_cast<const TCvReportBand *>(items.Items(i));
    // Only printable footers take space. FFooterHeight then also limits the room that PlaceBand
    // allows for content.
    if (band && band->GetBandType() == TCvReportBand::btPageFooter && band->GetPrintable())
      FFooterHeight += band->GetHeight();
  }
}

void TCvCustomReport::PrintPageBands(TCvReportItemList &items, int bandType, bool place)
{
  for (int i = 0; i < items.Count(); ++i)
  {
    auto *band = dynamic_cast<TCvReportBand *>(items.Items(i));
    if (band && band->GetBandType() == bandType)
      PrintBand(*band, place);
  }
}

void TCvCustomReport::PrintReportBands(TCvReportBandList &bands, int bandType, bool place)
{
  for (int i = 0; i < bands.Count(); ++i)
  {
    TCvReportBand *band = bands.Items(i);
    if (band && band->GetBandType() == bandType)
      PrintBand(*band, place);
  }
}

void TCvCustomReport::PrintItems(TCvReportItemList &items)
{
  for (int i = 0; i < items.Count(); ++i)
  {
    TCvCustomReportItem *item = items.Items(i);
    if (auto *band = dynamic_cast<TCvReportBand *>(item))
    {
      // Only group and detail bands print here; the other band types are printed when a page opens
      // or ends. A plain item is only evaluated and is not added to the prepared page.
      if (band->GetBandType() == TCvReportBand::btGroup || band->GetBandType() == TCvReportBand::btDetail)
        PrintBand(*band, true);
    }
    else
    {
      EvaluateItem(*item);
    }
  }
}

void TCvCustomReport::CheckBand(TCvReportBand *band)
{
  // Checked makes the check run only once until ResetBand clears it.
  if (!band || band->Checked)
    return;
  band->Checked = true;
  // With a provider, MoveFirst decides whether the band has data; otherwise HasData from
  // ResetPageBands stands. OnCheckBand may still change the result.
  bool hasData = BandHasProvider(*band) ? band->Dataset->Provider->MoveFirst(*band->Dataset) : band->HasData;
  if (OnCheckBand)
    OnCheckBand(*this, *band, hasData);
  band->HasData = hasData;
}

bool TCvCustomReport::CanPrintBand(TCvReportBand &band)
{
  if (!band.Checked)
    CheckBand(&band);
  bool result = band.HasData;
  if (!result)
    return false;
  TCvReportBandList &children = band.GetChildBands();
  // ccAllPrintable needs every child printable. ccAnyPrintable needs at least one, or no children
  // at all. Any other condition looks only at the band's own data.
  if (band.GetChildCondition() == TCvReportBand::ccAllPrintable)
  {
    result = true;
    for (int i = 0; i < children.Count() && result; ++i)
      result = CanPrintBand(*children.Items(i));
  }
  else if (band.GetChildCondition() == TCvReportBand::ccAnyPrintable)
  {
    result = children.Count() == 0;
    for (int i = 0; i < children.Count() && !result; ++i)
      result = CanPrintBand(*children.Items(i));
  }
  return result;
}

void TCvCustomReport::ResetBand(TCvReportBand &band)
{
  TCvReportBandList &children = band.GetChildBands();
  // Children are reset first. Each checked band's dataset is closed, so a later check starts again
  // from MoveFirst.
  for (int i = 0; i < children.Count(); ++i)
    ResetBand(*children.Items(i));
  if (band.Checked)
  {
    band.Checked = false;
    if (BandHasProvider(band))
      band.Dataset->Provider->Close(*band.Dataset);
  }
}

void TCvCustomReport::ResetChildBands(TCvReportBandList &children, int position)
{
  for (int i = 0; i < children.Count(); ++i)
  {
    TCvReportBand *child = children.Items(i);
    if (child->GetChildPosition() == position)
      ResetBand(*child);
  }
}

void TCvCustomReport::PrintChildBands(TCvReportBandList &children, int position)
{
  for (int i = 0; i < children.Count(); ++i)
  {
    TCvReportBand *child = children.Items(i);
    if (child->GetChildPosition() == position)
      PrintBand(*child, true);
  }
}

void TCvCustomReport::PrintBand(TCvReportBand &band, bool place)
{
  if (!band.GetPrintable())
    return;
  bool print = CanPrintBand(band);
  if (print || band.GetPrintChildrenIfEmpty())
  {
    TCvReportBandList &children = band.GetChildBands();
    // Saved because the bands printed before all records must not count as page content.
    const bool pageFresh = FPageFresh;
    PrintChildBands(children, TCvReportBand::cpBeforeAll);
    // Bands printed before all records are no content when the first record
    // decides about a new page.
    FPageFresh = pageFresh;
    int n = 1;
    do
    {
      // The design band's Printable carries this record's printability into its copy. It is set
      // back to true once the band is done.
      band.SetPrintable(true);
      band.RecordNo = n;
      band.SetPrintable(CanPrintBand(band));
      std::unique_ptr<TCvReportBand> copy = band.CopyForPage();
      copy->RecordNo = n;
      // The handler may change print or the copy's Printable.
      if (OnBeforePrint)
        OnBeforePrint(*this, *copy, print);
      if (print && copy->GetPrintable())
      {
        const int type = copy->GetBandType();
        // A page being opened is fresh: a band in its furniture starts none.
        if ((type == TCvReportBand::btGroup || type == TCvReportBand::btDetail) && copy->GetNewPage() &&
            !FPageFresh && !FInNewPage &&
            (copy->GetNewPageMode() == 0 || (copy->GetNewPageMode() == 1 && copy->RecordNo >= 2)))
          NewPage(false);
        PrintChildBands(children, TCvReportBand::cpBeforeEach);
        EvaluateItem(*copy);
        if (OnAfterPrint)
          OnAfterPrint(*this, *copy, print);
        if (print)
        {
          if (place)
            PlaceBand(*copy, type != TCvReportBand::btPageFooter && type != TCvReportBand::btSummary);
          // The prepared page takes ownership of the copy.
          FCurrentPreparedPage->GetItems().Add(std::move(copy));
        }
        PrintChildBands(children, TCvReportBand::cpAfterEach);
      }
      else
      {
        copy.reset();
        // A rejected record also resets the per-record children, so they restart with the next
        // record.
        ResetChildBands(children, TCvReportBand::cpBeforeEach);
        ResetChildBands(children, TCvReportBand::cpAfterEach);
      }
      if (band.GetBandType() == TCvReportBand::btDetail)
      {
        if (OnNextRecord)
          OnNextRecord(*this, band, print);
        // Without a dataset to move on there is no next record: the band
        // would otherwise repeat its one copy for ever.
        if (print)
          print = BandHasProvider(band) && band.Dataset->Provider->MoveNext(*band.Dataset);
        ++n;
      }
      else
      {
        // A non-detail band prints a single copy.
        print = false;
      }
    } while (print);
    PrintChildBands(children, TCvReportBand::cpAfterAll);
  }
  // Closing the datasets lets a later print of this band check its data again.
  ResetBand(band);
  band.SetPrintable(true);
}

void TCvCustomReport::EvaluateItem(TCvCustomReportItem &item)
{
  // The items are listed before each pass: an item a handler adds to the
  // copy is not visited in that pass.
  auto collect = [&item]
  {
    std::vector<TCvCustomReportItem *> items;
    item.ForEachItem([&items](TCvCustomReportItem &each) { items.push_back(&each); });
    return items;
  };
  if (OnBeforeEvaluate)
    for (TCvCustomReportItem *each : collect())
      OnBeforeEvaluate(*this, *each);
  // Handlers run before and after evaluation. The size is adjusted last, so it follows the
  // evaluated content.
  item.EvaluateData();
  if (OnAfterEvaluate)
    for (TCvCustomReportItem *each : collect())
      OnAfterEvaluate(*this, *each);
  item.AdjustSize();
}

void TCvCustomReport::PutAtCursor(TCvReportBand &band)
{
  // A band's design position is relative; the cursor turns it into a page position.
  band.SetLeft(band.GetLeft() + FX);
  band.SetTop(band.GetTop() + FY);
}

void TCvCustomReport::PlaceBand(TCvReportBand &band, bool checkFit)
{
  const bool wasFresh = FPageFresh;
  const bool movedToNewPage = FPlacingOnNewPage;
  FPlacingOnNewPage = false;
  FPageFresh = false;
  // Example: a band 20 tall with 5 of minimum space below needs 25.
  const double need = band.GetHeight() + band.GetMinSpaceBelow();
  const double bottom = FPageHeight - FBottomMargin - FFooterHeight;
  // A band that no page offers room for is placed on a fresh page without
  // the vertical test; so is a band a new page was just opened for, and the
  // furniture of a page being opened: one more page would not hold them
  // either, and the layout would never end.
  const bool tooTall = bottom < FFreshTop + need;
  const bool force = FInNewPage || movedToNewPage || (tooTall && wasFresh);
  auto fits = [&] { return bottom >= FY + need; };
  auto onNewPage = [&]
  {
    NewPage(false);
    FPlacingOnNewPage = true;
    // The band is placed again with the fit test. FPlacingOnNewPage makes that second attempt
    // forced.
    PlaceBand(band, true);
  };
  const double width = band.GetWidth();
  const double height = band.GetHeight();
  switch (FFlowMode)
  {
  case 0:
    // Mode 0 fills rows from left to right. Only the width is tested within the row.
    if (checkFit && FPageWidth - FRightMargin >= FX + width)
    {
      PutAtCursor(band);
      FX += width;
    }
    else
    {
      // A new row starts below the tallest band of the finished row.
      FY += FRowHeight;
      FRowHeight = 0;
      if (!checkFit || force || fits())
      {
        FX = FLeftMargin;
        PutAtCursor(band);
        FX += width;
      }
      else
      {
        onNewPage();
      }
    }
    if (height > FRowHeight)
      FRowHeight = height;
    break;
  case 1:
    if (!checkFit || fits())
    {
      PutAtCursor(band);
      FY += height;
    }
    else
    {
      const double x = FX;
      const double columnWidth = FColumnWidth;
      // Mode 1 fills columns downward; the next column starts right of the widest band so far.
      FX += FColumnWidth;
      FColumnWidth = 0;
      if (FPageWidth - FRightMargin >= FX + width)
      {
        // A new column restarts at the top margin.
        FY = FTopMargin;
        PutAtCursor(band);
        FY += height;
      }
      else if (force)
      {
        // No column to the right: down the column it was meant for.
        FX = x;
        FColumnWidth = columnWidth;
        PutAtCursor(band);
        FY += height;
      }
      else
      {
        onNewPage();
      }
    }
    if (width > FColumnWidth)
      FColumnWidth = width;
    break;
  case 2:
    if (!checkFit || force || fits())
    {
      PutAtCursor(band);
      FY += height;
    }
    else
    {
      // Mode 2 is a single column; its width is reset before the page break.
      FColumnWidth = 0;
      onNewPage();
    }
    if (width > FColumnWidth)
      FColumnWidth = width;
    break;
  default:
    // Any other flow mode leaves the band at its design position.
    break;
  }
}
