#include "scoring/result_list_model.h"

QString TFinalItem::GetShot(int number) const
{
  if (number < 1 || number >= static_cast<int>(Shots.size()))
    return QString();
  return Shots.at(static_cast<size_t>(number));
}

void TFinalItem::SetShot(int number, const QString &text)
{
  if (number >= 1 && number < static_cast<int>(Shots.size()))
    Shots.at(static_cast<size_t>(number)) = text;
}

void TStageList::Assign(const TStageList &other)
{
  Clear();
  for (int i = 0; i < other.GetCount(); ++i)
    Add()->Assign(*other.GetItem(i));
}

QString TTeamItem::GetParticipantNames() const
{
  QStringList names;
  for (int i = 0; i < Members.GetCount(); ++i)
    names << Members.GetItem(i)->Name;
  return names.join(QStringLiteral(" / "));
}

bool TPersonalList::IsSingleClub() const
{
  for (int i = 1; i < GetCount(); ++i)
    if (GetItem(i)->ClubID != GetItem(0)->ClubID)
      return false;
  return true;
}

bool TPersonalList::HasFinalRows() const
{
  for (int i = 0; i < GetCount(); ++i)
    if (GetItem(i)->Final.Present)
      return true;
  return false;
}

namespace
{

std::array<QString *, 5> Scores(TDivisorItem &item)
{
  return {&item.DivisorScore, &item.DivisorScore2, &item.DivisorScore3, &item.DivisorScore4,
          &item.DivisorScore5};
}

// How many leading scores (of the first four) two rows share.
int SharedScores(TDivisorItem &a, TDivisorItem &b)
{
  const auto x = Scores(a);
  const auto y = Scores(b);
  int count = 0;
  while (count < 4 && *x.at(static_cast<size_t>(count)) == *y.at(static_cast<size_t>(count)))
    ++count;
  return count;
}

} // namespace

void TDivisorList::ClearNeedlessDivisorScores()
{
  for (int i = 0; i < GetCount(); ++i)
  {
    TDivisorItem &row = *GetItem(i);
    const int before = i > 0 ? SharedScores(row, *GetItem(i - 1)) : 0;
    const int after = i + 1 < GetCount() ? SharedScores(row, *GetItem(i + 1)) : 0;
    const int need = std::max(before, after);
    const auto scores = Scores(row);
    for (int k = 1; k <= 4; ++k)
      if (need < k)
        scores.at(static_cast<size_t>(k))->clear();
  }
}

TDisciplineItem *TDisciplineList::FindOrAdd(const QString &description, const QString &disciplineCode,
                                            int disciplineID, int competitionDisciplineID,
                                            bool multiDiscipline)
{
  for (int i = 0; i < GetCount(); ++i)
  {
    TDisciplineItem *item = GetItem(i);
    if (item->Description == description && item->DisciplineCode == disciplineCode)
      return item;
  }
  TDisciplineItem *item = Add();
  item->Description = description;
  item->DisciplineCode = disciplineCode;
  item->DisciplineID = disciplineID;
  item->CompetitionDisciplineID = competitionDisciplineID;
  item->MultiDiscipline = multiDiscipline;
  return item;
}

int TMonitorFinalList::GetRank(int participantID) const
{
  for (int i = 0; i < GetCount(); ++i)
  {
    const TMonitorFinalItem *item = GetItem(i);
    if (item->ParticipantID != participantID)
      continue;
    bool ok = false;
    const int rank = item->Rank.toInt(&ok);
    return ok ? rank : -1;
  }
  return -1;
}
