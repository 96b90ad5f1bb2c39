/*
 * Builds and outputs a one-page score card for one total of one participant. Build stores the
 * participant id, total number and requested layout in the object. LoadAndBuild then clears every
 * row object, reads the participant, shots, totals, categories, team, shooter, club and settings
 * in the caller's transaction, and chooses among a text, graphic or hit-marker layout. BuildPage
 * lays the bands out from those fields: header, shots, results, signature, design image and text
 * footer. Print and SaveAsPDF wrap Build in one read-only transaction, output the report, and then
 * mark the total as printed in a second, writing transaction.
 */
#include "reports/print_individual_result.h"

#include <QFileInfo>
#include <QImage>
#include <QImageReader>

#include <algorithm>
#include <cmath>

#include "app/language_lazy_value_lookup.h"
#include "app/language_manager.h"
#include "app/vendor_info.h"
#include "framework/number_format.h"
#include "framework/sql_connection.h"
#include "framework/sql_transaction.h"
#include "framework/transaction_scope.h"
#include "model/category_bo.h"
#include "model/championship_total_bo.h"
#include "model/classes_bo.h"
#include "model/club_bo.h"
#include "model/competition_bo.h"
#include "model/competition_discipline_bo.h"
#include "model/competition_management.h"
#include "model/discipline_bo.h"
#include "model/disciplines.h"
#include "model/divisor_settings.h"
#include "model/divisor_total_bo.h"
#include "model/history_total_bo.h"
#include "model/input_settings.h"
#include "model/long_competition_settings.h"
#include "model/model_types.h"
#include "model/open_match_competition_settings.h"
#include "model/participant_bo.h"
#include "model/participant_history_totals.h"
#include "model/personal_total_bo.h"
#include "model/round_total_bo.h"
#include "model/score_form_settings.h"
#include "model/shooter_bo.h"
#include "model/target.h"
#include "model/targets.h"
#include "model/team_bo.h"
#include "model/team_participant_total_bo.h"
#include "model/totals_bo.h"
#include "model/unlimited_serie_total_bo.h"
#include "model/vn_cache.h"
#include "model/vn_competition_cache.h"
#include "reportengine/report.h"
#include "reportengine/report_pdf_export.h"
#include "reportengine/report_print.h"
#include "reportengine/report_value_format.h"
#include "reports/score_card_items.h"
#include "scoring/participant_result.h"
#include "scoring/pooled_statement.h"
#include "scoring/shot_item.h"

using namespace ScoreCard;

namespace
{
// Every position below is a fraction of or offset from this printable width. For example, the
// header's values start at W / 8, and the right-hand block starts at W / 2.
constexpr double W = TPrintIndividualResult::PrintableWidth;
constexpr int clBlackColor = 0x000000;
constexpr int clSilverColor = 0xC0C0C0;

// The section name is built once, on first use, and shared by every lookup of this card.
const QString &KeySection()
{
  static const QString section = QStringLiteral("reports.IndividualResult");
  return section;
}

// The picture of the design image file, or a null image when the file is
// not a picture the card may use: only a regular file of a known picture
// type, not larger than the limit, decoded within the allocation limit.
QImage ReadDesignImage(const QString &fileName)
{
  // A blank name returns a null image before the file system is touched.
  if (fileName.trimmed().isEmpty())
    return {};
  // A missing file, a directory, an empty file or a file above the size limit is refused before
  // any decoder runs.
  const QFileInfo info(fileName);
  if (!info.exists() || !info.isFile() || info.size() <= 0 ||
      info.size() > TPrintIndividualResult::MaxDesignImageFileSize)
    return {};
  // The decoder's allocation limit is process-wide: lowered for this read
  // only (everything runs on the main thread).
  struct TAllocationLimit
  {
    // Previous is captured before the constructor body runs, and the destructor restores it on
    // every return below, early ones included. The limit is only lowered: an existing limit that
    // is already positive and at most the cap is kept as it is.
    int Previous = QImageReader::allocationLimit();
    TAllocationLimit()
    {
      if (Previous <= 0 || Previous > TPrintIndividualResult::MaxDesignImageAllocationMB)
        QImageReader::setAllocationLimit(TPrintIndividualResult::MaxDesignImageAllocationMB);
    }
    ~TAllocationLimit() { QImageReader::setAllocationLimit(Previous); }
  } limit;
  QImageReader reader(info.absoluteFilePath());
  // Both checks are needed: the reader must recognise the content, and its format must be one this
  // Qt build lists as supported.
  if (!reader.canRead() || !QImageReader::supportedImageFormats().contains(reader.format()))
    return {};
  const QSize size = reader.size();
  // The size check counts 4 bytes per pixel, in 64-bit arithmetic so that large sizes cannot
  // overflow. A 4000 × 3000 picture needs 48,000,000 bytes and passes only with a cap of 46 MB or
  // more (46 << 20 = 48,234,496). When the header gives no size, this check is skipped and the
  // reader's allocation limit decides.
  if (size.isValid() && qint64(size.width()) * size.height() * 4 >
                            qint64(TPrintIndividualResult::MaxDesignImageAllocationMB) << 20)
    return {};
  QImage image = reader.read();
  // A failed or empty decode also yields a null image, so callers need to test only isNull.
  if (image.isNull() || image.width() <= 0 || image.height() <= 0)
    return {};
  return image;
}
} // namespace

