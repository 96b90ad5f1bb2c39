#include "scoring/extra_series.h"

TExtraSeries::TExtraSeries(const TFwObjectClass *itemClass, const QString &sortText)
    : TFwCustomContainer(itemClass), FSortText(sortText)
{
  RebuildFilter();
}

void TExtraSeries::AfterLoad()
{
  TFwCustomContainer::AfterLoad();
  if (!FSortText.isEmpty())
    Sort(FSortText);
}

void TExtraSeries::Assign(const TFwCustomContainer &other)
{
  TFwCustomContainer::Assign(other);
  if (const auto *o = dynamic_cast<const TExtraSeries *>(&other))
  {
    FParticipantID = o->FParticipantID;
    FSortText = o->FSortText;
  }
}

void TExtraSeries::SetParticipantID(int value)
{
  if (value == FParticipantID)
    return;
  FParticipantID = value;
  RebuildFilter();
}

void TExtraSeries::RebuildFilter()
{
  TFwFilter &filter = GetFilter();
  filter.GetRoot().Clear();
  const auto addEquality = [&filter](const QString &column, const QVariant &value)
  {
    TFwFilterComparison *comparison = filter.GetRoot().AddComparison(TFwComparisonOperator::Equal);
    comparison->GetLeft().SetKind(TFwExpressionKind::Text);
    comparison->GetLeft().SetValue(column);
    comparison->GetRight().SetKind(TFwExpressionKind::Param);
    comparison->GetRight().SetValue(value);
  };
  if (FParticipantID > 0)
    addEquality(QStringLiteral("ParticipantID"), FParticipantID);
  addEquality(QStringLiteral("DerivedSerie"), 0);
  filter.SetActive(true);
  filter.Changed();
}
