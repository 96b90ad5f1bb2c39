/*
 * Runs the editor for a competition's three-level tree: disciplines at the top, the categories of
 * the current discipline and the classes of the current category below. Every change goes through
 * a TCompetitionDisciplinesEditor built over the tree and links. Each action opens the matching
 * edit dialog or asks the editor to add or delete, remembers the current rows as pointers and
 * calls RefreshLists, which rebuilds all three lists and selects the remembered rows again.
 * FFilling stops the current-item signals from refilling a lower list while the list above is
 * being rebuilt. Cancelling asks the editor to restore the tree, and the splitter height is stored
 * whichever way the dialog ends.
 */
#include "setup/ui/competition_disciplines_form.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QSplitter>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "app/database.h"
#include "app/language_lazy_value_lookup.h"
#include "app/ui/dialog_buttons.h"
#include "app/ui/form_storage.h"
#include "framework/number_format.h"
#include "model/competition_disciplines_bo.h"
#include "setup/competition_disciplines_editor.h"
#include "setup/discipline_links.h"
#include "setup/ui/category_form.h"
#include "setup/ui/class_form.h"
#include "setup/ui/competition_discipline_form.h"
#include "setup/ui/disciplines_add_from_template_form.h"

namespace
{
const TLanguageLazyValueLookup KTexts(QStringLiteral("forms.CompetitionDisciplines"));
// The storage key of the top panel's height.
const QString KTopHeight = QStringLiteral("pnlTop.Height");

// Reads back the address NewItem stored in column 0 under Qt::UserRole; a null item gives null. T
// must match the list the item comes from.
template <class T> T *RowOf(const QTreeWidgetItem *item)
{
  return item ? reinterpret_cast<T *>(item->data(0, Qt::UserRole).value<quintptr>()) : nullptr;
}

// The row's address goes into the item as a quintptr, the form RowOf reads back.
QTreeWidgetItem *NewItem(QTreeWidget *list, const void *row, const QStringList &texts)
{
  auto *item = new QTreeWidgetItem(list, texts);
  item->setData(0, Qt::UserRole, QVariant::fromValue(reinterpret_cast<quintptr>(row)));
  return item;
}

// Selects the row of the remembered object, else the first row.
void SelectRow(QTreeWidget *list, const void *remembered)
{
  // An empty list ends with no current item, so the Selected getters then return null.
  QTreeWidgetItem *chosen = list->topLevelItemCount() > 0 ? list->topLevelItem(0) : nullptr;
  for (int i = 0; i < list->topLevelItemCount(); ++i)
    if (RowOf<const void>(list->topLevelItem(i)) == remembered)
      chosen = list->topLevelItem(i);
  list->setCurrentItem(chosen);
}

// Single-row selection without in-place editing; the pop-up menu lists the actions ListPanel adds
// to the list.
QTreeWidget *NewList(QWidget *parent, const char *name)
{
  auto *list = new QTreeWidget(parent);
  list->setObjectName(QLatin1String(name));
  list->setRootIsDecorated(false);
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  list->setSelectionBehavior(QAbstractItemView::SelectRows);
  list->setEditTriggers(QAbstractItemView::NoEditTriggers);
  list->setAllColumnsShowFocus(true);
  list->setContextMenuPolicy(Qt::ActionsContextMenu);
  return list;
}

// Looks up a column heading under this form's section with its Dutch default.
QString Heading(const char *key, const QString &dutch)
{
  return KTexts.GetText(QLatin1String(key), dutch);
}
} // namespace

// Returns what ExecuteEdit returns, so a cancel also rolls the tree back.
bool TfrmCompetitionDisciplines::Execute(TCompetitionDisciplinesBO &tree, TDisciplineLinks &links,
                                         TCompetitionType kind, TCompetitionEditMode mode,
                                         const QString &licenseType)
{
  TfrmCompetitionDisciplines form(tree, links, kind, mode, licenseType, QApplication::activeWindow());
  return form.ExecuteEdit();
}

