/*
 * Edits one shooter's master data in place in a modal dialog. The constructor builds the fields,
 * loads the shooter's pass photo and calls FillControls to copy the shooter into the widgets. The
 * country and club pickers write their choice into the shooter at once; every other field reaches
 * it only through ReadControls. That happens when OK runs btnOkClick, which validates first, then
 * stores the shooter and its photo in one transaction and accepts. The licence grid reads and
 * writes the shooter's licences through the TShooterLicenses adapter.
 */
#include "masterdata/ui/shooter_form.h"

#include "app/ui/dialog_buttons.h"
#include "masterdata/ui/license_grid_editor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "app/database.h"
#include "app/language_lazy_value_lookup.h"
#include "app/message_boxes.h"
#include "app/ui/form_storage.h"
#include "app/ui/nullable_date_edit.h"
#include "framework/container.h"
#include "framework/number_format.h"
#include "framework/query.h"
#include "framework/sql_connection.h"
#include "framework/sql_transaction.h"
#include "framework/transaction_scope.h"
#include "masterdata/iban.h"
#include "masterdata/shooter_edit_bo.h"
#include "masterdata/ui/clubs_form.h"
#include "masterdata/ui/countries_form.h"
#include "masterdata/ui/shooter_photo_form.h"
#include "model/club_bo.h"
#include "model/country_bo.h"
#include "model/license_type_bo.h"
#include "model/license_types.h"
#include "model/photo_graphic.h"
#include "model/shooter_license_bo.h"
#include "model/shooter_photo_bo.h"
#include "model/vn_cache.h"

namespace
{
const TLanguageLazyValueLookup KTexts(QStringLiteral("forms.Shooter"));

// Finds another shooter who already holds the same licence type and number. The ShooterID test
// leaves out the edited shooter, so its own stored licences never count as duplicates.
const QString KLicenseExistsSQL = QStringLiteral(
    "SELECT  s.LastName, s.FirstName FROM  Shooters s  JOIN ShooterLicenses sl ON (sl.ShooterID = "
    "s.ShooterID) WHERE sl.LicenseType = :LicenseType and sl.License = :License and  s.ShooterID <> "
    ":ShooterID");

// Group blanks of a full-length IBAN as it is shown.
constexpr int KIBANShownLength = 34 + 8;

// The shooter's licence list as the licence grid reaches it.
struct TShooterLicenses
{
  // The adapter is built as a temporary in FillControls, ReadControls and CheckLicenses, so it
  // never outlives the dialog's shooter.
  TShooterEditBO &Shooter;
  int Count() const { return Shooter.GetShooterLicenseCount(); }
  TShooterLicenseBO *Item(int i) const { return Shooter.GetShooterLicense(i); }
  TShooterLicenseBO *Add() const { return Shooter.AddShooterLicense(); }
  // Removal goes by pointer through the shooter's licence container, not by index.
  void Remove(TShooterLicenseBO *license) const { Shooter.GetShooterLicenses().Remove(license); }
  // The grid gets and sets a licence's number through these static functions.
  static QString Number(const TShooterLicenseBO &license) { return license.GetLicense(); }
  static void SetNumber(TShooterLicenseBO &license, const QString &number) { license.SetLicense(number); }
};

// The edit is owned by its Qt parent. maxLength caps what the user can type.
QLineEdit *Edit(QWidget *parent, const char *name, int maxLength)
{
  auto *edit = new QLineEdit(parent);
  edit->setObjectName(QLatin1String(name));
  edit->setMaxLength(maxLength);
  return edit;
}

// The caption is looked up as "<name>.Caption" with the given default. For example, "lblCity"
// reads "lblCity.Caption".
QLabel *Label(QWidget *parent, const char *name, const char *dutch, QWidget *buddy = nullptr)
{
  auto *label = new QLabel(
      KTexts.GetText(QLatin1String(name) + QStringLiteral(".Caption"), QString::fromUtf8(dutch)), parent);
  label->setObjectName(QLatin1String(name));
  if (buddy)
    label->setBuddy(buddy);
  return label;
}

// A stored text longer than the field's limit (an import, an older version)
// is shown whole, so that OK never cuts it.
void SetEditText(QLineEdit *edit, const QString &text)
{
  // QLineEdit::setText cuts text to maxLength, so the limit is raised first. For example, a stored
  // 30-character city in a 25-character field raises the limit to 30.
  if (text.size() > edit->maxLength())
    edit->setMaxLength(static_cast<int>(text.size()));
  edit->setText(text);
}

// The separator appears only when both parts are present. "Club" and "Town" give "Club - Town", a
// name alone gives "Club", and a city alone gives "Town".
QString ClubText(const TClubBO &club)
{
  QString text = club.GetClubName();
  if (!club.GetClubName().isEmpty() && !club.GetClubCity().isEmpty())
    text += QStringLiteral(" - ");
  return text + club.GetClubCity();
}

QString CountryText(const TCountryBO &country)
{
  // The name, two blanks, then the alpha-3 code in parentheses.
  return country.GetCountryName() + QStringLiteral("  (") + country.GetAlpha3() + QLatin1Char(')');
}
} // namespace

