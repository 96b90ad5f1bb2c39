#include "scoring/ui/recalculate_totals_form.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/database.h"
#include "app/language_lazy_value_lookup.h"
#include "app/message_boxes.h"
#include "app/ui/form_storage.h"
#include "framework/sql_connection.h"
#include "framework/sql_transaction.h"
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
    QApplication::processEvents();
  };

  connect(FBtnStart, &QPushButton::clicked, this, [this] { RunEventHandler([this] { btnStartClick(); }); });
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
  QApplication::processEvents();
  try
  {
    TFwCustomSQLConnection &connection = FConnection ? *FConnection : VnDatabase().GetConnection();
    const std::unique_ptr<TFwCustomSQLTransaction> transaction = connection.CreateTransaction();
    transaction->Start();
    try
    {
      FCalculator->Execute(*transaction);
      transaction->Commit();
    }
    catch (...)
    {
      // The error of the run is the one to show, not one of the roll-back.
      try
      {
        if (transaction->InTransaction())
          transaction->Rollback();
      }
      catch (...)
      {
      }
      throw;
    }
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