// Every row object exists from construction onward, so ResetRows, the loads and the band methods
// can dereference them without checks.
TPrintIndividualResult::TPrintIndividualResult()
    : FParticipant(std::make_unique<TParticipantBO>()), FResult(std::make_unique<TParticipantResult>()),
      FPersonalTotal(std::make_unique<TPersonalTotalBO>()), FRoundTotal(std::make_unique<TRoundTotalBO>()),
      FTeamParticipantTotal(std::make_unique<TTeamParticipantTotalBO>()),
      FChampionshipTotal(std::make_unique<TChampionshipTotalBO>()),
      FUnlimitedSerieTotal(std::make_unique<TUnlimitedSerieTotalBO>()),
      FDivisorTotal(std::make_unique<TDivisorTotalBO>()),
      FCompetitionDiscipline(std::make_unique<TCompetitionDisciplineBO>()),
      FShooter(std::make_unique<TShooterBO>()), FClub(std::make_unique<TClubBO>()),
      FTeam(std::make_unique<TTeamBO>()), FPersonalClass(std::make_unique<TClassesBO>()),
      FPersonalCategory(std::make_unique<TCategoryBO>()), FTeamClass(std::make_unique<TClassesBO>()),
      FTeamCategory(std::make_unique<TCategoryBO>()),
      FHistoryTotals(std::make_unique<TParticipantHistoryTotals>()),
      FScoreFormSettings(std::make_unique<TScoreFormSettings>()),
      FSettings(std::make_unique<TOpenMatchCompetitionSettings>()),
      FLongCompetitionSettings(std::make_unique<TLongCompetitionSettings>()),
      FDisciplines(std::make_unique<TDisciplines>()), FTargets(std::make_unique<TTargets>())
{
  {
    // The disciplines and targets are copied while the cache is locked. Later lookups in
    // LoadAndBuild then use these copies without holding the lock.
    const TVnCacheLocker<TVnCache> lock(VnCache());
    FDisciplines->Assign(VnCache().GetDisciplines());
    FTargets->Assign(VnCache().GetTargets());
  }
  // The text layout applies until Build sets the layout from its textOnly argument.
  FCardLayout = clText;
  LoadTexts();
}

TPrintIndividualResult::~TPrintIndividualResult() = default;

QImage TPrintIndividualResult::ReadDesignImage(const QString &fileName)
{
  return ::ReadDesignImage(fileName);
}

void TPrintIndividualResult::LoadTexts()
{
  TLanguageLazyValueLookup lookup(KeySection());
  lookup.SetLanguageManager(OutputLanguageManager());
  FTexts.License = lookup.GetText("License", QStringLiteral(">general.License"));
  FTexts.Address = lookup.GetText("Address", QStringLiteral(">general.Address"));
  FTexts.Association = lookup.GetText("Association", QStringLiteral(">general.Association"));
  FTexts.Name = lookup.GetText("Name", QStringLiteral(">general.Name"));
  FTexts.Startnumber = lookup.GetText("Startnumber", QStringLiteral(">general.Startnumber"));
  // The key carries the same spelling as the club participant list's discipline key.
  FTexts.Disicpline = lookup.GetText("Disicpline", QStringLiteral(">general.Discipline"));
  FTexts.Individual = lookup.GetText("Individual", QStringLiteral(">general.Individual"));
  FTexts.Lane = lookup.GetText("Lane", QStringLiteral(">general.Lane"));
  FTexts.PostalCodeAndCity = lookup.GetText("PostalCodeAndCity", QStringLiteral("PC + Plaats"));
  FTexts.Program = lookup.GetText("Program", QStringLiteral(">general.Program"));
  FTexts.SignatureClerk = lookup.GetText("SignatureClerk", QStringLiteral("Handtekening griffier"));
  FTexts.SignatureParticipant = lookup.GetText("SignatureParticipant", QStringLiteral("Handtekening schutter"));
  FTexts.EMail = lookup.GetText("EMail", QStringLiteral(">general.EMail"));
  FTexts.Phone = lookup.GetText("Phone", QStringLiteral(">general.Phone"));
  FTexts.City = lookup.GetText("City", QStringLiteral(">general.City"));
  FTexts.Team = lookup.GetText("Team", QStringLiteral(">general.Team"));
  FTexts.RecordMedal = lookup.GetText("RecordMedal", QStringLiteral(">general.RecordMedal"));
  FTexts.Performance = lookup.GetText("Performance", QStringLiteral(">general.Performance"));
  FTexts.ResultsLastYears = lookup.GetText("ResultsLastYears", QStringLiteral("Scores afgelopen jaren"));
  FTexts.No = lookup.GetText("No", QStringLiteral(">general.No"));
  FTexts.Yes = lookup.GetText("Yes", QStringLiteral(">general.Yes"));
  // The "%s" in this text is filled with the record count by ApplyTextFormat in AddResultsBand.
  FTexts.YesNumberX = lookup.GetText("YesNumberX", QStringLiteral("Ja, nummer %s"));
  FTexts.Serie = lookup.GetText("Serie", QStringLiteral("serie"));
  FTexts.InnerTen = lookup.GetText("InnerTen", QStringLiteral(">general.InnerTen"));
}

QString TPrintIndividualResult::GetTitle() const
{
  // GetTitle reflects the layout after ChooseLayout has run, so a graphic request that fell back
  // to text gets the text title. A hit-marker card gets the graphic title.
  return FCardLayout != clText ? QStringLiteral("Persoonlijk resultaat (grafisch)")
                               : QStringLiteral("Persoonlijk resultaat (tekst)");
}

