#include "scoring/final_results.h"

#include "framework/container.h"
#include "scoring/shot_item.h"

namespace
{
// Final, sighting and shoot-off shot rows offer the same accessors.
template <class TRow> void AddRowToList(const TRow &row, bool hasValue, TShotList &list)
{
  const int number = row.GetShotNumber();
  if (!hasValue)
  {
    list.EnsureShot(number);
    return;
  }
  TShotItem &shot = list.SetShot(number, row.GetShot(), row.GetInnerTen());
  if (row.IsDurationNull())
    shot.ClearDuration();
  else
    shot.SetDuration(row.GetDuration());
  if (row.IsXOffsetNull() || row.IsYOffsetNull())
    shot.ClearPosition();
  else
  {
    shot.SetXOffset(row.GetXOffset());
    shot.SetYOffset(row.GetYOffset());
  }
}
} // namespace

TFinalResults::TFinalResults()
{
  GetRelations().AddRelation(QStringLiteral("FinalSighterShots"), FwClassOf<TFinalSighterShotBO>(),
                             {QStringLiteral("FinalID"), QStringLiteral("FinalNumber")},
                             {QStringLiteral("FinalID"), QStringLiteral("FinalNumber")}, QString());
}

TFinalResults::~TFinalResults() = default;

TFwCustomContainer &TFinalResults::GetSighterShots() const
{
  return *GetRelations().RelationByName(u"FinalSighterShots")->GetContainer();
}

int TFinalResults::GetSighterShotCount() const
{
  return GetSighterShots().GetCount();
}

TFinalSighterShotBO *TFinalResults::GetSighterShot(int index) const
{
  return GetSighterShots().ItemAs<TFinalSighterShotBO>(index);
}

void TFinalResults::BuildShotLists()
{
  Shots.Clear();
  for (int i = 0; i < GetShotCount(); ++i)
  {
    const TFinalShotBO *row = GetShot(i);
    AddRowToList(*row, !row->IsShotNull(), Shots);
  }
  SighterShots.Clear();
  for (int i = 0; i < GetSighterShotCount(); ++i)
  {
    const TFinalSighterShotBO *row = GetSighterShot(i);
    AddRowToList(*row, !row->FieldByName(u"Shot").IsNull(), SighterShots);
  }
}

void TFinalResults::AfterLoad()
{
  TFinalTotal::AfterLoad();
  GetSighterShots().Sort(QStringLiteral("ShotNumber ASC"));
}

void TFinalResults::Assign(const TFwCustomObject &other)
{
  TFinalTotal::Assign(other);
  if (const auto *source = dynamic_cast<const TFinalResults *>(&other))
  {
    Shots.Assign(source->Shots);
    SighterShots.Assign(source->SighterShots);
  }
}
