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

#include <QString>

#include <memory>

class TCategoryBO;
class TChampionshipTotalBO;
class TClassesBO;
class TClubBO;
class TCompetitionDisciplineBO;
class TCvCustomReport;
class TCvReportPage;
class TDiscipline;
class TDisciplines;
class TDivisorTotalBO;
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

  // Builds the card of the total and prints it (graphically unless textOnly),
  // then marks the total printed. Any failure reaches the caller; a failure
  // before the output leaves the total unprinted.
  void Print(int participantID, bool textOnly, int totalNumber);
  // The same, written to the PDF file fileName.
  void SaveAsPDF(int participantID, bool textOnly, int totalNumber, const QString &fileName);

  // Loads the total and lays its card out into the report's prepared pages,
  // without output and without marking it printed.
  void Build(TCvCustomReport &report, int participantID, bool textOnly, int totalNumber);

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

protected:
  void LoadAndBuild(TCvCustomReport &report);
  void LoadTexts();
  void CalculateShotDivisors();
  void DetermineShowTenths();
  void ChooseLayout();
  void BuildPage(TCvCustomReport &report);

  void AddHeaderBand(TCvReportPage &page);
  void AddTextShotGrid(TCvReportPage &page);
  void AddHitMarkerGrid(TCvReportPage &page);
  // The body of the graphical layout: until the target pictures are drawn,
  // the text grid stands in for it (the card keeps its graphical title).
  virtual void AddGraphicalLayout(TCvReportPage &page);
  void AddResultsBand(TCvReportPage &page);
  void AddSignatureBand(TCvReportPage &page);
  void AddDesignImageFooter(TCvReportPage &page);
  void AddTextFooter(TCvReportPage &page);
  QString GetUnlimitedSeriesText();
  QString GetDivisorText() const;

  // The text and hit-marker grids share their steps.
  void AddShotGrid(TCvReportPage &page, bool hitMarkers);

private:
  // Every row back to a new, empty row: a row that the next card does not
  // find must not show what the card before held.
  void ResetRows();
  void LoadLicencesAndLane(TFwCustomSQLTransaction &transaction);
  void LoadTypeDescriptions(TFwCustomSQLTransaction &transaction);
  void MarkPrinted();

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
  const TTarget *FTarget = nullptr;

  QString FShooterLicence;
  QString FClubLicence;
  QString FLaneNumber;
  QString FProgramCode;
  QString FPersonalDescription;
  QString FTeamDescription;
  QString FChampionshipDescription;
  QString FUnlimitedSerieDescription;
  QString FDivisorDescription;

  TIndividualResultTexts FTexts;
  // Only while a card is loaded and built.
  TFwCustomSQLTransaction *FTransaction = nullptr;
};