// Returns true only when OK stored the shooter. Because the form edits the shooter in place, a
// cancelled dialog can still leave a chosen country or club, or fields read by a failed OK, in the
// shooter object.
bool EditShooter(TShooterEditBO &shooter)
{
  TfrmShooter form(shooter);
  return form.exec() == QDialog::Accepted;
}

TfrmShooter::TfrmShooter(TShooterEditBO &shooter, QWidget *parent)
    : QDialog(parent), FShooter(shooter), FPhoto(std::make_unique<TShooterPhotoBO>())
{
  setObjectName(QStringLiteral("frmShooter"));
  setProperty("HelpKeyword", QStringLiteral("shooter"));
  setWindowTitle(KTexts.GetText(QStringLiteral("Caption"), QStringLiteral(">general.Shooter")));
  // The messages of OK are read now, so that the language files list them.
  FPhotoText = KTexts.GetText(QStringLiteral("Photo"), QStringLiteral("Foto"));
  FLicenseAlreadyExists = KTexts.GetText(QStringLiteral("LicenseAlreadyExists"),
                                         QStringLiteral("Licentie \"%s\" al bekend bij \"%s\""));
  FLastNameIsRequired =
      KTexts.GetText(QStringLiteral("LastNameIsRequired"), QStringLiteral("Achternaam is verplicht."));
  FAssociationIsRequired =
      KTexts.GetText(QStringLiteral("AssociationIsRequired"), QStringLiteral("Vereniging is verplicht."));
  FIBANIsInvalid = KTexts.GetText(QStringLiteral("IBANIsInvalid"), QStringLiteral("IBAN niet geldig."));

  FEdFirstName = Edit(this, "edFirstName", 25);
  FEdLastName = Edit(this, "edLastName", 25);
  FEdAddress = Edit(this, "edAddress", 30);
  FEdPostalCode = Edit(this, "edPostalCode", 15);
  FEdCity = Edit(this, "edCity", 25);
  // 32767 is QLineEdit's default limit. The field is read-only and filled only from the chosen
  // country.
  FEdCountry = Edit(this, "edCountry", 32767);
  FEdCountry->setReadOnly(true);
  auto *btnChooseCountry = new QToolButton(this);
  btnChooseCountry->setObjectName(QStringLiteral("btnChooseCountry"));
  btnChooseCountry->setText(QStringLiteral("..."));
  FCbSex = new QComboBox(this);
  FCbSex->setObjectName(QStringLiteral("cbSex"));
  // The item data 0, 1 and 2 map to the stored sex codes: 1 is "M", 2 is "F", and 0 is anything
  // else. FillControls and ReadControls both rely on this.
  FCbSex->addItem(KTexts.GetText(QStringLiteral("Unknown"), QStringLiteral(">general.Unknown")), 0);
  FCbSex->addItem(KTexts.GetText(QStringLiteral("Man"), QStringLiteral(">general.Man")), 1);
  FCbSex->addItem(KTexts.GetText(QStringLiteral("Woman"), QStringLiteral(">general.Woman")), 2);
  // An empty date edit stands for "no birth date"; ReadControls then clears the shooter's date.
  FDeBirthDate = new TVnNullableDateEdit(this);
  FDeBirthDate->setObjectName(QStringLiteral("deBirthDate"));
  FEdPhone = Edit(this, "edPhone", 15);
  FEdMobilePhone = Edit(this, "edMobilePhone", 15);
  // The field shows the IBAN in groups of four: 34 characters and their
  // group blanks.
  FEdIBAN = Edit(this, "edIBAN", KIBANShownLength);
  FEdBIC = Edit(this, "edBIC", 11);
  // Both fields hold upper case only, however the text came in.
  for (QLineEdit *upper : {FEdIBAN, FEdBIC})
    connect(upper, &QLineEdit::textChanged, upper,
            [upper](const QString &text)
            {
              // setText fires textChanged again, and this early return ends that second round. The
              // cursor is saved and restored because setText moves it to the end, so typing "nl"
              // mid-text becomes "NL" without the cursor jumping.
              if (text == text.toUpper())
                return;
              const int cursor = upper->cursorPosition();
              upper->setText(text.toUpper());
              upper->setCursorPosition(cursor);
            });
  FEdEMail = Edit(this, "edEMail", 40);
  FEdBankAccount = Edit(this, "edBankAccount", 34);
  FEdMainClub = Edit(this, "edMainClub", 32767);
  FEdMainClub->setReadOnly(true);
  auto *btnChooseClub = new QToolButton(this);
  btnChooseClub->setObjectName(QStringLiteral("btnChooseClub"));
  btnChooseClub->setText(QStringLiteral("..."));
  FEdHomepage = Edit(this, "edHomepage", 50);
  FEdComment = Edit(this, "edComment", 50);
  FCbIsVisible = new QCheckBox(
      KTexts.GetText(QStringLiteral("cbIsVisible.Caption"), QStringLiteral(">general.Visible")), this);
  FCbIsVisible->setObjectName(QStringLiteral("cbIsVisible"));
  connect(btnChooseCountry, &QToolButton::clicked, this, &TfrmShooter::ChooseCountryClick);
  connect(btnChooseClub, &QToolButton::clicked, this, &TfrmShooter::ChooseClubClick);

  auto *country = new QHBoxLayout;
  country->addWidget(FEdCountry, 1);
  country->addWidget(btnChooseCountry);
  auto *club = new QHBoxLayout;
  club->addWidget(FEdMainClub, 1);
  club->addWidget(btnChooseClub);

  auto *fields = new QGridLayout;
  int row = 0;
  // Each call fills one grid row, label in column 0 and field or its layout in column 1, then
  // advances the captured row. The buddy is the field itself, not the "..." button, so a label
  // mnemonic focuses the edit.
  const auto add = [&](QLabel *label, QWidget *field, QLayout *layout = nullptr)
  {
    label->setBuddy(field);
    fields->addWidget(label, row, 0);
    if (layout)
      fields->addLayout(layout, row, 1);
    else
      fields->addWidget(field, row, 1);
    ++row;
  };
  add(Label(this, "lblFirstName", ">general.FirstName"), FEdFirstName);
  add(Label(this, "lblLastName", ">general.LastName"), FEdLastName);
  add(Label(this, "lblAddress", ">general.Address"), FEdAddress);
  add(Label(this, "lblPostalCode", ">general.Postalcode"), FEdPostalCode);
  add(Label(this, "lblCity", ">general.City"), FEdCity);
  add(Label(this, "lblCountry", ">general.Country"), FEdCountry, country);
  add(Label(this, "lblSex", ">general.Sex"), FCbSex);
  add(Label(this, "lblBirthdate", ">general.Birthdate"), FDeBirthDate);
  add(Label(this, "lblPhone", ">general.Phone"), FEdPhone);
  add(Label(this, "lblMobilePhone", ">general.MobilePhone"), FEdMobilePhone);
  // IBAN and BIC keep fixed captions; they are not looked up in KTexts.
  auto *lblIBAN = new QLabel(QStringLiteral("IBAN"), this);
  lblIBAN->setObjectName(QStringLiteral("lblIBAN"));
  add(lblIBAN, FEdIBAN);
  auto *lblBIC = new QLabel(QStringLiteral("BIC"), this);
  lblBIC->setObjectName(QStringLiteral("lblBIC"));
  add(lblBIC, FEdBIC);
  add(Label(this, "lblEmail", ">general.EMail"), FEdEMail);
  // Kept as a member so FillControls can hide the label together with its field.
  FLblBankAccount = Label(this, "lblBankAccount", ">general.BankAccount");
  add(FLblBankAccount, FEdBankAccount);
  add(Label(this, "lblAssociation", ">general.Association"), FEdMainClub, club);
  add(Label(this, "lblHomepage", "Homepage"), FEdHomepage);
  add(Label(this, "lblRemark", ">general.Remark"), FEdComment);
  fields->setColumnMinimumWidth(1, 220);

  // The licence grid: the type code, then the shooter's number of that type.
  FLicenseEditor = new TLicenseGridEditor(this, KTexts, 80, 18);
  // The grid and its cell editor belong to the licence editor. The dialog keeps pointers to them
  // only for the layout and the label's buddy.
  FSgLicenses = FLicenseEditor->Grid();
  FEdLicense = FLicenseEditor->Editor();

  // The pass photo: the panel shows its caption while there is no photo.
  FPnlPhoto = new QLabel(this);
  FPnlPhoto->setObjectName(QStringLiteral("pnlPhoto"));
  FPnlPhoto->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  FPnlPhoto->setAlignment(Qt::AlignCenter);
  FPnlPhoto->setFixedSize(150, 190);
  // Both the panel and the image inside it are filtered, so a double-click on either opens the
  // photo editor through eventFilter.
  FPnlPhoto->installEventFilter(this);
  // A child of the panel, sized and centred by hand in ShowPhoto. scaledContents stretches the
  // pixmap to that fixed size.
  FImgShooterPhoto = new QLabel(FPnlPhoto);
  FImgShooterPhoto->setObjectName(QStringLiteral("imgShooterPhoto"));
  FImgShooterPhoto->setScaledContents(true);
  FImgShooterPhoto->installEventFilter(this);
  FBtnChangePassportPhoto = new QPushButton(QStringLiteral("..."), this);
  FBtnChangePassportPhoto->setObjectName(QStringLiteral("btnChangePassportPhoto"));
  // Without this, a focused dialog push button would take Enter and open the photo editor instead
  // of OK.
  FBtnChangePassportPhoto->setAutoDefault(false);
  connect(FBtnChangePassportPhoto, &QPushButton::clicked, this, &TfrmShooter::ChangePhotoClick);

  auto *right = new QVBoxLayout;
  right->addWidget(FPnlPhoto, 0, Qt::AlignHCenter);
  right->addWidget(FBtnChangePassportPhoto, 0, Qt::AlignHCenter);
  right->addWidget(Label(this, "lblLicenses", "Licenties", FSgLicenses));
  right->addWidget(FSgLicenses, 1);

  // OK runs btnOkClick, which accepts the dialog only after a successful store.
  QHBoxLayout *buttons = NewOkCancelRow(*this, KTexts, [this] { btnOkClick(); }).Row;
  buttons->insertWidget(0, FCbIsVisible);

  auto *columns = new QHBoxLayout;
  columns->addLayout(fields, 1);
  columns->addLayout(right);
  auto *layout = new QVBoxLayout(this);
  layout->addLayout(columns, 1);
  layout->addLayout(buttons);

  FFormStorage = new TVnFormStorage(this);
  InitFormStorage(*FFormStorage, true);

  // The photo is keyed by shooter ID and pass-photo type. FPhotoOwnerID keeps the ID as it was at
  // opening, so btnOkClick can tell a new shooter from a stored one even after Store has given the
  // new one an ID.
  FPhoto->SetShooterID(FShooter.GetShooterID());
  FPhoto->SetPhotoType(sptPassPhoto);
  FPhotoOwnerID = FShooter.GetShooterID();
  // Only a stored shooter (ID above 0) can have a photo row to load.
  if (FPhoto->GetShooterID() > 0)
  {
    TFwTransactionScope scope(VnDatabase().GetConnection());
    scope->Load(*FPhoto);
    scope.Commit();
  }
  FillControls();
}

