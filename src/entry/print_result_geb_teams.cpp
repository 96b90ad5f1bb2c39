/*
 * Lays out the result sheet of a team match on one landscape page. Build first reads the
 * competition's class code and has the result-list builder compute the team match results. It then
 * adds a header band, one band for each of the first two team results (home, then visitor), and a
 * footer. Print wraps Build in a read-only transaction and sends the prepared report to the
 * printer. Small helpers create bands and texts; SortedRows orders a team's shooters, and the
 * static slot and position functions place shots and footer names in millimetres.
 */
#include "entry/print_result_geb_teams.h"

#include <algorithm>
#include <cmath>

#include "app/vendor_info.h"
#include "framework/number_format.h"
#include "framework/sql_connection.h"
#include "framework/sql_transaction.h"
#include "framework/transaction_scope.h"
#include "model/competition_bo.h"
#include "model/competition_management.h"
#include "model/team_competition_settings.h"
#include "reportengine/report.h"
#include "reportengine/report_print.h"
#include "reportengine/report_value_format.h"
#include "scoring/competition_result_list.h"
#include "scoring/participant_result.h"
#include "scoring/shot_item.h"
#include "scoring/shot_list.h"

namespace
{
// W and H are short names for the printable width (279 mm) and the row height, (68.5 − 5) / 10 =
// 6.35 mm, so the many placements below stay readable.
constexpr double W = TPrintResultGEBTeams::PrintableWidth;
constexpr double H = TPrintResultGEBTeams::RowHeight;
constexpr int clBlackColor = 0x000000;
// A team band draws at most four competing rows and two reserve rows. These two counts plus the
// team total row fit the ten rows of a band.
constexpr int MaxCompeting = 4;
constexpr int MaxReserves = 2;

// The band spans the full printable width in black Arial of the given size. Its texts inherit this
// font unless AddText gives them their own.
TCvReportBand *AddBand(TCvReportPage &page, const QString &name, int bandType, double height, int fontSize)
{
  auto *band = page.GetItems().Append(std::make_unique<TCvReportBand>());
  band->SetName(name);
  band->SetBandType(bandType);
  band->SetWidth(W);
  band->SetHeight(height);
  band->GetFont().SetName(QStringLiteral("Arial"));
  band->GetFont().SetSize(fontSize);
  band->GetFont().SetColor(clBlackColor);
  return band;
}

// A one-line text in the band's font, or in a size and style of its own
// when size is above 0.
TCvReportText *AddText(TCvReportBand &band, double left, double top, double width, const QString &text,
                       int alignment = 0, int size = 0, bool bold = false)
{
  auto *item = band.GetItems().Append(std::make_unique<TCvReportText>());
  item->SetLeft(left);
  item->SetTop(top);
  item->SetWidth(width);
  item->SetAutoHeight(true);
  item->SetAlignment(alignment);
  item->SetText(text);
  // Before a text leaves the parent font, it copies the band's font. A bold-only text therefore
  // keeps the band's size: in a 9 pt team band, a heading with size 0 and bold stays 9 pt.
  if (size > 0 || bold)
  {
    item->SetParentFont(false);
    item->GetFont().Assign(band.GetFont());
    if (size > 0)
      item->GetFont().SetSize(size);
    if (bold)
      item->GetFont().SetStyle(TCvFontData::fsBold);
  }
  return item;
}

// Scores are compared by their hundredths rounded to an integer, so two doubles that differ only
// beyond the second decimal count as equal. For example, 95.3 and 95.30000001 both become 9530.
int ScoreKey(double score)
{
  return static_cast<int>(std::lround(score * 100));
}

// Keeps only the rows whose Reserve flag matches. The stable sort leaves rows with equal
// TeamPosition in the order the team result holds them.
std::vector<const TTeamCompetitionParticipantResult *> SortedRows(const TTeamCompetitionTeamResult &team,
                                                                  bool reserves)
{
  std::vector<const TTeamCompetitionParticipantResult *> rows;
  for (int i = 0; i < team.Participants.GetCount(); ++i)
    if (team.Participants.GetItem(i)->Reserve == reserves)
      rows.push_back(team.Participants.GetItem(i));
  std::stable_sort(rows.begin(), rows.end(),
                   [](const auto *a, const auto *b) { return a->TeamPosition < b->TeamPosition; });
  return rows;
}
} // namespace

