/*
 * A dialog of statistics for the open competition. It shows tabbed lists of personal entries and
 * processed results per class, per discipline and per day, of participants and teams per club, and
 * a club-by-class matrix. The constructor builds the tabs, restores the stored check-box choice
 * and reads class and discipline captions from the competition cache. FillAll refills every list
 * in one transaction and runs again each time the check box changes. Execute hides the participant
 * matrix tab, fills the lists and shows the dialog modally. The copy action puts the current tab's
 * list, or its selected rows, on the clipboard as tab-separated text.
 */
#include "program/statistics_form.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include <map>

#include "app/database.h"
#include "app/language_manager.h"
#include "app/language_lazy_value_lookup.h"
#include "app/message_boxes.h"
#include "app/ui/form_storage.h"
#include "framework/number_format.h"
#include "framework/query.h"
#include "framework/sql_connection.h"
#include "framework/sql_transaction.h"
#include "framework/transaction_scope.h"
#include "model/competition_bo.h"
#include "model/competition_category.h"
#include "model/competition_class.h"
#include "model/competition_discipline.h"
#include "model/competition_disciplines_bo.h"
#include "model/competition_management.h"
#include "model/vn_competition_cache.h"

namespace
{
// Key of the check box's stored value in the form storage.
const QString KOnlyWithResults = QStringLiteral("OnlyParticipantsWithResults");
// A class the discipline tree no longer knows is shown by its key.
const QString KUnknownClass = QStringLiteral("? (%1)");

// This window's texts, looked up under forms.Statistics, each with the default given at its call.
const TLanguageLazyValueLookup KTexts(QStringLiteral("forms.Statistics"));

// A flat list with multi-selection and no sorting; its context menu shows the actions added to it,
// here the copy action.
QTreeWidget *ListView(const QString &name, QWidget *parent)
{
  auto *list = new QTreeWidget(parent);
  list->setObjectName(name);
  list->setRootIsDecorated(false);
  list->setSelectionMode(QAbstractItemView::ExtendedSelection);
  list->setSortingEnabled(false);
  list->setContextMenuPolicy(Qt::ActionsContextMenu);
  return list;
}

// The row caption fills the width; the counts are right-aligned beside it.
void SetColumns(QTreeWidget *list, const QStringList &captions, int width = 75)
{
  // Column 0 holds the caption; the count columns from 1 on get right-aligned headers and at least
  // width pixels.
  list->setColumnCount(int(captions.size()));
  list->setHeaderLabels(captions);
  // A title is never cut off.
  const QFontMetrics metrics(list->header()->font());
  for (int i = 1; i < captions.size(); ++i)
  {
    list->headerItem()->setTextAlignment(i, Qt::AlignRight | Qt::AlignVCenter);
    // Example: with width 75, a caption 90 pixels wide gives 106 and a 40-pixel caption gives 75.
    list->setColumnWidth(i, std::max(width, metrics.horizontalAdvance(captions.at(i)) + 16));
  }
  list->header()->setStretchLastSection(false);
  // Only column 0 stretches, so the count columns keep the widths set above.
  list->header()->setSectionResizeMode(0, QHeaderView::Stretch);
}

// Adds a top-level row with the caption in column 0 and the cells from column 1 on, right-aligned;
// an empty cells list gives a row with only the caption.
QTreeWidgetItem *AddRow(QTreeWidget *list, const QString &caption, const QStringList &cells)
{
  auto *item = new QTreeWidgetItem(list);
  item->setText(0, caption);
  for (int i = 0; i < cells.size(); ++i)
  {
    item->setText(i + 1, cells[i]);
    item->setTextAlignment(i + 1, Qt::AlignRight | Qt::AlignVCenter);
  }
  return item;
}

// Name and city, each trimmed, joined by " - "; with an empty city only the name. Example: "Club"
// and " Town " give "Club - Town".
QString ClubCaption(const QString &name, const QString &city)
{
  QString caption = name.trimmed();
  if (!city.trimmed().isEmpty())
    caption += QStringLiteral(" - ") + city.trimmed();
  return caption;
}

// Binds the competition and, only when usePersonal is set, binds UsePersonal to 1, so only queries
// that use that parameter pass true.
std::unique_ptr<TFwQuery> OpenQuery(TFwCustomSQLTransaction &transaction, const QString &sql,
                                    int competitionID, bool usePersonal)
{
  std::unique_ptr<TFwQuery> query = transaction.CreateQuery(sql);
  query->SetParamAsInteger(QStringLiteral("CompetitionID"), competitionID);
  if (usePersonal)
    query->SetParamAsInteger(QStringLiteral("UsePersonal"), 1);
  query->Open();
  return query;
}
} // namespace

