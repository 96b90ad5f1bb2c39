/*
 * A non-modal window, kept above other windows, that prints results unattended. While it is
 * running, a repeating timer starts a pass that reads the open competition's completed, unprinted
 * totals, newest first. For each total it prints the individual card, the text copy and/or the
 * team form, as chosen when Start was pressed. Each row gets a log line at the top of the list,
 * shown red with a tooltip when its printing failed. One shared instance comes from
 * AutoPrintResults and is deleted by FreeAutoPrintResults. The checkbox choices are stored between
 * sessions.
 */
#include "reports/ui/auto_print_results_form.h"

#include <QBrush>
#include <QCheckBox>
#include <QCloseEvent>
#include <QColor>
#include <QHeaderView>
#include <QPushButton>
#include <QResizeEvent>
#include <QTime>
#include <QTimer>
#include <QTreeWidget>

#include <algorithm>
#include <memory>
#include <vector>

#include "app/database.h"
#include "app/language_lazy_value_lookup.h"
#include "app/message_boxes.h"
#include "app/ui/form_storage.h"
#include "framework/exceptions.h"
#include "framework/query.h"
#include "framework/sql_connection.h"
#include "framework/sql_transaction.h"
#include "framework/transaction_scope.h"
#include "model/competition_management.h"
#include "reportengine/report_print.h"
#include "reports/print_individual_result.h"
#include "reports/print_team_result.h"

namespace
{
// The texts are looked up under this section key.
const TLanguageLazyValueLookup KTexts(QStringLiteral("forms.AutoPrintResults"));

const QString KParticipantForm = QStringLiteral("cbParticipantForm.Checked");
const QString KTextCopyForm = QStringLiteral("cbTextCopyForm.Checked");
const QString KTeamForm = QStringLiteral("cbTeamForm.Checked");

// Each log item stores its error text under this role, so LogLineError can read it back even when
// the row shows no error.
constexpr int KErrorRole = Qt::UserRole + 1;
const QColor KErrorColor(255, 0, 0);

// The competition's completed, not yet printed totals, most recently
// modified first; the licence procedure gives at most one row per shooter.
const char *const KPendingSQL =
    "SELECT t.ParticipantID, t.TotalNumber, s.Lastname, s.FirstName, csl.CompetitionLicense FROM Totals t "
    "JOIN Participants p ON (p.ParticipantID = t.ParticipantID) JOIN Shooters s ON (s.ShooterID = "
    "p.ShooterID) LEFT JOIN SP_CompetitionShooterLicenses(p.CompetitionID, s.ShooterID) csl ON (1 = 1) "
    "WHERE p.CompetitionID = :CompetitionID and t.Completed = :Completed and t.Printed = :Printed ORDER BY "
    "t.Modified DESC";

// One pending total, copied out of the query so printing happens after its transaction is
// committed.
struct TPendingTotal
{
  int ParticipantID;
  int TotalNumber;
  QString Licence;
  QString Name;
};

// The single window AutoPrintResults hands out; the destructor clears it so a deleted window is
// never returned.
TfrmAutoPrintResults *GAutoPrintResults = nullptr;
} // namespace

