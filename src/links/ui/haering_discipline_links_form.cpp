/*
 * Edits, in a free grid, the table that pairs discipline codes with the link's own codes.
 * LoadLinks loads the whole container and puts one row per link into the grid, storing a pointer
 * to the link object on the row's first item. The grid always has at least one row. The delegate's
 * OnMove and the Add button append an empty row only when the last row's discipline cell is
 * filled. btnOkClick first refuses duplicate codes, then maps each row onto the container by
 * adding, deleting, undeleting or dropping links, and stores the container before accepting.
 */
#include "links/ui/haering_discipline_links_form.h"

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
#include <utility>

#include <set>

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

TfrmHaeringDisciplineLinks::TfrmHaeringDisciplineLinks(QWidget *parent)
    // The discipline code is a key of 15 characters: a longer one could
    // never be stored.
    : TfrmCodeLinkGrid(
          QStringLiteral("forms.HaeringDisciplineLinks"), "sgHaeringCDLinks",
          [](int column) { return column == 0 ? KDisciplineCodeLength : CodeLinkFormParts::KCodeLength; },
          parent),
      FLinks(std::make_unique<THaeringCDLinks>())
{
  setObjectName(QStringLiteral("frmHaeringDisciplineLinks"));
  setWindowTitle(FTexts.GetText("Caption", "Haering discipline koppelingen"));
  FGrid->setHorizontalHeaderLabels({FTexts.GetText("sgHaeringLink.ColumnDiscipline", ">general.Discipline"),
                                    FTexts.GetText("sgHaeringLink.ColumnCode", "Haering code")});
  FGrid->setColumnWidth(0, 180);
  FDelegate->OnMove = [this](int step)
  {
    // The step is -1 or +1 from the delegate; the column stays where it was, or becomes 0 when no
    // cell is current and currentColumn gives -1.
    const int row = FGrid->currentRow() + step;
    const int column = std::max(0, FGrid->currentColumn());
    // Focus goes back to the grid because the delegate has just committed and closed the editor
    // that held it.
    FGrid->setFocus();
    // Moving down past the last row appends a row only when that row has a discipline; otherwise
    // the move is dropped, so Down on an empty last row stays put.
    if (row >= FGrid->rowCount() && !AppendRowWhenFilled())
      return;
    // Up from row 0 gives -1, which leaves the current cell unchanged.
    if (row >= 0)
      FGrid->setCurrentCell(row, column);
  };
  FBtnAdd = CodeLinkFormParts::Button(this, "btnAdd", FTexts.GetText("btnAdd.Caption", ">general.Add"));
  connect(FBtnAdd, &QPushButton::clicked, this, &TfrmHaeringDisciplineLinks::btnAddClick);

  auto *layout = new QVBoxLayout(this);
  layout->addWidget(FGrid, 1);
  layout->addLayout(CodeLinkFormParts::ButtonRow({FBtnAdd}, FBtnOk, FBtnCancel));
}

TfrmHaeringDisciplineLinks::~TfrmHaeringDisciplineLinks() = default;

THaeringCDLinkBO *TfrmHaeringDisciplineLinks::RowLink(int row) const
{
  const QTableWidgetItem *item = FGrid->item(row, 0);
  // Null for a row without an item or for a row that has no link yet, such as an appended row or
  // the single empty row of an empty table.
  return item ? static_cast<THaeringCDLinkBO *>(item->data(CodeLinkFormParts::KRowDataRole).value<void *>())
              : nullptr;
}

void TfrmHaeringDisciplineLinks::LoadLinks()
{
  // Cleared first, so the grid is rebuilt from the freshly loaded table only.
  FLinks->Clear();
  CodeLinkFormParts::LoadContainer(*FLinks);
  // Filling the grid must not open the editor on every cell it passes.
  const QSignalBlocker blocker(FGrid);
  FGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // At least one row, so an empty table still shows one empty row to type into.
  FGrid->setRowCount(std::max(1, FLinks->GetCount()));
  for (int row = 0; row < FGrid->rowCount(); ++row)
  {
    THaeringCDLinkBO *link = row < FLinks->GetCount() ? FLinks->GetItem(row) : nullptr;
    // Stored discipline codes are shown trimmed; a row beyond the links gets empty, editable
    // cells.
    SetCell(row, 0, link ? link->GetDisciplineCode().trimmed() : QString(), true);
    SetCell(row, 1, link ? link->GetHaeringDisciplineCode() : QString(), true);
    // Both cells of every row have just been given an item, so item(row, 0) is never null here;
    // RowLink later reads the link, or null, back from this role.
    FGrid->item(row, 0)->setData(CodeLinkFormParts::KRowDataRole, QVariant::fromValue<void *>(link));
  }
  // The same trigger set the constructor installs; a change to one belongs in the other.
  FGrid->setEditTriggers(QAbstractItemView::CurrentChanged | QAbstractItemView::DoubleClicked |
                         QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed |
                         QAbstractItemView::AnyKeyPressed);
}

