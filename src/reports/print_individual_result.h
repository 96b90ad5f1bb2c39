#pragma once

// The personal result card of one total of one participant: who shot, every
// shot of the total (as a text grid, as hit markers or graphically), the
// participant's totals and extra results, signature lines and the page
// footers. The card goes to the printer or into a PDF file; afterwards the
// total is marked printed in a transaction of its own.
//
// One object may print any number of cards one after the other (automatic
// printing, a PDF run over many participants): every card loads all of its
// rows afresh, so nothing of the card printed before shows on the next.

#include <QImage>
#include <QPicture>
#include <QString>

#include <memory>
#include <vector>

class TCategoryBO;
class TChampionshipTotalBO;
class TClassesBO;
class TClubBO;
class TCompetitionDisciplineBO;
class TCvCustomReport;
class TCvReportBand;
class TCvReportPage;
class TCvReportPicture;
class TCvReportText;
class TDiscipline;
class TDisciplines;
class TDivisorTotalBO;
class TFwCustomSQLConnection;
class TFwCustomSQLTransaction;
class TLongCompetitionSettings;
class TOpenMatchCompetitionSettings;
class TParticipantBO;
class TParticipantHistoryTotals;
class TParticipantResult;
class TPersonalTotalBO;
class TRoundTotalBO;
class TScoreFormSettings;
class TShooterBO;
class TTarget;
class TTargets;
class TTeamBO;
class TTeamParticipantTotalBO;
class TUnlimitedSerieTotalBO;

// The card's captions, looked up once at construction in the output
// language ("reports.IndividualResult").
struct TIndividualResultTexts
{
  QString License;
  QString Address;
  QString Association;
  QString Name;
  QString Startnumber;
  QString Disicpline;
  QString Individual;
  QString Lane;
  QString PostalCodeAndCity;
  QString Program;
  QString SignatureClerk;
  QString SignatureParticipant;
  QString EMail;
  QString Phone;
  QString City;
  QString Team;
  QString RecordMedal;
  QString Performance;
  QString ResultsLastYears;
  QString No;
  QString Yes;
  QString YesNumberX;
  QString Serie;
  QString InnerTen;
};

class TPrintIndividualResult
{
public:
  // Card layouts.
  static constexpr int clText = 0;
  static constexpr int clGraphic = 1;
  static constexpr int clHitMarker = 2;

  // The printable width of the card's A4 page (210 mm less 9 mm margins).
  static constexpr double PrintableWidth = 192.0;

  // Copies the master data's disciplines and targets and reads the texts.
  TPrintIndividualResult();
  virtual ~TPrintIndividualResult();
  TPrintIndividualResult(const TPrintIndividualResult &) = delete;
  TPrintIndividualResult &operator=(const TPrintIndividualResult &) = delete;

  // Builds the card of the total in a read-only transaction of the
  // connection and prints it (graphically unless textOnly), then marks the
  // total printed in a transaction of its own. Any failure reaches the
  // caller; a failure before the output leaves the total unprinted.
  void Print(TFwCustomSQLConnection &connection, int participantID, bool textOnly, int totalNumber);
  // The same, written to the PDF file fileName.
  void SaveAsPDF(TFwCustomSQLConnection &connection, int participantID, bool textOnly, int totalNumber,
                 const QString &fileName);

  // Loads the total in the caller's transaction and lays its card out into
  // the report's prepared pages, without output and without marking it
  // printed. A failing read reaches the caller with nothing laid out.
  void Build(TCvCustomReport &report, TFwCustomSQLTransaction &transaction, int participantID, bool textOnly,
             int totalNumber);

  // The job title of the card built last: graphical for the graphical and
  // the hit-marker layout, text for the text layout.
  QString GetTitle() const;

  int GetCompetitionID() const { return FCompetitionID; }
  int GetParticipantID() const { return FParticipantID; }
  int GetTotalNumber() const { return FTotalNumber; }
  int GetCardLayout() const { return FCardLayout; }
  bool GetShowTenths() const { return FShowTenths; }
  const TIndividualResultTexts &GetTexts() const { return FTexts; }

