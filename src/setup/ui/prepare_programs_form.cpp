/*
 * Asks for a program range and a lane range in one modal dialog with two group boxes. The four
 * edits live in FEdits in the order program from, program to, lane from, lane to. The constructor,
 * SetSettings and Settings all index them in that order. OK accepts without any check, and Execute
 * copies Settings() back only on acceptance.
 */
#include "setup/ui/prepare_programs_form.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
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
const TLanguageLazyValueLookup KTexts(QStringLiteral("forms.PreparePrograms"));
} // namespace

TfrmPreparePrograms::TfrmPreparePrograms(QWidget *parent) : QDialog(parent)
{
  setObjectName(QStringLiteral("frmPreparePrograms"));
  setWindowTitle(KTexts.GetText(QStringLiteral("Caption"), QStringLiteral("Programma en baan bereik")));
  // Names follow the FEdits order; changing one order without the other gives fields the wrong
  // names.
  const char *names[4] = {"edProgramFrom", "edProgramTo", "edLaneFrom", "edLaneTo"};
  for (int i = 0; i < 4; ++i)
  {
    FEdits[i] = new QLineEdit(this);
    FEdits[i]->setObjectName(QLatin1String(names[i]));
    // Five characters at most, so a value cannot exceed 99999.
    FEdits[i]->setMaxLength(5);
    SetDigitsOnly(FEdits[i]);
  }
  const auto label = [this](QWidget *parent, const char *name, const char *dutch, QWidget *buddy)
  {
    auto *result = new QLabel(
        KTexts.GetText(QLatin1String(name) + QStringLiteral(".Caption"), QString::fromUtf8(dutch)), parent);
    result->setObjectName(QLatin1String(name));
    result->setBuddy(buddy);
    return result;
  };
  // Builds one titled box that holds, in a single row, the from-label, the from-edit, a "tot en
  // met" label and the to-edit. The labels are created inside the box and point to their edits.
  const auto group = [&](const char *name, const char *dutch, const char *fromName, const char *fromDutch,
                         QLineEdit *from, const char *toName, QLineEdit *to)
  {
    auto *box = new QGroupBox(
        KTexts.GetText(QLatin1String(name) + QStringLiteral(".Caption"), QString::fromUtf8(dutch)), this);
    box->setObjectName(QLatin1String(name));
    auto *grid = new QGridLayout(box);
    grid->addWidget(label(box, fromName, fromDutch, from), 0, 0);
    grid->addWidget(from, 0, 1);
    grid->addWidget(label(box, toName, "tot en met", to), 0, 2);
    grid->addWidget(to, 0, 3);
    return box;
  };
  auto *programs = group("gbPrograms", "Geef programma bereik op", "lblProgramFrom", "Van nummer", FEdits[0],
                         "lblProgramTo", FEdits[1]);
  auto *lanes =
      group("gbLanes", "Geef aantal banen op", "lblLaneFrom", "Van baan", FEdits[2], "lblLaneTo", FEdits[3]);

  // OK accepts directly; no range or order of values is checked here.
  QHBoxLayout *buttons = NewOkCancelRow(*this, KTexts, [this] { accept(); }).Row;
  auto *layout = new QVBoxLayout(this);
  layout->addWidget(programs);
  layout->addWidget(lanes);
  layout->addStretch();
  layout->addLayout(buttons);

  auto *storage = new TVnFormStorage(this);
  InitFormStorage(*storage, true);
}

bool TfrmPreparePrograms::Execute(TPrepareProgramsSettings &settings)
{
  TfrmPreparePrograms form(QApplication::activeWindow());
  form.SetSettings(settings);
  if (form.exec() != QDialog::Accepted)
    return false;
  settings = form.Settings();
  return true;
}

void TfrmPreparePrograms::SetSettings(const TPrepareProgramsSettings &settings)
{
  const int values[4] = {settings.ProgramFrom, settings.ProgramTo, settings.LaneFrom, settings.LaneTo};
  for (int i = 0; i < 4; ++i)
    FEdits[i]->setText(IntToStr(values[i]));
}

TPrepareProgramsSettings TfrmPreparePrograms::Settings() const
{
  TPrepareProgramsSettings settings;
  // Each field that StrToIntDef cannot read, such as an empty one, becomes 1.
  settings.ProgramFrom = StrToIntDef(FEdits[0]->text(), 1);
  settings.ProgramTo = StrToIntDef(FEdits[1]->text(), 1);
  settings.LaneFrom = StrToIntDef(FEdits[2]->text(), 1);
  settings.LaneTo = StrToIntDef(FEdits[3]->text(), 1);
  return settings;
}
