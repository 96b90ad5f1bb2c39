#include "app/ui/base_search_form.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

#include "app/client_dataset.h"
#include "app/database.h"
#include "app/language_lazy_value_lookup.h"
#include "app/message_boxes.h"
#include "app/query_dataset_provider.h"
#include "app/ui/db_grid.h"
#include "app/ui/form_storage.h"
#include "app/ui/global_resources.h"
#include "framework/custom_object.h"
#include "framework/query.h"
#include "framework/sql_connection.h"
#include "framework/sql_transaction.h"
#include "framework/transaction_scope.h"

TfrmBaseSearch::TfrmBaseSearch(const QString &formName, QWidget *parent)
    : QDialog(parent), FDataSet(std::make_unique<TCvClientDataset>(QStringLiteral("cdsData")))
{
  setObjectName(formName);
  setProperty("HelpKeyword", QStringLiteral("basesearch"));
  resize(683, 461);

  FActRefresh = CreateAction(QStringLiteral("actRefresh"), 0);
  FActNew = CreateAction(QStringLiteral("actNew"), 1);
  FActNew->setShortcut(QKeySequence(Qt::Key_Insert));
  FActEdit = CreateAction(QStringLiteral("actEdit"), 2);
  FActEdit->setShortcut(QKeySequence(Qt::Key_F2));
  FActDelete = CreateAction(QStringLiteral("actDelete"), 3);
  FActPrint = CreateAction(QStringLiteral("actPrint"), 4);
  FActCopy = CreateAction(QStringLiteral("actCopy"), 5);
  connect(FActRefresh, &QAction::triggered, this, [this] { RefreshList(); });
  connect(FActNew, &QAction::triggered, this, [this] { NewObject(); });
  connect(FActCopy, &QAction::triggered, this, [this] { CopyRecord(); });
  connect(FActEdit, &QAction::triggered, this, [this] { EditCurrent(false); });
  connect(FActDelete, &QAction::triggered, this, [this] { DeleteCurrent(); });
  connect(FActPrint, &QAction::triggered, this, [this] { PrintList(); });

  FToolBar = new QToolBar(this);
  FToolBar->setObjectName(QStringLiteral("tbMain"));
  FToolBar->setIconSize(QSize(TfrmGlobalResources::ImageSize, TfrmGlobalResources::ImageSize));
  FToolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
  const auto addButton = [this](QAction *action, const QString &name)
  {
    FToolBar->addAction(action);
    QWidget *button = FToolBar->widgetForAction(action);
    button->setObjectName(name);
    button->setMinimumSize(39, 39);
  };
  addButton(FActRefresh, QStringLiteral("btnRefresh"));
  FToolBar->addSeparator()->setObjectName(QStringLiteral("ToolButton3"));
  addButton(FActNew, QStringLiteral("btnNew"));
  addButton(FActCopy, QStringLiteral("btnCopy"));
  addButton(FActEdit, QStringLiteral("btnEdit"));
  addButton(FActDelete, QStringLiteral("btnDelete"));
  addButton(FActPrint, QStringLiteral("btnPrint"));

  FFilterPanel = new QWidget(this);
  FFilterPanel->setObjectName(QStringLiteral("pnlFilter"));
  FFilterPanel->setMinimumHeight(66);
  FFilterPanel->setVisible(false);

  FPopupMenu = new QMenu(this);
  FPopupMenu->setObjectName(QStringLiteral("pmData"));
  FPopupMenu->addAction(FActNew);
  FPopupMenu->addAction(FActCopy);
  FPopupMenu->addAction(FActEdit);
  FPopupMenu->addAction(FActDelete);

  FGrid = new TCvDBGrid(this);
  FGrid->setObjectName(QStringLiteral("grdData"));
  FGrid->SetDataSet(FDataSet.get());
  FGrid->SetPopupMenu(FPopupMenu);
  FGrid->verticalHeader()->setDefaultSectionSize(std::max(17, FGrid->fontMetrics().height() + 4));
  FGrid->installEventFilter(this);
  connect(FGrid, &TCvDBGrid::DblClick, this, [this] { DefaultAction(); });

  FStatusBar = new QStatusBar(this);
  FStatusBar->setObjectName(QStringLiteral("sbBaseSearch"));
  FStatusBar->setSizeGripEnabled(false);
  const int panelWidths[2] = {200, 150};
  for (int i = 0; i < 2; ++i)
  {
    FStatusPanels[i] = new QLabel(FStatusBar);
    FStatusPanels[i]->setObjectName(QStringLiteral("sbBaseSearchPanel%1").arg(i));
    FStatusPanels[i]->setMinimumWidth(panelWidths[i]);
    FStatusBar->addWidget(FStatusPanels[i]);
  }
  FGrid->SetOnSearchText(
      [this](TCvDBGrid &, TCvField *, QString &newText, QChar, const QString &)
      {
        FStatusPanels[0]->setText(newText);
        FStatusPanels[0]->repaint();
      });

  // Selection mode chooses with a button too, not only by a double click
  // that nothing on screen tells about.
  FPnlSelect = new QWidget(this);
  FPnlSelect->setObjectName(QStringLiteral("pnlSelect"));
  {
    const TLanguageLazyValueLookup texts(QStringLiteral("forms.BaseSearch"));
    FBtnSelect = new QPushButton(texts.GetText(QStringLiteral("btnSelect.Caption"), QStringLiteral("Kiezen")),
                                 FPnlSelect);
    FBtnSelect->setObjectName(QStringLiteral("btnSelect"));
    FBtnSelect->setAutoDefault(false);
    FBtnSelectCancel = new QPushButton(
        texts.GetText(QStringLiteral("btnSelectCancel.Caption"), QStringLiteral(">general.Cancel")),
        FPnlSelect);
    FBtnSelectCancel->setObjectName(QStringLiteral("btnSelectCancel"));
    FBtnSelectCancel->setAutoDefault(false);
  }
  auto *selectRow = new QHBoxLayout(FPnlSelect);
  selectRow->setContentsMargins(6, 6, 6, 6);
  selectRow->addStretch();
  selectRow->addWidget(FBtnSelect);
  selectRow->addWidget(FBtnSelectCancel);
  FPnlSelect->setVisible(false);
  connect(FBtnSelect, &QPushButton::clicked, this, [this] { DefaultAction(); });
  connect(FBtnSelectCancel, &QPushButton::clicked, this, &QDialog::reject);

  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(FToolBar);
  layout->addWidget(FFilterPanel);
  layout->addWidget(FGrid, 1);
  layout->addWidget(FPnlSelect);
  layout->addWidget(FStatusBar);

  ReadTexts();
  FActCopy->setVisible(false);
  FActPrint->setVisible(false);

  FFormStorage = new TVnFormStorage(this);
  InitFormStorage(*FFormStorage, true);
  FGrid->SetRegRootKey(QStringLiteral("SOFTWARE\\Corvane\\Vinter\\Forms\\") + formName);
  FGrid->SetRegSection(QStringLiteral("Data"));
}