TfrmStatistics::TfrmStatistics(QWidget *parent) : QDialog(parent)
{
  setObjectName(QStringLiteral("frmStatistics"));
  setWindowTitle(KTexts.GetText(QStringLiteral("Caption"), QStringLiteral("Statistieken")));
  resize(778, 440);

  FPcStatistics = new QTabWidget(this);
  FPcStatistics->setObjectName(QStringLiteral("pcStatistics"));
  // Makes a sheet with a vertical layout, moves the content into it when one is given, and adds it
  // as a tab with its translated caption; the participant matrix sheet gets no content.
  const auto addTab = [this](const QString &name, const QString &dutch, QWidget *content)
  {
    auto *sheet = new QWidget(FPcStatistics);
    sheet->setObjectName(name);
    auto *layout = new QVBoxLayout(sheet);
    if (content)
    {
      content->setParent(sheet);
      layout->addWidget(content);
    }
    FPcStatistics->addTab(sheet, KTexts.GetText(name + QStringLiteral(".Caption"), dutch));
    return sheet;
  };

  const QString entered = QStringLiteral("Ingevoerd");
  const QString processed = QStringLiteral("Verwerkt");
  // Each list is made with the dialog as parent and moved into its sheet by addTab.
  FLvPersonalClass = ListView(QStringLiteral("lvPersonalClassStatisitics"), this);
  SetColumns(FLvPersonalClass,
             {KTexts.GetText(QStringLiteral("lvPersonalClassStatisitics.ColumnClass"),
                             QStringLiteral(">general.Class")),
              KTexts.GetText(QStringLiteral("lvPersonalClassStatisitics.ColumnEntered"), entered),
              KTexts.GetText(QStringLiteral("lvPersonalClassStatisitics.ColumnProcessed"), processed)});
  addTab(QStringLiteral("tsPersonalClass"), QStringLiteral("Persoonlijk klasse"), FLvPersonalClass);
  FLvPersonalDiscipline = ListView(QStringLiteral("lvPersonalDisciplineStatisitics"), this);
  SetColumns(FLvPersonalDiscipline,
             {KTexts.GetText(QStringLiteral("lvPersonalDisciplineStatisitics.ColumnDiscipline"),
                             QStringLiteral(">general.Discipline")),
              KTexts.GetText(QStringLiteral("lvPersonalDisciplineStatisitics.ColumnEntered"), entered),
              KTexts.GetText(QStringLiteral("lvPersonalDisciplineStatisitics.ColumnProcessed"), processed)});
  addTab(QStringLiteral("tsPersonalDiscipline"), QStringLiteral("Persoonlijk discipline"),
         FLvPersonalDiscipline);
  // The date list gets its columns in FillPersonalDate, since they depend on the dates found.
  FLvPersonalDate = ListView(QStringLiteral("lvPersonalDate"), this);
  addTab(QStringLiteral("tsPersonalDate"), QStringLiteral("Persoonlijk datum"), FLvPersonalDate);
  FLvClubParticipants = ListView(QStringLiteral("lvClubParticipantsStatistics"), this);
  SetColumns(FLvClubParticipants,
             {KTexts.GetText(QStringLiteral("lvClubParticipantsStatistics.ColumnAssociation"),
                             QStringLiteral(">general.Association")),
              KTexts.GetText(QStringLiteral("lvClubParticipantsStatistics.ColumnIndividual"),
                             QStringLiteral(">general.Individual")),
              KTexts.GetText(QStringLiteral("lvClubParticipantsStatistics.ColumnTeam"),
                             QStringLiteral(">general.Team"))});
  addTab(QStringLiteral("tsClubParticipants"), QStringLiteral("Vereniging deelnemers"), FLvClubParticipants);
  FLvClubMatrix = ListView(QStringLiteral("lvClubMatrix"), this);
  // The matrix columns are set in FillClubMatrix; its last section does not stretch either.
  FLvClubMatrix->header()->setStretchLastSection(false);
  addTab(QStringLiteral("tsClubMatrix"), QStringLiteral("Vereniging matrix"), FLvClubMatrix);
  FTsParticipantMatrix =
      addTab(QStringLiteral("tsParticipantMatrix"), QStringLiteral("Deelnemer matrix"), nullptr);

  // Kept for the matrix's club column header and for its totals column and row.
  FAssociationText = KTexts.GetText(QStringLiteral("lvClubMatrix.ColumnAssociation"),
                                    QStringLiteral(">general.Association"));
  FTotalText = KTexts.GetText(QStringLiteral("lvClubMatrix.ColumnTotal"), QStringLiteral(">general.Total"));

  FCbOnlyParticipantsWithResults =
      new QCheckBox(KTexts.GetText(QStringLiteral("cbOnlyParticipantsWithResults.Caption"),
                                   QStringLiteral("Alleen deelnemers met resultaten opnemen")),
                    this);
  FCbOnlyParticipantsWithResults->setObjectName(QStringLiteral("cbOnlyParticipantsWithResults"));
  FBtnClose = new QPushButton(
      KTexts.GetText(QStringLiteral("btnClose.Caption"), QStringLiteral(">general.Close")), this);
  FBtnClose->setObjectName(QStringLiteral("btnClose"));
  connect(FBtnClose, &QPushButton::clicked, this, &QDialog::accept);

  FActCopy =
      new QAction(KTexts.GetText(QStringLiteral("actCopy.Caption"), QStringLiteral(">general.Copy")), this);
  FActCopy->setObjectName(QStringLiteral("actCopy"));
  FActCopy->setShortcut(QKeySequence::Copy);
  // The shortcut applies while focus is in a list the action is added to, and the loop below adds
  // it to every list.
  FActCopy->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  connect(FActCopy, &QAction::triggered, this, [this] { CopyActiveList(); });
  for (QTreeWidget *list :
       {FLvPersonalClass, FLvPersonalDiscipline, FLvPersonalDate, FLvClubParticipants, FLvClubMatrix})
    list->addAction(FActCopy);

  auto *bottom = new QHBoxLayout;
  bottom->addWidget(FCbOnlyParticipantsWithResults);
  bottom->addStretch();
  bottom->addWidget(FBtnClose);
  auto *layout = new QVBoxLayout(this);
  layout->addWidget(FPcStatistics, 1);
  layout->addLayout(bottom);

  // The value is declared with default false, restored, and put in the check box before the
  // toggled signal is connected, so restoring does not start a fill.
  FFormStorage = new TVnFormStorage(this);
  FFormStorage->AddStoredValue(KOnlyWithResults, false);
  InitFormStorage(*FFormStorage, true);
  FFormStorage->RestoreStoredValues();
  FCbOnlyParticipantsWithResults->setChecked(FFormStorage->StoredValue(KOnlyWithResults).toBool());
  connect(FCbOnlyParticipantsWithResults, &QCheckBox::toggled, this,
          [this](bool checked)
          {
            FFormStorage->SetStoredValue(KOnlyWithResults, checked);
            FillAll();
          });
  // Saved whenever the dialog finishes, whether it is accepted or rejected.
  connect(this, &QDialog::finished, this, [this] { FFormStorage->SaveStoredValues(); });

  // The captions of the open competition's classes and disciplines.
  const TCompetitionBO &competition = CompetitionManagement().GetCompetition();
  // With no open competition the ID is 0 and every query runs for 0.
  FCompetitionID = competition.IsExisting() ? competition.GetCompetitionID() : 0;
  TVnCompetitionCache &cache = VnCompetitionCache();
  // The lock is released on both the normal path and the throwing path, and the exception is
  // passed on.
  cache.Lock();
  try
  {
    const TCompetitionDisciplinesBO &tree = cache.GetCompetitionDisciplines();
    for (int d = 0; d < tree.GetCount(); ++d)
    {
      const TCompetitionDiscipline *discipline = tree.GetDiscipline(d);
      // Discipline captions by discipline ID, used by the per-discipline list.
      FDisciplineCaptions.insert(discipline->GetCompetitionDisciplineID(), discipline->GetDescription());
      for (int c = 0; c < discipline->GetCategoryCount(); ++c)
      {
        const TCompetitionCategory *category = discipline->GetCategory(c);
        for (int k = 0; k < category->GetClassCount(); ++k)
        {
          const TCompetitionClass *cls = category->GetClass(k);
          // The class caption joins the discipline, category and class descriptions with spaces.
          FClassCaptions.insert(cls->GetClassID(), discipline->GetDescription() + QLatin1Char(' ') +
                                                       category->GetDescription() + QLatin1Char(' ') +
                                                       cls->GetDescription());
        }
      }
    }
  }
  catch (...)
  {
    cache.Unlock();
    throw;
  }
  cache.Unlock();
}

