/*
 * A search-and-browse list of classification rows built on TfrmBaseSearch. Its overrides supply
 * the object class, the select statement and its bound search texts, a row's key fields, the grid
 * captions, the way a row is found again, the edit dialog and the delete question. A filter panel
 * holds three search fields, a search button and a "show list on open" box whose state is kept in
 * the form storage. Typing restarts a single-shot timer that reloads the list after a pause, while
 * Enter or the button reloads it at once. Extra actions open the bulk delete and the import
 * dialogs.
 */
#include "masterdata/ui/shooter_license_classes_form.h"

#include <QAction>
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include "app/client_dataset.h"
#include "app/dataset_field.h"
#include "app/language_lazy_value_lookup.h"
#include "app/ui/db_grid.h"
#include "app/ui/form_storage.h"
#include "framework/sql_transaction.h"
#include "masterdata/ui/import_shooter_license_classes_form.h"
#include "masterdata/ui/shooter_license_class_form.h"
#include "masterdata/ui/shooter_license_classes_delete_form.h"
#include "model/code_texts.h"
#include "model/shooter_license_class_bo.h"

namespace
{
const TLanguageLazyValueLookup KTexts(QStringLiteral("forms.ShooterLicenseClasses"));
const QString KShowListOnOpen = QStringLiteral("ShowListOnOpen");
// The pause after the last key before the list is queried.
constexpr int KAutoRefreshInterval = 600;
// The four key columns, in the order LocateObject pairs them by position with the row's own
// values.
const QString KKeyFields = QStringLiteral("License;LicenseType;DisciplineCode;CategoryCode");

} // namespace

TfrmShooterLicenseClasses::TfrmShooterLicenseClasses(QWidget *parent)
    : TfrmBaseSearch(QStringLiteral("frmShooterLicenseClasses"), parent)
{
  setProperty("HelpKeyword", QStringLiteral("shooters"));
  setWindowTitle(KTexts.GetText(QStringLiteral("Caption"), QStringLiteral("Klassering lijsten")));

  QWidget *panel = pnlFilter();
  const auto edit = [panel](const char *name)
  {
    auto *edit = new QLineEdit(panel);
    edit->setObjectName(QLatin1String(name));
    return edit;
  };
  // Creates a panel label whose caption is looked up under "<name>.Caption" and makes it the buddy
  // label of its field.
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
  // The button does not become the default button when it has focus; Enter in a search field
  // reloads through that field's returnPressed connection instead.
  FBtnSearch->setAutoDefault(false);

  auto *layout = new QGridLayout(panel);
  layout->addWidget(label("lblLastname", ">general.LastName", FEdLastName), 0, 0);
  layout->addWidget(FEdLastName, 0, 1);
  layout->addWidget(FBtnSearch, 0, 2);
  layout->addWidget(label("lblCity", ">general.City", FEdCity), 1, 0);
  layout->addWidget(FEdCity, 1, 1);
  layout->addWidget(FCbShowListOnOpen, 1, 2);
  // The club field keeps its historic label name.
  layout->addWidget(label("lblAssociation", ">general.Association", FEdClubName), 2, 0);
  // The caption was already read under the association key when the label was made; only the
  // object name changes afterwards.
  layout->itemAtPosition(2, 0)->widget()->setObjectName(QStringLiteral("lblClubname"));
  layout->addWidget(FEdClubName, 2, 1);
  // The empty fourth column takes the spare width, so the fields keep their size when the form
  // grows.
  layout->setColumnStretch(3, 1);
  layout->setColumnMinimumWidth(1, 200);

  FTmrAutoRefresh = new QTimer(this);
  FTmrAutoRefresh->setObjectName(QStringLiteral("tmrAutoRefresh"));
  FTmrAutoRefresh->setInterval(KAutoRefreshInterval);
  // Single-shot, so one pause gives one refresh and not a repeating one.
  FTmrAutoRefresh->setSingleShot(true);
  connect(FTmrAutoRefresh, &QTimer::timeout, this, [this] { RefreshList(); });
  for (QLineEdit *search : {FEdLastName, FEdCity, FEdClubName})
  {
    // Every edit goes through SearchChanged, which either restarts the timer or empties the list.
    connect(search, &QLineEdit::textChanged, this, [this] { SearchChanged(); });
    connect(search, &QLineEdit::returnPressed, this,
            [this]
            {
              // The pending timed refresh is stopped so the list is not queried a second time.
              FTmrAutoRefresh->stop();
              RefreshList();
            });
  }
  connect(FBtnSearch, &QPushButton::clicked, this,
          [this]
          {
            FTmrAutoRefresh->stop();
            RefreshList();
          });

  FActDeleteMultiple = new QAction(
      KTexts.GetText(QStringLiteral("actDeleteMultiple.Caption"), QStringLiteral("Meerdere verwijderen...")),
      this);
  FActDeleteMultiple->setObjectName(QStringLiteral("actDeleteMultiple"));
  connect(FActDeleteMultiple, &QAction::triggered, this, &TfrmShooterLicenseClasses::DeleteMultipleClick);
  auto *deleteMenu = new QMenu(this);
  deleteMenu->setObjectName(QStringLiteral("pmDelete"));
  deleteMenu->addAction(FActDeleteMultiple);
  // The delete tool button becomes a split button with the bulk delete in its menu. If the toolbar
  // has no tool button for the delete action, the bulk delete is still reachable from the data
  // popup menu.
  if (auto *button = qobject_cast<QToolButton *>(tbMain()->widgetForAction(actDelete())))
  {
    button->setMenu(deleteMenu);
    button->setPopupMode(QToolButton::MenuButtonPopup);
  }
  pmData()->addAction(FActDeleteMultiple);

  FActImport = new QAction(
      KTexts.GetText(QStringLiteral("actImport.Caption"), QStringLiteral(">general.Import")), this);
  FActImport->setObjectName(QStringLiteral("actImport"));
  FActImport->setToolTip(FActImport->text());
  connect(FActImport, &QAction::triggered, this, &TfrmShooterLicenseClasses::ImportClick);
  tbMain()->addSeparator();
  tbMain()->addAction(FActImport);

  // The value is registered with its default before restoring, so a first open with nothing saved
  // reads false.
  FormStorage()->AddStoredValue(KShowListOnOpen, false);
  FormStorage()->RestoreStoredValues();
  FCbShowListOnOpen->setChecked(FormStorage()->StoredValue(KShowListOnOpen).toBool());
}