TfrmAutoPrintResults::TfrmAutoPrintResults(QWidget *parent) : QDialog(parent)
{
  setObjectName(QStringLiteral("frmAutoPrintResults"));
  setProperty("HelpKeyword", QStringLiteral("autoprint"));
  setWindowTitle(
      KTexts.GetText(QStringLiteral("Caption"), QStringLiteral("Automatisch afdrukken resultaten")));
  setWindowFlags(Qt::Window | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                 Qt::WindowStaysOnTopHint);
  // Non-modal, so the rest of the application stays usable while passes run.
  setModal(false);
  // The window's outer sizes of 389 x 276 (least) and 397 x 288, less the
  // frame: the client area holds the controls.
  setMinimumSize(373, 237);
  setGeometry(40, 40, 381, 249);

  FCbParticipantForm = new QCheckBox(
      KTexts.GetText(QStringLiteral("cbParticipantForm.Caption"), QStringLiteral("Deelnemer formulier")),
      this);
  FCbParticipantForm->setObjectName(QStringLiteral("cbParticipantForm"));
  FCbParticipantForm->setChecked(true);
  FCbTeamForm = new QCheckBox(
      KTexts.GetText(QStringLiteral("cbTeamForm.Caption"), QStringLiteral("Team formulier")), this);
  FCbTeamForm->setObjectName(QStringLiteral("cbTeamForm"));
  FCbTeamForm->setChecked(true);
  FCbTextCopyForm = new QCheckBox(
      KTexts.GetText(QStringLiteral("cbTextCopyForm.Caption"), QStringLiteral("Kopie telbureau")), this);
  FCbTextCopyForm->setObjectName(QStringLiteral("cbTextCopyForm"));
  FCbTextCopyForm->setChecked(false);

  FLvProgress = new QTreeWidget(this);
  FLvProgress->setObjectName(QStringLiteral("lvProgress"));
  FLvProgress->setRootIsDecorated(false);
  FLvProgress->setSelectionBehavior(QAbstractItemView::SelectRows);
  FLvProgress->setEditTriggers(QAbstractItemView::NoEditTriggers);
  FLvProgress->setColumnCount(3);
  FLvProgress->setHeaderLabels(
      {KTexts.GetText(QStringLiteral("lvProgress.ColumnTime"), QStringLiteral("Tijd")),
       KTexts.GetText(QStringLiteral("lvProgress.ColumnLicense"), QStringLiteral(">general.License")),
       KTexts.GetText(QStringLiteral("lvProgress.ColumnName"), QStringLiteral(">general.Name"))});
  // The time column holds "hh:nn:ss" whole in any font.
  FLvProgress->setColumnWidth(
      0, std::max(55, FLvProgress->fontMetrics().horizontalAdvance(QStringLiteral("00:00:00")) + 16));
  FLvProgress->setColumnWidth(1, 75);
  FLvProgress->header()->setStretchLastSection(true);

  FBtnStart = new QPushButton(
      KTexts.GetText(QStringLiteral("btnStart.Caption"), QStringLiteral(">general.Start")), this);
  FBtnStart->setObjectName(QStringLiteral("btnStart"));
  FBtnStop = new QPushButton(
      KTexts.GetText(QStringLiteral("btnStop.Caption"), QStringLiteral(">general.Stop")), this);
  FBtnStop->setObjectName(QStringLiteral("btnStop"));
  FBtnClose = new QPushButton(
      KTexts.GetText(QStringLiteral("btnClose.Caption"), QStringLiteral(">general.Close")), this);
  FBtnClose->setObjectName(QStringLiteral("btnClose"));
  for (QPushButton *button : {FBtnStart, FBtnStop, FBtnClose})
  {
    button->setAutoDefault(false);
    button->setMinimumSize(75, 25);
  }

  // Fixed places as the window always had; the list and the close button
  // follow the window's size.
  FCbParticipantForm->move(12, 12);
  FCbTeamForm->move(12, 36);
  FCbTextCopyForm->move(12, 60);
  for (QCheckBox *box : {FCbParticipantForm, FCbTeamForm, FCbTextCopyForm})
    box->adjustSize();

  FPrintTimer = new QTimer(this);
  FPrintTimer->setObjectName(QStringLiteral("PrintTimer"));
  // The timer repeats, but each tick stops it during the pass and restarts it afterwards, so a
  // long pass never piles up ticks.
  FPrintTimer->setInterval(PrintInterval);
  FPrintTimer->setSingleShot(false);
  FPrintTimer->stop();

  connect(FBtnStart, &QPushButton::clicked, this, &TfrmAutoPrintResults::btnStartClick);
  connect(FBtnStop, &QPushButton::clicked, this, &TfrmAutoPrintResults::btnStopClick);
  connect(FBtnClose, &QPushButton::clicked, this, &QWidget::close);
  connect(FPrintTimer, &QTimer::timeout, this, &TfrmAutoPrintResults::PrintTimerTimer);

  FFormStorage = new TVnFormStorage(this);
  FFormStorage->AddStoredValue(KParticipantForm, true);
  FFormStorage->AddStoredValue(KTextCopyForm, false);
  FFormStorage->AddStoredValue(KTeamForm, true);
  // The stored values override the checkbox defaults set above; a first start uses the defaults
  // given here (participant and team on, copy off).
  InitFormStorage(*FFormStorage, true);
  FFormStorage->RestoreStoredValues();
  FCbParticipantForm->setChecked(FFormStorage->StoredValue(KParticipantForm).toBool());
  FCbTextCopyForm->setChecked(FFormStorage->StoredValue(KTextCopyForm).toBool());
  FCbTeamForm->setChecked(FFormStorage->StoredValue(KTeamForm).toBool());

  // Sets buttons and checkboxes for the stopped state before the window is first shown.
  FRunning = false;
  UpdateControls();
}

TfrmAutoPrintResults::~TfrmAutoPrintResults()
{
  if (GAutoPrintResults == this)
    GAutoPrintResults = nullptr;
}

