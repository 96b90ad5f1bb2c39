/*
 * Lets the user pick one of the open competition's result views, set page breaks and a footer
 * text, and print that view's result list. Run loads the views into FResultViews, fills the combo
 * box with pointers into that list, restores the stored choices, shows the dialog modally and
 * saves the choices when it closes. The combo items point into FResultViews, so LoadViews must
 * always be followed by FillViews before the combo is read again. A print computes the selected
 * view into a discipline type tree in a read-only transaction, then passes that tree and the
 * dialog's choices to the open match result list print.
 */
#include "reports/ui/print_result_list_form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/database.h"
#include "app/language_lazy_value_lookup.h"
#include "app/ui/form_storage.h"
#include "app/ui/wait_cursor.h"
#include "framework/sql_connection.h"
#include "framework/sql_transaction.h"
#include "framework/transaction_scope.h"
#include "model/competition_bo.h"
#include "model/competition_management.h"
#include "model/result_view.h"
#include "reports/print_result_list_open_match.h"
#include "scoring/competition_result_list.h"
#include "scoring/ui/result_view_form.h"

namespace
{
const TLanguageLazyValueLookup KTexts(QStringLiteral("forms.PrintResultList"));

// Keys of the values kept between uses: three name a control and the property they hold, the
// fourth holds the view's ID, because the view objects are made anew on each run and can only be
// found again by ID.
const QString KResultViewID = QStringLiteral("ResultViewID");
const QString KNewPageByClass = QStringLiteral("cbNewPageByClass.Checked");
const QString KNewPageByDisciplineType = QStringLiteral("cbNewPageByDisciplineType.Checked");
const QString KFooterText = QStringLiteral("edFooterText.Text");

// The line edit accepts at most this many characters.
constexpr int KFooterTextLength = 80;

} // namespace

