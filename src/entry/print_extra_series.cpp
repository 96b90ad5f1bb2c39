/*
 * Builds and prints a one-page score card for a participant's extra series, in two kinds: divisor
 * series and unlimited series. TPrintExtraSeries carries the shared flow. Print opens a read-only
 * transaction, Build clears every row left from the previous card, and Load reads the participant,
 * series, score form settings, discipline, shooter, club, class, category and card look-ups.
 * BuildPage then adds the header, optional target pictures, shot table, best results, signature
 * and footers. Each subclass supplies its series object and shot lists, how its total is loaded,
 * its top text, whether tenths are printed and its best-results text.
 */
#include "entry/print_extra_series.h"

#include <QFileInfo>
#include <QPainter>

#include <algorithm>

#include "app/language_lazy_value_lookup.h"
#include "app/language_manager.h"
#include "framework/number_format.h"
#include "framework/sql_connection.h"
#include "framework/sql_transaction.h"
#include "framework/transaction_scope.h"
#include "model/category_bo.h"
#include "model/classes_bo.h"
#include "model/club_bo.h"
#include "model/competition_discipline_bo.h"
#include "model/competition_management.h"
#include "model/discipline_bo.h"
#include "model/disciplines.h"
#include "model/divisor_total_bo.h"
#include "model/participant_bo.h"
#include "model/score_form_settings.h"
#include "model/shooter_bo.h"
#include "model/target.h"
#include "model/targets.h"
#include "model/unlimited_serie_total_bo.h"
#include "model/vn_cache.h"
#include "reportengine/report.h"
#include "reportengine/report_print.h"
#include "reports/score_card_items.h"
#include "scoring/divisor_serie_result.h"
#include "scoring/draw_target.h"
#include "scoring/extra_divisor_series.h"
#include "scoring/extra_unlimited_series.h"
#include "scoring/shot_item.h"
#include "scoring/shot_list.h"
#include "scoring/unlimited_serie_result.h"

using namespace ScoreCard;

namespace
{
// Every horizontal position and width on the card is expressed as a fraction or offset of this
// printable width.
constexpr double W = PrintableWidth;
constexpr int clBlackColor = 0x000000;

// The shot numbers a series holds: its list keeps entry 0 unused.
int ShotsIn(const TShotList &shots)
{
  // A list with a count of 11 holds shots 1 to 10. An empty list with a count of 0 gives 0 rather
  // than -1.
  return std::max(0, shots.GetCount() - 1);
}

QString UpperFirst(const QString &text)
{
  if (text.isEmpty())
    return text;
  return text.left(1).toUpper() + text.mid(1);
}
} // namespace

// ---- the card both kinds share ------------------------------------------------------------

TPrintExtraSeries::TPrintExtraSeries(const QString &keySection, int disciplineType, const QString &textTitle,
                                     const QString &graphicTitle)
    : FDisciplineType(disciplineType), FTextTitle(textTitle), FGraphicTitle(graphicTitle),
      FParticipant(std::make_unique<TParticipantBO>()),
      FScoreFormSettings(std::make_unique<TScoreFormSettings>()),
      FCompetitionDiscipline(std::make_unique<TCompetitionDisciplineBO>()),
      FShooter(std::make_unique<TShooterBO>()), FClub(std::make_unique<TClubBO>()),
      FClass(std::make_unique<TClassesBO>()), FCategory(std::make_unique<TCategoryBO>()),
      FDisciplines(std::make_unique<TDisciplines>()), FTargets(std::make_unique<TTargets>())
{
  {
    // The cache is locked only while the discipline and target lists are copied; after that the
    // card works on its own copies.
    const TVnCacheLocker<TVnCache> lock(VnCache());
    FDisciplines->Assign(VnCache().GetDisciplines());
    FTargets->Assign(VnCache().GetTargets());
  }
  // The texts are read once per object, from the given language section.
  LoadTexts(keySection);
}

TPrintExtraSeries::~TPrintExtraSeries() = default;