// An unknown class ID of 7 gives "? (7)".
QString TfrmStatistics::ClassCaption(int classID) const
{
  const auto found = FClassCaptions.constFind(classID);
  return found != FClassCaptions.constEnd() ? *found : KUnknownClass.arg(classID);
}

// Only the club participant and club matrix queries append this, so only those two tabs follow the
// check box. The text starts and ends with a space so that it fits between the WHERE and GROUP BY
// parts.
QString TfrmStatistics::OnlyWithResultsCondition() const
{
  return FCbOnlyParticipantsWithResults->isChecked()
             ? QStringLiteral(" and EXISTS(SELECT 1 FROM PersonalTotals pt WHERE pt.ParticipantID = "
                              "p.ParticipantID) ")
             : QString();
}

void TfrmStatistics::FillAll()
{
  // The window only reads: on an error the lists filled so far stay.
  TFwTransactionScope scope(VnDatabase().GetConnection());
  // All five fills share one transaction; the commit is reached only when every fill succeeds.
  FillPersonalClass(*scope);
  FillPersonalDiscipline(*scope);
  FillPersonalDate(*scope);
  FillClubParticipants(*scope);
  FillClubMatrix(*scope);
  scope.Commit();
}

void TfrmStatistics::FillPersonalClass(TFwCustomSQLTransaction &transaction)
{
  FLvPersonalClass->clear();
  // Counts per class among personal participants. Count(p.ParticipantID) counts all of them for
  // the entered column, and Count(pt.Total) counts only those with a non-null left-joined total
  // for the processed column. Example: 5 participants, 3 with a total, give 5 and 3.
  const std::unique_ptr<TFwQuery> query =
      OpenQuery(transaction,
                QStringLiteral(
                    "SELECT Count(pt.Total) AS TotalResults,  Count(p.ParticipantID) AS InsertedResults,  "
                    "p.ClassID FROM Participants p  LEFT JOIN PersonalTotals pt ON (pt.ParticipantID = "
                    "p.ParticipantID) WHERE p.CompetitionID = :CompetitionID and  p.ClassID IS NOT NULL and  "
                    "p.UsePersonal = :UsePersonal GROUP BY p.ClassID"),
                FCompetitionID, true);
  for (; !query->Eof(); query->Next())
    AddRow(FLvPersonalClass, ClassCaption(query->AsInteger(QStringLiteral("ClassID"))),
           {IntToStr(query->AsInteger(QStringLiteral("InsertedResults"))),
            IntToStr(query->AsInteger(QStringLiteral("TotalResults")))});
}