TfrmBaseSearch::~TfrmBaseSearch()
{
  try
  {
    FGrid->SaveSettings();
  }
  catch (const Exception &error)
  {
    // The window goes all the same; only its layout is not kept.
    qWarning("%s", qUtf8Printable(error.Message()));
  }
  // The grid shows the dataset: it goes before the dataset does.
  delete FGrid;
  FGrid = nullptr;
}

QAction *TfrmBaseSearch::CreateAction(const QString &name, int image)
{
  auto *action = new QAction(this);
  action->setObjectName(name);
  action->setProperty("Category", QStringLiteral("Base"));
  action->setIcon(GlobalResources().Icon(image));
  action->setShortcutContext(Qt::WindowShortcut);
  return action;
}

void TfrmBaseSearch::ReadTexts()
{
  TLanguageLazyValueLookup texts(QStringLiteral("forms.BaseSearch"));
  const struct
  {
    QAction *Action;
    const char *Key;
    const char *Default;
  } captions[] = {
      {FActRefresh, "actRefresh.Caption", ">general.Refresh"},
      {FActNew, "actNew.Caption", ">general.New"},
      {FActCopy, "actCopy.Caption", ">general.Copy"},
      {FActEdit, "actEdit.Caption", ">general.Edit"},
      {FActDelete, "actDelete.Caption", ">general.Delete"},
      {FActPrint, "actPrint.Caption", ">general.Print"},
  };
  for (const auto &caption : captions)
  {
    const QString text = texts.GetText(QLatin1String(caption.Key), QLatin1String(caption.Default));
    caption.Action->setText(text);
    caption.Action->setToolTip(text);
  }
  FYesText = texts.GetText(QStringLiteral("cYes"), QStringLiteral(">general.Yes"));
  FNoText = texts.GetText(QStringLiteral("cNo"), QStringLiteral(">general.No"));
  FManText = texts.GetText(QStringLiteral("cMan"), QStringLiteral(">general.Man"));
  FWomanText = texts.GetText(QStringLiteral("cWoman"), QStringLiteral(">general.Woman"));
  FSearchSuffix = texts.GetText(QStringLiteral("CaptionSuffixSearch"), QStringLiteral("zoeken"));
}

