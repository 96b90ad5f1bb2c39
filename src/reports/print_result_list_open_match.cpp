/*
 * Lays a result-list tree out as a report and feeds the report's bands from thirteen registered
 * application datasets. PrepareResultList registers the datasets, hooks their move and value
 * handlers to this print, builds the layout, resets the cursors and prepares the report. While the
 * report runs, each OnMove handler advances one cursor (discipline type, class, row, final row,
 * stage, team member or footer line) and reports whether a record exists. Each OnGetValue handler
 * then reads the current record's field through GetValue. All handlers share one set of cursor
 * members, so they depend on the nesting order in which the bands move them.
 */
#include "reports/print_result_list_open_match.h"

#include "app/language_key_register.h"
#include "app/language_lazy_value_lookup.h"
#include "app/language_manager.h"
#include "model/competition_bo.h"
#include "model/competition_management.h"
#include "model/discipline_bo.h"
#include "model/disciplines.h"
#include "model/long_competition_settings.h"
#include "model/vn_cache.h"
#include "model/vn_competition_cache.h"
#include "reportengine/report.h"
#include "reportengine/report_application_provider.h"
#include "reportengine/report_print.h"

#include <QVariant>

namespace
{

// The datasets in the order the report adds them; the field lists are part
// of the contract with the bands (the misspelt participant dataset too).
enum TResultListDataset
{
  rdDisciplineType,
  rdClass,
  rdPersonal,
  rdMultiDiscipline,
  rdPersonalFinal,
  rdClassFooter,
  rdTeam,
  rdTeamFinal,
  rdTeamParticipant,
  rdUnlimitedSerie,
  rdInterval,
  rdChampionship,
  rdDivisor,
  // Loop bound in HookDatasets; the enum values index DatasetDefinitions directly, so this must
  // equal its thirteen entries in the same order.
  rdCount
};

// Builds numbered field names, e.g. Series(3) gives S1, S2, S3; a count below 1 gives an empty
// list.
QStringList Series(int count, const QString &prefix = QStringLiteral("S"))
{
  QStringList names;
  for (int i = 1; i <= count; ++i)
    names << prefix + QString::number(i);
  return names;
}

// The name a dataset is registered and looked up under, with the field names it offers the bands.
struct TDatasetDefinition
{
  QString Name;
  QStringList Fields;
};

// Built once on first use by the function-local static, whose initialisation C++ runs only once
// even across threads; callers get a reference to the same vector each time.
const std::vector<TDatasetDefinition> &DatasetDefinitions()
{
  static const std::vector<TDatasetDefinition> definitions = []
  {
    const QStringList shooter = {QStringLiteral("Position"),        QStringLiteral("RegisterID"),
                                 QStringLiteral("ShooterLastName"), QStringLiteral("ShooterFirstName"),
                                 QStringLiteral("ShooterText"),     QStringLiteral("ClubName"),
                                 QStringLiteral("ClubCity"),        QStringLiteral("ClubText")};
    // The unlimited-serie and interval datasets share this list: shooter fields, Total, S1 to S6
    // and Remarks.
    const QStringList extraSeries =
        shooter + QStringList{QStringLiteral("Total")} + Series(6) + QStringList{QStringLiteral("Remarks")};
    return std::vector<TDatasetDefinition>{
        {QStringLiteral("ResultListDisciplineType"), {QStringLiteral("DisciplineType")}},
        {QStringLiteral("ResultListClass"),
         {QStringLiteral("Discipline"), QStringLiteral("Category"), QStringLiteral("Class"),
          QStringLiteral("DisciplineCategoryClass")}},
        {QStringLiteral("ResultListItemPersonal"),
         shooter + QStringList{QStringLiteral("Total")} + Series(6) +
             QStringList{QStringLiteral("IT"), QStringLiteral("Remarks")}},
        {QStringLiteral("ResultListItemMultiDiscipline"),
         Series(6) + QStringList{QStringLiteral("IT"), QStringLiteral("Total")}},
        {QStringLiteral("ResultListItemPersonalFinal"),
         Series(10) +
             QStringList{QStringLiteral("Total"), QStringLiteral("FinalTotal"), QStringLiteral("ShootOff")}},
        {QStringLiteral("ResultListClassFooter"), {QStringLiteral("ClassFooterText")}},
        {QStringLiteral("ResultListItemTeam"),
         QStringList{QStringLiteral("Position"), QStringLiteral("TeamText"), QStringLiteral("ClubName"),
                     QStringLiteral("ClubCity"), QStringLiteral("ClubText"), QStringLiteral("Total")} +
             Series(6) + QStringList{QStringLiteral("IT"), QStringLiteral("Remarks")}},
        {QStringLiteral("ResultListItemTeamFinal"),
         {QStringLiteral("S1_10"), QStringLiteral("S1_20"), QStringLiteral("S1_30"), QStringLiteral("S1_34"),
          QStringLiteral("S1_38"), QStringLiteral("S1_42"), QStringLiteral("Total"),
          QStringLiteral("FinalTotal"), QStringLiteral("ShootOff")}},
        {QStringLiteral("ResultListItemTeamParticpant"),
         QStringList{QStringLiteral("RegisterID"), QStringLiteral("ShooterLastName"),
                     QStringLiteral("ShooterFirstName"), QStringLiteral("ShooterText"),
                     QStringLiteral("Total")} +
             Series(6) + QStringList{QStringLiteral("IT")}},
        {QStringLiteral("ResultListItemUnlimitedSerie"), extraSeries},
        {QStringLiteral("ResultListItemInterval"), extraSeries},
        {QStringLiteral("ResultListItemChampionship"),
         shooter + QStringList{QStringLiteral("Total"), QStringLiteral("ST1"), QStringLiteral("Remarks")}},
        {QStringLiteral("ResultListItemDivisor"),
         shooter + QStringList{QStringLiteral("DivisorScore"), QStringLiteral("DivisorScore2"),
                               QStringLiteral("DivisorScore3"), QStringLiteral("DivisorScore4"),
                               QStringLiteral("DivisorScore5")}},
    };
  }();
  return definitions;
}

// The discipline-type kind each row dataset serves.
int RowKind(int dataset)
{
  switch (dataset)
  {
  case rdPersonal:
    return 1;
  case rdTeam:
    return 2;
  case rdUnlimitedSerie:
    return 3;
  case rdChampionship:
    return 4;
  case rdInterval:
    return 5;
  case rdDivisor:
    return 6;
  default:
    // The non-row datasets map to 0; the default branch of HookDatasets only passes the six row
    // datasets here.
    return 0;
  }
}

// Compares case-insensitively, so a band field named "total" still matches "Total".
bool Is(const QString &a, const char *b)
{
  return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
}

// "S<n>" with n from 1 to last; 0 for any other name.
int SerieNumber(const QString &field, const char *prefix, int last)
{
  const QLatin1String start(prefix);
  if (!field.startsWith(start, Qt::CaseInsensitive))
    return 0;
  // Example with prefix "S" and last 6: "S3" gives 3 and "S7" gives 0. "ST1" gives 0 because "T1"
  // does not parse, and so does "S1_10", so these names fall through to their own checks.
  bool ok = false;
  const int n = field.mid(start.size()).toInt(&ok);
  return ok && n >= 1 && n <= last ? n : 0;
}

// "(" + count + ")" for a count that is not blank.
QString InnerTenText(const QString &count)
{
  // Example: "5" gives "(5)" and "   " gives an empty text; a non-blank count is wrapped
  // untrimmed, so " 5" gives "( 5)".
  return count.trimmed().isEmpty() ? QString() : QStringLiteral("(") + count + QStringLiteral(")");
}

// Final types 3 to 5 use FinalCells, indexed by finalType - 3, so this check keeps that index
// within 0 to 2.
bool IsStagedFinalType(int finalType)
{
  return finalType == 3 || finalType == 4 || finalType == 5;
}

// One cell of a final row of the elimination layouts: nothing, an empty
// text, the sum of shots A to B, or shot A.
struct TFinalCell
{
  // 'n' leaves the field's value as it was, 'e' blanks it, 's' uses the sum of shots A to B and
  // 'h' uses shot A.
  char Kind = 'n';
  int A = 0;
  int B = 0;
};

constexpr TFinalCell N{'n', 0, 0};
constexpr TFinalCell E{'e', 0, 0};
constexpr TFinalCell Sum(int a, int b)
{
  return {'s', a, b};
}
constexpr TFinalCell Shot(int a)
{
  return {'h', a, 0};
}

// [final type - 3][column S1..S10][row 1..4]
constexpr TFinalCell FinalCells[3][10][4] = {
    {{E, E, E, N},
     {Sum(1, 3), Shot(1), Shot(2), Shot(3)},
     {Sum(1, 6), Shot(4), Shot(5), Shot(6)},
     {Sum(1, 8), Shot(7), Shot(8), N},
     {Sum(1, 10), Shot(9), Shot(10), N},
     {Sum(1, 12), Shot(11), Shot(12), N},
     {Sum(1, 14), Shot(13), Shot(14), N},
     {Sum(1, 16), Shot(15), Shot(16), N},
     {Sum(1, 18), Shot(17), Shot(18), N},
     {Sum(1, 20), Shot(19), Shot(20), N}},
    {{E, E, E, N},
     {Sum(1, 15), Sum(1, 5), Sum(6, 10), Sum(11, 15)},
     {Sum(1, 30), Sum(16, 20), Sum(21, 25), Sum(26, 30)},
     {Sum(1, 40), Sum(31, 35), Sum(36, 40), N},
     {Sum(1, 41), Shot(41), N, N},
     {Sum(1, 42), Shot(42), N, N},
     {Sum(1, 43), Shot(43), N, N},
     {Sum(1, 44), Shot(44), N, N},
     {Sum(1, 45), Shot(45), N, N},
     {E, E, E, N}},
    {{E, E, E, N},
     {Sum(1, 10), Sum(1, 5), Sum(6, 10), N},
     {Sum(1, 12), Shot(11), Shot(12), N},
     {Sum(1, 14), Shot(13), Shot(14), N},
     {Sum(1, 16), Shot(15), Shot(16), N},
     {Sum(1, 18), Shot(17), Shot(18), N},
     {Sum(1, 20), Shot(19), Shot(20), N},
     {Sum(1, 22), Shot(21), Shot(22), N},
     {Sum(1, 24), Shot(23), Shot(24), N},
     {E, E, E, N}},
};

// Total, final total and shoot-off of a final row.
void FinalTotals(const TFinalItem &final, const QString &field, QVariant &value)
{
  // A field this does not name leaves value untouched.
  if (Is(field, "FinalTotal"))
  {
    // The final total shows only when it differs from Total; otherwise the field keeps whatever
    // value it came with.
    if (final.FinalTotal != final.Total)
      value = final.FinalTotal;
  }
  else if (Is(field, "Total"))
    value = final.Total;
  else if (Is(field, "ShootOff"))
    value = final.ShootOff;
}

// Used for every row type that has Name, ClubName, Rank and RegisterCode. The three name fields
// all show Name and the three club fields all show ClubName.
template <class TRow> void SetShooterValue(const TRow &row, const QString &field, QVariant &value)
{
  if (Is(field, "ShooterLastName") || Is(field, "ShooterFirstName") || Is(field, "ShooterText"))
    value = row.Name;
  else if (Is(field, "ClubName") || Is(field, "ClubCity") || Is(field, "ClubText"))
    value = row.ClubName;
  else if (Is(field, "Position"))
    value = row.Rank;
  else if (Is(field, "RegisterID"))
    value = row.RegisterCode;
}

// Names the language editor registers the print under.
const QString PrintClassName = QStringLiteral("TPrintResultListOpenMatch");

} // namespace

