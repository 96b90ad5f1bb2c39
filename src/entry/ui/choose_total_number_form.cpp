/*
 * Dialog that asks for a round number before a result of a period competition is entered or
 * printed. The constructor copies the long-competition settings and builds a two-digit edit with
 * up and down arrows and a date picker. Execute then calls Prepare, which fills the edit with a
 * proposal (read from the database only for a real participant), and after OK reads the edit back
 * through ChosenNumber. The date picker is shown only for the lcrtWeekNumber round type, where
 * choosing a date writes its month into the edit.
 */
#include "entry/ui/choose_total_number_form.h"

#include <algorithm>

#include <QApplication>
#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/database.h"
#include "app/language_lazy_value_lookup.h"
#include "app/ui/dialog_buttons.h"
#include "app/ui/nullable_date_edit.h"
#include "entry/participants_long_competition.h"
#include "entry/ui/entry_lists.h"
#include "framework/transaction_scope.h"
#include "model/long_competition_settings.h"
#include "scoring/competition_cache_copies.h"

namespace
{
const TLanguageLazyValueLookup KTexts(QStringLiteral("forms.ChooseTotalNumber"));
// Highest value the arrows step to; it fits the two characters the edit allows.
constexpr int KMaxNumber = 99;
} // namespace

bool TfrmChooseTotalNumber::Execute(int participantID, int &round, bool printMode)
{
  // The form lives on the stack, so it is freed when Execute returns, whichever way the dialog
  // closed.
  TfrmChooseTotalNumber form(participantID, printMode, QApplication::activeWindow());
  form.Prepare(round);
  if (form.exec() != QDialog::Accepted)
    return false;
  const int chosen = form.ChosenNumber();
  // Cancel, and OK on text that ChosenNumber turns into a negative value, both return false and
  // leave round as the caller passed it.
  if (chosen < 0)
    return false;
  round = chosen;
  return true;
}

TfrmChooseTotalNumber::TfrmChooseTotalNumber(int participantID, bool printMode, QWidget *parent)
    : QDialog(parent), FSettings(std::make_unique<TLongCompetitionSettings>()), FParticipantID(participantID),
      FPrintMode(printMode), FCurrentMonth(QDate::currentDate().month())
{
  setObjectName(QStringLiteral("frmChooseTotalNumber"));
  // The settings as they are now; a refresh of the cache while the dialog is
  // open changes nothing here.
  CopyCachedLongCompetitionSettings(nullptr, *FSettings);

  FLabel = new QLabel(this);
  FLabel->setObjectName(QStringLiteral("lblRoundDescription"));
  FEdit = new QLineEdit(this);
  FEdit->setObjectName(QStringLiteral("edTotalNumber"));
  FEdit->setMaxLength(2);
  // Room for four digits plus 16 pixels, so two digits always show in full.
  FEdit->setMaximumWidth(FEdit->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 16);
  FUp = new QToolButton(this);
  FUp->setObjectName(QStringLiteral("btnUp"));
  FUp->setArrowType(Qt::UpArrow);
  // Auto-repeat makes a held arrow keep calling Step.
  FUp->setAutoRepeat(true);
  FDown = new QToolButton(this);
  FDown->setObjectName(QStringLiteral("btnDown"));
  FDown->setArrowType(Qt::DownArrow);
  FDown->setAutoRepeat(true);
  connect(FUp, &QToolButton::clicked, this, [this] { Step(1); });
  connect(FDown, &QToolButton::clicked, this, [this] { Step(-1); });
  FDate = new TVnNullableDateEdit(this);
  FDate->setObjectName(QStringLiteral("dtpDate"));
  FDate->SetDate(QDate::currentDate());
  connect(FDate, &TVnNullableDateEdit::dateChanged, this,
          [this](const QDate &date)
          {
            // A cleared (null) date leaves the edit as it was; a valid one writes its month, e.g.
            // any date in March writes 3.
            if (date.isValid())
              FEdit->setText(QString::number(date.month()));
          });

  auto *numberRow = new QHBoxLayout;
  numberRow->setSpacing(2);
  numberRow->addWidget(FEdit);
  auto *arrows = new QVBoxLayout;
  arrows->setSpacing(0);
  arrows->addWidget(FUp);
  arrows->addWidget(FDown);
  numberRow->addLayout(arrows);
  numberRow->addSpacing(8);
  numberRow->addWidget(FDate);
  numberRow->addStretch(1);

  TOkCancelRow buttons = NewOkCancelRow(*this, KTexts, [this] { accept(); });
  FBtnOk = buttons.Ok;
  FBtnCancel = buttons.Cancel;

  auto *layout = new QVBoxLayout(this);
  layout->addWidget(FLabel);
  layout->addLayout(numberRow);
  layout->addStretch(1);
  layout->addLayout(buttons.Row);
  ApplyLanguage();
  setMinimumWidth(260);
}

TfrmChooseTotalNumber::~TfrmChooseTotalNumber() = default;

void TfrmChooseTotalNumber::ApplyLanguage()
{
  setWindowTitle(KTexts.GetText(QStringLiteral("Caption"), QStringLiteral("Kies nummer")));
  FLabel->setText(FSettings->GetRoundDescription());
}

void TfrmChooseTotalNumber::Prepare(int round)
{
  TRoundProposal proposal;
  proposal.Round = round;
  proposal.Month = FCurrentMonth;
  // Only a positive ID reads the database; otherwise the proposal keeps the caller's round and
  // today's month.
  if (FParticipantID > 0)
  {
    // The proposal is read inside a transaction scope that is committed once ProposeRound returns.
    TFwTransactionScope scope(VnDatabase().GetConnection());
    proposal =
        ProposeRound(*scope, OpenCompetitionID(), FParticipantID, *FSettings, FPrintMode, FCurrentMonth);
    scope.Commit();
  }
  const int roundType = FSettings->GetRoundType();
  FDate->setVisible(roundType == lcrtWeekNumber);
  // Each round type fills the edit from a different source: numbered rounds from the proposed
  // round, week-number rounds from the proposed month, any other type with 1.
  if (roundType == lcrtNumber)
    FEdit->setText(QString::number(proposal.Round));
  else if (roundType == lcrtWeekNumber)
  {
    // The date's own month would overwrite the proposal.
    const QSignalBlocker block(FDate);
    // Resets the picker to today each time Prepare runs; under the blocker its dateChanged cannot
    // reach the edit.
    FDate->SetDate(QDate::currentDate());
    FEdit->setText(QString::number(proposal.Month));
  }
  else
    FEdit->setText(QStringLiteral("1"));
  // Selected and focused, so typing replaces the proposal at once.
  FEdit->selectAll();
  FEdit->setFocus();
}

int TfrmChooseTotalNumber::ChosenNumber() const
{
  return ChosenRound(FEdit->text());
}

void TfrmChooseTotalNumber::Step(int delta)
{
  const int current = ChosenNumber();
  // Text that is not a number restarts at 0 in either direction; otherwise the step is clamped to
  // 0..99, e.g. 5 down gives 4, 99 up stays 99, 0 down stays 0.
  const int next = std::clamp(current < 0 ? 0 : current + delta, 0, KMaxNumber);
  FEdit->setText(QString::number(next));
}