TfrmShooterLicenseClasses::~TfrmShooterLicenseClasses()
{
  // Saving on destruction lets the next open restore the box as it was left.
  FormStorage()->SetStoredValue(KShowListOnOpen, FCbShowListOnOpen->isChecked());
  FormStorage()->SaveStoredValues();
}

const TFwObjectClass *TfrmShooterLicenseClasses::GetObjectClass()
{
  return FwClassOf<TShooterLicenseClassBO>();
}

QString TfrmShooterLicenseClasses::GetSelectSQL()
{
  // The search texts are bound, never written into the statement; a row
  // without a shooter, city or club counts as empty text there, so that
  // empty search fields show every row.
  return QStringLiteral(
      "SELECT slc.License, slc.LicenseType, slc.DisciplineCode, slc.CategoryCode, slc.ClassCode, "
      "slc.Description, slc.HandicapScore, s.LastName, s.FirstName || ' ' || s.MiddleName AS FirstName, "
      "il.Description AS ImportLabel FROM ShooterLicenseClasses slc  LEFT JOIN ShooterLicenses sl ON "
      "(sl.LicenseType = slc.LicenseType and sl.License = slc.License)  LEFT JOIN Shooters s ON (s.ShooterID "
      "= sl.ShooterID)  LEFT JOIN ImportLabels il ON (il.ImportLabelID = slc.ImportLabelID) "
      " LEFT JOIN Clubs cl ON (cl.ClubID = s.MainClubID) "
      "WHERE COALESCE(s.LastName, '') CONTAINING :LastNameContaining and  COALESCE(s.City, '') CONTAINING "
      ":CityContaining and  COALESCE(cl.ClubName, '') CONTAINING :ClubNameContaining ");
}

void TfrmShooterLicenseClasses::SetQueryParams(TFwCustomSQLTransaction &transaction, TFwQuery &query)
{
  // The parameter names must match the three placeholders in GetSelectSQL.
  transaction.SetParamAsString(query, QStringLiteral("LastNameContaining"), FEdLastName->text());
  transaction.SetParamAsString(query, QStringLiteral("CityContaining"), FEdCity->text());
  transaction.SetParamAsString(query, QStringLiteral("ClubNameContaining"), FEdClubName->text());
}

// Fills only the four key fields of the object from the current record.
void TfrmShooterLicenseClasses::SetObjectKey(TFwCustomObject &object, TCvClientDataset &dataSet)
{
  auto &row = static_cast<TShooterLicenseClassBO &>(object);
  row.SetLicense(dataSet.FieldByName(QStringLiteral("License")).AsString());
  row.SetLicenseType(dataSet.FieldByName(QStringLiteral("LicenseType")).AsString());
  row.SetDisciplineCode(dataSet.FieldByName(QStringLiteral("DisciplineCode")).AsString());
  row.SetCategoryCode(dataSet.FieldByName(QStringLiteral("CategoryCode")).AsString());
}