TPrintResultGEBTeams::TPrintResultGEBTeams() = default;

TPrintResultGEBTeams::~TPrintResultGEBTeams() = default;

// Slot 0 starts at 60 mm, and each slot is 181/32 = 5.65625 mm wide. Slot 31 therefore starts at
// about 235.3 mm and ends near 241 mm, before the score column at W − 36 = 243 mm.
double TPrintResultGEBTeams::SlotLeft(int slot)
{
  return 60 + slot * SlotWidth;
}

std::vector<const TTeamCompetitionParticipantResult *>
TPrintResultGEBTeams::HighestShooters(const TTeamCompetitionResults &results)
{
  // Collects every competing row of every team result, each team's rows in team-position order.
  std::vector<const TTeamCompetitionParticipantResult *> competing;
  for (int t = 0; t < results.GetCount(); ++t)
    for (const TTeamCompetitionParticipantResult *row : SortedRows(*results.GetItem(t), false))
      competing.push_back(row);
  if (competing.empty())
    return competing;
  // Starting from the first row's key is possible because the empty case has already returned.
  int best = ScoreKey(competing.front()->Score);
  for (const auto *row : competing)
    best = std::max(best, ScoreKey(row->Score));
  std::vector<const TTeamCompetitionParticipantResult *> highest;
  for (const auto *row : competing)
    if (ScoreKey(row->Score) == best)
      highest.push_back(row);
  return highest;
}

QPointF TPrintResultGEBTeams::HighestShooterPosition(int index)
{
  // Eight lines fill the footer's height left of the signatures; further
  // names go into columns of five above the signature boxes.
  if (index < 8)
    return {35, index * 5.0};
  // For example, index 10 gives rest 2, placed at (80, 10); index 13 gives rest 5, the first line
  // of the next column, at (125, 0).
  const int rest = index - 8;
  return {80 + (rest / 5) * 45.0, (rest % 5) * 5.0};
}

void TPrintResultGEBTeams::PrintGEBResults(TFwCustomSQLConnection &connection)
{
  TPrintResultGEBTeams sheet;
  sheet.Print(connection);
}

// Build runs inside the read-only scope, which is committed before printing, so no transaction is
// held during output. If Build throws, Commit and PrintReport are skipped and the exception
// reaches the caller.
void TPrintResultGEBTeams::Print(TFwCustomSQLConnection &connection)
{
  TCvCustomReport report;
  {
    TFwTransactionScope scope(connection, TFwTransactionScope::ReadOnly);
    Build(report, *scope);
    scope.Commit();
  }
  PrintReport(report, QStringLiteral("GEB Team results"));
}

void TPrintResultGEBTeams::Build(TCvCustomReport &report, TFwCustomSQLTransaction &transaction)
{
  {
    TTeamCompetitionSettings settings;
    // The settings row is keyed by the open competition. Only its class code is kept, for the
    // header.
    settings.SetCompetitionID(CompetitionManagement().GetCompetitionID());
    transaction.Load(settings);
    FClassCode = settings.GetClassCode();
  }
  {
    TCompetitionResultList builder(transaction, CompetitionManagement().GetCompetition());
    builder.LoadCompetitionSettings();
    // FResults receives the match results. Item 0 is drawn as the home team and item 1 as the
    // visitors.
    builder.CalculateTeamMatchResults(FResults);
  }

  auto *page = report.GetPages().Add(std::make_unique<TCvReportPage>());
  // A landscape A4 page with 9 mm margins leaves 279 mm × 192 mm. That matches PrintableWidth and
  // the band heights: 15 + 2 × 68.5 + 40 = 192.
  page->SetPageWidth(297);
  page->SetPageHeight(210);
  page->SetLeftMargin(9);
  page->SetTopMargin(9);
  page->SetRightMargin(9);
  page->SetBottomMargin(9);
  page->SetFlowMode(0);
  page->SetOrientation(1);

  AddHeaderBand(*page);
  // A sheet of one team has no match to show.
  if (FResults.GetCount() >= 2)
  {
    AddTeamBand(*page, *FResults.GetItem(0), true);
    AddTeamBand(*page, *FResults.GetItem(1), false);
  }
  AddFooterBand(*page);
  // Prepare lays the bands into pages. Print and callers of Build read the prepared pages after
  // this.
  report.Prepare(false);
}

