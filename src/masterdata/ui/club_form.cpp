/*
 * A dialog that edits one club and its licences. The constructor lays out the club and secretariat
 * fields, a licence grid run by TLicenseGridEditor, and the OK row with the visibility box, then
 * fills them from the club. On OK, the open licence cell is closed, the name is checked, the
 * controls are copied into the club, and the licence numbers are checked against other clubs. All
 * errors are shown together and the dialog stays open. Otherwise the club is stored in one
 * transaction. TClubLicenses adapts the club's licence list to the grid editor.
 */
#include "masterdata/ui/club_form.h"

#include "app/ui/dialog_buttons.h"
#include "masterdata/ui/license_grid_editor.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QVBoxLayout>

#include "app/database.h"
#include "app/language_lazy_value_lookup.h"
#include "app/message_boxes.h"
#include "app/ui/form_storage.h"
#include "framework/container.h"
#include "framework/number_format.h"
#include "framework/query.h"
#include "framework/sql_connection.h"
#include "framework/sql_transaction.h"
#include "framework/transaction_scope.h"
#include "masterdata/club_edit_bo.h"
#include "model/club_license_bo.h"
#include "model/license_type_bo.h"
#include "model/license_types.h"
#include "model/vn_cache.h"

namespace
{
const TLanguageLazyValueLookup KTexts(QStringLiteral("forms.Association"));

// This finds other clubs holding the same licence type and number. The club's own ID is excluded,
// so its unchanged licences never count as held elsewhere.
const QString KLicenseExistsSQL = QStringLiteral(
    "SELECT  c.ClubName, c.ClubCity FROM  Clubs c  JOIN ClubLicenses cl ON (cl.ClubID = c.ClubID) WHERE "
    "cl.LicenseType = :LicenseType and cl.ClubLicense = :License and  c.ClubID <> :ClubID");

// The club's licence list as the licence grid reaches it.
struct TClubLicenses
{
  TClubEditBO &Club;
  int Count() const { return Club.GetClubLicenseCount(); }
  TClubLicenseBO *Item(int i) const { return Club.GetClubLicense(i); }
  TClubLicenseBO *Add() const { return Club.AddClubLicense(); }
  void Remove(TClubLicenseBO *license) const { Club.GetClubLicenses().Remove(license); }
  static QString Number(const TClubLicenseBO &license) { return license.GetClubLicense(); }
  static void SetNumber(TClubLicenseBO &license, const QString &number) { license.SetClubLicense(number); }
};

QLineEdit *Edit(QWidget *parent, const char *name, int maxLength)
{
  auto *edit = new QLineEdit(parent);
  edit->setObjectName(QLatin1String(name));
  edit->setMaxLength(maxLength);
  return edit;
}

// The buddy is optional: the two bold section headers are labels without a field.
QLabel *Label(QWidget *parent, const char *name, const char *dutch, QWidget *buddy = nullptr)
{
  auto *label = new QLabel(
      KTexts.GetText(QLatin1String(name) + QStringLiteral(".Caption"), QString::fromUtf8(dutch)), parent);
  label->setObjectName(QLatin1String(name));
  if (buddy)
    label->setBuddy(buddy);
  return label;
}
} // namespace

bool EditClub(TClubEditBO &club)
{
  TfrmClub form(club);
  return form.exec() == QDialog::Accepted;
}