void TPrintIndividualResult::Print(TFwCustomSQLConnection &connection, int participantID, bool textOnly,
                                   int totalNumber)
{
  bool printed = false;
  {
    // The report is scoped so that it is destroyed before MarkPrinted opens its own transaction.
    TCvCustomReport report;
    {
      // The card only reads: one read-only transaction for every row it
      // loads, held while the page is built.
      TFwTransactionScope read(connection, TFwTransactionScope::ReadOnly);
      Build(report, *read, participantID, textOnly, totalNumber);
      // The read transaction is committed only after the whole page is built, since the band
      // methods read the rows that were loaded in it.
      read.Commit();
    }
    // Only a print that PrintReport reports as done leads to MarkPrinted.
    printed = PrintReport(report, GetTitle());
  }
  // A print the user cancelled (no file given) leaves the total unprinted.
  if (printed)
    MarkPrinted(connection);
}

void TPrintIndividualResult::SaveAsPDF(TFwCustomSQLConnection &connection, int participantID, bool textOnly,
                                       int totalNumber, const QString &fileName)
{
  {
    TCvCustomReport report;
    {
      TFwTransactionScope read(connection, TFwTransactionScope::ReadOnly);
      Build(report, *read, participantID, textOnly, totalNumber);
      read.Commit();
    }
    ExportReportToPDF(report, fileName, GetTitle());
  }
  // Unlike Print, this marks the total without checking any result from the export.
  MarkPrinted(connection);
}

void TPrintIndividualResult::Build(TCvCustomReport &report, TFwCustomSQLTransaction &transaction,
                                   int participantID, bool textOnly, int totalNumber)
{
  // These three fields are the input of LoadAndBuild and MarkPrinted. ChooseLayout may still
  // change FCardLayout afterwards.
  FParticipantID = participantID;
  FTotalNumber = totalNumber;
  FCardLayout = textOnly ? clText : clGraphic;
  LoadAndBuild(report, transaction);
}

void TPrintIndividualResult::MarkPrinted(TFwCustomSQLConnection &connection)
{
  // The writing transaction is separate from the read in Print. It is committed even when nothing
  // was stored.
  TFwTransactionScope scope(connection);
  TTotalsBO total;
  total.SetParticipantID(FParticipantID);
  total.SetTotalNumber(FTotalNumber);
  // Only an existing total that is not yet marked is written, so printing the same total twice
  // stores it once.
  if (scope->Load(total) && !total.GetPrinted())
  {
    total.SetPrinted(true);
    scope->Store(total);
  }
  scope.Commit();
}

void TPrintIndividualResult::ResetRows()
{
  // Every row is reset before a build, so an object that is reused for another participant carries
  // no values from the last card.
  FParticipant->Reset();
  FResult->Reset();
  FResult->LoadShots();
  FPersonalTotal->Reset();
  FRoundTotal->Reset();
  FTeamParticipantTotal->Reset();
  FChampionshipTotal->Reset();
  FUnlimitedSerieTotal->Reset();
  FDivisorTotal->Reset();
  FCompetitionDiscipline->Reset();
  FShooter->Reset();
  FClub->Reset();
  FTeam->Reset();
  FPersonalClass->Reset();
  FPersonalCategory->Reset();
  FTeamClass->Reset();
  FTeamCategory->Reset();
  FDiscipline = nullptr;
  FTarget = nullptr;
  FShowTenths = false;
  FShooterLicence.clear();
  FClubLicence.clear();
  // The dash stands until LoadLicencesAndLane replaces it with the looked-up value.
  FLaneNumber = QStringLiteral("-");
  FProgramCode = QStringLiteral("-");
  FPersonalDescription.clear();
  FTeamDescription.clear();
  FChampionshipDescription.clear();
  FUnlimitedSerieDescription.clear();
  FUnlimitedSeriesText.clear();
  FDivisorDescription.clear();
}

