#include "scoring/ui/result_view_form.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "app/database.h"
#include "app/language_lazy_value_lookup.h"
#include "app/language_manager.h"
#include "app/message_boxes.h"
#include "app/ui/dialog_buttons.h"
#include "app/ui/form_storage.h"
#include "framework/query.h"
#include "framework/sql_connection.h"
#include "framework/sql_transaction.h"
#include "framework/transaction_scope.h"
#include "model/competition_bo.h"
#include "model/competition_category.h"
#include "model/competition_class.h"
#include "model/competition_discipline.h"
#include "model/competition_discipline_type_bo.h"
#include "model/competition_discipline_types.h"
#include "model/competition_disciplines_bo.h"
#include "model/competition_management.h"
#include "model/open_match_competition_settings.h"
#include "model/result_view.h"
#include "model/result_view_bo.h"
#include "model/vn_competition_cache.h"
#include "scoring/ui/choose_competition_discipline_types_form.h"
#include "scoring/ui/result_view_choose_classes_form.h"
#include "scoring/ui/result_view_form_parts.h"

namespace
{
const TLanguageLazyValueLookup KEditor(QStringLiteral("forms.ResultView"));

// Moves the selected items of the list one place up or down among the
// shown rows; nothing moves when the first (last) row is selected. Returns
// the positions (in the list) selected after the move, or nothing.
template <typename Move> std::optional<QList<int>> MoveSelected(QTreeWidget *list, bool up, const Move &move)
{
  const int count = list->topLevelItemCount();
  QList<int> selected;
  for (int i = 0; i < count; ++i)
    if (list->topLevelItem(i)->isSelected())
      selected << i;
  if (selected.isEmpty() || (up && selected.first() == 0) || (!up && selected.last() == count - 1))
    return std::nullopt;
  QList<int> after;
  if (up)
    for (int position : selected)
    {
      move(list->topLevelItem(position)->data(0, Qt::UserRole).toInt(),
           list->topLevelItem(position - 1)->data(0, Qt::UserRole).toInt());
      after << position - 1;
    }
  else
    for (auto it = selected.crbegin(); it != selected.crend(); ++it)
    {
      move(list->topLevelItem(*it)->data(0, Qt::UserRole).toInt(),
           list->topLevelItem(*it + 1)->data(0, Qt::UserRole).toInt());
      after << *it + 1;
    }
  return after;
}

void Reselect(QTreeWidget *list, const QList<int> &positions)
{
  list->clearSelection();
  for (int position : positions)
    if (QTreeWidgetItem *item = list->topLevelItem(position))
      item->setSelected(true);
}
} // namespace

