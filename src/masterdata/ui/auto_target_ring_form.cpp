/*
 * A dialog that edits a TAutoTargetRingSettings in place. The constructor shows the four current
 * values as text, and OK parses all four back and writes them into the caller's struct before
 * accepting. The struct is held by reference, so it must outlive the dialog. Cancel leaves it
 * untouched. Both directions use the user's format settings, so a width shown with that user's
 * decimal separator parses back the same way.
 */
#include "masterdata/ui/auto_target_ring_form.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "app/language_lazy_value_lookup.h"
#include "app/ui/dialog_buttons.h"
#include "app/ui/form_storage.h"
#include "framework/number_format.h"
#include "masterdata/target_rings.h"

namespace
{
const TLanguageLazyValueLookup KTexts(QStringLiteral("forms.AutoTargetRing"));
} // namespace

bool ExecuteAutoTargetRing(TAutoTargetRingSettings &settings)
{
  TfrmAutoTargetRing form(settings);
  return form.exec() == QDialog::Accepted;
}

// FSettings binds to the caller's struct; nothing is copied until OK succeeds.
TfrmAutoTargetRing::TfrmAutoTargetRing(TAutoTargetRingSettings &settings, QWidget *parent)
    : QDialog(parent), FSettings(settings)
{
  setObjectName(QStringLiteral("frmAutoTargetRing"));
  setWindowTitle(KTexts.GetText(QStringLiteral("Caption"), QStringLiteral("Automatisch ring indeling")));

  auto *fields = new QFormLayout;
  // Builds one label and edit pair and adds it as a form row. The label text comes from the
  // language lookup with the Dutch text as fallback, and the buddy makes the label's mnemonic move
  // focus to the edit. The rows appear in call order: from number, width, step, to number.
  const auto row = [this, fields](const char *labelName, const char *dutch, const char *editName)
  {
    auto *edit = new QLineEdit(this);
    edit->setObjectName(QLatin1String(editName));
    auto *label = new QLabel(
        KTexts.GetText(QLatin1String(labelName) + QStringLiteral(".Caption"), QString::fromUtf8(dutch)),
        this);
    label->setObjectName(QLatin1String(labelName));
    label->setBuddy(edit);
    fields->addRow(label, edit);
    return edit;
  };
  FEdFromRingNumber = row("lblFromRingNumber", "Vanaf ring nummer", "edFromRingNumber");
  FEdFromRingWidth = row("lblFromRingWidth", "Ring breedte", "edFromRingWidth");
  FEdStepSize = row("lblStepSize", "Stap grootte", "edStepSize");
  FEdToRingNumber = row("lblToRingNumber", "Tot en met ring nummer", "edToRingNumber");

  QHBoxLayout *buttons = NewOkCancelRow(*this, KTexts, [this] { btnOkClick(); }).Row;
  auto *layout = new QVBoxLayout(this);
  layout->addLayout(fields);
  layout->addStretch();
  layout->addLayout(buttons);

  FFormStorage = new TVnFormStorage(this);
  InitFormStorage(*FFormStorage, true);

  const TFormatSettings user = UserFormatSettings();
  FEdFromRingNumber->setText(IntToStr(FSettings.FromRingNumber));
  // The widths use the "#0.##" pattern, so they appear with at most two decimals.
  FEdFromRingWidth->setText(FormatFloat(QStringLiteral("#0.##"), FSettings.FromRingWidth, user));
  FEdStepSize->setText(FormatFloat(QStringLiteral("#0.##"), FSettings.StepSize, user));
  FEdToRingNumber->setText(IntToStr(FSettings.ToRingNumber));
}

void TfrmAutoTargetRing::btnOkClick()
{
  // This is the same format the constructor used, so the text it wrote parses back under the same
  // decimal separator.
  const TFormatSettings user = UserFormatSettings();
  TAutoTargetRingSettings read;
  read.FromRingNumber = StrToInt(FEdFromRingNumber->text());
  read.FromRingWidth = StrToFloat(FEdFromRingWidth->text(), user);
  read.StepSize = StrToFloat(FEdStepSize->text(), user);
  read.ToRingNumber = StrToInt(FEdToRingNumber->text());
  FSettings = read;
  accept();
}
