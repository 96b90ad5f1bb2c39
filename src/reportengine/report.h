#pragma once

// The report: design pages built in code by a print class, the prepared pages
// the layout makes of them, the report's datasets and providers (with its own
// "System" dataset and provider) and the events a print class may hook.

#include "reportengine/report_band.h"
#include "reportengine/report_datasets.h"
#include "reportengine/report_providers.h"

#include <functional>
#include <memory>
#include <vector>

class TCvCustomReport;

// A design page or a prepared page: millimetre paper and margins, and its
// bands and loose items.
class TCvReportPage
{
public:
  TCvReportPage();
  virtual ~TCvReportPage();
  TCvReportPage(const TCvReportPage &) = delete;
  TCvReportPage &operator=(const TCvReportPage &) = delete;

  // The settings, then deep copies of the items.
  virtual void Assign(const TCvReportPage &source);
  std::unique_ptr<TCvReportPage> Clone() const;
  // FlowMode, the size and margins, the items, and from version 1.2 the
  // orientation.
  void LoadFromStream(TCvReportReader &reader, double version);
  void SaveToStream(TCvReportWriter &writer, double version) const;

  TCvReportItemList &GetItems() { return FItems; }
  const TCvReportItemList &GetItems() const { return FItems; }
  double GetPageWidth() const { return FPageWidth; }
  void SetPageWidth(double value) { FPageWidth = value; }
  double GetPageHeight() const { return FPageHeight; }
  void SetPageHeight(double value) { FPageHeight = value; }
  double GetLeftMargin() const { return FLeftMargin; }
  void SetLeftMargin(double value) { FLeftMargin = value; }
  double GetTopMargin() const { return FTopMargin; }
  void SetTopMargin(double value) { FTopMargin = value; }
  double GetRightMargin() const { return FRightMargin; }
  void SetRightMargin(double value) { FRightMargin = value; }
  double GetBottomMargin() const { return FBottomMargin; }
  void SetBottomMargin(double value) { FBottomMargin = value; }
  // 0 across then the next row, 1 down then the next column, 2 down then the
  // next page.
  int GetFlowMode() const { return FFlowMode; }
  void SetFlowMode(int value) { FFlowMode = value; }
  // 0 portrait, 1 landscape.
  int GetOrientation() const { return FOrientation; }
  void SetOrientation(int value) { FOrientation = value; }

private:
  TCvReportItemList FItems;
  double FPageWidth = 0;
  double FPageHeight = 0;
  double FLeftMargin = 0;
  double FTopMargin = 0;
  double FRightMargin = 0;
  double FBottomMargin = 0;
  int FFlowMode = 0;
  int FOrientation = 0;
};

class TCvReportPageList
{
public:
  TCvReportPage *Add(std::unique_ptr<TCvReportPage> page);
  int Count() const { return static_cast<int>(FPages.size()); }
  TCvReportPage *Items(int index) const;
  // Frees the page.
  void Remove(TCvReportPage *page);
  void Clear() { FPages.clear(); }
  // Reading appends the stored pages.
  void LoadFromStream(TCvReportReader &reader, double version);
  void SaveToStream(TCvReportWriter &writer, double version) const;

private:
  std::vector<std::unique_ptr<TCvReportPage>> FPages;
};

using TCvReportNotifyEvent = std::function<void(TCvCustomReport &report)>;
using TCvReportPageEvent = std::function<void(TCvCustomReport &report, TCvReportPage &page, int pageNumber)>;
using TCvReportCheckBandEvent =
    std::function<void(TCvCustomReport &report, TCvReportBand &band, bool &hasData)>;
using TCvReportPrintBandEvent =
    std::function<void(TCvCustomReport &report, TCvReportBand &band, bool &print)>;
using TCvReportNextRecordEvent =
    std::function<void(TCvCustomReport &report, TCvReportBand &band, bool &more)>;
using TCvReportItemEvent = std::function<void(TCvCustomReport &report, TCvCustomReportItem &item)>;

class TCvCustomReport
{
public:
  TCvCustomReport();
  virtual ~TCvCustomReport();
  TCvCustomReport(const TCvCustomReport &) = delete;
  TCvCustomReport &operator=(const TCvCustomReport &) = delete;

