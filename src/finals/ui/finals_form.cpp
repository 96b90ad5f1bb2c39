/*
 * Runs the list of the competition's finals, a search form over the Finals table, and the work
 * started from it: result entry windows, control panels, printing and generating a final for every
 * class. Result windows are not modal and are kept one per final in a registry shared through a
 * `shared_ptr`. Each window's close callback holds only a `weak_ptr` to that registry and removes
 * the window from it. When the list is done, every window with changes asks whether to store them
 * and is closed; then the control panels are moved to the list's opener before the list itself
 * closes.
 */
#include "finals/ui/finals_form.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPointer>
#include <QToolBar>
#include <QToolButton>

#include <map>
#include <mutex>
#include <vector>

#include "app/client_dataset.h"
#include "app/database.h"
#include "app/dataset_field.h"
#include "app/language_lazy_value_lookup.h"
#include "app/language_manager.h"
#include "app/message_boxes.h"
#include "app/ui/db_grid.h"
#include "finals/final_types.h"
#include "finals/print_final_results.h"
#include "finals/ui/final_control_panel_form.h"
#include "finals/ui/final_displays_form.h"
#include "finals/ui/final_form.h"
#include "finals/ui/final_results_edit_form.h"
#include "framework/number_format.h"
#include "framework/query.h"
#include "framework/sql_connection.h"
#include "framework/sql_transaction.h"
#include "framework/transaction_scope.h"
#include "model/competition_category.h"
#include "model/competition_class.h"
#include "model/competition_discipline.h"
#include "model/competition_disciplines_bo.h"
#include "model/competition_management.h"
#include "model/final_bo.h"
#include "model/final_display_bo.h"
#include "model/final_edit.h"
#include "model/final_shoot_off_shot_bo.h"
#include "model/final_shot_bo.h"
#include "model/final_total.h"
#include "model/vn_cache.h"
#include "model/vn_competition_cache.h"

namespace
{
// Captions and messages in the user interface language; the generated description at 366 uses the
// output language instead.
const TLanguageLazyValueLookup KTexts(QStringLiteral("forms.Finals"));
// Field name shared by the key, the locate and the current-row lookups, so all three read the same
// column.
const QString KFinalID = QStringLiteral("FinalID");

// A row the next store would change: a stored row marked deleted, a new row
// with a value, or a loaded row whose values changed.
bool RowChanged(const TFwCustomObject &row, bool hasContent)
{
  // A deleted row counts only if it was ever stored; deleting a row that was never written leaves
  // nothing to store.
  if (row.IsDeleted())
    return row.GetInDatabase();
  // A new row counts only with content, so an empty new shot or a position without a finalist is
  // not a change.
  if (row.IsNew())
    return hasContent;
  return row.IsModified();
}
} // namespace

// The open results windows by FinalID, and the lock taken for each change of
// them. Never held while a window closes: its close callback takes it again.
struct TfrmFinals::TRegistry
{
  // Mutable so the const lookups (ResultsWindow, ResultsWindowCount) can lock it.
  mutable std::mutex Lock;
  // Keyed by the FinalID as a decimal string. A `QPointer` reads null once its window is deleted,
  // so an entry left behind yields null rather than a dangling pointer.
  std::map<QString, QPointer<TfrmFinalResultsEdit>> Windows;

  // Looks up by value because the close callback has only the window pointer; it removes the first
  // match and does nothing when the window is already gone from the map.
  void Remove(TfrmFinalResultsEdit *form)
  {
    const std::lock_guard<std::mutex> guard(Lock);
    for (auto it = Windows.begin(); it != Windows.end(); ++it)
      if (it->second == form)
      {
        Windows.erase(it);
        return;
      }
  }
};

