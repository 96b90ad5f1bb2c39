/*
 * Asks in a modal dialog for a range of rounds and a mandatory flag. Execute loads the caller's
 * values with SetValues, runs the dialog, and copies Values() back only when btnOkClick has
 * accepted. It accepts only if both bounds parse as integers. The weeks button fills the range
 * with 1 up to the ISO week count of the year of FToday.
 */
#include "setup/ui/prepare_competition_rounds_form.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/language_lazy_value_lookup.h"
#include "app/message_boxes.h"
#include "app/ui/dialog_buttons.h"
#include "app/ui/form_storage.h"
#include "app/ui/key_filters.h"
#include "framework/number_format.h"

namespace
{
const TLanguageLazyValueLookup KTexts(QStringLiteral("forms.PrepareCompetitionRounds"));

// Trims the text and converts it to an integer. It returns false for empty or non-numeric text,
// and value then holds 0. btnOkClick uses only the result, not the value.
bool ReadBound(const QLineEdit &edit, int &value)
{
  bool ok = false;
  value = edit.text().trimmed().toInt(&ok);
  return ok;
}
} // namespace

TfrmPrepareCompetitionRounds::TfrmPrepareCompetitionRounds(QWidget *parent)
    : QDialog(parent), FToday([] { return QDate::currentDate(); })
{
  setObjectName(QStringLiteral("frmPrepareCompetitionRounds"));
  setWindowTitle(KTexts.GetText(QStringLiteral("Caption"), QStringLiteral("Uitbreiden competitie ronden")));

  const auto edit = [this](const char *name)
  {
    auto *result = new QLineEdit(this);
    result->setObjectName(QLatin1String(name));
    // Two characters at most, so a bound cannot go above 99.
    result->setMaxLength(2);
    result->setMaximumWidth(50);
    SetDigitsOnly(result);
    return result;
  };
  FEdRoundFrom = edit("edRoundFrom");
  FEdRoundTo = edit("edRoundTo");
  // Each caption is looked up as the name followed by ".Caption", with the Dutch text as fallback.
  const auto label = [this](const char *name, const char *dutch, QWidget *buddy)
  {
    auto *result = new QLabel(
        KTexts.GetText(QLatin1String(name) + QStringLiteral(".Caption"), QString::fromUtf8(dutch)), this);
    result->setObjectName(QLatin1String(name));
    result->setBuddy(buddy);
    return result;
  };
  // The range label has no buddy; it heads the grid across all five columns.
  auto *range = label("lblSetRoundRange", "Geef ronden bereik op", nullptr);
  FCbMandatory = new QCheckBox(
      KTexts.GetText(QStringLiteral("cbMandatory.Caption"), QStringLiteral(">general.Mandatory")), this);
  FCbMandatory->setObjectName(QStringLiteral("cbMandatory"));
  FBtnWeeks = new QPushButton(KTexts.GetText(QStringLiteral("btnWeeks.Caption"), QStringLiteral("Weken")), this);
  FBtnWeeks->setObjectName(QStringLiteral("btnWeeks"));
  // Not auto-default, so Enter in an edit does not press the weeks button.
  FBtnWeeks->setAutoDefault(false);
  connect(FBtnWeeks, &QPushButton::clicked, this, [this] { btnWeeksClick(); });

  auto *grid = new QGridLayout;
  grid->addWidget(range, 0, 0, 1, 5);
  grid->addWidget(label("lblRoundFrom", "Van nummer", FEdRoundFrom), 1, 0);
  grid->addWidget(FEdRoundFrom, 1, 1);
  grid->addWidget(label("lblRoundTo", "tot en met", FEdRoundTo), 1, 2);
  grid->addWidget(FEdRoundTo, 1, 3);
  grid->addWidget(FBtnWeeks, 1, 4);
  grid->addWidget(FCbMandatory, 2, 0, 1, 5);
  auto *layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addStretch();
  layout->addLayout(NewOkCancelRow(*this, KTexts, [this] { btnOkClick(); }).Row);

  auto *storage = new TVnFormStorage(this);
  InitFormStorage(*storage, true);

  // Read now, so that the language files list them.
  FRoundFromError = KTexts.GetText(QStringLiteral("RoundFromNotANumber"),
                                   QStringLiteral("Het eerste rondenummer is geen getal."));
  FRoundToError = KTexts.GetText(QStringLiteral("RoundToNotANumber"),
                                 QStringLiteral("Het laatste rondenummer is geen getal."));
}

bool TfrmPrepareCompetitionRounds::Execute(TPrepareCompetitionRounds &values)
{
  TfrmPrepareCompetitionRounds form(QApplication::activeWindow());
  form.SetValues(values);
  if (form.exec() != QDialog::Accepted)
    return false;
  values = form.Values();
  return true;
}

void TfrmPrepareCompetitionRounds::SetValues(const TPrepareCompetitionRounds &values)
{
  FEdRoundFrom->setText(IntToStr(values.RoundFrom));
  FEdRoundTo->setText(IntToStr(values.RoundTo));
  FCbMandatory->setChecked(values.Mandatory);
}

TPrepareCompetitionRounds TfrmPrepareCompetitionRounds::Values() const
{
  TPrepareCompetitionRounds values;
  // A field that StrToIntDef cannot read gives 1.
  values.RoundFrom = StrToIntDef(FEdRoundFrom->text(), 1);
  values.RoundTo = StrToIntDef(FEdRoundTo->text(), 1);
  values.Mandatory = FCbMandatory->isChecked();
  return values;
}

void TfrmPrepareCompetitionRounds::btnWeeksClick()
{
  FEdRoundFrom->setText(QStringLiteral("1"));
  // Sets the range from 1 to the ISO week count of today's year, which is 52 or 53; for a year
  // with 53 weeks the edits read 1 and 53.
  FEdRoundTo->setText(IntToStr(IsoWeeksInYear(FToday())));
}

void TfrmPrepareCompetitionRounds::btnOkClick()
{
  // A silent 1 for an empty bound would generate a range nobody asked for.
  int value = 0;
  QStringList errors;
  // Both bounds are checked before reporting, so two bad fields give both messages, one per line,
  // and the dialog stays open.
  if (!ReadBound(*FEdRoundFrom, value))
    errors << FRoundFromError;
  if (!ReadBound(*FEdRoundTo, value))
    errors << FRoundToError;
  if (!errors.isEmpty())
  {
    ShowErrorMessage(errors.join(QStringLiteral("\r\n")));
    return;
  }
  accept();
}
