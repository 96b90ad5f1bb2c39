/*
 * Holds the launch dialog that both result viewers share: a result view, a display setting and the
 * screen mode for the open competition. Run loads both lists in one transaction, selects the
 * stored IDs, shows the dialog modally and stores the selection again. Each combo change goes
 * through UpdateRun, which enables Run only for a view the viewer can build and a chosen setting.
 * The actual launch goes through the RunViewer callback that subclasses set. The dialog stays open
 * after a run.
 */
#include "displays/ui/run_result_viewer_base_form.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/database.h"
#include "app/language_lazy_value_lookup.h"
#include "app/ui/form_storage.h"
#include "displays/result_viewer.h"
#include "displays/ui/result_viewer_form.h"
#include "displays/ui/run_form_parts.h"
#include "framework/sql_transaction.h"
#include "framework/transaction_scope.h"
#include "model/competition_bo.h"
#include "model/competition_management.h"
#include "model/display_setting.h"
#include "model/result_view.h"
#include "scoring/ui/result_view_form.h"

namespace
{
const QString KResultViewID = QStringLiteral("ResultViewID");

const QString KDisplaySettingID = QStringLiteral("DisplaySettingID");

const QString KNormalChecked = QStringLiteral("rbViewMethodNormal.Checked");

const QString KFullChecked = QStringLiteral("rbViewMethodFull.Checked");

// Turns the void pointer stored in the current item back into a T. An empty combo (index -1) gives
// null.
template <class T> T *ItemOf(const QComboBox &box)
{
  const int index = box.currentIndex();
  return index < 0 ? nullptr : static_cast<T *>(box.itemData(index).value<void *>());
}
} // namespace