void TPrintExtraSeries::LoadTexts(const QString &keySection)
{
  TLanguageLazyValueLookup lookup(keySection);
  lookup.SetLanguageManager(OutputLanguageManager());
  FTexts.License = lookup.GetText("License", ">general.License");
  FTexts.Name = lookup.GetText("Name", ">general.Name");
  FTexts.Address = lookup.GetText("Address", ">general.Address");
  FTexts.PostalCodeAndCity = lookup.GetText("PostalCodeAndCity", "PC + Plaats");
  FTexts.Association = lookup.GetText("Association", ">general.Association");
  FTexts.Disicpline = lookup.GetText("Disicpline", ">general.Discipline");
  FTexts.Program = lookup.GetText("Program", ">general.Program");
  FTexts.Lane = lookup.GetText("Lane", ">general.Lane");
  FTexts.SignatureClerk = lookup.GetText("SignatureClerk", "Handtekening griffier");
  FTexts.SignatureParticipant = lookup.GetText("SignatureParticipant", "Handtekening schutter");
  // Known to the language files, not printed on this card.
  FTexts.StartNumber = lookup.GetText("StartNumber", ">general.StartnumberAbbreviation");
  FTexts.Individual = lookup.GetText("Individual", ">general.Individual");
}

QString TPrintExtraSeries::GetTitle() const
{
  // The title follows FTextVariant as the last Build set it, so Print asks for it only after
  // building.
  return FTextVariant ? FTextTitle : FGraphicTitle;
}

void TPrintExtraSeries::Print(TFwCustomSQLConnection &connection, int participantID, bool textOnly)
{
  // The report is built inside the transaction scope and printed only after the scope has
  // committed and closed.
  TCvCustomReport report;
  {
    // The card only reads: one read-only transaction for every row and
    // look-up, held while the page is built (the best results are read then).
    TFwTransactionScope scope(connection, TFwTransactionScope::ReadOnly);
    Build(report, *scope, participantID, textOnly);
    scope.Commit();
  }
  PrintReport(report, GetTitle());
}

void TPrintExtraSeries::Build(TCvCustomReport &report, TFwCustomSQLTransaction &transaction,
                              int participantID, bool textOnly)
{
  FParticipantID = participantID;
  FCompetitionID = CompetitionManagement().GetCompetitionID();
  // Rows are reset before Load, so a row this participant lacks shows empty instead of the
  // previous card's value.
  ResetRows();
  Load(transaction);

  // The text variant is used when text is asked for, when shot output is off, or when at least a
  // quarter of the shots have no position. For example, 10 of 40 shots without a position gives
  // 25, which selects text.
  FTextVariant = textOnly || FScoreFormSettings->GetShotOutput() == 0 || ShareWithoutPosition() >= 25;
  // This is decided after Load, because the subclasses read the loaded discipline or category.
  FDecimalOutput = DecimalOutputSwitch();
  BuildPage(report, transaction);
  report.Prepare(false);
}

void TPrintExtraSeries::ResetRows()
{
  // A row that this card does not find must not show the card before's.
  FParticipant->Reset();
  Series().Clear();
  // The score form settings are replaced with a fresh object rather than reset.
  FScoreFormSettings = std::make_unique<TScoreFormSettings>();
  FCompetitionDiscipline->Reset();
  FShooter->Reset();
  FClub->Reset();
  FClass->Reset();
  FCategory->Reset();
  FDiscipline = nullptr;
  FTarget = nullptr;
  FShooterLicence.clear();
  FClubLicence.clear();
  FLaneNumber = QStringLiteral("-");
  FProgramCode = QStringLiteral("-");
  FTypeDescription.clear();
  FTextVariant = true;
  FDecimalOutput = false;
}

void TPrintExtraSeries::Load(TFwCustomSQLTransaction &transaction)
{
  FParticipant->SetParticipantID(FParticipantID);
  transaction.Load(*FParticipant);

  TExtraSeries &series = Series();
  series.SetParticipantID(FParticipantID);
  transaction.Load(series);

  FScoreFormSettings->SetCompetitionID(FCompetitionID);
  transaction.Load(*FScoreFormSettings);
  // LoadTotal runs after the series are loaded, because it loads the shots of each serie it finds.
  LoadTotal(transaction);
  FTypeDescription = DisciplineTypeDescription(transaction, FCompetitionID, FDisciplineType);

  FCompetitionDiscipline->SetCompetitionID(FCompetitionID);
  FCompetitionDiscipline->SetCompetitionDisciplineID(FParticipant->GetCompetitionDisciplineID());
  transaction.Load(*FCompetitionDiscipline);
  FDiscipline = FDisciplines->FindByDisciplineID(FCompetitionDiscipline->GetDisciplineID());
  // FTarget stays null when the discipline is not in the cached list; DrawTargetPicture then
  // returns a blank picture.
  FTarget = FDiscipline ? FTargets->FindByTargetID(FDiscipline->GetTargetID()) : nullptr;

  FShooter->SetShooterID(FParticipant->GetShooterID());
  transaction.Load(*FShooter);
  FClub->SetClubID(FParticipant->GetClubID());
  transaction.Load(*FClub);
  FClass->SetClassID(FParticipant->GetClassID());
  // The class is loaded only when the participant has one, and the category only when that class
  // row is found. Otherwise FCategory stays reset and the header shows "-".
  if (!FParticipant->IsClassIDNull() && transaction.Load(*FClass))
  {
    FCategory->SetCategoryID(FClass->GetCategoryID());
    transaction.Load(*FCategory);
  }

  TCardLookups lookups = LoadCardLookups(transaction, FCompetitionID, FParticipant->GetShooterID(),
                                         FParticipant->GetClubID(), FParticipantID);
  FShooterLicence = std::move(lookups.ShooterLicence);
  FClubLicence = std::move(lookups.ClubLicence);
  FLaneNumber = std::move(lookups.LaneNumber);
  FProgramCode = std::move(lookups.ProgramCode);
}

