/*
 * A dialog that lists the current competition's participants and contacts from one UNION query,
 * filtered by name and club, plus a free function that runs it and loads the chosen object. The
 * first show searches with empty fields. Typing in either field searches again, or closes the list
 * when both are empty. Enter in a field searches; Enter or a double-click in the grid confirms.
 * After acceptance the caller reads the current row's keys. The dialog owns the dataset through a
 * unique_ptr, and the destructor removes the grid before the dataset.
 */
#include "masterdata/ui/choose_contact_or_participant_form.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include <algorithm>

#include "app/client_dataset.h"
#include "app/database.h"
#include "app/dataset_field.h"
#include "app/language_lazy_value_lookup.h"
#include "app/query_dataset_provider.h"
#include "app/ui/db_grid.h"
#include "app/ui/dialog_buttons.h"
#include "app/ui/form_storage.h"
#include "framework/query.h"
#include "framework/sql_connection.h"
#include "framework/sql_transaction.h"
#include "framework/transaction_scope.h"
#include "model/competition_management.h"
#include "model/contact_bo.h"
#include "model/participant_bo.h"

namespace
{
const TLanguageLazyValueLookup KTexts(QStringLiteral("forms.ChooseContactOrParticipant"));

// There are two branches. Participant rows carry RegisterID and a NULL ContactID, and take the
// club from the participant. Contact rows carry a NULL ParticipantID and RegisterID, and take the
// shooter's MainClubID. Each branch has its own parameter names (suffix 1 or 2), which Search
// binds to the same values. The displayed club name gets " - City" only when the city is not
// empty.
const QString KSelectSQL =
    QStringLiteral(
        "SELECT p.ParticipantID, CAST(NULL AS Integer) AS ContactID, s.ShooterID, p.RegisterID, "
        "s.LastName || ', ' || s.FirstName AS FullName, cl.ClubName || CASE WHEN cl.ClubCity <> '' "
        "THEN ' - ' || cl.ClubCity ELSE '' END AS ClubName, CASE WHEN sp.Photo IS NOT NULL THEN 1 "
        "ELSE 0 END AS HasPassPhoto") +
    QStringLiteral(
        " FROM Participants p JOIN Shooters s ON (s.ShooterID = p.ShooterID + 0)  JOIN Clubs cl ON "
        "(cl.ClubID = p.ClubID)  LEFT JOIN ShooterPhotos sp ON (sp.ShooterID = s.ShooterID and "
        "sp.ShooterPhotoType = 1) WHERE p.CompetitionID = :CompetitionID1 and (cl.ClubName || ' - "
        "' || cl.ClubCity) CONTAINING :ClubNameContaining1 and  (s.LastName || ', ' || "
        "s.FirstName) CONTAINING :ParticipantNameContaining1 UNION ALL") +
    QStringLiteral(" SELECT CAST(NULL AS Integer) AS ParticipantID, con.ContactID, s.ShooterID, CAST(NULL AS "
                   "Integer) AS RegisterID, s.LastName || ', ' || s.FirstName AS FullName, cl.ClubName || "
                   "CASE WHEN cl.ClubCity <> '' THEN ' - ' || cl.ClubCity ELSE '' END AS ClubName, CASE WHEN "
                   "sp.Photo IS NOT NULL THEN 1 ELSE 0 END AS HasPassPhoto") +
    QStringLiteral(
        " FROM Contacts con JOIN Shooters s ON (s.ShooterID = con.ShooterID + 0)  JOIN Clubs cl ON "
        "(cl.ClubID = s.MainClubID)  LEFT JOIN ShooterPhotos sp ON (sp.ShooterID = s.ShooterID "
        "and sp.ShooterPhotoType = 1) WHERE con.CompetitionID = :CompetitionID2 and (cl.ClubName "
        "|| ' - ' || cl.ClubCity) CONTAINING :ClubNameContaining2 and  (s.LastName || ', ' || "
        "s.FirstName) CONTAINING :ParticipantNameContaining2 ");
} // namespace

// The parent is whichever window is active. Both objects are reset only after a row with a key has
// been confirmed. A row comes from one UNION branch, so at most one of the two keys is set.
bool ChooseContactOrParticipant(TParticipantBO &participant, TContactBO &contact)
{
  TfrmChooseContactOrParticipant form(QApplication::activeWindow());
  if (form.exec() != QDialog::Accepted)
    return false;
  const int participantID = form.CurrentParticipantID();
  const int contactID = form.CurrentContactID();
  // This catches a closed list or a row whose keys are NULL, since CurrentKey returns 0 for both.
  // The objects are then left as they were.
  if (participantID <= 0 && contactID <= 0)
    return false;
  participant.Reset();
  contact.Reset();
  // The object is loaded inside a transaction scope that is committed after the load. If the load
  // throws, the commit is skipped.
  TFwTransactionScope scope(VnDatabase().GetConnection());
  if (participantID > 0)
  {
    participant.SetParticipantID(participantID);
    scope->Load(participant);
  }
  else
  {
    contact.SetContactID(contactID);
    scope->Load(contact);
  }
  scope.Commit();
  return true;
}

