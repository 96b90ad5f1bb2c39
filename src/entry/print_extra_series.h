#pragma once

// The score card of a participant's extra series: who shot, up to eight of
// the series as targets with their shots (graphic variant), a table of
// their shots, the participant's best results, signature lines and the page
// footers. Two twins: the extra divisor series and the extra unlimited
// series. Each card loads its rows afresh in one read-only transaction, so
// one object may print any number of cards.

#include <QPicture>
#include <QString>

#include <memory>

class TCategoryBO;
class TClassesBO;
class TClubBO;
class TCompetitionDisciplineBO;
class TCvCustomReport;
class TCvReportPage;
class TDiscipline;
class TDisciplines;
class TDivisorTotalBO;
class TExtraDivisorSeries;
class TExtraSeries;
class TExtraUnlimitedSeries;
class TFwCustomSQLConnection;
class TFwCustomSQLTransaction;
class TParticipantBO;
class TScoreFormSettings;
class TShooterBO;
class TShotList;
class TTarget;
class TTargets;
class TUnlimitedSerieTotalBO;

// The card's captions, looked up at construction in the output language.
struct TExtraSeriesCardTexts
{
  QString License;
  QString Name;
  QString Address;
  QString PostalCodeAndCity;
  QString Association;
  QString Disicpline;
  QString Program;
  QString Lane;
  QString SignatureClerk;
  QString SignatureParticipant;
  QString StartNumber;
  QString Individual;
};

class TPrintExtraSeries
{
public:
  // At most this many series are drawn and listed; the share of shots
  // without a position and the table's shot count take them all.
  static constexpr int MaxPrintedSeries = 8;
  // Targets are drawn in a square of this many units.
  static constexpr int TargetUnits = 2260;

  virtual ~TPrintExtraSeries();
  TPrintExtraSeries(const TPrintExtraSeries &) = delete;
  TPrintExtraSeries &operator=(const TPrintExtraSeries &) = delete;

  // Builds the card of the participant's extra series and prints it; the
  // text variant when textOnly. A failure to load reaches the caller and
  // prints nothing. The card reads in one read-only transaction of the
  // connection, held while the page is built.
  void Print(TFwCustomSQLConnection &connection, int participantID, bool textOnly);
  // Loads the participant in the caller's transaction and lays the card out
  // into the report's prepared pages, without output.
  void Build(TCvCustomReport &report, TFwCustomSQLTransaction &transaction, int participantID, bool textOnly);

  // The job title of the card built last.
  QString GetTitle() const;
  bool GetTextVariant() const { return FTextVariant; }
  bool GetDecimalOutput() const { return FDecimalOutput; }
  const TExtraSeriesCardTexts &GetTexts() const { return FTexts; }

  // What the card built last has loaded.
  int SerieCount() const;
  const TShotList &SerieShots(int index) const;
  // The largest number of shots of any loaded series, at least 1.
  int ShotColumnCount() const;
  // Whole per cent of the loaded shots that have no position (0 without
  // shots).
  int ShareWithoutPosition() const;
  // The zoom ring the target of that series is drawn with.
  int ZoomRing(int serieIndex) const;
  // The target of that series with its positioned shots and their mean
  // point, TargetUnits square.
  QPicture DrawTargetPicture(int serieIndex);

protected:
  TPrintExtraSeries(const QString &keySection, int disciplineType, const QString &textTitle,
                    const QString &graphicTitle);

  virtual TExtraSeries &Series() const = 0;
  virtual const TShotList &ShotsOf(int index) const = 0;
  // Loads the participant's total row through the transaction.
  virtual void LoadTotal(TFwCustomSQLTransaction &transaction) = 0;
  virtual bool DecimalOutputSwitch() const = 0;
  virtual QString TopText() const = 0;
  virtual QString BestResultsText(TFwCustomSQLTransaction &transaction) const = 0;
  // The divisor card writes each shot's divisor under it.
  virtual bool ShowsShotDivisors() const = 0;