  // What the card built last has loaded.
  const TParticipantBO &Participant() const { return *FParticipant; }
  const TParticipantResult &Result() const { return *FResult; }
  const TCategoryBO &PersonalCategory() const { return *FPersonalCategory; }
  const TTeamBO &Team() const { return *FTeam; }
  const TDiscipline *Discipline() const { return FDiscipline; }
  // The target the card draws on: the discipline's (in a multi-discipline
  // card, the last part's).
  const TTarget *Target() const { return FTarget; }
  const QString &GetShooterLicence() const { return FShooterLicence; }
  const QString &GetClubLicence() const { return FClubLicence; }
  const QString &GetLaneNumber() const { return FLaneNumber; }
  const QString &GetProgramCode() const { return FProgramCode; }
  // The descriptions of the discipline types 1, 2, 4, 3 and 6.
  const QString &GetPersonalDescription() const { return FPersonalDescription; }
  const QString &GetTeamDescription() const { return FTeamDescription; }
  const QString &GetChampionshipDescription() const { return FChampionshipDescription; }
  const QString &GetUnlimitedSerieDescription() const { return FUnlimitedSerieDescription; }
  const QString &GetDivisorDescription() const { return FDivisorDescription; }

  // The largest design image file the card reads, and the largest picture
  // it decodes (in megabytes of decoded image).
  static constexpr qint64 MaxDesignImageFileSize = 32 * 1024 * 1024;
  static constexpr int MaxDesignImageAllocationMB = 128;
  // The picture of a design image file within these limits, or a null image
  // when the file is missing or not a usable picture.
  static QImage ReadDesignImage(const QString &fileName);

protected:
  void LoadAndBuild(TCvCustomReport &report, TFwCustomSQLTransaction &transaction);
  void LoadTexts();
  void CalculateShotDivisors();
  void DetermineShowTenths();
  void ChooseLayout();
  void BuildPage(TCvCustomReport &report);

  void AddHeaderBand(TCvReportPage &page);
  void AddTextShotGrid(TCvReportPage &page);
  void AddHitMarkerGrid(TCvReportPage &page);
  // The body of the graphical layout: a target per series (or per part of a
  // multi-discipline), its shots, statistics and sum, and for at most six
  // series the overall target, series diagram and value statistics.
  void AddGraphicLayout(TCvReportPage &page);
  void AddResultsBand(TCvReportPage &page);
  void AddSignatureBand(TCvReportPage &page);
  void AddDesignImageFooter(TCvReportPage &page);
  void AddTextFooter(TCvReportPage &page);
  QString GetDivisorText() const;

  // The text and hit-marker grids share their steps.
  void AddShotGrid(TCvReportPage &page, bool hitMarkers);

public:
  // The zoom ring a target of the shots first..last is drawn with: with
  // perTargetZoom the lowest whole value of its positioned shots minus 2
  // (else ring as given), never above the "MaxZoom" setting. A negative ring
  // draws the whole face.
  int TargetZoomRing(int first, int last, bool perTargetZoom, int ring) const;
  // The target with the shots first..last in a 23622-unit square.
  virtual QPicture DrawTargetMetafile(int first, int last, bool perTargetZoom, int ring);

  // The small pictures of the graphical layout, w x h units at 1200 units
  // per inch. Arrow directions: 0 down, 1 up, 2 right, 3 left.
  static constexpr int adDown = 0;
  static constexpr int adUp = 1;
  static constexpr int adRight = 2;
  static constexpr int adLeft = 3;
  static QPicture ArrowMetafile(int w, int h, int direction);
  // An arrow pointing the way the shot at (x, y) mm lies from the centre
  // (positive y below it); a dot in a ring for a shot in the centre.
  static QPicture ShotDirectionMetafile(int w, int h, double x, double y);
  static QPicture MeanPointMetafile(int w, int h);
  static QPicture GroupSizeMetafile(int w, int h);

