/*
 * Lays out and prints the result form of one team. Print and PrintForParticipant go through Build,
 * which resets every row, reads the team total and then the team, club, class, category and
 * discipline in the caller's transaction, and lays out one page. That page holds a header band, a
 * member band, a signature band and two page footers. The row objects and captions belong to the
 * object and are reused from team to team, so every Build must reset them before it reads.
 */
#include "reports/print_team_result.h"

#include <algorithm>

#include "app/language_lazy_value_lookup.h"
#include "app/language_manager.h"
#include "app/vendor_info.h"
#include "framework/number_format.h"
#include "framework/sql_connection.h"
#include "framework/sql_transaction.h"
#include "model/category_bo.h"
#include "model/classes_bo.h"
#include "model/club_bo.h"
#include "model/competition_discipline_bo.h"
#include "model/competition_management.h"
#include "model/participant_bo.h"
#include "model/score_form_settings.h"
#include "model/shooter_bo.h"
#include "model/team_bo.h"
#include "model/team_participant_total_bo.h"
#include "model/team_result.h"
#include "reportengine/report.h"
#include "reportengine/report_print.h"
#include "reportengine/report_value_format.h"
#include "reports/print_individual_result.h"
#include "reports/score_card_items.h"
#include "scoring/pooled_statement.h"
#include "scoring/sortkey_manager.h"

using namespace ScoreCard;

namespace
{
// The unit for the header's columns: captions get W/8 - 2 = 22 mm, and values start at W/8 = 24 mm
// and get 3W/8 - 2 = 70 mm.
constexpr double W = TPrintTeamResult::PrintableWidth;
constexpr int clBlackColor = 0x000000;
// At most six series columns fit: at x 60, 75, ... 135, each 13 wide, the last ends at 148, well
// before the total at 170.
constexpr int KMaxSeries = 6;

const QString &KeySection()
{
  // A function-local static is built on first use, so it exists before any TPrintTeamResult
  // constructor asks for it.
  static const QString section = QStringLiteral("reports.TeamResult");
  return section;
}

} // namespace

TPrintTeamResult::TPrintTeamResult()
    : FTeamResult(std::make_unique<TTeamResult>()),
      FScoreFormSettings(std::make_unique<TScoreFormSettings>()), FTeam(std::make_unique<TTeamBO>()),
      FClub(std::make_unique<TClubBO>()), FClass(std::make_unique<TClassesBO>()),
      FCategory(std::make_unique<TCategoryBO>()),
      FCompetitionDiscipline(std::make_unique<TCompetitionDisciplineBO>())
{
  // Captions are read only here, so a change of output language after construction does not reach
  // an existing object.
  LoadTexts();
}

TPrintTeamResult::~TPrintTeamResult() = default;

void TPrintTeamResult::LoadTexts()
{
  TLanguageLazyValueLookup lookup(KeySection());
  lookup.SetLanguageManager(OutputLanguageManager());
  FTexts.Association = lookup.GetText("Association", QStringLiteral(">general.Association"));
  FTexts.Discipline = lookup.GetText("Discipline", QStringLiteral(">general.Discipline"));
  FTexts.Classification = lookup.GetText("Classification", QStringLiteral(">general.Classification"));
  FTexts.Number = lookup.GetText("Number", QStringLiteral(">general.Number"));
  FTexts.SignatureClerk = lookup.GetText("SignatureClerk", QStringLiteral("Handtekening griffier"));
  FTexts.SignatureParticipant = lookup.GetText("SignatureParticipant", QStringLiteral("Handtekening schutter"));
}

QString TPrintTeamResult::FormatValue(double value, bool tenths)
{
  // With tenths the mask goes through the report's format settings, so the decimal separator
  // follows those settings.
  if (tenths)
    return FormatFloat(QStringLiteral("#0.0"), value, ReportFormatSettings());
  // The value is scaled by ten before TruncGuarded, and the result is divided by 10 again for the
  // printed number.
  return QString::number(TruncGuarded(10.0 * value) / 10);
}

void TPrintTeamResult::Print(TFwCustomSQLTransaction &transaction, int teamID)
{
  TCvCustomReport report;
  // The report lives only for this call; a team without a team total gives false and nothing
  // reaches the printer.
  if (Build(report, transaction, teamID))
    PrintReport(report, QStringLiteral("Team resultaat"));
}

void TPrintTeamResult::PrintForParticipant(TFwCustomSQLTransaction &transaction, int participantID)
{
  TParticipantBO participant;
  participant.SetParticipantID(participantID);
  transaction.Load(participant);
  // A null team or a team ID of zero or less prints nothing; there is no message.
  if (!participant.IsTeamIDNull() && participant.GetTeamID() > 0)
    Print(transaction, participant.GetTeamID());
}

void TPrintTeamResult::ResetRows()
{
  FTeamResult->Reset();
  // Score form settings get a fresh object rather than a Reset, so no setting of the previous
  // competition stays behind.
  FScoreFormSettings = std::make_unique<TScoreFormSettings>();
  FTeam->Reset();
  FClub->Reset();
  FClass->Reset();
  FCategory->Reset();
  FCompetitionDiscipline->Reset();
  FShowTenths = false;
  // Licence and caption are set by LoadRows only when found, so they must be cleared here or the
  // previous team's values would show.
  FClubLicence.clear();
  FTeamCaption.clear();
}