TfrmChooseContactOrParticipant::TfrmChooseContactOrParticipant(QWidget *parent)
    : QDialog(parent), FDataSet(std::make_unique<TCvClientDataset>())
{
  setObjectName(QStringLiteral("frmChooseContactOrParticipant"));
  setWindowTitle(KTexts.GetText(QStringLiteral("Caption"), QStringLiteral("Deelnemers en contacten")));
  // Each filter field accepts at most 30 characters. The event filter lets eventFilter take Enter
  // before the dialog does.
  const auto field = [this](const char *name)
  {
    auto *edit = new QLineEdit(this);
    edit->setObjectName(QLatin1String(name));
    edit->setMaxLength(30);
    edit->setMinimumWidth(200);
    edit->installEventFilter(this);
    return edit;
  };
  FEdParticipantName = field("edParticipantName");
  FEdClubName = field("edClubName");
  const auto label = [this](const char *name, const char *dutch, QWidget *buddy)
  {
    auto *text = new QLabel(
        KTexts.GetText(QLatin1String(name) + QStringLiteral(".Caption"), QString::fromUtf8(dutch)), this);
    text->setObjectName(QLatin1String(name));
    text->setBuddy(buddy);
    return text;
  };
  FBtnSearch = new QPushButton(
      KTexts.GetText(QStringLiteral("btnSearch.Caption"), QStringLiteral(">general.Search")), this);
  FBtnSearch->setObjectName(QStringLiteral("btnSearch"));
  // The button is not auto-default, so Enter in a field does not press it; eventFilter runs the
  // search instead.
  FBtnSearch->setAutoDefault(false);
  auto *filter = new QGridLayout;
  filter->addWidget(label("lblName", "Naam", FEdParticipantName), 0, 0);
  filter->addWidget(FEdParticipantName, 0, 1);
  filter->addWidget(label("lblClubname", ">general.Association", FEdClubName), 1, 0);
  filter->addWidget(FEdClubName, 1, 1);
  filter->addWidget(FBtnSearch, 1, 2);
  filter->setColumnStretch(3, 1);

  FGrid = new TCvDBGrid(this);
  FGrid->setObjectName(QStringLiteral("grdData"));
  FGrid->SetDataSet(FDataSet.get());
  // Row height is the font height plus 4 pixels, but never below 17.
  FGrid->verticalHeader()->setDefaultSectionSize(std::max(17, FGrid->fontMetrics().height() + 4));
  FGrid->installEventFilter(this);
  // The stored grid settings sit under a key that ends in this dialog's object name.
  FGrid->SetRegRootKey(QStringLiteral("SOFTWARE\\Corvane\\Vinter\\Forms\\") + objectName());
  FGrid->SetRegSection(QStringLiteral("ChooseContactOrParticipant"));
  FGrid->setMinimumSize(480, 240);
  connect(FGrid, &TCvDBGrid::DblClick, this, &TfrmChooseContactOrParticipant::Confirm);

  // No button is default or auto-default, so the dialog never turns Return into OK by itself. Only
  // Confirm accepts, and only when the list has rows.
  TOkCancelOptions options;
  options.OkDefault = false;
  options.OkAutoDefault = false;
  options.CancelAutoDefault = false;
  auto *layout = new QVBoxLayout(this);
  layout->addLayout(filter);
  layout->addWidget(FGrid, 1);
  layout->addLayout(NewOkCancelRow(
                        *this, KTexts, [this] { Confirm(); }, options)
                        .Row);

  FFormStorage = new TVnFormStorage(this);
  InitFormStorage(*FFormStorage, false);

  connect(FEdParticipantName, &QLineEdit::textChanged, this, &TfrmChooseContactOrParticipant::FilterChanged);
  connect(FEdClubName, &QLineEdit::textChanged, this, &TfrmChooseContactOrParticipant::FilterChanged);
  connect(FBtnSearch, &QPushButton::clicked, this, &TfrmChooseContactOrParticipant::Search);
}

void TfrmChooseContactOrParticipant::showEvent(QShowEvent *event)
{
  QDialog::showEvent(event);
  // Everyone at first.
  if (!event->spontaneous() && !FShown)
  {
    // The flag is set before Search, so a search that throws on the first show is not retried on
    // later shows.
    FShown = true;
    Search();
  }
}

TfrmChooseContactOrParticipant::~TfrmChooseContactOrParticipant()
{
  // Grid settings are saved only when a list is open, that is, after at least one successful
  // Search set up its columns.
  if (FDataSet->Active())
    FGrid->SaveSettings();
  // The grid shows the dataset: it goes before the dataset does.
  delete FGrid;
  FGrid = nullptr;
}

// Any text change runs a new query, keystroke by keystroke. When both fields are empty, the list
// is closed rather than queried, unlike the first show, which lists everyone.
void TfrmChooseContactOrParticipant::FilterChanged()
{
  if (FEdParticipantName->text().isEmpty() && FEdClubName->text().isEmpty())
    FDataSet->Close();
  else
    Search();
}