// The registry lives in a `shared_ptr` so that close callbacks can hold a `weak_ptr` to it and do
// nothing once the list and its registry are destroyed.
TfrmFinals::TfrmFinals(QWidget *parent)
    : TfrmBaseSearch(QStringLiteral("frmFinals"), parent), FRegistry(std::make_shared<TRegistry>())
{
  setProperty("HelpKeyword", QStringLiteral("finals"));
  setWindowTitle(KTexts.GetText(QStringLiteral("Caption"), QStringLiteral(">general.Final")));
  resize(760, 461);
  actPrint()->setVisible(true);

  const auto action = [this](const char *name, const char *dutch)
  {
    // The caption is looked up under the action's name plus ".Caption", with the Dutch text as the
    // fallback; tooltip and status tip reuse the caption.
    const QString text =
        KTexts.GetText(QLatin1String(name) + QStringLiteral(".Caption"), QString::fromUtf8(dutch));
    auto *result = new QAction(text, this);
    result->setObjectName(QLatin1String(name));
    result->setToolTip(text);
    result->setStatusTip(text);
    return result;
  };
  FActFinalResultsEdit = action("actFinalResultsEdit", "Finale resultaten bewerken");
  FActFinalControlPanel = action("actFinalControlPanel", "Finale controle paneel");
  FActGenerateAll = action("actGenerateAll", "Genereer alle finales");
  connect(FActFinalResultsEdit, &QAction::triggered, this, [this] { actFinalResultsEditExecute(); });
  connect(FActFinalControlPanel, &QAction::triggered, this, [this] { actFinalControlPanelExecute(); });
  connect(FActGenerateAll, &QAction::triggered, this, [this] { actGenerateAllExecute(); });

  // The new button drops down the generation of every final; a click makes
  // one final.
  FPmNew = new QMenu(this);
  FPmNew->setObjectName(QStringLiteral("pmNew"));
  QAction *miNew = FPmNew->addAction(actNew()->text());
  miNew->setObjectName(QStringLiteral("miNew"));
  // The menu entry forwards to `actNew`, so a click on the button and the menu's default entry run
  // the same action.
  connect(miNew, &QAction::triggered, actNew(), &QAction::trigger);
  FPmNew->setDefaultAction(miNew);
  FPmNew->addAction(FActGenerateAll);
  // Only a `QToolButton` can carry a drop-down; if the toolbar shows the action otherwise, no
  // generate menu is attached.
  FBtnNew = qobject_cast<QToolButton *>(tbMain()->widgetForAction(actNew()));
  if (FBtnNew)
  {
    FBtnNew->setMenu(FPmNew);
    FBtnNew->setPopupMode(QToolButton::MenuButtonPopup);
  }

  // The print button prints the normal form on a click and offers both
  // forms in its drop-down.
  FPmPrint = new QMenu(this);
  FPmPrint->setObjectName(QStringLiteral("pmPrint"));
  FMiPrintNormal =
      FPmPrint->addAction(KTexts.GetText(QStringLiteral("miPrintNormal.Caption"), QStringLiteral("Normal")));
  FMiPrintNormal->setObjectName(QStringLiteral("miPrintNormal"));
  FMiPrintGraphical = FPmPrint->addAction(
      KTexts.GetText(QStringLiteral("miPrintGraphical.Caption"), QStringLiteral("Graphical")));
  FMiPrintGraphical->setObjectName(QStringLiteral("miPrintGraphical"));
  FPmPrint->setDefaultAction(FMiPrintNormal);
  connect(FMiPrintNormal, &QAction::triggered, this, [this] { miPrintNormalClick(); });
  connect(FMiPrintGraphical, &QAction::triggered, this, [this] { miPrintGraphicalClick(); });
  // The plain print button is replaced by a tool button whose default action is `actPrint`: a
  // click prints, the arrow opens the print menu.
  tbMain()->removeAction(actPrint());
  FBtnExtraPrint = new QToolButton(this);
  FBtnExtraPrint->setObjectName(QStringLiteral("btnExtraPrint"));
  FBtnExtraPrint->setDefaultAction(actPrint());
  FBtnExtraPrint->setMenu(FPmPrint);
  FBtnExtraPrint->setPopupMode(QToolButton::MenuButtonPopup);
  FBtnExtraPrint->setToolButtonStyle(Qt::ToolButtonIconOnly);
  FBtnExtraPrint->setMinimumSize(39, 39);
  // A widget added to a toolbar is shown and hidden through the action `addWidget` returns, hence
  // the connection below to that action.
  QAction *printButton = tbMain()->addWidget(FBtnExtraPrint);
  printButton->setObjectName(QStringLiteral("btnExtraPrintAction"));
  // The print button shows and hides with the print action.
  connect(actPrint(), &QAction::changed, this,
          [this, printButton] { printButton->setVisible(actPrint()->isVisible()); });

  // These two have no image of their own: their buttons show the caption.
  const auto textButton = [this](QAction *action, const char *name)
  {
    tbMain()->addAction(action);
    // Asked after `addAction`, because the toolbar creates the widget for the action only then.
    QWidget *widget = tbMain()->widgetForAction(action);
    widget->setObjectName(QLatin1String(name));
    if (auto *button = qobject_cast<QToolButton *>(widget))
      button->setToolButtonStyle(Qt::ToolButtonTextOnly);
  };
  textButton(FActFinalResultsEdit, "btnFinalResultsEdit");
  textButton(FActFinalControlPanel, "btnFinalControlPanel");

  pmData()->addSeparator();
  pmData()->addAction(FActFinalResultsEdit);
  pmData()->addAction(FActFinalControlPanel);

  // The word generated finals are described by is printed with them: the
  // competition's output language.
  TLanguageLazyValueLookup output(QStringLiteral("forms.Finals"));
  output.SetLanguageManager(OutputLanguageManager());
  FGeneratedWord = output.GetText(QStringLiteral("Caption"), QStringLiteral(">general.Final"));
  // The `%s` is filled with the final's description when the question is asked in
  // CloseResultsWindows.
  FStoreQuestion =
      KTexts.GetText(QStringLiteral("StoreResultsQuestion"),
                     QStringLiteral("De resultaten van finale \"%s\" zijn gewijzigd. Wijzigingen opslaan?"));
}

