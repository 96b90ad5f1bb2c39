#pragma once

// The result entry of one participant's total without its window: the grid
// layout taken from the participant's categories and discipline, what each
// key does to the shot list, the series subtotals and totals, and the
// stores (at OK, in live mode at every advance, and at a live Cancel). The
// window (TfrmResultEdit) draws the grid and moves the cursor over it.

#include <QChar>
#include <QString>

#include <memory>
#include <vector>

#include "app/target_reader_types.h"
#include "entry/shot_cell_entry.h"

class TCompetitionDisciplinesBO;
class TDiscipline;
class TFwCustomSQLConnection;
class TFwCustomSQLTransaction;
class TOpenMatchCompetitionSettings;
class TScoreFormSettings;
class TParticipantBO;
class TParticipantResult;
class TShooterBO;
class TShotItem;
class TShotList;
class TTarget;
class TTargets;
class TTeamBO;

// One subtotal figure: its text and whether it is shown blue (100 or more).
struct TResultEntryFigure
{
  QString Text;
  bool Visible = true;
  bool Blue = false;
  bool Bold = false;
};

struct TResultEntrySubtotals
{
  // Series 1 to 10: the whole points and the decimal points.
  TResultEntryFigure Whole[10];
  TResultEntryFigure Tenth[10];
  TResultEntryFigure PersonalWhole;
  TResultEntryFigure PersonalTenth;
  TResultEntryFigure TeamWhole;
  TResultEntryFigure TeamTenth;
};

using TResultEntryKey = TShotCellKey;

class TResultEntry : public TShotCellEntry
{
public:
  // Copies the open competition's discipline tree and settings and the
  // targets from the caches.
  TResultEntry();
  ~TResultEntry() override;

  // Takes the result (not owned; its ParticipantID and TotalNumber set, its
  // rows loaded), loads its shot lists, keeps a copy for a live Cancel,
  // loads participant, shooter and team (in one transaction of the
  // connection) and lays out the grid.
  void Open(TFwCustomSQLConnection &connection, TParticipantResult &result, bool live);
  // The layout values from participant, categories, classes and discipline.
  void LoadResultLayout();

  // ---- grid -----------------------------------------------------------------------
  // The shot number of a cell (column and row from 1).
  int ShotNumberAt(int column, int row) const;
  bool IsShotCell(int column, int row) const;
  // The header texts.
  QString RowHeader(int row) const;

  // ---- keys -------------------------------------------------------------------------
  // Backspace, ",", ".", "-" and the digits in a cell holding cellText.
  TResultEntryKey ProcessKey(int shotNumber, const QString &cellText, QChar key) override;
  // A clay-target key (hit, miss or backspace) into the shot; false when
  // the key is not one of them or its value is refused.
  bool ProcessShotgunKey(int shotNumber, QChar key);

  // ---- shots from elsewhere ---------------------------------------------------------
  // A reader's shot into that shot number; false when its value is refused.
  bool ApplyReaderShot(int shotNumber, const TTargetReaderShot &readerShot) override;
  // A shot moved on the shot picture: scored from its position, then copied
  // into the shot number.
  void ApplyChangedShot(int shotNumber, const TShotItem &shot);
  // The shots 1, 2, ... of source into the result from shotNumber on, up to
  // ShotCount; the last shot number written (0 for none).
  int CopyShots(const TShotList &source, int shotNumber);
  // The reader's settings for this layout.
  TTargetReaderInitSettings ReaderInitSettings(bool printerEnabled) const override;

  // ---- figures ----------------------------------------------------------------------
  TResultEntrySubtotals UpdateSubtotals();

