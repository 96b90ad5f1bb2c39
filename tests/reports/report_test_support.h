#pragma once

// Small reports for the layout, drawing and printing tests: a provider that
// serves numbered records, one A4 design page, and a look at what the layout
// put on the prepared pages.

#include "reportengine/report.h"

#include <QString>

#include <functional>
#include <map>

// Serves datasets of numbered records: each dataset's record count is asked
// for whenever the dataset opens, so a child dataset can depend on its
// parent's current record. Every dataset has the one field "No" (1, 2, ...).
class TNumberedRowsProvider : public TCvReportCustomProvider
{
public:
  TNumberedRowsProvider() { SetName(QStringLiteral("Rows")); }

  std::map<QString, std::function<int()>> Counts;
  std::map<QString, int> Current;

  bool PrepareDataset(TCvReportDataset &dataset) override
  {
    if (dataset.GetFields().Count() == 0)
    {
      TCvReportField *field = dataset.GetFields().Add();
      field->SetName(QStringLiteral("No"));
      field->SetKind(fkInteger);
      field->SetDisplayFormat(QStringLiteral("#0"));
    }
    return true;
  }
  bool GetFieldStream(TCvReportField &, QByteArray &) override { return false; }
  void GetFieldValue(TCvReportField &field, QVariant &value) override
  {
    value = Current[field.GetDataset()->GetName()] + 1;
  }
  void GetFieldText(TCvReportField &field, const QString &displayFormat, QString &text,
                    bool zeroWhenNull) override
  {
    QVariant value;
    GetFieldValue(field, value);
    FieldValueToText(field, displayFormat, value, zeroWhenNull, text);
  }
  bool Eof(TCvReportDataset &dataset) override { return Current[dataset.GetName()] >= Count(dataset); }
  void Close(TCvReportDataset &) override {}
  bool First(TCvReportDataset &dataset) override
  {
    Current[dataset.GetName()] = 0;
    return !Eof(dataset);
  }
  bool Next(TCvReportDataset &dataset) override
  {
    ++Current[dataset.GetName()];
    return !Eof(dataset);
  }

private:
  int Count(TCvReportDataset &dataset)
  {
    const auto found = Counts.find(dataset.GetName());
    return found == Counts.end() ? 0 : found->second();
  }
};

// A report on the numbered rows with one A4 portrait design page, margins
// 9 mm, flow mode 0.
class TNumberedReport
{
public:
  // The provider outlives the report, whose destructor still reaches it.
  TNumberedRowsProvider Rows;
  TCvCustomReport Report;
  TCvReportPage *Page;

  TNumberedReport()
  {
    Report.GetProviders().Add(&Rows);
    Page = Report.GetPages().Add(std::make_unique<TCvReportPage>());
    Page->SetPageWidth(210);
    Page->SetPageHeight(297);
    Page->SetLeftMargin(9);
    Page->SetTopMargin(9);
    Page->SetRightMargin(9);
    Page->SetBottomMargin(9);
  }

  // A dataset of `count` records.
  void AddDataset(const QString &name, int count)
  {
    AddDataset(name, [count] { return count; });
  }
  void AddDataset(const QString &name, std::function<int()> count)
  {
    auto dataset = std::make_unique<TCvReportDataset>();
    dataset->SetName(name);
    dataset->ProviderName = Rows.GetName();
    Rows.PrepareDataset(*dataset);
    Report.GetDatasets().Add(std::move(dataset));
    Rows.Counts[name] = std::move(count);
  }

  // A full-width band (192 mm) of the type on the page, named, over the
  // dataset (none when empty).
  TCvReportBand *AddBand(int type, const QString &name, double height, const QString &dataset = QString())
  {
    return Configure(Page->GetItems().Append(std::make_unique<TCvReportBand>()), type, name, height, dataset);
  }
  TCvReportBand *AddChild(TCvReportBand *parent, int position, const QString &name, double height,
                          const QString &dataset = QString())
  {
    auto child = std::make_unique<TCvReportBand>();
    TCvReportBand *result = child.get();
    parent->AddChildBand(std::move(child));
    Configure(result, TCvReportBand::btDetail, name, height, dataset);
    result->SetChildPosition(position);
    return result;
  }

private:
  static TCvReportBand *Configure(TCvReportBand *band, int type, const QString &name, double height,
                                  const QString &dataset)
  {
    band->SetBandType(type);
    band->SetName(name);
    band->SetWidth(192);
    band->SetHeight(height);
    band->DatasetName = dataset;
    return band;
  }
};

// One band on a prepared page, as the tests look at it.
struct TPlacedBand
{
  QString Name;
  int RecordNo;
  double Left;
  double Top;
};

inline std::vector<TPlacedBand> PlacedBands(TCvReportPage &page)
{
  std::vector<TPlacedBand> result;
  for (int i = 0; i < page.GetItems().Count(); ++i)
    if (auto *band = dynamic_cast<TCvReportBand *>(page.GetItems().Items(i)))
      result.push_back({band->GetName(), band->RecordNo, band->GetLeft(), band->GetTop()});
  return result;
}

// The names of the bands on each prepared page, in page order.
inline std::vector<QStringList> BandNamesPerPage(TCvCustomReport &report)
{
  std::vector<QStringList> result;
  for (int p = 0; p < report.GetPreparedPages().Count(); ++p)
  {
    QStringList names;
    for (const TPlacedBand &band : PlacedBands(*report.GetPreparedPages().Items(p)))
      names << band.Name;
    result.push_back(names);
  }
  return result;
}