TfrmResultView::TfrmResultView(TResultView &view, bool onlyInMemory, QWidget *parent)
    : QDialog(parent), FView(view), FOnlyInMemory(onlyInMemory),
      FSettings(std::make_unique<TOpenMatchCompetitionSettings>()),
      FDisciplines(std::make_unique<TCompetitionDisciplinesBO>())
{
  setObjectName(QStringLiteral("frmResultView"));
  setProperty("HelpKeyword", QStringLiteral("resultview"));
  setWindowTitle(KEditor.GetText(QStringLiteral("Caption"), QStringLiteral("Resultaat overzicht indeling")));
  resize(489, 356);
  setMinimumSize(433, 272);

  FEdDescription = new QLineEdit(this);
  FEdDescription->setObjectName(QStringLiteral("edDescription"));
  auto *lblDescription = new QLabel(
      KEditor.GetText(QStringLiteral("lblDescription.Caption"), QStringLiteral(">general.Description")),
      this);
  lblDescription->setObjectName(QStringLiteral("lblDescription"));
  lblDescription->setBuddy(FEdDescription);

  FPcView = new QTabWidget(this);
  FPcView->setObjectName(QStringLiteral("pcResultView"));
  FLvDisciplineTypes = ResultViewFormParts::ListView(QStringLiteral("lvDisciplineTypes"), this);
  FLvDisciplineTypes->setHeaderLabels({KEditor.GetText(QStringLiteral("lvDisciplineTypes.ColumnDescription"),
                                                       QStringLiteral(">general.Description"))});
  FLvClasses = ResultViewFormParts::ListView(QStringLiteral("lvClasses"), this);
  ResultViewFormParts::SetClassColumns(FLvClasses, KEditor);

  // Add and delete at the left, up and down at the right; the same actions
  // in the list's pop-up menu.
  const auto page = [this](const QString &name, const QString &dutch, QTreeWidget *list,
                           const std::array<std::pair<QString, std::function<void()>>, 4> &actions)
  {
    auto *sheet = new QWidget(FPcView);
    sheet->setObjectName(name);
    auto *buttons = new QHBoxLayout;
    list->setContextMenuPolicy(Qt::ActionsContextMenu);
    const QString defaults[] = {QStringLiteral(">general.Add"), QStringLiteral(">general.Delete"),
                                QStringLiteral(">general.Up"), QStringLiteral(">general.Down")};
    for (std::size_t i = 0; i < actions.size(); ++i)
    {
      auto *action =
          new QAction(KEditor.GetText(actions[i].first + QStringLiteral(".Caption"), defaults[i]), sheet);
      action->setObjectName(actions[i].first);
      const std::function<void()> run = actions[i].second;
      connect(action, &QAction::triggered, this, run);
      list->addAction(action);
      auto *button = new QPushButton(action->text(), sheet);
      button->setObjectName(QStringLiteral("btn") + actions[i].first.mid(3));
      connect(button, &QPushButton::clicked, action, &QAction::trigger);
      if (i == 2)
        buttons->addStretch();
      buttons->addWidget(button);
    }
    auto *layout = new QVBoxLayout(sheet);
    list->setParent(sheet);
    layout->addWidget(list);
    layout->addLayout(buttons);
    FPcView->addTab(sheet, KEditor.GetText(name + QStringLiteral(".Caption"), dutch));
  };
  page(QStringLiteral("tsDisciplineTypes"), QStringLiteral("Discipline vormen"), FLvDisciplineTypes,
       {{{QStringLiteral("actDisicplineTypesAdd"), [this] { AddDisciplineType(); }},
         {QStringLiteral("actDisciplineTypesDelete"), [this] { DeleteDisciplineTypes(); }},
         {QStringLiteral("actDisicplineTypesMoveUp"), [this] { MoveDisciplineTypes(true); }},
         {QStringLiteral("actDisicplineTypesMoveDown"), [this] { MoveDisciplineTypes(false); }}}});
  page(QStringLiteral("tsClasses"), QStringLiteral("Klassen"), FLvClasses,
       {{{QStringLiteral("actClassAdd"), [this] { AddClasses(); }},
         {QStringLiteral("actClassDelete"), [this] { DeleteClasses(); }},
         {QStringLiteral("actClassMoveUp"), [this] { MoveClasses(true); }},
         {QStringLiteral("actClassMoveDown"), [this] { MoveClasses(false); }}}});

  FCbDisplayTeamParticipants =
      new QCheckBox(KEditor.GetText(QStringLiteral("cbDisplayTeamParticipants.Caption"),
                                    QStringLiteral("Team deelnemers weergeven")),
                    this);
  FCbDisplayTeamParticipants->setObjectName(QStringLiteral("cbDisplayTeamParticipants"));

  QHBoxLayout *buttons = NewOkCancelRow(*this, KEditor, [this] { btnOkClick(); }).Row;
  auto *description = new QHBoxLayout;
  description->addWidget(lblDescription);
  description->addWidget(FEdDescription, 1);
  auto *layout = new QVBoxLayout(this);
  layout->addLayout(description);
  layout->addWidget(FPcView, 1);
  layout->addWidget(FCbDisplayTeamParticipants);
  layout->addLayout(buttons);

  FFormStorage = new TVnFormStorage(this);
  InitFormStorage(*FFormStorage, true);

  // A copy of what the lists show, so that a refresh of the cache while the
  // editor is open changes nothing here.
  TVnCompetitionCache &cache = VnCompetitionCache();
  cache.Lock();
  try
  {
    FSettings->Assign(cache.GetSettings());
    FDisciplines->Assign(cache.GetCompetitionDisciplines());
  }
  catch (...)
  {
    cache.Unlock();
    throw;
  }
  cache.Unlock();
}