// The settings object is created here so that PrepareResultList can Assign into it; the captions
// are read once per object.
TPrintResultListOpenMatch::TPrintResultListOpenMatch()
    : LongCompetitionSettings(std::make_unique<TLongCompetitionSettings>())
{
  LoadResultListCaptions();
}

namespace
{
// The print whose handlers the datasets call now.
TPrintResultListOpenMatch *HookedPrint = nullptr;
} // namespace

TPrintResultListOpenMatch::~TPrintResultListOpenMatch()
{
  // A report prepared later over these datasets (another print object's,
  // or a stored report naming them) must never reach a freed print: the
  // handlers go with the print that hooked them last.
  if (HookedPrint != this)
    return;
  HookedPrint = nullptr;
  TCvReportApplicationDatasets &datasets = ReportApplicationProvider().GetDatasets();
  // Only datasets found by name are cleared; one that has since been removed is skipped.
  for (const TDatasetDefinition &definition : DatasetDefinitions())
    if (TCvReportApplicationDataset *dataset = datasets.Find(definition.Name))
    {
      dataset->OnMove = nullptr;
      dataset->OnGetValue = nullptr;
    }
}

void TPrintResultListOpenMatch::LoadResultListCaptions()
{
  // Each caption is read through a lookup on the reports.ResultList section that is bound to the
  // output language manager.
  TLanguageLazyValueLookup lookup(QStringLiteral("reports.ResultList"));
  lookup.SetLanguageManager(OutputLanguageManager());
  RankCaption = lookup.GetText(QStringLiteral("Rank"), QStringLiteral(">general.RankAbbreviation"));
  NameCaption = lookup.GetText(QStringLiteral("Name"), QStringLiteral(">general.Name"));
  StartnumberCaption =
      lookup.GetText(QStringLiteral("Startnumber"), QStringLiteral(">general.StartnumberAbbreviation"));
  AssociationCaption = lookup.GetText(QStringLiteral("Association"), QStringLiteral(">general.Association"));
  SeriesCaption = lookup.GetText(QStringLiteral("Series"), QStringLiteral("Series"));
  RoundsCaption = lookup.GetText(QStringLiteral("Rounds"), QStringLiteral("Ronden"));
  InnerTensCaption =
      lookup.GetText(QStringLiteral("InnerTens"), QStringLiteral(">general.InnerTensAbbreviation"));
  TotalCaption = lookup.GetText(QStringLiteral("Total"), QStringLiteral(">general.Total"));
  RemarksCaption = lookup.GetText(QStringLiteral("Remarks"), QStringLiteral(">general.Remarks"));
}