TfrmFinals::~TfrmFinals()
{
  // Normally done() closed them already; what is left goes without a
  // question.
  std::vector<QPointer<TfrmFinalResultsEdit>> windows;
  {
    // Copies the pointers under the lock and closes outside it: each close runs the callback,
    // which locks the same non-recursive mutex in Remove, so closing while holding it would
    // deadlock.
    const std::lock_guard<std::mutex> guard(FRegistry->Lock);
    for (const auto &entry : FRegistry->Windows)
      windows.push_back(entry.second);
  }
  for (const QPointer<TfrmFinalResultsEdit> &window : windows)
    if (window)
      window->close();
}

void TfrmFinals::ShowFinals()
{
  // A modal browse on the stack over the active window; it returns when the list is closed.
  TfrmFinals form(QApplication::activeWindow());
  form.ExecuteBrowse(nullptr);
}

bool TfrmFinals::ChooseFinal(TFinalBO &final)
{
  TfrmFinals form(QApplication::activeWindow());
  // Selection mode: entering results, control panels and printing are hidden before the selection
  // runs.
  form.HideEntryActions();
  return form.ExecuteSelect(&final, false);
}

void TfrmFinals::HideEntryActions()
{
  FActFinalResultsEdit->setVisible(false);
  FActFinalControlPanel->setVisible(false);
  actPrint()->setVisible(false);
  FMiPrintNormal->setVisible(false);
  FMiPrintGraphical->setVisible(false);
}

const TFwObjectClass *TfrmFinals::GetObjectClass()
{
  return FwClassOf<TFinalBO>();
}

QString TfrmFinals::GetSelectSQL()
{
  // `Class` joins the category and class descriptions with a space; `:CompetitionID` is bound in
  // SetQueryParams, so only the current competition's finals are listed.
  return QStringLiteral(
      "SELECT f.FinalID,  f.FinalType,  f.ClassID,  f.Description,  f.Participants,  f.Shots,  "
      "cd.Description AS "
      "Discipline, cat.Description || ' ' || cla.Description AS Class FROM Finals f  JOIN Classes cla ON "
      "(cla.ClassID = f.ClassID)  JOIN Categories cat ON (cat.CategoryID = cla.CategoryID)  JOIN "
      "CompetitionDisciplines cd ON (cd.CompetitionDisciplineID = cat.CompetitionDisciplineID) WHERE "
      "f.CompetitionID = :CompetitionID");
}

