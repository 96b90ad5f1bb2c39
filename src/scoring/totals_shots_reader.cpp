#include "scoring/totals_shots_reader.h"

#include "scoring/participant_result.h"
#include "scoring/pooled_statement.h"
#include "scoring/shot_item.h"

namespace
{

using TShotRow = TCompetitionTotalsShots::TShotRow;
using TTotalsRow = TCompetitionTotalsShots::TTotalsRow;

// The columns both readers select after their own leading ones, found once
// per statement.
struct TColumns
{
  int Completed;
  int TotalState;
  int ShootOff;
  int ShotNumber;
  int Shot;
  int InnerTen;
  int XOffset;
  int YOffset;
  int Duration;

  explicit TColumns(TFwQuery &query)
      : Completed(query.FieldIndex(QStringLiteral("Completed"))),
        TotalState(query.FieldIndex(QStringLiteral("TotalState"))),
        ShootOff(query.FieldIndex(QStringLiteral("ShootOff"))),
        ShotNumber(query.FieldIndex(QStringLiteral("ShotNumber"))),
        Shot(query.FieldIndex(QStringLiteral("Shot"))),
        InnerTen(query.FieldIndex(QStringLiteral("InnerTen"))),
        XOffset(query.FieldIndex(QStringLiteral("XOffset"))),
        YOffset(query.FieldIndex(QStringLiteral("YOffset"))),
        Duration(query.FieldIndex(QStringLiteral("Duration")))
  {
  }
};

const QString &ShotColumns()
{
  static const QString columns = QStringLiteral(
      "t.Completed, t.TotalState, t.ShootOff, s.ShotNumber, s.Shot, s.InnerTen, s.XOffset, s.YOffset, "
      "s.Duration");
  return columns;
}

void ReadHeader(const TFwQuery &query, const TColumns &c, TTotalsRow &row)
{
  row.Completed = query.AsBooleanAt(c.Completed);
  row.TotalState = query.AsIntegerAt(c.TotalState);
  row.ShootOffNull = query.IsNullAt(c.ShootOff);
  row.ShootOff = row.ShootOffNull ? 0.0 : query.AsFloatAt(c.ShootOff);
}

// False for the one row of a totals row without shots.
bool ReadShot(const TFwQuery &query, const TColumns &c, TShotRow &shot)
{
  if (query.IsNullAt(c.ShotNumber))
    return false;
  shot.Number = query.AsIntegerAt(c.ShotNumber);
  shot.Value = query.AsFloatAt(c.Shot);
  shot.InnerTen = query.AsBooleanAt(c.InnerTen);
  shot.DurationNull = query.IsNullAt(c.Duration);
  shot.Duration = shot.DurationNull ? 0.0 : query.AsDateTimeAt(c.Duration);
  shot.PositionNull = query.IsNullAt(c.XOffset) || query.IsNullAt(c.YOffset);
  if (!shot.PositionNull)
  {
    shot.XOffset = query.AsFloatAt(c.XOffset);
    shot.YOffset = query.AsFloatAt(c.YOffset);
  }
  return true;
}

void ApplyHeader(const TTotalsRow &row, TParticipantResult &result)
{
  result.SetCompleted(row.Completed);
  result.SetTotalState(row.TotalState);
  if (row.ShootOffNull)
    result.ClearShootOff();
  else
    result.SetShootOff(row.ShootOff);
}

// In any order: each shot goes to its number.
void ApplyShot(const TShotRow &shot, TParticipantResult &result)
{
  TShotItem &item = result.Shots.SetShot(shot.Number, shot.Value, shot.InnerTen);
  if (shot.DurationNull)
    item.ClearDuration();
  else
    item.SetDuration(shot.Duration);
  if (shot.PositionNull)
    item.ClearPosition();
  else
  {
    item.SetXOffset(shot.XOffset);
    item.SetYOffset(shot.YOffset);
  }
}

} // namespace

bool ReadTotalsAndShots(TFwCustomSQLTransaction &transaction, TParticipantResult &result)
{
  result.Shots.Clear();
  static const QString sql =
      QStringLiteral("SELECT %1 FROM Totals t LEFT JOIN Shots s ON (s.ParticipantID = t.ParticipantID AND "
                     "s.TotalNumber = t.TotalNumber) WHERE t.ParticipantID = :ParticipantID AND "
                     "t.TotalNumber = :TotalNumber")
          .arg(ShotColumns());
  TPooledStatement query(transaction, sql);
  query->SetParamAsInteger(QStringLiteral("ParticipantID"), result.GetParticipantID());
  query->SetParamAsInteger(QStringLiteral("TotalNumber"), result.GetTotalNumber());
  query->Open();
  const TColumns columns(*query);
  const bool found = !query->Eof();
  if (found)
  {
    TTotalsRow header;
    ReadHeader(*query, columns, header);
    ApplyHeader(header, result);
  }
  TShotRow shot;
  for (; !query->Eof(); query->Next())
    if (ReadShot(*query, columns, shot))
      ApplyShot(shot, result);
  query->Close();
  return found;
}

void TCompetitionTotalsShots::Read(TFwCustomSQLTransaction &transaction, int competitionID, int totalNumber)
{
  FRows.clear();
  FTotalNumber = totalNumber;
  TPooledStatement query(
      transaction,
      QStringLiteral("SELECT t.ParticipantID, %1 FROM Participants p JOIN Totals t ON (t.ParticipantID = "
                     "p.ParticipantID AND t.TotalNumber = :TotalNumber) LEFT JOIN Shots s ON "
                     "(s.ParticipantID = t.ParticipantID AND s.TotalNumber = t.TotalNumber) WHERE "
                     "p.CompetitionID = :CompetitionID")
          .arg(ShotColumns()));
  query->SetParamAsInteger(QStringLiteral("CompetitionID"), competitionID);
  query->SetParamAsInteger(QStringLiteral("TotalNumber"), totalNumber);
  query->Open();
  const TColumns columns(*query);
  const int participantColumn = query->FieldIndex(QStringLiteral("ParticipantID"));
  TShotRow shot;
  int current = 0;
  TTotalsRow *row = nullptr;
  for (; !query->Eof(); query->Next())
  {
    const int participant = query->AsIntegerAt(participantColumn);
    if (!row || participant != current)
    {
      current = participant;
      const auto inserted = FRows.try_emplace(participant);
      row = &inserted.first->second;
      if (inserted.second)
        ReadHeader(*query, columns, *row);
    }
    if (ReadShot(*query, columns, shot))
      row->Shots.push_back(shot);
  }
  query->Close();
}

bool TCompetitionTotalsShots::Fill(TParticipantResult &result) const
{
  result.Shots.Clear();
  if (result.GetTotalNumber() != FTotalNumber)
    return false;
  const auto found = FRows.find(result.GetParticipantID());
  if (found == FRows.end())
    return false;
  ApplyHeader(found->second, result);
  for (const TShotRow &shot : found->second.Shots)
    ApplyShot(shot, result);
  return true;
}