int TPrintExtraSeries::SerieCount() const
{
  return Series().GetCount();
}

const TShotList &TPrintExtraSeries::SerieShots(int index) const
{
  return ShotsOf(index);
}

int TPrintExtraSeries::PrintedSerieCount() const
{
  // At most MaxPrintedSeries series get a target picture or a table row.
  return std::min(SerieCount(), MaxPrintedSeries);
}

int TPrintExtraSeries::ShotColumnCount() const
{
  // The count starts at 1, so the table's column step never divides by zero. The widest serie of
  // all series counts, printed or not.
  int columns = 1;
  for (int i = 0; i < SerieCount(); ++i)
    columns = std::max(columns, ShotsIn(ShotsOf(i)));
  return columns;
}

int TPrintExtraSeries::ShareWithoutPosition() const
{
  int shots = 0;
  int withoutPosition = 0;
  for (int i = 0; i < SerieCount(); ++i)
  {
    const TShotList &list = ShotsOf(i);
    for (int n = 1; n <= ShotsIn(list); ++n)
    {
      ++shots;
      if (list.GetShot(n).NoPosition)
        ++withoutPosition;
    }
  }
  // With no shots the share is 0, which avoids dividing by zero.
  if (shots == 0)
    return 0;
  // For example, 1 of 3 shots without a position gives 33.3, which rounds to 33.
  return static_cast<int>(Round(100.0 * withoutPosition / shots));
}

// Returns the lowest integer ring among positioned shots of series first to last, minus 2, or 0
// when none has a position. For example, rings 9, 7 and 10 give 5.
int TPrintExtraSeries::LowestRingBelow(int first, int last) const
{
  bool found = false;
  int lowest = 0;
  for (int i = first; i <= last; ++i)
  {
    const TShotList &list = ShotsOf(i);
    for (int n = 1; n <= ShotsIn(list); ++n)
    {
      const TShotItem &shot = list.GetShot(n);
      if (shot.NoPosition)
        continue;
      if (!found || shot.GetIntegerValue() < lowest)
        lowest = shot.GetIntegerValue();
      found = true;
    }
  }
  return found ? lowest - 2 : 0;
}

int TPrintExtraSeries::ZoomRing(int serieIndex) const
{
  int ring = 0;
  switch (FScoreFormSettings->GetZoomType())
  {
  case ztCompleteSerie:
    // The complete-serie zoom looks only at the printed series.
    ring = LowestRingBelow(0, PrintedSerieCount() - 1);
    break;
  case ztPer10Serie:
    ring = LowestRingBelow(serieIndex, serieIndex);
    break;
  default:
    break;
  }
  // Zoom types other than the two handled give ring 0. Every result is capped at the form's
  // maximum zoom.
  return std::min(ring, FScoreFormSettings->GetMaxZoom());
}

