/*
 * Holds the teams to be placed as owned objects, and each team loads its participants through a
 * TeamID relation. PutWomanFirst reuses one prepared query to read the sex of the first member of
 * each two-person team. Shuffle draws a random order and then re-sequences it so that consecutive
 * teams avoid sharing a club.
 */
#include "setup/program_teams.h"

#include "framework/container.h"
#include "framework/query.h"
#include "framework/sql_transaction.h"
#include "setup/random_source.h"

TProgramTeam::TProgramTeam()
{
  GetRelations().AddRelation(QStringLiteral("Participants"), FwClassOf<TParticipantBO>(),
                             {QStringLiteral("TeamID")}, {QStringLiteral("TeamID")},
                             QStringLiteral("ParticipantID"));
}

TFwCustomContainer &TProgramTeam::GetParticipants() const
{
  return *GetRelations().RelationByName(u"Participants")->GetContainer();
}

TParticipantBO *TProgramTeam::GetParticipant(int index) const
{
  return GetParticipants().ItemAs<TParticipantBO>(index);
}

int TProgramTeam::GetParticipantCount() const
{
  return GetParticipants().GetCount();
}

TProgramTeam *TProgramTeams::AddNew()
{
  FItems.push_back(std::make_unique<TProgramTeam>());
  return FItems.back().get();
}

std::unique_ptr<TProgramTeam> TProgramTeams::Extract(int index)
{
  // at throws std::out_of_range on a bad index before anything is moved; the emptied slot is then
  // erased, so later teams shift down by one.
  std::unique_ptr<TProgramTeam> team = std::move(FItems.at(static_cast<size_t>(index)));
  FItems.erase(FItems.begin() + index);
  return team;
}

void TProgramTeams::PutWomanFirst(TFwCustomSQLTransaction &transaction)
{
  std::unique_ptr<TFwQuery> query =
      transaction.CreateQuery(QStringLiteral("SELECT s.Sex FROM Shooters s WHERE s.ShooterID = :ShooterID"));
  for (const auto &team : FItems)
  {
    if (team->GetParticipantCount() != 2)
      continue;
    transaction.SetParamAsInteger(*query, QStringLiteral("ShooterID"),
                                  team->GetParticipant(0)->GetShooterID());
    query->Open();
    // A missing shooter row yields an empty string, which is not "F", so that pair is swapped as
    // well.
    const QString sex = query->Eof() ? QString() : query->AsString(QStringLiteral("Sex")).trimmed();
    query->Close();
    if (sex != QLatin1String("F"))
      team->GetParticipants().Move(0, 1);
  }
}

void TProgramTeams::Shuffle(TVnRandomSource &random)
{
  std::vector<std::unique_ptr<TProgramTeam>> scratch;
  // Each draw is a uniform index into the shrinking list, so scratch ends up as a random
  // permutation of the teams.
  while (!FItems.empty())
    scratch.push_back(Extract(random.Random(Count())));

  size_t i = 0;
  bool hasPrevious = false;
  int previousClub = 0;
  while (!scratch.empty())
  {
    const int club = scratch[i]->GetClubID();
    // The last two candidates are always taken in turn, so the bound keeps a
    // seeded run the same as the program has always placed it.
    if (hasPrevious && i + 2 < scratch.size() && club == previousClub)
    {
      // Example: with scratch clubs A, A, B, C and previous club A, indexes 0 and 1 are passed
      // over (2 < 4, 3 < 4), and B at index 2 is taken.
      ++i;
      continue;
    }
    FItems.push_back(std::move(scratch[i]));
    scratch.erase(scratch.begin() + static_cast<std::ptrdiff_t>(i));
    hasPrevious = true;
    previousClub = club;
    i = 0;
  }
}