void TPrintResultListOpenMatch::RegisterResultListDatasets()
{
  // Registers only the names not found yet, so repeated prints never register a dataset twice. Its
  // fields are those of its first registration.
  TCvReportApplicationDatasets &datasets = ReportApplicationProvider().GetDatasets();
  for (const TDatasetDefinition &definition : DatasetDefinitions())
    if (!datasets.Find(definition.Name))
      datasets.Register(definition.Name, definition.Fields);
}

void TPrintResultListOpenMatch::PrintResultList(TDisciplineTypeList &tree)
{
  // The report is local and is freed when this returns, after printing or on an exception.
  TCvCustomReport report;
  PrepareResultList(tree, report);
  PrintReport(report, QStringLiteral("Results"));
}

void TPrintResultListOpenMatch::PrepareResultList(TDisciplineTypeList &tree, TCvCustomReport &report)
{
  // The tree is only borrowed. The move handlers test ResultTree, so it must be set before the
  // report is prepared.
  ResultTree = &tree;
  // Cleared so that a text item of an earlier, freed report is never retexted by MoveRows.
  SeriesHeading = nullptr;
  HasTenths = false;
  // HasTenths becomes true when any class of any discipline under a type of kind 1 or 2 is
  // Decimal; other kinds are skipped.
  for (int t = 0; t < tree.GetCount(); ++t)
  {
    const TDisciplineTypeItem *type = tree.GetItem(t);
    if (type->Kind != 1 && type->Kind != 2)
      continue;
    for (int d = 0; d < type->Disciplines.GetCount(); ++d)
    {
      const TDisciplineItem *discipline = type->Disciplines.GetItem(d);
      for (int c = 0; c < discipline->CategoryClasses.GetCount(); ++c)
        HasTenths = HasTenths || discipline->CategoryClasses.GetItem(c)->Decimal;
    }
  }
  // Registration must come before HookDatasets, which finds datasets by name and skips the ones
  // that are missing.
  RegisterResultListDatasets();
  {
    // The settings are copied under the cache lock. The block ends the lock before the report
    // runs, and later reads go to the copy.
    TVnCompetitionCache &cache = VnCompetitionCache();
    TVnCacheLocker<TVnCompetitionCache> locker(cache);
    LongCompetitionSettings->Assign(cache.GetLongCompetitionSettings());
  }
  FCompetitionKind = CompetitionManagement().GetCompetition().GetCompetitionType();
  // Hooking makes this print the one every handler calls, replacing any other print's handlers on
  // the same datasets.
  HookDatasets();
  BuildResultListReport(report);
  // Cursors start at the tree's first entries; the move handlers set them again on each first
  // move.
  DisciplineTypeIndex = 0;
  DisciplineIndex = 0;
  ClassIndex = 0;
  // The lambda captures this, so the report must not outlive the print.
  report.OnAfterEvaluate = [this](TCvCustomReport &sender, TCvCustomReportItem &item)
  { StyleResultListItem(sender, item); };
  report.Prepare(false);
}