TfrmShooter::~TfrmShooter() = default;

void TfrmShooter::FillControls()
{
  FLicenseEditor->Fill(TLicenseGridEditor::Texts(TShooterLicenses{FShooter}, true));
  SetEditText(FEdFirstName, FShooter.GetFirstName());
  SetEditText(FEdLastName, FShooter.GetLastName());
  SetEditText(FEdAddress, FShooter.GetAddress());
  SetEditText(FEdPostalCode, FShooter.GetPostalCode());
  SetEditText(FEdCity, FShooter.GetCity());
  SetEditText(FEdPhone, FShooter.GetPhone());
  SetEditText(FEdMobilePhone, FShooter.GetMobilePhone());
  SetEditText(FEdIBAN, FormatIBAN(FShooter.GetIBAN()));
  SetEditText(FEdBIC, FShooter.GetBIC());
  SetEditText(FEdEMail, FShooter.GetEmail());
  SetEditText(FEdBankAccount, FShooter.GetBankAccount());
  SetEditText(FEdHomepage, FShooter.GetHomepage());
  SetEditText(FEdComment, FShooter.GetComment());
  FCbIsVisible->setChecked(FShooter.GetIsVisible());

  // Trimmed and upper-cased before matching, so "m " gives index 1, "f" gives 2, and blank or any
  // other code gives 0.
  const QString sex = FShooter.GetSex().trimmed().toUpper();
  FCbSex->setCurrentIndex(sex == QLatin1String("M") ? 1 : sex == QLatin1String("F") ? 2 : 0);
  if (FShooter.IsBirthDateNull())
    FDeBirthDate->Clear();
  else
    FDeBirthDate->SetDateValue(FShooter.GetBirthDate());

  // A free account text is a leftover of before the IBAN: shown only while
  // there is one.
  const bool bankAccount = !FShooter.GetBankAccount().trimmed().isEmpty();
  FLblBankAccount->setVisible(bankAccount);
  FEdBankAccount->setVisible(bankAccount);

  // The country and club are looked up by ID, so the fields show current names rather than stored
  // text.
  ShowPhoto();
  ShowCountry(FShooter.GetCountryID());
  ShowClub(FShooter.GetMainClubID());
}

