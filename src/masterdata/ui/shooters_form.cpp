/*
 * The shooter search list, built on TfrmBaseSearch. A filter panel of last name, city and club
 * feeds the SQL text and its parameters, and a timer holds back each query until typing pauses. An
 * optional club ID narrows the query to one club; SetClub sets it, and only user edits of the club
 * field clear it. A stored "show list on open" setting decides whether the list loads on opening
 * and whether short search text empties it. The base form calls the overrides to build the query,
 * set keys, lay out columns, edit rows and locate rows.
 */
#include "masterdata/ui/shooters_form.h"

#include <QAction>
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTimer>

#include "app/client_dataset.h"
#include "app/database.h"
#include "app/dataset_field.h"
#include "app/language_lazy_value_lookup.h"
#include "app/ui/db_grid.h"
#include "app/ui/form_storage.h"
#include "framework/sql_connection.h"
#include "framework/sql_transaction.h"
#include "framework/transaction_scope.h"
#include "masterdata/shooter_edit_bo.h"
#include "masterdata/ui/shooter_form.h"
#include "masterdata/ui/shooter_merge_form.h"
#include "model/club_bo.h"
#include "model/competition_bo.h"
#include "model/competition_management.h"

namespace
{
const TLanguageLazyValueLookup KTexts(QStringLiteral("forms.Shooters"));
const QString KShowListOnOpen = QStringLiteral("ShowListOnOpen");
// The pause after the last key before the list is queried.
constexpr int KAutoRefreshInterval = 600;

// Gives 0 when no competition is loaded, and that 0 is what the licence procedure then receives.
int CurrentCompetitionID()
{
  const TCompetitionBO &competition = CompetitionManagement().GetCompetition();
  return competition.IsExisting() ? competition.GetCompetitionID() : 0;
}
} // namespace