void TPrintResultListOpenMatch::HookDatasets()
{
  // Recorded so that the destructor of this print, and only this one, clears the handlers.
  HookedPrint = this;
  TCvReportApplicationDatasets &datasets = ReportApplicationProvider().GetDatasets();
  const auto &definitions = DatasetDefinitions();
  // i is both the enum value and the definition index. The value lambda captures it to tell
  // GetValue which dataset is asking.
  for (int i = 0; i < rdCount; ++i)
  {
    TCvReportApplicationDataset *dataset = datasets.Find(definitions[static_cast<size_t>(i)].Name);
    if (!dataset)
      continue;
    dataset->OnGetValue = [this, i](TCvReportApplicationField &sender, TCvReportField &, QVariant &value)
    { GetValue(i, sender.Name, value); };
    switch (i)
    {
    case rdDisciplineType:
      // Example with 3 types: moves give 0, 1, 2 with a record, then 3 without one.
      dataset->OnMove = [this](TCvReportApplicationDataset &, bool first, bool &hasRecord)
      {
        DisciplineTypeIndex = first ? 0 : DisciplineTypeIndex + 1;
        hasRecord = ResultTree && DisciplineTypeIndex < ResultTree->GetCount();
      };
      break;
    case rdClass:
      dataset->OnMove = [this](TCvReportApplicationDataset &, bool first, bool &hasRecord)
      { MoveClass(first, hasRecord); };
      break;
    case rdMultiDiscipline:
      // The first flag is ignored: StageNo is set back to 0 by MoveRows on each personal row move.
      // So a row with 2 stages gives stages 1 and 2, then no record.
      dataset->OnMove = [this](TCvReportApplicationDataset &, bool, bool &hasRecord)
      {
        hasRecord = false;
        if (const TPersonalItem *row = CurrentPersonalRow())
        {
          ++StageNo;
          hasRecord = StageNo <= row->Stages.GetCount();
        }
      };
      break;
    case rdPersonalFinal:
      // FinalRowNo is advanced even when there is no personal row, in which case hasRecord is left
      // as the caller passed it.
      dataset->OnMove = [this](TCvReportApplicationDataset &, bool first, bool &hasRecord)
      {
        FinalRowNo = first ? 1 : FinalRowNo + 1;
        const TPersonalItem *row = CurrentPersonalRow();
        if (!row)
          return;
        const TFinalItem &final = row->Final;
        if (IsStagedFinalType(final.FinalType))
          hasRecord = final.Present && FinalRowNo <= 4;
        else
          hasRecord = final.Present && (first || (!final.GetShot(11).isEmpty() && FinalRowNo <= 2));
      };
      break;
    case rdTeamFinal:
      dataset->OnMove = [this](TCvReportApplicationDataset &, bool first, bool &hasRecord)
      {
        hasRecord = false;
        FinalRowNo = first ? 1 : FinalRowNo + 1;
        if (const TTeamItem *row = CurrentTeamRow())
          if (row->Final.FinalType == 6)
            hasRecord = row->Final.Present && FinalRowNo < 2;
      };
      break;
    case rdTeamParticipant:
      dataset->OnMove = [this](TCvReportApplicationDataset &, bool first, bool &hasRecord)
      {
        hasRecord = false;
        const TTeamItem *row = CurrentTeamRow();
        // A team in the final shows its final row instead of its members.
        if (!DisplayTeamParticipants || !row || row->Final.Present)
          return;
        TeamParticipantIndex = first ? 0 : TeamParticipantIndex + 1;
        hasRecord = TeamParticipantIndex < row->Members.GetCount();
      };
      break;
    case rdClassFooter:
      dataset->OnMove = [this](TCvReportApplicationDataset &, bool first, bool &hasRecord)
      {
        const TBaseDisciplineTypeList *list = CurrentList();
        if (!list)
          return;
        // The footer bands follow the row bands, so they may take over the
        // row cursor.
        RowIndex = first ? 0 : RowIndex + 1;
        hasRecord = RowIndex < list->Footer.size();
      };
      break;
    default:
      // The six row datasets share MoveRows and differ only by the kind RowKind gives, e.g. rdTeam
      // asks for kind 2.
      dataset->OnMove = [this, i](TCvReportApplicationDataset &, bool first, bool &hasRecord)
      { MoveRows(RowKind(i), first, hasRecord); };
      break;
    }
  }
}

