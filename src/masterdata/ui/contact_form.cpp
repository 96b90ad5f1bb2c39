/*
 * Implements the contact editor dialog. The constructor builds the controls and loads the open
 * competition's contact groups in a transaction of its own. It then shows the contact's shooter
 * and fills the group list, sorted by description. The shooter buttons change FContact's shooter
 * key through the shooter chooser, or edit the shooter record; both refresh the labels through
 * ShowShooter. btnOkClick copies the group and function into the contact, checks them, and stores
 * the contact in one transaction before accepting. FContact is a reference, so a shooter change
 * made with the buttons stays in the caller's object even when the dialog ends with Cancel.
 */
#include "masterdata/ui/contact_form.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

#include "app/database.h"
#include "app/language_lazy_value_lookup.h"
#include "app/message_boxes.h"
#include "app/ui/dialog_buttons.h"
#include "app/ui/form_storage.h"
#include "framework/sql_connection.h"
#include "framework/sql_transaction.h"
#include "framework/transaction_scope.h"
#include "masterdata/shooter_edit_bo.h"
#include "masterdata/ui/shooter_form.h"
#include "masterdata/ui/shooters_form.h"
#include "model/competition_management.h"
#include "model/contact_bo.h"
#include "model/contact_groups.h"
#include "model/shooter_bo.h"

namespace
{
const TLanguageLazyValueLookup KTexts(QStringLiteral("forms.Contact"));
} // namespace

bool EditContact(TContactBO &contact)
{
  // The form lives on the stack and edits the caller's contact in place; the result only tells
  // whether the contact was stored.
  TfrmContact form(contact);
  return form.exec() == QDialog::Accepted;
}

TfrmContact::TfrmContact(TContactBO &contact, QWidget *parent)
    : QDialog(parent), FContact(contact), FGroups(std::make_unique<TContactGroups>())
{
  setObjectName(QStringLiteral("frmContact"));
  setProperty("HelpKeyword", QStringLiteral("contact"));
  setWindowTitle(KTexts.GetText(QStringLiteral("Caption"), QStringLiteral(">general.Contact")));
  // These texts are read once here; ShowShooter and btnOkClick reuse them.
  FManText = KTexts.GetText(QStringLiteral("Man"), QStringLiteral(">general.Man"));
  FWomanText = KTexts.GetText(QStringLiteral("Woman"), QStringLiteral(">general.Woman"));
  FShooterIsRequired =
      KTexts.GetText(QStringLiteral("ShooterIsRequired"), QStringLiteral("Schutter is verplicht."));
  FContactGroupIsRequired =
      KTexts.GetText(QStringLiteral("ContactGroupIsRequired"), QStringLiteral("Contactgroep is verplicht."));

  // Each shooter line starts as an empty label with a 260-pixel minimum width; ShowShooter fills
  // or clears it.
  const auto line = [this](const char *name)
  {
    auto *label = new QLabel(this);
    label->setObjectName(QLatin1String(name));
    label->setMinimumWidth(260);
    return label;
  };
  FLblShooterName = line("lblShooterName");
  FLblShooterAddress = line("lblShooterAddress");
  FLblShooterCity = line("lblShooterCity");
  // These two captions are not translated.
  FBtnChangeShooter = new QPushButton(QStringLiteral("Change shooter..."), this);
  FBtnChangeShooter->setObjectName(QStringLiteral("btnChangeShooter"));
  FBtnEditShooter = new QPushButton(QStringLiteral("Edit shooter"), this);
  FBtnEditShooter->setObjectName(QStringLiteral("btnEditShooter"));
  connect(FBtnChangeShooter, &QPushButton::clicked, this, &TfrmContact::btnChangeShooterClick);
  connect(FBtnEditShooter, &QPushButton::clicked, this, &TfrmContact::btnEditShooterClick);
  FCbContactGroup = new QComboBox(this);
  FCbContactGroup->setObjectName(QStringLiteral("cbContactGroup"));
  FEdContactFunction = new QLineEdit(this);
  FEdContactFunction->setObjectName(QStringLiteral("edContactFunction"));
  FEdContactFunction->setMaxLength(50);

  auto *shooter = new QVBoxLayout;
  shooter->setSpacing(2);
  shooter->addWidget(FLblShooterName);
  shooter->addWidget(FLblShooterAddress);
  shooter->addWidget(FLblShooterCity);
  auto *shooterButtons = new QHBoxLayout;
  shooterButtons->addWidget(FBtnChangeShooter);
  shooterButtons->addWidget(FBtnEditShooter);
  shooterButtons->addStretch();
  shooter->addLayout(shooterButtons);

  auto *fields = new QFormLayout;
  // The label's text key is its object name plus ".Caption", for example lblShooter.Caption.
  const auto caption = [this](const char *name, const char *dutch)
  {
    auto *label = new QLabel(
        KTexts.GetText(QLatin1String(name) + QStringLiteral(".Caption"), QString::fromUtf8(dutch)), this);
    label->setObjectName(QLatin1String(name));
    return label;
  };
  fields->addRow(caption("lblShooter", ">general.Shooter"), shooter);
  QLabel *group = caption("lblContactGroup", ">general.ContactGroup");
  group->setBuddy(FCbContactGroup);
  fields->addRow(group, FCbContactGroup);
  QLabel *function = caption("lblContactFunction", "Functie");
  function->setBuddy(FEdContactFunction);
  fields->addRow(function, FEdContactFunction);

  // OK runs btnOkClick, which decides itself whether the dialog closes.
  QHBoxLayout *buttons = NewOkCancelRow(*this, KTexts, [this] { btnOkClick(); }).Row;
  auto *layout = new QVBoxLayout(this);
  layout->addLayout(fields);
  layout->addStretch();
  layout->addLayout(buttons);

  FFormStorage = new TVnFormStorage(this);
  InitFormStorage(*FFormStorage, true);

  // Only the open competition's groups are loaded, so the competition ID must be set before Load.
  FGroups->SetCompetitionID(CompetitionManagement().GetCompetitionID());
  {
    // The braces end the scope, and with it the transaction, before the controls are filled.
    TFwTransactionScope scope(VnDatabase().GetConnection());
    scope->Load(*FGroups);
    scope.Commit();
  }

  ShowShooter();
  std::vector<const TContactGroupBO *> groups;
  for (int i = 0; i < FGroups->GetCount(); ++i)
    groups.push_back(FGroups->GetItem(i));
  // A stable, locale-aware sort by description, so groups with equal descriptions keep their load
  // order.
  std::stable_sort(groups.begin(), groups.end(),
                   [](const TContactGroupBO *a, const TContactGroupBO *b)
                   { return QString::localeAwareCompare(a->GetDescription(), b->GetDescription()) < 0; });
  for (const TContactGroupBO *item : groups)
    FCbContactGroup->addItem(item->GetDescription(), item->GetContactGroupID());
  const int index = FCbContactGroup->findData(FContact.GetContactGroupID());
  // A group key that is not in the list, for example 0 on a new contact, selects the first group.
  // With no groups at all the index stays -1, which btnOkClick turns into the missing-group
  // message.
  FCbContactGroup->setCurrentIndex(index >= 0 ? index : (FCbContactGroup->count() > 0 ? 0 : -1));
  FEdContactFunction->setText(FContact.GetContactFunction());
}

