/*
 * Lists the Häring detail links and lets the user add, edit and delete them, storing the whole
 * table on OK. LoadLinks fills the private THaeringItemSettings container through
 * CodeLinkFormParts. FillList shows each row that is not marked deleted and keeps a pointer to its
 * link in the row. Adding and editing go through the subclass's EditLink. Rows that are still new
 * are removed outright on delete, while existing ones are only marked deleted. btnOkClick refuses
 * a second row with the same discipline and shots, then stores the container and accepts.
 */
#include "links/ui/link_detail_links_form.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <set>
#include <utility>

#include "app/database.h"
#include "app/language_lazy_value_lookup.h"
#include "app/message_boxes.h"
#include "app/ui/form_storage.h"
#include "app/ui/key_filters.h"
#include "framework/number_format.h"
#include "framework/sql_transaction.h"
#include "framework/transaction_scope.h"
#include "links/haering_link_tables.h"
#include "links/link_registry_storage.h"
#include "links/ui/code_link_form_parts.h"

TfrmLinkDetailLinks::TfrmLinkDetailLinks(QWidget *parent)
    : QDialog(parent), FLinks(std::make_unique<THaeringItemSettings>())
{
  setProperty("HelpKeyword", QString::fromLatin1(CodeLinkFormParts::KHelpKeyword));
  // Both twins read the Häring texts.
  const TLanguageLazyValueLookup texts(QStringLiteral("forms.HaeringDetailLinks"));
  const auto text = [&texts](const char *key, const char *dutch)
  { return texts.GetText(QLatin1String(key), QString::fromUtf8(dutch)); };
  setWindowTitle(text("Caption", "Haering detail koppelingen"));
  FList = new QTreeWidget(this);
  FList->setObjectName(QStringLiteral("lvDetailLinks"));
  FList->setRootIsDecorated(false);
  FList->setSelectionBehavior(QAbstractItemView::SelectRows);
  FList->setHeaderLabels({text("lvDetailLinks.ColumnDiscipline", ">general.Discipline"),
                          text("lvDetailLinks.ColumnShots", ">general.Shots"),
                          text("lvDetailLinks.ColumnCode", "Haering code"),
                          text("lvDetailLinks.ColumnShootingTime", "Schiettijd"),
                          text("lvDetailLinks.ColumnSubSerieShots", "Serie schoten")});
  // A double-click acts on the current row just like the Edit button.
  connect(FList, &QTreeWidget::itemDoubleClicked, this, [this] { btnEditClick(); });
  FBtnAdd = CodeLinkFormParts::Button(this, "btnAdd", text("btnAdd.Caption", ">general.Add"));
  connect(FBtnAdd, &QPushButton::clicked, this, &TfrmLinkDetailLinks::btnAddClick);
  FBtnEdit = CodeLinkFormParts::Button(this, "btnEdit", text("btnEdit.Caption", ">general.Edit"));
  connect(FBtnEdit, &QPushButton::clicked, this, &TfrmLinkDetailLinks::btnEditClick);
  FBtnDelete = CodeLinkFormParts::Button(this, "btnDelete", text("btnDelete.Caption", ">general.Delete"));
  connect(FBtnDelete, &QPushButton::clicked, this, &TfrmLinkDetailLinks::btnDeleteClick);
  FBtnOk = CodeLinkFormParts::Button(this, "btnOk", text("btnOk.Caption", ">general.Ok"), true);
  connect(FBtnOk, &QPushButton::clicked, this, &TfrmLinkDetailLinks::btnOkClick);
  FBtnCancel = CodeLinkFormParts::Button(this, "btnCancel", text("btnCancel.Caption", ">general.Cancel"));
  connect(FBtnCancel, &QPushButton::clicked, this, &QDialog::reject);
  auto *layout = new QVBoxLayout(this);
  layout->addWidget(FList, 1);
  layout->addLayout(CodeLinkFormParts::ButtonRow({FBtnAdd, FBtnEdit, FBtnDelete}, FBtnOk, FBtnCancel));
  resize(620, 400);
  FFormStorage = CodeLinkFormParts::HaeringFormStorage(this, true);
}

TfrmLinkDetailLinks::~TfrmLinkDetailLinks() = default;

void TfrmLinkDetailLinks::LoadLinks()
{
  // Cleared first, so loading twice does not leave the rows doubled.
  FLinks->Clear();
  CodeLinkFormParts::LoadContainer(*FLinks);
  // No row is made current after a fresh load.
  FillList(nullptr);
}