// Protected, so only subclasses build it. The section picks the text lookup for their captions.
TfrmRunResultViewerBase::TfrmRunResultViewerBase(QWidget *parent, const QString &section)
    : QDialog(parent), FResultViews(std::make_unique<TResultViews>()),
      FDisplaySettings(std::make_unique<TDisplaySettings>())
{
  // Both launch dialogs keep their choice in one place.
  setObjectName(QStringLiteral("frmRunResultViewer"));
  setProperty("HelpKeyword", QStringLiteral("resultviewer"));
  const TLanguageLazyValueLookup texts(section);
  setWindowTitle(texts.GetText(QStringLiteral("Caption"), QStringLiteral(">general.ResultViewer")));

  auto *lblResultView = new QLabel(
      texts.GetText(QStringLiteral("lblResultView.Caption"), QStringLiteral(">general.ResultView")), this);
  lblResultView->setObjectName(QStringLiteral("lblResultView"));
  cbResultView = new QComboBox(this);
  cbResultView->setObjectName(QStringLiteral("cbResultView"));
  cbResultView->setMinimumWidth(237);
  lblResultView->setBuddy(cbResultView);
  btnEditResultView = new QPushButton(QStringLiteral("..."), this);
  btnEditResultView->setObjectName(QStringLiteral("btnEditResultView"));
  // Makes the "..." button square: its width is set to its hinted height.
  btnEditResultView->setFixedWidth(btnEditResultView->sizeHint().height());
  // Keeps Enter from moving to this button when it takes focus, so Enter does not open the editor.
  btnEditResultView->setAutoDefault(false);

  auto *lblDisplaySetting = new QLabel(
      texts.GetText(QStringLiteral("lblDisplaySetting.Caption"), QStringLiteral("Weergave instelling")),
      this);
  lblDisplaySetting->setObjectName(QStringLiteral("lblDisplaySetting"));
  cbDisplaySetting = new QComboBox(this);
  cbDisplaySetting->setObjectName(QStringLiteral("cbDisplaySetting"));
  lblDisplaySetting->setBuddy(cbDisplaySetting);

  const TViewMethodBox viewMethod = MakeViewMethodBox(this, texts);
  rbViewMethodNormal = viewMethod.Normal;
  rbViewMethodFull = viewMethod.Full;

  lblMessage = new QLabel(this);
  lblMessage->setObjectName(QStringLiteral("lblMessage"));
  lblMessage->setWordWrap(true);
  FCannotRunText = texts.GetText(QStringLiteral("CannotRun"),
                                 QStringLiteral("Deze resultaten weergave heeft niets om te tonen: "
                                                "voeg discipline vormen en klassen toe."));

  const TRunButtons buttons = MakeRunButtons(this, texts);
  btnRun = buttons.Run;
  // Run stays disabled until UpdateRun sees a runnable view and a chosen setting.
  btnRun->setEnabled(false);
  btnClose = buttons.Close;
  btnClose->setAutoDefault(false);

  auto *grid = new QGridLayout;
  grid->addWidget(lblResultView, 0, 0);
  auto *viewRow = new QHBoxLayout;
  viewRow->addWidget(cbResultView, 1);
  viewRow->addWidget(btnEditResultView);
  grid->addLayout(viewRow, 0, 1);
  grid->addWidget(lblDisplaySetting, 1, 0);
  grid->addWidget(cbDisplaySetting, 1, 1);
  grid->addWidget(viewMethod.Box, 2, 0, 1, 2);
  grid->addWidget(lblMessage, 3, 0, 1, 2);
  grid->setColumnStretch(1, 1);
  auto *layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addLayout(buttons.Row);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  connect(btnRun, &QPushButton::clicked, this, &TfrmRunResultViewerBase::btnRunClick);
  connect(btnEditResultView, &QPushButton::clicked, this, &TfrmRunResultViewerBase::btnEditResultViewClick);
  connect(btnClose, &QPushButton::clicked, this, &QDialog::accept);
  connect(cbResultView, &QComboBox::currentIndexChanged, this, [this] { UpdateRun(); });
  connect(cbDisplaySetting, &QComboBox::currentIndexChanged, this, [this] { UpdateRun(); });

  // The values are only registered here. Restoring them waits for SelectStored, after the lists
  // exist.
  FFormStorage = new TVnFormStorage(this);
  FFormStorage->AddStoredValue(KNormalChecked, false);
  FFormStorage->AddStoredValue(KFullChecked, true);
  FFormStorage->AddStoredValue(KResultViewID, 0);
  FFormStorage->AddStoredValue(KDisplaySettingID, 0);
  InitFormStorage(*FFormStorage, true);
}

TfrmRunResultViewerBase::~TfrmRunResultViewerBase() = default;

// Both lists are cleared and reloaded in one transaction. The combos are then rebuilt, because
// their item pointers refer into these lists.
void TfrmRunResultViewerBase::LoadLists()
{
  const int competitionID = CompetitionManagement().GetCompetition().GetCompetitionID();
  FResultViews->Clear();
  FDisplaySettings->Clear();
  {
    TFwTransactionScope scope(VnDatabase().GetConnection());
    FResultViews->SetCompetitionID(competitionID);
    scope->Load(*FResultViews);
    FDisplaySettings->SetCompetitionID(competitionID);
    scope->Load(*FDisplaySettings);
    scope.Commit();
  }
  cbResultView->clear();
  for (int i = 0; i < FResultViews->GetCount(); ++i)
  {
    TResultView *view = FResultViews->GetItem(i);
    cbResultView->addItem(view->GetDescription(), QVariant::fromValue(static_cast<void *>(view)));
  }
  cbDisplaySetting->clear();
  for (int i = 0; i < FDisplaySettings->GetCount(); ++i)
  {
    TDisplaySetting *setting = FDisplaySettings->Items(i);
    cbDisplaySetting->addItem(setting->GetDescription(), QVariant::fromValue(static_cast<void *>(setting)));
  }
}

