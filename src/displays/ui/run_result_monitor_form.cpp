/*
 * Builds the result monitor's launch dialog: a result-view combo with an edit button, three text
 * fields, a screen-mode pair and a sort-order pair. Run first fills the combo from the open
 * competition's views, then shows the dialog modally, then saves every control to form storage.
 * The combo items carry raw pointers into FResultViews, which SelectedView casts back; those
 * pointers stay valid only until the next LoadViews clears the list. Each Run click builds a fresh
 * settings record and calls ShowResultMonitor, and the dialog stays open.
 */
#include "displays/ui/run_result_monitor_form.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "app/database.h"
#include "app/language_lazy_value_lookup.h"
#include "app/ui/form_storage.h"
#include "displays/result_monitor.h"
#include "displays/ui/result_monitor_form.h"
#include "displays/ui/run_form_parts.h"
#include "framework/number_format.h"
#include "framework/sql_transaction.h"
#include "framework/transaction_scope.h"
#include "model/competition_bo.h"
#include "model/competition_management.h"
#include "model/result_view.h"
#include "scoring/ui/result_view_form.h"

namespace
{
const TLanguageLazyValueLookup KTexts(QStringLiteral("forms.RunResultMonitor"));
const QString KResultViewID = QStringLiteral("ResultViewID");

// The digits pattern also accepts an empty field. maxLength caps what can be typed, so the rows
// field set to length 2 allows at most 99.
QLineEdit *Edit(QWidget *parent, const QString &name, const QString &text, int maxLength, bool digits)
{
  auto *result = new QLineEdit(text, parent);
  result->setObjectName(name);
  result->setMaxLength(maxLength);
  if (digits)
    result->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), result));
  return result;
}

// Uses this file's text section, so each caption is looked up under the label's name.
QLabel *Label(QWidget *parent, const QString &name, const QString &dutch, QWidget *buddy)
{
  return MakeLabel(parent, KTexts, name, dutch, buddy);
}

// The caption is looked up under name plus ".Caption". The given text is used when no entry is
// found.
QRadioButton *Radio(QWidget *parent, const QString &name, const QString &dutch)
{
  auto *button = new QRadioButton(KTexts.GetText(name + QStringLiteral(".Caption"), dutch), parent);
  button->setObjectName(name);
  return button;
}
} // namespace

TfrmRunResultMonitor::TfrmRunResultMonitor(QWidget *parent)
    : QDialog(parent), FResultViews(std::make_unique<TResultViews>())
{
  setObjectName(QStringLiteral("frmRunResultMonitor"));
  setWindowTitle(KTexts.GetText(QStringLiteral("Caption"), QStringLiteral(">general.ResultMonitor")));

  cbResultView = new QComboBox(this);
  cbResultView->setObjectName(QStringLiteral("cbResultView"));
  cbResultView->setMinimumWidth(220);
  btnEditResultView = new QPushButton(QStringLiteral("..."), this);
  btnEditResultView->setObjectName(QStringLiteral("btnEditResultView"));
  edProgramNumber = Edit(this, QStringLiteral("edProgramNumber"), QString(), 6, true);
  edHeaderText = Edit(this, QStringLiteral("edHeaderText"), QStringLiteral("[D] [C]"), 255, false);
  edMaxRows = Edit(this, QStringLiteral("edMaxRows"), QStringLiteral("25"), 2, true);

  auto *grid = new QGridLayout;
  grid->addWidget(Label(this, QStringLiteral("lblResultView"), QStringLiteral(">general.ResultView"), cbResultView),
                  0, 0);
  auto *viewRow = new QHBoxLayout;
  viewRow->addWidget(cbResultView, 1);
  viewRow->addWidget(btnEditResultView);
  grid->addLayout(viewRow, 0, 1);
  grid->addWidget(
      Label(this, QStringLiteral("lblProgramNumber"), QStringLiteral("Programma nummer"), edProgramNumber), 1, 0);
  grid->addWidget(edProgramNumber, 1, 1);
  grid->addWidget(Label(this, QStringLiteral("lblHeaderText"), QStringLiteral("Kop tekst"), edHeaderText), 2, 0);
  grid->addWidget(edHeaderText, 2, 1);
  grid->addWidget(Label(this, QStringLiteral("lblMaxRows"), QStringLiteral("Regels per scherm"), edMaxRows), 3, 0);
  grid->addWidget(edMaxRows, 3, 1);

  const TViewMethodBox viewMethod = MakeViewMethodBox(this, KTexts);
  rbViewMethodNormal = viewMethod.Normal;
  rbViewMethodFull = viewMethod.Full;
  auto *gbSortMethod =
      new QGroupBox(KTexts.GetText(QStringLiteral("gbSortMethod.Caption"), QStringLiteral("Sorteer methode")), this);
  gbSortMethod->setObjectName(QStringLiteral("gbSortMethod"));
  rbSortMethodAverage = Radio(gbSortMethod, QStringLiteral("rbSortMethodAverage"), QStringLiteral(">general.Average"));
  rbSortMethodLane = Radio(gbSortMethod, QStringLiteral("rbSortMethodLane"), QStringLiteral(">general.Lane"));
  // Average is the sort order until storage says otherwise.
  rbSortMethodAverage->setChecked(true);
  auto *sortLayout = new QVBoxLayout(gbSortMethod);
  sortLayout->addWidget(rbSortMethodAverage);
  sortLayout->addWidget(rbSortMethodLane);
  auto *groups = new QHBoxLayout;
  groups->addWidget(viewMethod.Box);
  groups->addWidget(gbSortMethod);

  const TRunButtons buttons = MakeRunButtons(this, KTexts);
  btnRun = buttons.Run;
  btnClose = buttons.Close;

  auto *layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addLayout(groups);
  layout->addLayout(buttons.Row);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  connect(btnRun, &QPushButton::clicked, this, &TfrmRunResultMonitor::btnRunClick);
  connect(btnEditResultView, &QPushButton::clicked, this, &TfrmRunResultMonitor::btnEditResultViewClick);
  // Close accepts rather than rejects. Run returns exec's result, so closing counts as accepted.
  connect(btnClose, &QPushButton::clicked, this, &QDialog::accept);

  FFormStorage = new TVnFormStorage(this);
  InitFormStorage(*FFormStorage, false);
  // Each value is registered with the control's current state as its default, so a missing stored
  // value leaves the control as built.
  FFormStorage->AddStoredValue(KResultViewID, 0);
  for (QLineEdit *edit : {edProgramNumber, edHeaderText, edMaxRows})
    FFormStorage->AddStoredValue(edit->objectName() + QStringLiteral(".Text"), edit->text());
  for (QRadioButton *button : {rbViewMethodNormal, rbViewMethodFull, rbSortMethodAverage, rbSortMethodLane})
    FFormStorage->AddStoredValue(button->objectName() + QStringLiteral(".Checked"), button->isChecked());
  FFormStorage->RestoreStoredValues();
  // Stored text is cut to the field's length. A stored "123" for the rows field comes back as
  // "12".
  for (QLineEdit *edit : {edProgramNumber, edHeaderText, edMaxRows})
    edit->setText(FFormStorage->StoredValue(edit->objectName() + QStringLiteral(".Text"))
                      .toString()
                      .left(edit->maxLength()));
  // Only the second button of each pair is set from storage. Checking it unchecks its partner in
  // the same group, and a false value leaves the built default.
  for (QRadioButton *button : {rbViewMethodNormal, rbSortMethodLane})
    if (FFormStorage->StoredValue(button->objectName() + QStringLiteral(".Checked")).toBool())
      button->setChecked(true);
}

