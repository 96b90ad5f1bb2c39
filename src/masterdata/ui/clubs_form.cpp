/*
 * A club search window built on TfrmBaseSearch. The overrides supply the business-object classes,
 * the select SQL and its parameters, the row key, the column titles, editing and the delete
 * question. A filter panel adds a name field, a city field, a search button and a "show list on
 * open" box. The box is restored from form storage in the constructor and saved in the destructor.
 * Typing queries only when a field has at least 3 characters or the box is checked, while Enter
 * and the button always refresh. ShowClubs browses and ChooseClub selects.
 */
#include "masterdata/ui/clubs_form.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/client_dataset.h"
#include "app/dataset_field.h"
#include "app/language_lazy_value_lookup.h"
#include "app/ui/db_grid.h"
#include "app/ui/form_storage.h"
#include "framework/sql_transaction.h"
#include "masterdata/club_edit_bo.h"
#include "masterdata/ui/club_form.h"
#include "model/competition_bo.h"
#include "model/competition_management.h"

namespace
{
const TLanguageLazyValueLookup KTexts(QStringLiteral("forms.Clubs"));
const QString KShowListOnOpen = QStringLiteral("ShowListOnOpen");

// Without an existing competition the ID is 0, and that value is bound as the stored procedure's
// CompetitionID.
int CurrentCompetitionID()
{
  const TCompetitionBO &competition = CompetitionManagement().GetCompetition();
  return competition.IsExisting() ? competition.GetCompetitionID() : 0;
}
} // namespace

TfrmClubs::TfrmClubs(QWidget *parent) : TfrmBaseSearch(QStringLiteral("frmClubs"), parent)
{
  setProperty("HelpKeyword", QStringLiteral("clubs"));
  setWindowTitle(KTexts.GetText(QStringLiteral("Caption"), QStringLiteral("Verenigingen")));

  QWidget *panel = pnlFilter();
  FEdClubName = new QLineEdit(panel);
  FEdClubName->setObjectName(QStringLiteral("edClubName"));
  FEdCity = new QLineEdit(panel);
  FEdCity->setObjectName(QStringLiteral("edCity"));
  auto *lblClubname = new QLabel(
      KTexts.GetText(QStringLiteral("lblClubname.Caption"), QStringLiteral("Verenigingsnaam")), panel);
  lblClubname->setObjectName(QStringLiteral("lblClubname"));
  lblClubname->setBuddy(FEdClubName);
  auto *lblCity =
      new QLabel(KTexts.GetText(QStringLiteral("lblCity.Caption"), QStringLiteral(">general.City")), panel);
  lblCity->setObjectName(QStringLiteral("lblCity"));
  lblCity->setBuddy(FEdCity);
  FCbShowListOnOpen = new QCheckBox(KTexts.GetText(QStringLiteral("cbShowListOnOpen.Caption"),
                                                   QStringLiteral("Toon lijst direct bij openen")),
                                    panel);
  FCbShowListOnOpen->setObjectName(QStringLiteral("cbShowListOnOpen"));
  FBtnSearch = new QPushButton(
      KTexts.GetText(QStringLiteral("btnSearch.Caption"), QStringLiteral(">general.Search")), panel);
  FBtnSearch->setObjectName(QStringLiteral("btnSearch"));
  FBtnSearch->setAutoDefault(false);

  auto *layout = new QGridLayout(panel);
  layout->addWidget(lblClubname, 0, 0);
  layout->addWidget(FEdClubName, 0, 1);
  layout->addWidget(FBtnSearch, 0, 2);
  layout->addWidget(lblCity, 1, 0);
  layout->addWidget(FEdCity, 1, 1);
  layout->addWidget(FCbShowListOnOpen, 1, 2);
  layout->setColumnStretch(3, 1);
  layout->setColumnMinimumWidth(1, 200);

  connect(FEdClubName, &QLineEdit::textChanged, this, [this] { SearchChanged(); });
  connect(FEdCity, &QLineEdit::textChanged, this, [this] { SearchChanged(); });
  connect(FEdClubName, &QLineEdit::returnPressed, this, [this] { RefreshList(); });
  connect(FEdCity, &QLineEdit::returnPressed, this, [this] { RefreshList(); });
  connect(FBtnSearch, &QPushButton::clicked, this, [this] { RefreshList(); });

  // The value is registered with default false before the restore, so on a first run the box
  // starts unchecked.
  FormStorage()->AddStoredValue(KShowListOnOpen, false);
  FormStorage()->RestoreStoredValues();
  FCbShowListOnOpen->setChecked(FormStorage()->StoredValue(KShowListOnOpen).toBool());
}

TfrmClubs::~TfrmClubs()
{
  FormStorage()->SetStoredValue(KShowListOnOpen, FCbShowListOnOpen->isChecked());
  FormStorage()->SaveStoredValues();
}

const TFwObjectClass *TfrmClubs::GetObjectClass()
{
  return FwClassOf<TClubBO>();
}

