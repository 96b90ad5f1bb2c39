/*
 * Provides the shared base of the two-column code grid dialogs and the delegate that edits their
 * cells. The delegate creates one frameless line edit per edit, limits its length per column
 * through the callback or the default code length, and remembers it so CommitOpenEditor can push
 * its text into the model and close it. Its event filter turns an unmodified Up or Down in that
 * editor into a commit followed by OnMove. The dialog base builds a one-row grid, installs the
 * delegate and creates the OK and Cancel buttons, leaving layout, loading and btnOkClick to
 * subclasses.
 */
#include "links/ui/code_link_grid_form.h"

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

TLinkCellDelegate::TLinkCellDelegate(std::function<int(int column)> maxLength, QObject *parent)
    : QStyledItemDelegate(parent), FMaxLength(std::move(maxLength))
{
}

QWidget *TLinkCellDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &,
                                         const QModelIndex &index) const
{
  auto *edit = new QLineEdit(parent);
  edit->setObjectName(QStringLiteral("edCode"));
  // Without a length callback every column falls back to the shared code length; with one, the
  // column index picks the limit, so column 0 and column 1 can differ.
  edit->setMaxLength(FMaxLength ? FMaxLength(index.column()) : CodeLinkFormParts::KCodeLength);
  edit->setFrame(false);
  // createEditor is const, hence the mutable QPointer, which also becomes null by itself once the
  // view destroys the editor.
  FEditor = edit;
  return edit;
}

void TLinkCellDelegate::CommitOpenEditor()
{
  if (!FEditor)
    return;
  // The pointer is cleared before the signals go out, so a second call made while closing finds no
  // editor and does nothing.
  QWidget *editor = FEditor;
  FEditor = nullptr;
  emit commitData(editor);
  emit closeEditor(editor, QAbstractItemDelegate::NoHint);
}

QLineEdit *TLinkCellDelegate::Editor() const
{
  return qobject_cast<QLineEdit *>(FEditor.data());
}

bool TLinkCellDelegate::eventFilter(QObject *watched, QEvent *event)
{
  // Only key presses on the editor this delegate opened are taken here; everything else goes to
  // the base filter, which still handles keys such as Tab, Enter and Escape.
  if (event->type() == QEvent::KeyPress && watched == FEditor)
  {
    const auto *key = static_cast<QKeyEvent *>(event);
    // Up or Down with any modifier held stays with the line edit.
    if ((key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) && key->modifiers() == Qt::NoModifier)
    {
      CommitOpenEditor();
      if (OnMove)
        OnMove(key->key() == Qt::Key_Up ? -1 : 1);
      // Consumed, so the line edit does not also act on the arrow.
      return true;
    }
  }
  return QStyledItemDelegate::eventFilter(watched, event);
}

TfrmCodeLinkGrid::TfrmCodeLinkGrid(const QString &section, const char *gridName,
                                   std::function<int(int column)> maxLength, QWidget *parent)
    : QDialog(parent), FTexts(section)
{
  setProperty("HelpKeyword", QString::fromLatin1(CodeLinkFormParts::KHelpKeyword));
  FGrid = new QTableWidget(1, 2, this);
  FGrid->setObjectName(QLatin1String(gridName));
  FGrid->verticalHeader()->hide();
  FGrid->horizontalHeader()->setStretchLastSection(true);
  FGrid->setSelectionMode(QAbstractItemView::SingleSelection);
  // CurrentChanged and AnyKeyPressed make editing start as soon as a cell becomes current or a key
  // is typed, so moving through the grid opens the editor on the new cell.
  FGrid->setEditTriggers(QAbstractItemView::CurrentChanged | QAbstractItemView::DoubleClicked |
                         QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed |
                         QAbstractItemView::AnyKeyPressed);
  FDelegate = new TLinkCellDelegate(std::move(maxLength), this);
  FGrid->setItemDelegate(FDelegate);

  FBtnOk = CodeLinkFormParts::Button(this, "btnOk", FTexts.GetText("btnOk.Caption", ">general.Ok"), true);
  connect(FBtnOk, &QPushButton::clicked, this, [this] { btnOkClick(); });
  FBtnCancel =
      CodeLinkFormParts::Button(this, "btnCancel", FTexts.GetText("btnCancel.Caption", ">general.Cancel"));
  connect(FBtnCancel, &QPushButton::clicked, this, &QDialog::reject);
  FFormStorage = CodeLinkFormParts::HaeringFormStorage(this, true);
  resize(520, 460);
}

QString TfrmCodeLinkGrid::CellText(int row, int column) const
{
  const QTableWidgetItem *item = FGrid->item(row, column);
  return item ? item->text() : QString();
}

void TfrmCodeLinkGrid::SetCell(int row, int column, const QString &text, bool editable)
{
  auto *item = new QTableWidgetItem(text);
  // A read-only cell keeps every other flag, so it can still be selected and made current.
  if (!editable)
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
  // setItem takes ownership of the new item and replaces any item already in that cell.
  FGrid->setItem(row, column, item);
}