QLabel *TfrmBaseSearch::StatusPanel(int index) const
{
  return index >= 0 && index < 2 ? FStatusPanels[index] : nullptr;
}

bool TfrmBaseSearch::HasCurrentRow() const
{
  return FDataSet->Active() && !FDataSet->IsEmpty();
}

// ---- Execution -------------------------------------------------------------------

bool TfrmBaseSearch::ExecuteBrowse(TFwCustomObject *object)
{
  FBrowseMode = true;
  FTargetObject = object;
  PrepareShow();
  if (!HasFilterPanel())
    RefreshAndLocate();
  const bool ok = exec() == QDialog::Accepted;
  if (ok && object)
    LoadSelectedObject(*object);
  return ok;
}

bool TfrmBaseSearch::ExecuteSelect(TFwCustomObject *object, bool pickSingleRow)
{
  FBrowseMode = false;
  FTargetObject = object;
  FPickSingleRow = pickSingleRow;
  if (!FSearchSuffix.trimmed().isEmpty())
    setWindowTitle(windowTitle() + QStringLiteral("  (") + FSearchSuffix + QLatin1Char(')'));
  FPnlSelect->setVisible(true);
  PrepareShow();
  bool chosen = false;
  bool shown = true;
  if (!HasFilterPanel())
  {
    RefreshAndLocate();
    if (FPickSingleRow && FDataSet->Active() && FDataSet->RecordCount() == 1)
    {
      chosen = true;
      shown = false;
    }
  }
  if (shown)
    chosen = exec() == QDialog::Accepted;
  if (chosen && object)
    LoadSelectedObject(*object);
  return chosen;
}

void TfrmBaseSearch::showEvent(QShowEvent *event)
{
  QDialog::showEvent(event);
  if (!event->spontaneous() && HasFilterPanel())
    RefreshAndLocate();
}

bool TfrmBaseSearch::eventFilter(QObject *watched, QEvent *event)
{
  if (watched == FGrid && event->type() == QEvent::KeyPress)
  {
    const auto *key = static_cast<QKeyEvent *>(event);
    switch (key->key())
    {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      DefaultAction();
      return true;
    case Qt::Key_Delete:
      FActDelete->trigger();
      return true;
    case Qt::Key_Insert:
      FActNew->trigger();
      return true;
    case Qt::Key_F2:
      FActEdit->trigger();
      return true;
    default:
      break;
    }
  }
  return QDialog::eventFilter(watched, event);
}

// ---- Virtual operations ----------------------------------------------------------

void TfrmBaseSearch::LocateObject(TFwCustomObject &, TCvClientDataset &)
{
}

bool TfrmBaseSearch::EditObject(TFwCustomObject &)
{
  return false;
}

QString TfrmBaseSearch::GetDeleteText()
{
  return TLanguageLazyValueLookup(QStringLiteral("forms.BaseSearch"))
      .GetText(QStringLiteral("DeleteText"),
               QStringLiteral("Weet u zeker dat deze regel verwijderd mag worden?"));
}

const TFwObjectClass *TfrmBaseSearch::GetEditObjectClass()
{
  return GetObjectClass();
}

void TfrmBaseSearch::InitNewObject(TFwCustomObject &)
{
}

void TfrmBaseSearch::SetupGridColumns(TCvDBGrid &)
{
}

void TfrmBaseSearch::PrepareShow()
{
  FFilterPanel->setVisible(HasFilterPanel());
}

bool TfrmBaseSearch::HasFilterPanel()
{
  return false;
}

