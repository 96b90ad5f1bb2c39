#include "scoring/ui/result_view_choose_classes_form.h"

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
#include "scoring/ui/result_view_form_parts.h"

namespace
{
const TLanguageLazyValueLookup KChooseClasses(QStringLiteral("forms.ResultViewChooseClasses"));
} // namespace

TfrmResultViewChooseClasses::TfrmResultViewChooseClasses(const TCompetitionDisciplinesBO &tree,
                                                         QWidget *parent)
    : QDialog(parent)
{
  setObjectName(QStringLiteral("frmResultViewChooseClasses"));
  setWindowTitle(KChooseClasses.GetText(QStringLiteral("Caption"), QStringLiteral("Selecteer klassen")));
  resize(459, 248);
  FLvClasses = ResultViewFormParts::ListView(QStringLiteral("lvClasses"), this);
  ResultViewFormParts::SetClassColumns(FLvClasses, KChooseClasses);
  for (int d = 0; d < tree.GetCount(); ++d)
  {
    const TCompetitionDiscipline *discipline = tree.GetDiscipline(d);
    for (int c = 0; c < discipline->GetCategoryCount(); ++c)
    {
      const TCompetitionCategory *category = discipline->GetCategory(c);
      for (int k = 0; k < category->GetClassCount(); ++k)
      {
        TCompetitionClass *cls = category->GetClass(k);
        auto *item = new QTreeWidgetItem(FLvClasses);
        item->setText(0, discipline->GetDescription());
        item->setText(1, category->GetDescription());
        item->setText(2, cls->GetDescription());
        FClasses.push_back(cls);
      }
    }
  }
  QHBoxLayout *buttons = NewOkCancelRow(*this, KChooseClasses, [this] { accept(); }).Row;
  auto *layout = new QVBoxLayout(this);
  layout->addWidget(FLvClasses, 1);
  layout->addLayout(buttons);
  FFormStorage = new TVnFormStorage(this);
  InitFormStorage(*FFormStorage, true);
}

std::vector<TCompetitionClass *> TfrmResultViewChooseClasses::SelectedClasses() const
{
  std::vector<TCompetitionClass *> chosen;
  for (int i = 0; i < FLvClasses->topLevelItemCount(); ++i)
    if (FLvClasses->topLevelItem(i)->isSelected())
      chosen.push_back(FClasses[std::size_t(i)]);
  return chosen;
}

bool ChooseResultViewClasses(const TCompetitionDisciplinesBO &tree, std::vector<TCompetitionClass *> &classes)
{
  TfrmResultViewChooseClasses form(tree, QApplication::activeWindow());
  if (form.exec() != QDialog::Accepted)
    return false;
  const std::vector<TCompetitionClass *> chosen = form.SelectedClasses();
  classes.insert(classes.end(), chosen.begin(), chosen.end());
  return true;
}