TDisciplineTypeItem *TPrintResultListOpenMatch::CurrentDisciplineType() const
{
  // Each Current accessor returns nullptr on a missing parent or an index out of range, so
  // handlers can run past the end of any level.
  if (!ResultTree || DisciplineTypeIndex < 0 || DisciplineTypeIndex >= ResultTree->GetCount())
    return nullptr;
  return ResultTree->GetItem(DisciplineTypeIndex);
}

TDisciplineItem *TPrintResultListOpenMatch::CurrentDiscipline() const
{
  TDisciplineTypeItem *type = CurrentDisciplineType();
  if (!type || DisciplineIndex < 0 || DisciplineIndex >= type->Disciplines.GetCount())
    return nullptr;
  return type->Disciplines.GetItem(DisciplineIndex);
}

TCategoryClassItem *TPrintResultListOpenMatch::CurrentClass() const
{
  TDisciplineItem *discipline = CurrentDiscipline();
  if (!discipline || ClassIndex < 0 || ClassIndex >= discipline->CategoryClasses.GetCount())
    return nullptr;
  return discipline->CategoryClasses.GetItem(ClassIndex);
}

TBaseDisciplineTypeList *TPrintResultListOpenMatch::CurrentList() const
{
  // A discipline with its own list uses that list for all its classes; otherwise the current
  // class's list is used.
  TBaseDisciplineTypeList *list = nullptr;
  if (TDisciplineItem *discipline = CurrentDiscipline(); discipline && discipline->HasDisciplineList())
    list = discipline->DisciplineList.get();
  else if (TCategoryClassItem *group = CurrentClass())
    list = group->List.get();
  // Any other list type counts as no list, so footers and rows of such a list are not shown.
  if (dynamic_cast<TPersonalList *>(list) || dynamic_cast<TTeamList *>(list) ||
      dynamic_cast<TUnlimitedSerieList *>(list) || dynamic_cast<TChampionshipList *>(list) ||
      dynamic_cast<TIntervalList *>(list) || dynamic_cast<TDivisorList *>(list))
    return list;
  return nullptr;
}

