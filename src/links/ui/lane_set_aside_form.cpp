/*
 * Shows the set-aside lane messages in a four-column list and passes the ones the operator picks
 * to a store-again routine the caller supplies. The constructor builds the list and buttons and
 * calls Reload, which adds one row per TLaneSetAside entry and keeps that entry's index in the
 * row. Store again collects these indexes from the selected rows, hands them to the routine and
 * then reloads, so row indexes match the entries again. The TLaneSetAside is held by reference and
 * must outlive the dialog.
 */
#include "links/ui/lane_set_aside_form.h"

#include "app/language_lazy_value_lookup.h"
#include "links/lane_set_aside.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace
{
// A single lookup for the section, shared by every instance of the window.
const TLanguageLazyValueLookup KTexts(QStringLiteral("forms.lanesetaside"));
} // namespace

TfrmLaneSetAside::TfrmLaneSetAside(TLaneSetAside &setAside,
                                   std::function<void(const std::vector<int> &indexes)> storeAgain,
                                   QWidget *parent)
    : QDialog(parent), FSetAside(setAside), FStoreAgainRoutine(std::move(storeAgain))
{
  setObjectName(QStringLiteral("frmLaneSetAside"));
  setWindowTitle(KTexts.GetText("Caption", "Apart gezette berichten"));
  resize(760, 360);
  auto *layout = new QVBoxLayout(this);
  FList = new QTreeWidget(this);
  FList->setObjectName(QStringLiteral("lvSetAside"));
  FList->setRootIsDecorated(false);
  FList->setUniformRowHeights(true);
  FList->setSelectionMode(QAbstractItemView::ExtendedSelection);
  FList->setColumnCount(4);
  FList->setHeaderLabels({KTexts.GetText("ColumnLane", "Baan"), KTexts.GetText("ColumnTime", "Tijd"),
                          KTexts.GetText("ColumnReason", "Reden"),
                          KTexts.GetText("ColumnMessage", "Bericht")});
  FList->setColumnWidth(0, 50);
  FList->setColumnWidth(1, 130);
  FList->setColumnWidth(2, 260);
  layout->addWidget(FList, 1);

  auto *buttons = new QHBoxLayout;
  buttons->addStretch();
  FStoreAgain = new QPushButton(KTexts.GetText("btnStoreAgain.Caption", "Opnieuw opslaan"), this);
  FStoreAgain->setObjectName(QStringLiteral("btnStoreAgain"));
  FStoreAgain->setAutoDefault(false);
  FClose = new QPushButton(KTexts.GetText("btnClose.Caption", "Sluiten"), this);
  FClose->setObjectName(QStringLiteral("btnClose"));
  FClose->setAutoDefault(false);
  buttons->addWidget(FStoreAgain);
  buttons->addWidget(FClose);
  layout->addLayout(buttons);

  connect(FStoreAgain, &QPushButton::clicked, this, [this] { StoreAgainClick(); });
  connect(FClose, &QPushButton::clicked, this, &QDialog::accept);
  connect(FList, &QTreeWidget::itemSelectionChanged, this,
          [this] { FStoreAgain->setEnabled(!FList->selectedItems().isEmpty()); });
  // The first fill happens here, so the list is populated before the dialog is shown.
  Reload();
}

void TfrmLaneSetAside::Reload()
{
  FList->clear();
  const auto &entries = FSetAside.Entries();
  for (size_t i = 0; i < entries.size(); ++i)
  {
    const TLaneSetAsideEntry &entry = entries[i];
    auto *row = new QTreeWidgetItem(FList);
    row->setText(0, QString::number(entry.Lane));
    // Two-digit year and 24-hour clock, for example 03-11-24 14:05:09.
    row->setText(1, entry.Time.toString(QStringLiteral("dd-MM-yy hh:mm:ss")));
    row->setText(2, entry.Reason);
    // The list shows at most 300 characters of a message, while the full reason is also given as a
    // tooltip.
    row->setText(3, entry.Line.left(300));
    row->setToolTip(2, entry.Reason);
    // The row keeps its position in Entries(); StoreAgainClick sends these positions on, and they
    // stay valid only until the entries change, which is why every store ends in a reload.
    row->setData(0, Qt::UserRole, static_cast<int>(i));
  }
  // A freshly filled list has no selection, so Store again starts disabled.
  FStoreAgain->setEnabled(false);
}

void TfrmLaneSetAside::StoreAgainClick()
{
  std::vector<int> indexes;
  for (QTreeWidgetItem *row : FList->selectedItems())
    indexes.push_back(row->data(0, Qt::UserRole).toInt());
  // An empty selection or a missing routine does nothing and does not reload.
  if (indexes.empty() || !FStoreAgainRoutine)
    return;
  // The list is filled anew also when storing failed half-way: what was
  // stored is gone from it, the rest is still there.
  struct TReload
  {
    TfrmLaneSetAside &Form;
    // Runs when the scope ends, even if the routine throws, so the list always reflects what is
    // left in the file.
    ~TReload() { Form.Reload(); }
  } reload{*this};
  FStoreAgainRoutine(indexes);
}