void TfrmShooter::ShowCountry(const QString &countryID)
{
  // Cleared first, so an empty or unknown ID leaves the field empty.
  FEdCountry->clear();
  if (countryID.isEmpty())
    return;
  TCountryBO country;
  country.SetCountryID(countryID);
  TFwTransactionScope scope(VnDatabase().GetConnection());
  const bool found = scope->Load(country);
  scope.Commit();
  if (found)
    FEdCountry->setText(CountryText(country));
}

void TfrmShooter::ShowClub(int clubID)
{
  FEdMainClub->clear();
  // An ID of 0 or less means no club.
  if (clubID <= 0)
    return;
  TClubBO club;
  club.SetClubID(clubID);
  TFwTransactionScope scope(VnDatabase().GetConnection());
  const bool found = scope->Load(club);
  scope.Commit();
  if (found)
    FEdMainClub->setText(ClubText(club));
}

void TfrmShooter::ShowPhoto()
{
  // A null photo shows the panel's caption and shrinks the image label to 2×2 so it does not hide
  // that caption.
  const std::unique_ptr<TPhotoGraphic> picture = FPhoto->IsPhotoNull() ? nullptr : FPhoto->GetPhotoGraphic();
  const QImage image = picture ? picture->ToImage() : QImage();
  if (FPhoto->IsPhotoNull())
  {
    FImgShooterPhoto->clear();
    FImgShooterPhoto->setFixedSize(2, 2);
    FPnlPhoto->setText(FPhotoText);
    return;
  }
  FPnlPhoto->setText(QString());
  if (image.isNull())
  {
    // A picture without a decoder here (a metafile) keeps its bytes.
    FImgShooterPhoto->clear();
    FImgShooterPhoto->setFixedSize(2, 2);
    return;
  }
  // The photo is fitted inside the panel's frame, keeping its aspect ratio. With a frame width of
  // 2, the inner area is 146×186; a 300×400 photo gives factors 0.487 and 0.465, so 0.465 wins,
  // the photo is shown at 139×186 and placed at (5, 2).
  const int bevel = FPnlPhoto->frameWidth();
  const double factor = std::min(double(FPnlPhoto->width() - 2 * bevel) / image.width(),
                                 double(FPnlPhoto->height() - 2 * bevel) / image.height());
  // Truncation could give 0 for a very thin image; max keeps each side at least one pixel.
  const QSize shown(std::max(1, int(std::trunc(image.width() * factor))),
                    std::max(1, int(std::trunc(image.height() * factor))));
  FImgShooterPhoto->setFixedSize(shown);
  FImgShooterPhoto->move((FPnlPhoto->width() - shown.width()) / 2,
                         (FPnlPhoto->height() - shown.height()) / 2);
  FImgShooterPhoto->setPixmap(QPixmap::fromImage(image));
}

