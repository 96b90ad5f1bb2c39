/*
 * Builds the league monitor's launch dialog from the shared view-method box and run buttons, and
 * keeps its screen-mode choice in form storage. The constructor registers both radio states with
 * defaults, restores them and applies the stored mode. Run opens the monitor and accepts the
 * dialog, while Close rejects it. Either way the destructor writes both radio states back, so the
 * next dialog starts from the last choice.
 */
#include "displays/ui/run_liga_monitor_form.h"

#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/language_lazy_value_lookup.h"
#include "app/ui/form_storage.h"
#include "displays/ui/liga_monitor_form.h"
#include "displays/ui/run_form_parts.h"

namespace
{
const TLanguageLazyValueLookup KTexts(QStringLiteral("forms.RunLigaMonitor"));
} // namespace

TfrmRunLigaMonitor::TfrmRunLigaMonitor(QWidget *parent) : QDialog(parent)
{
  setObjectName(QStringLiteral("frmRunLigaMonitor"));
  setWindowTitle(KTexts.GetText(QStringLiteral("Caption"), QStringLiteral("Liga monitor")));
  const TViewMethodBox viewMethod = MakeViewMethodBox(this, KTexts);
  rbViewMethodNormal = viewMethod.Normal;
  rbViewMethodFull = viewMethod.Full;
  const TRunButtons buttons = MakeRunButtons(this, KTexts);
  btnRun = buttons.Run;
  btnClose = buttons.Close;
  auto *layout = new QVBoxLayout(this);
  layout->addWidget(viewMethod.Box);
  layout->addLayout(buttons.Row);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  connect(btnRun, &QPushButton::clicked, this, &TfrmRunLigaMonitor::btnRunClick);
  connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);

  FFormStorage = new TVnFormStorage(this);
  InitFormStorage(*FFormStorage, false);
  FFormStorage->AddStoredValue(QStringLiteral("rbViewMethodNormal.Checked"), false);
  FFormStorage->AddStoredValue(QStringLiteral("rbViewMethodFull.Checked"), true);
  FFormStorage->RestoreStoredValues();
  // Only the Normal button is set from storage. If the stored value is false, the box keeps
  // whatever MakeViewMethodBox checked.
  if (FFormStorage->StoredValue(QStringLiteral("rbViewMethodNormal.Checked")).toBool())
    rbViewMethodNormal->setChecked(true);
}

TfrmRunLigaMonitor::~TfrmRunLigaMonitor()
{
  // This runs however the dialog ended, so a choice made before Close is kept as well.
  FFormStorage->SetStoredValue(QStringLiteral("rbViewMethodNormal.Checked"), rbViewMethodNormal->isChecked());
  FFormStorage->SetStoredValue(QStringLiteral("rbViewMethodFull.Checked"), rbViewMethodFull->isChecked());
  FFormStorage->SaveStoredValues();
}

void TfrmRunLigaMonitor::btnRunClick()
{
  // The monitor's full-screen flag is taken from the Full button, not from the stored value.
  ShowLigaMonitor(1, rbViewMethodFull->isChecked());
  accept();
}

void RunLigaMonitor()
{
  TfrmRunLigaMonitor form;
  form.exec();
}
