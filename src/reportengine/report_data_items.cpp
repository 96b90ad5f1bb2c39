/*
 * Data-bound report items and the whole-value replacement list used by the data text. Each item
 * resolves its field link against the report's datasets in BindData and fills its content in
 * EvaluateData from the provider of that field's dataset. BindData has to run first: EvaluateData
 * does nothing while the link or aggregate is unresolved. The aggregate text registers a running
 * aggregate with the provider when it binds, and after that it only formats that aggregate's
 * value. Assign copies a class's own settings only when the source is of the same class.
 */
#include "reportengine/report_data_items.h"

#include "framework/exceptions.h"
#include "reportengine/report_providers.h"
#include "reportengine/report_value_format.h"

// ---- TCvReportReplaceWith -------------------------------------------------

TCvReportReplaceWithItem *TCvReportReplaceWith::Add()
{
  FItems.push_back(std::make_unique<TCvReportReplaceWithItem>());
  return FItems.back().get();
}

TCvReportReplaceWithItem *TCvReportReplaceWith::Items(int index) const
{
  if (index < 0 || index >= Count())
    RaiseListIndexError(index);
  return FItems[static_cast<size_t>(index)].get();
}

void TCvReportReplaceWith::Assign(const TCvReportReplaceWith &source)
{
  Clear();
  // Each source item gets a fresh item of its own, so the two lists share no items.
  for (const auto &item : source.FItems)
    Add()->Assign(*item);
}

QString TCvReportReplaceWith::Apply(const QString &text) const
{
  for (const auto &item : FItems)
  {
    // Compares the whole text, not a substring, and the first match wins. With an item whose Find
    // is "y" and Replacement is "Yes", and CaseSensitive off, the text "Y" becomes "Yes" but "yy"
    // stays as it is.
    const bool match = item->CaseSensitive ? text == item->Find : SameTextAscii(text, item->Find);
    if (match)
      return item->Replacement;
  }
  return text;
}

// ---- TCvReportTextData ----------------------------------------------------

TCvReportTextData::TCvReportTextData(TCvReportBand *owner) : TCvReportText(owner)
{
}

std::unique_ptr<TCvCustomReportItem> TCvReportTextData::CreateSame() const
{
  return std::make_unique<TCvReportTextData>();
}

void TCvReportTextData::Assign(const TCvCustomReportItem &source)
{
  TCvReportText::Assign(source);
  // A source of another class copies only its base TCvReportText part.
  const auto *data = dynamic_cast<const TCvReportTextData *>(&source);
  if (!data)
    return;
  SetDisplayFormat(data->FDisplayFormat);
  SetZeroWhenNull(data->FZeroWhenNull);
  SetTextFormat(data->FTextFormat);
  FFieldLink.Assign(data->FFieldLink);
  FReplaceWith.Assign(data->FReplaceWith);
}

void TCvReportTextData::BindData(TCvReportDatasets &datasets)
{
  FFieldLink.Bind(datasets);
  // The field's format is taken only while DisplayFormat is empty, so after the first bind the
  // item keeps that format even if the link later names another field.
  if (FFieldLink.Field && FDisplayFormat.isEmpty())
    SetDisplayFormat(FFieldLink.Field->GetDisplayFormat());
}

void TCvReportTextData::EvaluateData()
{
  TCvReportField *field = FFieldLink.Field;
  // If the link is unresolved, the field has no dataset, or the dataset has no provider, the text
  // keeps its last value.
  if (!field || !field->GetDataset() || !field->GetDataset()->Provider)
    return;
  QString text = GetText();
  // The provider writes the field's text on the current record into text, which starts out as the
  // item's current text.
  field->GetDataset()->Provider->GetText(*field, FDisplayFormat, text, FZeroWhenNull);
  SetText(text);
  // Replacements see the provider's text before TextFormat is applied, so Find must equal the
  // formatted field value, not the final printed text.
  SetText(FReplaceWith.Apply(GetText()));
  SetText(ApplyTextFormat(FTextFormat, GetText()));
}

// ---- TCvReportTextAggregate -----------------------------------------------

TCvReportTextAggregate::TCvReportTextAggregate(TCvReportBand *owner) : TCvReportText(owner)
{
}

std::unique_ptr<TCvCustomReportItem> TCvReportTextAggregate::CreateSame() const
{
  return std::make_unique<TCvReportTextAggregate>();
}

void TCvReportTextAggregate::Assign(const TCvCustomReportItem &source)
{
  TCvReportText::Assign(source);
  const auto *aggregate = dynamic_cast<const TCvReportTextAggregate *>(&source);
  if (!aggregate)
    return;
  SetKind(aggregate->FKind);
  SetDisplayFormat(aggregate->FDisplayFormat);
  SetTextFormat(aggregate->FTextFormat);
  SetResetOnFirst(aggregate->FResetOnFirst);
  SetZeroWhenNull(aggregate->FZeroWhenNull);
  // The copy shares the source's aggregate pointer until its own BindData gives it one.
  Aggregate = aggregate->Aggregate;
  FFieldLink.Assign(aggregate->FFieldLink);
}

void TCvReportTextAggregate::BindData(TCvReportDatasets &datasets)
{
  FFieldLink.Bind(datasets);
  TCvReportField *field = FFieldLink.Field;
  if (!field)
    return;
  if (FDisplayFormat.isEmpty())
    SetDisplayFormat(field->GetDisplayFormat());
  // Without a provider there is no aggregate list to join: the text stays.
  TCvReportCustomProvider *provider = field->GetDataset() ? field->GetDataset()->Provider : nullptr;
  if (!provider)
    return;
  // Each bind adds a new aggregate to the provider's list. Kind and ResetOnFirst are copied only
  // here, so later changes to them reach the aggregate only on the next bind.
  Aggregate = provider->GetAggregates().Add(field);
  Aggregate->ResetOnFirst = FResetOnFirst;
  Aggregate->Function = FKind;
}

void TCvReportTextAggregate::EvaluateData()
{
  // If binding found no field or no provider, the text keeps its last value.
  if (!Aggregate)
    return;
  const QString text = FormatNumberValue(FDisplayFormat, FZeroWhenNull, Aggregate->GetValue());
  SetText(ApplyTextFormat(FTextFormat, text));
}

// ---- TCvReportPictureData -------------------------------------------------

TCvReportPictureData::TCvReportPictureData(TCvReportBand *owner) : TCvCustomReportItem(owner)
{
}

std::unique_ptr<TCvCustomReportItem> TCvReportPictureData::CreateSame() const
{
  return std::make_unique<TCvReportPictureData>();
}

void TCvReportPictureData::Assign(const TCvCustomReportItem &source)
{
  TCvCustomReportItem::Assign(source);
  const auto *picture = dynamic_cast<const TCvReportPictureData *>(&source);
  if (!picture)
    return;
  FFieldLink.Assign(picture->FFieldLink);
  FDataPicture.Assign(picture->FDataPicture);
  FPictureFormat.Assign(picture->FPictureFormat);
}

void TCvReportPictureData::BindData(TCvReportDatasets &datasets)
{
  FFieldLink.Bind(datasets);
  // Binds the picture format's own link as well as the item's field link.
  FPictureFormat.Bind(datasets);
}