void TfrmShooter::ChangePhotoClick()
{
  // The photo editor changes only the in-memory photo; nothing reaches the database before OK.
  if (EditShooterPhoto(*FPhoto))
    ShowPhoto();
}

void TfrmShooter::ChooseCountryClick()
{
  TCountryBO country;
  // The choice goes straight into the shooter, not just the field, so Cancel does not undo it on
  // the object.
  if (!ChooseCountry(country))
    return;
  FEdCountry->setText(CountryText(country));
  FShooter.SetCountryID(country.GetCountryID());
}

void TfrmShooter::ChooseClubClick()
{
  TClubBO club;
  if (!ChooseClub(club))
    return;
  FEdMainClub->setText(ClubText(club));
  FShooter.SetMainClubID(club.GetClubID());
}

void TfrmShooter::ReadControls()
{
  FShooter.SetFirstInitials(QString());
  FShooter.SetFirstName(FEdFirstName->text());
  FShooter.SetLastName(FEdLastName->text());
  FShooter.SetAddress(FEdAddress->text());
  FShooter.SetPostalCode(FEdPostalCode->text());
  FShooter.SetCity(FEdCity->text());
  FShooter.SetPhone(FEdPhone->text());
  FShooter.SetMobilePhone(FEdMobilePhone->text());
  // The shown IBAN has group blanks; it is stored without them. btnOkClick validates it after this
  // step.
  FShooter.SetIBAN(StripIBAN(FEdIBAN->text()));
  FShooter.SetBIC(FEdBIC->text());
  FShooter.SetEmail(FEdEMail->text());
  FShooter.SetBankAccount(FEdBankAccount->text());
  FShooter.SetHomepage(FEdHomepage->text());
  FShooter.SetComment(FEdComment->text());
  FShooter.SetIsVisible(FCbIsVisible->isChecked());
  const int sex = FCbSex->currentData().toInt();
  // Unknown is stored as a single blank, which FillControls maps back to index 0.
  FShooter.SetSex(sex == 1 ? QStringLiteral("M") : sex == 2 ? QStringLiteral("F") : QStringLiteral(" "));
  // A DateValue of 0 means the date edit is empty.
  if (FDeBirthDate->DateValue() != 0)
    FShooter.SetBirthDate(FDeBirthDate->DateValue());
  else
    FShooter.ClearBirthDate();

  TShooterLicenses licenses{FShooter};
  // The grid rows are written back into the shooter's licence list through the adapter.
  FLicenseEditor->ReadInto(licenses);
}