// The editor is made over the tree, links and mode and gets the database connection.
TfrmCompetitionDisciplines::TfrmCompetitionDisciplines(TCompetitionDisciplinesBO &tree,
                                                       TDisciplineLinks &links, TCompetitionType kind,
                                                       TCompetitionEditMode mode, const QString &licenseType,
                                                       QWidget *parent)
    : QDialog(parent), FEditor(std::make_unique<TCompetitionDisciplinesEditor>(tree, links, mode,
                                                                               VnDatabase().GetConnection())),
      FKind(kind), FLicenseType(licenseType)
{
  setObjectName(QStringLiteral("frmCompetitionDisciplines"));
  setProperty("HelpKeyword", QStringLiteral("class-settings"));
  setWindowTitle(
      KTexts.GetText(QStringLiteral("Caption"), QStringLiteral("Disciplines, Categorieën en Klassen")));
  setMinimumSize(613, 400);

  using F = TfrmCompetitionDisciplines;
  // The three captions are the default texts shared by every add, edit and delete action.
  const QString add = QStringLiteral(">general.Add");
  const QString edit = QStringLiteral(">general.Edit");
  const QString remove = QStringLiteral(">general.Delete");
  // The actions exist before the lists because ListPanel puts them on buttons and into the lists'
  // menus.
  QAction *disciplineAdd =
      AddAction("actDisciplineAdd", "actDisciplineAdd.Caption", add, &F::actDisciplineAddExecute);
  QAction *disciplineEdit =
      AddAction("actDisciplineEdit", "actDisciplineEdit.Caption", edit, &F::actDisciplineEditExecute);
  QAction *disciplineDelete =
      AddAction("actDisciplineDelete", "actDisciplineDelete.Caption", remove, &F::actDisciplineDeleteExecute);
  QAction *categoryAdd =
      AddAction("actCategoryAdd", "actCategoryAdd.Caption", add, &F::actCategoryAddExecute);
  QAction *categoryEdit =
      AddAction("actCategoryEdit", "actCategoryEdit.Caption", edit, &F::actCategoryEditExecute);
  QAction *categoryDelete =
      AddAction("actCategoryDelete", "actCategoryDelete.Caption", remove, &F::actCategoryDeleteExecute);
  QAction *classAdd = AddAction("actClassAdd", "actClassAdd.Caption", add, &F::actClassAddExecute);
  QAction *classEdit = AddAction("actClassEdit", "actClassEdit.Caption", edit, &F::actClassEditExecute);
  QAction *classDelete =
      AddAction("actClassDelete", "actClassDelete.Caption", remove, &F::actClassDeleteExecute);
  QAction *fromTemplate = AddAction("actAddFromTemplate", "actAddFromTemplate.Caption",
                                    QStringLiteral("Voeg toe van sjabloon"), &F::actAddFromTemplateExecute);

  const QString code = Heading("lvDisciplines.ColumnCode.Caption", QStringLiteral(">general.Code"));
  const QString description =
      Heading("lvDisciplines.ColumnDescription.Caption", QStringLiteral(">general.Description"));

  // Children cannot be collapsed, so neither part can be dragged down to nothing.
  FSplitter = new QSplitter(Qt::Vertical, this);
  FSplitter->setObjectName(QStringLiteral("splTop"));
  FSplitter->setChildrenCollapsible(false);

  // Created with this dialog as parent; ListPanel moves it into its panel.
  FLvDisciplines = NewList(this, "lvDisciplines");
  FLvDisciplines->setHeaderLabels({code, description});
  FPnlTop = ListPanel(FSplitter, "lblDisciplines", QStringLiteral("Disciplines"), FLvDisciplines,
                      {disciplineAdd, disciplineEdit, disciplineDelete, fromTemplate});
  FPnlTop->setObjectName(QStringLiteral("pnlTop"));

  FLvCategories = NewList(this, "lvCategories");
  FLvCategories->setHeaderLabels(
      {Heading("lvCategories.ColumnCode.Caption", QStringLiteral(">general.Code")),
       Heading("lvCategories.ColumnDescription.Caption", QStringLiteral(">general.Description")),
       Heading("lvCategories.ColumnIndividual.Caption", QStringLiteral(">general.Individual")),
       Heading("lvCategories.ColumnTeam.Caption", QStringLiteral(">general.Team")),
       Heading("lvCategories.ColumnMin.Caption", QStringLiteral("Min")),
       Heading("lvCategories.ColumnMax.Caption", QStringLiteral("Max")),
       Heading("lvCategories.ColumnSex.Caption", QStringLiteral(">general.Sex"))});
  FLvClasses = NewList(this, "lvClasses");
  FLvClasses->setHeaderLabels(
      {Heading("lvClasses.ColumnCode.Caption", QStringLiteral(">general.Code")),
       Heading("lvClasses.ColumnDescription.Caption", QStringLiteral(">general.Description")),
       Heading("lvClasses.ColumnShotsOnVisual.Caption", QStringLiteral("Schoten per visueel")),
       Heading("lvClasses.ColumnPerformanceThreshold.Caption", QStringLiteral("Prestatie grens"))});

  auto *lower = new QWidget(FSplitter);
  auto *lowerLayout = new QHBoxLayout(lower);
  lowerLayout->setContentsMargins(0, 0, 0, 0);
  // Categories get three parts of the width for every two the classes get.
  lowerLayout->addWidget(ListPanel(lower, "lblCategories", QStringLiteral("Categorieën"), FLvCategories,
                                   {categoryAdd, categoryEdit, categoryDelete}),
                         3);
  lowerLayout->addWidget(ListPanel(lower, "lblClasses", QStringLiteral("Klassen"), FLvClasses,
                                   {classAdd, classEdit, classDelete}),
                         2);
  FSplitter->addWidget(FPnlTop);
  FSplitter->addWidget(lower);

  // Columns fit their contents and the last one takes what is left.
  for (QTreeWidget *list : {FLvDisciplines, FLvCategories, FLvClasses})
  {
    list->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    list->header()->setStretchLastSection(true);
  }
  // In the disciplines list the description column takes the spare width instead of the last
  // column.
  FLvDisciplines->header()->setSectionResizeMode(1, QHeaderView::Stretch);
  FLvDisciplines->header()->setStretchLastSection(false);

  // OK only accepts: the edits are already in the tree, and the restore happens only on cancel.
  QHBoxLayout *buttons = NewOkCancelRow(*this, KTexts, [this] { accept(); }).Row;

  auto *layout = new QVBoxLayout(this);
  layout->addWidget(FSplitter, 1);
  layout->addLayout(buttons);
  resize(760, 520);

  // While FFilling is set a rebuild is under way and the rebuilding method fills the next list
  // itself once the selection is set, so each list is filled once per refresh.
  connect(FLvDisciplines, &QTreeWidget::currentItemChanged, this,
          [this]
          {
            if (!FFilling)
              FillCategories();
          });
  connect(FLvCategories, &QTreeWidget::currentItemChanged, this,
          [this]
          {
            if (!FFilling)
              FillClasses();
          });
  connect(FLvDisciplines, &QTreeWidget::itemDoubleClicked, this, [this] { actDisciplineEditExecute(); });
  connect(FLvCategories, &QTreeWidget::itemDoubleClicked, this, [this] { actCategoryEditExecute(); });
  connect(FLvClasses, &QTreeWidget::itemDoubleClicked, this, [this] { actClassEditExecute(); });

  FFormStorage = new TVnFormStorage(this);
  InitFormStorage(*FFormStorage, true);
  // Default 0 means nothing stored and only a positive height is applied, against the rest of the
  // dialog height with at least 1 for the lower part; e.g. a stored 300 in the 520 high dialog
  // gives 300 and 220.
  FFormStorage->AddStoredValue(KTopHeight, 0);
  FFormStorage->RestoreStoredValues();
  const int topHeight = FFormStorage->StoredValue(KTopHeight).toInt();
  if (topHeight > 0)
    FSplitter->setSizes({topHeight, std::max(1, height() - topHeight)});
  // finished fires on accept and on reject alike, so the height is stored either way.
  connect(this, &QDialog::finished, this,
          [this]
          {
            FFormStorage->SetStoredValue(KTopHeight, FPnlTop->height());
            FFormStorage->SaveStoredValues();
          });

  // The first fill selects the first row of each list, as nothing is remembered yet.
  RefreshLists();
}

