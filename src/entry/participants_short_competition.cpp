/*
 * Windowless logic of the participants panel for open, international and simple matches. It builds
 * the list SELECT and binds its parameters, chooses and prepares the result form for a
 * participant, and deletes a participant or its results with recalculation. It also makes the
 * folder and file paths of PDF result cards. ParticipantsShortCompetitionSQL and
 * SetParticipantsShortCompetitionParams must get the same filter, because both ask WithUnusedLanes
 * whether the empty-lane part and its second set of parameters exist. TPdfFileNames keeps the
 * names it has handed out across calls to Next for one folder.
 */
#include "entry/participants_short_competition.h"

#include <QDir>
#include <QFileInfo>

#include "app/folders.h"
#include "app/message_texts.h"
#include "entry/vn_filter.h"
#include "framework/exceptions.h"
#include "framework/number_format.h"
#include "framework/query.h"
#include "framework/sql_transaction.h"
#include "framework/transaction_scope.h"
#include "model/competition_discipline_bo.h"
#include "model/discipline_bo.h"
#include "model/disciplines.h"
#include "model/participant_bo.h"
#include "model/vn_cache.h"
#include "scoring/participant_calculate_totals.h"
#include "scoring/participant_result.h"
#include "scoring/team_calculate_totals.h"

namespace
{
// The columns of one row, in the order the grid shows them; the second part
// of the union (empty lanes) gives the same columns, NULL where there is no
// participant.
// second: the union's second part, which names its parameters apart.
QString SelectList(bool useRegisterCode, bool second = false)
{
  // For UNION ALL both parts must give the same columns in the same order, so both are built by
  // this one function.
  return QStringLiteral(
             "SELECT p.ParticipantID, s.ShooterID, p.CompetitionDisciplineID, p.ClassID, t.TeamID, ") +
         (useRegisterCode ? QStringLiteral("p.RegisterCode AS RegisterID, ")
                          : QStringLiteral("p.RegisterID AS RegisterID, ")) +
         QStringLiteral(
             "csl.CompetitionLicense AS ParticipantLicense, s.LastName || ', ' || s.FirstName AS "
             "ParticipantFullName, cl.ClubName || CASE WHEN cl.ClubCity <> '' THEN ' - ' || cl.ClubCity ELSE "
             "'' "
             "END AS ClubFullName, cd.DisciplineCode, cat.Description || ' ' || cla.Description AS "
             "CategoryClass, "
             "pt.Total AS PersonalTotal, tca.Description || ' ' || tcl.Description AS TeamCategoryClass, "
             "l.LaneNumber, pr.ProgramNumber, s.Address AS ParticipantAddress, s.PostalCode AS "
             "ParticipantPostalCode, s.City AS ParticipantCity, s.Phone AS ParticipantPhone, cd.Description "
             "AS "
             "Discipline, cat.PersonalShots, cat.CategoryCode AS PersonalCategoryCode, cla.ClassCode AS "
             "PersonalClassCode, ") +
         // A team with fewer members than its category counts gets no team
         // total: the team column says so, or the missing total has no cause
         // anyone can see.
         QStringLiteral("t.TeamName || CASE WHEN (SELECT Count(*) FROM Participants tm WHERE tm.TeamID = "
                        "t.TeamID) < tca.ShootersInTeam THEN ' ' || CAST(:TeamIncomplete%1 AS VARCHAR(60)) "
                        "ELSE '' END AS TeamName, ")
             .arg(second ? QStringLiteral("2") : QString()) +
         QStringLiteral("t.TeamNumber, tca.TeamShots, tca.CategoryCode AS "
                        "TeamCategoryCode, "
                        "tcl.ClassCode AS TeamClassCode, p.Comment AS ParticipantComment ");
}

// Lanes are a LEFT JOIN, so a participant on no lane is still listed once, with a NULL lane.
// FinalTotals of total 0 is joined only for the finalists test.
const QString KParticipantsSource = QStringLiteral(
    "FROM Participants p JOIN Shooters s ON (s.ShooterID = p.ShooterID + 0)  JOIN CompetitionDisciplines cd "
    "ON "
    "(cd.CompetitionDisciplineID = p.CompetitionDisciplineID)  LEFT JOIN Clubs cl ON (cl.ClubID = p.ClubID)  "
    "LEFT JOIN SP_CompetitionShooterLicenses(p.CompetitionID, s.ShooterID) csl ON (1 = 1)  LEFT JOIN Lanes l "
    "ON "
    "(l.ParticipantID = p.ParticipantID)  LEFT JOIN Programs pr ON (pr.ProgramID = l.ProgramID)  LEFT JOIN "
    "Classes cla ON (cla.ClassID = p.ClassID)  LEFT JOIN Categories cat ON (cat.CategoryID = cla.CategoryID) "
    " "
    "LEFT JOIN PersonalTotals pt ON (pt.ParticipantID = p.ParticipantID and pt.TotalNumber = :TotalNumber) "
    "LEFT "
    "JOIN Teams t ON (t.TeamID = p.TeamID) LEFT JOIN Classes tcl ON (tcl.ClassID = t.ClassID) LEFT JOIN "
    "Categories tca ON (tca.CategoryID = tcl.CategoryID)  LEFT JOIN FinalTotals ft ON (ft.ParticipantID = "
    "p.ParticipantID and ft.TotalNumber = 0) ");

// The source starts from programs and their lanes, so a lane without a participant still gives a
// row, with NULL participant columns.
const QString KLanesSource = QStringLiteral(
    "FROM Programs pr  JOIN Lanes l ON (l.ProgramID = pr.ProgramID)  LEFT JOIN Participants p ON "
    "(p.ParticipantID "
    "= l.ParticipantID)  LEFT JOIN Shooters s ON (s.ShooterID = p.ShooterID + 0)  LEFT JOIN "
    "CompetitionDisciplines cd ON (cd.CompetitionDisciplineID = p.CompetitionDisciplineID)  LEFT JOIN Clubs "
    "cl "
    "ON (cl.ClubID = p.ClubID)  LEFT JOIN SP_CompetitionShooterLicenses(p.CompetitionID, s.ShooterID) csl ON "
    "(1 "
    "= 1)  LEFT JOIN Classes cla ON (cla.ClassID = p.ClassID)  LEFT JOIN Categories cat ON (cat.CategoryID = "
    "cla.CategoryID)  LEFT JOIN PersonalTotals pt ON (pt.ParticipantID = p.ParticipantID and pt.TotalNumber "
    "= "
    ":TotalNumber) LEFT JOIN Teams t ON (t.TeamID = p.TeamID) LEFT JOIN Classes tcl ON (tcl.ClassID = "
    "t.ClassID) "
    "LEFT JOIN Categories tca ON (tca.CategoryID = tcl.CategoryID)  LEFT JOIN FinalTotals ft ON "
    "(ft.ParticipantID "
    "= p.ParticipantID and ft.TotalNumber = 0) ");

// A row without a FinalTotals match has NULL here and fails the test. In the empty-lane part
// p.ParticipantID is NULL, so ft never matches and that part gives no rows when only finalists are
// shown.
const QString KFinalistsCondition = QStringLiteral("and ft.ParticipantID >= 0 ");

bool WithUnusedLanes(const TVnFilter &filter)
{
  // Both conditions are needed: an inactive filter never adds the empty-lane part, whatever its
  // option says.
  return filter.GetActive() && filter.GetSpecialOptions().ShowAlsoUnusedProgramLanes;
}

QString FilterCondition(const TVnFilter &filter)
{
  // An inactive filter gives an empty condition, so no " and " is appended and no filter
  // parameters are bound.
  return filter.GetActive() ? filter.GetSQL().trimmed() : QString();
}
} // namespace

