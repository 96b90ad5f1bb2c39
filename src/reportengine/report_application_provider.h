#pragma once

// The process-wide provider through which the print classes feed their rows
// to a report: a print registers its datasets and field names once, hooks its
// move and value handlers before each print, and the engine asks those
// handlers for records and values while the report is prepared.

#include "reportengine/report_providers.h"

class TCvReportApplicationDataset;

class TCvReportApplicationField
{
public:
  QString DisplayFormat = QStringLiteral("%s");
  QString Name;
  int Kind = fkText;
};

class TCvReportApplicationFields
{
public:
  TCvReportApplicationField *Add(const QString &name);
  int Count() const { return static_cast<int>(FFields.size()); }
  TCvReportApplicationField *Get(int index) const;
  // The first field of that name (any case); nullptr when none.
  TCvReportApplicationField *Find(const QString &name) const;

private:
  std::vector<std::unique_ptr<TCvReportApplicationField>> FFields;
};

class TCvReportApplicationDataset
{
public:
  using TGetStreamEvent =
      std::function<void(TCvReportApplicationField &sender, TCvReportField &field, QByteArray &data)>;
  using TGetValueEvent =
      std::function<void(TCvReportApplicationField &sender, TCvReportField &field, QVariant &value)>;
  // With first set: whether the print's data has a current record, without
  // moving it; otherwise: advance one row and say whether one is current.
  using TMoveEvent = std::function<void(TCvReportApplicationDataset &sender, bool first, bool &hasRecord)>;

  QString Name;
  TCvReportApplicationFields &GetFields() { return FFields; }
  TGetStreamEvent OnGetStream;
  TGetValueEvent OnGetValue;
  TMoveEvent OnMove;

private:
  TCvReportApplicationFields FFields;
};

class TCvReportApplicationDatasets
{
public:
  // A new dataset of that name, whether or not the name is taken.
  TCvReportApplicationDataset *Add(const QString &name);
  // The dataset of that name with at least the given fields: a new one with
  // them in order, or the registered one with the fields it lacks added after
  // its own. Print classes that share a dataset name with different field
  // lists each find all their fields, whichever printed first.
  TCvReportApplicationDataset *Register(const QString &name, const QStringList &fieldNames);
  int Count() const { return static_cast<int>(FDatasets.size()); }
  TCvReportApplicationDataset *Get(int index) const;
  TCvReportApplicationDataset *Find(const QString &name) const;

private:
  std::vector<std::unique_ptr<TCvReportApplicationDataset>> FDatasets;
};

class TCvReportApplicationProvider : public TCvReportCustomProvider
{
public:
  explicit TCvReportApplicationProvider(const QString &name = QString());
  QString GetClassName() const override { return QStringLiteral("TCvReportApplicationProvider"); }

  TCvReportApplicationDatasets &GetDatasets() { return FDatasets; }

  // Fields for every registered field of the application dataset of the same
  // name, after the fields the report dataset has; false for a name that is
  // not registered.
  bool PrepareDataset(TCvReportDataset &dataset) override;
  bool GetFieldStream(TCvReportField &field, QByteArray &data) override;
  void GetFieldValue(TCvReportField &field, QVariant &value) override;
  void GetFieldText(TCvReportField &field, const QString &displayFormat, QString &text,
                    bool zeroWhenNull) override;
  bool Eof(TCvReportDataset &dataset) override { return true; }
  void Close(TCvReportDataset &dataset) override {}
  bool First(TCvReportDataset &dataset) override { return Move(dataset, true); }
  bool Next(TCvReportDataset &dataset) override { return Move(dataset, false); }

private:
  bool Move(TCvReportDataset &dataset, bool first);

  TCvReportApplicationDatasets FDatasets;
};

// The one application provider of the process, named "Vinter"; made on first
// use and kept to the end of the process.
TCvReportApplicationProvider &ReportApplicationProvider();