void TfrmStatistics::FillPersonalDiscipline(TFwCustomSQLTransaction &transaction)
{
  FLvPersonalDiscipline->clear();
  // The same counts grouped by discipline; the inner joins to class, category and discipline leave
  // out participants without a class.
  const std::unique_ptr<TFwQuery> query =
      OpenQuery(transaction,
                QStringLiteral(
                    "SELECT Count(pt.Total) AS TotalResults,  Count(p.ParticipantID) AS InsertedResults,  "
                    "cd.CompetitionDisciplineID FROM Participants p  JOIN Classes cl ON (cl.ClassID = "
                    "p.ClassID)  JOIN Categories ca ON (ca.CategoryID = cl.CategoryID)  JOIN "
                    "CompetitionDisciplines cd ON (cd.CompetitionDisciplineID = ca.CompetitionDisciplineID)  "
                    "LEFT JOIN PersonalTotals pt ON (pt.ParticipantID = p.ParticipantID) WHERE "
                    "p.CompetitionID = :CompetitionID and  p.UsePersonal = :UsePersonal GROUP BY "
                    "cd.CompetitionDisciplineID"),
                FCompetitionID, true);
  // A discipline ID missing from the captions map gets an empty caption.
  for (; !query->Eof(); query->Next())
    AddRow(FLvPersonalDiscipline,
           FDisciplineCaptions.value(query->AsInteger(QStringLiteral("CompetitionDisciplineID"))),
           {IntToStr(query->AsInteger(QStringLiteral("InsertedResults"))),
            IntToStr(query->AsInteger(QStringLiteral("TotalResults")))});
}