TfrmShooters::TfrmShooters(QWidget *parent) : TfrmBaseSearch(QStringLiteral("frmShooters"), parent)
{
  setProperty("HelpKeyword", QStringLiteral("shooters"));
  setWindowTitle(KTexts.GetText(QStringLiteral("Caption"), QStringLiteral("Schutters")));

  QWidget *panel = pnlFilter();
  const auto edit = [panel](const char *name)
  {
    auto *edit = new QLineEdit(panel);
    edit->setObjectName(QLatin1String(name));
    return edit;
  };
  const auto label = [panel](const char *name, const char *dutch, QWidget *buddy)
  {
    auto *label = new QLabel(
        KTexts.GetText(QLatin1String(name) + QStringLiteral(".Caption"), QString::fromUtf8(dutch)), panel);
    label->setObjectName(QLatin1String(name));
    label->setBuddy(buddy);
    return label;
  };
  FEdLastName = edit("edLastName");
  FEdCity = edit("edCity");
  FEdClubName = edit("edClubName");
  FCbShowListOnOpen = new QCheckBox(KTexts.GetText(QStringLiteral("cbShowListOnOpen.Caption"),
                                                   QStringLiteral("Toon lijst direct bij openen")),
                                    panel);
  FCbShowListOnOpen->setObjectName(QStringLiteral("cbShowListOnOpen"));
  FBtnSearch = new QPushButton(
      KTexts.GetText(QStringLiteral("btnSearch.Caption"), QStringLiteral(">general.Search")), panel);
  FBtnSearch->setObjectName(QStringLiteral("btnSearch"));
  // With autoDefault off, the button does not become the default button when it has focus.
  FBtnSearch->setAutoDefault(false);

  auto *layout = new QGridLayout(panel);
  layout->addWidget(label("lblLastname", ">general.LastName", FEdLastName), 0, 0);
  layout->addWidget(FEdLastName, 0, 1);
  layout->addWidget(FBtnSearch, 0, 2);
  layout->addWidget(label("lblCity", ">general.City", FEdCity), 1, 0);
  layout->addWidget(FEdCity, 1, 1);
  layout->addWidget(FCbShowListOnOpen, 1, 2);
  layout->addWidget(label("lblAssociation", ">general.Association", FEdClubName), 2, 0);
  layout->addWidget(FEdClubName, 2, 1);
  layout->setColumnStretch(3, 1);
  layout->setColumnMinimumWidth(1, 200);

  // The timer is not single-shot. Each timeout handler stops it before refreshing, so one pause in
  // typing gives one query.
  FTmrAutoRefresh = new QTimer(this);
  FTmrAutoRefresh->setObjectName(QStringLiteral("tmrAutoRefresh"));
  FTmrAutoRefresh->setInterval(KAutoRefreshInterval);
  connect(FTmrAutoRefresh, &QTimer::timeout, this,
          [this]
          {
            FTmrAutoRefresh->stop();
            RefreshList();
          });

  // Every change in any search field goes through SearchChanged, which either restarts the 600 ms
  // wait or empties the list.
  connect(FEdLastName, &QLineEdit::textChanged, this, [this] { SearchChanged(); });
  connect(FEdCity, &QLineEdit::textChanged, this, [this] { SearchChanged(); });
  connect(FEdClubName, &QLineEdit::textChanged, this, [this] { SearchChanged(); });
  // Only what the user types lifts the club restriction; the club filled in
  // by the chooser keeps it.
  connect(FEdClubName, &QLineEdit::textEdited, this, [this] { FClubID = 0; });
  // Return and the Search button query at once and stop the timer, so a pending timeout does not
  // run the query a second time.
  for (QLineEdit *search : {FEdLastName, FEdCity, FEdClubName})
    connect(search, &QLineEdit::returnPressed, this,
            [this]
            {
              FTmrAutoRefresh->stop();
              RefreshList();
            });
  connect(FBtnSearch, &QPushButton::clicked, this,
          [this]
          {
            FTmrAutoRefresh->stop();
            RefreshList();
          });

  FActShooterMerge = new QAction(
      KTexts.GetText(QStringLiteral("actShooterMerge.Caption"), QStringLiteral("Samenvoegen")), this);
  FActShooterMerge->setObjectName(QStringLiteral("actShooterMerge"));
  FActShooterMerge->setToolTip(FActShooterMerge->text());
  pmData()->addSeparator();
  pmData()->addAction(FActShooterMerge);
  connect(FActShooterMerge, &QAction::triggered, this, &TfrmShooters::ShooterMergeClick);

  // The value is registered with default false before restoring, so the box starts unchecked until
  // a checked state has been saved.
  FormStorage()->AddStoredValue(KShowListOnOpen, false);
  FormStorage()->RestoreStoredValues();
  FCbShowListOnOpen->setChecked(FormStorage()->StoredValue(KShowListOnOpen).toBool());
}

TfrmShooters::~TfrmShooters()
{
  // The checkbox state is saved on destruction, so the next opening of the form restores it.
  FormStorage()->SetStoredValue(KShowListOnOpen, FCbShowListOnOpen->isChecked());
  FormStorage()->SaveStoredValues();
}

// A non-positive ID leaves any earlier restriction in place. FClubID is set before the field text,
// so the SearchChanged triggered by setText already sees the club. setText does not emit
// textEdited, so the restriction survives. If the club cannot be loaded, the field stays empty but
// the ID still restricts the query.
void TfrmShooters::SetClub(int clubID)
{
  if (clubID <= 0)
    return;
  TClubBO club;
  club.SetClubID(clubID);
  QString text;
  {
    TFwTransactionScope scope(VnDatabase().GetConnection());
    if (scope->Load(club))
    {
      text = club.GetClubName();
      // The text follows the query's "name - city" form. With no city it is just the name, which
      // the query's "name - " text still contains; for example, "Club" is contained in "Club - ".
      if (!club.GetClubCity().trimmed().isEmpty())
        text += QStringLiteral(" - ") + club.GetClubCity();
    }
    scope.Commit();
  }
  FClubID = clubID;
  FEdClubName->setText(text);
}

const TFwObjectClass *TfrmShooters::GetObjectClass()
{
  return FwClassOf<TShooterBO>();
}

