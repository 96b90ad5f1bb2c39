/*
 * A modal dialog that edits one licence type object in place. The constructor builds fields for
 * code, description, prefix and visibility and fills them from the object. Leaving the code field
 * of a new type copies the code into an empty prefix. OK writes the fields back, refuses a blank
 * code or one another type already has, and stores the object and commits in one transaction
 * before accepting. EditLicenseType runs the dialog and reports whether it ended accepted.
 */
#include "masterdata/ui/license_type_form.h"

#include <QCheckBox>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "app/database.h"
#include "app/language_lazy_value_lookup.h"
#include "app/message_boxes.h"
#include "app/ui/dialog_buttons.h"
#include "app/ui/form_storage.h"
#include "framework/query.h"
#include "framework/sql_connection.h"
#include "framework/sql_transaction.h"
#include "framework/transaction_scope.h"
#include "model/code_texts.h"
#include "model/license_type_bo.h"

namespace
{
// Every text of the dialog is looked up below this section by key, with the default text passed
// beside the key.
const TLanguageLazyValueLookup KTexts(QStringLiteral("forms.LicenseType"));

} // namespace

bool EditLicenseType(TLicenseTypeBO &licenseType)
{
  // Only btnOkClick calls accept(), and only after a committed store, so a true result means the
  // object was stored.
  TfrmLicenseType form(licenseType);
  return form.exec() == QDialog::Accepted;
}

// FStoredCode is taken trimmed before any edit, so btnOkClick can tell a changed code from the one
// the row was loaded with.
TfrmLicenseType::TfrmLicenseType(TLicenseTypeBO &licenseType, QWidget *parent)
    : QDialog(parent), FLicenseType(licenseType), FIsNew(licenseType.IsNew()),
      FStoredCode(licenseType.GetLicenseType().trimmed())
{
  setObjectName(QStringLiteral("frmLicenseType"));
  setProperty("HelpKeyword", QStringLiteral("licensetype"));
  setWindowTitle(KTexts.GetText(QStringLiteral("Caption"), QStringLiteral("Licentie soort")));

  const auto edit = [this](const char *name, int maxLength)
  {
    auto *edit = new QLineEdit(this);
    edit->setObjectName(QLatin1String(name));
    edit->setMaxLength(maxLength);
    return edit;
  };
  // The code holds at most 8 characters, the same width the types list pads a code to when it
  // looks a row up again.
  FEdLicenseType = edit("edLicenseType", 8);
  FEdDescription = edit("edDescription", 50);
  FEdDescription->setMinimumWidth(260);
  FEdLicensePrefix = edit("edLicensePrefix", 10);
  FCbIsVisible = new QCheckBox(
      KTexts.GetText(QStringLiteral("cbIsVisible.Caption"), QStringLiteral(">general.Visible")), this);
  FCbIsVisible->setObjectName(QStringLiteral("cbIsVisible"));
  // Lets eventFilter see the code field lose focus, which is what runs LicenseTypeExit.
  FEdLicenseType->installEventFilter(this);

  auto *fields = new QFormLayout;
  // Each row gives the label's object name (also the start of its text key), its default text and
  // the edit the label is buddy to.
  const struct
  {
    const char *Label;
    const char *Dutch;
    QLineEdit *Edit;
  } rows[] = {{"lblLicenseType", ">general.Code", FEdLicenseType},
              {"lblDescription", ">general.Description", FEdDescription},
              {"lblLicensePrefix", "Licentie voorloop", FEdLicensePrefix}};
  for (const auto &row : rows)
  {
    auto *label = new QLabel(
        KTexts.GetText(QLatin1String(row.Label) + QStringLiteral(".Caption"), QString::fromUtf8(row.Dutch)),
        this);
    label->setObjectName(QLatin1String(row.Label));
    label->setBuddy(row.Edit);
    fields->addRow(label, row.Edit);
  }
  // The check box gets a row of its own with an empty label so it lines up under the edits.
  fields->addRow(QString(), FCbIsVisible);

  // OK goes to btnOkClick, which decides on its own whether the dialog closes.
  QHBoxLayout *buttons = NewOkCancelRow(*this, KTexts, [this] { btnOkClick(); }).Row;
  auto *layout = new QVBoxLayout(this);
  layout->addLayout(fields);
  layout->addStretch();
  layout->addLayout(buttons);

  FFormStorage = new TVnFormStorage(this);
  InitFormStorage(*FFormStorage, true);

  // Stored codes can carry trailing blanks, so "AB" padded with blanks shows as "AB".
  FEdLicenseType->setText(TrimRightSpaces(FLicenseType.GetLicenseType()));
  FEdDescription->setText(FLicenseType.GetDescription());
  FEdLicensePrefix->setText(FLicenseType.GetLicensePrefix());
  FCbIsVisible->setChecked(FLicenseType.GetIsVisible());
}