QString ParticipantsShortCompetitionSQL(bool useRegisterCode, const TVnFilter &filter)
{
  // ShowOnlyFinalists is read regardless of GetActive.
  const bool onlyFinalists = filter.GetSpecialOptions().ShowOnlyFinalists;
  const QString condition = FilterCondition(filter);
  QString sql = SelectList(useRegisterCode) + KParticipantsSource +
                QStringLiteral("WHERE p.CompetitionID = :CompetitionID ");
  if (onlyFinalists)
    sql += KFinalistsCondition;
  if (!condition.isEmpty())
    sql += QStringLiteral(" and ") + condition;
  if (WithUnusedLanes(filter))
  {
    // The second part uses the names CompetitionID2 and TeamIncomplete2, which
    // SetParticipantsShortCompetitionParams binds only when WithUnusedLanes holds. Its own
    // condition "p.PARTICIPANTID IS NULL" keeps only empty lanes.
    sql += QStringLiteral(" UNION ALL ") + SelectList(useRegisterCode, true) + KLanesSource +
           QStringLiteral("WHERE pr.CompetitionID = :CompetitionID2 and p.PARTICIPANTID IS NULL ");
    if (onlyFinalists)
      sql += KFinalistsCondition;
    if (!condition.isEmpty())
      sql += QStringLiteral(" and ") + condition;
  }
  return sql;
}

