/*
 * A dialog that lets the user pick which parts of discipline templates, loaded for one licence
 * type, are added to a competition's discipline tree. It has four linked lists for templates,
 * disciplines, categories and classes. Each row carries a pointer to its template object, and each
 * list shows the children of the current row in the list above it. Changing the current row
 * rebuilds the lists below it through RefreshFrom. A check box writes its row's checked flag and
 * checks the rows above it. OK applies the checked parts to the tree and the links, and the
 * splitter heights are kept in the form storage.
 */
#include "setup/ui/disciplines_add_from_template_form.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "app/database.h"
#include "app/language_lazy_value_lookup.h"
#include "app/ui/dialog_buttons.h"
#include "app/ui/form_storage.h"
#include "framework/number_format.h"
#include "setup/templates.h"

namespace
{
const TLanguageLazyValueLookup KTexts(QStringLiteral("forms.DisciplinesAddFromTemplate"));
const QString KTemplatesHeight = QStringLiteral("pnlTemplates.Height");
const QString KDisciplinesHeight = QStringLiteral("pnlDisciplines.Height");

// Reads back the object pointer that AddRow stored in column 0 under UserRole; a null item gives
// null. The caller must name the type that matches the list.
template <class T> T *RowOf(const QTreeWidgetItem *item)
{
  return item ? reinterpret_cast<T *>(item->data(0, Qt::UserRole).value<quintptr>()) : nullptr;
}

// Stores a pointer, not a copy, so every row depends on FTemplates staying alive. Rows can be
// checked and selected but not edited.
void AddRow(QTreeWidget *list, const void *row, bool checked, const QStringList &texts)
{
  auto *item = new QTreeWidgetItem(list, texts);
  item->setData(0, Qt::UserRole, QVariant::fromValue(reinterpret_cast<quintptr>(row)));
  item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
  item->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
}

// Makes current the row whose pointer equals the noted one; otherwise the first row, or none for
// an empty list. For example, a template that is still listed after a rebuild stays selected.
void SelectRow(QTreeWidget *list, const void *noted)
{
  QTreeWidgetItem *chosen = list->topLevelItemCount() > 0 ? list->topLevelItem(0) : nullptr;
  for (int i = 0; i < list->topLevelItemCount(); ++i)
    if (RowOf<const void>(list->topLevelItem(i)) == noted)
      chosen = list->topLevelItem(i);
  list->setCurrentItem(chosen);
}

// Each list is flat and read-only with single selection. Its columns fit their contents and the
// last one stretches.
QTreeWidget *NewList(const char *name)
{
  auto *list = new QTreeWidget;
  list->setObjectName(QLatin1String(name));
  list->setRootIsDecorated(false);
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  list->setEditTriggers(QAbstractItemView::NoEditTriggers);
  list->setAllColumnsShowFocus(true);
  list->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
  list->header()->setStretchLastSection(true);
  return list;
}

QString Heading(const char *key, const QString &dutch)
{
  return KTexts.GetText(QLatin1String(key), dutch);
}
} // namespace

bool TfrmDisciplinesAddFromTemplate::Execute(TCompetitionDisciplinesBO &tree, TDisciplineLinks &links,
                                             const QString &licenseType)
{
  TfrmDisciplinesAddFromTemplate form(tree, links, licenseType, QApplication::activeWindow());
  return form.exec() == QDialog::Accepted;
}