TfrmRunResultMonitor::~TfrmRunResultMonitor() = default;

void TfrmRunResultMonitor::SaveControls()
{
  const TResultView *view = SelectedView();
  // The "None" entry, or an empty combo, is stored as ID 0.
  FFormStorage->SetStoredValue(KResultViewID, view != nullptr ? view->GetResultViewID() : 0);
  for (QLineEdit *edit : {edProgramNumber, edHeaderText, edMaxRows})
    FFormStorage->SetStoredValue(edit->objectName() + QStringLiteral(".Text"), edit->text());
  for (QRadioButton *button : {rbViewMethodNormal, rbViewMethodFull, rbSortMethodAverage, rbSortMethodLane})
    FFormStorage->SetStoredValue(button->objectName() + QStringLiteral(".Checked"), button->isChecked());
  FFormStorage->SaveStoredValues();
}

// Reloads the views of the competition that is open now, inside one transaction. It then rebuilds
// the combo, because the old item pointers refer to the list that was just cleared.
void TfrmRunResultMonitor::LoadViews()
{
  FResultViews->Clear();
  FResultViews->SetCompetitionID(CompetitionManagement().GetCompetition().GetCompetitionID());
  {
    TFwTransactionScope scope(VnDatabase().GetConnection());
    scope->Load(*FResultViews);
    scope.Commit();
  }
  cbResultView->clear();
  // Index 0 is always "None", with a null pointer, so a view at list position i sits at combo
  // index i + 1.
  cbResultView->addItem(KTexts.GetText(QStringLiteral("None"), QStringLiteral(">general.None")),
                        QVariant::fromValue(static_cast<void *>(nullptr)));
  const int storedID = FFormStorage->StoredValue(KResultViewID).toInt();
  int selected = 0;
  for (int i = 0; i < FResultViews->GetCount(); ++i)
  {
    TResultView *view = FResultViews->GetItem(i);
    cbResultView->addItem(view->GetDescription(), QVariant::fromValue(static_cast<void *>(view)));
    if (view->GetResultViewID() == storedID)
      selected = i + 1;
  }
  cbResultView->setCurrentIndex(selected);
}

int TfrmRunResultMonitor::Run()
{
  LoadViews();
  // The combo must be filled before exec so the stored view can be shown as selected.
  const int result = exec();
  // Saves however the dialog was left.
  SaveControls();
  return result;
}

TResultView *TfrmRunResultMonitor::SelectedView() const
{
  const int index = cbResultView->currentIndex();
  // The index is -1 only while the combo is empty.
  if (index < 0)
    return nullptr;
  return static_cast<TResultView *>(cbResultView->itemData(index).value<void *>());
}

void TfrmRunResultMonitor::btnRunClick()
{
  TResultMonitorSettings settings;
  settings.FullScreen = rbViewMethodFull->isChecked();
  settings.HeaderText = edHeaderText->text();
  // 25 and -1 are the defaults passed for the rows and program-number texts.
  settings.MaxRows = StrToIntDef(edMaxRows->text(), 25);
  // Sort method 1 is by lane and 0 is by average.
  settings.SortMethod = rbSortMethodLane->isChecked() ? 1 : 0;
  ShowResultMonitor(SelectedView(), StrToIntDef(edProgramNumber->text(), -1), settings);
}

void TfrmRunResultMonitor::btnEditResultViewClick()
{
  // The "None" entry gives a null view, so nothing is edited.
  if (TResultView *view = SelectedView())
    EditResultView(*view, false);
}

void RunResultMonitor()
{
  TfrmRunResultMonitor form;
  form.Run();
}