void TfrmFinals::SetQueryParams(TFwCustomSQLTransaction &, TFwQuery &query)
{
  query.SetParamAsInteger(QStringLiteral("CompetitionID"), CompetitionManagement().GetCompetitionID());
}

void TfrmFinals::SetObjectKey(TFwCustomObject &object, TCvClientDataset &dataSet)
{
  static_cast<TFinalBO &>(object).SetFinalID(dataSet.FieldByName(KFinalID).AsInteger());
}

void TfrmFinals::InitNewObject(TFwCustomObject &object)
{
  TfrmBaseSearch::InitNewObject(object);
  // The base initialisation runs first; InitNewFinal then sets the final's own defaults for the
  // current competition.
  InitNewFinal(static_cast<TFinalBO &>(object), CompetitionManagement().GetCompetitionID());
}

bool TfrmFinals::EditObject(TFwCustomObject &object)
{
  return TfrmFinal::Execute(static_cast<TFinalBO &>(object));
}

void TfrmFinals::LocateObject(TFwCustomObject &object, TCvClientDataset &dataSet)
{
  TfrmBaseSearch::LocateObject(object, dataSet);
  // `dynamic_cast` because any object may arrive here; an ID of zero or less means the final was
  // never stored, so there is no row to move to.
  auto *final = dynamic_cast<TFinalBO *>(&object);
  if (final && final->GetFinalID() > 0)
    dataSet.Locate(KFinalID, {final->GetFinalID()});
}

QString TfrmFinals::GetDeleteText()
{
  return KTexts.GetText(QStringLiteral("DeleteText"),
                        QStringLiteral("Weet u zeker dat deze finale verwijderd mag worden?"));
}

void TfrmFinals::SetupGridColumns(TCvDBGrid &grid)
{
  TfrmBaseSearch::SetupGridColumns(grid);
  const TLanguageLazyValueLookup columns(QStringLiteral("forms.Finals.grdData.Columns"));
  // Hidden columns take width -1; each title is passed as the default to the column's caption
  // lookup.
  const struct
  {
    const char *Field;
    const char *Title;
    bool Visible;
    int Width;
  } setup[] = {{"FinalID", "ID", false, -1},
               {"FinalType", "FinalType", false, -1},
               {"ClassID", "ClassID", false, -1},
               {"Description", ">general.Description", true, 175},
               {"Participants", ">general.Participants", true, 70},
               {"Shots", ">general.Shots", true, 60},
               {"Discipline", ">general.Discipline", true, 160},
               {"Class", ">general.Class", true, 150}};
  for (const auto &column : setup)
    grid.SetupColumn(QLatin1String(column.Field),
                     columns.GetText(column.Field, column.Title),
                     column.Visible, column.Width);
}

bool TfrmFinals::HasRow() const
{
  // Guards every action on the current row: an open, non-empty dataset not positioned past its
  // end.
  return cdsData().Active() && cdsData().RecordCount() > 0 && !cdsData().Eof();
}

int TfrmFinals::CurrentFinalID() const
{
  return cdsData().FieldByName(KFinalID).AsInteger();
}

void TfrmFinals::PrintList()
{
  TfrmBaseSearch::PrintList();
  // Printing the list also prints the current final in the normal form.
  miPrintNormalClick();
}

void TfrmFinals::miPrintNormalClick()
{
  if (HasRow())
    TPrintFinalResults::PrintFinal(VnDatabase().GetConnection(), CurrentFinalID(), false);
}

void TfrmFinals::miPrintGraphicalClick()
{
  if (HasRow())
    TPrintFinalResults::PrintFinal(VnDatabase().GetConnection(), CurrentFinalID(), true);
}