void TfrmAutoPrintResults::resizeEvent(QResizeEvent *event)
{
  QDialog::resizeEvent(event);
  const int w = width();
  const int h = height();
  // The list starts at y 84, below the checkboxes at 12, 36 and 60, and buttons sit 33 px from the
  // bottom. At 381 x 249 this gives a list of 365 x 125, buttons at y 216, and Close at x 296.
  FLvProgress->setGeometry(8, 84, std::max(0, w - 16), std::max(0, h - 124));
  FBtnStart->setGeometry(8, h - 33, 75, 25);
  FBtnStop->setGeometry(88, h - 33, 75, 25);
  FBtnClose->setGeometry(w - 85, h - 33, 75, 25);
}

void TfrmAutoPrintResults::ShowWindow()
{
  UpdateControls();
  show();
  raise();
  activateWindow();
}

void TfrmAutoPrintResults::SaveChoices()
{
  FFormStorage->SetStoredValue(KParticipantForm, FCbParticipantForm->isChecked());
  FFormStorage->SetStoredValue(KTextCopyForm, FCbTextCopyForm->isChecked());
  FFormStorage->SetStoredValue(KTeamForm, FCbTeamForm->isChecked());
  FFormStorage->SaveStoredValues();
}

// Starting copies the checkbox choices into members, so a running pass reads those copies and not
// the widgets; it also empties the set of team forms already printed.
void TfrmAutoPrintResults::SetRunning(bool running)
{
  FRunning = running;
  if (running)
  {
    FParticipantForm = FCbParticipantForm->isChecked();
    FTeamForm = FCbTeamForm->isChecked();
    FTextCopyForm = FCbTextCopyForm->isChecked();
    FTeamFormsPrinted.clear();
    SaveChoices();
  }
  UpdateControls();
  if (running)
    FPrintTimer->start();
  else
    FPrintTimer->stop();
}

void TfrmAutoPrintResults::UpdateControls()
{
  FBtnStart->setEnabled(!FRunning);
  FBtnStop->setEnabled(FRunning);
  FBtnClose->setEnabled(true);
  FCbParticipantForm->setEnabled(!FRunning);
  FCbTeamForm->setEnabled(!FRunning);
  FCbTextCopyForm->setEnabled(!FRunning);
}

// Items are inserted at index 0, so the newest line is always on top; an empty error leaves the
// line in the normal colour.
void TfrmAutoPrintResults::AddLogLine(const QString &licence, const QString &name, const QString &error)
{
  auto *item = new QTreeWidgetItem;
  item->setText(0, QTime::currentTime().toString(QStringLiteral("hh:mm:ss")));
  item->setText(1, licence);
  item->setText(2, name);
  item->setData(0, KErrorRole, error);
  if (!error.isEmpty())
    for (int column = 0; column < 3; ++column)
    {
      item->setForeground(column, KErrorColor);
      item->setToolTip(column, error);
    }
  FLvProgress->insertTopLevelItem(0, item);
}

QString TfrmAutoPrintResults::LogLineError(int index, const QTreeWidget &list)
{
  // An index outside the list gives an empty string, the same as a line without an error.
  const QTreeWidgetItem *item = list.topLevelItem(index);
  return item ? item->data(0, KErrorRole).toString() : QString();
}

void TfrmAutoPrintResults::PrintTimerTimer()
{
  // Stops during the pass; it restarts afterward only when still running, so Stop or closing
  // during a pass ends the polling.
  FPrintTimer->stop();
  try
  {
    PrintPending();
  }
  catch (const std::exception &error)
  {
    // Outside a row (the query, the transaction): shown once, and the next
    // pass comes as usual.
    if (FRunning)
      FPrintTimer->start();
    ShowExceptionMessage(error);
    return;
  }
  if (FRunning)
    FPrintTimer->start();
}

void TfrmAutoPrintResults::PrintPending()
{
  // With neither form chosen a pass does nothing; the text copy alone prints nothing, since it
  // only follows one of the two.
  if (!FParticipantForm && !FTeamForm)
    return;
  // When a test hook is set, the pass uses it in place of real printing.
  if (FTestPrints.IndividualResult || FTestPrints.TeamResultForParticipant)
  {
    PrintPass(FTestPrints);
    return;
  }
  // One card object and one team form object for the whole pass, made only
  // when there is something to print.
  std::unique_ptr<TPrintIndividualResult> card;
  std::unique_ptr<TPrintTeamResult> teamForm;
  TPrints prints;
  // BeginPass runs only when PrintPass found pending rows, so an idle tick creates no print
  // objects.
  prints.BeginPass = [&]
  {
    card = std::make_unique<TPrintIndividualResult>();
    teamForm = std::make_unique<TPrintTeamResult>();
  };
  // Each card and each team form is an action of its own.
  prints.IndividualResult = [&](int participantID, bool textOnly, int totalNumber)
  { card->Print(VnDatabase().GetConnection(), participantID, textOnly, totalNumber); };
  // Each team form gets its own read-only transaction, committed right after, so no transaction
  // stays open across the pass.
  prints.TeamResultForParticipant = [&](int participantID)
  {
    TFwTransactionScope scope(VnDatabase().GetConnection(), TFwTransactionScope::ReadOnly);
    teamForm->PrintForParticipant(*scope, participantID);
    scope.Commit();
  };
  PrintPass(prints);
}

