/*
 * A modal dialog that asks for a first and last lane number. It has two digit-only edits of at
 * most five characters each. Execute puts the caller's values into the edits with SetRange, runs
 * the dialog, and on OK reads them back through LaneFrom and LaneTo. On cancel the caller's values
 * are left as they were.
 */
#include "setup/ui/program_lane_range_form.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "app/language_lazy_value_lookup.h"
#include "app/ui/dialog_buttons.h"
#include "app/ui/form_storage.h"
#include "app/ui/key_filters.h"
#include "framework/number_format.h"

namespace
{
const TLanguageLazyValueLookup KTexts(QStringLiteral("forms.ProgramLaneRange"));
} // namespace

TfrmProgramLaneRange::TfrmProgramLaneRange(QWidget *parent) : QDialog(parent)
{
  setObjectName(QStringLiteral("frmProgramLaneRange"));
  setWindowTitle(KTexts.GetText(QStringLiteral("Caption"), QStringLiteral("Baan bereik")));
  const auto edit = [this](const char *name)
  {
    auto *result = new QLineEdit(this);
    result->setObjectName(QLatin1String(name));
    // Five characters at most, so any number typed into the field fits in an int.
    result->setMaxLength(5);
    SetDigitsOnly(result);
    return result;
  };
  FEdLaneFrom = edit("edLaneFrom");
  FEdLaneTo = edit("edLaneTo");
  const auto label = [this](const char *name, const char *dutch, QWidget *buddy)
  {
    auto *result = new QLabel(
        KTexts.GetText(QLatin1String(name) + QStringLiteral(".Caption"), QString::fromUtf8(dutch)), this);
    result->setObjectName(QLatin1String(name));
    result->setBuddy(buddy);
    return result;
  };
  auto *fields = new QGridLayout;
  // The heading label spans all four columns and has no buddy.
  fields->addWidget(label("lblLaneRange", "Geef aantal banen op", nullptr), 0, 0, 1, 4);
  fields->addWidget(label("lblLaneFrom", "Van baan", FEdLaneFrom), 1, 0);
  fields->addWidget(FEdLaneFrom, 1, 1);
  fields->addWidget(label("lblLaneTo", "tot en met", FEdLaneTo), 1, 2);
  fields->addWidget(FEdLaneTo, 1, 3);

  // OK accepts at once. The values are read only after the dialog closes, in Execute, and nothing
  // here compares from with to.
  QHBoxLayout *buttons = NewOkCancelRow(*this, KTexts, [this] { accept(); }).Row;
  auto *layout = new QVBoxLayout(this);
  layout->addLayout(fields);
  layout->addStretch();
  layout->addLayout(buttons);

  auto *storage = new TVnFormStorage(this);
  InitFormStorage(*storage, true);
}

bool TfrmProgramLaneRange::Execute(int &laneFrom, int &laneTo)
{
  TfrmProgramLaneRange form(QApplication::activeWindow());
  // The range is set before exec, so the dialog opens showing the caller's current values.
  form.SetRange(laneFrom, laneTo);
  if (form.exec() != QDialog::Accepted)
    return false;
  laneFrom = form.LaneFrom();
  laneTo = form.LaneTo();
  return true;
}

void TfrmProgramLaneRange::SetRange(int laneFrom, int laneTo)
{
  FEdLaneFrom->setText(IntToStr(laneFrom));
  FEdLaneTo->setText(IntToStr(laneTo));
}

int TfrmProgramLaneRange::LaneFrom() const
{
  // An empty or non-numeric field gives 1 rather than 0; for example, clearing the field and
  // pressing OK gives lane 1.
  return StrToIntDef(FEdLaneFrom->text(), 1);
}

int TfrmProgramLaneRange::LaneTo() const
{
  return StrToIntDef(FEdLaneTo->text(), 1);
}