namespace
{
// Returns a null row pointer of the list's row type when the list is of another kind or the index
// is out of range, so callers test one pointer.
template <class TList> auto *RowOf(TBaseDisciplineTypeList *list, int index)
{
  auto *typed = dynamic_cast<TList *>(list);
  using TRow = std::remove_pointer_t<decltype(typed->GetItem(0))>;
  if (!typed || index < 0 || index >= typed->GetCount())
    return static_cast<TRow *>(nullptr);
  return typed->GetItem(index);
}
} // namespace

TPersonalItem *TPrintResultListOpenMatch::CurrentPersonalRow() const
{
  return RowOf<TPersonalList>(CurrentList(), RowIndex);
}

TTeamItem *TPrintResultListOpenMatch::CurrentTeamRow() const
{
  return RowOf<TTeamList>(CurrentList(), RowIndex);
}

// False when there is no current type, so the row bands of a type of another kind stay empty.
bool TPrintResultListOpenMatch::IsCurrentKind(int kind) const
{
  const TDisciplineTypeItem *type = CurrentDisciplineType();
  return type && type->Kind == kind;
}

// Example: discipline A has 2 classes and discipline B has its own list. Moves give A/0, A/1, then
// B/0, then no record. A discipline with its own list yields a single record.
void TPrintResultListOpenMatch::MoveClass(bool first, bool &hasRecord)
{
  // Each class move restarts the row cursor, so the row bands begin at the first row of the new
  // list.
  RowIndex = 0;
  hasRecord = false;
  TDisciplineTypeItem *type = CurrentDisciplineType();
  if (!type)
    return;
  const auto disciplineValid = [&]
  { return DisciplineIndex >= 0 && DisciplineIndex < type->Disciplines.GetCount(); };
  if (first)
  {
    DisciplineIndex = 0;
    ClassIndex = 0;
    if (disciplineValid())
    {
      const TDisciplineItem *discipline = type->Disciplines.GetItem(DisciplineIndex);
      hasRecord = discipline->HasDisciplineList() || discipline->CategoryClasses.GetCount() > 0;
    }
    return;
  }
  if (!disciplineValid())
    return;
  const TDisciplineItem *discipline = type->Disciplines.GetItem(DisciplineIndex);
  if (!discipline->HasDisciplineList())
  {
    ++ClassIndex;
    if (ClassIndex < discipline->CategoryClasses.GetCount())
    {
      hasRecord = true;
      return;
    }
  }
  ++DisciplineIndex;
  ClassIndex = 0;
  hasRecord = disciplineValid();
}

void TPrintResultListOpenMatch::MoveRows(int kind, bool first, bool &hasRecord)
{
  // Kind 1 is the personal rows. Resetting StageNo here lets the multi-discipline band start over
  // for each personal row.
  if (kind == 1)
  {
    StageNo = 0;
    if (first && SeriesHeading)
      RetextSeriesHeading();
  }
  // On the first move RowIndex stays at the 0 set by MoveClass; later moves step it and stop at
  // the list's count.
  hasRecord = IsCurrentKind(kind);
  if (!hasRecord || first)
    return;
  ++RowIndex;
  const TBaseDisciplineTypeList *list = CurrentList();
  hasRecord = list && RowIndex < list->GetCount();
}

void TPrintResultListOpenMatch::RetextSeriesHeading()
{
  // Falls back to the series caption when there is no discipline or its master discipline is not
  // found.
  bool rounds = false;
  if (const TDisciplineItem *discipline = CurrentDiscipline())
  {
    TVnCache &cache = VnCache();
    TVnCacheLocker<TVnCache> locker(cache);
    // Target 16 is shot in rounds rather than series.
    if (const TDiscipline *master = cache.GetDisciplines().FindByDisciplineID(discipline->DisciplineID))
      rounds = master->GetTargetID() == 16;
  }
  SeriesHeading->SetText(rounds ? RoundsCaption : SeriesCaption);
}