void TPrintIndividualResult::LoadAndBuild(TCvCustomReport &report, TFwCustomSQLTransaction &transaction)
{
  // The competition id and settings are taken afresh on each build. The settings are copied under
  // the cache lock, like the disciplines in the constructor.
  FCompetitionID = CompetitionManagement().GetCompetitionID();
  {
    TVnCompetitionCache &cache = VnCompetitionCache();
    const TVnCacheLocker<TVnCompetitionCache> lock(cache);
    FSettings->Assign(cache.GetSettings());
    FLongCompetitionSettings->Assign(cache.GetLongCompetitionSettings());
  }
  // The reset comes before the keys are set below, since resetting afterwards would clear them.
  ResetRows();

  FParticipant->SetParticipantID(FParticipantID);
  FResult->SetParticipantID(FParticipantID);
  FResult->SetTotalNumber(FTotalNumber);
  FRoundTotal->SetParticipantID(FParticipantID);
  FRoundTotal->SetTotalNumber(FTotalNumber);
  FPersonalTotal->SetParticipantID(FParticipantID);
  FChampionshipTotal->SetParticipantID(FParticipantID);
  FUnlimitedSerieTotal->SetParticipantID(FParticipantID);
  FDivisorTotal->SetParticipantID(FParticipantID);
  FScoreFormSettings->SetCompetitionID(FCompetitionID);
  FHistoryTotals->SetParticipantID(FParticipantID);

  // The participant must load first: its ids are the keys for the competition discipline, shooter,
  // club, class and team below.
  transaction.Load(*FParticipant);
  transaction.Load(*FResult);
  FResult->LoadShots();

  FCompetitionDiscipline->SetCompetitionID(FCompetitionID);
  FCompetitionDiscipline->SetCompetitionDisciplineID(FParticipant->GetCompetitionDisciplineID());
  FShooter->SetShooterID(FParticipant->GetShooterID());
  FClub->SetClubID(FParticipant->GetClubID());
  FPersonalClass->SetClassID(FParticipant->GetClassID());
  // The personal category id comes from the class, so the category is only read when the class was
  // found. Otherwise the category stays reset and reports IsExisting false.
  if (transaction.Load(*FPersonalClass))
  {
    FPersonalCategory->SetCategoryID(FPersonalClass->GetCategoryID());
    transaction.Load(*FPersonalCategory);
  }

  // Without a team id, FTeam stays reset, and its reset id is what keys the team participant total
  // below.
  if (!FParticipant->IsTeamIDNull())
  {
    FTeam->SetTeamID(FParticipant->GetTeamID());
    transaction.Load(*FTeam);
    FTeamClass->SetClassID(FTeam->GetClassID());
    if (transaction.Load(*FTeamClass))
    {
      FTeamCategory->SetCategoryID(FTeamClass->GetCategoryID());
      transaction.Load(*FTeamCategory);
    }
  }

  FTeamParticipantTotal->SetParticipantID(FParticipantID);
  FTeamParticipantTotal->SetTeamID(FTeam->GetTeamID());
  transaction.Load(*FTeamParticipantTotal);

  transaction.Load(*FPersonalTotal);
  transaction.Load(*FRoundTotal);
  transaction.Load(*FChampionshipTotal);
  transaction.Load(*FUnlimitedSerieTotal);
  transaction.Load(*FDivisorTotal);
  transaction.Load(*FScoreFormSettings);
  transaction.Load(*FCompetitionDiscipline);

  // An unknown discipline id gives a null discipline and so a null target. ChooseLayout then falls
  // back to the text layout.
  FDiscipline = FDisciplines->FindByDisciplineID(FCompetitionDiscipline->GetDisciplineID());
  transaction.Load(*FHistoryTotals);
  FTarget = FDiscipline ? FTargets->FindByTargetID(FDiscipline->GetTargetID()) : nullptr;

  transaction.Load(*FShooter);
  transaction.Load(*FClub);
  LoadLicencesAndLane(transaction);
  LoadTypeDescriptions(transaction);
  // The best unlimited series are read with the other rows, where the card
  // shows them, so that the page is laid out from what is loaded.
  if (CompetitionManagement().GetCompetition().GetCompetitionType() == ctOpenMatch &&
      FSettings->GetInputSettings().GetUseUnlimitedSeries() && FScoreFormSettings->GetShowUS())
    FUnlimitedSeriesText =
        BestUnlimitedSeriesText(transaction, FParticipantID, FPersonalCategory->GetUnlimitedSerieTenth());

  // Divisors are calculated on the full shot list before the worst shots are excluded.
  CalculateShotDivisors();
  DetermineShowTenths();
  ChooseLayout();
  // Worst shots are excluded only after ChooseLayout has counted the shots without a position. The
  // text grid then marks each excluded shot with "-".
  FResult->Shots.ExcludeWorstShots(FPersonalCategory->GetPersonalShots(),
                                   FPersonalCategory->GetExcludeWorstShots());

  BuildPage(report);
  // Prepare runs once the page is in the report, laying out the prepared pages that PrintReport or
  // the PDF export then output.
  report.Prepare(false);
}

void TPrintIndividualResult::LoadLicencesAndLane(TFwCustomSQLTransaction &transaction)
{
  // The licences, lane and program code are all read by one shared lookup for this competition,
  // shooter, club and participant.
  TCardLookups lookups = LoadCardLookups(transaction, FCompetitionID, FParticipant->GetShooterID(),
                                         FParticipant->GetClubID(), FParticipantID);
  FShooterLicence = std::move(lookups.ShooterLicence);
  FClubLicence = std::move(lookups.ClubLicence);
  FLaneNumber = std::move(lookups.LaneNumber);
  FProgramCode = std::move(lookups.ProgramCode);
}

void TPrintIndividualResult::LoadTypeDescriptions(TFwCustomSQLTransaction &transaction)
{
  // Each results row gets the label the competition stores for its total type, read by that type's
  // code.
  FPersonalDescription = DisciplineTypeDescription(transaction, FCompetitionID, 1);
  FTeamDescription = DisciplineTypeDescription(transaction, FCompetitionID, 2);
  FChampionshipDescription = DisciplineTypeDescription(transaction, FCompetitionID, 4);
  FUnlimitedSerieDescription = DisciplineTypeDescription(transaction, FCompetitionID, 3);
  FDivisorDescription = DisciplineTypeDescription(transaction, FCompetitionID, 6);
}

void TPrintIndividualResult::CalculateShotDivisors()
{
  // With divisors off, the shots keep no calculated divisor, and the grid prints none.
  if (!FSettings->GetInputSettings().GetUseDivisor())
    return;
  // The settings' maximum applies unless it is 0 or below, which becomes -1. The discipline's own
  // maximum overrides it whenever set, 0 included. For example, a settings maximum of 0 with no
  // discipline maximum calls CalculateDivisors with a limit of -1 and a factor of 1.0.
  int limit = FSettings->GetDivisorSettings().GetMaximumScore();
  if (limit <= 0)
    limit = -1;
  if (!FCompetitionDiscipline->IsDivisorMaximumScoreNull())
    limit = FCompetitionDiscipline->GetDivisorMaximumScore();
  const double factor =
      FCompetitionDiscipline->IsDivisorFactorNull() ? 1.0 : FCompetitionDiscipline->GetDivisorFactor();
  FResult->Shots.CalculateDivisors(factor, limit);
}