void TfrmShooterLicenseClasses::SetupGridColumns(TCvDBGrid &grid)
{
  // The base sets the columns up first. Only the titles and widths of columns found in the result
  // are then changed, and absent fields are skipped.
  TfrmBaseSearch::SetupGridColumns(grid);
  const QString columns = QStringLiteral("grdData.Columns.");
  const struct
  {
    const char *Field;
    const char *Title;
    int Width;
  } titles[] = {{"License", ">general.License", 70},
                {"LicenseType", "Soort", 70},
                {"DisciplineCode", ">general.Discipline", 60},
                {"CategoryCode", ">general.Category", 60},
                {"ClassCode", ">general.Class", 60},
                {"Description", ">general.Description", 130},
                {"HandicapScore", "Handicap", 55},
                {"LastName", ">general.LastName", 130},
                {"FirstName", ">general.FirstName", 80},
                {"ImportLabel", "Import label", 150}};
  for (const auto &title : titles)
  {
    const int column = grid.FindColumn(QLatin1String(title.Field));
    if (column < 0)
      continue;
    grid.SetColumnTitle(column,
                        KTexts.GetText(columns + QLatin1String(title.Field), QString::fromUtf8(title.Title)));
    grid.SetColumnWidth(column, title.Width);
  }
}

void TfrmShooterLicenseClasses::LocateObject(TFwCustomObject &object, TCvClientDataset &dataSet)
{
  TfrmBaseSearch::LocateObject(object, dataSet);
  const auto &row = static_cast<TShooterLicenseClassBO &>(object);
  // A row without a licence type, or a closed dataset, leaves the base's positioning as it is.
  if (TrimRightSpaces(row.GetLicenseType()).isEmpty() || !dataSet.Active())
    return;
  // The fixed-width codes come back padded: compare without trailing blanks.
  const QStringList wanted = {row.GetLicense(), row.GetLicenseType(), row.GetDisciplineCode(),
                              row.GetCategoryCode()};
  const QStringList fields = KKeyFields.split(u';');
  // A linear scan that stops with the cursor on the first record whose four key fields all match,
  // for example "A1   " against "A1". With no match the cursor ends on the first record.
  for (dataSet.First(); !dataSet.Eof(); dataSet.Next())
  {
    bool same = true;
    for (int i = 0; i < fields.size() && same; ++i)
      same = TrimRightSpaces(dataSet.FieldByName(fields.at(i)).AsString()) == TrimRightSpaces(wanted.at(i));
    if (same)
      return;
  }
  dataSet.First();
}

bool TfrmShooterLicenseClasses::EditObject(TFwCustomObject &object)
{
  return EditShooterLicenseClass(static_cast<TShooterLicenseClassBO &>(object));
}

QString TfrmShooterLicenseClasses::GetDeleteText()
{
  return KTexts.GetText(QStringLiteral("DeleteText"),
                        QStringLiteral("Weet u zeker dat deze klassering verwijderd moet worden?"));
}

bool TfrmShooterLicenseClasses::HasFilterPanel()
{
  return true;
}

void TfrmShooterLicenseClasses::RefreshAndLocate()
{
  // With the box off the list is not loaded on open, and focus goes to the last name so the user
  // starts with a search.
  if (!FCbShowListOnOpen->isChecked())
  {
    FEdLastName->setFocus();
    return;
  }
  TfrmBaseSearch::RefreshAndLocate();
  grdData()->setFocus();
}

bool TfrmShooterLicenseClasses::SearchFieldsEmpty() const
{
  // "Empty" means each field has fewer than three characters: "Ja" with the others blank counts as
  // empty, while "Jan" does not.
  return FEdLastName->text().size() < 3 && FEdCity->text().size() < 3 && FEdClubName->text().size() < 3;
}

void TfrmShooterLicenseClasses::SearchChanged()
{
  // Below three characters and without show-on-open, the pending refresh is cancelled and the
  // dataset is closed, so the grid clears instead of listing every row.
  if (SearchFieldsEmpty() && !FCbShowListOnOpen->isChecked())
  {
    FTmrAutoRefresh->stop();
    cdsData().Close();
    return;
  }
  // start() restarts a running timer, so the delay always counts from the last change.
  FTmrAutoRefresh->start();
}

void TfrmShooterLicenseClasses::DeleteMultipleClick()
{
  // The list is reloaded only when the dialog reports OK.
  if (ExecuteShooterLicenseClassesDelete())
    RefreshList();
}

void TfrmShooterLicenseClasses::ImportClick()
{
  if (ExecuteImportShooterLicenseClasses())
    RefreshList();
}

void ShowShooterLicenseClasses()
{
  // The form is destroyed when ExecuteBrowse returns, and its destructor saves the show-on-open
  // setting.
  TfrmShooterLicenseClasses form;
  form.ExecuteBrowse(nullptr);
}