TfrmCompetitionDisciplines::~TfrmCompetitionDisciplines() = default;

// An accept keeps the tree; any other result asks the editor to restore it through RestoreTree
// before returning false.
bool TfrmCompetitionDisciplines::ExecuteEdit()
{
  if (exec() == QDialog::Accepted)
    return true;
  FEditor->RestoreTree();
  return false;
}

// The action is owned by this dialog, shows the translated caption and calls the given member when
// triggered; its object name is what Action searches for.
QAction *TfrmCompetitionDisciplines::AddAction(const char *name, const char *key, const QString &dutch,
                                               void (TfrmCompetitionDisciplines::*slot)())
{
  auto *action = new QAction(KTexts.GetText(QLatin1String(key), dutch), this);
  action->setObjectName(QLatin1String(name));
  connect(action, &QAction::triggered, this, slot);
  return action;
}

// Searches this dialog's children by object name; null when none matches.
QAction *TfrmCompetitionDisciplines::Action(const QString &name) const
{
  return findChild<QAction *>(name);
}

// A caption and one text button per action sit above the list, which is reparented into the panel;
// with Qt::ActionsContextMenu set by NewList, the actions added to the list form its pop-up menu.
QWidget *TfrmCompetitionDisciplines::ListPanel(QWidget *parent, const char *label, const QString &dutch,
                                               QTreeWidget *list, std::initializer_list<QAction *> actions)
{
  auto *panel = new QWidget(parent);
  auto *caption = new QLabel(KTexts.GetText(QLatin1String(label) + QStringLiteral(".Caption"), dutch), panel);
  caption->setObjectName(QLatin1String(label));
  auto *bar = new QHBoxLayout;
  bar->addWidget(caption);
  bar->addStretch();
  for (QAction *action : actions)
  {
    auto *button = new QToolButton(panel);
    button->setDefaultAction(action);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    bar->addWidget(button);
    // The list's pop-up menu offers its add, edit and delete actions.
    if (action->objectName() != QLatin1String("actAddFromTemplate"))
      list->addAction(action);
  }
  list->setParent(panel);
  auto *layout = new QVBoxLayout(panel);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addLayout(bar);
  layout->addWidget(list, 1);
  return panel;
}