TfrmClub::TfrmClub(TClubEditBO &club, QWidget *parent) : QDialog(parent), FClub(club)
{
  setObjectName(QStringLiteral("frmClub"));
  setProperty("HelpKeyword", QStringLiteral("clubedit"));
  setWindowTitle(KTexts.GetText(QStringLiteral("Caption"), QStringLiteral(">general.Association")));
  // The messages of OK are read now, so that the language files list them.
  FNameIsRequired =
      KTexts.GetText(QStringLiteral("NameIsRequired"), QStringLiteral("Naam vereniging is verplicht."));
  FLicenseAlreadyExists = KTexts.GetText(QStringLiteral("LicenseAlreadyExists"),
                                         QStringLiteral("Licentie \"%s\" al bekend bij \"%s\""));

  FEdClubName = Edit(this, "edClubName", 30);
  FEdClubAddress = Edit(this, "edClubAddress", 30);
  FEdClubPostalCode = Edit(this, "edClubPostalCode", 15);
  FEdClubCity = Edit(this, "edClubCity", 25);
  FEdClubPhone = Edit(this, "edClubPhone", 15);
  FEdSecretariatName = Edit(this, "edSecretariatName", 30);
  FEdSecretariatAddress = Edit(this, "edSecretariatAddress", 30);
  FEdSecretariatPostalCode = Edit(this, "edSecretariatPostalCode", 15);
  FEdSecretariatCity = Edit(this, "edSecretariatCity", 25);
  FEdSecretariatPhone = Edit(this, "edSecretariatPhone", 15);
  FEdEMail = Edit(this, "edEMail", 40);
  FEdHomepage = Edit(this, "edHomepage", 50);
  FEdComment = Edit(this, "edComment", 50);
  FCbIsVisible = new QCheckBox(
      KTexts.GetText(QStringLiteral("cbIsVisible.Caption"), QStringLiteral(">general.Visible")));
  FCbIsVisible->setObjectName(QStringLiteral("cbIsVisible"));

  auto *lblClub = Label(this, "lblClub", ">general.Association");
  QFont bold = lblClub->font();
  bold.setBold(true);
  lblClub->setFont(bold);
  auto *lblSecretariat = Label(this, "lblSecretariat", "Secretariaat");
  lblSecretariat->setFont(bold);

  // The club at the left, its secretariat at the right.
  auto *fields = new QGridLayout;
  // Each section header spans the label and edit columns of its side.
  fields->addWidget(lblClub, 0, 0, 1, 2);
  fields->addWidget(lblSecretariat, 0, 2, 1, 2);
  const struct
  {
    const char *Label;
    const char *Dutch;
    QLineEdit *Edit;
  } clubFields[] = {{"lblClubName", ">general.Name", FEdClubName},
                    {"lblClubAddress", ">general.Address", FEdClubAddress},
                    {"lblClubPostalCode", ">general.Postalcode", FEdClubPostalCode},
                    {"lblClubCity", ">general.City", FEdClubCity},
                    {"lblClubPhone", ">general.Phone", FEdClubPhone}},
    secretariat[] = {{"lblSecretariatName", ">general.Name", FEdSecretariatName},
                     {"lblSecretariatAddress", ">general.Address", FEdSecretariatAddress},
                     {"lblSecretariatPostalCode", ">general.Postalcode", FEdSecretariatPostalCode},
                     {"lblSecretariatCity", ">general.City", FEdSecretariatCity},
                     {"lblSecretariatPhone", ">general.Phone", FEdSecretariatPhone}};
  // Both arrays have five entries. Row i + 1 holds club field i on the left and secretariat field
  // i on the right.
  for (int i = 0; i < 5; ++i)
  {
    fields->addWidget(Label(this, clubFields[i].Label, clubFields[i].Dutch, clubFields[i].Edit), i + 1, 0);
    fields->addWidget(clubFields[i].Edit, i + 1, 1);
    fields->addWidget(Label(this, secretariat[i].Label, secretariat[i].Dutch, secretariat[i].Edit), i + 1, 2);
    fields->addWidget(secretariat[i].Edit, i + 1, 3);
  }
  fields->addWidget(Label(this, "lblEmail", ">general.EMail", FEdEMail), 6, 0);
  // E-mail, homepage and remark span the three columns after their label.
  fields->addWidget(FEdEMail, 6, 1, 1, 3);
  fields->addWidget(Label(this, "lblHomepage", "Homepage", FEdHomepage), 7, 0);
  fields->addWidget(FEdHomepage, 7, 1, 1, 3);
  fields->addWidget(Label(this, "lblRemark", ">general.Remark", FEdComment), 8, 0);
  fields->addWidget(FEdComment, 8, 1, 1, 3);
  fields->setColumnStretch(1, 1);
  fields->setColumnStretch(3, 1);
  fields->setColumnMinimumWidth(1, 180);
  fields->setColumnMinimumWidth(3, 180);

  // The licence grid: the type code, then the club's number of that type.
  FLicenseEditor = new TLicenseGridEditor(this, KTexts, 100, 10);
  FSgLicenses = FLicenseEditor->Grid();
  FEdLicense = FLicenseEditor->Editor();

  QHBoxLayout *buttons = NewOkCancelRow(*this, KTexts, [this] { btnOkClick(); }).Row;
  // The visibility box is inserted at index 0, to the left of the buttons.
  buttons->insertWidget(0, FCbIsVisible);

  auto *layout = new QVBoxLayout(this);
  layout->addLayout(fields);
  layout->addWidget(Label(this, "lblLicenses", "Licenties", FSgLicenses));
  layout->addWidget(FSgLicenses, 1);
  layout->addLayout(buttons);

  FFormStorage = new TVnFormStorage(this);
  InitFormStorage(*FFormStorage, true);

  // The controls are filled after the form storage is set up.
  FillControls();
}