  // ---- stores -----------------------------------------------------------------------
  // Each store is one transaction of the connection.
  // Writes the shots back, stores the total with its shots and recalculates
  // the participant and its links. A store that meets another
  // workstation's concurrent update of the same rows (a team mate's store)
  // runs again, a few times at most.
  void StoreResult(TFwCustomSQLConnection &connection);
  // The same once, in the caller's transaction; the caller commits, and its
  // rollback gives the total and its shots their state from before.
  void StoreResult(TFwCustomSQLTransaction &transaction);
  // After the commit, for a completed total: the automatic prints that the
  // score-form settings ask for.
  void PrintAfterStore();
  // Live mode: writes the shots back and stores them, nothing else.
  void StoreLive(TFwCustomSQLConnection &connection);
  // Live mode Cancel: a total that did not exist at open is removed; an
  // existing one gets back exactly the shots it had at open.
  void CancelLive(TFwCustomSQLConnection &connection);

  TParticipantResult &Result() const { return *FResult; }
  TShotList &Shots() const override;
  const TParticipantBO &Participant() const { return *FParticipant; }
  const TShooterBO &Shooter() const { return *FShooter; }
  bool HasTeam() const { return FHasTeam; }
  const TDiscipline *Discipline() const { return FDiscipline.get(); }
  const TTarget *Target() const { return FTarget; }

  // Layout values.
  int ShotCount = 0;
  int PersonalShots = 0;
  int TeamShots = 0;
  int SerieSize = 0;
  int SerieCount = 0;
  bool PersonalInTenths = false;
  bool TeamInTenths = false;
  int ExcludeWorstShots = 0;
  bool UseDivisor = false;
  bool Live = false;

  // Texts of the layout.
  QString Comment;
  QString ShotsPersonalText;
  QString ClassTeam;
  QString ShotsTeamText;
  bool ShowUnlimitedSeries = false;
  QString PersonalUnlimitedSeries;
  bool ShowDivisor = false;
  QString PersonalDivisorSeries;

private:
  void CalculateDivisor(TShotItem &shot) const;
  TShotList *CellShots() const override;

  TParticipantResult *FResult = nullptr;
  std::unique_ptr<TParticipantResult> FResultCopy;
  std::unique_ptr<TParticipantBO> FParticipant;
  std::unique_ptr<TShooterBO> FShooter;
  std::unique_ptr<TTeamBO> FTeam;
  bool FHasTeam = false;
  std::unique_ptr<TCompetitionDisciplinesBO> FDisciplines;
  std::unique_ptr<TOpenMatchCompetitionSettings> FSettings;
  std::unique_ptr<TTargets> FTargets;
  const TTarget *FTarget = nullptr;
  int FCompetitionDisciplineID = 0;
};

// What a clay-target key enters: a hit (1) drawn black when InnerTen is
// set, grey when not, a miss (0), or an empty shot (backspace).
struct TShotgunKey
{
  bool Accepted = false;
  bool Empty = false;
  double Value = 0.0;
  bool InnerTen = false;
};
TShotgunKey ShotgunKey(QChar key);
// Applies the key to the shot; false when refused (not a clay-target key,
// or a value at or above maxScore + 0.9001).
bool ApplyShotgunKey(TShotItem &shot, QChar key, int maxScore);

// The automatic prints the score-form settings ask for after a completed
// result of the participant is stored.
void AutoPrintResult(const TScoreFormSettings &scoreForm, int participantID, int totalNumber);

// The whole-point and the decimal sum of shots from..to, each followed by
// one blank, the decimal one in mask; each blue from 100 up.
void FillShotFigures(const TShotList &shots, int from, int to, const QString &mask, TResultEntryFigure &whole,
                     TResultEntryFigure &tenth);

// The shot rows of the result that are stored (not marked deleted).
int CountLiveShotRows(const TParticipantResult &result);
// Before a total is stored: a total that an earlier, failed store had
// marked for removing is decided again from the shots it holds now, and
// its shot lists are written into its rows. The stored rows that remain:
// rows the write-back just marked deleted are cleared shots, they count
// neither for completion nor against removing an emptied total.
int SaveShotRowsForStore(TParticipantResult &result);

// The cell text of a value: with a tenth "9,7" (the user's separator), else
// the whole part.
QString ShotCellText(double value, bool decimalEntry);