void TPrintIndividualResult::DetermineShowTenths()
{
  // Tenths are shown when any applicable total counts in tenths. Each test can only switch the
  // flag on, so their order does not matter.
  const TInputSettings &input = FSettings->GetInputSettings();
  FShowTenths = false;
  if ((FPersonalTotal->IsExisting() || input.GetPersonal() == 1) && FPersonalCategory->GetPersonalTenth())
    FShowTenths = true;
  if ((FParticipant->GetUseChampionship() || input.GetChampionShip() == 1) &&
      FPersonalCategory->GetChampionshipTenth())
    FShowTenths = true;
  if (FUnlimitedSerieTotal->IsExisting() && FPersonalCategory->GetUnlimitedSerieTenth())
    FShowTenths = true;
  if (FTeamParticipantTotal->IsExisting() && FTeamCategory->GetTeamTenth())
    FShowTenths = true;
  if (FCompetitionDiscipline->IsExisting() && FCompetitionDiscipline->GetForceTenth())
    FShowTenths = true;
}

// A discipline on target 16 always gets hit markers, even for a text request, and the graphic
// checks below are then skipped.
void TPrintIndividualResult::ChooseLayout()
{
  // The built-in trap, double-trap and skeet disciplines shoot on target 16.
  if (FDiscipline && FDiscipline->GetTargetID() == 16)
    FCardLayout = clHitMarker;
  if (FCardLayout != clGraphic)
    return;
  if (FScoreFormSettings->GetShotOutput() == 0)
  {
    FCardLayout = clText;
    return;
  }
  const TShotList &shots = FResult->Shots;
  // The shots are numbered 1 to count − 1, which is why every loop here starts at 1.
  const int n = shots.GetCount() - 1;
  // Without any shot, or without a target to draw them on, the targets
  // would stay empty: the shots are written instead.
  if (n < 1 || FTarget == nullptr)
  {
    FCardLayout = clText;
    return;
  }
  int withoutPosition = 0;
  for (int i = 1; i <= n; ++i)
    if (shots.GetShot(i).IsGetPositionNull())
      ++withoutPosition;
  // The graphic layout falls back to text when a quarter or more of the shots lack a position.
  // With 40 shots, 10 without a position gives 25 and text, while 9 gives 22.5, which rounds below
  // 25 and keeps the graphic layout.
  if (Round(100.0 * withoutPosition / n) >= 25)
    FCardLayout = clText;
}

void TPrintIndividualResult::BuildPage(TCvCustomReport &report)
{
  std::unique_ptr<TCvReportPage> page = NewCardPage(12);
  AddHeaderBand(*page);
  // The shot area is the only band that depends on the chosen layout. All other bands are added
  // for every card.
  if (FCardLayout == clGraphic)
    AddGraphicLayout(*page);
  else if (FCardLayout == clHitMarker)
    AddHitMarkerGrid(*page);
  else
    AddTextShotGrid(*page);
  AddResultsBand(*page);
  AddSignatureBand(*page);
  AddDesignImageFooter(*page);
  AddTextFooter(*page);
  report.GetPages().Add(std::move(page));
}

void TPrintIndividualResult::AddHeaderBand(TCvReportPage &page)
{
  TCvReportBand *band = AddBand(page, QStringLiteral("Header"), TCvReportBand::btGroup, 46);

  // The two top texts take one 16-pt line each. The second is placed one font height down, so it
  // keeps its line even when the first is empty.
  TCvReportText *top = AddSizedText(*band, 0, 0, W, FScoreFormSettings->GetTopTextPersonal(), 16, false, 0);
  top->GetFont().SetColor(clBlackColor);
  // One 16-pt line below the top, whether the first top text is empty or not.
  const double lineHeight = top->GetFont().GetHeight();
  TCvReportText *all =
      AddSizedText(*band, 0, lineHeight, W, FScoreFormSettings->GetTopTextAll(), 16, false, 0);
  all->GetFont().SetColor(clBlackColor);

  // The print time is written in 8 pt at the band's top, on the same line as the first top text.
  TCvReportText *time =
      AddSizedText(*band, 0, 0, W, FormatDateTime(QStringLiteral("dd-mm-yyyy hh:nn"), Now()), 8, false, 2);
  time->GetFont().SetColor(clBlackColor);
  time->SetLayout(0);

  // Built as "Club - City (licence)". The dash appears only when both name and city are present,
  // and the trimmed licence only when it is not blank. A club with only a city gives just the
  // city.
  QString clubLine = FClub->GetClubName();
  if (!FClub->GetClubName().isEmpty() && !FClub->GetClubCity().isEmpty())
    clubLine += QStringLiteral(" - ");
  clubLine += FClub->GetClubCity();
  if (!FClubLicence.trimmed().isEmpty())
    clubLine += QStringLiteral(" (") + FClubLicence.trimmed() + QStringLiteral(")");

  const QString name = FShooter->GetLastName() + QStringLiteral(", ") + FShooter->GetFirstName();
  // Labels are W / 8 − 2 wide at the left, with values from W / 8, and the discipline block
  // repeats this pattern from W / 2. The pairs stack downward in the order they are added.
  TStackedPairs person(*band, 0, W / 8 - 2, W / 8, 3 * W / 8 - 2, 16, 4.1);
  const TCompetitionType kind = CompetitionManagement().GetCompetition().GetCompetitionType();
  // An international match shows the register id as start number and only the city. Other kinds
  // show the licence and the full address and contact data.
  if (kind == ctInternationalMatch)
  {
    person.Add(FTexts.Startnumber,
               FParticipant->IsRegisterIDNull() ? QString() : IntToStr(FParticipant->GetRegisterID()));
    person.Add(FTexts.Name, name);
    person.Add(FTexts.City, FShooter->GetCity());
    person.Add(FTexts.Association, clubLine);
  }
  else
  {
    person.Add(FTexts.License, FShooterLicence);
    person.Add(FTexts.Name, name);
    person.Add(FTexts.Address, FShooter->GetAddress());
    person.Add(FTexts.PostalCodeAndCity,
               FShooter->GetPostalCode() + QStringLiteral("  ") + FShooter->GetCity());
    person.Add(FTexts.EMail, FShooter->GetEmail());
    person.Add(FTexts.Phone, FShooter->GetPhone());
    person.Add(FTexts.Association, clubLine);
  }

  TStackedPairs discipline(*band, W / 2, W / 8 - 2, W / 2 + W / 8, 3 * W / 8 - 2, 16, 4.1);
  discipline.Add(FTexts.Disicpline, FCompetitionDiscipline->GetDescription());
  // "-" stands when no personal category was found. Otherwise the class description follows the
  // category's after a space, when it is not empty.
  QString individual = QStringLiteral("-");
  if (FPersonalCategory->IsExisting())
  {
    individual = FPersonalCategory->GetDescription();
    if (!FPersonalClass->GetDescription().isEmpty())
      individual += QStringLiteral(" ") + FPersonalClass->GetDescription();
  }
  discipline.Add(FTexts.Individual, individual);
  // A period competition shows its round description and number in place of the team.
  if (kind == ctPeriodCompetition)
    discipline.Add(FLongCompetitionSettings->GetRoundDescription(), IntToStr(FRoundTotal->GetTotalNumber()));
  else
    discipline.Add(FTexts.Team, FTeam->IsExisting() ? FTeam->GetTeamName() : QStringLiteral("-"));
  if (FScoreFormSettings->GetShowSerie())
    discipline.Add(FTexts.Program, FProgramCode);
  if (FScoreFormSettings->GetShowLane())
    discipline.Add(FTexts.Lane, FLaneNumber);
}