// Restores storage on every Run, then picks the stored IDs. Unlike the result monitor there is no
// "None" entry, so list position i is combo index i. For example, a stored view ID matching item 2
// selects index 2, no match falls back to the first entry, and an empty list gives -1.
void TfrmRunResultViewerBase::SelectStored()
{
  FFormStorage->RestoreStoredValues();
  if (FFormStorage->StoredValue(KNormalChecked).toBool())
    rbViewMethodNormal->setChecked(true);
  else
    rbViewMethodFull->setChecked(true);
  const int viewID = FFormStorage->StoredValue(KResultViewID).toInt();
  int viewIndex = cbResultView->count() > 0 ? 0 : -1;
  for (int i = 0; i < FResultViews->GetCount(); ++i)
    if (FResultViews->GetItem(i)->GetResultViewID() == viewID)
    {
      viewIndex = i;
      break;
    }
  cbResultView->setCurrentIndex(viewIndex);
  const int settingID = FFormStorage->StoredValue(KDisplaySettingID).toInt();
  int settingIndex = cbDisplaySetting->count() > 0 ? 0 : -1;
  for (int i = 0; i < FDisplaySettings->GetCount(); ++i)
    if (FDisplaySettings->Items(i)->GetDisplaySettingID() == settingID)
    {
      settingIndex = i;
      break;
    }
  cbDisplaySetting->setCurrentIndex(settingIndex);
  // Needed when the index does not change: addItem already made index 0 current, so
  // setCurrentIndex(0) emits no change signal.
  UpdateRun();
}

void TfrmRunResultViewerBase::StoreChoice()
{
  // Stored IDs are overwritten only when something is selected, so an empty list keeps the
  // previous choice.
  if (const TResultView *view = SelectedView())
    FFormStorage->SetStoredValue(KResultViewID, view->GetResultViewID());
  if (const TDisplaySetting *setting = SelectedSetting())
    FFormStorage->SetStoredValue(KDisplaySettingID, setting->GetDisplaySettingID());
  FFormStorage->SetStoredValue(KNormalChecked, rbViewMethodNormal->isChecked());
  FFormStorage->SetStoredValue(KFullChecked, rbViewMethodFull->isChecked());
  FFormStorage->SaveStoredValues();
}

int TfrmRunResultViewerBase::Run()
{
  LoadLists();
  SelectStored();
  const int result = exec();
  StoreChoice();
  return result;
}

TResultView *TfrmRunResultViewerBase::SelectedView() const
{
  return ItemOf<TResultView>(*cbResultView);
}

TDisplaySetting *TfrmRunResultViewerBase::SelectedSetting() const
{
  return ItemOf<TDisplaySetting>(*cbDisplaySetting);
}

bool TfrmRunResultViewerBase::CanRun(const TResultView &view) const
{
  // The period viewer walks the classes only.
  return FNeedsTypes ? TResultViewer::CanRun(view) : view.GetResultViewClassCount() > 0;
}

void TfrmRunResultViewerBase::UpdateRun()
{
  const TResultView *view = SelectedView();
  // The message appears only for a selected view that cannot run. A missing setting just disables
  // Run.
  const bool runnable = view && CanRun(*view);
  btnRun->setEnabled(runnable && SelectedSetting());
  lblMessage->setText(view && !runnable ? FCannotRunText : QString());
}

void TfrmRunResultViewerBase::btnRunClick()
{
  TResultView *view = SelectedView();
  TDisplaySetting *setting = SelectedSetting();
  // A view without types or classes gives the cycle nothing to build.
  if (!view || !setting || !CanRun(*view))
  {
    UpdateRun();
    return;
  }
  // When RunViewer is empty, nothing is launched.
  if (RunViewer)
    RunViewer(*view, *setting, rbViewMethodFull->isChecked());
}

void TfrmRunResultViewerBase::btnEditResultViewClick()
{
  if (TResultView *view = SelectedView())
    EditResultView(*view, true);
  // Editing can add or remove what the view holds, so whether it can run is checked again.
  UpdateRun();
}
