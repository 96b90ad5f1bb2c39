/*
 * Edits one competition round in a modal dialog. The constructor lays out a read-only round number
 * and a Mandatory check box and fills both from the round. Execute runs the dialog over the active
 * window, and btnOkClick writes the check box back and stores the round before accepting. Only
 * Mandatory is ever written back; the number is for display only.
 */
#include "setup/ui/competition_round_form.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "app/database.h"
#include "app/language_lazy_value_lookup.h"
#include "app/ui/dialog_buttons.h"
#include "app/ui/form_storage.h"
#include "framework/number_format.h"
#include "framework/sql_connection.h"
#include "framework/sql_transaction.h"
#include "framework/transaction_scope.h"
#include "model/competition_round_bo.h"

namespace
{
const TLanguageLazyValueLookup KTexts(QStringLiteral("forms.CompetitionRound"));
} // namespace

TfrmCompetitionRound::TfrmCompetitionRound(TCompetitionRoundBO &round, QWidget *parent)
    : QDialog(parent), FRound(round)
{
  setObjectName(QStringLiteral("frmCompetitionRound"));
  setWindowTitle(KTexts.GetText(QStringLiteral("Caption"), QStringLiteral("Competitie ronde")));

  FEdTotalNumber = new QLineEdit(this);
  FEdTotalNumber->setObjectName(QStringLiteral("edTotalNumber"));
  FEdTotalNumber->setReadOnly(true);
  // Two characters and 50 pixels are sized for the round number shown here.
  FEdTotalNumber->setMaxLength(2);
  FEdTotalNumber->setMaximumWidth(50);
  auto *label =
      new QLabel(KTexts.GetText(QStringLiteral("lblTotalNumber.Caption"), QStringLiteral(">general.Round")), this);
  label->setObjectName(QStringLiteral("lblTotalNumber"));
  label->setBuddy(FEdTotalNumber);
  FCbMandatory = new QCheckBox(
      KTexts.GetText(QStringLiteral("cbMandatory.Caption"), QStringLiteral(">general.Mandatory")), this);
  FCbMandatory->setObjectName(QStringLiteral("cbMandatory"));

  auto *grid = new QGridLayout;
  grid->addWidget(label, 0, 0);
  grid->addWidget(FEdTotalNumber, 0, 1, Qt::AlignLeft);
  grid->addWidget(FCbMandatory, 1, 1);
  grid->setColumnStretch(1, 1);
  auto *layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addStretch();
  // The OK row calls btnOkClick rather than accepting, so the dialog closes only once the store
  // has committed.
  layout->addLayout(NewOkCancelRow(*this, KTexts, [this] { btnOkClick(); }).Row);

  auto *storage = new TVnFormStorage(this);
  InitFormStorage(*storage, true);

  FEdTotalNumber->setText(IntToStr(FRound.GetTotalNumber()));
  FCbMandatory->setChecked(FRound.GetMandatory());
}

bool TfrmCompetitionRound::Execute(TCompetitionRoundBO &round)
{
  // True only when btnOkClick reached accept(), that is, after a committed store.
  TfrmCompetitionRound form(round, QApplication::activeWindow());
  return form.exec() == QDialog::Accepted;
}

void TfrmCompetitionRound::btnOkClick()
{
  // Mandatory is set on the round before the store, so the round object keeps the new value even
  // when the store fails.
  FRound.SetMandatory(FCbMandatory->isChecked());
  {
    // A failing store rolls back and leaves the dialog open with the error.
    TFwTransactionScope scope(VnDatabase().GetConnection());
    scope->Store(FRound);
    scope.Commit();
  }
  accept();
}
