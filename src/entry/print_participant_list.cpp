/*
 * Describes the start list to the participant-list base: the field names read from each row, the
 * job title, and where each field stands, and then the captions above those columns. The
 * constructor passes the layout to the base and then loads the captions. CaptionColumns is called
 * through the base once the captions are loaded.
 */
#include "entry/print_participant_list.h"

#include "app/language_lazy_value_lookup.h"
#include "app/language_manager.h"

namespace
{
// Eleven field names are read, but only seven have a placed entry; PersonalShots, TeamNumber,
// TeamCategoryClassCode and TeamShots have none. The numbers of each entry go with the matching
// caption entries below.
TPrintPanelParticipantList::TLayout StartListLayout()
{
  return {QStringLiteral("ParticipantList"),
          {QStringLiteral("Startnumber"), QStringLiteral("ShooterText"), QStringLiteral("ClubText"),
           QStringLiteral("Lane"), QStringLiteral("DisciplineCode"),
           QStringLiteral("PersonalCategoryClassCode"), QStringLiteral("TeamName"),
           QStringLiteral("PersonalShots"), QStringLiteral("TeamNumber"),
           QStringLiteral("TeamCategoryClassCode"), QStringLiteral("TeamShots")},
          QStringLiteral("Participant list"),
          false,
          {
              {QStringLiteral("Startnumber"), 0, 8, 2},
              {QStringLiteral("ShooterText"), 10, 34, 0},
              {QStringLiteral("ClubText"), 46, 44, 0},
              {QStringLiteral("Lane"), 92, 18, 2},
              {QStringLiteral("DisciplineCode"), 112, 18, 0},
              {QStringLiteral("PersonalCategoryClassCode"), 132, 20, 0},
              {QStringLiteral("TeamName"), 154, 38, 0},
          }};
}
} // namespace

TPrintParticipantList::TPrintParticipantList() : TPrintPanelParticipantList(StartListLayout())
{
  LoadTexts();
}

void TPrintParticipantList::LoadTexts()
{
  // The language manager must be set before the first GetText, so every caption comes in the
  // output language rather than in the lookup's default one.
  TLanguageLazyValueLookup lookup(QStringLiteral("reports.ParticipantList"));
  lookup.SetLanguageManager(OutputLanguageManager());
  // Each key is looked up under "reports.ParticipantList". The second argument is a ">"-prefixed
  // key of the general section.
  FTexts.StartNumber = lookup.GetText("StartNumber", QStringLiteral(">general.StartnumberAbbreviation"));
  FTexts.Name = lookup.GetText("Name", QStringLiteral(">general.Name"));
  FTexts.Association = lookup.GetText("Association", QStringLiteral(">general.Association"));
  FTexts.Lane = lookup.GetText("Lane", QStringLiteral(">general.Lane"));
  FTexts.Discipline = lookup.GetText("Discipline", QStringLiteral(">general.Discipline"));
  FTexts.Individual = lookup.GetText("Individual", QStringLiteral(">general.Individual"));
  FTexts.Team = lookup.GetText("Team", QStringLiteral(">general.Team"));
}

// From the club column on, the captions use the same numbers as the data columns. The first two
// are split differently: 0/18 and 20/24 here, against 0/8 and 10/34 in the layout.
std::vector<TPrintPanelParticipantList::TColumn> TPrintParticipantList::CaptionColumns() const
{
  return {
      {FTexts.StartNumber, 0, 18, 0}, {FTexts.Name, 20, 24, 0},        {FTexts.Association, 46, 44, 0},
      {FTexts.Lane, 92, 18, 2},       {FTexts.Discipline, 112, 18, 0}, {FTexts.Individual, 132, 20, 0},
      {FTexts.Team, 154, 38, 0},
  };
}