QStringList TfrmShooter::CheckLicenses()
{
  // Each licence is checked against other shooters by KLicenseExistsSQL. The lambda turns a hit
  // into "LastName, FirstName" for FLicenseAlreadyExists.
  return TLicenseGridEditor::LicensesHeldElsewhere(
      TLicenseGridEditor::Texts(TShooterLicenses{FShooter}, false), KLicenseExistsSQL,
      QStringLiteral("ShooterID"), FShooter.GetShooterID(), FLicenseAlreadyExists,
      [](TFwQuery &query)
      {
        return query.AsString(QStringLiteral("LastName")) + QStringLiteral(", ") +
               query.AsString(QStringLiteral("FirstName"));
      });
}

void TfrmShooter::btnOkClick()
{
  FLicenseEditor->Close();
  QStringList errors;
  // The last name is checked on the field, while the club is checked on the shooter, because only
  // the club picker sets it.
  if (FEdLastName->text().isEmpty())
    errors << FLastNameIsRequired;
  if (FShooter.GetMainClubID() < 1)
    errors << FAssociationIsRequired;
  // ReadControls runs before the later checks even when errors were already found. The licence and
  // IBAN checks read from the shooter, and a failed OK leaves the read values in it.
  ReadControls();
  errors << CheckLicenses();
  if (!FShooter.GetIBAN().isEmpty() && !ValidateIBAN(FShooter.GetIBAN()))
    errors << FIBANIsInvalid;
  // All errors are shown together in one message, and the dialog stays open.
  if (!errors.isEmpty())
  {
    ShowErrorMessage(errors.join(QStringLiteral("\r\n")));
    return;
  }
  // The shooter and its photo are stored in one transaction, so both are saved together.
  TFwTransactionScope scope(VnDatabase().GetConnection());
  scope->Store(FShooter);
  // For a stored shooter, a present photo is saved, and a cleared photo that exists in the
  // database is deleted.
  if (FPhotoOwnerID >= 1)
  {
    // An existing shooter: a cleared photo loses its row.
    if (!FPhoto->IsPhotoNull())
      scope->Store(*FPhoto);
    else if (FPhoto->IsExisting())
    {
      FPhoto->MarkDeleted();
      scope->Store(*FPhoto);
    }
  }
  else if (!FPhoto->IsPhotoNull())
  {
    // A new shooter has its ID only after Store above, so the photo takes it here. A new shooter
    // without a photo stores no photo row.
    FPhoto->SetShooterID(FShooter.GetShooterID());
    scope->Store(*FPhoto);
  }
  scope.Commit();
  accept();
}

bool TfrmShooter::eventFilter(QObject *watched, QEvent *event)
{
  // The double-click is consumed here so that neither widget handles it further.
  if ((watched == FPnlPhoto || watched == FImgShooterPhoto) && event->type() == QEvent::MouseButtonDblClick)
  {
    ChangePhotoClick();
    return true;
  }
  return QDialog::eventFilter(watched, event);
}