// The row of the current item, null with none.
TCompetitionDiscipline *TfrmCompetitionDisciplines::SelectedDiscipline() const
{
  return RowOf<TCompetitionDiscipline>(FLvDisciplines->currentItem());
}

TCompetitionCategory *TfrmCompetitionDisciplines::SelectedCategory() const
{
  return RowOf<TCompetitionCategory>(FLvCategories->currentItem());
}

TCompetitionClass *TfrmCompetitionDisciplines::SelectedClass() const
{
  return RowOf<TCompetitionClass>(FLvClasses->currentItem());
}

// Taken just before a refresh so that the same rows come back selected; the add actions then put
// the new row in place of one of these.
void TfrmCompetitionDisciplines::RememberSelection()
{
  FLastDiscipline = SelectedDiscipline();
  FLastCategory = SelectedCategory();
  FLastClass = SelectedClass();
}

// Sorts the tree by description first, then lists only rows not marked deleted. FFilling blocks
// the signal during the clear and refill, so FillCategories runs once, after the remembered
// discipline is selected.
void TfrmCompetitionDisciplines::RefreshLists()
{
  FEditor->SortByDescription();
  TCompetitionDisciplinesBO &tree = FEditor->GetTree();
  FFilling = true;
  FLvDisciplines->clear();
  for (int i = 0; i < tree.GetCount(); ++i)
  {
    const TCompetitionDiscipline *discipline = tree.GetDiscipline(i);
    if (!discipline->IsDeleted())
      NewItem(FLvDisciplines, discipline, {discipline->GetDisciplineCode(), discipline->GetDescription()});
  }
  SelectRow(FLvDisciplines, FLastDiscipline);
  FFilling = false;
  FillCategories();
}

void TfrmCompetitionDisciplines::FillCategories()
{
  const TCompetitionDisciplinesTexts &texts = FEditor->GetTexts();
  FFilling = true;
  FLvCategories->clear();
  if (const TCompetitionDiscipline *discipline = SelectedDiscipline())
    for (int i = 0; i < discipline->GetCategoryCount(); ++i)
    {
      const TCompetitionCategory *category = discipline->GetCategory(i);
      if (category->IsDeleted())
        continue;
      // Trimmed and upper-cased, so " m " counts as "M"; any value other than "M" or "F" shows the
      // both text.
      const QString sex = category->GetSex().trimmed().toUpper();
      NewItem(
          FLvCategories, category,
          {category->GetCategoryCode(), category->GetDescription(), IntToStr(category->GetPersonalShots()),
           IntToStr(category->GetTeamShots()),
           category->IsMinimumAgeNull() ? QString() : IntToStr(category->GetMinimumAge()),
           category->IsMaximumAgeNull() ? QString() : IntToStr(category->GetMaximumAge()),
           sex == QLatin1String("M") ? texts.Male : (sex == QLatin1String("F") ? texts.Woman : texts.Both)});
    }
  // The guard is cleared only after the selection is set, and the classes are then filled once for
  // it.
  SelectRow(FLvCategories, FLastCategory);
  FFilling = false;
  FillClasses();
}

// Nothing reacts to the classes list's current item, so no FFilling guard is needed here.
void TfrmCompetitionDisciplines::FillClasses()
{
  FLvClasses->clear();
  if (const TCompetitionCategory *category = SelectedCategory())
    for (int i = 0; i < category->GetClassCount(); ++i)
    {
      const TCompetitionClass *cls = category->GetClass(i);
      if (!cls->IsDeleted())
        NewItem(FLvClasses, cls,
                {cls->GetClassCode(), cls->GetDescription(), IntToStr(cls->GetShotsOnVisual()),
                 IntToStr(cls->GetPerformanceThreshold())});
    }
  SelectRow(FLvClasses, FLastClass);
}

