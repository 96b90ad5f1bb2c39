/*
 * Implements copying of report pages, an owning list of pages, and the report's construction,
 * teardown and dataset binding. A page copies its paper settings and items through Assign, and
 * Clone builds a new page from it. The report's constructor registers its own system provider,
 * gives it a "Pagenumber" field that reads the report's PageNumber when evaluated, and adds a
 * "System" dataset bound to that provider. BindDatasets works in two passes, so every dataset has
 * its provider before any parameter binds.
 */
#include "reportengine/report.h"

#include "framework/exceptions.h"

// ---- TCvReportPage --------------------------------------------------------

TCvReportPage::TCvReportPage() = default;

TCvReportPage::~TCvReportPage() = default;

void TCvReportPage::Assign(const TCvReportPage &source)
{
  FPageWidth = source.FPageWidth;
  FPageHeight = source.FPageHeight;
  FLeftMargin = source.FLeftMargin;
  FTopMargin = source.FTopMargin;
  FRightMargin = source.FRightMargin;
  FBottomMargin = source.FBottomMargin;
  FFlowMode = source.FFlowMode;
  FOrientation = source.FOrientation;
  FItems.Assign(source.FItems);
}

std::unique_ptr<TCvReportPage> TCvReportPage::Clone() const
{
  auto copy = std::make_unique<TCvReportPage>();
  // The copy is always a plain TCvReportPage, so even for a derived page only the base settings
  // and items are copied.
  copy->Assign(*this);
  return copy;
}

// ---- TCvReportPageList ----------------------------------------------------

TCvReportPage *TCvReportPageList::Add(std::unique_ptr<TCvReportPage> page)
{
  FPages.push_back(std::move(page));
  // The list keeps ownership; the returned pointer stays valid until the page is removed or the
  // list cleared.
  return FPages.back().get();
}

TCvReportPage *TCvReportPageList::Items(int index) const
{
  // Indexes outside 0..Count()-1 go to RaiseListIndexError instead of being read.
  if (index < 0 || index >= Count())
    RaiseListIndexError(index);
  return FPages[static_cast<size_t>(index)].get();
}

void TCvReportPageList::Remove(TCvReportPage *page)
{
  // Destroys every entry holding that pointer; a pointer not in the list leaves it unchanged.
  std::erase_if(FPages, [&](const std::unique_ptr<TCvReportPage> &item) { return item.get() == page; });
}

// ---- TCvCustomReport ------------------------------------------------------

TCvCustomReport::TCvCustomReport() : FSystemProvider(std::make_unique<TCvReportSystemProvider>())
{
  // FSystemProvider keeps ownership of the provider; the list is given only its raw pointer.
  FProviders.Add(FSystemProvider.get());
  TCvReportSystemField *pageNumber = FSystemProvider->AddField(
      QStringLiteral("Pagenumber"),
      [this](TCvReportField &field, QVariant &value)
      {
        // The lambda captures this, so the value is read at evaluation time: while page 3 is laid
        // out it yields 3. A field of any other name yields 0.
        if (field.GetName().compare(QLatin1String("Pagenumber"), Qt::CaseInsensitive) == 0)
          value = PageNumber;
        else
          value = 0;
      });
  pageNumber->Kind = fkInteger;
  pageNumber->DisplayFormat = QStringLiteral("#0");
  auto system = std::make_unique<TCvReportDataset>();
  system->SetName(QStringLiteral("System"));
  system->ProviderName = FSystemProvider->GetName();
  system->Provider = FSystemProvider.get();
  // The dataset gets its fields before it is moved into FDatasets.
  FSystemProvider->PrepareDataset(*system);
  FDatasets.Add(std::move(system));
}

TCvCustomReport::~TCvCustomReport()
{
  // A provider outlives the report when it is the process-wide one: the
  // aggregates over this report's fields must not stay behind in it.
  for (int p = 0; p < FProviders.Count(); ++p)
    for (int d = 0; d < FDatasets.Count(); ++d)
      FProviders.Get(p)->GetAggregates().RemoveForDataset(FDatasets.Get(d));
}

void TCvCustomReport::BindDatasets()
{
  for (int i = 0; i < FDatasets.Count(); ++i)
  {
    TCvReportDataset *dataset = FDatasets.Get(i);
    dataset->Provider = FProviders.FindByName(dataset->ProviderName);
  }
  for (int i = 0; i < FDatasets.Count(); ++i)
  {
    TCvReportParams &params = FDatasets.Get(i)->GetParams();
    for (int p = 0; p < params.Count(); ++p)
      params.Get(p)->Bind(FDatasets);
  }
}
