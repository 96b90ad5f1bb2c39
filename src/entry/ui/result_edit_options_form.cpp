/*
 * Edits a total's printed, completed and disqualified flags, its shoot-off and its remarks. The
 * constructor builds the controls and loads them from the TTotalsBO, which is held by reference.
 * btnOkClick writes every field back to that same object and accepts, while Cancel leaves it
 * untouched. Nothing is stored to the database here; the caller's object simply carries the
 * changes.
 */
#include "entry/ui/result_edit_options_form.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/language_lazy_value_lookup.h"
#include "app/ui/key_filters.h"
#include "framework/number_format.h"
#include "model/model_types.h"
#include "model/totals_bo.h"

namespace
{
// Texts come from the forms.ResultEditOptions section, with the given text as the fallback.
const TLanguageLazyValueLookup KTexts(QStringLiteral("forms.ResultEditOptions"));
} // namespace

bool TfrmResultEditOptions::Execute(TTotalsBO &total)
{
  TfrmResultEditOptions form(total);
  // True only after OK, when the total has already been changed.
  return form.exec() == QDialog::Accepted;
}

TfrmResultEditOptions::TfrmResultEditOptions(TTotalsBO &total, QWidget *parent)
    : QDialog(parent), FTotal(total)
{
  setObjectName(QStringLiteral("frmResultEditOptions"));
  setWindowTitle(KTexts.GetText("Caption", "Resultaat opties"));
  // Each check box's caption key is its object name plus ".Caption".
  const auto check = [this](const char *name, const char *dutch)
  {
    auto *box = new QCheckBox(KTexts.GetText((QByteArray(name) + ".Caption").constData(), dutch), this);
    box->setObjectName(QLatin1String(name));
    return box;
  };
  FCbPrinted = check("cbPrinted", "Afgedrukt");
  FCbCompleted = check("cbCompleted", "Compleet");
  FCbDisqualified = check("cbDisqualified", "Gedisqualificeerd");
  FEdShootOff = new QLineEdit(this);
  FEdShootOff->setObjectName(QStringLiteral("edShootOff"));
  FEdShootOff->setMaxLength(5);
  SetDecimalOnly(FEdShootOff);
  FEdRemarks = new QLineEdit(this);
  FEdRemarks->setObjectName(QStringLiteral("edRemarks"));
  FEdRemarks->setMaxLength(10);

  auto *fields = new QFormLayout;
  fields->addRow(FCbPrinted);
  fields->addRow(FCbCompleted);
  fields->addRow(FCbDisqualified);
  const auto label = [this](const char *name, const char *dutch, QWidget *buddy)
  {
    auto *label = new QLabel(KTexts.GetText((QByteArray(name) + ".Caption").constData(), dutch), this);
    label->setObjectName(QLatin1String(name));
    label->setBuddy(buddy);
    return label;
  };
  fields->addRow(label("lblShootOff", "Shoot Off", FEdShootOff), FEdShootOff);
  fields->addRow(label("lblRemarks", "Opmerkingen", FEdRemarks), FEdRemarks);

  auto *btnOk = new QPushButton(KTexts.GetText("btnOk.Caption", ">general.Ok"), this);
  btnOk->setObjectName(QStringLiteral("btnOk"));
  // As the default button, OK also responds to Enter.
  btnOk->setDefault(true);
  auto *btnCancel = new QPushButton(KTexts.GetText("btnCancel.Caption", ">general.Cancel"), this);
  btnCancel->setObjectName(QStringLiteral("btnCancel"));
  connect(btnOk, &QPushButton::clicked, this, &TfrmResultEditOptions::btnOkClick);
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
  auto *buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(btnOk);
  buttons->addWidget(btnCancel);
  auto *layout = new QVBoxLayout(this);
  layout->addLayout(fields);
  layout->addStretch();
  layout->addLayout(buttons);

  FCbPrinted->setChecked(FTotal.GetPrinted());
  FCbCompleted->setChecked(FTotal.GetCompleted());
  // Only tstDisqualified shows as checked, and unchecking writes tstNormal on OK whatever state
  // the total had before.
  FCbDisqualified->setChecked(FTotal.GetTotalState() == tstDisqualified);
  // A null shoot-off shows as an empty field. Emptying the field on OK makes it null again.
  FEdShootOff->setText(FTotal.IsShootOffNull()
                           ? QString()
                           : FormatFloat(QStringLiteral("#0.#"), FTotal.GetShootOff(), UserFormatSettings()));
  FEdRemarks->setText(FTotal.GetRemarks());
}

void TfrmResultEditOptions::btnOkClick()
{
  FTotal.SetPrinted(FCbPrinted->isChecked());
  FTotal.SetCompleted(FCbCompleted->isChecked());
  FTotal.SetTotalState(FCbDisqualified->isChecked() ? tstDisqualified : tstNormal);
  // Surrounding spaces are dropped before the test, so a field of only spaces also clears the
  // shoot-off.
  const QString shootOff = FEdShootOff->text().trimmed();
  if (shootOff.isEmpty())
    FTotal.ClearShootOff();
  else
  {
    double value = 0.0;
    // A text that is no number keeps the value the total had.
    if (TryStrToFloat(shootOff, value, UserFormatSettings()))
      FTotal.SetShootOff(value);
  }
  // Remarks are cut to 10 characters, the same limit as the field's maximum length.
  FTotal.SetRemarks(FEdRemarks->text().left(10));
  // Accept is reached only after every field has been written to the total.
  accept();
}
