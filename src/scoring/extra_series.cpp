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
  if (FParticipantID > 0)
    filter.GetRoot().AddColumnEquals(QStringLiteral("ParticipantID"), FParticipantID);
  filter.GetRoot().AddColumnEquals(QStringLiteral("DerivedSerie"), 0);
  filter.SetActive(true);
  filter.Changed();
}