TfrmContact::~TfrmContact() = default;

void TfrmContact::ShowShooter()
{
  TShooterBO shooter;
  bool found = false;
  // The shooter is reloaded from the database on every call, so changes made through
  // btnEditShooterClick show up. IDs below 1 are not looked up, and a failed load clears the three
  // labels and disables Edit shooter.
  if (FContact.GetShooterID() >= 1)
  {
    shooter.SetShooterID(FContact.GetShooterID());
    TFwTransactionScope scope(VnDatabase().GetConnection());
    found = scope->Load(shooter);
    scope.Commit();
  }
  if (!found)
  {
    FLblShooterName->clear();
    FLblShooterAddress->clear();
    FLblShooterCity->clear();
    FBtnEditShooter->setEnabled(false);
    return;
  }
  // For example, last name A, first name B and sex M give "A, B (" followed by the translated word
  // for man and ")". A sex other than M or F adds nothing.
  QString name = shooter.GetLastName() + QStringLiteral(", ") + shooter.GetFirstName();
  if (shooter.GetSex() == QLatin1String("M"))
    name += QStringLiteral(" (") + FManText + QLatin1Char(')');
  else if (shooter.GetSex() == QLatin1String("F"))
    name += QStringLiteral(" (") + FWomanText + QLatin1Char(')');
  FLblShooterName->setText(name);
  FLblShooterAddress->setText(shooter.GetAddress());
  QString city = shooter.GetCity();
  // The postal code precedes the city, separated by two spaces, and only when it is not empty.
  if (!shooter.GetPostalCode().isEmpty())
    city = shooter.GetPostalCode() + QStringLiteral("  ") + city;
  FLblShooterCity->setText(city);
  FBtnEditShooter->setEnabled(true);
}

void TfrmContact::btnChangeShooterClick()
{
  TShooterBO shooter;
  // The chooser starts on the current shooter. On cancel the contact keeps its shooter and the
  // labels are left as they are.
  shooter.SetShooterID(FContact.GetShooterID());
  if (!ChooseShooter(shooter))
    return;
  FContact.SetShooterID(shooter.GetShooterID());
  ShowShooter();
}

void TfrmContact::btnEditShooterClick()
{
  // Guards a contact without a shooter. ShowShooter disables the button in that case, but the
  // method is public and can be called directly.
  if (FContact.GetShooterID() <= 0)
    return;
  // An edit object of its own is loaded; the labels are refreshed only when the shooter editor is
  // confirmed.
  TShooterEditBO shooter;
  shooter.SetShooterID(FContact.GetShooterID());
  bool found = false;
  {
    TFwTransactionScope scope(VnDatabase().GetConnection());
    found = scope->Load(shooter);
    scope.Commit();
  }
  if (found && EditShooter(shooter))
    ShowShooter();
}

void TfrmContact::btnOkClick()
{
  // The group and function are copied into the contact before the checks, so the messages test the
  // values that would be stored. -1 stands for no selection, which fails the check below.
  FContact.SetContactGroupID(FCbContactGroup->currentIndex() >= 0 ? FCbContactGroup->currentData().toInt()
                                                                  : -1);
  FContact.SetContactFunction(FEdContactFunction->text());
  // Both checks run before anything is reported, so a contact that lacks both a shooter and a
  // group gets both messages in one box, joined by CR LF.
  QStringList errors;
  if (FContact.GetShooterID() < 1)
    errors << FShooterIsRequired;
  if (FContact.GetContactGroupID() < 1)
    errors << FContactGroupIsRequired;
  if (!errors.isEmpty())
  {
    ShowErrorMessage(errors.join(QStringLiteral("\r\n")));
    return;
  }
  TFwTransactionScope scope(VnDatabase().GetConnection());
  scope->Store(FContact);
  scope.Commit();
  accept();
}