TfrmResultView::~TfrmResultView() = default;

void TfrmResultView::SetDefaults()
{
  const TCompetitionType kind = CompetitionManagement().GetCompetition().GetCompetitionType();
  const int lastType = kind == ctOpenMatch ? 6 : 2;
  for (int type = 1; type <= lastType; ++type)
    FView.AddResultViewType()->SetDisciplineTypeID(type);
  for (int d = 0; d < FDisciplines->GetCount(); ++d)
  {
    const TCompetitionDiscipline *discipline = FDisciplines->GetDiscipline(d);
    for (int c = 0; c < discipline->GetCategoryCount(); ++c)
    {
      const TCompetitionCategory *category = discipline->GetCategory(c);
      for (int k = 0; k < category->GetClassCount(); ++k)
        FView.AddResultViewClass()->SetClassID(category->GetClass(k)->GetClassID());
    }
  }
}

void TfrmResultView::FillControls()
{
  FEdDescription->setText(FView.GetDescription());
  FCbDisplayTeamParticipants->setChecked(FView.GetDisplayTeamParticipants());
  FillDisciplineTypes();
  FillClasses();
}

void TfrmResultView::FillDisciplineTypes()
{
  FLvDisciplineTypes->clear();
  const TCompetitionDisciplineTypes &types = FSettings->GetCompetitionDisciplineTypes();
  for (int i = 0; i < FView.GetResultViewTypeCount(); ++i)
  {
    const TResultViewTypeBO *row = FView.GetResultViewType(i);
    if (row->IsDeleted())
      continue;
    const TCompetitionDisciplineTypeBO *type = types.FindByDisciplineTypeID(row->GetDisciplineTypeID());
    auto *item = new QTreeWidgetItem(FLvDisciplineTypes);
    item->setText(0, type ? type->GetDescription() : QStringLiteral("Unknown disciplinetype"));
    item->setData(0, Qt::UserRole, i);
  }
}

void TfrmResultView::FillClasses()
{
  FLvClasses->clear();
  for (int i = 0; i < FView.GetResultViewClassCount(); ++i)
  {
    const TResultViewClassBO *row = FView.GetResultViewClass(i);
    if (row->IsDeleted())
      continue;
    const int classID = row->GetClassID();
    const TCompetitionDiscipline *discipline = FDisciplines->FindDisciplineByClassID(classID);
    const TCompetitionCategory *category = FDisciplines->FindCategoryByClassID(classID);
    const TCompetitionClass *cls = FDisciplines->FindClass(classID);
    auto *item = new QTreeWidgetItem(FLvClasses);
    if (discipline && category && cls)
    {
      item->setText(0, discipline->GetDescription());
      item->setText(1, category->GetDescription());
      item->setText(2, cls->GetDescription());
    }
    else
      item->setText(0, QStringLiteral("Unknown discipline"));
    item->setData(0, Qt::UserRole, i);
  }
}

QList<int> TfrmResultView::SelectedRows(QTreeWidget *list) const
{
  // The rows of the view behind the selected items, top to bottom.
  QList<int> rows;
  for (int i = 0; i < list->topLevelItemCount(); ++i)
    if (list->topLevelItem(i)->isSelected())
      rows << list->topLevelItem(i)->data(0, Qt::UserRole).toInt();
  return rows;
}

void TfrmResultView::AddDisciplineType()
{
  int disciplineTypeID = 0;
  if (!ChooseCompetitionDisciplineType(disciplineTypeID))
    return;
  FView.AddResultViewType()->SetDisciplineTypeID(disciplineTypeID);
  FillDisciplineTypes();
}

void TfrmResultView::DeleteDisciplineTypes()
{
  std::vector<TResultViewTypeBO *> rows;
  for (int row : SelectedRows(FLvDisciplineTypes))
    rows.push_back(FView.GetResultViewType(row));
  for (TResultViewTypeBO *row : rows)
    FView.RemoveResultViewType(row);
  FillDisciplineTypes();
}