void TfrmFinals::actFinalResultsEditExecute()
{
  if (!HasRow())
    return;
  const int finalID = CurrentFinalID();
  const QString key = QString::number(finalID);
  // A `QPointer` copy taken under the lock, so a window deleted after the lock is released reads
  // null instead of dangling.
  QPointer<TfrmFinalResultsEdit> open;
  {
    const std::lock_guard<std::mutex> guard(FRegistry->Lock);
    const auto it = FRegistry->Windows.find(key);
    if (it != FRegistry->Windows.end())
      open = it->second;
  }
  if (open)
  {
    // A final already open is brought to the front instead of getting a second window, keeping one
    // window per FinalID.
    open->showNormal();
    open->raise();
    open->activateWindow();
    return;
  }
  // A child of the list: the modal list does not block it, and it opens in
  // front of the list.
  auto *form = new TfrmFinalResultsEdit(this);
  {
    // Registered before OpenFinal, because OpenFinal shows the window and hands over the close
    // callback that removes this entry.
    const std::lock_guard<std::mutex> guard(FRegistry->Lock);
    FRegistry->Windows[key] = form;
  }
  // The callback captures only a `weak_ptr`, so a window closed after the registry is gone finds
  // nothing to remove.
  const std::weak_ptr<TRegistry> registry = FRegistry;
  try
  {
    form->OpenFinal(finalID,
                    [registry](TfrmFinalResultsEdit *closed)
                    {
                      if (const std::shared_ptr<TRegistry> alive = registry.lock())
                        alive->Remove(closed);
                    });
  }
  catch (...)
  {
    // A final that cannot be loaded never showed: its window goes at once.
    FRegistry->Remove(form);
    delete form;
    throw;
  }
}

void TfrmFinals::ResultsWindowClosed(TfrmFinalResultsEdit *form)
{
  FRegistry->Remove(form);
}

TfrmFinalResultsEdit *TfrmFinals::ResultsWindow(int finalID) const
{
  const std::lock_guard<std::mutex> guard(FRegistry->Lock);
  const auto it = FRegistry->Windows.find(QString::number(finalID));
  // May return null when the entry remains but its window has been deleted.
  return it == FRegistry->Windows.end() ? nullptr : it->second.data();
}

int TfrmFinals::ResultsWindowCount() const
{
  const std::lock_guard<std::mutex> guard(FRegistry->Lock);
  // Counts entries, including any whose window has already become null.
  return static_cast<int>(FRegistry->Windows.size());
}

bool TfrmFinals::HasUnstoredChanges(const TfrmFinalResultsEdit &form)
{
  // A swapped pair always counts, whatever the row flags say.
  if (form.Swapped())
    return true;
  const TFinalEdit &final = form.Final();
  // The final's own fields count only for a stored final; a new final's header alone is not a
  // change.
  if (!final.IsNew() && final.IsModified())
    return true;
  for (int i = 0; i < final.GetFinalTotalCount(); ++i)
  {
    const TFinalTotal *total = final.GetFinalTotal(i);
    // A position has content only with a participant ID above zero; e.g. a new row with ID 0 or
    // null is skipped, although its shots are still checked below.
    if (RowChanged(*total, !total->IsParticipantIDNull() && total->GetParticipantID() > 0))
      return true;
    for (int s = 0; s < total->GetShotCount(); ++s)
    {
      const TFinalShotBO *shot = total->GetShot(s);
      if (RowChanged(*shot, !shot->IsShotNull()))
        return true;
    }
    for (int s = 0; s < total->GetShootOffShotCount(); ++s)
    {
      const TFinalShootOffShotBO *shot = total->GetShootOffShot(s);
      if (RowChanged(*shot, !shot->IsShotNull()))
        return true;
    }
  }
  return false;
}

void TfrmFinals::CloseResultsWindows()
{
  std::vector<QPointer<TfrmFinalResultsEdit>> windows;
  {
    const std::lock_guard<std::mutex> guard(FRegistry->Lock);
    for (const auto &entry : FRegistry->Windows)
      windows.push_back(entry.second);
  }
  // Works on a snapshot taken under the lock, since each close removes its entry through the
  // callback.
  for (const QPointer<TfrmFinalResultsEdit> &window : windows)
  {
    if (!window)
      continue;
    if (HasUnstoredChanges(*window))
    {
      window->raise();
      // Any answer other than `mrYes` closes the window without storing its changes.
      if (AskQuestion(Format(FStoreQuestion, {window->Final().GetDescription()})) == mrYes)
        window->Store();
    }
    window->close();
  }
}