bool TPrintResultListOpenMatch::IsPeriodAverage() const
{
  // When true, the personal Total field shows PeriodAverage instead of Total.
  return FCompetitionKind == 1 && LongCompetitionSettings->GetCalculationType() == 1;
}

void TPrintResultListOpenMatch::GetValue(int dataset, const QString &field, QVariant &value)
{
  // Fields that no branch names leave value as the report passed it in.
  const TDisciplineItem *discipline = CurrentDiscipline();
  switch (dataset)
  {
  case rdDisciplineType:
    if (const TDisciplineTypeItem *type = CurrentDisciplineType(); type && Is(field, "DisciplineType"))
      value = type->Description;
    return;
  case rdClass:
  {
    if (!discipline)
      return;
    const TCategoryClassItem *group = CurrentClass();
    if (Is(field, "DisciplineCategoryClass"))
    {
      // Example: discipline "Air rifle" with class title "Men" gives "Air rifle Men"; a discipline
      // with its own list gives just its description.
      QString text = discipline->Description;
      if (!discipline->HasDisciplineList() && group)
        text += u' ' + group->Title;
      value = text;
    }
    else if (Is(field, "Discipline"))
      value = discipline->Description;
    else if ((Is(field, "Category") || Is(field, "Class")) && group)
      value = value.toString() + u' ' + group->Title;
    return;
  }
  case rdClassFooter:
    if (const TBaseDisciplineTypeList *list = CurrentList();
        list && Is(field, "ClassFooterText") && RowIndex >= 0 && RowIndex < list->Footer.size())
      value = list->Footer.at(RowIndex);
    return;
  case rdPersonal:
    if (const TPersonalItem *row = CurrentPersonalRow())
    {
      SetShooterValue(*row, field, value);
      const bool multi = discipline && discipline->MultiDiscipline;
      // Multi-discipline rows leave series and IT to the stage band, so these fields keep their
      // incoming value.
      if (const int n = SerieNumber(field, "S", 6); n > 0)
      {
        if (!multi)
          value = row->GetSerie(n);
      }
      else if (Is(field, "IT"))
      {
        if (!multi && discipline && discipline->SpecialTieBreak)
          value = InnerTenText(row->InnerTens);
      }
      else if (Is(field, "Total"))
        value = IsPeriodAverage() ? row->PeriodAverage : row->Total;
      else if (Is(field, "Remarks"))
        value = row->Remarks;
    }
    return;
  case rdMultiDiscipline:
    // StageNo is 1-based, so stage n is item n - 1.
    if (const TPersonalItem *row = CurrentPersonalRow();
        row && StageNo >= 1 && StageNo <= row->Stages.GetCount())
    {
      const TStageItem *stage = row->Stages.GetItem(StageNo - 1);
      if (const int n = SerieNumber(field, "S", 6); n > 0)
        value = stage->GetSerie(n);
      else if (Is(field, "Total"))
        value = stage->StageTotal;
    }
    return;
  case rdPersonalFinal:
    if (const TPersonalItem *row = CurrentPersonalRow())
    {
      const TFinalItem &final = row->Final;
      if (IsStagedFinalType(final.FinalType))
      {
        const int n = SerieNumber(field, "S", 10);
        if (n > 0 && FinalRowNo >= 1 && FinalRowNo <= 4)
        {
          // Example: final type 4, field S2, row 3 reads FinalCells[1][1][2], which is Sum(6, 10).
          // S1 on row 2 reads an 'e' cell and prints blank.
          const TFinalCell &cell = FinalCells[final.FinalType - 3][n - 1][FinalRowNo - 1];
          if (cell.Kind == 'e')
            value = QString();
          else if (cell.Kind == 's')
            value = final.GetSum(cell.A, cell.B);
          else if (cell.Kind == 'h')
            value = final.GetShot(cell.A);
        }
        else if (n == 0 && FinalRowNo == 1)
          FinalTotals(final, field, value);
      }
      else
      {
        // Row 2 continues the shots, e.g. S3 on row 2 shows shot 13.
        if (const int n = SerieNumber(field, "S", 10); n > 0)
        {
          if (FinalRowNo == 1 || FinalRowNo == 2)
            value = final.GetShot((FinalRowNo - 1) * 10 + n);
        }
        else
        {
          // The totals sit on the last final row: row 1 when shot 11 is empty, otherwise row 2.
          const int lastRow = final.GetShot(11).isEmpty() ? 1 : 2;
          if (FinalRowNo == lastRow)
            FinalTotals(final, field, value);
        }
      }
    }
    return;
  case rdTeam:
    if (const TTeamItem *row = CurrentTeamRow())
    {
      // S1 to S6 read Series at positions 1 to 6.
      if (const int n = SerieNumber(field, "S", 6); n > 0)
        value = row->Series.at(static_cast<size_t>(n));
      else if (Is(field, "Position"))
        value = row->Rank;
      else if (Is(field, "TeamText"))
        value = row->TeamName;
      else if (Is(field, "ClubName") || Is(field, "ClubCity") || Is(field, "ClubText"))
        value = row->ClubName;
      else if (Is(field, "IT"))
        value = InnerTenText(row->InnerTens);
      else if (Is(field, "Total"))
        value = row->Total;
      else if (Is(field, "Remarks"))
        value = row->Remarks;
    }
    return;
  case rdTeamFinal:
    if (const TTeamItem *row = CurrentTeamRow())
    {
      const TFinalItem &final = row->Final;
      // The team's sums after 5, 10, 15, 17, 19 and 21 shots of each member.
      if (Is(field, "S1_10"))
        value = final.SecondSum1_10;
      else if (Is(field, "S1_20"))
        value = final.TeamSum10;
      else if (Is(field, "S1_30"))
        value = final.GetSum(1, 30);
      else if (Is(field, "S1_34"))
        value = final.TeamSum17;
      else if (Is(field, "S1_38"))
        value = final.TeamSum19;
      else if (Is(field, "S1_42"))
        value = final.GetSum(1, 42);
      else
        FinalTotals(final, field, value);
    }
    return;
  case rdTeamParticipant:
    // The member band is read with the team row cursor and its own member cursor.
    if (const TTeamItem *row = CurrentTeamRow();
        row && TeamParticipantIndex >= 0 && TeamParticipantIndex < row->Members.GetCount())
    {
      const TTeamParticipantItem *member = row->Members.GetItem(TeamParticipantIndex);
      if (const int n = SerieNumber(field, "S", 6); n > 0)
        value = member->Series.at(static_cast<size_t>(n));
      else if (Is(field, "ShooterLastName") || Is(field, "ShooterFirstName") || Is(field, "ShooterText"))
        value = member->Name;
      else if (Is(field, "RegisterID"))
        value = member->RegisterCode;
      else if (Is(field, "IT"))
        value = InnerTenText(member->InnerTens);
      else if (Is(field, "Total"))
        value = member->Total;
    }
    return;
  case rdUnlimitedSerie:
    // Non-personal list rows are fetched by type, so a list of another kind gives no values.
    if (const auto *row = RowOf<TUnlimitedSerieList>(CurrentList(), RowIndex))
    {
      SetShooterValue(*row, field, value);
      if (const int n = SerieNumber(field, "S", 6); n > 0)
        value = row->Series.at(static_cast<size_t>(n));
      else if (Is(field, "Total"))
        value = row->Total;
    }
    return;
  case rdInterval:
    if (const auto *row = RowOf<TIntervalList>(CurrentList(), RowIndex))
    {
      SetShooterValue(*row, field, value);
      if (const int n = SerieNumber(field, "S", 6); n > 0)
        value = row->Series.at(static_cast<size_t>(n));
      else if (Is(field, "Total"))
        value = row->Total;
    }
    return;
  case rdChampionship:
    if (const auto *row = RowOf<TChampionshipList>(CurrentList(), RowIndex))
    {
      SetShooterValue(*row, field, value);
      // ST1 is matched by name, since SerieNumber rejects it.
      if (Is(field, "ST1"))
        value = row->Serie1;
      else if (Is(field, "Total"))
        value = row->Total;
    }
    return;
  case rdDivisor:
    if (const auto *row = RowOf<TDivisorList>(CurrentList(), RowIndex))
    {
      SetShooterValue(*row, field, value);
      // Each of the five divisor fields maps to its own score member.
      if (Is(field, "DivisorScore"))
        value = row->DivisorScore;
      else if (Is(field, "DivisorScore2"))
        value = row->DivisorScore2;
      else if (Is(field, "DivisorScore3"))
        value = row->DivisorScore3;
      else if (Is(field, "DivisorScore4"))
        value = row->DivisorScore4;
      else if (Is(field, "DivisorScore5"))
        value = row->DivisorScore5;
    }
    return;
  default:
    return;
  }
}

// The print is created and destroyed at once to read its captions. It never hooks datasets, so its
// destructor leaves other prints' handlers alone.
void RegisterResultListPrint()
{
  RegisterLanguageKeyClass(PrintClassName, [] { TPrintResultListOpenMatch print; });
}

void UnregisterResultListPrint()
{
  // Removes the entry under the same class name that RegisterResultListPrint used.
  UnregisterLanguageKeyClass(PrintClassName);
}
