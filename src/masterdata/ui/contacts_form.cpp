/*
 * Lists the contacts of the open competition in a search grid and opens the contact editor for a
 * row. The base search form drives the list: it takes the SQL and its CompetitionID parameter from
 * here, turns a row into a TContactBO key with SetObjectKey, edits through EditContact and
 * relocates the row by ContactID afterwards. The grid's pop-up menu gets a print submenu whose
 * action loads the current row's contact to learn its group and hands both IDs to the print
 * services.
 */
#include "masterdata/ui/contacts_form.h"

#include <QAction>
#include <QApplication>
#include <QMenu>

#include "app/client_dataset.h"
#include "app/database.h"
#include "app/dataset_field.h"
#include "app/language_lazy_value_lookup.h"
#include "app/main_window_services.h"
#include "app/ui/db_grid.h"
#include "framework/query.h"
#include "framework/sql_connection.h"
#include "framework/sql_transaction.h"
#include "framework/transaction_scope.h"
#include "masterdata/ui/contact_form.h"
#include "model/competition_management.h"
#include "model/contact_bo.h"

namespace
{
const TLanguageLazyValueLookup KTexts(QStringLiteral("forms.Contacts"));
const QString KContactID = QStringLiteral("ContactID");
} // namespace

void ShowContacts()
{
  // The form lives on the stack, so it is destroyed as soon as ExecuteBrowse returns.
  TfrmContacts form(QApplication::activeWindow());
  form.ExecuteBrowse(nullptr);
}

TfrmContacts::TfrmContacts(QWidget *parent) : TfrmBaseSearch(QStringLiteral("frmContacts"), parent)
{
  setProperty("HelpKeyword", QStringLiteral("contacts"));
  setWindowTitle(KTexts.GetText(QStringLiteral("Caption"), QStringLiteral("Contacten")));
  resize(680, 420);
  grdData()->SetRegSection(QStringLiteral("Data"));
  // With no competition open the ID is 0 or less, and InitNewObject would give a new contact no
  // competition, so New is disabled.
  const bool open = CompetitionManagement().GetCompetitionID() > 0;
  actNew()->setEnabled(open);
  actCopy()->setVisible(false);

  FActPrintAccreditationCard = new QAction(
      KTexts.GetText(QStringLiteral("actPrintAccreditationCard.Caption"), QStringLiteral("Accreditatie")),
      this);
  FActPrintAccreditationCard->setObjectName(QStringLiteral("actPrintAccreditationCard"));
  connect(FActPrintAccreditationCard, &QAction::triggered, this, [this] { PrintAccreditationCard(); });
  FMiPrintSubMenu = new QMenu(
      KTexts.GetText(QStringLiteral("miPrintSubMenu.Caption"), QStringLiteral("Afdrukken Contact")), this);
  FMiPrintSubMenu->setObjectName(QStringLiteral("miPrintSubMenu"));
  FMiPrintSubMenu->addAction(FActPrintAccreditationCard);
  pmData()->addSeparator();
  pmData()->addMenu(FMiPrintSubMenu);
  // The card is printed by the print layer; without it there is nothing to
  // offer.
  const bool canPrint = static_cast<bool>(ResultPrintServices().PrintAccreditationCardForContact);
  FActPrintAccreditationCard->setVisible(canPrint);
  FMiPrintSubMenu->menuAction()->setVisible(canPrint);
}

const TFwObjectClass *TfrmContacts::GetObjectClass()
{
  return FwClassOf<TContactBO>();
}

QString TfrmContacts::GetSelectSQL()
{
  // FullName reads "LastName, FirstName"; ClubName adds " - " and the city only when the city is
  // non-empty, so a NULL or empty city gives the bare name, e.g. Club and Town give "Club - Town".
  // The inner joins drop contacts without a shooter or group row; the LEFT JOIN keeps contacts
  // whose shooter has no main club, with a NULL ClubName.
  return QStringLiteral("SELECT c.ContactID, s.ShooterID, s.LastName || ', ' || s.FirstName AS FullName, "
                        "cl.ClubName || CASE WHEN cl.ClubCity <> '' THEN ' - ' || cl.ClubCity ELSE '' END AS "
                        "ClubName, cg.Description AS ContactGroup, c.ContactFunction AS ContactFunction") +
         QStringLiteral(
             " FROM Contacts c  JOIN Shooters s ON (s.ShooterID = c.ShooterID)  JOIN ContactGroups cg "
             "ON (cg.ContactGroupID = c.ContactGroupID)  LEFT JOIN Clubs cl ON (cl.ClubID = "
             "s.MainClubID)") +
         QStringLiteral(" WHERE c.CompetitionID = :CompetitionID ");
}

