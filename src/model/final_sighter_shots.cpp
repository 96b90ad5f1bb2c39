#include "model/final_sighter_shots.h"

TFinalSighterShots::TFinalSighterShots() : TFwCustomContainer(FwClassOf<TFinalSighterShotBO>())
{
  RebuildFilter();
}

void TFinalSighterShots::SetFinalID(int value)
{
  if (value == FFinalID)
    return;
  FFinalID = value;
  RebuildFilter();
}

void TFinalSighterShots::SetFinalNumber(int value)
{
  if (value == FFinalNumber)
    return;
  FFinalNumber = value;
  RebuildFilter();
}

void TFinalSighterShots::RebuildFilter()
{
  TFwFilter &filter = GetFilter();
  filter.GetRoot().Clear();
  filter.GetRoot().SetOperator(TFwBooleanOperator::And);
  filter.GetRoot().AddColumnEquals(QStringLiteral("FinalID"), FFinalID);
  filter.GetRoot().AddColumnEquals(QStringLiteral("FinalNumber"), FFinalNumber);
  filter.SetActive(true);
  filter.Changed();
}

void TFinalSighterShots::AfterLoad()
{
  TFwCustomContainer::AfterLoad();
  Sort(QStringLiteral("ShotNumber ASC"));
}

void TFinalSighterShots::Assign(const TFwCustomContainer &other)
{
  TFwCustomContainer::Assign(other);
  if (const auto *source = dynamic_cast<const TFinalSighterShots *>(&other))
  {
    FFinalID = source->FFinalID;
    FFinalNumber = source->FFinalNumber;
  }
}