void TfrmAutoPrintResults::PrintPass(const TPrints &prints)
{
  // The window prints unattended: a printer that would ask takes its default.
  const TCvAutomaticPrints automatic;
  // Pending rows are read into memory and their transaction committed before any printing starts.
  std::vector<TPendingTotal> pending;
  {
    TFwTransactionScope scope(VnDatabase().GetConnection());
    const std::unique_ptr<TFwQuery> query = scope->CreateQuery(QString::fromLatin1(KPendingSQL));
    query->SetParamAsInteger(QStringLiteral("CompetitionID"), CompetitionManagement().GetCompetitionID());
    query->SetParamAsInteger(QStringLiteral("Completed"), 1);
    query->SetParamAsInteger(QStringLiteral("Printed"), 0);
    query->Open();
    for (; !query->Eof(); query->Next())
      pending.push_back({query->AsInteger(QStringLiteral("ParticipantID")),
                         query->AsInteger(QStringLiteral("TotalNumber")),
                         query->AsString(QStringLiteral("CompetitionLicense")),
                         query->AsString(QStringLiteral("LastName")) + QStringLiteral(", ") +
                             query->AsString(QStringLiteral("FirstName"))});
    query->Close();
    scope.Commit();
  }
  if (pending.empty())
    return;

  if (prints.BeginPass)
    prints.BeginPass();
  // The destructor runs EndPass also when an exception leaves the loop; only Exception is caught
  // per row.
  struct TEndPass
  {
    const TPrints &Prints;
    ~TEndPass()
    {
      if (Prints.EndPass)
        Prints.EndPass();
    }
  } endPass{prints};

  for (const TPendingTotal &row : pending)
  {
    // Stop is checked between rows, so a pass can end early but never in the middle of a row.
    if (!FRunning)
      break;
    const std::pair<int, int> key{row.ParticipantID, row.TotalNumber};
    // Team forms only: nothing marks the total printed, so each total's
    // team form is printed once per run.
    const bool teamFormOnly = !FParticipantForm;
    // When participant forms are printed, the total drops out of the pending query by itself;
    // team-form-only runs must skip repeats through this set.
    if (teamFormOnly && FTeamFormsPrinted.contains(key))
      continue;
    try
    {
      if (FParticipantForm)
      {
        prints.IndividualResult(row.ParticipantID, false, row.TotalNumber);
        if (FTextCopyForm)
          prints.IndividualResult(row.ParticipantID, true, row.TotalNumber);
      }
      if (FTeamForm)
      {
        prints.TeamResultForParticipant(row.ParticipantID);
        // The text copy of a team form is the same team form printed a second time.
        if (FTextCopyForm)
          prints.TeamResultForParticipant(row.ParticipantID);
        if (teamFormOnly)
          FTeamFormsPrinted.insert(key);
      }
      AddLogLine(row.Licence, row.Name, QString());
    }
    catch (const Exception &error)
    {
      AddLogLine(row.Licence, row.Name, error.Message());
    }
  }
}

void TfrmAutoPrintResults::reject()
{
  // Escape and other rejects go through close, so closeEvent stops the timer and saves the
  // choices.
  close();
}

void TfrmAutoPrintResults::closeEvent(QCloseEvent *event)
{
  // Closing always stops the run and saves the choices, even when the window was not running.
  SetRunning(false);
  SaveChoices();
  // Accepted here: the dialog's own handling would reject, which closes
  // again.
  event->accept();
}

TfrmAutoPrintResults &AutoPrintResults()
{
  // Created on first use without a parent, so it lives until FreeAutoPrintResults deletes it.
  if (!GAutoPrintResults)
    GAutoPrintResults = new TfrmAutoPrintResults(nullptr);
  return *GAutoPrintResults;
}

void FreeAutoPrintResults()
{
  delete GAutoPrintResults;
  // Also cleared here, since the destructor clears it only when it still points to this window.
  GAutoPrintResults = nullptr;
}