void TfrmClub::FillControls()
{
  FLicenseEditor->Fill(TLicenseGridEditor::Texts(TClubLicenses{FClub}, true));
  FEdClubName->setText(FClub.GetClubName());
  FEdClubAddress->setText(FClub.GetClubAddress());
  FEdClubPostalCode->setText(FClub.GetClubPostalCode());
  FEdClubCity->setText(FClub.GetClubCity());
  FEdClubPhone->setText(FClub.GetClubPhone());
  FEdSecretariatName->setText(FClub.GetSecretariatName());
  FEdSecretariatAddress->setText(FClub.GetSecretariatAddress());
  FEdSecretariatPostalCode->setText(FClub.GetSecretariatPostalCode());
  FEdSecretariatCity->setText(FClub.GetSecretariatCity());
  FEdSecretariatPhone->setText(FClub.GetSecretariatPhone());
  FEdEMail->setText(FClub.GetEmail());
  FEdHomepage->setText(FClub.GetHomepage());
  FEdComment->setText(FClub.GetComment());
  FCbIsVisible->setChecked(FClub.GetIsVisible());
}

void TfrmClub::ReadControls()
{
  FClub.SetClubName(FEdClubName->text());
  FClub.SetClubAddress(FEdClubAddress->text());
  FClub.SetClubPostalCode(FEdClubPostalCode->text());
  FClub.SetClubCity(FEdClubCity->text());
  FClub.SetClubPhone(FEdClubPhone->text());
  FClub.SetSecretariatName(FEdSecretariatName->text());
  FClub.SetSecretariatAddress(FEdSecretariatAddress->text());
  FClub.SetSecretariatPostalCode(FEdSecretariatPostalCode->text());
  FClub.SetSecretariatCity(FEdSecretariatCity->text());
  FClub.SetSecretariatPhone(FEdSecretariatPhone->text());
  FClub.SetEmail(FEdEMail->text());
  FClub.SetHomepage(FEdHomepage->text());
  FClub.SetComment(FEdComment->text());
  FClub.SetIsVisible(FCbIsVisible->isChecked());

  TClubLicenses licenses{FClub};
  FLicenseEditor->ReadInto(licenses);
}

// Club name and city become the holder text. For example, "Club" with city "Town" gives "Club -
// Town". The blank check uses the trimmed city, but the untrimmed city is appended.
QStringList TfrmClub::CheckLicenses()
{
  return TLicenseGridEditor::LicensesHeldElsewhere(
      TLicenseGridEditor::Texts(TClubLicenses{FClub}, false), KLicenseExistsSQL, QStringLiteral("ClubID"),
      FClub.GetClubID(), FLicenseAlreadyExists,
      [](TFwQuery &query)
      {
        QString holder = query.AsString(QStringLiteral("ClubName"));
        const QString city = query.AsString(QStringLiteral("ClubCity")).trimmed();
        if (!city.isEmpty())
          holder += QStringLiteral(" - ") + query.AsString(QStringLiteral("ClubCity"));
        return holder;
      });
}

void TfrmClub::btnOkClick()
{
  // The licence editor is closed first, so ReadControls reads the grid as it stands.
  FLicenseEditor->Close();
  QStringList errors;
  // The name check uses the untrimmed text, so a name of only spaces passes.
  if (FEdClubName->text().isEmpty())
    errors << FNameIsRequired;
  // The club object receives the typed values here, before the errors are known, so it holds them
  // even when the dialog stays open.
  ReadControls();
  errors << CheckLicenses();
  if (!errors.isEmpty())
  {
    // Errors are joined with CR LF, one per line.
    ShowErrorMessage(errors.join(QStringLiteral("\r\n")));
    return;
  }
  // If Store throws, the scope is not committed and the dialog is not accepted.
  TFwTransactionScope scope(VnDatabase().GetConnection());
  scope->Store(FClub);
  scope.Commit();
  accept();
}