QPicture TPrintExtraSeries::DrawTargetPicture(int serieIndex)
{
  QPicture picture;
  QPainter painter(&picture);
  if (FTarget == nullptr)
    return Finished(picture, painter, TargetUnits, TargetUnits);
  const TPrintLook look(*FTarget, *FScoreFormSettings);
  TDrawTarget drawer(FTarget, &painter);
  drawer.ShotStyle = 0;
  drawer.AverageStyle = 2;
  // In millimetres whatever unit the discipline keeps its calibre in, so an
  // inch calibre does not draw pin-point holes.
  drawer.ShotDiameter = FDiscipline ? FDiscipline->GetCaliberInMM() : 0.0;
  drawer.Rect = TDrawRect{0, 0, TargetUnits + 2, TargetUnits + 2};
  drawer.ZoomRing = ZoomRing(serieIndex);
  drawer.DrawTarget();
  // The average position is cleared so one serie's shots do not move the next serie's average.
  drawer.ClearAveragePosition();
  const TShotList &shots = ShotsOf(serieIndex);
  for (int n = 1; n <= ShotsIn(shots); ++n)
  {
    const TShotItem &shot = shots.GetShot(n);
    // A shot without a position is left out of both the drawing and the average.
    if (shot.NoPosition)
      continue;
    drawer.DrawShot(false, shot.XOffset, shot.YOffset);
    drawer.AddAveragePosition(shot.XOffset, shot.YOffset);
  }
  drawer.DrawAveragePosition();
  return Finished(picture, painter, TargetUnits, TargetUnits);
}

void TPrintExtraSeries::BuildPage(TCvCustomReport &report, TFwCustomSQLTransaction &transaction)
{
  std::unique_ptr<TCvReportPage> page = NewCardPage();
  AddHeaderBand(*page);
  if (!FTextVariant)
    AddTargetsBand(*page);
  AddShotTableBand(*page);
  AddBestResultsBand(*page, transaction);
  AddSignatureBand(*page);
  AddDesignImageFooter(*page);
  AddTextFooter(*page);
  report.GetPages().Add(std::move(page));
}

void TPrintExtraSeries::AddHeaderBand(TCvReportPage &page)
{
  TCvReportBand *band = AddBand(page, QStringLiteral("Header"), TCvReportBand::btGroup, 38);

  TCvReportText *top = AddSizedText(*band, 0, 0, W, TopText(), 16, false, 0);
  top->GetFont().SetColor(clBlackColor);
  const double lineHeight = top->GetFont().GetHeight();
  TCvReportText *all =
      AddSizedText(*band, 0, lineHeight, W, FScoreFormSettings->GetTopTextAll(), 16, false, 0);
  all->GetFont().SetColor(clBlackColor);
  TCvReportText *time =
      AddSizedText(*band, 0, 0, W, FormatDateTime(QStringLiteral("dd-mm-yyyy hh:nn"), Now()), 8, false, 2);
  time->GetFont().SetColor(clBlackColor);

  // The person pairs fill the left half of the header and the discipline pairs the right half,
  // each as label and value columns.
  TStackedPairs person(*band, 0, W / 8 - 2, W / 8, 3 * W / 8 - 2, 16, 4.1);
  person.Add(FTexts.License, FShooterLicence);
  person.Add(FTexts.Name, FShooter->GetLastName() + QStringLiteral(", ") + FShooter->GetFirstName());
  person.Add(FTexts.Address, FShooter->GetAddress());
  person.Add(FTexts.PostalCodeAndCity,
             FShooter->GetPostalCode() + QStringLiteral("  ") + FShooter->GetCity());
  person.Add(FTexts.Association, FClubLicence + QStringLiteral(" ") + FClub->GetClubName() +
                                     QStringLiteral(" - ") + FClub->GetClubCity());

  TStackedPairs discipline(*band, W / 2, W / 8 - 2, 5 * W / 8, 3 * W / 8 - 2, 16, 4.1);
  discipline.Add(FTexts.Disicpline, FCompetitionDiscipline->GetDescription());
  // The class text is "-" unless the category was found. The class description is added only when
  // it is not empty.
  QString classText = QStringLiteral("-");
  if (FCategory->IsExisting())
  {
    classText = FCategory->GetDescription();
    if (!FClass->GetDescription().isEmpty())
      classText += QStringLiteral(" ") + FClass->GetDescription();
  }
  discipline.Add(UpperFirst(FTypeDescription), classText);
  if (FScoreFormSettings->GetShowSerie())
    discipline.Add(FTexts.Program, FProgramCode);
  if (FScoreFormSettings->GetShowLane())
    discipline.Add(FTexts.Lane, FLaneNumber);
}

void TPrintExtraSeries::AddTargetsBand(TCvReportPage &page)
{
  // Pictures are placed four to a row: serie i goes to column i % 4 and row i / 4, so serie 5
  // lands in row 1, column 1. The band height of W / 2 holds two rows.
  TCvReportBand *band = AddBand(page, QStringLiteral("Targets"), TCvReportBand::btGroup, W / 2);
  const double size = W / 4 - 0.5;
  for (int i = 0; i < PrintedSerieCount(); ++i)
  {
    auto *item = band->GetItems().Append(std::make_unique<TCvReportPicture>());
    item->SetLeft((i % 4) * W / 4);
    item->SetTop((i / 4) * W / 4);
    item->SetWidth(size);
    item->SetHeight(size);
    item->SetClipped(true);
    item->GetPicture().SetGraphic(DrawTargetPicture(i));
  }
}