bool TPrintTeamResult::Build(TCvCustomReport &report, TFwCustomSQLTransaction &transaction, int teamID)
{
  // The competition is read again at every build, so one object can follow a change of the open
  // competition.
  FCompetitionID = CompetitionManagement().GetCompetitionID();
  FTeamID = teamID;
  ResetRows();

  FTeamResult->SetTeamID(teamID);
  // The team total is read before any other row: without it the method returns false before
  // LoadRows or any page is added.
  if (!transaction.Load(*FTeamResult))
    return false;
  LoadRows(transaction);
  BuildPage(report, transaction);
  // Lays the pages out without printing, so a caller of Build can use the prepared pages itself.
  report.Prepare(false);
  return true;
}

void TPrintTeamResult::LoadRows(TFwCustomSQLTransaction &transaction)
{
  FScoreFormSettings->SetCompetitionID(FCompetitionID);
  transaction.Load(*FScoreFormSettings);
  // Order matters: the club ID and class ID come from the team, the category ID from the class,
  // and the discipline ID from the category.
  FTeam->SetTeamID(FTeamID);
  transaction.Load(*FTeam);
  FClub->SetClubID(FTeam->GetClubID());
  transaction.Load(*FClub);
  FClass->SetClassID(FTeam->GetClassID());
  // The category is read only when the class was found; otherwise it keeps the state ResetRows
  // left it in.
  if (transaction.Load(*FClass))
  {
    FCategory->SetCategoryID(FClass->GetCategoryID());
    transaction.Load(*FCategory);
  }
  FCompetitionDiscipline->SetCompetitionID(FCompetitionID);
  FCompetitionDiscipline->SetCompetitionDisciplineID(FCategory->GetCompetitionDisciplineID());
  transaction.Load(*FCompetitionDiscipline);

  TPooledStatement licence(
      transaction,
      QStringLiteral("SELECT CompetitionLicense FROM SP_CompetitionClubLicenses(:CompetitionID, :ClubID)"));
  licence->SetParamAsInteger(QStringLiteral("CompetitionID"), FCompetitionID);
  licence->SetParamAsInteger(QStringLiteral("ClubID"), FTeam->GetClubID());
  licence->Open();
  // Only the first licence row is used, trimmed; with no row FClubLicence stays empty and the
  // header shows no brackets.
  if (!licence->Eof())
    FClubLicence = licence->AsString(QStringLiteral("CompetitionLicense")).trimmed();
  licence->Close();

  // The caption of the header's team-name row; it is empty when the competition has no such
  // discipline type row.
  FTeamCaption = DisciplineTypeDescription(transaction, FCompetitionID, 2);

  // Tenths are shown only when the category exists and asks for them; every series and total on
  // the form follows this one flag.
  FShowTenths = FCategory->IsExisting() && FCategory->GetTeamTenth();
}

void TPrintTeamResult::BuildPage(TCvCustomReport &report, TFwCustomSQLTransaction &transaction)
{
  std::unique_ptr<TCvReportPage> page = NewCardPage();
  AddHeaderBand(*page);
  AddMemberBand(*page, transaction);
  AddSignatureBand(*page);
  AddDesignImageFooter(*page);
  AddTextFooter(*page);
  report.GetPages().Add(std::move(page));
}

void TPrintTeamResult::AddHeaderBand(TCvReportPage &page)
{
  TCvReportBand *band = AddBand(page, QStringLiteral("Header"), TCvReportBand::btGroup, 46);

  // The first line of the band holds the team top text, and the general top text goes one font
  // height below it.
  TCvReportText *top = AddSizedText(*band, 0, 0, W, FScoreFormSettings->GetTopTextTeam(), 16, false, 0);
  top->GetFont().SetColor(clBlackColor);
  const double lineHeight = top->GetFont().GetHeight();
  TCvReportText *all =
      AddSizedText(*band, 0, lineHeight, W, FScoreFormSettings->GetTopTextAll(), 16, false, 0);
  all->GetFont().SetColor(clBlackColor);
  // The print time shares the band's first line with the top text, in an 8-point font.
  TCvReportText *time =
      AddSizedText(*band, 0, 0, W, FormatDateTime(QStringLiteral("dd-mm-yyyy hh:nn"), Now()), 8, false, 2);
  time->GetFont().SetColor(clBlackColor);
  time->SetLayout(0);

  // The line is built as "Name - City (licence)". The dash appears only when both name and city
  // are non-empty: a club with only a city prints just the city.
  QString clubLine = FClub->GetClubName();
  if (!FClub->GetClubName().isEmpty() && !FClub->GetClubCity().isEmpty())
    clubLine += QStringLiteral(" - ");
  clubLine += FClub->GetClubCity();
  if (!FClubLicence.isEmpty())
    clubLine += QStringLiteral(" (") + FClubLicence + QStringLiteral(")");

  // Without a category the row shows "-"; otherwise the category description, then a space and the
  // class description if there is one.
  QString classification = QStringLiteral("-");
  if (FCategory->IsExisting())
  {
    classification = FCategory->GetDescription();
    if (!FClass->GetDescription().isEmpty())
      classification += QStringLiteral(" ") + FClass->GetDescription();
  }

  const std::pair<QString, QString> rows[] = {
      {FTeamCaption, FTeam->GetTeamName()},
      {FTexts.Association, clubLine},
      {FTexts.Discipline, FCompetitionDiscipline->GetDescription()},
      {FTexts.Classification, classification},
      {FTexts.Number, QString::number(FTeam->GetTeamNumber())},
  };
  // Rows step by 4.8 mm from 16, so the fifth row (team number) starts at 35.2, inside the 46 mm
  // band.
  double rowTop = 16;
  for (const auto &[caption, value] : rows)
  {
    AddText(*band, 0, rowTop, W / 8 - 2, caption);
    AddText(*band, W / 8, rowTop, 3 * W / 8 - 2, value);
    rowTop += 4.8;
  }
}

