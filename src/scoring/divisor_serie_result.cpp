#include "scoring/divisor_serie_result.h"

#include "framework/container.h"
#include "scoring/serie_shot_rows.h"

namespace
{
const QString ShotsRelation = QStringLiteral("DivisorSerieShots");
}

TDivisorSerieResult::TDivisorSerieResult()
{
  const QStringList keys{QStringLiteral("DivisorSerieID")};
  GetRelations().AddRelation(ShotsRelation, FwClassOf<TDivisorSerieShotBO>(), keys, keys,
                             QStringLiteral("ShotNumber ASC"));
  FShots = std::make_unique<TShotList>();
}

TDivisorSerieResult::~TDivisorSerieResult() = default;

TFwCustomContainer &TDivisorSerieResult::ShotRows() const
{
  return *GetRelations().RelationByName(ShotsRelation)->GetContainer();
}

void TDivisorSerieResult::BeforeStore()
{
  TDivisorSerieBO::BeforeStore();
  const TDivisorSerieShotBO *best = nullptr;
  TFwCustomContainer &rows = ShotRows();
  for (int i = 0; i < rows.GetCount(); ++i)
  {
    auto *row = rows.ItemAs<TDivisorSerieShotBO>(i);
    if (row->IsDeleted())
      continue;
    row->SetDivisorSerieID(GetDivisorSerieID());
    if (!row->IsDivisorScoreNull() && (!best || row->GetDivisorScore() < best->GetDivisorScore()))
      best = row;
  }
  if (best)
    SetBestDivisorScore(best->GetDivisorScore());
  else
    ClearBestDivisorScore();
}

int TDivisorSerieResult::GetShotCount() const
{
  return ShotRows().GetCount();
}

TDivisorSerieShotBO *TDivisorSerieResult::GetShotRow(int index) const
{
  return ShotRows().ItemAs<TDivisorSerieShotBO>(index);
}

TDivisorSerieShotBO *TDivisorSerieResult::AddShotRow()
{
  return ShotRows().AddAs<TDivisorSerieShotBO>();
}

void TDivisorSerieResult::LoadShots()
{
  LoadSerieShotRows<TDivisorSerieShotBO>(ShotRows(), *FShots,
                                         [](const TDivisorSerieShotBO &row, TShotItem &shot)
                                         {
                                           if (row.IsDivisorScoreNull())
                                             shot.ClearDivisor();
                                           else
                                             shot.SetDivisor(row.GetDivisorScore());
                                         });
}

void TDivisorSerieResult::SaveShots()
{
  SaveSerieShotRows<TDivisorSerieShotBO>(
      ShotRows(), *FShots,
      [this](int n)
      {
        TDivisorSerieShotBO *row = AddShotRow();
        row->SetDivisorSerieID(GetDivisorSerieID());
        row->SetShotNumber(n);
        return row;
      },
      [](TDivisorSerieShotBO &row, const TShotItem &shot)
      {
        if (shot.DivisorNull)
          row.ClearDivisorScore();
        else
          row.SetDivisorScore(shot.Divisor);
      });
}