void TfrmLinkDetailLinks::FillList(const THaeringItemSettingBO *current)
{
  // The whole view is rebuilt after every change, so no row keeps a pointer to a link that Remove
  // has taken out.
  FList->clear();
  for (int i = 0; i < FLinks->GetCount(); ++i)
  {
    THaeringItemSettingBO *link = FLinks->GetItem(i);
    // Rows marked deleted stay in the container for StoreContainer but are never shown.
    if (link->IsDeleted())
      continue;
    auto *row = new QTreeWidgetItem(
        FList, {link->GetDisciplineCode().trimmed(), QString::number(link->GetShots()),
                link->GetHaeringDisciplineCode().trimmed(),
                link->IsShootingTimeNull() ? QString() : QString::number(link->GetShootingTime()),
                link->IsSerieSizeNull() ? QString() : QString::number(link->GetSerieSize())});
    // The row keeps a raw pointer to its link, and SelectedLink reads it back. The pointer stays
    // valid because the container owns the link and every removal is followed by a rebuild.
    row->setData(0, CodeLinkFormParts::KRowDataRole, QVariant::fromValue<void *>(link));
    // Keeps the added or edited link selected after the rebuild.
    if (link == current)
      FList->setCurrentItem(row);
  }
}

THaeringItemSettingBO *TfrmLinkDetailLinks::SelectedLink() const
{
  const QTreeWidgetItem *row = FList->currentItem();
  // Without a current row, for example when the list is empty, the result is nullptr, and every
  // button handler then returns without doing anything.
  return row ? static_cast<THaeringItemSettingBO *>(
                   row->data(0, CodeLinkFormParts::KRowDataRole).value<void *>())
             : nullptr;
}

void TfrmLinkDetailLinks::btnAddClick()
{
  // Edits a temporary first, so Cancel adds nothing to the container.
  THaeringItemSettingBO link;
  if (!EditLink(link))
    return;
  // The fields are copied one by one so the added row keeps the state that AddAs gave it, rather
  // than taking over the temporary's state.
  THaeringItemSettingBO *added = FLinks->AddAs<THaeringItemSettingBO>();
  added->SetDisciplineCode(link.GetDisciplineCode());
  added->SetShots(link.GetShots());
  added->SetHaeringDisciplineCode(link.GetHaeringDisciplineCode());
  if (link.IsShootingTimeNull())
    added->SetShootingTimeNull();
  else
    added->SetShootingTime(link.GetShootingTime());
  if (link.IsSerieSizeNull())
    added->SetSerieSizeNull();
  else
    added->SetSerieSize(link.GetSerieSize());
  FillList(added);
}

void TfrmLinkDetailLinks::btnEditClick()
{
  THaeringItemSettingBO *link = SelectedLink();
  if (!link)
    return;
  // The editor copies back the whole row, its state included: keep the
  // state this container gave it.
  const bool wasNew = link->IsNew();
  if (!EditLink(*link))
    return;
  // Example: an already stored row that the editor returned as new is marked existing again, so it
  // is treated as an existing row rather than a new one.
  if (!wasNew && link->IsNew())
    link->MarkExisting();
  FillList(link);
}

void TfrmLinkDetailLinks::btnDeleteClick()
{
  THaeringItemSettingBO *link = SelectedLink();
  if (!link)
    return;
  // A row that was never stored simply leaves the container, while a stored row is only marked so
  // that the container still holds it.
  if (link->IsNew())
    FLinks->Remove(link);
  else
    link->MarkDeleted();
  FillList(nullptr);
}

void TfrmLinkDetailLinks::btnOkClick()
{
  // Discipline and shots are the table's key: two rows of one key are
  // refused here rather than by the store.
  std::set<std::pair<QString, int>> keys;
  for (int i = 0; i < FLinks->GetCount(); ++i)
  {
    const THaeringItemSettingBO *link = FLinks->GetItem(i);
    if (link->IsDeleted())
      continue;
    // Codes are compared through SameCodeKey, so two codes that map to one key count as equal.
    // Example: two visible rows with the same code and 40 shots each make the second insert fail.
    // A deleted row and a new row with the same key pass.
    if (!keys.insert({CodeLinkFormParts::SameCodeKey(link->GetDisciplineCode()), link->GetShots()}).second)
    {
      ShowErrorMessage(
          TLanguageLazyValueLookup(QStringLiteral("forms.HaeringDetailLinks"))
              .GetText(QStringLiteral("msgDuplicateDetail"),
                       QStringLiteral("De discipline %1 met %2 schoten is meer dan eens gekoppeld."))
              .arg(link->GetDisciplineCode().trimmed())
              .arg(link->GetShots()));
      // The dialog stays open and nothing is stored.
      return;
    }
  }
  // The container is stored only once every key is unique, and the dialog closes only after that.
  CodeLinkFormParts::StoreContainer(*FLinks);
  accept();
}