// Builds the widgets and layout and registers the stored values with their defaults: both page
// breaks off, an empty footer and view ID 0. Nothing is read from storage here; Run restores the
// values.
TfrmPrintResultList::TfrmPrintResultList(QWidget *parent)
    : QDialog(parent), FResultViews(std::make_unique<TResultViews>())
{
  setObjectName(QStringLiteral("frmPrintResultList"));
  setProperty("HelpKeyword", QStringLiteral("printresults"));
  setWindowTitle(KTexts.GetText(QStringLiteral("Caption"), QStringLiteral("Afdrukken resultaten lijst")));

  FLblResultView = new QLabel(
      KTexts.GetText(QStringLiteral("lblResultView.Caption"), QStringLiteral(">general.ResultView")), this);
  FLblResultView->setObjectName(QStringLiteral("lblResultView"));
  FCbResultView = new QComboBox(this);
  FCbResultView->setObjectName(QStringLiteral("cbResultView"));
  FCbResultView->setEditable(false);
  FCbResultView->setMaxVisibleItems(12);
  FCbResultView->setMinimumWidth(237);
  FLblResultView->setBuddy(FCbResultView);
  FBtnEditResultView = new QPushButton(QStringLiteral("..."), this);
  FBtnEditResultView->setObjectName(QStringLiteral("btnEditResultView"));
  // Makes the edit button square, as wide as it is high.
  FBtnEditResultView->setFixedWidth(FBtnEditResultView->sizeHint().height());
  FBtnEditResultView->setAutoDefault(false);

  FGbNewPageBy = new QGroupBox(
      KTexts.GetText(QStringLiteral("gbNewPageBy.Caption"), QStringLiteral("Nieuwe pagina bij")), this);
  FGbNewPageBy->setObjectName(QStringLiteral("gbNewPageBy"));
  FCbNewPageByDisciplineType = new QCheckBox(
      KTexts.GetText(QStringLiteral("cbNewPageByDisciplineType.Caption"), QStringLiteral("Discipline vorm")),
      FGbNewPageBy);
  FCbNewPageByDisciplineType->setObjectName(QStringLiteral("cbNewPageByDisciplineType"));
  FCbNewPageByClass = new QCheckBox(
      KTexts.GetText(QStringLiteral("cbNewPageByClass.Caption"), QStringLiteral("Klasse")), FGbNewPageBy);
  FCbNewPageByClass->setObjectName(QStringLiteral("cbNewPageByClass"));
  auto *groupLayout = new QVBoxLayout(FGbNewPageBy);
  groupLayout->addWidget(FCbNewPageByDisciplineType);
  groupLayout->addWidget(FCbNewPageByClass);

  FLblFooterText =
      new QLabel(KTexts.GetText(QStringLiteral("lblFooterText.Caption"), QStringLiteral("Voet tekst")), this);
  FLblFooterText->setObjectName(QStringLiteral("lblFooterText"));
  FEdFooterText = new QLineEdit(this);
  FEdFooterText->setObjectName(QStringLiteral("edFooterText"));
  FEdFooterText->setMaxLength(KFooterTextLength);
  FLblFooterText->setBuddy(FEdFooterText);

  FLblStatus = new QLabel(this);
  FLblStatus->setObjectName(QStringLiteral("lblStatus"));
  FBtnPrint = new QPushButton(
      KTexts.GetText(QStringLiteral("btnPrint.Caption"), QStringLiteral(">general.Print")), this);
  FBtnPrint->setObjectName(QStringLiteral("btnPrint"));
  FBtnPrint->setDefault(true);
  // Print stays disabled until Run has selected a view.
  FBtnPrint->setEnabled(false);
  FBtnClose = new QPushButton(
      KTexts.GetText(QStringLiteral("btnClose.Caption"), QStringLiteral(">general.Close")), this);
  FBtnClose->setObjectName(QStringLiteral("btnClose"));
  FBtnClose->setAutoDefault(false);

  FBusyText = KTexts.GetText(QStringLiteral("BusyPrinting"), QStringLiteral("Bezig met afdrukken..."));
  FDoneText = KTexts.GetText(QStringLiteral("PrintTasksSend"), QStringLiteral("Afdruktaken zijn verzonden"));

  auto *fields = new QGridLayout;
  fields->addWidget(FLblResultView, 0, 0);
  auto *view = new QHBoxLayout;
  view->addWidget(FCbResultView, 1);
  view->addWidget(FBtnEditResultView);
  fields->addLayout(view, 0, 1);
  fields->addWidget(FGbNewPageBy, 1, 0, 1, 2);
  fields->addWidget(FLblFooterText, 2, 0);
  fields->addWidget(FEdFooterText, 2, 1);
  fields->setColumnStretch(1, 1);
  auto *buttons = new QHBoxLayout;
  buttons->addWidget(FLblStatus, 1);
  buttons->addWidget(FBtnPrint);
  buttons->addWidget(FBtnClose);
  auto *layout = new QVBoxLayout(this);
  layout->addLayout(fields);
  layout->addStretch();
  layout->addLayout(buttons);
  // The dialog takes the layout's size and cannot be resized.
  layout->setSizeConstraint(QLayout::SetFixedSize);

  setTabOrder(FCbResultView, FBtnEditResultView);
  setTabOrder(FBtnEditResultView, FCbNewPageByDisciplineType);
  setTabOrder(FCbNewPageByDisciplineType, FCbNewPageByClass);
  setTabOrder(FCbNewPageByClass, FEdFooterText);
  setTabOrder(FEdFooterText, FBtnPrint);
  setTabOrder(FBtnPrint, FBtnClose);

  connect(FBtnEditResultView, &QPushButton::clicked, this, &TfrmPrintResultList::btnEditResultViewClick);
  connect(FBtnPrint, &QPushButton::clicked, this, &TfrmPrintResultList::btnPrintClick);
  // The close button ends the dialog with the OK result, as it always has.
  connect(FBtnClose, &QPushButton::clicked, this, &QDialog::accept);

  FFormStorage = new TVnFormStorage(this);
  FFormStorage->AddStoredValue(KNewPageByClass, false);
  FFormStorage->AddStoredValue(KNewPageByDisciplineType, false);
  FFormStorage->AddStoredValue(KFooterText, QString());
  FFormStorage->AddStoredValue(KResultViewID, 0);
  InitFormStorage(*FFormStorage, true);
}

TfrmPrintResultList::~TfrmPrintResultList() = default;

void TfrmPrintResultList::LoadViews()
{
  const TCompetitionBO &competition = CompetitionManagement().GetCompetition();
  // The list is emptied and tied to the open competition before the load fills it, so it never
  // mixes in views from an earlier load.
  FResultViews->Clear();
  FResultViews->SetCompetitionID(competition.GetCompetitionID());
  // Commit is reached only when the load succeeds; an exception from Load leaves Run before the
  // dialog shows.
  TFwTransactionScope scope(VnDatabase().GetConnection());
  scope->Load(*FResultViews);
  scope.Commit();
}

void TfrmPrintResultList::FillViews()
{
  FCbResultView->clear();
  for (int i = 0; i < FResultViews->GetCount(); ++i)
  {
    TResultView *view = FResultViews->GetItem(i);
    // Each item carries a raw pointer into FResultViews, which keeps ownership; the pointers stay
    // valid until the next LoadViews. Items are added in list order, so item index equals list
    // index.
    FCbResultView->addItem(view->GetDescription(), QVariant::fromValue(static_cast<void *>(view)));
  }
}

TResultView *TfrmPrintResultList::SelectedView() const
{
  const int index = FCbResultView->currentIndex();
  // An empty combo has current index -1, which gives nullptr.
  if (index < 0)
    return nullptr;
  return static_cast<TResultView *>(FCbResultView->itemData(index).value<void *>());
}