  TCvReportPageList &GetPages() { return FPages; }
  TCvReportPageList &GetPreparedPages() { return FPreparedPages; }
  TCvReportBandList &GetReportBands() { return FReportBands; }
  TCvReportProviders &GetProviders() { return FProviders; }
  TCvReportDatasets &GetDatasets() { return FDatasets; }
  TCvReportSystemProvider &GetSystemProvider() { return *FSystemProvider; }

  // Every dataset to the provider its ProviderName names (none when no
  // provider has that name), then every dataset parameter to its field.
  void BindDatasets();

  // Lays the design pages out into prepared pages (report_layout.cpp): one
  // evaluated copy of a band per record, placed by the page's flow mode, new
  // pages where a copy does not fit. With keepOnlyCurrentPage only the last
  // prepared page is kept. An exception leaves at once; the pages made so far
  // stay.
  void Prepare(bool keepOnlyCurrentPage);

  // The number of the page being laid out; the first page is 1.
  int PageNumber = 0;

  TCvReportNotifyEvent OnBeforePrepare;
  TCvReportNotifyEvent OnAfterPrepare;
  TCvReportPageEvent OnNewPage;
  TCvReportPageEvent OnEndPage;
  TCvReportCheckBandEvent OnCheckBand;
  TCvReportPrintBandEvent OnBeforePrint;
  TCvReportPrintBandEvent OnAfterPrint;
  TCvReportNextRecordEvent OnNextRecord;
  TCvReportItemEvent OnBeforeEvaluate;
  TCvReportItemEvent OnAfterEvaluate;

protected:
  // The steps of the layout, each a step a report class may replace.
  virtual bool CanPrintBand(TCvReportBand &band);
  virtual void ResetBand(TCvReportBand &band);
  virtual void ResetChildBands(TCvReportBandList &children, int position);
  virtual void EndPage(bool last);
  virtual void NewPage(bool first);
  virtual void BindPage();
  virtual void BindReport();
  virtual void CheckBand(TCvReportBand *band);
  virtual void PrintBand(TCvReportBand &band, bool place);
  virtual void PrintPageBands(TCvReportItemList &items, int bandType, bool place);
  virtual void PrintReportBands(TCvReportBandList &bands, int bandType, bool place);
  virtual void PrintChildBands(TCvReportBandList &children, int position);
  virtual void PrintSummary();
  virtual void PrintTitle();
  virtual void EvaluateItem(TCvCustomReportItem &item);
  virtual void PrintItems(TCvReportItemList &items);
  virtual void PrintOverlays();
  virtual void PrintPageFooters();
  virtual void PrintPageHeaders();
  virtual void ResetPageBands();
  virtual void PlaceBand(TCvReportBand &band, bool checkFit);
  // The height of the printable page footers of the current design page, or
  // of the copies on the current prepared page.
  virtual void MeasureFooters(bool prepared);

  // The layout state, in mm: the settings of the current design page, the
  // cursor, the tallest band of the row and the widest of the column, the
  // space the page footers keep free.
  double FPageWidth = 0;
  double FPageHeight = 0;
  double FLeftMargin = 0;
  double FTopMargin = 0;
  double FRightMargin = 0;
  double FBottomMargin = 0;
  int FFlowMode = 0;
  int FOrientation = 0;
  double FX = 0;
  double FY = 0;
  double FRowHeight = 0;
  double FColumnWidth = 0;
  double FFooterHeight = 0;
  // Nothing but overlays, headers, footers and before-all child bands on the
  // current page yet.
  bool FPageFresh = false;
  bool FKeepOnlyCurrentPage = false;
  TCvReportPage *FCurrentPage = nullptr;
  TCvReportPage *FCurrentPreparedPage = nullptr;

private:
  bool BandHasProvider(const TCvReportBand &band) const;
  void PutAtCursor(TCvReportBand &band);

  // Set while a new page puts its overlays, title, headers and footers, and
  // for the band that a full page just moved to a new page: such a band is
  // placed without the vertical test, as no further page would hold it.
  bool FInNewPage = false;
  // Where the first band goes on the current page, below its headers.
  double FFreshTop = 0;
  bool FPlacingOnNewPage = false;

  TCvReportBandList FReportBands;
  TCvReportPageList FPages;
  TCvReportPageList FPreparedPages;
  std::unique_ptr<TCvReportSystemProvider> FSystemProvider;
  TCvReportProviders FProviders;
  TCvReportDatasets FDatasets;
};
