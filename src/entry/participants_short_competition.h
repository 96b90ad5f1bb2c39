#pragma once

// What the participants panel of open, international and simple matches
// does without a window: the text of its list query, the choice of the
// result form for a participant, the removal of a participant's results and
// the file names of the PDF result cards.

#include <QSet>
#include <QString>

#include <memory>

class TFwCustomSQLConnection;
class TFwCustomSQLTransaction;
class TFwQuery;
class TParticipantResult;
class TVnFilter;

// ---- The list ------------------------------------------------------------------

// The SELECT of the participant list: every participant of :CompetitionID
// (with its lane, so one on lanes of two programs is listed twice), and,
// when the filter is active with ShowAlsoUnusedProgramLanes, every empty lane
// of the programs of :CompetitionID2. ShowOnlyFinalists applies whether the
// filter is active or not. The filter must be rendered when it is active.
QString ParticipantsShortCompetitionSQL(bool useRegisterCode, const TVnFilter &filter);

// Binds every parameter of that text: the competition (under both names when
// the second part is there), total number 0, and the active filter's own.
// teamIncompleteText follows the team name of a team with fewer members than
// its category's ShootersInTeam.
void SetParticipantsShortCompetitionParams(
    TFwCustomSQLTransaction &transaction, TFwQuery &query, int competitionID, const TVnFilter &filter,
    const QString &teamIncompleteText = QStringLiteral("(onvolledig)"));

// ---- The result dispatcher -------------------------------------------------------

enum class TResultFormKind
{
  Standard,
  MultiDiscipline,
  Shotgun,
};

// The multi-discipline test comes first; then the shotgun disciplines 21, 22
// and 23 (disciplineID 0: the discipline is not known).
TResultFormKind ChooseResultFormKind(int multiDiscipline, int disciplineID);

struct TParticipantResultDispatch
{
  TResultFormKind Kind = TResultFormKind::Standard;
  // Total 0 of the participant: loaded, or a new one (nothing stored).
  std::unique_ptr<TParticipantResult> Result;

  TParticipantResultDispatch();
  ~TParticipantResultDispatch();
  TParticipantResultDispatch(TParticipantResultDispatch &&) noexcept;
  TParticipantResultDispatch &operator=(TParticipantResultDispatch &&) noexcept;
};

// Loads, in one transaction of the database object, the participant, its
// competition discipline and its total 0, and chooses the form. A
// participant without a totals row gets a new empty one (not completed, not
// printed, Created = Modified = now). Raises when the participant is gone.
TParticipantResultDispatch PrepareParticipantResult(TFwCustomSQLConnection &connection, int participantID);

// Deletes the participant (its results go with it) and rebuilds the total
// of the team it was a member of, in one transaction; a participant that is
// gone already is no error.
void DeleteParticipantAndRecalculateTeam(TFwCustomSQLConnection &connection, int participantID);

// Deletes every totals row of the participant and recalculates it (total
// number -1), in one transaction; rolls back on any error.
void DeleteParticipantResults(TFwCustomSQLConnection &connection, int participantID);

// ---- PDF result cards --------------------------------------------------------------

// The folder of the PDF result cards of a competition: Documents/Vinter/
// "Export/" + the title as a valid file name + "/ResultsAsPDF/". Raises when
// the resolved folder would not lie under Documents/Vinter/Export.
QString ResultsAsPdfFolder(const QString &competitionTitle);

// The file names of one export run: each name a valid file name, a name of
// only dots replaced, and a name used before in the run (any case) gets the
// start number, then a counter, so no card overwrites another.
class TPdfFileNames
{
public:
  explicit TPdfFileNames(QString folder);

  // The full path of the next card.
  QString Next(const QString &participantName, const QString &startNumber);

private:
  QString FFolder;
  QSet<QString> FUsed;
};

// The text as a file name: MakeValidFileName, leading and trailing blanks
// dropped, and "_" for a text that would name nothing of its own ("", ".",
// "..").
QString SafeFileNamePart(const QString &text);