TfrmDisciplinesAddFromTemplate::TfrmDisciplinesAddFromTemplate(TCompetitionDisciplinesBO &tree,
                                                               TDisciplineLinks &links,
                                                               const QString &licenseType, QWidget *parent)
    : QDialog(parent), FTree(tree), FLinks(links), FTemplates(std::make_unique<TTemplates>())
{
  setObjectName(QStringLiteral("frmDisciplinesAddFromTemplate"));
  setProperty("HelpKeyword", QStringLiteral("class-settings"));
  setWindowTitle(KTexts.GetText(QStringLiteral("Caption"),
                                QStringLiteral("Sjabloon Disciplines, Categorieën en Klassen")));
  setMinimumHeight(460);

  // These default texts are passed on to the language lookup as defaults, not shown as they stand.
  const QString description = QStringLiteral(">general.Description");
  const QString code = QStringLiteral(">general.Code");
  FLvTemplates = NewList("lvTemplates");
  FLvTemplates->setHeaderLabels({Heading("lvTemplates.ColumnDescription.Caption", description)});
  FLvDisciplines = NewList("lvDisciplines");
  FLvDisciplines->setHeaderLabels({Heading("lvDisciplines.ColumnCode.Caption", code),
                                   Heading("lvDisciplines.ColumnDescription.Caption", description)});
  FLvCategories = NewList("lvCategories");
  FLvCategories->setHeaderLabels(
      {Heading("lvCategories.ColumnCode.Caption", code),
       Heading("lvCategories.ColumnDescription.Caption", description),
       Heading("lvCategories.ColumnIndividual.Caption", QStringLiteral(">general.Individual")),
       Heading("lvCategories.ColumnTeam.Caption", QStringLiteral(">general.Team")),
       Heading("lvCategories.ColumnMin.Caption", QStringLiteral("Min")),
       Heading("lvCategories.ColumnMax.Caption", QStringLiteral("Max")),
       Heading("lvCategories.ColumnSex.Caption", QStringLiteral(">general.Sex"))});
  FLvClasses = NewList("lvClasses");
  FLvClasses->setHeaderLabels(
      {Heading("lvClasses.ColumnCode.Caption", code),
       Heading("lvClasses.ColumnDescription.Caption", description),
       Heading("lvClasses.ColumnShotsOnVisual.Caption", QStringLiteral("Schoten per visueel")),
       Heading("lvClasses.ColumnPerformanceThreshold.Caption", QStringLiteral("Prestatie grens"))});

  FSplitter = new QSplitter(Qt::Vertical, this);
  FSplitter->setChildrenCollapsible(false);
  FPnlTemplates = ListPanel(FSplitter, "lblTemplates", QStringLiteral("Sjablonen"), FLvTemplates);
  FPnlTemplates->setObjectName(QStringLiteral("pnlTemplates"));
  FPnlDisciplines = ListPanel(FSplitter, "lblDisciplines", QStringLiteral("Disciplines"), FLvDisciplines);
  FPnlDisciplines->setObjectName(QStringLiteral("pnlDisciplines"));
  auto *lower = new QWidget(FSplitter);
  auto *lowerLayout = new QHBoxLayout(lower);
  lowerLayout->setContentsMargins(0, 0, 0, 0);
  lowerLayout->addWidget(ListPanel(lower, "lblCategories", QStringLiteral("Categorieën"), FLvCategories), 3);
  lowerLayout->addWidget(ListPanel(lower, "lblClasses", QStringLiteral("Klassen"), FLvClasses), 2);
  FSplitter->addWidget(FPnlTemplates);
  FSplitter->addWidget(FPnlDisciplines);
  FSplitter->addWidget(lower);

  // OK runs btnOkClick, which accepts only after the templates have been applied.
  QHBoxLayout *buttons = NewOkCancelRow(*this, KTexts, [this] { btnOkClick(); }).Row;
  auto *layout = new QVBoxLayout(this);
  layout->addWidget(FSplitter, 1);
  layout->addLayout(buttons);
  resize(720, 600);

  // For each list, a check change in column 0 goes to ItemChecked. A new current row in any list
  // but the last rebuilds the lists below it: for example, a new current discipline (level 1)
  // calls RefreshFrom(2), which rebuilds categories and classes.
  const int levels = 4;
  QTreeWidget *lists[levels] = {FLvTemplates, FLvDisciplines, FLvCategories, FLvClasses};
  for (int level = 0; level < levels; ++level)
  {
    QTreeWidget *list = lists[level];
    connect(list, &QTreeWidget::itemChanged, this,
            [this, list](QTreeWidgetItem *item, int column)
            {
              if (column == 0)
                ItemChecked(list, item);
            });
    if (level < levels - 1)
      connect(list, &QTreeWidget::currentItemChanged, this, [this, level] { RefreshFrom(level + 1); });
  }

  // A stored height of 0 means nothing was stored, so the fixed defaults are used. Otherwise the
  // lower pane takes the rest of the dialog height, and never less than 1.
  FFormStorage = new TVnFormStorage(this);
  InitFormStorage(*FFormStorage, true);
  FFormStorage->AddStoredValue(KTemplatesHeight, 0);
  FFormStorage->AddStoredValue(KDisciplinesHeight, 0);
  FFormStorage->RestoreStoredValues();
  const int templatesHeight = FFormStorage->StoredValue(KTemplatesHeight).toInt();
  const int disciplinesHeight = FFormStorage->StoredValue(KDisciplinesHeight).toInt();
  if (templatesHeight > 0 && disciplinesHeight > 0)
    FSplitter->setSizes(
        {templatesHeight, disciplinesHeight, std::max(1, height() - templatesHeight - disciplinesHeight)});
  else
    FSplitter->setSizes({150, 220, 190});
  // The heights are saved whenever the dialog finishes, after OK as well as after cancel.
  connect(this, &QDialog::finished, this,
          [this]
          {
            FFormStorage->SetStoredValue(KTemplatesHeight, FPnlTemplates->height());
            FFormStorage->SetStoredValue(KDisciplinesHeight, FPnlDisciplines->height());
            FFormStorage->SaveStoredValues();
          });

  // The templates are loaded only after every list exists, because RefreshFrom(0) fills all four
  // lists from them.
  FTemplates->LoadForCompetition(VnDatabase().GetConnection(), licenseType);
  RefreshFrom(0);
}