void TPrintExtraSeries::AddShotTableBand(TCvReportPage &page)
{
  constexpr double KTableHeight = 68;
  constexpr double KFirstRow = 5;
  constexpr double KRowAdvance = 7;
  TCvReportBand *band = AddBand(page, QStringLiteral("Shots"), TCvReportBand::btGroup, KTableHeight);
  band->GetFont().SetSize(10);

  const int columns = ShotColumnCount();
  // The shot columns share the width left after 38 units for the row labels and the totals. Column
  // n starts at 8 + (n - 1) × step, so with 10 columns each one is (W - 38) / 10 wide.
  const double step = (W - 38) / columns;
  const auto column = [step](int n) { return 8 + (n - 1) * step; };

  // bottom starts at the usual table height; each divisor text may push it lower.
  double bottom = KTableHeight;
  const auto grow = [&bottom](const TCvReportText *item)
  { bottom = std::max(bottom, item->GetTop() + item->GetFont().GetHeight()); };

  double y = KFirstRow;
  for (int n = 1; n <= columns; ++n)
    AddSizedText(*band, column(n), y, FDecimalOutput ? 7 : 8, IntToStr(n), 10, true, 2);

  for (int i = 0; i < PrintedSerieCount(); ++i)
  {
    y += KRowAdvance;
    const TShotList &shots = ShotsOf(i);
    AddSizedText(*band, 0, y, 5, IntToStr(i + 1), 10, true, 2);
    // Empty shots leave their cell blank. Divisors print 4 units below the value in a smaller
    // font.
    for (int n = 1; n <= std::min(columns, ShotsIn(shots)); ++n)
    {
      const TShotItem &shot = shots.GetShot(n);
      if (shot.Empty)
        continue;
      const QString value = FDecimalOutput ? Number("#0.0", shot.Value) : IntToStr(shot.GetIntegerValue());
      AddSizedText(*band, column(n), y, 8, value, 10, false, 2);
      if (ShowsShotDivisors() && !shot.IsGetDivisorNull())
        grow(AddSizedText(*band, column(n), y + 4, 8, Number("#0.0", shot.Divisor), 6, false, 2));
    }
    // The integer sum, and the tenths sum in brackets, cover shots 1 to columns of the serie.
    AddSizedText(*band, W - 30, y, 12, IntToStr(shots.GetIntegerSum(1, columns)), 10, true, 2);
    if (FDecimalOutput)
      AddSizedText(*band, W - 15, y, 12,
                   QStringLiteral("[") + Number("#0.0", shots.GetDecimalSum(1, columns)) +
                       QStringLiteral("]"),
                   10, true, 2);
  }
  // The divisor lines may reach below the table's usual height.
  if (ShowsShotDivisors())
    band->SetHeight(bottom);
}

void TPrintExtraSeries::AddBestResultsBand(TCvReportPage &page, TFwCustomSQLTransaction &transaction)
{
  TCvReportBand *band = AddBand(page, QStringLiteral("Results"), TCvReportBand::btGroup, 11);
  AddText(*band, 0, 3, W / 3, FTypeDescription);
  AddText(*band, W / 3 + 2, 3, W - (W / 3 + 2), BestResultsText(transaction));
}

void TPrintExtraSeries::AddSignatureBand(TCvReportPage &page)
{
  // With signatures off, the card has no signature band at all.
  if (!FScoreFormSettings->GetShowSign())
    return;
  TCvReportBand *band = AddBand(page, QStringLiteral("Signature"), TCvReportBand::btGroup, 15);
  AddText(*band, 0, 2, W / 2 - 2, FTexts.SignatureClerk + QStringLiteral(" :"));
  AddText(*band, W / 2, 2, W / 2 - 2, FTexts.SignatureParticipant + QStringLiteral(" :"));
}

void TPrintExtraSeries::AddDesignImageFooter(TCvReportPage &page)
{
  // Only a file that is there takes the footer's room; a picture that
  // cannot be used leaves the band empty, without a message.
  const QString fileName = FScoreFormSettings->GetDesignImage();
  if (fileName.trimmed().isEmpty() || !QFileInfo::exists(fileName))
    return;
  TCvReportBand *band = AddBand(page, QStringLiteral("DesignImage"), TCvReportBand::btPageFooter, 30);
  AddDesignImage(*band, fileName);
}

