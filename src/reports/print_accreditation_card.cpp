/*
 * Builds and prints a one-page accreditation card report for a participant, a contact, or a
 * shooter given by its IDs. The entry points gather IDs and the discipline and category texts,
 * then BuildCard replaces its member objects, loads the shooter, pass photo, contact groups,
 * output settings and club, and chooses the group. The page and a single band of items are then
 * laid out. Positions are fixed numbers on the card: the photo column takes the left 24 units, and
 * everything else starts to its right or below it. Font heights shrink in steps as names, lines or
 * the title get longer.
 */
#include "reports/print_accreditation_card.h"

#include "framework/query.h"
#include "framework/sql_connection.h"
#include "framework/sql_transaction.h"
#include "model/club_bo.h"
#include "model/colors.h"
#include "model/competition_management.h"
#include "model/contact_bo.h"
#include "model/contact_group_bo.h"
#include "model/contact_groups.h"
#include "model/output_settings.h"
#include "model/photo_graphic.h"
#include "model/shooter_bo.h"
#include "model/shooter_photo_bo.h"
#include "reportengine/report.h"
#include "reportengine/report_print.h"

#include <QImage>

#include <algorithm>

namespace
{
// Short alias for the band width, used in the width of every item that runs to the right edge.
constexpr double B = TPrintAccreditationCard::BandWidth;
// Colours as plain int values, in the form the fonts and shapes take them and as the group colour
// is compared.
constexpr int clBlackColor = 0x000000;
constexpr int clWhiteColor = 0xFFFFFF;
constexpr int clTitleShadow = 13684944;
constexpr int clBarLight = 14737632;
constexpr int clBarSilver = 12632256;

// Each text item gets its own font instead of the band's (SetParentFont(false)): Arial, black, at
// the given height. The returned item is owned by the band and is used only for naming or
// recolouring.
TCvReportText *AddText(TCvReportBand &band, double left, double top, double width, double height,
                       const QString &text, double fontHeight, int alignment, int layout)
{
  auto *item = band.GetItems().Append(std::make_unique<TCvReportText>());
  item->SetLeft(left);
  item->SetTop(top);
  item->SetWidth(width);
  item->SetHeight(height);
  item->SetAlignment(alignment);
  item->SetLayout(layout);
  item->SetParentFont(false);
  item->GetFont().SetName(QStringLiteral("Arial"));
  item->GetFont().SetColor(clBlackColor);
  item->GetFont().SetHeight(fontHeight);
  item->SetText(text);
  return item;
}

// Bars span from 24.5, just right of the photo column, to 0.5 before the band's right edge; pen
// and fill share the colour, so each bar is one solid strip.
TCvReportShape *AddBar(TCvReportBand &band, double top, double height, int color)
{
  auto *bar = band.GetItems().Append(std::make_unique<TCvReportShape>());
  bar->SetShape(4);
  bar->SetLeft(24.5);
  bar->SetTop(top);
  bar->SetWidth(B - 24.5 - 0.5);
  bar->SetHeight(height);
  bar->SetPenWidth(0.01);
  bar->SetPenColor(color);
  bar->SetFillColor(color);
  return bar;
}

// Steps by title length: a 35-character title gets 2.8 and a 19-character one 4.5.
double TitleFontHeight(const QString &title)
{
  const qsizetype length = title.length();
  if (length >= 55)
    return 2.0;
  if (length >= 42)
    return 2.4;
  if (length >= 30)
    return 2.8;
  if (length >= 20)
    return 3.8;
  return 4.5;
}

// Once the longest group line has 20 or more characters, the title's length decides the height.
// Example: a longest line of 25 with a title of 30 characters gives 3.2, while a longest line of
// 10 gives 4.5 whatever the title.
double LineFontHeight(qsizetype longestLine, const QString &title)
{
  if (longestLine < 20)
    return 4.5;
  const qsizetype length = title.length();
  if (length >= 40)
    return 2.0;
  if (length >= 32)
    return 2.5;
  if (length >= 26)
    return 3.2;
  return 4.0;
}
} // namespace

TPrintAccreditationCard::TPrintAccreditationCard()
    : FClub(std::make_unique<TClubBO>()), FContactGroups(std::make_unique<TContactGroups>()),
      FShooter(std::make_unique<TShooterBO>()), FPassPhoto(std::make_unique<TShooterPhotoBO>()),
      FOutputSettings(std::make_unique<TOutputSettings>())
{
}

TPrintAccreditationCard::~TPrintAccreditationCard() = default;

double TPrintAccreditationCard::NameFontHeight(const QString &firstName, const QString &lastName)
{
  // Both names get the height chosen by the longer of them, so the two lines match: a 16-character
  // last name gives 6.8 for both.
  const qsizetype longest = std::max(firstName.length(), lastName.length());
  if (longest >= 20)
    return 5.8;
  if (longest >= 15)
    return 6.8;
  return 7.8;
}