TfrmDisciplinesAddFromTemplate::~TfrmDisciplinesAddFromTemplate() = default;

QWidget *TfrmDisciplinesAddFromTemplate::ListPanel(QWidget *parent, const char *label, const QString &dutch,
                                                   QTreeWidget *list)
{
  auto *panel = new QWidget(parent);
  auto *caption = new QLabel(KTexts.GetText(QLatin1String(label) + QStringLiteral(".Caption"), dutch), panel);
  caption->setObjectName(QLatin1String(label));
  // The list moves from the splitter into the panel, between its caption and the bottom.
  list->setParent(panel);
  auto *layout = new QVBoxLayout(panel);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(caption);
  layout->addWidget(list, 1);
  return panel;
}

void TfrmDisciplinesAddFromTemplate::RefreshFrom(int level)
{
  // clear(), AddRow and setCurrentItem emit itemChanged and currentItemChanged. Those signals
  // would re-enter RefreshFrom and ItemChecked, so the guard drops them until the rebuild ends.
  if (FRefreshing)
    return;
  FRefreshing = true;
  // The current rows are noted before any list is cleared, so SelectRow can restore them when the
  // same objects are listed again.
  const TTemplate *noteTemplate = RowOf<TTemplate>(FLvTemplates->currentItem());
  const TTemplateDiscipline *noteDiscipline = RowOf<TTemplateDiscipline>(FLvDisciplines->currentItem());
  const TTemplateCategory *noteCategory = RowOf<TTemplateCategory>(FLvCategories->currentItem());
  const TTemplateClass *noteClass = RowOf<TTemplateClass>(FLvClasses->currentItem());

  // Each block runs for its own level and every level below it: RefreshFrom(2) rebuilds categories
  // and classes, and RefreshFrom(4) rebuilds nothing.
  if (level <= 0)
  {
    FLvTemplates->clear();
    for (int i = 0; i < FTemplates->GetCount(); ++i)
    {
      const TTemplate *templ = FTemplates->GetTemplate(i);
      // Deleted objects are skipped at every level.
      if (!templ->IsDeleted())
        AddRow(FLvTemplates, templ, templ->GetChecked(), {templ->GetDescription()});
    }
    SelectRow(FLvTemplates, noteTemplate);
  }
  if (level <= 1)
  {
    FLvDisciplines->clear();
    // With no current template, the disciplines list stays empty, and so in turn do the categories
    // and classes lists.
    if (const TTemplate *templ = RowOf<TTemplate>(FLvTemplates->currentItem()))
      for (int i = 0; i < templ->GetDisciplineCount(); ++i)
      {
        const TTemplateDiscipline *discipline = templ->GetDiscipline(i);
        if (!discipline->IsDeleted())
          AddRow(FLvDisciplines, discipline, discipline->GetChecked(),
                 {discipline->GetDisciplineCode(), discipline->GetDescription()});
      }
    SelectRow(FLvDisciplines, noteDiscipline);
  }
  if (level <= 2)
  {
    FLvCategories->clear();
    if (const TTemplateDiscipline *discipline = RowOf<TTemplateDiscipline>(FLvDisciplines->currentItem()))
      for (int i = 0; i < discipline->GetCategoryCount(); ++i)
      {
        const TTemplateCategory *category = discipline->GetCategory(i);
        if (category->IsDeleted())
          continue;
        // M is shown as M and F as V; anything else, including an empty value, is shown as B. The
        // comparison ignores surrounding spaces and case.
        const QString sex = category->GetSex().trimmed().toUpper();
        AddRow(FLvCategories, category, category->GetChecked(),
               {category->GetCategoryCode(), category->GetDescription(),
                IntToStr(category->GetPersonalShots()), IntToStr(category->GetTeamShots()),
                category->IsMinimumAgeNull() ? QString() : IntToStr(category->GetMinimumAge()),
                category->IsMaximumAgeNull() ? QString() : IntToStr(category->GetMaximumAge()),
                sex == QLatin1String("M")
                    ? QStringLiteral("M")
                    : (sex == QLatin1String("F") ? QStringLiteral("V") : QStringLiteral("B"))});
      }
    SelectRow(FLvCategories, noteCategory);
  }
  if (level <= 3)
  {
    FLvClasses->clear();
    if (const TTemplateCategory *category = RowOf<TTemplateCategory>(FLvCategories->currentItem()))
      for (int i = 0; i < category->GetClassCount(); ++i)
      {
        const TTemplateClass *cls = category->GetClass(i);
        if (!cls->IsDeleted())
          AddRow(FLvClasses, cls, cls->GetChecked(),
                 {cls->GetClassCode(), cls->GetDescription(), IntToStr(cls->GetShotsOnVisual()),
                  IntToStr(cls->GetPerformanceThreshold())});
      }
    SelectRow(FLvClasses, noteClass);
  }
  FRefreshing = false;
}

