/*
 * The club participant list is the panel participant list given a fixed layout and captions in the
 * output language. The layout names the report ("ClubParticipantList"), eleven dataset fields, a
 * title and six placed columns: club, shooter, start number, discipline code, personal category
 * and class code, and team name. The captions are loaded once in the constructor and returned by
 * CaptionColumns over the same six columns, so each caption sits above its column.
 */
#include "reports/print_club_participant_list.h"

#include "app/language_lazy_value_lookup.h"
#include "app/language_manager.h"

namespace
{
TPrintPanelParticipantList::TLayout ClubListLayout()
{
  // Only six of the eleven named fields get a column here. Each column is given as field name,
  // left, width and a last value, which is 2 only for the start number.
  return {QStringLiteral("ClubParticipantList"),
          {QStringLiteral("ClubText"), QStringLiteral("ShooterText"), QStringLiteral("Startnumber"),
           QStringLiteral("DisciplineCode"), QStringLiteral("PersonalCategoryClassCode"),
           QStringLiteral("PersonalShots"), QStringLiteral("TeamName"), QStringLiteral("TeamNumber"),
           QStringLiteral("TeamCategoryClassCode"), QStringLiteral("TeamShots"), QStringLiteral("Lane")},
          QStringLiteral("Club participant list"),
          true,
          {
              {QStringLiteral("ClubText"), 0, 44, 0},
              {QStringLiteral("ShooterText"), 46, 34, 0},
              {QStringLiteral("Startnumber"), 82, 8, 2},
              {QStringLiteral("DisciplineCode"), 92, 18, 0},
              {QStringLiteral("PersonalCategoryClassCode"), 112, 20, 0},
              {QStringLiteral("TeamName"), 134, 55, 0},
          }};
}
} // namespace

TPrintClubParticipantList::TPrintClubParticipantList() : TPrintPanelParticipantList(ClubListLayout())
{
  // The texts must be loaded before the panel asks for CaptionColumns, which reads FTexts.
  LoadTexts();
}

void TPrintClubParticipantList::LoadTexts()
{
  TLanguageLazyValueLookup lookup(QStringLiteral("reports.ClubParticipantList"));
  lookup.SetLanguageManager(OutputLanguageManager());
  FTexts.Association = lookup.GetText("Association", QStringLiteral(">general.Association"));
  FTexts.Name = lookup.GetText("Name", QStringLiteral(">general.Name"));
  FTexts.StartNumber = lookup.GetText("StartNumber", QStringLiteral(">general.StartnumberAbbreviation"));
  // The key's spelling is the one the language files carry.
  FTexts.Discipline = lookup.GetText("Disicpline", QStringLiteral(">general.Discipline"));
  FTexts.Individual = lookup.GetText("Individual", QStringLiteral(">general.Individual"));
  FTexts.Team = lookup.GetText("Team", QStringLiteral(">general.Team"));
}

// The caption positions follow the layout's columns, but two are wider. Name is 24 wide against
// the shooter column's 34. The start number caption runs from 72 to 90, where the field itself
// runs from 82 to 90, so both end at 90 and share the last value 2.
std::vector<TPrintPanelParticipantList::TColumn> TPrintClubParticipantList::CaptionColumns() const
{
  return {
      {FTexts.Association, 0, 44, 0}, {FTexts.Name, 46, 24, 0},        {FTexts.StartNumber, 72, 18, 2},
      {FTexts.Discipline, 92, 18, 0}, {FTexts.Individual, 112, 20, 0}, {FTexts.Team, 134, 55, 0},
  };
}
