#include "scoring/unlimited_serie_result.h"

#include "framework/container.h"
#include "scoring/serie_shot_rows.h"

namespace
{
const QString ShotsRelation = QStringLiteral("UnlimitedSerieShots");
}

TUnlimitedSerieResult::TUnlimitedSerieResult()
{
  const QStringList keys{QStringLiteral("ParticipantID"), QStringLiteral("SerieNumber")};
  GetRelations().AddRelation(ShotsRelation, FwClassOf<TUnlimitedSerieShotBO>(), keys, keys,
                             QStringLiteral("ShotNumber ASC"));
  FShots = std::make_unique<TShotList>();
}

TUnlimitedSerieResult::~TUnlimitedSerieResult() = default;

TFwCustomContainer &TUnlimitedSerieResult::ShotRows() const
{
  return *GetRelations().RelationByName(ShotsRelation)->GetContainer();
}

void TUnlimitedSerieResult::BeforeStore()
{
  TUnlimitedSerieBO::BeforeStore();
  TFwCustomContainer &rows = ShotRows();
  for (int i = 0; i < rows.GetCount(); ++i)
  {
    auto *row = rows.ItemAs<TUnlimitedSerieShotBO>(i);
    if (row->IsDeleted())
      continue;
    row->SetParticipantID(GetParticipantID());
    row->SetSerieNumber(GetSerieNumber());
  }
}

int TUnlimitedSerieResult::GetShotCount() const
{
  return ShotRows().GetCount();
}

TUnlimitedSerieShotBO *TUnlimitedSerieResult::GetShotRow(int index) const
{
  return ShotRows().ItemAs<TUnlimitedSerieShotBO>(index);
}

TUnlimitedSerieShotBO *TUnlimitedSerieResult::AddShotRow()
{
  return ShotRows().AddAs<TUnlimitedSerieShotBO>();
}

void TUnlimitedSerieResult::LoadShots()
{
  LoadSerieShotRows<TUnlimitedSerieShotBO>(ShotRows(), *FShots,
                                           [](const TUnlimitedSerieShotBO &, TShotItem &) {});
}

void TUnlimitedSerieResult::SaveShots()
{
  SaveSerieShotRows<TUnlimitedSerieShotBO>(
      ShotRows(), *FShots,
      [this](int n)
      {
        TUnlimitedSerieShotBO *row = AddShotRow();
        row->SetParticipantID(GetParticipantID());
        row->SetSerieNumber(GetSerieNumber());
        row->SetShotNumber(n);
        return row;
      },
      [](TUnlimitedSerieShotBO &, const TShotItem &) {});
}