void TfrmDisciplinesAddFromTemplate::ItemChecked(QTreeWidget *list, QTreeWidgetItem *item)
{
  // Drops check changes made by a rebuild, and those made by this method itself further down.
  if (FRefreshing)
    return;
  const bool checked = item->checkState(0) == Qt::Checked;
  // The row becomes the selected one of its list; the lists below follow.
  if (list->currentItem() != item)
    list->setCurrentItem(item);
  // level is the first list to rebuild afterwards, the one below the changed list. A class gives
  // 4, which rebuilds nothing.
  int level = 0;
  if (list == FLvTemplates)
  {
    RowOf<TTemplate>(item)->SetChecked(checked);
    level = 1;
  }
  else if (list == FLvDisciplines)
  {
    RowOf<TTemplateDiscipline>(item)->SetChecked(checked);
    level = 2;
  }
  else if (list == FLvCategories)
  {
    RowOf<TTemplateCategory>(item)->SetChecked(checked);
    level = 3;
  }
  else
  {
    RowOf<TTemplateClass>(item)->SetChecked(checked);
    level = 4;
  }
  // A checked row checks the rows it belongs to (their own flag only).
  if (checked)
  {
    // The current rows above are the changed row's parents, because each list shows the children
    // of the current row above it. Checking a class therefore checks the current category,
    // discipline and template. The guard stops setCheckState from calling this method again.
    // Unchecking leaves the parents as they are.
    FRefreshing = true;
    if (QTreeWidgetItem *above = level >= 2 ? FLvTemplates->currentItem() : nullptr)
    {
      RowOf<TTemplate>(above)->SetCheckedOnly(true);
      above->setCheckState(0, Qt::Checked);
    }
    if (QTreeWidgetItem *above = level >= 3 ? FLvDisciplines->currentItem() : nullptr)
    {
      RowOf<TTemplateDiscipline>(above)->SetCheckedOnly(true);
      above->setCheckState(0, Qt::Checked);
    }
    if (QTreeWidgetItem *above = level >= 4 ? FLvCategories->currentItem() : nullptr)
    {
      RowOf<TTemplateCategory>(above)->SetCheckedOnly(true);
      above->setCheckState(0, Qt::Checked);
    }
    FRefreshing = false;
  }
  // Rebuilds the lists below, so their check boxes show the flags the objects hold after
  // SetChecked.
  RefreshFrom(level);
}

void TfrmDisciplinesAddFromTemplate::btnOkClick()
{
  // The checked template parts are applied to the tree and the links first, and only then does the
  // dialog close with OK.
  FTemplates->Apply(FTree, FLinks);
  accept();
}