void TPrintIndividualResult::AddTextShotGrid(TCvReportPage &page)
{
  AddShotGrid(page, false);
}

void TPrintIndividualResult::AddHitMarkerGrid(TCvReportPage &page)
{
  AddShotGrid(page, true);
}

void TPrintIndividualResult::AddShotGrid(TCvReportPage &page, bool hitMarkers)
{
  TShotList &shots = FResult->Shots;
  // The shot count cannot go below 0, even for an empty list.
  int n = std::max(0, shots.GetCount() - 1);
  // The series length; a category without a series size (0) keeps the whole
  // total in one series rather than dividing by nothing.
  int serieLength = n;
  // The series length is the smallest series size among the existing categories, capped at the
  // shot count. For example, 40 shots with personal size 10 and team size 20 give 10. It can only
  // be 0 when there are no shots, in which case the loops below never run and never take a modulo
  // by it.
  for (const TCategoryBO *category : {FPersonalCategory.get(), FTeamCategory.get()})
    if (category->IsExisting() && category->GetSerieSize() >= 1 && category->GetSerieSize() < serieLength)
      serieLength = category->GetSerieSize();

  const bool useDivisor = FSettings->GetInputSettings().GetUseDivisor();
  const bool multi = FCompetitionDiscipline->GetMultiDiscipline() >= 1;
  const double x0 = hitMarkers ? 18 : 20;
  // The series length's columns share the width that is left after the margins: W − 36 for hit
  // markers and W − 60 for text.
  const double step = serieLength > 0 ? (W - (hitMarkers ? 36 : 60)) / serieLength : 0;
  const double xs = hitMarkers ? W - 18 : W - 40;
  double advance;
  // Rows are taller when a marker or a divisor line below the value needs room, and shorter for a
  // multi-discipline card.
  if (hitMarkers || useDivisor)
    advance = multi ? 6 : 8;
  else
    advance = multi ? 5.5 : 7;

  TCvReportBand *band = AddBand(page, QStringLiteral("Shots"), TCvReportBand::btGroup, W / 2 + W / 8);
  band->GetFont().SetSize(10);

  // The column numbers 1 to the series length are written once, at the top.
  const double headerWidth = !hitMarkers && FShowTenths ? 7 : 8;
  for (int i = 1; i <= serieLength; ++i)
    AddSizedText(*band, x0 + (i - 1) * step, 5, headerWidth, IntToStr(i), 10, true, 2);

  int size = 10;
  double y = 5;
  double x = x0;

  const auto rangeLabel = [&](int first, int last)
  { AddSizedText(*band, 0, y, 15, IntToStr(first) + QStringLiteral("..") + IntToStr(last), size, true, 2); };
  const auto shotItem = [&](int number)
  {
    const TShotItem &shot = shots.GetShot(number);
    if (hitMarkers)
    {
      auto *marker = band->GetItems().Append(std::make_unique<TCvReportShape>());
      marker->SetShape(4);
      marker->SetLeft(x + 5.2);
      marker->SetTop(y - 0.5);
      marker->SetWidth(2.8);
      marker->SetHeight(5);
      marker->SetClipped(true);
      marker->SetPenWidth(0.4);
      marker->SetPenColor(clBlackColor);
      // A shot below 1 leaves its marker unfilled. A hit is black when it is an inner ten and
      // silver otherwise.
      if (shot.Value >= 1)
        marker->SetFillColor(shot.InnerTen ? clBlackColor : clSilverColor);
      return;
    }
    // An excluded shot is marked "-", which takes precedence over "*" for an inner ten. The
    // divisor goes below the value at 6/10 of the size.
    const QString value = FShowTenths ? Number("#0.0", shot.Value) : IntToStr(shot.GetIntegerValue());
    AddSizedText(*band, x, y, 8, value, size, false, 2);
    QString mark;
    if (shot.Excluded)
      mark = QStringLiteral("-");
    else if (shot.InnerTen)
      mark = QStringLiteral("*");
    if (!mark.isEmpty())
      AddSizedText(*band, x + 8.5, y, 4, mark, size, false, 0);
    if (useDivisor && !shot.IsGetDivisorNull())
      AddSizedText(*band, x, y + (multi ? 3.4 : 4), 8, Number("#0.0", shot.Divisor), size * 6 / 10, false, 2);
  };
  const auto sum = [&](int first, int last)
  {
    AddSizedText(*band, xs, y, 15, IntToStr(shots.GetIntegerSum(first, last)), size, true, 2);
    if (!hitMarkers && FShowTenths)
      AddSizedText(*band, xs + 20, y, 15,
                   QStringLiteral("[") + Number("#0.0", shots.GetDecimalSum(first, last)) +
                       QStringLiteral("]"),
                   size, true, 2);
  };

  // Single discipline: each row starts with a range label and ends with the row's sum, and the
  // last row is shortened to what remains. For example, 25 shots in series of 10 give the rows
  // 1..10, 11..20 and 21..25, each with its sum.
  if (!multi)
  {
    int currentLength = serieLength;
    y += advance;
    for (int j = 1; j <= n; ++j)
    {
      // (j - 1) mod L = 0 rather than j mod L = 1, so that series of a
      // single shot also start their row at the first column.
      if ((j - 1) % serieLength == 0)
      {
        rangeLabel(j, j + currentLength - 1);
        x = x0;
      }
      shotItem(j);
      x += step;
      if (j % serieLength == 0 || j == n)
      {
        sum(j - currentLength + 1, j);
        y += advance;
        if (n - j < currentLength)
          currentLength = n - j;
      }
    }
  }
  else
  {
    // Multi-discipline: the shots fall into parts of partShots each, and each part starts with a
    // title row. A series sum follows every series length and a part sum every partShots shots.
    // Here the last range label keeps the full series length, even when fewer shots remain.
    if (useDivisor)
      size = 8;
    y += advance;
    const int parts = FCompetitionDiscipline->GetMultiDiscipline() + 1;
    int partShots = FPersonalCategory->IsExisting() ? FPersonalCategory->GetPersonalShots() : 1;
    if (FTeamCategory->IsExisting() && FTeamCategory->GetTeamShots() > partShots)
      partShots = FTeamCategory->GetTeamShots();
    // A category without personal shots counts as none.
    if (partShots < 1)
      partShots = 1;
    // The shot count is cut to what the parts hold, computed in 64 bits. For example,
    // MultiDiscipline 2 with 20 shots per part gives 3 parts and at most 60 shots. Only the first
    // three parts have a title.
    if (qint64(partShots) * parts < n)
      n = partShots * parts;
    int part = 0;
    for (int j = 1; j <= n; ++j)
    {
      if ((j - 1) % partShots == 0)
      {
        ++part;
        QString title;
        if (part == 1)
          title = FCompetitionDiscipline->GetDescriptionDiscipline1();
        else if (part == 2)
          title = FCompetitionDiscipline->GetDescriptionDiscipline2();
        else if (part == 3)
          title = FCompetitionDiscipline->GetDescriptionDiscipline3();
        if (part <= 3)
          AddSizedText(*band, 0, y, W, title, size, false, 0);
        y += advance;
      }
      if ((j - 1) % serieLength == 0)
      {
        rangeLabel(j, j + serieLength - 1);
        x = x0;
      }
      shotItem(j);
      x += step;
      if (j % serieLength == 0)
      {
        sum(j - serieLength + 1, j);
        y += advance;
      }
      if (j % partShots == 0)
      {
        sum(j - partShots + 1, j);
        y += advance;
      }
    }
    y += advance;
  }

  // The grand total covers shots 1 to n, where n may have been cut for a multi-discipline card.
  sum(1, n);
  const int innerTens = shots.GetInnerTenCount(1, n);
  if (innerTens > 0)
  {
    y += advance;
    AddSizedText(*band, x0, y, W - x0, IntToStr(innerTens) + QStringLiteral(" x ") + FTexts.InnerTen, 10,
                 false, 0);
  }
  y += advance;
  // The band's height is the last row's position, so the band grows with the number of rows.
  band->SetHeight(y);
}