int TfrmPrintResultList::Run()
{
  LoadViews();
  FillViews();

  // The stored values are restored first, then copied into the controls.
  FFormStorage->RestoreStoredValues();
  FCbNewPageByClass->setChecked(FFormStorage->StoredValue(KNewPageByClass).toBool());
  FCbNewPageByDisciplineType->setChecked(FFormStorage->StoredValue(KNewPageByDisciplineType).toBool());
  FEdFooterText->setText(FFormStorage->StoredValue(KFooterText).toString());

  const int storedID = FFormStorage->StoredValue(KResultViewID).toInt();
  // Starts at the first item, or -1 when there are no views, and moves to the view whose ID was
  // stored. Example: stored ID 7 with views of IDs 3, 7 and 9 selects index 1; stored ID 5 keeps
  // index 0.
  int selected = FCbResultView->count() > 0 ? 0 : -1;
  for (int i = 0; i < FResultViews->GetCount(); ++i)
    if (FResultViews->GetItem(i)->GetResultViewID() == storedID)
    {
      selected = i;
      break;
    }
  FCbResultView->setCurrentIndex(selected);
  FBtnPrint->setEnabled(selected >= 0);

  // The choices below are saved whether the dialog was accepted or rejected.
  const int result = exec();

  // Without a selected view the stored view ID is not set, so the previously restored ID is saved
  // unchanged.
  if (const TResultView *view = SelectedView())
    FFormStorage->SetStoredValue(KResultViewID, view->GetResultViewID());
  FFormStorage->SetStoredValue(KNewPageByClass, FCbNewPageByClass->isChecked());
  FFormStorage->SetStoredValue(KNewPageByDisciplineType, FCbNewPageByDisciplineType->isChecked());
  FFormStorage->SetStoredValue(KFooterText, FEdFooterText->text());
  FFormStorage->SaveStoredValues();
  return result;
}

void TfrmPrintResultList::btnEditResultViewClick()
{
  // The editor changes the view held here, so the next print uses the
  // edited view; the database keeps the stored one.
  if (TResultView *view = SelectedView())
    EditResultView(*view, true);
}

void TfrmPrintResultList::btnPrintClick()
{
  // A second print never starts inside the first.
  if (FPrinting)
    return;
  // A status left from an earlier print is cleared before anything else.
  FLblStatus->clear();
  TResultView *view = SelectedView();
  if (!view)
    return;
  FPrinting = true;
  FBtnPrint->setEnabled(false);
  FBtnClose->setEnabled(false);
  FLblStatus->setText(FBusyText);
  // Printing holds this thread: the changed widgets are painted now, not by
  // running the event loop, where the user could start another action in
  // the middle of this one.
  FLblStatus->repaint();
  FBtnPrint->repaint();
  FBtnClose->repaint();
  try
  {
    PrintSelectedView(*view);
  }
  catch (...)
  {
    // A failed print never reads as sent: the status goes, the dialog can
    // be used again, and the application shows the error.
    FLblStatus->clear();
    FBtnPrint->setEnabled(true);
    FBtnClose->setEnabled(true);
    FPrinting = false;
    throw;
  }
  FBtnPrint->setEnabled(true);
  FBtnClose->setEnabled(true);
  // The done text stays until the next click clears it.
  FLblStatus->setText(FDoneText);
  FPrinting = false;
}

void TfrmPrintResultList::PrintSelectedView(TResultView &view)
{
  // The wait cursor covers both the calculation and the print.
  TWaitCursorGuard cursor;
  // The tree is declared outside the transaction's block: it is filled while the transaction is
  // open and printed after the commit.
  TDisciplineTypeList tree;
  {
    // The print only reads: the whole view in one read-only transaction.
    TFwTransactionScope scope(VnDatabase().GetConnection(), TFwTransactionScope::ReadOnly);
    TCompetitionResultList resultList(*scope, CompetitionManagement().GetCompetition());
    // The competition settings are loaded before the view is calculated.
    resultList.LoadCompetitionSettings();
    resultList.CalculateResultView(tree, view);
    scope.Commit();
  }
  TPrintResultListOpenMatch print;
  print.FooterText = FEdFooterText->text();
  print.NewPageByDisciplineType = FCbNewPageByDisciplineType->isChecked();
  print.NewPageByClass = FCbNewPageByClass->isChecked();
  // Read from the view object, so an edit made in this dialog applies to this print.
  print.DisplayTeamParticipants = view.GetDisplayTeamParticipants();
  print.PrintResultList(tree);
}

// The form lives on the stack and is freed on return; Run's result is not used.
void ExecutePrintResultList()
{
  TfrmPrintResultList form;
  form.Run();
}
