/*
 * Shows a modal dialog in which the previous total, average and round count of a period total are
 * edited. The edits start from the texts PeriodHistoryTexts makes of the period total, and an
 * event filter on the three edits decides which typed keys reach them. OK applies the texts to the
 * period total and stores it, and the dialog is accepted only when both steps succeed; otherwise
 * the error is shown and the dialog stays open.
 */
#include "entry/ui/period_history_form.h"

#include <QApplication>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/database.h"
#include "app/language_lazy_value_lookup.h"
#include "app/message_boxes.h"
#include "app/ui/dialog_buttons.h"
#include "entry/participants_long_competition.h"
#include "framework/exceptions.h"
#include "framework/number_format.h"
#include "model/period_total_bo.h"

namespace
{
const TLanguageLazyValueLookup KTexts(QStringLiteral("forms.PeriodHistory"));

// A key that types nothing printable (arrows, Backspace, Tab, shortcuts).
bool IsControlKey(const QKeyEvent &key)
{
  const QString text = key.text();
  // Keys with Ctrl or Alt count as control keys too, so shortcuts pass through the filter instead
  // of being rejected as non-digits.
  return text.isEmpty() || text.at(0).category() == QChar::Other_Control ||
         (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier));
}
} // namespace

bool TfrmPeriodHistory::Execute(TPeriodTotalBO &periodTotal)
{
  TfrmPeriodHistory form(periodTotal, QApplication::activeWindow());
  // The dialog lives on the stack with the active window as parent, and the result is true only
  // when OK succeeded.
  return form.exec() == QDialog::Accepted;
}

TfrmPeriodHistory::TfrmPeriodHistory(TPeriodTotalBO &periodTotal, QWidget *parent)
    : QDialog(parent), FPeriodTotal(periodTotal)
{
  setObjectName(QStringLiteral("frmPeriodHistory"));
  setWindowTitle(KTexts.GetText(QStringLiteral("Caption"), QStringLiteral("Historie")));
  const auto newEdit = [this](const char *name, int maxLength)
  {
    auto *edit = new QLineEdit(this);
    edit->setObjectName(QLatin1String(name));
    edit->setMaxLength(maxLength);
    // The edit is as wide as maxLength plus two digits, plus 16 pixels; with a digit width of 7
    // and maxLength 4 that is 7 * 6 + 16 = 58 pixels.
    edit->setMaximumWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("0")) * (maxLength + 2) + 16);
    edit->installEventFilter(this);
    return edit;
  };
  const auto newLabel = [this](const char *name, const char *caption)
  {
    auto *label = new QLabel(this);
    label->setObjectName(QLatin1String(name));
    label->setText(
        KTexts.GetText(QLatin1String(name) + QStringLiteral(".Caption"), QString::fromUtf8(caption)));
    return label;
  };
  FLblTotal = newLabel("lblPreviousTotal", "Vorig totaal");
  FLblAverage = newLabel("lblPreviousAverage", "Vorig gemiddelde");
  FLblRounds = newLabel("lblPreviousRounds", "Vorig aantal ronden");
  FTotal = newEdit("edPreviousTotal", 4);
  FAverage = newEdit("edPreviousAverage", 6);
  FRounds = newEdit("edPreviousRounds", 3);
  FLblTotal->setBuddy(FTotal);
  FLblAverage->setBuddy(FAverage);
  FLblRounds->setBuddy(FRounds);

  const TPeriodHistoryTexts texts = PeriodHistoryTexts(periodTotal);
  FTotal->setText(texts.Total);
  FAverage->setText(texts.Average);
  FRounds->setText(texts.RoundCount);

  auto *fields = new QFormLayout;
  fields->addRow(FLblTotal, FTotal);
  fields->addRow(FLblAverage, FAverage);
  fields->addRow(FLblRounds, FRounds);
  TOkCancelRow buttons = NewOkCancelRow(*this, KTexts, [this] { btnOkClick(); });
  FBtnOk = buttons.Ok;
  auto *layout = new QVBoxLayout(this);
  layout->addLayout(fields);
  layout->addStretch(1);
  layout->addLayout(buttons.Row);
}

bool TfrmPeriodHistory::eventFilter(QObject *watched, QEvent *event)
{
  if (event->type() != QEvent::KeyPress || (watched != FTotal && watched != FAverage && watched != FRounds))
    return QDialog::eventFilter(watched, event);
  const auto *key = static_cast<QKeyEvent *>(event);
  if (IsControlKey(*key))
    return QDialog::eventFilter(watched, event);
  const QChar typed = key->text().at(0);
  if (watched != FAverage)
    return !(typed.isDigit() && typed.unicode() < 128);
  const QChar separator = UserDecimalSeparator();
  const std::optional<QChar> accepted =
      PeriodAverageKey(FAverage->text(), FAverage->cursorPosition(), typed, separator);
  // An empty result rejects the key; a different character is inserted in its place and the typed
  // key swallowed; the same character lets the key through.
  if (!accepted)
    return true;
  if (*accepted != typed)
  {
    // "," and "." both stand for the user's separator.
    FAverage->insert(QString(*accepted));
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

void TfrmPeriodHistory::btnOkClick()
{
  try
  {
    QString error;
    if (!ApplyPeriodHistoryTexts(FPeriodTotal, FTotal->text(), FAverage->text(), FRounds->text(), error))
      throw Exception(error);
    StorePeriodTotal(VnDatabase().GetConnection(), FPeriodTotal);
  }
  catch (const Exception &error)
  {
    ShowExceptionMessage(error);
    return;
  }
  accept();
}