const TFwObjectClass *TfrmShooters::GetEditObjectClass()
{
  return FwClassOf<TShooterEditBO>();
}

QString TfrmShooters::GetSelectSQL()
{
  // A shooter without a main club, or with no city, is still found while
  // the search fields match: the searched columns count as empty text when
  // they are NULL.
  QString sql = QStringLiteral(
      "SELECT s.ShooterID, s.LastName, s.FirstName || ' ' || s.MiddleName AS FirstName,  "
      "csl.CompetitionLicense, s.Address, s.PostalCode, s.City, s.Phone, s.MobilePhone,"
      "  s.Sex,  cl.ClubName || CASE WHEN cl.ClubCity <> '' THEN ' - ' || cl.ClubCity ELSE '' END AS "
      "ClubName, s.MainClubID, co.CountryName, s.EMail"
      " FROM Shooters s  LEFT JOIN Countries co ON (co.CountryID = s.CountryID)  LEFT JOIN Clubs cl ON "
      "(cl.ClubID = s.MainClubID)  LEFT JOIN SP_CompetitionShooterLicenses(:CompetitionID, s.ShooterID) csl "
      "ON (1 = 1)"
      " WHERE COALESCE(s.LastName, '') CONTAINING :LastNameContaining and  COALESCE(s.City, '') CONTAINING "
      ":CityContaining and  (COALESCE(cl.ClubName, '') || ' - ' || COALESCE(cl.ClubCity, '')) CONTAINING "
      ":ClubNameContaining ");
  // This clause is added only when there is a club ID. SetQueryParams binds ClubID under the same
  // test, so the two must change together.
  if (FClubID > 0)
    sql += QStringLiteral(" and (cl.ClubID = :ClubID) ");
  return sql;
}

// The search texts are bound exactly as typed. An empty text places no limit, since every value
// contains the empty string.
void TfrmShooters::SetQueryParams(TFwCustomSQLTransaction &transaction, TFwQuery &query)
{
  transaction.SetParamAsString(query, QStringLiteral("LastNameContaining"), FEdLastName->text());
  transaction.SetParamAsString(query, QStringLiteral("CityContaining"), FEdCity->text());
  transaction.SetParamAsString(query, QStringLiteral("ClubNameContaining"), FEdClubName->text());
  transaction.SetParamAsInteger(query, QStringLiteral("CompetitionID"), CurrentCompetitionID());
  if (FClubID > 0)
    transaction.SetParamAsInteger(query, QStringLiteral("ClubID"), FClubID);
}

// object must be a TShooterBO or a class derived from it, as GetObjectClass names. It receives the
// current row's ShooterID.
void TfrmShooters::SetObjectKey(TFwCustomObject &object, TCvClientDataset &dataSet)
{
  static_cast<TShooterBO &>(object).SetShooterID(
      dataSet.FieldByName(QStringLiteral("ShooterID")).AsInteger());
}

