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

private:
  TCvReportBandList FReportBands;
  TCvReportPageList FPages;
  TCvReportPageList FPreparedPages;
  std::unique_ptr<TCvReportSystemProvider> FSystemProvider;
  TCvReportProviders FProviders;
  TCvReportDatasets FDatasets;
};