// Each search opens its own transaction and rebuilds the query. The current grid layout is saved
// first, because the columns are set up again below. The dataset reads through a provider built on
// the local query. That provider is cleared on both the success and the failure path, so the
// dataset is not left holding it after the query is destroyed on return.
void TfrmChooseContactOrParticipant::Search()
{
  const int competitionID = CompetitionManagement().GetCompetitionID();
  TFwTransactionScope scope(VnDatabase().GetConnection());
  if (FDataSet->Active())
    FGrid->SaveSettings();
  std::unique_ptr<TFwQuery> query = scope->CreateQuery(KSelectSQL);
  // The same competition and filter values are bound twice, once for each UNION branch.
  for (const char *suffix : {"1", "2"})
  {
    scope->SetParamAsInteger(*query, QStringLiteral("CompetitionID") + QLatin1String(suffix), competitionID);
    scope->SetParamAsString(*query, QStringLiteral("ClubNameContaining") + QLatin1String(suffix),
                            FEdClubName->text());
    scope->SetParamAsString(*query, QStringLiteral("ParticipantNameContaining") + QLatin1String(suffix),
                            FEdParticipantName->text());
  }
  FDataSet->SetProvider(QueryDatasetProvider(*query));
  try
  {
    // Close, then Open, re-runs the query even when the list is already open.
    FDataSet->Close();
    FDataSet->Open();
    scope.Commit();
  }
  catch (...)
  {
    FDataSet->SetProvider(TCvDatasetProvider());
    throw;
  }
  FDataSet->SetProvider(TCvDatasetProvider());

  // The texts are looked up once per search and captured by value. A value of 1 shows as yes; NULL
  // or any other value shows as no.
  const QString yes = KTexts.GetText(QStringLiteral("TextYes"), QStringLiteral(">general.Yes"));
  const QString no = KTexts.GetText(QStringLiteral("TextNo"), QStringLiteral(">general.No"));
  FDataSet->FieldByName(QStringLiteral("HasPassPhoto"))
      .SetOnGetText([yes, no](const TCvField &, const QVariant &value)
                    { return value.isValid() && !value.isNull() && value.toInt() == 1 ? yes : no; });
  const TLanguageLazyValueLookup columns(QStringLiteral("forms.ChooseContactOrParticipant.grdData.Columns"));
  // The three key columns are set up but hidden, so CurrentKey can read them while the user never
  // sees them.
  for (const char *hidden : {"ParticipantID", "ContactID", "ShooterID"})
    FGrid->SetupColumn(QLatin1String(hidden), QLatin1String(hidden), false, -1);
  const struct
  {
    const char *Field;
    const char *Key;
    const char *Dutch;
    int Width;
  } list[] = {{"RegisterID", "StartNumber", "Startnr.", 45},
              {"FullName", "Name", ">general.Name", 150},
              {"ClubName", "Association", ">general.Association", 150},
              {"HasPassPhoto", "HasPassPhoto", "Foto", 50}};
  for (const auto &column : list)
    FGrid->SetupColumn(QLatin1String(column.Field),
                       columns.GetText(QLatin1String(column.Key), QString::fromUtf8(column.Dutch)), true,
                       column.Width);
  // Stored settings are loaded last, after the column defaults above.
  FGrid->LoadSettings();
}

// Returns 0 when the list is closed or empty, when there is no current record, or when the field
// is NULL. For example, on a contact row ParticipantID is NULL, which gives 0, while ContactID
// gives its value.
int TfrmChooseContactOrParticipant::CurrentKey(const QString &field) const
{
  if (!FDataSet->Active() || FDataSet->IsEmpty() || FDataSet->RecNo() <= 0)
    return 0;
  const QVariant value = FDataSet->FieldByName(field).Value();
  return value.isValid() && !value.isNull() ? value.toInt() : 0;
}

int TfrmChooseContactOrParticipant::CurrentParticipantID() const
{
  return CurrentKey(QStringLiteral("ParticipantID"));
}

int TfrmChooseContactOrParticipant::CurrentContactID() const
{
  return CurrentKey(QStringLiteral("ContactID"));
}

// Only a non-empty open list can be accepted. The key check in ChooseContactOrParticipant then
// handles rows whose key is NULL.
void TfrmChooseContactOrParticipant::Confirm()
{
  if (!FDataSet->Active() || FDataSet->IsEmpty())
    return;
  accept();
}

// Return and Enter are consumed for the two fields (search) and the grid (confirm). All other
// events, and keys on other widgets, go to QDialog's own filter.
bool TfrmChooseContactOrParticipant::eventFilter(QObject *watched, QEvent *event)
{
  if (event->type() == QEvent::KeyPress)
  {
    const int key = static_cast<QKeyEvent *>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
    {
      if (watched == FEdParticipantName || watched == FEdClubName)
      {
        Search();
        return true;
      }
      if (watched == FGrid)
      {
        Confirm();
        return true;
      }
    }
  }
  return QDialog::eventFilter(watched, event);
}