const TFwObjectClass *TfrmClubs::GetEditObjectClass()
{
  return FwClassOf<TClubEditBO>();
}

QString TfrmClubs::GetSelectSQL()
{
  // A club without a city (or name) is still found while the search fields
  // match: the searched columns count as empty text when they are NULL.
  return QStringLiteral(
      "SELECT c.ClubID, c.ClubName,  ccl.CompetitionLicense, c.ClubAddress, c.ClubPostalCode, c.ClubCity "
      "FROM "
      "Clubs c  LEFT JOIN SP_CompetitionClubLicenses(:CompetitionID, c.ClubID) ccl ON (1 = 1) WHERE "
      "COALESCE(c.ClubName, '') CONTAINING :ClubNameContaining and  COALESCE(c.ClubCity, '') CONTAINING "
      ":CityContaining ");
}

void TfrmClubs::SetQueryParams(TFwCustomSQLTransaction &transaction, TFwQuery &query)
{
  transaction.SetParamAsString(query, QStringLiteral("ClubNameContaining"), FEdClubName->text());
  transaction.SetParamAsString(query, QStringLiteral("CityContaining"), FEdCity->text());
  transaction.SetParamAsInteger(query, QStringLiteral("CompetitionID"), CurrentCompetitionID());
}

// The grid row's ClubID becomes the key of the object that the base class loads or edits.
void TfrmClubs::SetObjectKey(TFwCustomObject &object, TCvClientDataset &dataSet)
{
  static_cast<TClubBO &>(object).SetClubID(dataSet.FieldByName(QStringLiteral("ClubID")).AsInteger());
}

void TfrmClubs::SetupGridColumns(TCvDBGrid &grid)
{
  // The base setup runs first. Titles are then set only on columns that are found, so a field
  // missing from the query is skipped.
  TfrmBaseSearch::SetupGridColumns(grid);
  const QString columns = QStringLiteral("grdData.Columns.");
  const struct
  {
    const char *Field;
    const char *Key;
    const char *Title;
  } titles[] = {{"ClubName", "Name", ">general.Name"},
                {"ClubAddress", "Address", "Adres"},
                {"ClubPostalCode", "PostalCode", "Postcode"},
                {"ClubCity", "City", "Plaats"},
                {"CompetitionLicense", "License", ">general.License"}};
  for (const auto &title : titles)
  {
    const int column = grid.FindColumn(QLatin1String(title.Field));
    if (column >= 0)
      grid.SetColumnTitle(column,
                          KTexts.GetText(columns + QLatin1String(title.Key), QString::fromUtf8(title.Title)));
  }
  // The competition's licence comes after the address.
  const int license = grid.FindColumn(QStringLiteral("CompetitionLicense"));
  if (license >= 0)
    grid.SetColumnIndex(license, grid.ColumnCount() - 1);
  const int id = grid.FindColumn(QStringLiteral("ClubID"));
  if (id >= 0)
  {
    // The ID column gets a title but stays hidden.
    grid.SetColumnTitle(id, KTexts.GetText(columns + QStringLiteral("ID"), QStringLiteral("ID")));
    grid.SetColumnVisible(id, false);
  }
}

void TfrmClubs::LocateObject(TFwCustomObject &object, TCvClientDataset &dataSet)
{
  TfrmBaseSearch::LocateObject(object, dataSet);
  const int id = static_cast<TClubBO &>(object).GetClubID();
  // A club that has not been stored yet has no ID above 0, so only the base locate applies to it.
  if (id > 0)
    dataSet.Locate(QStringLiteral("ClubID"), {id});
}

bool TfrmClubs::EditObject(TFwCustomObject &object)
{
  return EditClub(static_cast<TClubEditBO &>(object));
}

QString TfrmClubs::GetDeleteText()
{
  return KTexts.GetText(QStringLiteral("DeleteText"),
                        QStringLiteral("Weet u zeker dat deze vereniging verwijderd mag worden?"));
}

bool TfrmClubs::HasFilterPanel()
{
  return true;
}

// With the box unchecked, opening runs no query and puts focus in the name field. With the box
// checked, the list is refreshed and the grid gets focus.
void TfrmClubs::RefreshAndLocate()
{
  if (!FCbShowListOnOpen->isChecked())
  {
    FEdClubName->setFocus();
    return;
  }
  TfrmBaseSearch::RefreshAndLocate();
  grdData()->setFocus();
}

void TfrmClubs::SearchChanged()
{
  // For example, typing "Am" closes the list, while "Ams" runs the query. With the box checked,
  // every change queries, including one that empties both fields.
  if (FEdClubName->text().size() < 3 && FEdCity->text().size() < 3 && !FCbShowListOnOpen->isChecked())
    cdsData().Close();
  else
    RefreshList();
}

void ShowClubs()
{
  TfrmClubs form;
  form.ExecuteBrowse(nullptr);
}

bool ChooseClub(TClubBO &club)
{
  TfrmClubs form;
  // Select mode fills the given club with the chosen row's key.
  return form.ExecuteSelect(&club, false);
}