void SetParticipantsShortCompetitionParams(TFwCustomSQLTransaction &transaction, TFwQuery &query,
                                           int competitionID, const TVnFilter &filter,
                                           const QString &teamIncompleteText)
{
  transaction.SetParamAsInteger(query, QStringLiteral("CompetitionID"), competitionID);
  transaction.SetParamAsString(query, QStringLiteral("TeamIncomplete"), teamIncompleteText);
  if (WithUnusedLanes(filter))
  {
    transaction.SetParamAsInteger(query, QStringLiteral("CompetitionID2"), competitionID);
    transaction.SetParamAsString(query, QStringLiteral("TeamIncomplete2"), teamIncompleteText);
  }
  // :TotalNumber has one name in both parts, so a single binding of 0 serves both.
  transaction.SetParamAsInteger(query, QStringLiteral("TotalNumber"), 0);
  if (!FilterCondition(filter).isEmpty())
    filter.GetParams().SetParams(transaction, query);
}

// ---- The result dispatcher -------------------------------------------------------

TResultFormKind ChooseResultFormKind(int multiDiscipline, int disciplineID)
{
  // Example: multiDiscipline 2 with disciplineID 22 gives MultiDiscipline, because this test runs
  // first.
  if (multiDiscipline > 0)
    return TResultFormKind::MultiDiscipline;
  if (disciplineID >= 21 && disciplineID <= 23)
    return TResultFormKind::Shotgun;
  return TResultFormKind::Standard;
}

// These members are defaulted here rather than in the header, because
// unique_ptr<TParticipantResult> needs the complete type where it is destroyed or moved into, and
// the header only declares TParticipantResult.
TParticipantResultDispatch::TParticipantResultDispatch() = default;
TParticipantResultDispatch::~TParticipantResultDispatch() = default;
TParticipantResultDispatch::TParticipantResultDispatch(TParticipantResultDispatch &&) noexcept = default;
TParticipantResultDispatch &
TParticipantResultDispatch::operator=(TParticipantResultDispatch &&) noexcept = default;

TParticipantResultDispatch PrepareParticipantResult(TFwCustomSQLConnection &connection, int participantID)
{
  TParticipantResultDispatch dispatch;
  TParticipantBO participant;
  participant.SetParticipantID(participantID);
  TCompetitionDisciplineBO discipline;
  dispatch.Result = std::make_unique<TParticipantResult>();
  TParticipantResult &result = *dispatch.Result;
  {
    TFwTransactionScope scope(connection);
    if (!scope->Load(participant))
      throw Exception(QStringLiteral("Deelnemer %1 bestaat niet meer.").arg(participantID));
    discipline.SetCompetitionDisciplineID(participant.GetCompetitionDisciplineID());
    scope->Load(discipline);
    result.SetParticipantID(participantID);
    result.SetTotalNumber(0);
    const bool found = scope->Load(result);
    // Nothing is written, so a new empty result stays in memory until the form stores it.
    scope.Commit();
    if (!found)
    {
      // A participant without results gets an empty total; the result form
      // decides whether it is ever stored.
      result.SetParticipantID(participantID);
      result.SetTotalNumber(0);
      result.SetCompleted(false);
      result.SetPrinted(false);
      const TDateTime now = Now();
      result.SetCreated(now);
      result.SetModified(now);
    }
  }
  // Only a discipline the master data knows can make it a shotgun result.
  int disciplineID = 0;
  {
    TVnCache &cache = VnCache();
    // The cache lock is held only for the lookup, inside this block.
    TVnCacheLocker<TVnCache> lock(cache);
    if (const TDiscipline *found = cache.GetDisciplines().FindByDisciplineID(discipline.GetDisciplineID()))
      disciplineID = found->GetDisciplineID();
  }
  dispatch.Kind = ChooseResultFormKind(discipline.GetMultiDiscipline(), disciplineID);
  return dispatch;
}