  const TParticipantBO &Participant() const { return *FParticipant; }
  const TCategoryBO &Category() const { return *FCategory; }
  const TCompetitionDisciplineBO &CompetitionDiscipline() const { return *FCompetitionDiscipline; }
  const TScoreFormSettings &ScoreForm() const { return *FScoreFormSettings; }
  int GetParticipantID() const { return FParticipantID; }

private:
  void LoadTexts(const QString &keySection);
  void ResetRows();
  void Load(TFwCustomSQLTransaction &transaction);
  void BuildPage(TCvCustomReport &report, TFwCustomSQLTransaction &transaction);
  void AddHeaderBand(TCvReportPage &page);
  void AddTargetsBand(TCvReportPage &page);
  void AddShotTableBand(TCvReportPage &page);
  void AddBestResultsBand(TCvReportPage &page, TFwCustomSQLTransaction &transaction);
  void AddSignatureBand(TCvReportPage &page);
  void AddDesignImageFooter(TCvReportPage &page);
  void AddTextFooter(TCvReportPage &page);
  int PrintedSerieCount() const;
  // The lowest whole value of the positioned shots of the series first to
  // last, minus 2; 0 when none has a position.
  int LowestRingBelow(int first, int last) const;

  int FDisciplineType;
  QString FTextTitle;
  QString FGraphicTitle;
  int FCompetitionID = 0;
  int FParticipantID = 0;
  bool FTextVariant = true;
  bool FDecimalOutput = false;

  std::unique_ptr<TParticipantBO> FParticipant;
  std::unique_ptr<TScoreFormSettings> FScoreFormSettings;
  std::unique_ptr<TCompetitionDisciplineBO> FCompetitionDiscipline;
  std::unique_ptr<TShooterBO> FShooter;
  std::unique_ptr<TClubBO> FClub;
  std::unique_ptr<TClassesBO> FClass;
  std::unique_ptr<TCategoryBO> FCategory;
  std::unique_ptr<TDisciplines> FDisciplines;
  std::unique_ptr<TTargets> FTargets;
  // Into the object's own copies; never freed here.
  const TDiscipline *FDiscipline = nullptr;
  TTarget *FTarget = nullptr;

  QString FShooterLicence;
  QString FClubLicence;
  QString FLaneNumber;
  QString FProgramCode;
  QString FTypeDescription;

  TExtraSeriesCardTexts FTexts;
};

// The card of the extra divisor series, best series first.
class TPrintExtraDivisorSeries : public TPrintExtraSeries
{
public:
  TPrintExtraDivisorSeries();
  ~TPrintExtraDivisorSeries() override;

protected:
  TExtraSeries &Series() const override;
  const TShotList &ShotsOf(int index) const override;
  void LoadTotal(TFwCustomSQLTransaction &transaction) override;
  bool DecimalOutputSwitch() const override;
  QString TopText() const override;
  QString BestResultsText(TFwCustomSQLTransaction &transaction) const override;
  bool ShowsShotDivisors() const override { return true; }

private:
  std::unique_ptr<TExtraDivisorSeries> FSeries;
  std::unique_ptr<TDivisorTotalBO> FTotal;
};

// The card of the extra unlimited series, by series number.
class TPrintExtraUnlimitedSeries : public TPrintExtraSeries
{
public:
  TPrintExtraUnlimitedSeries();
  ~TPrintExtraUnlimitedSeries() override;

protected:
  TExtraSeries &Series() const override;
  const TShotList &ShotsOf(int index) const override;
  void LoadTotal(TFwCustomSQLTransaction &transaction) override;
  bool DecimalOutputSwitch() const override;
  QString TopText() const override;
  QString BestResultsText(TFwCustomSQLTransaction &transaction) const override;
  bool ShowsShotDivisors() const override { return false; }

private:
  std::unique_ptr<TExtraUnlimitedSeries> FSeries;
  std::unique_ptr<TUnlimitedSerieTotalBO> FTotal;
};
