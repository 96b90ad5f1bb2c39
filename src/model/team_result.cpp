#include "model/team_result.h"

#include "framework/container.h"

namespace
{
const QString SeriesRelation = QStringLiteral("TeamSeries");
const QString ParticipantsRelation = QStringLiteral("TeamParticipants");
} // namespace

TTeamResult::TTeamResult()
{
  GetRelations().AddRelation(SeriesRelation, FwClassOf<TTeamSerieBO>(), {QStringLiteral("TeamID")},
                             {QStringLiteral("TeamID")}, QStringLiteral("SerieNumber ASC"));
  GetRelations().AddRelation(ParticipantsRelation, FwClassOf<TTeamTotalParticipantBO>(),
                             {QStringLiteral("TeamID")}, {QStringLiteral("TeamID")}, QString());
}

TTeamSerieBO *TTeamResult::AddSerie()
{
  return GetRelations().RelationByName(SeriesRelation)->GetContainer()->AddAs<TTeamSerieBO>();
}

int TTeamResult::GetSerieCount() const
{
  return GetRelations().RelationByName(SeriesRelation)->GetContainer()->GetCount();
}

TTeamSerieBO *TTeamResult::GetSerie(int index) const
{
  return GetRelations().RelationByName(SeriesRelation)->GetContainer()->ItemAs<TTeamSerieBO>(index);
}

TTeamTotalParticipantBO *TTeamResult::AddParticipant()
{
  return GetRelations()
      .RelationByName(ParticipantsRelation)
      ->GetContainer()
      ->AddAs<TTeamTotalParticipantBO>();
}

int TTeamResult::GetParticipantCount() const
{
  return GetRelations().RelationByName(ParticipantsRelation)->GetContainer()->GetCount();
}

TTeamTotalParticipantBO *TTeamResult::GetParticipant(int index) const
{
  return GetRelations()
      .RelationByName(ParticipantsRelation)
      ->GetContainer()
      ->ItemAs<TTeamTotalParticipantBO>(index);
}