void TfrmStatistics::FillPersonalDate(TFwCustomSQLTransaction &transaction)
{
  FLvPersonalDate->clear();
  // Reset to the class column alone, since the date columns are added while reading.
  FLvPersonalDate->setColumnCount(1);
  QStringList captions{
      KTexts.GetText(QStringLiteral("lvPersonalDate.ColumnClass"), QStringLiteral(">general.Class"))};
  SetColumns(FLvPersonalDate, captions);
  // The day a result was entered is the date part of its total's creation
  // stamp.
  const std::unique_ptr<TFwQuery> query = OpenQuery(
      transaction,
      QStringLiteral(
          "SELECT Count(p.ParticipantID) AS Results,  CAST(t.Created AS DATE) AS CreatedDate,  "
          "p.ClassID FROM Participants p  JOIN PersonalTotals pt ON (pt.ParticipantID = "
          "p.ParticipantID)  JOIN Totals t ON (t.ParticipantID = p.ParticipantID and t.TotalNumber = "
          "0) WHERE p.CompetitionID = :CompetitionID and  p.ClassID IS NOT NULL and  p.UsePersonal = "
          ":UsePersonal GROUP BY 2, 3 ORDER BY 2, 3"),
      FCompetitionID, true);
  // One row per class, made on the class's first date.
  std::map<int, QTreeWidgetItem *> rows;
  bool first = true;
  TDateTime current = 0;
  for (; !query->Eof(); query->Next())
  {
    const bool noDate = query->IsNull(QStringLiteral("CreatedDate"));
    // A NULL date becomes -1, so it still forms its own column, with an empty header.
    const TDateTime date = noDate ? -1 : query->AsDateTime(QStringLiteral("CreatedDate"));
    // Rows come ordered by date, so a new column starts exactly when the date changes; first
    // forces the first column even when its date equals the initial current value of 0.
    if (first || date != current)
    {
      first = false;
      current = date;
      captions << (noDate ? QString() : FormatDateTime(QStringLiteral("ddddd"), date, UserFormatSettings()));
      // Widens the header by the new date's column, 60 pixels at least.
      SetColumns(FLvPersonalDate, captions, 60);
    }
    const int classID = query->AsInteger(QStringLiteral("ClassID"));
    // A reference into the map, so a row made here is stored there at once.
    QTreeWidgetItem *&row = rows[classID];
    if (!row)
      row = AddRow(FLvPersonalDate, ClassCaption(classID), {});
    // The cell goes into the last column, the current date's. Example: class A on days 1 and 2 and
    // class B only on day 2 leave B's day-1 cell empty.
    const int column = int(captions.size()) - 1;
    row->setText(column, IntToStr(query->AsInteger(QStringLiteral("Results"))));
    row->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
  }
}

void TfrmStatistics::FillClubParticipants(TFwCustomSQLTransaction &transaction)
{
  FLvClubParticipants->clear();
  // Participants per club, optionally only those with results, with the club's teams in the
  // competition as a subquery; ordered by participants and then teams, both descending.
  const std::unique_ptr<TFwQuery> query = OpenQuery(
      transaction,
      QStringLiteral(
          "SELECT comp.CompetitionID, c.ClubID, c.ClubName, c.ClubCity, Count(*) AS IndividualCount, "
          "(SELECT Count(*) FROM Teams t WHERE t.CompetitionID = comp.CompetitionID and t.ClubID = "
          "c.ClubID) AS TeamCount FROM Clubs c  JOIN Participants p ON (p.ClubID = c.ClubID)  JOIN "
          "Competitions comp ON (comp.CompetitionID = p.COMPETITIONID) WHERE comp.CompetitionID = "
          ":CompetitionID ") +
          OnlyWithResultsCondition() + QStringLiteral("GROUP BY") + QStringLiteral(" 1, 2, 3, 4 ") +
          QStringLiteral("ORDER BY") + QStringLiteral(" 5 DESC, 6 DESC "),
      FCompetitionID, false);
  for (; !query->Eof(); query->Next())
  {
    const int teams = query->AsInteger(QStringLiteral("TeamCount"));
    AddRow(
        FLvClubParticipants,
        ClubCaption(query->AsString(QStringLiteral("ClubName")), query->AsString(QStringLiteral("ClubCity"))),
        {IntToStr(query->AsInteger(QStringLiteral("IndividualCount"))),
         teams < 1 ? QString() : IntToStr(teams)});
  }
}