bool TfrmHaeringDisciplineLinks::AppendRowWhenFilled()
{
  const int last = FGrid->rowCount() - 1;
  // An empty or blank discipline in the last row means a free row exists already, so nothing is
  // added and false is returned.
  if (last >= 0 && CellText(last, 0).trimmed().isEmpty())
    return false;
  // With 3 rows, last is 2 and the grid grows to 4 rows, the new row 3 getting two empty editable
  // cells.
  FGrid->setRowCount(last + 2);
  SetCell(last + 1, 0, QString(), true);
  SetCell(last + 1, 1, QString(), true);
  return true;
}

void TfrmHaeringDisciplineLinks::btnAddClick()
{
  // The open edit is committed first, so a discipline still being typed in the last row counts as
  // filled.
  FDelegate->CommitOpenEditor();
  AppendRowWhenFilled();
  FGrid->setFocus();
  // Goes to the last row whether or not one was appended, so Add on an unused empty row just moves
  // there.
  FGrid->setCurrentCell(FGrid->rowCount() - 1, 0);
}

void TfrmHaeringDisciplineLinks::btnOkClick()
{
  // Without this, text still in the editor would not reach its cell and both passes below would
  // miss it.
  FDelegate->CommitOpenEditor();
  // Two links of one code would break the table's key (and the lookup
  // compares codes without blanks and case): refuse before storing.
  std::set<QString> codes;
  for (int row = 0; row < FGrid->rowCount(); ++row)
  {
    const QString code = CellText(row, 0);
    // Blank rows are skipped in the duplicate check; the second pass treats them as deletions.
    if (code.trimmed().isEmpty())
      continue;
    // Codes are compared by their SameCodeKey, so two codes with the same key count as one; the
    // cursor goes to the later row of the first such pair.
    if (!codes.insert(CodeLinkFormParts::SameCodeKey(code)).second)
    {
      ShowErrorMessage(
          FTexts.GetText("msgDuplicateDiscipline", "De discipline %1 is meer dan eens gekoppeld.")
              .arg(code.trimmed()));
      FGrid->setFocus();
      FGrid->setCurrentCell(row, 0);
      return;
    }
  }
  // The second pass runs only when no code occurs twice; it brings the container in line with the
  // grid row by row.
  for (int row = 0; row < FGrid->rowCount(); ++row)
  {
    const QString code = CellText(row, 0);
    THaeringCDLinkBO *link = RowLink(row);
    if (code.trimmed().isEmpty())
    {
      // A link added by an OK that failed and emptied since is simply
      // forgotten; a stored one is deleted.
      if (link && link->IsNew())
      {
        // The row's pointer is cleared before Remove, so the grid keeps no pointer to the removed
        // link.
        FGrid->item(row, 0)->setData(CodeLinkFormParts::KRowDataRole, QVariant::fromValue<void *>(nullptr));
        FLinks->Remove(link);
      }
      else if (link)
        link->MarkDeleted();
      continue;
    }
    // A row without a link gets a new one from the container, recorded on the row so a repeated OK
    // after a failed store reuses it instead of adding another.
    if (!link)
    {
      link = FLinks->Add();
      FGrid->item(row, 0)->setData(CodeLinkFormParts::KRowDataRole, QVariant::fromValue<void *>(link));
    }
    else if (link->IsDeleted())
      link->UndoDelete();
    // The discipline code is handed over as typed, untrimmed.
    link->SetDisciplineCode(code);
    link->SetHaeringDisciplineCode(CellText(row, 1));
  }
  CodeLinkFormParts::StoreContainer(*FLinks);
  accept();
}

bool TfrmHaeringDisciplineLinks::Execute()
{
  // Loaded before exec, so the grid is filled when the dialog appears.
  TfrmHaeringDisciplineLinks form;
  form.LoadLinks();
  return form.exec() == QDialog::Accepted;
}
