#include "scoring/calculate_links.h"

#include "framework/number_format.h"
#include "framework/sql_transaction.h"
#include "scoring/participant_calculate_totals.h"
#include "scoring/participant_result.h"
#include "scoring/pooled_statement.h"
#include "scoring/shot_item.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace
{
// (link position, participant) of the rows of a link query whose three
// parameters are all the source.
std::vector<std::pair<int, int>> LinkRows(TFwCustomSQLTransaction &transaction, const QString &sql,
                                          int source)
{
  std::vector<std::pair<int, int>> rows;
  TPooledStatement query(transaction, sql);
  query->SetParamAsInteger(QStringLiteral("ParticipantID1"), source);
  query->SetParamAsInteger(QStringLiteral("ParticipantID2"), source);
  query->SetParamAsInteger(QStringLiteral("ParticipantID3"), source);
  for (query->Open(); !query->Eof(); query->Next())
    rows.emplace_back(query->AsInteger(QStringLiteral("LinkPos")),
                      query->AsInteger(QStringLiteral("ParticipantID")));
  query->Close();
  return rows;
}
} // namespace

TCalculateLinks::TCalculateLinks(TCompetitionManagement *holder, TVnCompetitionCache *cache)
    : FHolder(holder), FCache(cache)
{
}

TCalculateLinks::~TCalculateLinks() = default;

void TCalculateLinks::Execute(TFwCustomSQLTransaction &transaction, int participantID, int totalNumber)
{
  FSourceLoaded = false;
  FParticipantID = participantID;
  FTotalNumber = totalNumber;

  // Participants that link to the source hold its shots as their part n.
  for (const auto &[linkPos, target] : LinkRows(
           transaction,
           QStringLiteral("SELECT 1 AS LinkPos, ParticipantID FROM Participants WHERE LinkParticipantID1 = "
                          ":ParticipantID1 UNION ALL SELECT 2, ParticipantID FROM Participants WHERE "
                          "LinkParticipantID2 = :ParticipantID2 UNION ALL SELECT 3, ParticipantID FROM "
                          "Participants WHERE LinkParticipantID3 = :ParticipantID3 ORDER BY 1, 2 "),
           participantID))
    CopyLinkedShots(transaction, target, 1, linkPos);

  // Participants the source links to get its part n as their shots.
  for (const auto &[linkPos, target] :
       LinkRows(transaction,
                QStringLiteral(
                    "SELECT 1 AS LinkPos, LinkParticipantID1 AS ParticipantID FROM Participants WHERE "
                    "ParticipantID = :ParticipantID1 and LinkParticipantID1 IS NOT NULL UNION ALL SELECT "
                    "2, LinkParticipantID2 FROM Participants WHERE ParticipantID = :ParticipantID2 and "
                    "LinkParticipantID2 IS NOT NULL UNION ALL SELECT 3, LinkParticipantID3 FROM "
                    "Participants WHERE ParticipantID = :ParticipantID3 and LinkParticipantID3 IS NOT "
                    "NULL ORDER BY 1, 2 "),
                participantID))
    CopyLinkedShots(transaction, target, linkPos, 1);
}

TCalculateLinks::TShotCounts TCalculateLinks::GetShotCounts(TFwCustomSQLTransaction &transaction,
                                                            int participantID)
{
  TShotCounts counts;
  TPooledStatement query(
      transaction, QStringLiteral("SELECT ca.PersonalShots, ca.TeamShots, cd.MultiDiscipline FROM "
                                  "Participants p  JOIN Classes cl ON (cl.ClassID = p.ClassID)  JOIN "
                                  "Categories ca ON (ca.CategoryID = cl.CategoryID)  JOIN "
                                  "CompetitionDisciplines cd ON (cd.CompetitionDisciplineID = "
                                  "ca.CompetitionDisciplineID) WHERE p.ParticipantID = :ParticipantID "));
  query->SetParamAsInteger(QStringLiteral("ParticipantID"), participantID);
  query->Open();
  if (!query->Eof())
  {
    counts.Found = true;
    counts.PersonalShots = query->AsInteger(QStringLiteral("PersonalShots"));
    counts.TeamShots = query->AsInteger(QStringLiteral("TeamShots"));
    counts.MultiDiscipline = query->AsInteger(QStringLiteral("MultiDiscipline"));
  }
  query->Close();
  return counts;
}

void TCalculateLinks::LoadSource(TFwCustomSQLTransaction &transaction)
{
  if (FSourceLoaded)
    return;
  // A source without a class row keeps the counts of an earlier run rather
  // than copying nothing.
  const TShotCounts counts = GetShotCounts(transaction, FParticipantID);
  if (counts.Found)
  {
    FSourcePersonalShots = counts.PersonalShots;
    FSourceTeamShots = counts.TeamShots;
  }
  if (!FSourceResult)
    FSourceResult = std::make_unique<TParticipantResult>();
  // No shots of an earlier source when this one has no totals row.
  FSourceResult->Reset();
  FSourceResult->SetParticipantID(FParticipantID);
  FSourceResult->SetTotalNumber(FTotalNumber);
  transaction.Load(*FSourceResult);
  FSourceResult->LoadShots();
  FSourceLoaded = true;
}

void TCalculateLinks::CopyLinkedShots(TFwCustomSQLTransaction &transaction, int target, int sourcePart,
                                      int targetPart)
{
  if (target == FParticipantID)
    return;
  LoadSource(transaction);

  TParticipantResult result;
  result.SetParticipantID(target);
  result.SetTotalNumber(FTotalNumber);
  transaction.Load(result);
  result.LoadShots();

  const TShotCounts counts = GetShotCounts(transaction, target);
  const int parts = counts.Found ? counts.MultiDiscipline + 1 : 0;
  const int stride = std::max(FSourcePersonalShots, FSourceTeamShots);
  const int perPart = std::max(counts.PersonalShots, counts.TeamShots);
  const int count = std::min(perPart, stride);
  if (count <= 0)
    return;

  // The part mirrors the source: a shot the source no longer has (beyond
  // its list) is emptied here too, so removing a source's shots removes
  // their copies.
  const TShotList &source = FSourceResult->Shots;
  const int sourceFirst = (sourcePart - 1) * stride + 1;
  const int targetFirst = count * (targetPart - 1) + 1;
  for (int k = 0; k < count; ++k)
  {
    const int from = sourceFirst + k;
    const int to = targetFirst + k;
    if (from < source.GetCount())
      result.Shots.EnsureShot(to).Assign(source.GetShot(from));
    else if (to < result.Shots.GetCount())
      result.Shots.GetShot(to).SetEmpty(true);
  }
  result.SaveShots();

  const int planned = perPart * parts;
  const int filled = result.Shots.CountShots(1, planned);
  result.SetCompleted(filled >= planned);
  const TDateTime now = Now();
  if (result.IsNew())
  {
    result.SetCreated(now);
    result.SetModified(now);
    result.SetPrinted(false);
  }
  else
    result.SetModified(now);
  if (filled == 0)
    result.MarkDeleted();
  transaction.Store(result);

  TParticipantCalculateTotals calculation(FHolder, FCache);
  calculation.Execute(transaction, target, FTotalNumber);
}