// Works in two passes. The first query makes one column per class that has participants, between
// the club column and the total column. The second counts participants per club and class and
// fills the cells.
void TfrmStatistics::FillClubMatrix(TFwCustomSQLTransaction &transaction)
{
  FLvClubMatrix->clear();
  QStringList captions{FAssociationText};
  std::map<int, int> columnOfClass;
  {
    const std::unique_ptr<TFwQuery> query = OpenQuery(
        transaction,
        QStringLiteral(
            "SELECT cd.Description AS Discipline, cat.Description AS Category, cla.Description AS "
            "Class, cla.ClassID, Count(*) FROM Participants p JOIN Competitions comp ON "
            "(comp.CompetitionID = p.COMPETITIONID) JOIN Classes cla ON (cla.ClassID = p.ClassID) JOIN "
            "Categories cat ON (cat.CategoryID = cla.CategoryID) JOIN CompetitionDisciplines cd ON "
            "(cd.CompetitionDisciplineID = cat.CompetitionDisciplineID) WHERE comp.CompetitionID = "
            ":CompetitionID ") +
            OnlyWithResultsCondition() + QStringLiteral("GROUP BY") + QStringLiteral(" 1, 2, 3, 4"),
        FCompetitionID, false);
    for (; !query->Eof(); query->Next())
    {
      QString caption = query->AsString(QStringLiteral("Discipline")).trimmed() + QLatin1Char(' ') +
                        query->AsString(QStringLiteral("Category")).trimmed();
      const QString cls = query->AsString(QStringLiteral("Class")).trimmed();
      // A class description that is empty or "-" is left out; any other is appended right after
      // the category.
      if (!cls.isEmpty() && cls != QStringLiteral("-"))
        caption += cls;
      // The column index is the caption count before appending, so the first class gets column 1.
      columnOfClass[query->AsInteger(QStringLiteral("ClassID"))] = int(captions.size());
      captions << caption;
    }
  }
  captions << FTotalText;
  const int totalColumn = int(captions.size()) - 1;
  FLvClubMatrix->setColumnCount(int(captions.size()));
  FLvClubMatrix->setHeaderLabels(captions);
  const QFontMetrics metrics(FLvClubMatrix->header()->font());
  // The club column is at least 150 pixels wide, and the class and total columns at least 100,
  // each widened to its header text plus 16.
  FLvClubMatrix->setColumnWidth(0, std::max(150, metrics.horizontalAdvance(captions.at(0)) + 16));
  for (int i = 1; i < captions.size(); ++i)
  {
    FLvClubMatrix->setColumnWidth(i, std::max(100, metrics.horizontalAdvance(captions.at(i)) + 16));
    FLvClubMatrix->headerItem()->setTextAlignment(i, Qt::AlignRight | Qt::AlignVCenter);
  }

  // One row per club, sorted by caption; the cells of each class column.
  const std::unique_ptr<TFwQuery> query = OpenQuery(
      transaction,
      QStringLiteral(
          "SELECT  comp.CompetitionID,  c.ClubID,  c.ClubName,  c.ClubCity,  cd.CompetitionDisciplineID, "
          " cd.Description AS Discipline,  cat.CategoryID,  cat.Description AS Category,  cla.ClassID,  "
          "cla.Description AS Class,  Count(*) AS Total FROM  Clubs c  JOIN Participants p ON (p.ClubID "
          "= c.ClubID)  JOIN Competitions comp ON (comp.CompetitionID = p.COMPETITIONID)  JOIN Classes "
          "cla ON (cla.ClassID = p.ClassID)  JOIN Categories cat ON (cat.CategoryID = cla.CategoryID)  "
          "JOIN CompetitionDisciplines cd ON (cd.CompetitionDisciplineID = cat.CompetitionDisciplineID) "
          "WHERE  comp.CompetitionID = :CompetitionID ") +
          OnlyWithResultsCondition() + QStringLiteral("GROUP BY") +
          QStringLiteral("  1, 2, 3, 4, 5, 6, 7, 8, 9, 10 "),
      FCompetitionID, false);
  // Keyed by club ID; each club's cells start at -1, meaning no participants, across all columns,
  // column 0 and the total slot included.
  std::map<int, std::pair<QString, std::vector<int>>> byClub;
  for (; !query->Eof(); query->Next())
  {
    auto &club = byClub[query->AsInteger(QStringLiteral("ClubID"))];
    if (club.second.empty())
    {
      club.first = ClubCaption(query->AsString(QStringLiteral("ClubName")),
                               query->AsString(QStringLiteral("ClubCity")));
      club.second.assign(captions.size(), -1);
    }
    // A class the first pass did not see has no column, and its count is left out.
    const auto column = columnOfClass.find(query->AsInteger(QStringLiteral("ClassID")));
    if (column != columnOfClass.end())
      club.second[column->second] = query->AsInteger(QStringLiteral("Total"));
  }
  std::vector<std::pair<QString, std::vector<int>>> rows;
  for (auto &entry : byClub)
    rows.push_back(entry.second);
  // Sorted by caption in the locale's order; the sort is stable, so clubs with equal captions keep
  // their club-ID order.
  std::stable_sort(rows.begin(), rows.end(),
                   [](const auto &a, const auto &b) { return a.first.localeAwareCompare(b.first) < 0; });

  std::vector<int> columnTotals(captions.size(), 0);
  for (auto &[caption, cells] : rows)
  {
    int sum = 0;
    // The sum skips -1 cells. Example: cells 3, -1, 2 give a total of 5 and show "3", "", "2",
    // "5".
    for (int i = 1; i < totalColumn; ++i)
      if (cells[i] >= 0)
      {
        sum += cells[i];
        columnTotals[i] += cells[i];
      }
    cells[totalColumn] = sum;
    columnTotals[totalColumn] += sum;
    QStringList texts;
    for (int i = 1; i <= totalColumn; ++i)
      texts << (cells[i] >= 0 ? IntToStr(cells[i]) : QString());
    AddRow(FLvClubMatrix, caption, texts);
  }
  // The last row holds each column's sum over all clubs, with 0 where no club has a count.
  QStringList totals;
  for (int i = 1; i <= totalColumn; ++i)
    totals << IntToStr(columnTotals[i]);
  AddRow(FLvClubMatrix, FTotalText, totals);
}