void TfrmContacts::SetQueryParams(TFwCustomSQLTransaction &transaction, TFwQuery &query)
{
  transaction.SetParamAsInteger(query, QStringLiteral("CompetitionID"),
                                CompetitionManagement().GetCompetitionID());
}

void TfrmContacts::SetObjectKey(TFwCustomObject &object, TCvClientDataset &dataSet)
{
  static_cast<TContactBO &>(object).SetContactID(dataSet.FieldByName(KContactID).AsInteger());
}

void TfrmContacts::SetupGridColumns(TCvDBGrid &grid)
{
  TfrmBaseSearch::SetupGridColumns(grid);
  const TLanguageLazyValueLookup columns(QStringLiteral("forms.Contacts.grdData.Columns"));
  // Both ID columns stay hidden; ContactID is the column that SetObjectKey, LocateObject and
  // PrintAccreditationCard read.
  grid.SetupColumn(KContactID, columns.GetText(KContactID, QStringLiteral("ID")), false, -1);
  grid.SetupColumn(QStringLiteral("ShooterID"),
                   columns.GetText(QStringLiteral("ShooterID"), QStringLiteral("ID")), false, -1);
  // Each entry gives the dataset field, the text key under forms.Contacts.grdData.Columns, the
  // fallback text used when that key has no translation, and the column width.
  const struct
  {
    const char *Field;
    const char *Key;
    const char *Dutch;
    int Width;
  } list[] = {
      {"FullName", "Name", ">general.Name", 150},
      {"ClubName", "Association", ">general.Association", 200},
      {"ContactGroup", "ContactGroup", ">general.ContactGroup", 120},
      {"ContactFunction", "Function", "Functie", 120},
  };
  for (const auto &column : list)
    grid.SetupColumn(QLatin1String(column.Field),
                     columns.GetText(QLatin1String(column.Key), QString::fromUtf8(column.Dutch)), true,
                     column.Width);
}

void TfrmContacts::LocateObject(TFwCustomObject &object, TCvClientDataset &dataSet)
{
  TfrmBaseSearch::LocateObject(object, dataSet);
  const int id = static_cast<TContactBO &>(object).GetContactID();
  // A new, unsaved contact has no ID yet; only a positive ID is searched, otherwise the cursor
  // stays where the base class left it.
  if (id > 0)
    dataSet.Locate(KContactID, {id});
}

bool TfrmContacts::EditObject(TFwCustomObject &object)
{
  return EditContact(static_cast<TContactBO &>(object));
}

void TfrmContacts::InitNewObject(TFwCustomObject &object)
{
  TfrmBaseSearch::InitNewObject(object);
  // Every new contact belongs to the competition open now, the same one the list's query filters
  // on.
  static_cast<TContactBO &>(object).SetCompetitionID(CompetitionManagement().GetCompetitionID());
}

QString TfrmContacts::GetDeleteText()
{
  return KTexts.GetText(QStringLiteral("DeleteText"),
                        QStringLiteral("Weet u zeker dat deze contact verwijderd mag worden?"));
}

void TfrmContacts::PrintAccreditationCard()
{
  const auto &print = ResultPrintServices().PrintAccreditationCardForContact;
  // Nothing happens without the print service or without a current row.
  if (!print || !cdsData().Active() || cdsData().IsEmpty())
    return;
  // The card of a contact shows the contact's own group.
  TContactBO contact;
  // Only the key comes from the grid; the query carries the group's description but not its ID, so
  // the contact is loaded from the database.
  contact.SetContactID(cdsData().FieldByName(KContactID).AsInteger());
  {
    TFwTransactionScope scope(VnDatabase().GetConnection());
    // If the contact cannot be loaded the card is printed with group 0; the scope is committed
    // either way.
    if (!scope->Load(contact))
      contact.SetContactGroupID(0);
    scope.Commit();
  }
  // For example, contact 17 in group 3 is printed with (17, 3).
  print(contact.GetContactID(), contact.GetContactGroupID());
}