void TfrmShooters::SetupGridColumns(TCvDBGrid &grid)
{
  TfrmBaseSearch::SetupGridColumns(grid);
  const QString columns = QStringLiteral("grdData.Columns.");
  const struct
  {
    const char *Field;
    const char *Key;
    const char *Title;
    bool Visible;
  } titles[] = {{"ShooterID", "ShooterID", "ID", false},
                {"FirstName", "FirstName", ">general.FirstName", true},
                {"LastName", "LastName", ">general.LastName", true},
                {"Address", "Address", ">general.Address", true},
                {"PostalCode", "PostalCode", ">general.Postalcode", true},
                {"City", "City", ">general.City", true},
                {"CountryName", "Country", ">general.Country", true},
                {"Phone", "Phone", ">general.Phone", true},
                {"MobilePhone", "MobilePhone", ">general.MobilePhone", true},
                {"Sex", "Sex", ">general.Sex", true},
                {"ClubName", "Association", ">general.Association", true},
                {"MainClubID", "MainClubID", "ClubID", false},
                {"CompetitionLicense", "License", ">general.License", true},
                {"EMail", "EMail", ">general.EMail", true}};
  // Columns take display positions in the array's order. A field missing from the dataset is
  // skipped and uses no position, so without an Address column PostalCode moves to position 3.
  // With all fields present, the hidden ShooterID and MainClubID still take positions 0 and 11.
  int position = 0;
  for (const auto &title : titles)
  {
    const int column = grid.FindColumn(QLatin1String(title.Field));
    if (column < 0)
      continue;
    grid.SetColumnTitle(column,
                        KTexts.GetText(columns + QLatin1String(title.Key), QString::fromUtf8(title.Title)));
    grid.SetColumnVisible(column, title.Visible);
    grid.SetColumnIndex(column, position++);
  }
  // Only M and F, after trimming and upper-casing, are shown through SexText. For example, "f "
  // counts as F, but SexText still receives the raw value; any other code displays blank.
  if (TCvField *sex = grid.DataSet() ? grid.DataSet()->FindField(QStringLiteral("Sex")) : nullptr)
    sex->SetOnGetText(
        [this](const TCvField &, const QVariant &value)
        {
          const QString code = value.toString().trimmed().toUpper();
          return code == QLatin1String("M") || code == QLatin1String("F") ? SexText(value) : QString();
        });
}

// After the base positioning, the list moves to the object's row by ShooterID. An ID of 0 or less
// keeps the base position.
void TfrmShooters::LocateObject(TFwCustomObject &object, TCvClientDataset &dataSet)
{
  TfrmBaseSearch::LocateObject(object, dataSet);
  const int id = static_cast<TShooterBO &>(object).GetShooterID();
  if (id > 0)
    dataSet.Locate(QStringLiteral("ShooterID"), {id});
}

// object is cast to TShooterEditBO, the class that GetEditObjectClass names.
bool TfrmShooters::EditObject(TFwCustomObject &object)
{
  return EditShooter(static_cast<TShooterEditBO &>(object));
}

QString TfrmShooters::GetDeleteText()
{
  return KTexts.GetText(QStringLiteral("DeleteText"),
                        QStringLiteral("Weet u zeker dat deze schutter verwijderd moet worden?"));
}

bool TfrmShooters::HasFilterPanel()
{
  return true;
}

// With the setting off, opening runs no query and puts the cursor in the last-name field. With it
// on, the list loads and the grid takes focus.
void TfrmShooters::RefreshAndLocate()
{
  if (!FCbShowListOnOpen->isChecked())
  {
    FEdLastName->setFocus();
    return;
  }
  TfrmBaseSearch::RefreshAndLocate();
  grdData()->setFocus();
}

// The list is emptied while all three fields hold fewer than three characters and the setting is
// off. For example, "Ja" in last name with empty city and club closes the dataset. A club
// restriction alone does not keep the list open. In every other case each call restarts the timer,
// so the query runs 600 ms after the last change.
void TfrmShooters::SearchChanged()
{
  if (FEdLastName->text().size() < 3 && FEdCity->text().size() < 3 && FEdClubName->text().size() < 3 &&
      !FCbShowListOnOpen->isChecked())
  {
    FTmrAutoRefresh->stop();
    cdsData().Close();
    return;
  }
  FTmrAutoRefresh->start();
}

// Needs an open, non-empty list. The current row's ShooterID is the base shooter, and the list is
// queried again only when the merge reports success.
void TfrmShooters::ShooterMergeClick()
{
  if (!cdsData().Active() || cdsData().IsEmpty())
    return;
  if (MergeShooters(cdsData().FieldByName(QStringLiteral("ShooterID")).AsInteger()))
    RefreshList();
}

bool ShowShooters()
{
  TfrmShooters form;
  return form.ExecuteBrowse(nullptr);
}

// SetClub runs before ExecuteSelect, so the first query already carries the club restriction and
// the club name.
bool ChooseShooter(TShooterBO &shooter, int clubID)
{
  TfrmShooters form;
  form.SetClub(clubID);
  return form.ExecuteSelect(&shooter, false);
}