void TPrintTeamResult::AddResultLine(TCvReportBand &band, double top, const QString &sortkey, double total,
                                     bool bold)
{
  // A manager adds up every key parsed into it: a fresh one per line.
  TSortkeyManager manager;
  manager.LoadSortkey(sortkey);
  double x = 60;
  // Keys with more than six series print only the first six; keys with fewer leave the remaining
  // columns empty.
  const int count = std::min(KMaxSeries, manager.GetSerieCount());
  for (int i = 0; i < count; ++i)
  {
    const TSortkeySerie &serie = manager.GetSerieAt(i);
    // An empty series prints as 0 rather than as a blank.
    const double value = serie.IsEmpty() ? 0.0 : serie.GetValue();
    AddSizedText(band, x, top, 13, FormatValue(value, FShowTenths), 10, false, 2);
    x += 15;
  }
  // The total sits at x 170, 18 wide and right of the series; only the team's own line passes
  // bold.
  AddSizedText(band, 170, top, 18, FormatValue(total, FShowTenths), 10, bold, 2);
}

void TPrintTeamResult::AddMemberBand(TCvReportPage &page, TFwCustomSQLTransaction &transaction)
{
  TCvReportBand *band = AddBand(page, QStringLiteral("Members"), TCvReportBand::btGroup, 160);
  band->GetFont().SetSize(10);
  double y = 7;
  // The three rows are reused for every member and Reset before each load, so each load starts
  // from cleared fields.
  TTeamParticipantTotalBO memberTotal;
  TParticipantBO participant;
  TShooterBO shooter;
  for (int i = 0; i < FTeamResult->GetParticipantCount(); ++i)
  {
    const TTeamTotalParticipantBO *member = FTeamResult->GetParticipant(i);
    memberTotal.Reset();
    memberTotal.SetTeamID(member->GetTeamID());
    memberTotal.SetParticipantID(member->GetParticipantID());
    transaction.Load(memberTotal);
    participant.Reset();
    participant.SetParticipantID(member->GetParticipantID());
    transaction.Load(participant);
    shooter.Reset();
    shooter.SetShooterID(participant.GetShooterID());
    transaction.Load(shooter);

    AddSizedText(*band, 0, y, 60, shooter.GetLastName() + QStringLiteral(", ") + shooter.GetFirstName(), 10,
                 false, 0);
    // A member's line shows the series and total from that member's own team participant total,
    // not the member entry of the team result.
    AddResultLine(*band, y, memberTotal.GetSortkey(), memberTotal.GetTotal(), false);
    y += 7;
  }
  // One empty row separates the members from the team line: with three members at 7, 14 and 21, y
  // becomes 28 and then 35.
  y += 7;
  AddResultLine(*band, y, FTeamResult->GetSortkey(), FTeamResult->GetTotal(), true);
}

void TPrintTeamResult::AddSignatureBand(TCvReportPage &page)
{
  // The band is added even without signatures, so the page keeps the same layout whether ShowSign
  // is on or off.
  TCvReportBand *band = AddBand(page, QStringLiteral("Signature"), TCvReportBand::btGroup, 15);
  if (!FScoreFormSettings->GetShowSign())
    return;
  AddText(*band, 0, 0, W / 2 - 2, FTexts.SignatureClerk + QStringLiteral(" :"));
  AddText(*band, W / 2, 0, W / 2 - 2, FTexts.SignatureParticipant + QStringLiteral(" :"));
}

void TPrintTeamResult::AddDesignImageFooter(TCvReportPage &page)
{
  TCvReportBand *band = AddBand(page, QStringLiteral("DesignImage"), TCvReportBand::btPageFooter, 30);
  // A picture that cannot be used leaves the band empty, without a message.
  AddDesignImage(*band, FScoreFormSettings->GetDesignImage());
}

void TPrintTeamResult::AddTextFooter(TCvReportPage &page)
{
  // Uses the shared score card footer, so team and individual forms carry the same bottom texts
  // and vendor line.
  ScoreCard::AddTextFooter(page, *FScoreFormSettings);
}