void DeleteParticipantAndRecalculateTeam(TFwCustomSQLConnection &connection, int participantID)
{
  TParticipantBO participant;
  participant.SetParticipantID(participantID);
  TFwTransactionScope scope(connection);
  if (scope->Load(participant))
  {
    // The team is read before MarkDeleted; a NULL team gives 0 and skips the recalculation.
    const int teamID = participant.IsTeamIDNull() ? 0 : participant.GetTeamID();
    participant.MarkDeleted();
    scope->Store(participant);
    // Otherwise the team total would still count the shots of a member that
    // is no longer there.
    if (teamID > 0)
    {
      TTeamCalculateTotals teamTotals;
      // The recalculation runs in the same transaction after the Store, so it sees the member as
      // deleted.
      teamTotals.Execute(*scope, teamID);
    }
  }
  // A participant that failed to load reaches Commit with nothing changed.
  scope.Commit();
}

void DeleteParticipantResults(TFwCustomSQLConnection &connection, int participantID)
{
  TFwTransactionScope scope(connection);
  std::unique_ptr<TFwQuery> query =
      scope->CreateQuery(QStringLiteral("DELETE FROM Totals WHERE ParticipantID = :ParticipantID"));
  scope->SetParamAsInteger(*query, QStringLiteral("ParticipantID"), participantID);
  query->Execute();
  // The DELETE query is released before the recalculation runs on the same transaction.
  query.reset();
  TParticipantCalculateTotals calculation;
  calculation.Execute(*scope, participantID, -1);
  scope.Commit();
}

// ---- PDF result cards --------------------------------------------------------------

QString SafeFileNamePart(const QString &text)
{
  // Trimming follows MakeValidFileName, so blanks it leaves at the edges are removed too.
  QString name = MakeValidFileName(text).trimmed();
  bool onlyDots = true;
  for (const QChar ch : name)
    if (ch != QLatin1Char('.'))
      onlyDots = false;
  // An empty name never enters the loop and keeps onlyDots true, so "" becomes "_" just like "."
  // or "...".
  if (onlyDots)
    name = QStringLiteral("_");
  return name;
}

QString ResultsAsPdfFolder(const QString &competitionTitle)
{
  // cleanPath resolves any ".." parts before the prefix test, so the test sees the real location.
  const QString exportRoot = QDir::cleanPath(GetDocumentsFolder() + QStringLiteral("Export"));
  const QString folder = QDir::cleanPath(exportRoot + QLatin1Char('/') + SafeFileNamePart(competitionTitle) +
                                         QStringLiteral("/ResultsAsPDF"));
  if (!folder.startsWith(exportRoot + QLatin1Char('/')))
    throw Exception(Format(
        GetMessageText(QStringLiteral("InvalidExportFolder"), QStringLiteral("Ongeldige exportmap: %s")),
        {folder}));
  // The folder is returned with a trailing "/" so a file name can be appended directly.
  return folder + QLatin1Char('/');
}

TPdfFileNames::TPdfFileNames(QString folder) : FFolder(std::move(folder))
{
}

QString TPdfFileNames::Next(const QString &participantName, const QString &startNumber)
{
  const QString base = SafeFileNamePart(participantName);
  QString name = base;
  const QString number = SafeFileNamePart(startNumber);
  // Names are compared in lower case, so "JANSEN" collides with "jansen". An empty start number
  // skips this step.
  if (FUsed.contains(name.toLower()) && !startNumber.trimmed().isEmpty())
    name = base + QLatin1Char(' ') + number;
  // The counter goes on the base name, not the numbered one. Example: a third "Jansen" with start
  // number 12 finds "Jansen 12" taken and becomes "Jansen (2)".
  for (int counter = 2; FUsed.contains(name.toLower()); ++counter)
    name = base + QStringLiteral(" (%1)").arg(counter);
  // The name is recorded before the path check, so a name rejected below still counts as used.
  FUsed.insert(name.toLower());
  const QString path = QDir::cleanPath(FFolder + QLatin1Char('/') + name + QStringLiteral(".pdf"));
  // Comparing with a dummy child "x" of the folder requires the card's directory to be the folder
  // itself, so a name with separators cannot place the file elsewhere.
  if (QFileInfo(path).absolutePath() !=
      QFileInfo(QDir::cleanPath(FFolder) + QStringLiteral("/x")).absolutePath())
    throw Exception(Format(GetMessageText(QStringLiteral("InvalidExportFileName"),
                                          QStringLiteral("Ongeldige naam van het exportbestand: %s")),
                           {path}));
  return path;
}
