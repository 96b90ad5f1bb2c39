#include "displays/ui/run_liga_monitor_form.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/language_lazy_value_lookup.h"
#include "app/ui/form_storage.h"
#include "displays/ui/liga_monitor_form.h"

namespace
{
const TLanguageLazyValueLookup KTexts(QStringLiteral("forms.RunLigaMonitor"));
} // namespace

TfrmRunLigaMonitor::TfrmRunLigaMonitor(QWidget *parent) : QDialog(parent)
{
  setObjectName(QStringLiteral("frmRunLigaMonitor"));
  setWindowTitle(KTexts.GetText(QStringLiteral("Caption"), QStringLiteral("Liga monitor")));
  auto *gbViewMethod =
      new QGroupBox(KTexts.GetText(QStringLiteral("gbViewMethod.Caption"), QStringLiteral("Scherm methode")), this);
  gbViewMethod->setObjectName(QStringLiteral("gbViewMethod"));
  rbViewMethodNormal = new QRadioButton(
      KTexts.GetText(QStringLiteral("rbViewMethodNormal.Caption"), QStringLiteral("Normaal")), gbViewMethod);
  rbViewMethodNormal->setObjectName(QStringLiteral("rbViewMethodNormal"));
  rbViewMethodFull = new QRadioButton(
      KTexts.GetText(QStringLiteral("rbViewMethodFull.Caption"), QStringLiteral("Volledig")), gbViewMethod);
  rbViewMethodFull->setObjectName(QStringLiteral("rbViewMethodFull"));
  rbViewMethodFull->setChecked(true);
  auto *viewLayout = new QVBoxLayout(gbViewMethod);
  viewLayout->addWidget(rbViewMethodNormal);
  viewLayout->addWidget(rbViewMethodFull);

  btnRun = new QPushButton(KTexts.GetText(QStringLiteral("btnRun.Caption"), QStringLiteral(">general.Start")), this);
  btnRun->setObjectName(QStringLiteral("btnRun"));
  btnRun->setDefault(true);
  btnClose =
      new QPushButton(KTexts.GetText(QStringLiteral("btnClose.Caption"), QStringLiteral(">general.Close")), this);
  btnClose->setObjectName(QStringLiteral("btnClose"));
  auto *buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(btnRun);
  buttons->addWidget(btnClose);
  auto *layout = new QVBoxLayout(this);
  layout->addWidget(gbViewMethod);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  connect(btnRun, &QPushButton::clicked, this, &TfrmRunLigaMonitor::btnRunClick);
  connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);

  FFormStorage = new TVnFormStorage(this);
  InitFormStorage(*FFormStorage, false);
  FFormStorage->AddStoredValue(QStringLiteral("rbViewMethodNormal.Checked"), false);
  FFormStorage->AddStoredValue(QStringLiteral("rbViewMethodFull.Checked"), true);
  FFormStorage->RestoreStoredValues();
  if (FFormStorage->StoredValue(QStringLiteral("rbViewMethodNormal.Checked")).toBool())
    rbViewMethodNormal->setChecked(true);
}

TfrmRunLigaMonitor::~TfrmRunLigaMonitor()
{
  FFormStorage->SetStoredValue(QStringLiteral("rbViewMethodNormal.Checked"), rbViewMethodNormal->isChecked());
  FFormStorage->SetStoredValue(QStringLiteral("rbViewMethodFull.Checked"), rbViewMethodFull->isChecked());
  FFormStorage->SaveStoredValues();
}

void TfrmRunLigaMonitor::btnRunClick()
{
  ShowLigaMonitor(1, rbViewMethodFull->isChecked());
  accept();
}

void RunLigaMonitor()
{
  TfrmRunLigaMonitor form;
  form.exec();
}
