/*
 * Lets the user pick a participant of the open competition who has no team yet, filtered by
 * discipline, category, club text and an exact club ID. The constructor copies each discipline's
 * categories and their class IDs out of the locked competition cache into FDisciplines, so
 * FillCategories can rebuild the category list and find a class's category without the cache.
 * GetSelectSQL copies the combo values into the filter fields, and SetQueryParams binds exactly
 * the parameters that SQL added, so it must run after GetSelectSQL. A filter change closes the
 * list and reloads it through a single-shot timer.
 */
#include "entry/ui/team_participants_form.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <algorithm>

#include "app/client_dataset.h"
#include "app/database.h"
#include "app/language_lazy_value_lookup.h"
#include "app/ui/db_grid.h"
#include "entry/ui/entry_lists.h"
#include "framework/sql_transaction.h"
#include "framework/transaction_scope.h"
#include "model/club_bo.h"
#include "model/competition_disciplines_bo.h"
#include "model/participant_bo.h"
#include "model/team_bo.h"
#include "model/vn_competition_cache.h"

namespace
{
const TLanguageLazyValueLookup KTexts(QStringLiteral("forms.TeamParticipants"));
} // namespace

TfrmTeamParticipants::TfrmTeamParticipants(QWidget *parent)
    : TfrmBaseSearch(QStringLiteral("frmTeamParticipants"), parent)
{
  setProperty("HelpKeyword", QStringLiteral("teamparticipants"));
  setWindowTitle(KTexts.GetText(QStringLiteral("Caption"), QStringLiteral(">general.Participants")));
  // This text is the first item of both combos, with data 0. Every filter test below checks for a
  // value above 0, so this item means no filter.
  FNoneText = KTexts.GetText(QStringLiteral("None"), QStringLiteral(">general.None"));

  QWidget *panel = pnlFilter();
  FCbDiscipline = new QComboBox(panel);
  FCbDiscipline->setObjectName(QStringLiteral("cbDiscipline"));
  FCbDiscipline->setMinimumWidth(220);
  FCbCategory = new QComboBox(panel);
  FCbCategory->setObjectName(QStringLiteral("cbCategory"));
  FCbCategory->setMinimumWidth(160);
  FEdClubName = new QLineEdit(panel);
  FEdClubName->setObjectName(QStringLiteral("edClubName"));
  FEdClubName->setMaxLength(30);
  FBtnSearch = new QPushButton(
      KTexts.GetText(QStringLiteral("btnSearch.Caption"), QStringLiteral(">general.Search")), panel);
  FBtnSearch->setObjectName(QStringLiteral("btnSearch"));
  FBtnSearch->setAutoDefault(false);
  // Each label's caption key is the control name plus ".Caption", with the second argument as the
  // fallback text. The label is the control's buddy, so its mnemonic moves focus to that control.
  const auto label = [&](const char *name, const char *dutch, QWidget *buddy)
  {
    auto *result = new QLabel(
        KTexts.GetText(QLatin1String(name) + QStringLiteral(".Caption"), QString::fromUtf8(dutch)), panel);
    result->setObjectName(QLatin1String(name));
    result->setBuddy(buddy);
    return result;
  };
  auto *layout = new QGridLayout(panel);
  layout->addWidget(label("lblDiscipline", ">general.Discipline", FCbDiscipline), 0, 0);
  layout->addWidget(FCbDiscipline, 0, 1);
  layout->addWidget(label("lblCategory", ">general.Category", FCbCategory), 0, 2);
  layout->addWidget(FCbCategory, 0, 3);
  layout->addWidget(label("lblAssociation", ">general.Association", FEdClubName), 1, 0);
  layout->addWidget(FEdClubName, 1, 1);
  layout->addWidget(FBtnSearch, 1, 2);
  layout->setColumnStretch(4, 1);

  {
    // The cache stays locked while it is copied. The catch unlocks and rethrows, so an exception
    // from a getter does not leave the cache locked; the normal path unlocks after the try.
    TVnCompetitionCache &cache = VnCompetitionCache();
    cache.Lock();
    try
    {
      const TCompetitionDisciplinesBO &disciplines = cache.GetCompetitionDisciplines();
      for (int i = 0; i < disciplines.GetCount(); ++i)
      {
        const TCompetitionDiscipline *discipline = disciplines.GetDiscipline(i);
        TDisciplineEntry entry{discipline->GetCompetitionDisciplineID(), {}};
        for (int c = 0; c < discipline->GetCategoryCount(); ++c)
        {
          const TCompetitionCategory *category = discipline->GetCategory(c);
          TCategoryEntry categoryEntry{category->GetCategoryID(), category->GetDescription(), {}};
          // The class IDs let FillCategories find the category that holds a team's class.
          for (int k = 0; k < category->GetClassCount(); ++k)
            categoryEntry.ClassIDs.push_back(category->GetClass(k)->GetClassID());
          entry.Categories.push_back(std::move(categoryEntry));
        }
        FDisciplines.push_back(std::move(entry));
      }
    }
    catch (...)
    {
      cache.Unlock();
      throw;
    }
    cache.Unlock();
  }
  FillCompetitionDisciplineList(*FCbDiscipline, FNoneText, false, 0);
  FillCategories(0);

  // Quick changes of the filter reload once.
  FTimer = new QTimer(this);
  FTimer->setObjectName(QStringLiteral("tmrReload"));
  FTimer->setSingleShot(true);
  // Calling start() on a running timer restarts it. Three filter changes 200 ms apart therefore
  // give a single RefreshList, 500 ms after the last change.
  FTimer->setInterval(500);
  connect(FTimer, &QTimer::timeout, this, [this] { RefreshList(); });
  connect(FCbDiscipline, &QComboBox::currentIndexChanged, this,
          [this]
          {
            // Refilling with class 0 puts the category back on none for the new discipline.
            // FillCategories blocks the category combo's signals, so only this FilterChanged call
            // reacts to the change.
            FillCategories(0);
            FilterChanged();
          });
  connect(FCbCategory, &QComboBox::currentIndexChanged, this, [this] { FilterChanged(); });
  connect(FEdClubName, &QLineEdit::textChanged, this,
          [this](const QString &text)
          {
            // Editing the name drops the exact club ID set by PrepareForTeam. Below 3 characters
            // the list is closed instead of queried: "Ab" shows nothing, while "Abc" reloads at
            // once without the timer.
            FClubFilter = 0;
            if (text.size() < 3)
              cdsData().Close();
            else
              RefreshList();
          });
  connect(FEdClubName, &QLineEdit::returnPressed, this, [this] { RefreshList(); });
  connect(FBtnSearch, &QPushButton::clicked, this, [this] { RefreshList(); });
}

