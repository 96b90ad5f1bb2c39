/*
 * Edits one country in a modal dialog bound by reference to the caller's TCountryBO. The
 * constructor builds five line edits and fills them from the object; OK copies them back, stores
 * the object in its own transaction and closes with Accepted, which EditCountry turns into true.
 */
#include "masterdata/ui/country_form.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "app/database.h"
#include "app/language_lazy_value_lookup.h"
#include "app/ui/dialog_buttons.h"
#include "app/ui/form_storage.h"
#include "app/ui/key_filters.h"
#include "framework/number_format.h"
#include "framework/sql_connection.h"
#include "framework/sql_transaction.h"
#include "framework/transaction_scope.h"
#include "model/country_bo.h"

namespace
{
const TLanguageLazyValueLookup KTexts(QStringLiteral("forms.Country"));
} // namespace

bool EditCountry(TCountryBO &country)
{
  TfrmCountry form(country);
  // Only an accepted dialog returns true, and accept is reached only after the store and commit in
  // btnOkClick.
  return form.exec() == QDialog::Accepted;
}

TfrmCountry::TfrmCountry(TCountryBO &country, QWidget *parent) : QDialog(parent), FCountry(country)
{
  setObjectName(QStringLiteral("frmCountry"));
  setProperty("HelpKeyword", QStringLiteral("country"));
  setWindowTitle(KTexts.GetText(QStringLiteral("Caption"), QStringLiteral(">general.Country")));

  const auto edit = [this](const char *name, int maxLength)
  {
    auto *edit = new QLineEdit(this);
    edit->setObjectName(QLatin1String(name));
    // A length of 0 leaves the edit without a limit, as used for the country number.
    if (maxLength > 0)
      edit->setMaxLength(maxLength);
    return edit;
  };
  // The limits follow the labelled formats: two characters for ISO-3166 A2, three for A3.
  FEdCountryID = edit("edCountryID", 2);
  FEdCountryName = edit("edCountryName", 50);
  FEdISO3166A3 = edit("edISO3166A3", 3);
  FEdCountryNumber = edit("edCountryNumber", 0);
  SetDigitsOnly(FEdCountryNumber);
  FEdPhonePrefix = edit("edPhonePrefix", 6);

  auto *fields = new QFormLayout;
  const struct
  {
    const char *Label;
    const char *Dutch;
    QLineEdit *Edit;
  } rows[] = {{"lblCountryID", "ISO-3166 A2", FEdCountryID},
              {"lblCountryName", ">general.Name", FEdCountryName},
              {"lblISO3166A3", "ISO-3166 A3", FEdISO3166A3},
              {"lblCountryNumber", "Landnummer", FEdCountryNumber},
              {"lblPhonePrefix", "Telefoon landnummer", FEdPhonePrefix}};
  for (const auto &row : rows)
  {
    auto *label = new QLabel(
        KTexts.GetText(QLatin1String(row.Label) + QStringLiteral(".Caption"), QString::fromUtf8(row.Dutch)),
        this);
    label->setObjectName(QLatin1String(row.Label));
    // The buddy lets the label's shortcut move focus to its edit.
    label->setBuddy(row.Edit);
    fields->addRow(label, row.Edit);
  }
  FEdCountryName->setMinimumWidth(220);

  QHBoxLayout *buttons = NewOkCancelRow(*this, KTexts, [this] { btnOkClick(); }).Row;
  auto *layout = new QVBoxLayout(this);
  layout->addLayout(fields);
  layout->addStretch();
  layout->addLayout(buttons);

  FFormStorage = new TVnFormStorage(this);
  InitFormStorage(*FFormStorage, true);

  FEdCountryID->setText(FCountry.GetCountryID());
  FEdCountryName->setText(FCountry.GetCountryName());
  FEdISO3166A3->setText(FCountry.GetAlpha3());
  // A NULL number shows as an empty edit rather than as 0.
  FEdCountryNumber->setText(FCountry.IsCountryNumberNull() ? QString()
                                                           : IntToStr(FCountry.GetCountryNumber()));
  FEdPhonePrefix->setText(FCountry.GetPhonePrefix());
}

void TfrmCountry::btnOkClick()
{
  FCountry.SetCountryID(FEdCountryID->text());
  FCountry.SetCountryName(FEdCountryName->text());
  FCountry.SetAlpha3(FEdISO3166A3->text());
  int number = 0;
  // Empty or non-numeric text stores NULL rather than 0: "528" sets 528 and "" clears the number;
  // a negative value is cleared as well.
  if (TryStrToInt(FEdCountryNumber->text(), number) && number >= 0)
    FCountry.SetCountryNumber(number);
  else
    FCountry.ClearCountryNumber();
  FCountry.SetPhonePrefix(FEdPhonePrefix->text());
  // Store and Commit run before accept, so the dialog closes only once the row has been committed.
  TFwTransactionScope scope(VnDatabase().GetConnection());
  scope->Store(FCountry);
  scope.Commit();
  accept();
}