void TPrintAccreditationCard::GroupLines(bool hasGroup, const QString &groupDescription,
                                         const QString &function, const QString &discipline,
                                         const QString &disciplineCode, const QString &category,
                                         QString &line1, QString &line2)
{
  if (hasGroup)
  {
    line1 = groupDescription;
    line2 = function;
    if (!discipline.isEmpty() || !category.isEmpty())
    {
      line2 = discipline + QStringLiteral(" ") + category;
      if (line2.length() > 34)
        line2 = disciplineCode.trimmed() + QStringLiteral(" ") + category;
    }
  }
  else
  {
    // Without a group, a discipline longer than 29 characters is replaced by its code, left
    // untrimmed here.
    line1 = discipline.length() > 29 ? disciplineCode : discipline;
    line2 = category;
  }
}

void TPrintAccreditationCard::PrintParticipant(TFwCustomSQLTransaction &transaction, int participantID)
{
  TCvCustomReport report;
  // BuildParticipant always returns true, so a card is printed even when the participant is not
  // found.
  if (BuildParticipant(report, transaction, participantID))
    PrintReport(report, QStringLiteral("Accreditation card"));
}

void TPrintAccreditationCard::PrintContact(TFwCustomSQLTransaction &transaction, int contactID,
                                           int contactGroupID)
{
  TCvCustomReport report;
  // Nothing is printed when the contact cannot be loaded or has no shooter.
  if (BuildContact(report, transaction, contactID, contactGroupID))
    PrintReport(report, QStringLiteral("Accreditation card"));
}

void TPrintAccreditationCard::PrintCard(TFwCustomSQLTransaction &transaction, int shooterID,
                                        const QString &function, int classID, int categoryID,
                                        int competitionDisciplineID, int contactGroupID, int clubID)
{
  TCvCustomReport report;
  // The discipline and category lines use the member texts as they stand; only BuildParticipant
  // and BuildContact set or clear them.
  BuildCard(report, transaction, shooterID, function, classID, categoryID, competitionDisciplineID,
            contactGroupID, clubID);
  PrintReport(report, QStringLiteral("Accreditation card"));
}

bool TPrintAccreditationCard::BuildParticipant(TCvCustomReport &report, TFwCustomSQLTransaction &transaction,
                                               int participantID)
{
  // These stay 0 when no participant row is found, and the card is then built for shooter 0.
  int shooterID = 0;
  int classID = 0;
  int categoryID = 0;
  int competitionDisciplineID = 0;
  int clubID = 0;
  FDiscipline.clear();
  FDisciplineCode.clear();
  FCategory.clear();
  FCategoryCode.clear();
  {
    const std::unique_ptr<TFwQuery> query = transaction.CreateQuery(QStringLiteral(
        "SELECT p.RegisterID, s.ShooterID, cd.CompetitionDisciplineID AS CompetitionDisciplineID, "
        "cd.Description AS Discipline, cd.DisciplineCode AS DisciplineCode, ca.CategoryID AS CategoryID, "
        "ca.Description AS Category, ca.CategoryCode AS CategoryCode, cl.ClassID AS ClassID, c.ClubID "
        "FROM Participants p JOIN CompetitionDisciplines cd ON (cd.CompetitionDisciplineID = "
        "p.CompetitionDisciplineID) JOIN Classes cl ON (cl.ClassID = p.ClassID) JOIN Categories ca ON "
        "(ca.CategoryID = cl.CategoryID) LEFT JOIN Shooters s ON (s.ShooterID = p.ShooterID) LEFT JOIN "
        "Clubs c ON (c.ClubID = p.ClubID) WHERE p.ParticipantID = :ParticipantID "));
    query->SetParamAsInteger(QStringLiteral("ParticipantID"), participantID);
    query->Open();
    // A missing participant leaves the discipline and category texts cleared.
    if (!query->Eof())
    {
      FDiscipline = query->AsString(QStringLiteral("Discipline"));
      FDisciplineCode = query->AsString(QStringLiteral("DisciplineCode"));
      FCategory = query->AsString(QStringLiteral("Category"));
      FCategoryCode = query->AsString(QStringLiteral("CategoryCode"));
      shooterID = query->AsInteger(QStringLiteral("ShooterID"));
      classID = query->AsInteger(QStringLiteral("ClassID"));
      categoryID = query->AsInteger(QStringLiteral("CategoryID"));
      competitionDisciplineID = query->AsInteger(QStringLiteral("CompetitionDisciplineID"));
      clubID = query->AsInteger(QStringLiteral("ClubID"));
    }
    // The query is closed and freed in its own scope before BuildCard starts its loads.
    query->Close();
  }
  // An empty function and contact group -1 make ChooseGroup fall back to the competitor lookup.
  BuildCard(report, transaction, shooterID, QString(), classID, categoryID, competitionDisciplineID, -1,
            clubID);
  return true;
}