void TPrintResultGEBTeams::AddHeaderBand(TCvReportPage &page)
{
  TCvReportBand *band = AddBand(page, QStringLiteral("HeaderBand"), TCvReportBand::btPageHeader, HeaderHeight, 12);
  AddText(*band, 0, 0, W / 2, QStringLiteral("Schietcompetitie R.E.Z."));
  AddText(*band, W / 2, 0, W / 2, CompetitionManagement().GetCompetition().GetTitle(), 2);
  // The match date printed is today's date, formatted with the report's format settings, not a
  // date read from the competition.
  AddText(*band, 0, 6, W / 2,
          QStringLiteral("Wedstrijddatum: ") +
              FormatDateTime(QStringLiteral("dddddd"), Today(), ReportFormatSettings()),
          0, 8);
  AddText(*band, 0, 11, W / 2, QStringLiteral("Klasse: ") + FClassCode, 0, 8);
}

void TPrintResultGEBTeams::AddTeamBand(TCvReportPage &page, const TTeamCompetitionTeamResult &team, bool home)
{
  TCvReportBand *band = AddBand(page, home ? QStringLiteral("HomeTeamBand") : QStringLiteral("VisitorTeamBand"),
                                TCvReportBand::btGroup, TeamBandHeight, 9);
  AddText(*band, 40, 0, W - 40,
          (home ? QStringLiteral("Ontvangende vereniging: ") : QStringLiteral("Bezoekende vereniging: ")) +
              team.Description,
          0, 10);

  // The headings; the shot numbers stand over the shots they head, the
  // sum slots keep no heading.
  const double headingTop = H + 5;
  AddText(*band, 0, headingTop, 7, QStringLiteral("Nr"), 2, 0, true);
  AddText(*band, 9, headingTop, 35, QStringLiteral("Naam"), 0, 0, true);
  AddText(*band, 46, headingTop, 4, QStringLiteral("Kl"), 0, 0, true);
  AddText(*band, 52, headingTop, 4, QString(), 0, 0, true);
  // Each shot number heads its own slot. For example, shot 6 goes to slot (5/5)·8 + 0 = 8, and
  // shot 20 to 3·8 + 4 = 28.
  for (int n = 1; n <= 20; ++n)
    AddText(*band, SlotLeft(ShotSlot(n)), headingTop, SlotWidth, QString::number(n), 2, 0, true);
  AddText(*band, W - 36, headingTop, 10, QStringLiteral("Score"), 2, 0, true);
  AddText(*band, W - 26, headingTop, 8, QStringLiteral("Cor."), 2, 0, true);
  AddText(*band, W - 18, headingTop, 12, QStringLiteral("Totaal"), 2, 0, true);

  double top = headingTop + H;
  const auto competing = SortedRows(team, false);
  for (size_t i = 0; i < competing.size() && i < MaxCompeting; ++i, top += H)
    AddShooterRow(*band, top, *competing[i], false);
  // The team total is always placed at the sixth row under the headings, headingTop + 5·H = 43.1
  // mm, however many competing rows were drawn. Reserves follow from 49.45 mm, and two of them end
  // at 62.15 mm, inside the 68.5 mm band.
  top = headingTop + (MaxCompeting + 1) * H;
  // A total with thousands and tenths is wider than the last 14 mm: it
  // ends at the band's right edge rather than being cut off there.
  AddText(*band, W - TeamTotalWidth, top, TeamTotalWidth, team.TotalText, 2, 14, true)
      ->SetName(QStringLiteral("TeamTotal"));
  top += H;
  const auto reserves = SortedRows(team, true);
  for (size_t i = 0; i < reserves.size() && i < MaxReserves; ++i, top += H)
    AddShooterRow(*band, top, *reserves[i], true);
}

