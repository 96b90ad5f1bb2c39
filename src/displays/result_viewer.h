#pragma once

// The result viewers' work on the scoreboard, without windows: mapping a
// display setting onto the board, cycling through the lists of a result
// view (every discipline-type kind for every class, or for a period
// competition every class's period list), paging long lists and giving
// every cell its text. The lists come from a source the window fills with
// the result-list builder; tests give their own.

#include "scoring/result_list_model.h"

#include <QMap>
#include <QString>

#include <functional>

class TDisplaySetting;
class TFwCustomSQLTransaction;
class TDisplayViewBO;
class TResultView;
class TScorebord;
class TScorebordBackground;
class TScorebordItem;

// The view onto a background or commercial: colour, picture position,
// delay and, when visible, the stored picture or else the picture file.
void MapDisplayView(const TDisplayViewBO &view, TScorebordBackground &background);
// The whole setting: rows, row time, background, commercials, header and
// footer colours and shadows, and font 1 on every column.
void MapDisplaySetting(const TDisplaySetting &setting, TScorebord &board);

// The number of the latest round with a total in the competition: the
// highest below startRound when there is one (those rounds close the
// period), else the highest from startRound on; 9999 when none has a total.
int QueryLatestRound(TFwCustomSQLTransaction &transaction, int competitionID, int startRound);

// The six lists, one of each kind, of which the current kind's is shown.
struct TResultViewerLists
{
  TPersonalList Personal;
  TTeamList Team;
  TUnlimitedSerieList UnlimitedSerie;
  TChampionshipList Championship;
  TIntervalList Interval;
  TDivisorList Divisor;

  // The list of a discipline-type kind (1 to 6); nullptr for another kind.
  TBaseDisciplineTypeList *ListOfKind(int kind);
};

struct TResultViewerSource
{
  // Rebuilds the list of that kind (1 to 6) for the class.
  std::function<void(int kind, int classID, TResultViewerLists &lists)> BuildList;
  // Lets per-category and per-discipline lists be built again.
  std::function<void()> ResetListedGroups;
  // Runs while searching for a list with rows: with 1 between two lists,
  // with 50 after a whole pass found none (the window then waits that long
  // before its board searches again).
  std::function<void(int milliseconds)> Idle;
};

class TResultViewer
{
public:
  // Designs the board's thirteen columns and bands and takes its events.
  explicit TResultViewer(TScorebord &board);
  virtual ~TResultViewer() = default;

  // Starts a cycle: the view's types and classes are sorted, the setting
  // mapped onto the board. Neither is owned.
  void Start(TResultView &view, TDisplaySetting &setting);

  TResultViewerSource Source;
  // The description of each discipline-type kind of the competition.
  QMap<int, QString> TypeDescriptions;

  TResultViewerLists &Lists() { return FLists; }
  int TypeIndex() const { return FTypeIndex; }
  int ClassIndex() const { return FClassIndex; }
  int CurrentKind() const;
  const QString &Caption() const { return FCaption; }

  // Whether a view gives the cycle anything to build.
  static bool CanRun(const TResultView &view);

protected:
  void BeforeRender(TScorebord &board);
  // The page change that takes a new list: the search and the layout.
  virtual void StartPage(TScorebord &board);
  virtual bool NextList();
  virtual void RowBegin(int row, bool &continueRows);
  virtual void RowEnd(int row, bool &continueRows);
  virtual void GetColumnText(int col, int row, QString &text);
  virtual void DrawItem(int col, int row, TScorebordItem &item);
  virtual QString HeaderText() const;
  int RowCount();
  void Idle(int milliseconds) const;
  void ResetListedGroups() const;
  // Walks to the next list with rows, once round at most, and starts at
  // its first row.
  void TakeNextList();
  void DrawWinner(TScorebordItem &item) const;

  TScorebord &FBoard;
  TResultView *FView = nullptr;
  TDisplaySetting *FSetting = nullptr;
  TResultViewerLists FLists;
  int FTypeIndex = 0;
  int FClassIndex = 0;
  int FRowIndex = 0;
  bool FNeedNextList = true;
  QString FCaption;
};

// The viewer of period competitions: the period list of every class, a
// title row on every page, the totals of the latest ten rounds.
class TLongResultViewer : public TResultViewer
{
public:
  struct TTitles
  {
    QString Rank;
    QString Name;
    QString Association;
    QString Average;
    QString Total;
  };

  explicit TLongResultViewer(TScorebord &board);

  void Start(TResultView &view, TDisplaySetting &setting);

  // The number of the latest round played; 9999 when none is. Filled by
  // the window at every page start that takes a new list.
  std::function<int()> ComputeLatestRound;
  int CalculationType = 0;
  TTitles Titles;

  int LatestRound() const { return FLatestRound; }
  bool SingleClub() const { return FSingleClub; }

protected:
  void StartPage(TScorebord &board) override;
  bool NextList() override;
  void RowBegin(int row, bool &continueRows) override;
  void RowEnd(int row, bool &continueRows) override;
  void GetColumnText(int col, int row, QString &text) override;
  void DrawItem(int col, int row, TScorebordItem &item) override;
  QString HeaderText() const override;

private:
  QString RoundText(int col, bool number) const;

  int FLatestRound = 9999;
  bool FSingleClub = false;
  int FRoundPosition = -1;
};
