#include "scoring/totals_shots_reader.h"

#include "scoring/participant_result.h"
#include "scoring/pooled_statement.h"
#include "scoring/shot_item.h"

bool ReadTotalsAndShots(TFwCustomSQLTransaction &transaction, TParticipantResult &result)
{
  static const QString completed = QStringLiteral("Completed");
  static const QString totalState = QStringLiteral("TotalState");
  static const QString shootOff = QStringLiteral("ShootOff");
  static const QString shotNumber = QStringLiteral("ShotNumber");
  static const QString shot = QStringLiteral("Shot");
  static const QString innerTen = QStringLiteral("InnerTen");
  static const QString xOffset = QStringLiteral("XOffset");
  static const QString yOffset = QStringLiteral("YOffset");
  static const QString duration = QStringLiteral("Duration");

  result.Shots.Clear();
  TPooledStatement query(
      transaction,
      QStringLiteral("SELECT t.Completed, t.TotalState, t.ShootOff, s.ShotNumber, s.Shot, "
                     "s.InnerTen, s.XOffset, s.YOffset, s.Duration FROM Totals t LEFT JOIN Shots "
                     "s ON (s.ParticipantID = t.ParticipantID AND s.TotalNumber = t.TotalNumber) "
                     "WHERE t.ParticipantID = :ParticipantID AND t.TotalNumber = :TotalNumber"));
  query->SetParamAsInteger(QStringLiteral("ParticipantID"), result.GetParticipantID());
  query->SetParamAsInteger(QStringLiteral("TotalNumber"), result.GetTotalNumber());
  query->Open();
  const bool found = !query->Eof();
  if (found)
  {
    result.SetCompleted(query->AsBoolean(completed));
    result.SetTotalState(query->AsInteger(totalState));
    if (query->IsNull(shootOff))
      result.ClearShootOff();
    else
      result.SetShootOff(query->AsFloat(shootOff));
  }
  // In any order: each shot goes to its number.
  for (; !query->Eof(); query->Next())
  {
    // The one row of a totals row without shots.
    if (query->IsNull(shotNumber))
      continue;
    TShotItem &item =
        result.Shots.SetShot(query->AsInteger(shotNumber), query->AsFloat(shot), query->AsBoolean(innerTen));
    if (query->IsNull(duration))
      item.ClearDuration();
    else
      item.SetDuration(query->AsDateTime(duration));
    if (query->IsNull(xOffset) || query->IsNull(yOffset))
      item.ClearPosition();
    else
    {
      item.SetXOffset(query->AsFloat(xOffset));
      item.SetYOffset(query->AsFloat(yOffset));
    }
  }
  query->Close();
  return found;
}