void TPrintResultGEBTeams::AddShooterRow(TCvReportBand &band, double top,
                                         const TTeamCompetitionParticipantResult &row, bool reserve)
{
  AddText(band, 0, top, 8, row.License, 2);
  AddText(band, 9, top, 35, row.Name);
  AddText(band, 46, top, 5, row.ClassCode);
  // A row without a result has no shot list. It still gets its license, name, class and text
  // columns, but no shot or sum cells.
  const TShotList *shots = row.Result ? &row.Result->Shots : nullptr;
  for (int group = 0; group < 4; ++group)
  {
    int sum = 0;
    bool any = false;
    for (int n = group * 5 + 1; n <= group * 5 + 5; ++n)
    {
      // Shots are numbered from 1. A number beyond the list or an empty shot leaves its slot blank
      // and does not count toward the group sum.
      if (!shots || n >= shots->GetCount() || shots->GetShot(n).Empty)
        continue;
      const int value = shots->GetIntegerValue(n);
      sum += value;
      any = true;
      AddText(band, SlotLeft(ShotSlot(n)), top, SlotWidth, QString::number(value), 2);
    }
    // A group's sum is printed only when at least one of its five shots was printed. Its width is
    // SlotWidth + 2, so it runs 2 mm into the eighth slot of the group.
    if (any)
      AddText(band, SlotLeft(SumSlot(group)), top, SlotWidth + 2, QString::number(sum), 2, 0, true);
  }
  AddText(band, W - 36, top, 10, row.ScoreText, 2);
  // Reserves show only their score. Handicap and total are written for competing rows, with the
  // total in bold when the row counts for the team.
  if (reserve)
    return;
  AddText(band, W - 26, top, 8, row.HandicapText, 2);
  AddText(band, W - 18, top, 12, row.TotalText, 2, 0, row.Counted);
}

void TPrintResultGEBTeams::AddFooterBand(TCvReportPage &page)
{
  TCvReportBand *band =
      AddBand(page, QStringLiteral("FooterBand"), TCvReportBand::btPageFooter, FooterHeight, 10);
  const auto highest = HighestShooters(FResults);
  if (!highest.empty())
  {
    AddText(*band, 0, 0, 35,
            highest.size() == 1 ? QStringLiteral("Hoogste schutter:") : QStringLiteral("Hoogste schutters:"));
    int number = 0;
    for (const auto *row : highest)
    {
      // Each name is placed by its index from 0, while the printed number ++number starts at 1.
      // The index is read before the increment.
      const QPointF at = HighestShooterPosition(number);
      AddText(*band, at.x(), at.y(), 43, QStringLiteral("%1. %2").arg(++number).arg(row->Name));
    }
    AddText(*band, 0, 10, 35, QStringLiteral("Hoogste score:"));
    // The highest score shown is taken from the first highest shooter, since all of them are equal
    // to two decimals.
    AddText(*band, 0, 15, 35, highest.front()->ScoreText, 0, 12);
  }
  AddText(*band, 80, 26, 28, QStringLiteral("Handtekeningen:"), 0, 8);
  // Two 45 mm × 5 mm boxes at 108 mm and 157 mm stand right of the "Handtekeningen:" label at 80
  // mm, on the same 26 mm line.
  for (const double left : {108.0, 157.0})
  {
    auto *box = band->GetItems().Append(std::make_unique<TCvReportShape>());
    box->SetName(QStringLiteral("SignatureBox"));
    box->SetShape(4);
    box->SetLeft(left);
    box->SetTop(26);
    box->SetWidth(45);
    box->SetHeight(5);
    box->SetPenWidth(0.3);
  }
  // The vendor line is right-aligned from 80 mm to the band's right edge, below the signature
  // boxes.
  AddText(*band, 80, 35, W - 80, VendorInfo().VendorText(), 2, 8);
}