void TPrintExtraSeries::AddTextFooter(TCvReportPage &page)
{
  // The call is qualified with the namespace so it reaches the free function and not this member.
  ScoreCard::AddTextFooter(page, *FScoreFormSettings);
}

// ---- the divisor card ----------------------------------------------------------------------

TPrintExtraDivisorSeries::TPrintExtraDivisorSeries()
    : TPrintExtraSeries(QStringLiteral("reports.ExtraDivisorSeries"), 6,
                        QStringLiteral("Extra teiler series (tekst)"),
                        QStringLiteral("Extra teiler series (grafisch)")),
      FSeries(std::make_unique<TExtraDivisorSeries>()), FTotal(std::make_unique<TDivisorTotalBO>())
{
}

TPrintExtraDivisorSeries::~TPrintExtraDivisorSeries() = default;

TExtraSeries &TPrintExtraDivisorSeries::Series() const
{
  return *FSeries;
}

const TShotList &TPrintExtraDivisorSeries::ShotsOf(int index) const
{
  // index must lie within the series count, because the serie pointer is dereferenced unchecked.
  return FSeries->GetSerie(index)->GetShots();
}

void TPrintExtraDivisorSeries::LoadTotal(TFwCustomSQLTransaction &transaction)
{
  // Each serie's shots are loaded here, before anything reads them, including the position share
  // and the table.
  for (int i = 0; i < FSeries->GetCount(); ++i)
    FSeries->GetSerie(i)->LoadShots();
  // The total is reset before loading, so a participant without a totals row does not show the
  // previous participant's values.
  FTotal->Reset();
  FTotal->SetParticipantID(GetParticipantID());
  transaction.Load(*FTotal);
}

bool TPrintExtraDivisorSeries::DecimalOutputSwitch() const
{
  // Tenths are printed when the competition discipline forces them.
  return CompetitionDiscipline().GetForceTenth();
}

QString TPrintExtraDivisorSeries::TopText() const
{
  return ScoreForm().GetTopTextDivisor();
}

QString TPrintExtraDivisorSeries::BestResultsText(TFwCustomSQLTransaction &) const
{
  // Without a totals row there is no best divisor: a 0.0 would read as a
  // perfect score.
  return DivisorScoresText(*FTotal);
}

// ---- the unlimited card --------------------------------------------------------------------

TPrintExtraUnlimitedSeries::TPrintExtraUnlimitedSeries()
    : TPrintExtraSeries(QStringLiteral("reports.ExtraUnlimitedSeries"), 3,
                        QStringLiteral("Extra vaste baan (tekst)"),
                        QStringLiteral("Extra vaste baan (grafisch)")),
      FSeries(std::make_unique<TExtraUnlimitedSeries>()), FTotal(std::make_unique<TUnlimitedSerieTotalBO>())
{
}

TPrintExtraUnlimitedSeries::~TPrintExtraUnlimitedSeries() = default;

TExtraSeries &TPrintExtraUnlimitedSeries::Series() const
{
  return *FSeries;
}

const TShotList &TPrintExtraUnlimitedSeries::ShotsOf(int index) const
{
  return FSeries->GetSerie(index)->GetShots();
}

void TPrintExtraUnlimitedSeries::LoadTotal(TFwCustomSQLTransaction &transaction)
{
  for (int i = 0; i < FSeries->GetCount(); ++i)
    FSeries->GetSerie(i)->LoadShots();
  // Loaded as the other card loads its total; this card does not print it.
  FTotal->Reset();
  FTotal->SetParticipantID(GetParticipantID());
  transaction.Load(*FTotal);
}

bool TPrintExtraUnlimitedSeries::DecimalOutputSwitch() const
{
  // Tenths are printed only when a category was found and that category asks for unlimited-serie
  // tenths.
  return Category().IsExisting() && Category().GetUnlimitedSerieTenth();
}

QString TPrintExtraUnlimitedSeries::TopText() const
{
  return ScoreForm().GetTopTextUS();
}

QString TPrintExtraUnlimitedSeries::BestResultsText(TFwCustomSQLTransaction &transaction) const
{
  // The best results use the decimal setting that Build decided for this card.
  return BestUnlimitedSeriesText(transaction, GetParticipantID(), GetDecimalOutput());
}