bool TPrintAccreditationCard::BuildContact(TCvCustomReport &report, TFwCustomSQLTransaction &transaction,
                                           int contactID, int contactGroupID)
{
  TContactBO contact;
  contact.SetContactID(contactID);
  if (!transaction.Load(contact))
    return false;
  if (contact.GetShooterID() <= 0)
    return false;
  FDiscipline.clear();
  FDisciplineCode.clear();
  FCategory.clear();
  FCategoryCode.clear();
  // The caller's group wins over the contact's own.
  const int group = contactGroupID > 0 ? contactGroupID : contact.GetContactGroupID();
  // Class, category, discipline and club are -1: the club comes from the shooter's main club, and
  // the group is the given one if it is found.
  BuildCard(report, transaction, contact.GetShooterID(), contact.GetContactFunction(), -1, -1, -1, group, -1);
  return true;
}

void TPrintAccreditationCard::BuildCard(TCvCustomReport &report, TFwCustomSQLTransaction &transaction,
                                        int shooterID, const QString &function, int classID, int categoryID,
                                        int competitionDisciplineID, int contactGroupID, int clubID)
{
  // The chosen group is cleared before the groups it is taken from are replaced below.
  FChosenGroup = nullptr;
  FFunction = function;
  FCompetitionID = CompetitionManagement().GetCompetitionID();
  // Every member object is made anew, so nothing loaded for an earlier card carries over.
  FShooter = std::make_unique<TShooterBO>();
  FPassPhoto = std::make_unique<TShooterPhotoBO>();
  FContactGroups = std::make_unique<TContactGroups>();
  FClub = std::make_unique<TClubBO>();
  FOutputSettings = std::make_unique<TOutputSettings>();
  FShooter->SetShooterID(shooterID);
  FPassPhoto->SetShooterID(shooterID);
  FPassPhoto->SetPhotoType(sptPassPhoto);
  FContactGroups->SetCompetitionID(FCompetitionID);
  // The results of these loads are not checked; the card is built from whatever the objects hold
  // afterwards.
  transaction.Load(*FShooter);
  transaction.Load(*FPassPhoto);
  transaction.Load(*FContactGroups);
  FOutputSettings->SetCompetitionID(FCompetitionID);
  transaction.Load(*FOutputSettings);
  // A club id above 0 from the caller wins; otherwise the shooter's main club.
  FClub->SetClubID(clubID > 0 ? clubID : FShooter->GetMainClubID());
  transaction.Load(*FClub);
  ChooseGroup(classID, categoryID, competitionDisciplineID, contactGroupID);
  BuildPage(report);
  // The report is prepared once its page and band are complete.
  report.Prepare(false);
}

void TPrintAccreditationCard::ChooseGroup(int classID, int categoryID, int competitionDisciplineID,
                                          int contactGroupID)
{
  // Once per card: the named group, else the most specific participants
  // group that applies to the competitor.
  FChosenGroup = contactGroupID > 0 ? FContactGroups->FindByContactGroupID(contactGroupID) : nullptr;
  // A contact group that is not found also falls back to the competitor lookup.
  if (!FChosenGroup)
    FChosenGroup = FContactGroups->FindGroupForCompetitor(competitionDisciplineID, categoryID, classID);
}

void TPrintAccreditationCard::BuildPage(TCvCustomReport &report)
{
  auto *page = report.GetPages().Add(std::make_unique<TCvReportPage>());
  // One page the size of the card, with wider margins on the left and top than on the right and
  // bottom.
  page->SetPageWidth(CardWidth);
  page->SetPageHeight(CardHeight);
  page->SetLeftMargin(4);
  page->SetTopMargin(4);
  page->SetRightMargin(2);
  page->SetBottomMargin(2);
  page->SetFlowMode(0);
  page->SetOrientation(1);
  AddCardBand(*page);
}