  // The units of a picture side of that many millimetres at that many
  // units per inch.
  static int PictureUnits(double millimetres, int unitsPerInch);

protected:
  // Items of the graphical layout, added to the band.
  TCvReportPicture *AddTargetPicture(TCvReportBand &band, double left, double top, double size, int first,
                                     int last);
  TCvReportPicture *AddSerieDiagramPicture(TCvReportBand &band, double left, double top, double width,
                                           double height, bool fitted, int part, int partLength);
  TCvReportPicture *AddStatisticsPicture(TCvReportBand &band, double left, double top, double width,
                                         double height);
  TCvReportPicture *AddArrowPicture(TCvReportBand &band, double left, double top, double size, int direction);
  TCvReportPicture *AddShotDirectionPicture(TCvReportBand &band, double left, double top, double size,
                                            double x, double y);
  TCvReportPicture *AddMeanPointSymbol(TCvReportBand &band, double left, double top, double size);
  TCvReportPicture *AddGroupSizeSymbol(TCvReportBand &band, double left, double top, double size);
  // A text item of this layout: as high as its font, given in millimetres.
  TCvReportText *AddGraphicText(TCvReportBand &band, double left, double top, double width, double fontHeight,
                                const QString &text, int alignment, bool bold = false);
  // " serie = 93  [ 93.4 ]" of the shots first..last.
  QString SerieSumText(int first, int last) const;
  // The mean point, offsets and group size of the shots first..last, when
  // any of them has a position. Rows start at (left, top); the overall block
  // uses its own placement.
  void AddSerieStatisticsRow(TCvReportBand &band, double left, double top, double cell, double unit,
                             int first, int last);
  void AddOverallStatistics(TCvReportBand &band, double targetLeft, double targetWidth, double top,
                            double unit);
  void AddSingleDisciplineGraphic(TCvReportBand &band);
  // The card-wide zoom ring of "ZoomType" 1 over the shots 1..shotCount.
  void ComputeCardZoomRing(int shotCount);
  // The discipline and target of part 1, 2 or 3 of a multi-discipline card
  // become the card's current ones.
  void SelectPartDiscipline(int part);
  void AddMultiDisciplineGraphic(TCvReportBand &band);
  // The calibre in millimetres of the card's current discipline.
  double CaliberInMM() const;

private:
  // Every row back to a new, empty row: a row that the next card does not
  // find must not show what the card before held.
  void ResetRows();
  void LoadLicencesAndLane(TFwCustomSQLTransaction &transaction);
  void LoadTypeDescriptions(TFwCustomSQLTransaction &transaction);
  void MarkPrinted(TFwCustomSQLConnection &connection);

  int FCompetitionID = 0;
  int FParticipantID = 0;
  int FTotalNumber = 0;
  int FCardLayout = clText;
  bool FShowTenths = false;

  std::unique_ptr<TParticipantBO> FParticipant;
  std::unique_ptr<TParticipantResult> FResult;
  std::unique_ptr<TPersonalTotalBO> FPersonalTotal;
  std::unique_ptr<TRoundTotalBO> FRoundTotal;
  std::unique_ptr<TTeamParticipantTotalBO> FTeamParticipantTotal;
  std::unique_ptr<TChampionshipTotalBO> FChampionshipTotal;
  std::unique_ptr<TUnlimitedSerieTotalBO> FUnlimitedSerieTotal;
  std::unique_ptr<TDivisorTotalBO> FDivisorTotal;
  std::unique_ptr<TCompetitionDisciplineBO> FCompetitionDiscipline;
  std::unique_ptr<TShooterBO> FShooter;
  std::unique_ptr<TClubBO> FClub;
  std::unique_ptr<TTeamBO> FTeam;
  std::unique_ptr<TClassesBO> FPersonalClass;
  std::unique_ptr<TCategoryBO> FPersonalCategory;
  std::unique_ptr<TClassesBO> FTeamClass;
  std::unique_ptr<TCategoryBO> FTeamCategory;
  std::unique_ptr<TParticipantHistoryTotals> FHistoryTotals;
  std::unique_ptr<TScoreFormSettings> FScoreFormSettings;
  std::unique_ptr<TOpenMatchCompetitionSettings> FSettings;
  std::unique_ptr<TLongCompetitionSettings> FLongCompetitionSettings;
  std::unique_ptr<TDisciplines> FDisciplines;
  std::unique_ptr<TTargets> FTargets;
  // Into the object's own copies; never freed here.
  const TDiscipline *FDiscipline = nullptr;
  TTarget *FTarget = nullptr;

  QString FShooterLicence;
  QString FClubLicence;
  QString FLaneNumber;
  QString FProgramCode;
  QString FPersonalDescription;
  QString FTeamDescription;
  QString FChampionshipDescription;
  QString FUnlimitedSerieDescription;
  QString FDivisorDescription;

  // The shots the graphical layout draws (a multi-discipline card may
  // draw fewer than the total holds).
  int FGraphicShotCount = 0;
  int FCardZoomRing = 0;
  // The bottom of the lowest row of cells.
  double FGraphicBottom = 0;

  // The best unlimited series of the card built last, read with its rows
  // when the card shows them.
  QString FUnlimitedSeriesText;

  TIndividualResultTexts FTexts;
};