void TPrintIndividualResult::AddResultsBand(TCvReportPage &page)
{
  TCvReportBand *band = AddBand(page, QStringLiteral("Results"), TCvReportBand::btGroup, 2);
  // Labels are W / 3 wide, and values start at W / 3 + 2.
  TStackedPairs rows(*band, 0, W / 3, W / 3 + 2, W - (W / 3 + 2), 3, 4.2);
  const TCompetitionType kind = CompetitionManagement().GetCompetition().GetCompetitionType();
  const TShotList &shots = FResult->Shots;

  const bool personalTenth = FPersonalCategory->GetPersonalTenth();
  bool hasPersonal = false;
  double personal = 0;
  // In a period competition, the round total stands as the personal result.
  if (kind == ctPeriodCompetition)
  {
    hasPersonal = FRoundTotal->IsExisting();
    personal = FRoundTotal->GetTotal();
  }
  else
  {
    hasPersonal = FPersonalTotal->IsExisting();
    personal = FPersonalTotal->GetTotal();
  }
  if (hasPersonal)
  {
    QString value = Points(personal, personalTenth);
    // With tenths shown, the other form of the sum is added in brackets, over the first
    // GetPersonalShots shots. A category counting tenths adds the integer sum, and one without
    // tenths adds the decimal sum.
    if (FShowTenths)
    {
      const int counted = FPersonalCategory->GetPersonalShots();
      const QString other = personalTenth ? Number("#0", shots.GetIntegerSum(1, counted))
                                          : Number("#0.0", shots.GetDecimalSum(1, counted));
      value += QStringLiteral("    [ ") + other + QStringLiteral(" ]");
    }
    if (!FResult->GetRemarks().isEmpty())
      value += QStringLiteral("      ") + FResult->GetRemarks();
    rows.Add(FPersonalDescription, value);
  }

  // The team row appears for any participant with a team id, whether or not a team total was
  // found.
  if (!FParticipant->IsTeamIDNull())
    rows.Add(FTeamDescription, Points(FTeamParticipantTotal->GetTotal(), FTeamCategory->GetTeamTenth()));

  if (kind == ctOpenMatch)
  {
    const TInputSettings &input = FSettings->GetInputSettings();
    if (FParticipant->GetUseChampionship() && FScoreFormSettings->GetShowChampionship())
      rows.Add(FChampionshipDescription,
               Points(FChampionshipTotal->GetTotal(), FPersonalCategory->GetChampionshipTenth()));
    // The performance threshold is tested on the personal total truncated to an integer.
    if (FParticipant->GetUsePerformance() && FScoreFormSettings->GetShowPerformance())
      rows.Add(FTexts.Performance, FPersonalClass->ReachesPerformanceThreshold(
                                       static_cast<int>(Trunc(FPersonalTotal->GetTotal())))
                                       ? FTexts.Yes
                                       : FTexts.No);
    if (input.GetUseUnlimitedSeries() && FScoreFormSettings->GetShowUS())
      rows.Add(FUnlimitedSerieDescription, FUnlimitedSeriesText);
    if (input.GetUseDivisor() && FScoreFormSettings->GetShowDivisor())
      rows.Add(FDivisorDescription, GetDivisorText());
    if (FParticipant->GetUseRecMed() && FScoreFormSettings->GetShowRecMed())
    {
      // Only the history's last year is counted, and any count below 1 prints No.
      const int record = FHistoryTotals->CountImprovements(FHistoryTotals->GetLastYear());
      // The number goes through the report's own "%s" pattern: a translated
      // text can place it, never make it read anything else.
      rows.Add(FTexts.RecordMedal,
               record < 1 ? FTexts.No : ApplyTextFormat(FTexts.YesNumberX, IntToStr(record)));
    }
    // The history is written six entries to a row, as "year=total" separated by two spaces. For
    // example, 8 years give one row of 6 and one row of 2.
    if (FScoreFormSettings->GetShowYearResults())
    {
      rows.AddLabel(FTexts.ResultsLastYears);
      QString line;
      int entries = 0;
      for (int i = 0; i < FHistoryTotals->GetCount(); ++i)
      {
        const THistoryTotalBO *history = FHistoryTotals->GetHistoryTotal(i);
        if (entries > 0)
          line += QStringLiteral("  ");
        line += IntToStr(history->GetHistoryYear()) + QStringLiteral("=") + Number("#0", history->GetTotal());
        if (++entries == 6)
        {
          rows.AddValue(line);
          rows.NextRow();
          line.clear();
          entries = 0;
        }
      }
      if (entries > 0)
      {
        rows.AddValue(line);
        rows.NextRow();
      }
      else if (FHistoryTotals->GetCount() == 0)
      {
        // The label alone still takes its row: as the last row it would
        // otherwise lie below the band's height and be cut off.
        rows.NextRow();
      }
    }
  }
  // The band is never lower than 33.6, even with few rows.
  band->SetHeight(std::max(rows.Top(), 33.6));
}