void TfrmFinals::done(int result)
{
  // Typed shots are never dropped with the list: a store that fails leaves
  // the list and its windows open, the message shown.
  CloseResultsWindows();
  // Windows are closed and panels handed over before the base `done` closes the list.
  HandOverControlPanels();
  TfrmBaseSearch::done(result);
}

void TfrmFinals::HandOverControlPanels()
{
  // A panel lives until it is closed itself: the list's children while the
  // list is open (so that the modal list does not block them), then windows
  // of the list's opener, where they stay.
  for (TfrmFinalControlPanel *panel : findChildren<TfrmFinalControlPanel *>(Qt::FindDirectChildrenOnly))
  {
    // `setParent` hides the widget and may move it, so its place and visibility are saved first
    // and restored afterwards.
    const QRect place = panel->geometry();
    const bool shown = panel->isVisible();
    panel->setParent(parentWidget(), panel->windowFlags());
    panel->setGeometry(place);
    if (shown)
      panel->show();
  }
}

QString TfrmFinals::GeneratedDescription(const QString &word, const QString &discipline,
                                         const QString &category, const QString &className)
{
  // Each part is appended after a space and trimmed, so an empty part adds no space: "Final", ""
  // and "Men" give "Final Men".
  QString text = (word + QLatin1Char(' ') + discipline).trimmed();
  text = (text + QLatin1Char(' ') + category).trimmed();
  text = (text + QLatin1Char(' ') + className).trimmed();
  // Capped at 40 characters: a longer text keeps 37 characters plus "...", making exactly 40.
  if (text.length() > 40)
    text = text.left(37) + QStringLiteral("...");
  return text;
}

void TfrmFinals::actGenerateAllExecute()
{
  TCompetitionDisciplinesBO disciplines;
  {
    // The disciplines are copied under the cache lock, so the lock is not held during the database
    // work.
    TVnCompetitionCache &cache = VnCompetitionCache();
    const TVnCacheLocker<TVnCompetitionCache> lock(cache);
    disciplines.Assign(cache.GetCompetitionDisciplines());
  }
  const int competitionID = CompetitionManagement().GetCompetitionID();
  {
    // All new finals go into one transaction and are committed together after the loop.
    TFwTransactionScope scope(VnDatabase().GetConnection());
    for (int d = 0; d < disciplines.GetCount(); ++d)
    {
      const TCompetitionDiscipline *discipline = disciplines.GetDiscipline(d);
      // Deleted disciplines, categories and classes are skipped at every level.
      if (discipline->IsDeleted())
        continue;
      for (int c = 0; c < discipline->GetCategoryCount(); ++c)
      {
        const TCompetitionCategory *category = discipline->GetCategory(c);
        if (category->IsDeleted())
          continue;
        for (int k = 0; k < category->GetClassCount(); ++k)
        {
          const TCompetitionClass *competitionClass = category->GetClass(k);
          if (competitionClass->IsDeleted())
            continue;
          // No existing final is looked up, so each run adds one final per class: elimination 2017
          // type, 8 participants, 24 shots.
          TFinalBO final;
          InitNewFinal(final, competitionID);
          final.SetClassID(competitionClass->GetClassID());
          final.SetFinalType(ftElimination2017);
          final.SetDescription(GeneratedDescription(FGeneratedWord, discipline->GetDescription(),
                                                    category->GetDescription(),
                                                    competitionClass->GetDescription()));
          final.SetParticipants(8);
          final.SetShots(24);
          scope->Store(final);
        }
      }
    }
    scope.Commit();
  }
  // Refreshed after the commit so the new finals appear in the list.
  RefreshList();
}

void TfrmFinals::actFinalControlPanelExecute()
{
  if (!HasRow())
    return;
  const int finalID = CurrentFinalID();
  // The participant count is read from the list row, not from a loaded final.
  const int participants = cdsData().FieldByName(QStringLiteral("Participants")).AsInteger();
  TFinalDisplayBO display;
  // A display must be chosen first; cancelling the choice opens no panel. The list is the panel's
  // parent until HandOverControlPanels moves it.
  if (TfrmFinalDisplays::ExecuteSelect(display))
    TfrmFinalControlPanel::OpenPanel(display.GetFinalDisplayID(), finalID, participants, this);
}
