/*
 * Edits one shot in place: the constructor builds number, score, two offset fields and an
 * inner-ten box and fills them from the shot in the user's number format, and Execute shows it
 * modally. btnOkClick parses the fields and writes into the shot only after all of them parse; the
 * shot number is shown but never read back.
 */
#include "entry/ui/shot_edit_form.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/language_lazy_value_lookup.h"
#include "app/message_boxes.h"
#include "app/ui/key_filters.h"
#include "framework/number_format.h"
#include "scoring/shot_item.h"

namespace
{
const TLanguageLazyValueLookup KTexts(QStringLiteral("forms.ShotEdit"));
} // namespace

bool TfrmShotEdit::Execute(int shotNumber, TShotItem &shot)
{
  TfrmShotEdit form(shotNumber, shot);
  return form.exec() == QDialog::Accepted;
}

TfrmShotEdit::TfrmShotEdit(int shotNumber, TShotItem &shot, QWidget *parent) : QDialog(parent), FShot(shot)
{
  setObjectName(QStringLiteral("frmShotEdit"));
  setWindowTitle(KTexts.GetText(QStringLiteral("Caption"), "Schot"));
  FMessageInvalidNumber = KTexts.GetText(QStringLiteral("MessageInvalidNumber"), "Ongeldig getal");
  // Builds a named line edit with a length limit, for each of the four fields.
  const auto edit = [this](const char *name, int maxLength)
  {
    auto *edit = new QLineEdit(this);
    edit->setObjectName(QLatin1String(name));
    edit->setMaxLength(maxLength);
    return edit;
  };
  FEdNumber = edit("edNumber", 8);
  SetDigitsOnly(FEdNumber);
  FEdScore = edit("edScore", 5);
  SetDecimalOnly(FEdScore);
  FEdXOffset = edit("edXOffset", 8);
  SetDecimalOnly(FEdXOffset, true);
  FEdYOffset = edit("edYOffset", 8);
  SetDecimalOnly(FEdYOffset, true);
  FCbInnerTen =
      new QCheckBox(KTexts.GetText(QStringLiteral("cbInnerTen.Caption"), ">general.InnerTen"), this);
  FCbInnerTen->setObjectName(QStringLiteral("cbInnerTen"));

  auto *fields = new QFormLayout;
  const struct
  {
    const char *Label;
    const char *Dutch;
    QLineEdit *Edit;
  } rows[] = {{"lblNumber", ">general.Number", FEdNumber},
              {"lblScore", "Score", FEdScore},
              {"lblXOffset", "X-offset", FEdXOffset},
              {"lblYOffset", "Y-offset", FEdYOffset}};
  for (const auto &row : rows)
  {
    auto *label =
        new QLabel(KTexts.GetText(QLatin1String(row.Label) + QStringLiteral(".Caption"), row.Dutch), this);
    label->setObjectName(QLatin1String(row.Label));
    label->setBuddy(row.Edit);
    fields->addRow(label, row.Edit);
  }
  fields->addRow(FCbInnerTen);

  auto *btnOk = new QPushButton(KTexts.GetText(QStringLiteral("btnOk.Caption"), ">general.Ok"), this);
  btnOk->setObjectName(QStringLiteral("btnOk"));
  btnOk->setDefault(true);
  auto *btnCancel =
      new QPushButton(KTexts.GetText(QStringLiteral("btnCancel.Caption"), ">general.Cancel"), this);
  btnCancel->setObjectName(QStringLiteral("btnCancel"));
  connect(btnOk, &QPushButton::clicked, this, &TfrmShotEdit::btnOkClick);
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
  auto *buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(btnOk);
  buttons->addWidget(btnCancel);
  auto *layout = new QVBoxLayout(this);
  layout->addLayout(fields);
  layout->addStretch();
  layout->addLayout(buttons);

  const TFormatSettings user = UserFormatSettings();
  FEdNumber->setText(IntToStr(shotNumber));
  // The score shows one decimal: 9.5 as "9.5", 10 as "10.0".
  FEdScore->setText(FormatFloat(QStringLiteral("###0.0"), FShot.Value, user));
  // A shot without a position shows no offsets rather than a made-up 0, 0.
  if (!FShot.NoPosition)
  {
    // The offsets show up to four decimals, with none when they are whole.
    FEdXOffset->setText(FormatFloat(QStringLiteral("###0.####"), FShot.XOffset, user));
    FEdYOffset->setText(FormatFloat(QStringLiteral("###0.####"), FShot.YOffset, user));
  }
  FCbInnerTen->setChecked(FShot.InnerTen);
}

void TfrmShotEdit::btnOkClick()
{
  const TFormatSettings user = UserFormatSettings();
  double value = 0.0;
  double x = 0.0;
  double y = 0.0;
  const QString xText = FEdXOffset->text().trimmed();
  const QString yText = FEdYOffset->text().trimmed();
  // Only both offsets blank means no position; if just one is blank, it still goes through
  // parsing.
  const bool noPosition = xText.isEmpty() && yText.isEmpty();
  QLineEdit *invalid = nullptr;
  // The fields are checked in order and the first bad one gets the focus; the score must parse and
  // must not be negative.
  if (!TryStrToFloat(FEdScore->text().trimmed(), value, user) || value < 0)
    invalid = FEdScore;
  else if (!noPosition && !TryStrToFloat(xText, x, user))
    invalid = FEdXOffset;
  else if (!noPosition && !TryStrToFloat(yText, y, user))
    invalid = FEdYOffset;
  if (invalid)
  {
    ShowErrorMessage(FMessageInvalidNumber);
    invalid->setFocus();
    // The dialog stays open and the shot is unchanged.
    return;
  }
  FShot.SetValue(value);
  // Blank offsets clear the shot's position instead of setting 0, 0.
  if (noPosition)
    FShot.ClearPosition();
  else
  {
    FShot.SetXOffset(x);
    FShot.SetYOffset(y);
  }
  FShot.InnerTen = FCbInnerTen->isChecked();
  accept();
}
