#include "scoring/ui/recalculate_totals_form.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/database.h"
#include "app/language_manager.h"
#include "app/language_lazy_value_lookup.h"
#include "app/message_boxes.h"
#include "app/ui/form_storage.h"
#include "framework/sql_connection.h"
#include "framework/sql_transaction.h"
#include "framework/transaction_scope.h"
#include "scoring/calculate_all_participant_totals.h"

namespace
{

const TLanguageLazyValueLookup KTexts(QStringLiteral("forms.RecalculateTotals"));
} // namespace

TfrmRecalculateTotals::TfrmRecalculateTotals(TCompetitionManagement *holder, TVnCompetitionCache *cache,
                                             TFwCustomSQLConnection *connection, QWidget *parent)
    : QDialog(parent), FCalculator(std::make_unique<TCalculateAllParticipantTotals>(holder, cache)),
      FConnection(connection)
{
  setObjectName(QStringLiteral("frmRecalculateTotals"));
  FProgressBar = new QProgressBar(this);
  FProgressBar->setObjectName(QStringLiteral("ProgressBar"));
  FProgressBar->setTextVisible(false);
  FProgressBar->setRange(0, 1);
  FProgressBar->setValue(0);
  FBtnStart = new QPushButton(this);
  FBtnStart->setObjectName(QStringLiteral("btnStart"));
  FBtnStart->setDefault(true);
  FBtnClose = new QPushButton(this);
  FBtnClose->setObjectName(QStringLiteral("btnClose"));

  auto *buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(FBtnStart);
  buttons->addWidget(FBtnClose);
  auto *layout = new QVBoxLayout(this);
  layout->addWidget(FProgressBar);
  layout->addStretch();
  layout->addLayout(buttons);
  resize(420, 110);

  ApplyLanguage();
  FFormStorage = new TVnFormStorage(this);
  InitFormStorage(*FFormStorage, true);

  FCalculator->OnStart = [this](TCalculateAllParticipantTotals &, int count)
  {
    FProgressBar->setRange(0, count);
    FProgressBar->setValue(0);
  };
  FCalculator->OnProgress = [this](TCalculateAllParticipantTotals &)
  {
    FProgressBar->setValue(FProgressBar->value() + 1);
    // The run is one transaction and cannot be split over the event loop:
    // the bar is painted at once instead, without running any event (a
    // close or a second start) in the middle of the run.
    FProgressBar->repaint();
  };

  connect(FBtnStart, &QPushButton::clicked, this, [this] { btnStartClick(); });
  connect(FBtnClose, &QPushButton::clicked, this, &QDialog::accept);
}

TfrmRecalculateTotals::~TfrmRecalculateTotals() = default;

void TfrmRecalculateTotals::ApplyLanguage()
{
  setWindowTitle(KTexts.GetText(QStringLiteral("Caption"), QStringLiteral("Opnieuw berekenen alle totalen")));
  FBtnStart->setText(KTexts.GetText(QStringLiteral("btnStart.Caption"), QStringLiteral(">general.Start")));
  FBtnClose->setText(KTexts.GetText(QStringLiteral("btnClose.Caption"), QStringLiteral(">general.Close")));
}

void TfrmRecalculateTotals::btnStartClick()
{
  FBtnStart->setEnabled(false);
  FBtnClose->setEnabled(false);
  repaint();
  try
  {
    TFwCustomSQLConnection &connection = FConnection ? *FConnection : VnDatabase().GetConnection();
    TFwTransactionScope scope(connection);
    FCalculator->Execute(*scope);
    scope.Commit();
  }
  catch (...)
  {
    FBtnClose->setEnabled(true);
    throw;
  }
  FBtnClose->setEnabled(true);
}

bool ShowRecalculateTotals()
{
  TfrmRecalculateTotals form(nullptr, nullptr, nullptr, QApplication::activeWindow());
  form.exec();
  return false;
}