QTreeWidget *TfrmStatistics::ActiveList() const
{
  QWidget *sheet = FPcStatistics->currentWidget();
  // The first list in the current sheet; the participant matrix sheet has none, so that gives null
  // and the copy does nothing.
  return sheet ? sheet->findChild<QTreeWidget *>() : nullptr;
}

void TfrmStatistics::CopyActiveList()
{
  QTreeWidget *list = ActiveList();
  if (!list)
    return;
  // With any row selected only the selected rows are copied, otherwise all of them; cells are
  // tab-separated and each line ends with CR LF.
  const bool onlySelected = !list->selectedItems().isEmpty();
  QString text;
  for (int i = 0; i < list->topLevelItemCount(); ++i)
  {
    const QTreeWidgetItem *item = list->topLevelItem(i);
    if (onlySelected && !item->isSelected())
      continue;
    text += item->text(0);
    for (int c = 1; c < list->columnCount(); ++c)
      text += QLatin1Char('\t') + item->text(c);
    text += QStringLiteral("\r\n");
  }
  QApplication::clipboard()->setText(text);
}

void TfrmStatistics::Execute()
{
  TfrmStatistics form;
  // The participant matrix tab is hidden before the first fill; the form lives on the stack only
  // for this modal run.
  form.FPcStatistics->setTabVisible(form.FPcStatistics->indexOf(form.FTsParticipantMatrix), false);
  form.FPcStatistics->setCurrentIndex(0);
  form.FillAll();
  form.exec();
}