void TfrmCompetitionDisciplines::actDisciplineAddExecute()
{
  // A new row starts with tie-breaking method 4, the first one the discipline dialog offers.
  TCompetitionDiscipline row;
  row.SetTieBreakingMethod(4);
  // The parts chosen for the new row, until it is in the tree.
  TDisciplineLinkMap parts;
  // The parts are kept in a local map because the row is not in the tree yet; the editor gets the
  // three part pointers, null when not chosen, together with the row, and returns the row it
  // added, which becomes the remembered discipline.
  if (!TfrmCompetitionDiscipline::Execute(FEditor->GetTree(), row, FKind, parts))
    return;
  FLastDiscipline = FEditor->AddDiscipline(
      row, {parts.GetLinkedPart(row, 1), parts.GetLinkedPart(row, 2), parts.GetLinkedPart(row, 3)});
  RefreshLists();
}

void TfrmCompetitionDisciplines::actDisciplineEditExecute()
{
  TCompetitionDiscipline *discipline = SelectedDiscipline();
  if (!discipline ||
      !TfrmCompetitionDiscipline::Execute(FEditor->GetTree(), *discipline, FKind, FEditor->GetLinks()))
    return;
  // Remembered after the sub-dialog, so the edited row stays selected even when the sort moves it.
  RememberSelection();
  RefreshLists();
}

void TfrmCompetitionDisciplines::actDisciplineDeleteExecute()
{
  TCompetitionDiscipline *discipline = SelectedDiscipline();
  // Nothing changes when there is no selection or the editor's delete returns false.
  if (!discipline || !FEditor->DeleteDiscipline(*discipline))
    return;
  // The remembered discipline is the row just deleted; when it is no longer listed, SelectRow
  // falls back to the first row.
  RememberSelection();
  RefreshLists();
}

void TfrmCompetitionDisciplines::actCategoryAddExecute()
{
  TCompetitionDiscipline *discipline = SelectedDiscipline();
  // A category needs a selected discipline to go into.
  if (!discipline)
    return;
  TCompetitionCategory row;
  if (!TfrmCategory::Execute(row, FKind))
    return;
  TCompetitionCategory *category = FEditor->AddCategory(*discipline, row);
  RememberSelection();
  // The new category is remembered in place of the current one so that it comes back selected.
  FLastCategory = category;
  RefreshLists();
}

void TfrmCompetitionDisciplines::actCategoryEditExecute()
{
  TCompetitionCategory *category = SelectedCategory();
  if (!category || !TfrmCategory::Execute(*category, FKind))
    return;
  RememberSelection();
  RefreshLists();
}

void TfrmCompetitionDisciplines::actCategoryDeleteExecute()
{
  TCompetitionCategory *category = SelectedCategory();
  if (!category || !FEditor->DeleteCategory(*category))
    return;
  RememberSelection();
  RefreshLists();
}

void TfrmCompetitionDisciplines::actClassAddExecute()
{
  TCompetitionCategory *category = SelectedCategory();
  // A class needs a selected category to go into.
  if (!category)
    return;
  TCompetitionClass row;
  if (!TfrmClass::Execute(row, FKind))
    return;
  TCompetitionClass *cls = FEditor->AddClass(*category, row);
  RememberSelection();
  // The new class is remembered so that it comes back selected.
  FLastClass = cls;
  RefreshLists();
}

void TfrmCompetitionDisciplines::actClassEditExecute()
{
  TCompetitionClass *cls = SelectedClass();
  if (!cls || !TfrmClass::Execute(*cls, FKind))
    return;
  RememberSelection();
  RefreshLists();
}

void TfrmCompetitionDisciplines::actClassDeleteExecute()
{
  TCompetitionClass *cls = SelectedClass();
  if (!cls || !FEditor->DeleteClass(*cls))
    return;
  RememberSelection();
  RefreshLists();
}

void TfrmCompetitionDisciplines::actAddFromTemplateExecute()
{
  // Remembered before the sub-dialog; the lists are rebuilt only when it returns true.
  RememberSelection();
  if (TfrmDisciplinesAddFromTemplate::Execute(FEditor->GetTree(), FEditor->GetLinks(), FLicenseType))
    RefreshLists();
}
