#include "model/personal_result.h"

#include "framework/container.h"

namespace
{
const QString SeriesRelation = QStringLiteral("PersonalSeries");
}

TPersonalResult::TPersonalResult()
{
  GetRelations().AddRelation(SeriesRelation, FwClassOf<TPersonalSerieBO>(), {QStringLiteral("ParticipantID")},
                             {QStringLiteral("ParticipantID")}, QStringLiteral("SerieNumber ASC"));
}

TPersonalSerieBO *TPersonalResult::AddSerie()
{
  return GetRelations().RelationByName(SeriesRelation)->GetContainer()->AddAs<TPersonalSerieBO>();
}

int TPersonalResult::GetSerieCount() const
{
  return GetRelations().RelationByName(SeriesRelation)->GetContainer()->GetCount();
}

TPersonalSerieBO *TPersonalResult::GetSerie(int index) const
{
  return GetRelations().RelationByName(SeriesRelation)->GetContainer()->ItemAs<TPersonalSerieBO>(index);
}
