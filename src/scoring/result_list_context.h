#pragma once

// What every result-list builder shares: where its builds read (a new
// transaction of a connection per build, or the caller's transaction), the
// competition with its copied settings and discipline tree, the sort-key
// manager the rows are read through, the per-category and per-discipline
// lists built so far in this pass, and the text rules every list follows
// (titles, key series and totals, footers, stage series). The list
// families (personal and team lists, extra-series lists, championship and
// interval lists, finals lists, league and team-match results, monitor
// lists) each build over one context.

#include <QList>
#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <variant>

class TBaseDisciplineTypeList;
class TCompetitionBO;
class TCompetitionCategory;
class TCompetitionClass;
class TCompetitionDiscipline;
class TCompetitionDisciplinesBO;
class TFinalBO;
class TFwCustomSQLConnection;
class TFwCustomSQLTransaction;
class TFwQuery;
class TLongCompetitionSettings;
class TOpenMatchCompetitionSettings;
class TPersonalItem;
class TSortkeyManager;

// The discipline type kinds of the lists (also the footer texts' kind).
enum TResultListKind : int
{
  lkPersonal = 1,
  lkTeam = 2,
  lkUnlimitedSerie = 3,
  lkChampionship = 4,
  lkInterval = 5,
  lkDivisor = 6,
};

// Where a list of the extra kinds gathers its rows.
enum TResultListGrouping : int
{
  grClass = 0,
  grCategory = 1,
  grDiscipline = 2,
};

// A class of the discipline tree with its category and competition
// discipline; any of them may be missing.
struct TResultListClass
{
  TCompetitionDiscipline *Discipline = nullptr;
  TCompetitionCategory *Category = nullptr;
  TCompetitionClass *Class = nullptr;

  bool IsComplete() const { return Discipline && Category && Class; }
  // The competition discipline's tie-breaking method (0 without one).
  int TieBreakingMethod() const;
  // Methods 1, 2 and 4 change the printed layout.
  bool SpecialTieBreak() const;
  int MultiDiscipline() const;
};

// A number text of a list in the user's decimal separator ("##0.0", "#0.0",
// "##0", ...).
QString ResultNumberText(const char *mask, double value);

class TResultListContext
{
public:
  // Every build reads in a transaction of its own on the connection.
  TResultListContext(TFwCustomSQLConnection &connection, const TCompetitionBO &competition);
  // Every build reads in the caller's transaction, which the caller starts
  // and ends; the context lives no longer than that unit of work.
  TResultListContext(TFwCustomSQLTransaction &transaction, const TCompetitionBO &competition);
  ~TResultListContext();
  TResultListContext(const TResultListContext &) = delete;
  TResultListContext &operator=(const TResultListContext &) = delete;

  int CompetitionKind() const;
  int CompetitionID() const;
  TCompetitionDisciplinesBO &Disciplines() const { return *FDisciplines; }
  TOpenMatchCompetitionSettings &Settings() const { return *FSettings; }
  TLongCompetitionSettings &LongSettings() const { return *FLongSettings; }
  TSortkeyManager &Sortkey() const { return *FSortkeyManager; }

  TResultListClass FindClass(int classID) const;
  // The discipline's description; per class and per category the category's
  // description follows, per class also the class's.
  QString GetListTitle(int classID, int grouping) const;

  // Runs one build in its transaction: a new one of the connection,
  // committed after the work and rolled back on an error, or the caller's.
  // The builders hand it down to everything the build reads.
  void InTransaction(const std::function<void(TFwCustomSQLTransaction &)> &work);
  // A query of the build in its transaction; the SQL observer sees its text
  // first, and the query wrapper, when set, gets the query to hand on in its place
  // (a benchmark records what each query fetched through it).
  std::unique_ptr<TFwQuery> Query(TFwCustomSQLTransaction &transaction, const QString &sql);
  void SetSQLObserver(std::function<void(const QString &)> observer) { FSQLObserver = std::move(observer); }
  using TQueryWrapper = std::function<std::unique_ptr<TFwQuery>(std::unique_ptr<TFwQuery>)>;
  void SetQueryWrapper(TQueryWrapper wrapper) { FQueryWrapper = std::move(wrapper); }

  // The final of a list, loaded once per build while the same one is asked.
  bool LoadFinal(TFwCustomSQLTransaction &transaction, int finalID);
  const TFinalBO &Final() const { return *FFinal; }

  // ---- the row's sort key (loaded into Sortkey()) ----
  void LoadSortkey(const QString &key);
  // Series `index` (0-based) of the key: empty when absent or empty, else
  // "##0.0" for a decimal key and "##0" otherwise.
  QString SerieText(int index) const;
  QString TotalText() const;
  // Series 1 to `count` of a row from the key's series 0 to count - 1.
  void KeySeriesTexts(std::array<QString, 11> &series, int count) const;
  // The key's series spread over the stages of a multi-discipline row.
  void SplitStageSeries(TPersonalItem &row, int stageCount, const TCompetitionCategory &category) const;
  // A row's series and total from the loaded key: spread over the stages of
  // a multi-discipline category (multi > 0), else ten series.
  void KeySeriesAndTotal(TPersonalItem &row, int multi, const TCompetitionCategory *category) const;

  // The report footer lines of the class and list kind.
  void LoadFooterClasses(TFwCustomSQLTransaction &transaction, TBaseDisciplineTypeList &list, int classID,
                         int kind);

  // ---- grouping of the extra lists ----
  // The query's selection of the grouping, and whether the list is to be
  // built at all (false when its category or discipline was built already
  // in this pass, or for an unknown grouping).
  bool SelectGroup(int classID, int grouping, QString &condition, QString &joins);
  void SetGroupParams(TFwQuery &query, int classID, int grouping) const;
  void ResetDoneLists();

private:
  // The connection each build opens its transaction on, or the caller's
  // transaction every build reads in.
  std::variant<TFwCustomSQLConnection *, TFwCustomSQLTransaction *> FUnitOfWork;
  const TCompetitionBO *FCompetition;
  std::unique_ptr<TSortkeyManager> FSortkeyManager;
  std::unique_ptr<TOpenMatchCompetitionSettings> FSettings;
  std::unique_ptr<TLongCompetitionSettings> FLongSettings;
  QList<int> FDoneCategories;
  QList<int> FDoneDisciplines;
  std::unique_ptr<TCompetitionDisciplinesBO> FDisciplines;
  std::unique_ptr<TFinalBO> FFinal;
  std::function<void(const QString &)> FSQLObserver;
  TQueryWrapper FQueryWrapper;
};