void TfrmResultView::AddClasses()
{
  std::vector<TCompetitionClass *> chosen;
  if (!ChooseResultViewClasses(*FDisciplines, chosen))
    return;
  for (const TCompetitionClass *cls : chosen)
  {
    bool present = false;
    for (int i = 0; i < FView.GetResultViewClassCount() && !present; ++i)
      present = !FView.GetResultViewClass(i)->IsDeleted() &&
                FView.GetResultViewClass(i)->GetClassID() == cls->GetClassID();
    if (!present)
      FView.AddResultViewClass()->SetClassID(cls->GetClassID());
  }
  FillClasses();
}

void TfrmResultView::DeleteClasses()
{
  std::vector<TResultViewClassBO *> rows;
  for (int row : SelectedRows(FLvClasses))
    rows.push_back(FView.GetResultViewClass(row));
  for (TResultViewClassBO *row : rows)
    FView.RemoveResultViewClass(row);
  FillClasses();
}

void TfrmResultView::MoveDisciplineTypes(bool up)
{
  // Swapping two rows of the view swaps two shown rows: the view row of each
  // shown row is recomputed when the list is filled again.
  const auto after = MoveSelected(FLvDisciplineTypes, up,
                                  [this](int from, int to)
                                  {
                                    FView.MoveResultViewType(from, to);
                                    if (from < to)
                                      FView.MoveResultViewType(to - 1, from);
                                    else
                                      FView.MoveResultViewType(to + 1, from);
                                  });
  if (!after)
    return;
  FillDisciplineTypes();
  Reselect(FLvDisciplineTypes, *after);
}

void TfrmResultView::MoveClasses(bool up)
{
  const auto after = MoveSelected(FLvClasses, up,
                                  [this](int from, int to)
                                  {
                                    FView.MoveResultViewClass(from, to);
                                    if (from < to)
                                      FView.MoveResultViewClass(to - 1, from);
                                    else
                                      FView.MoveResultViewClass(to + 1, from);
                                  });
  if (!after)
    return;
  FillClasses();
  Reselect(FLvClasses, *after);
}

void TfrmResultView::btnOkClick()
{
  FView.SetDescription(FEdDescription->text());
  FView.SetDisplayTeamParticipants(FCbDisplayTeamParticipants->isChecked());
  for (int i = FView.GetResultViewTypeCount() - 1; i >= 0; --i)
    if (FView.GetResultViewType(i)->IsDeleted())
      FView.RemoveResultViewType(FView.GetResultViewType(i));
    else
      FView.GetResultViewType(i)->MarkNew();
  for (int i = FView.GetResultViewClassCount() - 1; i >= 0; --i)
    if (FView.GetResultViewClass(i)->IsDeleted())
      FView.RemoveResultViewClass(FView.GetResultViewClass(i));
    else
      FView.GetResultViewClass(i)->MarkNew();
  for (int i = 0; i < FView.GetResultViewTypeCount(); ++i)
    FView.GetResultViewType(i)->SetResultViewNumber(i + 1);
  for (int i = 0; i < FView.GetResultViewClassCount(); ++i)
    FView.GetResultViewClass(i)->SetResultViewNumber(i + 1);
  if (!FOnlyInMemory)
  {
    // On an error the window stays open with the user's changes.
    TFwTransactionScope scope(VnDatabase().GetConnection());
    if (FView.IsExisting())
    {
      // The old child rows go first; the view then inserts all of its own.
      TResultView old;
      old.SetResultViewID(FView.GetResultViewID());
      scope->Load(old);
      for (int i = 0; i < old.GetResultViewTypeCount(); ++i)
        old.GetResultViewType(i)->MarkDeleted();
      for (int i = 0; i < old.GetResultViewClassCount(); ++i)
        old.GetResultViewClass(i)->MarkDeleted();
      scope->Store(old);
    }
    scope->Store(FView);
    scope.Commit();
  }
  accept();
}

bool EditResultView(TResultView &view, bool onlyInMemory)
{
  TfrmResultView form(view, onlyInMemory, QApplication::activeWindow());
  if (view.IsNew())
    form.SetDefaults();
  form.FillControls();
  return form.exec() == QDialog::Accepted;
}