void TfrmTeamParticipants::FillCategories(int selectClassID)
{
  // The blocker keeps clear() and addItem() from firing currentIndexChanged, which would call
  // FilterChanged in the middle of the rebuild.
  const QSignalBlocker blocker(FCbCategory);
  FCbCategory->clear();
  FCbCategory->addItem(FNoneText, 0);
  const int disciplineID = FCbDiscipline->currentData().toInt();
  std::vector<const TCategoryEntry *> categories;
  for (const TDisciplineEntry &discipline : FDisciplines)
    if (discipline.CompetitionDisciplineID == disciplineID && disciplineID > 0)
      for (const TCategoryEntry &category : discipline.Categories)
        categories.push_back(&category);
  // The locale-aware compare orders the categories by text, and stable_sort keeps the cache order
  // for equal texts.
  std::stable_sort(categories.begin(), categories.end(),
                   [](const TCategoryEntry *a, const TCategoryEntry *b)
                   { return QString::localeAwareCompare(a->Text, b->Text) < 0; });
  // The index stays 0 (none) unless a category lists selectClassID; if several do, the last in
  // sorted order wins. For example, class 12 found only in the second sorted category gives index
  // 2, because index 0 is none.
  int selected = 0;
  for (const TCategoryEntry *category : categories)
  {
    FCbCategory->addItem(category->Text, category->CategoryID);
    if (std::find(category->ClassIDs.begin(), category->ClassIDs.end(), selectClassID) !=
        category->ClassIDs.end())
      selected = FCbCategory->count() - 1;
  }
  FCbCategory->setCurrentIndex(selected);
}

void TfrmTeamParticipants::FilterChanged()
{
  // A list that was not open stays closed, so filter changes made before a first search run no
  // query. An open list is closed now and reloaded when the timer fires.
  const bool wasOpen = cdsData().Active();
  cdsData().Close();
  if (wasOpen)
    FTimer->start();
}

void TfrmTeamParticipants::PrepareForTeam(const TTeamBO &team)
{
  int disciplineID = 0;
  {
    TVnCompetitionCache &cache = VnCompetitionCache();
    cache.Lock();
    disciplineID = cache.GetCompetitionDisciplines().GetCompetitionDisciplineIDByClassID(team.GetClassID());
    cache.Unlock();
  }
  {
    // The signals are blocked so the discipline handler does not refill the categories with class
    // 0 and start the timer. findData returns -1 for an unknown discipline, and std::max turns
    // that into the none item.
    const QSignalBlocker blocker(FCbDiscipline);
    FCbDiscipline->setCurrentIndex(std::max(FCbDiscipline->findData(disciplineID), 0));
  }
  FillCategories(team.GetClassID());
  QString clubName;
  // The club name is read in its own transaction. A null or non-positive club ID, or a failed
  // load, leaves the name empty.
  if (!team.IsClubIDNull() && team.GetClubID() > 0)
  {
    TClubBO club;
    club.SetClubID(team.GetClubID());
    TFwTransactionScope scope(VnDatabase().GetConnection());
    if (scope->Load(club))
      clubName = club.GetClubName();
    scope.Commit();
  }
  // setText fires textChanged, whose handler resets FClubFilter to 0 and may reload the list. That
  // is why the club ID is set after this line.
  FEdClubName->setText(clubName);
  FClubFilter = team.IsClubIDNull() ? 0 : team.GetClubID();
}

