#include "masterdata/ui/target_ring_form.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "app/language_lazy_value_lookup.h"
#include "app/message_boxes.h"
#include "app/ui/dialog_buttons.h"
#include "app/ui/form_storage.h"
#include "framework/number_format.h"
#include "masterdata/ui/color_swatch.h"
#include "model/target_ring_bo.h"

namespace
{
const TLanguageLazyValueLookup KTexts(QStringLiteral("forms.TargetRing"));
} // namespace

bool EditTargetRing(TTargetRingBO &ring)
{
  TfrmTargetRing form(ring);
  return form.exec() == QDialog::Accepted;
}

TfrmTargetRing::TfrmTargetRing(TTargetRingBO &ring, QWidget *parent) : QDialog(parent), FRing(ring)
{
  setObjectName(QStringLiteral("frmTargetRing"));
  setWindowTitle(KTexts.GetText(QStringLiteral("Caption"), QStringLiteral("Ring")));

  const auto edit = [this](const char *name)
  {
    auto *edit = new QLineEdit(this);
    edit->setObjectName(QLatin1String(name));
    return edit;
  };
  const auto check = [this](const char *name, const char *dutch)
  {
    auto *box = new QCheckBox(
        KTexts.GetText(QLatin1String(name) + QStringLiteral(".Caption"), QString::fromUtf8(dutch)), this);
    box->setObjectName(QLatin1String(name));
    return box;
  };
  FEdRingNumber = edit("edRingNumber");
  FCbTextVisible = check("cbTextVisible", "Tekst ring tonen");
  FCbRingVisible = check("cbRingVisible", "Ring zichtbaar");
  FEdRingWidth = edit("edRingWidth");
  FCbFilled = check("cbFilled", "Gevuld");
  FRingColor = new TColorSwatch(QStringLiteral("edRingColor"), QStringLiteral("btnRingColor"), this);
  FTextColor = new TColorSwatch(QStringLiteral("edTextColor"), QStringLiteral("btnTextColor"), this);
  FEdTextOffset = edit("edTextOffset");

  auto *fields = new QFormLayout;
  const auto label = [this](const char *name, const char *dutch, QWidget *buddy)
  {
    auto *label = new QLabel(
        KTexts.GetText(QLatin1String(name) + QStringLiteral(".Caption"), QString::fromUtf8(dutch)), this);
    label->setObjectName(QLatin1String(name));
    label->setBuddy(buddy);
    return label;
  };
  fields->addRow(label("lblRingNumber", "Ring nummer", FEdRingNumber), FEdRingNumber);
  fields->addRow(QString(), FCbTextVisible);
  fields->addRow(QString(), FCbRingVisible);
  fields->addRow(label("lblRingWidth", "Ring breedte", FEdRingWidth), FEdRingWidth);
  fields->addRow(QString(), FCbFilled);
  fields->addRow(label("lblRingColor", "Kleur ring", FRingColor->Edit()), FRingColor);
  fields->addRow(label("lblTextColor", "Kleur tekst", FTextColor->Edit()), FTextColor);
  fields->addRow(label("lblTextOffset", "Tekst afstand", FEdTextOffset), FEdTextOffset);

  QHBoxLayout *buttons = NewOkCancelRow(*this, KTexts, [this] { btnOkClick(); }).Row;
  auto *layout = new QVBoxLayout(this);
  layout->addLayout(fields);
  layout->addStretch();
  layout->addLayout(buttons);

  FFormStorage = new TVnFormStorage(this);
  InitFormStorage(*FFormStorage, true);

  const TFormatSettings user = UserFormatSettings();
  FEdRingNumber->setText(IntToStr(FRing.GetRingNumber()));
  FCbTextVisible->setChecked(FRing.GetTextVisible());
  FCbRingVisible->setChecked(FRing.GetRingVisible());
  FCbFilled->setChecked(FRing.GetFilled());
  FEdRingWidth->setText(FormatFloat(QStringLiteral("#0.##"), FRing.GetRingWidth(), user));
  FEdTextOffset->setText(FormatFloat(QStringLiteral("#0.##"), FRing.GetTextOffset(), user));
  FRingColor->SetColor(FRing.GetRingColor());
  FTextColor->SetColor(FRing.GetTextColor());
}

void TfrmTargetRing::btnOkClick()
{
  const TFormatSettings user = UserFormatSettings();
  const int ringNumber = StrToInt(FEdRingNumber->text());
  const double ringWidth = StrToFloat(FEdRingWidth->text(), user);
  const double textOffset = StrToFloat(FEdTextOffset->text(), user);
  // The drawing and the live site divide by the width.
  if (ringWidth <= 0)
  {
    ShowWarningMessage(KTexts.GetText(QStringLiteral("RingWidthMustBePositive"),
                                      QStringLiteral("De ringbreedte moet groter zijn dan 0.")));
    FEdRingWidth->setFocus();
    return;
  }
  FRing.SetRingNumber(ringNumber);
  FRing.SetTextVisible(FCbTextVisible->isChecked());
  FRing.SetRingVisible(FCbRingVisible->isChecked());
  FRing.SetRingWidth(ringWidth);
  FRing.SetFilled(FCbFilled->isChecked());
  FRing.SetRingColor(FRingColor->Color());
  FRing.SetTextColor(FTextColor->Color());
  FRing.SetTextOffset(textOffset);
  accept();
}