QString TPrintIndividualResult::GetDivisorText() const
{
  return DivisorScoresText(*FDivisorTotal);
}

void TPrintIndividualResult::AddSignatureBand(TCvReportPage &page)
{
  // A hidden signature still adds its band, with a height of 1.
  if (!FScoreFormSettings->GetShowSign())
  {
    AddBand(page, QStringLiteral("Signature"), TCvReportBand::btGroup, 1);
    return;
  }
  TCvReportBand *band = AddBand(page, QStringLiteral("Signature"), TCvReportBand::btGroup, 15);
  AddText(*band, 0, 2, W / 2 - 2, FTexts.SignatureClerk + QStringLiteral(" :"));
  AddText(*band, W / 2, 2, W / 2 - 2, FTexts.SignatureParticipant + QStringLiteral(" :"));
}

void TPrintIndividualResult::AddDesignImageFooter(TCvReportPage &page)
{
  // The footer keeps its height of 30 whether or not a picture is placed in it.
  TCvReportBand *band = AddBand(page, QStringLiteral("DesignImage"), TCvReportBand::btPageFooter, 30);
  // A picture that cannot be used leaves the band empty, without a message.
  AddDesignImage(*band, FScoreFormSettings->GetDesignImage());
}

void TPrintIndividualResult::AddTextFooter(TCvReportPage &page)
{
  // The text footer is laid out by the shared score card code, from the same score form settings.
  ScoreCard::AddTextFooter(page, *FScoreFormSettings);
}