const TFwObjectClass *TfrmTeamParticipants::GetObjectClass()
{
  return FwClassOf<TParticipantBO>();
}

QString TfrmTeamParticipants::GetSelectSQL()
{
  // The combo values are copied here because SetQueryParams binds from these fields, not from the
  // combos.
  FDisciplineFilter = FCbDiscipline->currentData().toInt();
  FCategoryFilter = FCbCategory->currentData().toInt();
  // Only participants of the open competition with no team are listed, and the club's "name -
  // city" must contain the club text. Clubs, disciplines and shooters are inner joins; class,
  // category and license are left joins.
  QString sql = QStringLiteral(
      "SELECT p.ParticipantID, s.ShooterID, p.RegisterID, csl.CompetitionLicense, p.CompetitionDisciplineID, "
      "d.DisciplineCode, p.ClassID, ca.Description AS Category, c.Description AS Class, s.LastName || ', ' "
      "|| "
      "s.FirstName AS FullName, cl.ClubName || CASE WHEN cl.ClubCity <> '' THEN ' - ' || cl.ClubCity ELSE '' "
      "END AS ClubName FROM Participants p JOIN Shooters s ON (s.ShooterID = p.ShooterID + 0)  JOIN "
      "CompetitionDisciplines d ON (d.CompetitionDisciplineID = p.CompetitionDisciplineID)  JOIN Clubs cl ON "
      "(cl.ClubID = p.ClubID)  LEFT JOIN SP_CompetitionShooterLicenses(p.CompetitionID, s.ShooterID) csl ON "
      "(1 = 1)  LEFT JOIN Classes c ON (c.ClassID = p.ClassID)  LEFT JOIN Categories ca ON (ca.CategoryID = "
      "c.CategoryID) WHERE p.CompetitionID = :CompetitionID and p.TeamID IS NULL and (cl.ClubName || ' - ' "
      "|| "
      "cl.ClubCity) CONTAINING :ClubNameContaining ");
  if (FDisciplineFilter > 0)
    sql += QStringLiteral(" and d.CompetitionDisciplineID = :CompetitionDisciplineID ");
  // A participant without a class has a null category, so it passes this filter too. For example,
  // category 5 keeps rows with category 5 and rows with no category.
  if (FCategoryFilter > 0)
    sql += QStringLiteral(" and (ca.CategoryID = :CategoryID OR ca.CategoryID IS NULL) ");
  if (FClubFilter > 0)
    sql += QStringLiteral(" and (cl.ClubID = :ClubID) ");
  return sql;
}

void TfrmTeamParticipants::SetQueryParams(TFwCustomSQLTransaction &transaction, TFwQuery &query)
{
  // Each optional parameter is bound under the same test above 0 that added its placeholder in
  // GetSelectSQL, so the two methods must stay in step.
  transaction.SetParamAsInteger(query, QStringLiteral("CompetitionID"), OpenCompetitionID());
  transaction.SetParamAsString(query, QStringLiteral("ClubNameContaining"), FEdClubName->text());
  if (FDisciplineFilter > 0)
    transaction.SetParamAsInteger(query, QStringLiteral("CompetitionDisciplineID"), FDisciplineFilter);
  if (FCategoryFilter > 0)
    transaction.SetParamAsInteger(query, QStringLiteral("CategoryID"), FCategoryFilter);
  if (FClubFilter > 0)
    transaction.SetParamAsInteger(query, QStringLiteral("ClubID"), FClubFilter);
}

void TfrmTeamParticipants::SetObjectKey(TFwCustomObject &object, TCvClientDataset &dataSet)
{
  static_cast<TParticipantBO &>(object).SetParticipantID(
      dataSet.FieldByName(QStringLiteral("ParticipantID")).AsInteger());
}

void TfrmTeamParticipants::SetupGridColumns(TCvDBGrid &grid)
{
  TfrmBaseSearch::SetupGridColumns(grid);
  SetupColumns(grid, KTexts,
               {{"ParticipantID", "", "", false, 0},
                {"ShooterID", "", "", false, 0},
                {"RegisterID", "StartNumber", "Startnr.", true, 45},
                {"CompetitionLicense", "License", ">general.License", true, 50},
                {"CompetitionDisciplineID", "", "", false, 0},
                {"DisciplineCode", "Discipline", ">general.Discipline", true, 55},
                {"ClassID", "", "", false, 0},
                {"Category", "Category", ">general.Category", true, 80},
                {"Class", "Class", ">general.Class", true, 80},
                {"FullName", "Name", ">general.Name", true, 150},
                {"ClubName", "Association", ">general.Association", true, 150}});
}

bool TfrmTeamParticipants::HasFilterPanel()
{
  return true;
}

bool ChooseTeamParticipant(TParticipantBO &participant, const TTeamBO &team)
{
  TfrmTeamParticipants form;
  // PrepareForTeam runs before ExecuteSelect, so the first list already uses the team's
  // discipline, category and club.
  form.PrepareForTeam(team);
  return form.ExecuteSelect(&participant, false);
}