// The focus-out event is still passed on to the base class, so the edit handles losing focus as
// usual.
bool TfrmLicenseType::eventFilter(QObject *watched, QEvent *event)
{
  if (watched == FEdLicenseType && event->type() == QEvent::FocusOut)
    LicenseTypeExit();
  return QDialog::eventFilter(watched, event);
}

// Only a new type gets this. For example, code " AB " with an empty prefix gives the prefix "AB",
// and a prefix the user has already typed is kept.
void TfrmLicenseType::LicenseTypeExit()
{
  if (FIsNew && FEdLicensePrefix->text().isEmpty() && !FEdLicenseType->text().isEmpty())
    FEdLicensePrefix->setText(FEdLicenseType->text().trimmed());
}

// The fields go into the object before any check, so after a refused OK the object already holds
// the edited values.
void TfrmLicenseType::btnOkClick()
{
  FLicenseType.SetLicenseType(FEdLicenseType->text());
  FLicenseType.SetDescription(FEdDescription->text());
  FLicenseType.SetLicensePrefix(FEdLicensePrefix->text());
  FLicenseType.SetIsVisible(FCbIsVisible->isChecked());
  if (FLicenseType.GetLicenseType().trimmed().isEmpty())
  {
    ShowErrorMessage(KTexts.GetText(QStringLiteral("forms.LicenseType.TypeCodeIsRequired"),
                                    QStringLiteral("Licentiesoort code is verplicht.")));
    return;
  }
  // The duplicate check and the store share this one transaction, and Commit is only reached after
  // both have succeeded.
  TFwTransactionScope scope(VnDatabase().GetConnection());
  // The code is the key: a second type with it would only meet the
  // database's refusal, in words the user cannot act on.
  if (FIsNew || FLicenseType.GetLicenseType().trimmed() != FStoredCode)
  {
    // The query compares trimmed codes, and it runs only for a new or renamed type, so an
    // unchanged code never counts its own row.
    std::unique_ptr<TFwQuery> query = scope->CreateQuery(QStringLiteral(
        "SELECT COUNT(*) AS Found FROM LicenseTypes lt WHERE TRIM(lt.LicenseType) = :LicenseType"));
    scope->SetParamAsString(*query, QStringLiteral("LicenseType"), FLicenseType.GetLicenseType().trimmed());
    query->Open();
    const bool taken = query->AsInteger(QStringLiteral("Found")) > 0;
    query->Close();
    if (taken)
    {
      // The "%s" in the message becomes the trimmed code.
      ShowErrorMessage(KTexts
                           .GetText(QStringLiteral("TypeCodeExists"),
                                    QStringLiteral("Er is al een licentie soort met de code \"%s\". Kies een "
                                                   "andere code."))
                           .replace(QStringLiteral("%s"), FLicenseType.GetLicenseType().trimmed()));
      FEdLicenseType->setFocus();
      return;
    }
  }
  // If Store throws, neither Commit nor accept() is reached, and the dialog stays open with its
  // input.
  scope->Store(FLicenseType);
  scope.Commit();
  accept();
}
