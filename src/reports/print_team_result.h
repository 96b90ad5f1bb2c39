#pragma once

// The result form of one team of the open competition on one A4 page: the
// team's heading, one line per member with its series and total, the team's
// own line in bold, optional signature fields and the page footers.
//
// One object may print any number of teams one after the other (automatic
// printing keeps one object for a whole pass): every print loads all of its
// rows afresh, so nothing of the team printed before shows on the next.

#include <QString>

#include <memory>

class TCategoryBO;
class TClassesBO;
class TClubBO;
class TCompetitionDisciplineBO;
class TCvCustomReport;
class TCvReportBand;
class TCvReportPage;
class TFwCustomSQLTransaction;
class TScoreFormSettings;
class TTeamBO;
class TTeamResult;

// The form's captions, looked up once at construction in the output language
// ("reports.TeamResult").
struct TTeamResultTexts
{
  QString Association;
  QString Discipline;
  QString Classification;
  QString Number;
  QString SignatureClerk;
  QString SignatureParticipant;
};

class TPrintTeamResult
{
public:
  static constexpr double PrintableWidth = 192.0;

  TPrintTeamResult();
  virtual ~TPrintTeamResult();
  TPrintTeamResult(const TPrintTeamResult &) = delete;
  TPrintTeamResult &operator=(const TPrintTeamResult &) = delete;

  // Prints the form of the team, read in the caller's transaction; a team
  // without a team total prints nothing. Failures reach the caller.
  void Print(TFwCustomSQLTransaction &transaction, int teamID);
  // The form of the participant's team; nothing when it has no team.
  void PrintForParticipant(TFwCustomSQLTransaction &transaction, int participantID);

  // Loads the team in the caller's transaction and lays its form out into
  // the report's prepared pages, without output. False (and no pages) when
  // the team has no team total; a failing read reaches the caller with
  // nothing laid out.
  bool Build(TCvCustomReport &report, TFwCustomSQLTransaction &transaction, int teamID);

  // A series or total as the form prints it: "#0.0" with tenths, else the
  // whole points (truncated, guarded against a stored value a hair below).
  static QString FormatValue(double value, bool tenths);

  const TTeamResultTexts &GetTexts() const { return FTexts; }
  bool GetShowTenths() const { return FShowTenths; }

private:
  void LoadTexts();
  void ResetRows();
  void LoadRows(TFwCustomSQLTransaction &transaction);
  void BuildPage(TCvCustomReport &report, TFwCustomSQLTransaction &transaction);
  void AddHeaderBand(TCvReportPage &page);
  void AddMemberBand(TCvReportPage &page, TFwCustomSQLTransaction &transaction);
  void AddSignatureBand(TCvReportPage &page);
  void AddDesignImageFooter(TCvReportPage &page);
  void AddTextFooter(TCvReportPage &page);
  // The series of the key from x = 60, at most six, and the total at 170.
  void AddResultLine(TCvReportBand &band, double top, const QString &sortkey, double total, bool bold);

  int FCompetitionID = 0;
  int FTeamID = 0;
  bool FShowTenths = false;
  QString FClubLicence;
  QString FTeamCaption;

  std::unique_ptr<TTeamResult> FTeamResult;
  std::unique_ptr<TScoreFormSettings> FScoreFormSettings;
  std::unique_ptr<TTeamBO> FTeam;
  std::unique_ptr<TClubBO> FClub;
  std::unique_ptr<TClassesBO> FClass;
  std::unique_ptr<TCategoryBO> FCategory;
  std::unique_ptr<TCompetitionDisciplineBO> FCompetitionDiscipline;

  TTeamResultTexts FTexts;
};