void TPrintAccreditationCard::AddCardBand(TCvReportPage &page)
{
  auto *band = page.GetItems().Append(std::make_unique<TCvReportBand>());
  band->SetName(QStringLiteral("AccreditationCardBand"));
  band->SetBandType(TCvReportBand::btGroup);
  band->SetWidth(BandWidth);
  band->SetHeight(BandHeight);
  band->GetFont().SetName(QStringLiteral("Arial"));
  band->GetFont().SetSize(9);
  band->GetFont().SetColor(clBlackColor);

  // 1. The pass photo; a photo that cannot be decoded leaves the area empty.
  if (!FPassPhoto->IsPhotoNull())
  {
    // The picture item is added whenever a photo is stored, even when decoding fails and it stays
    // empty.
    auto *picture = band->GetItems().Append(std::make_unique<TCvReportPicture>());
    picture->SetName(QStringLiteral("PassPhoto"));
    picture->SetLeft(0);
    picture->SetTop(0);
    picture->SetWidth(24);
    picture->SetHeight(32);
    picture->SetDrawMode(1);
    const std::unique_ptr<TPhotoGraphic> graphic = FPassPhoto->GetPhotoGraphic();
    // Decoding is limited by MaxPhotoAllocationMB; when no graphic is given or decoding fails, the
    // image is null and is not set.
    const QImage image = graphic ? graphic->ToImage(MaxPhotoAllocationMB) : QImage();
    if (!image.isNull())
      picture->GetPicture().SetGraphic(image);
  }

  // 2. and 3. The names.
  const QString firstName = FShooter->GetFirstName();
  const QString lastName = FShooter->GetLastName();
  const double nameHeight = NameFontHeight(firstName, lastName);
  // The names run below the photo at 32 and 40, with a width of B - 20.
  AddText(*band, 0, 32, B - 20, 8, firstName, nameHeight, 0, 1)->SetName(QStringLiteral("FirstName"));
  AddText(*band, 0, 40, B - 20, 8, lastName, nameHeight, 0, 1)->SetName(QStringLiteral("LastName"));

  // 4. The group's colour as a bar, outlined a shade darker; white or no
  // colour is no bar.
  if (FChosenGroup && !FChosenGroup->IsAccreditationColorNull() &&
      FChosenGroup->GetAccreditationColor() != clWhiteColor)
  {
    const int color = FChosenGroup->GetAccreditationColor();
    auto *bar = band->GetItems().Append(std::make_unique<TCvReportShape>());
    bar->SetName(QStringLiteral("GroupBar"));
    bar->SetShape(6);
    bar->SetLeft(24.5);
    bar->SetTop(0);
    bar->SetWidth(B - 24.5 - 0.5);
    bar->SetHeight(5);
    bar->SetRoundness(25);
    bar->SetPenWidth(0.25);
    // The outline is DarkenColor of the fill colour.
    bar->SetPenColor(DarkenColor(color));
    bar->SetFillColor(color);
  }

  // 5. The group lines.
  QString line1;
  QString line2;
  GroupLines(FChosenGroup != nullptr, FChosenGroup ? FChosenGroup->GetDescription() : QString(), FFunction,
             FDiscipline, FDisciplineCode, FCategory, line1, line2);
  // The longer of the two lines picks their shared font height below.
  const qsizetype longest = std::max(line1.length(), line2.length());

  // 6. and 7. The short title over its grey shadow.
  const QString title = FOutputSettings->GetCompetitionShortTitle();
  const double titleHeight = TitleFontHeight(title);
  // The shadow is the same title moved 0.1 right and down, in the shadow colour. It is added
  // first, and the title itself is made transparent, so it lies over the shadow.
  AddText(*band, 24.1, 5.6, B - 24.1 - 0.1, 5, title, titleHeight, 1, 1)->GetFont().SetColor(clTitleShadow);
  TCvReportText *titleText = AddText(*band, 24, 5.5, B - 24 - 0.1, 5, title, titleHeight, 1, 1);
  titleText->SetName(QStringLiteral("Title"));
  titleText->SetTransparent(true);

  // 8. Three thin bars under the title, the black one last.
  AddBar(*band, 10.95, 0.15, clBarLight);
  AddBar(*band, 11.1, 0.15, clBarSilver);
  AddBar(*band, 11, 0.2, clBlackColor);

  // 9. and 10.
  const double lineHeight = LineFontHeight(longest, title);
  // Both group lines start at 26, two units right of the bars, at 12 and 19.
  AddText(*band, 26, 12, B - 26, 6, line1, lineHeight, 0, 1)->SetName(QStringLiteral("Line1"));
  AddText(*band, 26, 19, B - 26, 6, line2, lineHeight, 0, 1)->SetName(QStringLiteral("Line2"));

  // 11. The club, with its city when it has one.
  const QString city = FClub->GetClubCity().trimmed();
  // Only the trimmed city is tested for being empty; the untrimmed city is printed. A club with a
  // city gets the smaller height, 3 instead of 4, to fit "name - city".
  TCvReportText *club =
      city.isEmpty() ? AddText(*band, 26, 26, B - 26, 6, FClub->GetClubName(), 4, 0, 2)
                     : AddText(*band, 26, 26, B - 26, 6,
                               FClub->GetClubName() + QStringLiteral(" - ") + FClub->GetClubCity(), 3, 0, 2);
  club->SetName(QStringLiteral("Club"));
}