void TfrmBaseSearch::CopyRecord()
{
}

void TfrmBaseSearch::DeleteCurrent()
{
  // Without a row there is nothing to take a key from.
  if (!HasCurrentRow())
    return;
  std::unique_ptr<TFwCustomObject> object = GetObjectClass()->Create();
  if (AskQuestion(GetDeleteText(), true) != mrYes)
    return;
  {
    TFwTransactionScope scope(VnDatabase().GetConnection());
    SetObjectKey(*object, *FDataSet);
    object->MarkDeleted();
    scope->Store(*object);
    scope.Commit();
  }
  // The reload finds the row that followed the deleted one, or the one before
  // it when the last row went.
  FDataSet->Next();
  if (FDataSet->Eof())
    FDataSet->Prior();
  RefreshList();
}

void TfrmBaseSearch::EditCurrent(bool isNew)
{
  if (!isNew && !HasCurrentRow())
    return;
  std::unique_ptr<TFwCustomObject> object = GetEditObjectClass()->Create();
  if (isNew)
    InitNewObject(*object);
  else
  {
    TFwTransactionScope scope(VnDatabase().GetConnection());
    SetObjectKey(*object, *FDataSet);
    scope->Load(*object);
    scope.Commit();
  }
  if (EditObject(*object))
  {
    RefreshList();
    LocateObject(*object, *FDataSet);
    if (isNew && !FBrowseMode)
      accept();
  }
}

void TfrmBaseSearch::NewObject()
{
  EditCurrent(true);
}

void TfrmBaseSearch::PrintList()
{
}

void TfrmBaseSearch::LoadSelectedObject(TFwCustomObject &object)
{
  TFwTransactionScope scope(VnDatabase().GetConnection());
  SetObjectKey(object, *FDataSet);
  scope->Load(object);
  scope.Commit();
}

void TfrmBaseSearch::DefaultAction()
{
  if (FBrowseMode)
    EditCurrent(false);
  else if (HasCurrentRow())
    accept();
}

void TfrmBaseSearch::RefreshAndLocate()
{
  RefreshList();
  if (FTargetObject)
    LocateObject(*FTargetObject, *FDataSet);
}

void TfrmBaseSearch::RefreshList()
{
  TFwTransactionScope scope(VnDatabase().GetConnection());
  FGrid->SavePosition();
  FGrid->SaveSettings();
  {
    std::unique_ptr<TFwQuery> query = scope->CreateQuery(GetSelectSQL());
    FDataSet->SetProvider(QueryDatasetProvider(*query));
    try
    {
      FDataSet->Close();
      SetQueryParams(*scope, *query);
      FDataSet->Open();
      scope.Commit();
    }
    catch (...)
    {
      FDataSet->SetProvider(TCvDatasetProvider());
      throw;
    }
    // The query goes now: the dataset holds the rows without it.
    FDataSet->SetProvider(TCvDatasetProvider());
  }
  SetupGridColumns(*FGrid);
  FGrid->LoadSettings();
  FGrid->RestorePosition();
}

// ---- Display routines ------------------------------------------------------------

QString TfrmBaseSearch::SexText(const QVariant &value) const
{
  const QString text = value.toString();
  if (text.compare(QLatin1String("M"), Qt::CaseInsensitive) == 0)
    return FManText;
  if (text.compare(QLatin1String("F"), Qt::CaseInsensitive) == 0)
    return FWomanText;
  return text;
}

QString TfrmBaseSearch::BooleanText(const QVariant &value) const
{
  if (!IsNullValue(value))
  {
    bool ok = false;
    const qlonglong number =
        value.typeId() == QMetaType::Bool ? (value.toBool() ? 1 : 0) : value.toLongLong(&ok);
    if (value.typeId() == QMetaType::Bool || ok)
    {
      if (number == 1)
        return FYesText;
      if (number == 0)
        return FNoText;
    }
  }
  return IsNullValue(value) ? QString() : value.toString();
}

TCvFieldGetTextEvent TfrmBaseSearch::SexTextRoutine() const
{
  return [this](const TCvField &, const QVariant &value) { return SexText(value); };
}

TCvFieldGetTextEvent TfrmBaseSearch::BooleanTextRoutine() const
{
  return [this](const TCvField &, const QVariant &value) { return BooleanText(value); };
}
