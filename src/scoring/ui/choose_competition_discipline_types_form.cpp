#include "scoring/ui/choose_competition_discipline_types_form.h"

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
const TLanguageLazyValueLookup KChooseTypes(QStringLiteral("forms.ChooseCompetitionDisciplineTypes"));
} // namespace

TfrmChooseCompetitionDisciplineTypes::TfrmChooseCompetitionDisciplineTypes(QWidget *parent) : QDialog(parent)
{
  setObjectName(QStringLiteral("frmChooseCompetitionDisciplineTypes"));
  setWindowTitle(
      KChooseTypes.GetText(QStringLiteral("Caption"), QStringLiteral("Competitie discipline vormen")));
  resize(343, 246);
  FGrdDisciplineTypes = ResultViewFormParts::ListView(QStringLiteral("grdDisciplineTypes"), this);
  FGrdDisciplineTypes->setSelectionMode(QAbstractItemView::SingleSelection);
  FGrdDisciplineTypes->setHeaderLabels(
      {QStringLiteral("ID"), KChooseTypes.GetText(QStringLiteral("grdData.Columns.Description"),
                                                  QStringLiteral(">general.Description"))});
  FGrdDisciplineTypes->setColumnWidth(1, 225);
  connect(FGrdDisciplineTypes, &QTreeWidget::itemDoubleClicked, this,
          [this](QTreeWidgetItem *item) { ChooseRow(FGrdDisciplineTypes->indexOfTopLevelItem(item)); });
  auto *layout = new QVBoxLayout(this);
  layout->addWidget(FGrdDisciplineTypes);
  FFormStorage = new TVnFormStorage(this);
  InitFormStorage(*FFormStorage, true);

  const TCompetitionBO &competition = CompetitionManagement().GetCompetition();
  TFwTransactionScope scope(VnDatabase().GetConnection());
  {
    const std::unique_ptr<TFwQuery> query =
        scope->CreateQuery(QStringLiteral("SELECT cdt.DisciplineTypeID, cdt.Description FROM "
                                          "CompetitionDisciplineTypes cdt WHERE cdt.CompetitionID = "
                                          ":CompetitionID "));
    query->SetParamAsInteger(QStringLiteral("CompetitionID"),
                             competition.IsExisting() ? competition.GetCompetitionID() : 0);
    for (query->Open(); !query->Eof(); query->Next())
    {
      auto *item = new QTreeWidgetItem(FGrdDisciplineTypes);
      item->setText(0, QString::number(query->AsInteger(QStringLiteral("DisciplineTypeID"))));
      item->setText(1, query->AsString(QStringLiteral("Description")));
    }
  }
  scope.Commit();
}

void TfrmChooseCompetitionDisciplineTypes::ChooseRow(int row)
{
  QTreeWidgetItem *item = FGrdDisciplineTypes->topLevelItem(row);
  if (!item)
    return;
  FChosen = item->text(0).toInt();
  accept();
}

bool ChooseCompetitionDisciplineType(int &disciplineTypeID)
{
  TfrmChooseCompetitionDisciplineTypes form(QApplication::activeWindow());
  if (form.exec() != QDialog::Accepted)
    return false;
  disciplineTypeID = form.ChosenDisciplineTypeID();
  return true;
}
