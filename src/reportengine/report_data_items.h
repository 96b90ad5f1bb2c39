#pragma once

// Items that take their content from the current record of a report dataset:
// the data-bound text (a field's formatted value, passed through whole-value
// replacements and a text pattern), the running aggregate text and the
// data-bound picture.

#include "reportengine/report_datasets.h"
#include "reportengine/report_items.h"

class TCvReportReplaceWithItem
{
public:
  bool CaseSensitive = false;
  QString Find;
  QString Replacement;

  void Assign(const TCvReportReplaceWithItem &source) { *this = source; }
  void LoadFromStream(TCvReportReader &reader, double version);
  void SaveToStream(TCvReportWriter &writer, double version) const;
};

class TCvReportReplaceWith
{
public:
  TCvReportReplaceWithItem *Add();
  int Count() const { return static_cast<int>(FItems.size()); }
  TCvReportReplaceWithItem *Items(int index) const;
  void Clear() { FItems.clear(); }
  void Assign(const TCvReportReplaceWith &source);
  void LoadFromStream(TCvReportReader &reader, double version);
  void SaveToStream(TCvReportWriter &writer, double version) const;
  // The replacement of the first item whose Find equals the whole text;
  // the text itself when none does.
  QString Apply(const QString &text) const;

private:
  std::vector<std::unique_ptr<TCvReportReplaceWithItem>> FItems;
};

class TCvReportTextData : public TCvReportText
{
public:
  explicit TCvReportTextData(TCvReportBand *owner = nullptr);

  void Assign(const TCvCustomReportItem &source) override;
  void LoadFromStream(TCvReportReader &reader, double version) override;
  void SaveToStream(TCvReportWriter &writer, double version) const override;
  QString GetClassName() const override;
  // Binds the field link; an empty DisplayFormat takes the field's.
  void BindData(TCvReportDatasets &datasets) override;
  // The field's text on the current record, replaced and put in TextFormat.
  void EvaluateData() override;

  TCvReportFieldLink &GetFieldLink() { return FFieldLink; }
  const QString &GetDisplayFormat() const { return FDisplayFormat; }
  void SetDisplayFormat(const QString &value) { Set(FDisplayFormat, value); }
  bool GetZeroWhenNull() const { return FZeroWhenNull; }
  void SetZeroWhenNull(bool value) { Set(FZeroWhenNull, value); }
  const QString &GetTextFormat() const { return FTextFormat; }
  void SetTextFormat(const QString &value) { Set(FTextFormat, value); }
  TCvReportReplaceWith &GetReplaceWith() { return FReplaceWith; }

protected:
  std::unique_ptr<TCvCustomReportItem> CreateSame() const override;

private:
  TCvReportFieldLink FFieldLink;
  QString FDisplayFormat;
  bool FZeroWhenNull = false;
  QString FTextFormat = QStringLiteral("%s");
  TCvReportReplaceWith FReplaceWith;
};

class TCvReportTextAggregate : public TCvReportText
{
public:
  explicit TCvReportTextAggregate(TCvReportBand *owner = nullptr);

  void Assign(const TCvCustomReportItem &source) override;
  void LoadFromStream(TCvReportReader &reader, double version) override;
  void SaveToStream(TCvReportWriter &writer, double version) const override;
  QString GetClassName() const override;
  // Binds the field link and adds an aggregate over the field to the
  // provider of the field's dataset.
  void BindData(TCvReportDatasets &datasets) override;
  void EvaluateData() override;

  TCvReportFieldLink &GetFieldLink() { return FFieldLink; }
  // An aggregate function of TCvReportAggregate.
  int GetKind() const { return FKind; }
  void SetKind(int value) { Set(FKind, value); }
  bool GetResetOnFirst() const { return FResetOnFirst; }
  void SetResetOnFirst(bool value) { Set(FResetOnFirst, value); }
  const QString &GetDisplayFormat() const { return FDisplayFormat; }
  void SetDisplayFormat(const QString &value) { Set(FDisplayFormat, value); }
  bool GetZeroWhenNull() const { return FZeroWhenNull; }
  void SetZeroWhenNull(bool value) { Set(FZeroWhenNull, value); }
  const QString &GetTextFormat() const { return FTextFormat; }
  void SetTextFormat(const QString &value) { Set(FTextFormat, value); }
  // Run time: the aggregate made at binding (owned by the provider).
  TCvReportAggregate *Aggregate = nullptr;

protected:
  std::unique_ptr<TCvCustomReportItem> CreateSame() const override;

private:
  TCvReportFieldLink FFieldLink;
  int FKind = TCvReportAggregate::afCount;
  bool FResetOnFirst = true;
  QString FDisplayFormat;
  bool FZeroWhenNull = true;
  QString FTextFormat = QStringLiteral("%s");
};

class TCvReportPictureFormat
{
public:
  QString Text1;
  QString Text2;
  TCvReportFieldLink Link;

  void Assign(const TCvReportPictureFormat &source)
  {
    Text1 = source.Text1;
    Text2 = source.Text2;
    Link.Assign(source.Link);
  }
  void Bind(TCvReportDatasets &datasets) { Link.Bind(datasets); }
  void LoadFromStream(TCvReportReader &reader, double version);
  void SaveToStream(TCvReportWriter &writer, double version) const;
};

// A picture bound to a field; it draws its frame and background only.
class TCvReportPictureData : public TCvCustomReportItem
{
public:
  explicit TCvReportPictureData(TCvReportBand *owner = nullptr);

  void Assign(const TCvCustomReportItem &source) override;
  void LoadFromStream(TCvReportReader &reader, double version) override;
  void SaveToStream(TCvReportWriter &writer, double version) const override;
  QString GetClassName() const override;
  void BindData(TCvReportDatasets &datasets) override;
  bool ClipsItsOwnPainting() const override { return true; }

  TCvReportFieldLink &GetFieldLink() { return FFieldLink; }
  TCvPicture &GetDataPicture() { return FDataPicture; }
  TCvReportPictureFormat &GetPictureFormat() { return FPictureFormat; }

protected:
  std::unique_ptr<TCvCustomReportItem> CreateSame() const override;

private:
  TCvReportFieldLink FFieldLink;
  TCvPicture FDataPicture;
  TCvReportPictureFormat FPictureFormat;
};
