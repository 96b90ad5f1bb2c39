#pragma once

// The editors of the three code tables that turn the system's disciplines
// into an installation's discipline codes: by target kind, by discipline
// code, and by discipline code with number of shots (the detail links). Each
// dialog loads its whole table when it opens and stores it on OK in one
// transaction before it closes: a store that fails keeps the dialog open
// with every edit, so the operator can correct it and press OK again.

#include <QDialog>
#include <QPointer>
#include <QStyledItemDelegate>

#include <functional>

#include "app/language_lazy_value_lookup.h"

class QLineEdit;
class QPushButton;
class QTableWidget;
class TVnFormStorage;

// The in-place editor of a code grid: one line edit ("edCode") over the
// current cell. Up and Down hand the text to the cell and ask the grid to go
// one row up or down.
class TLinkCellDelegate : public QStyledItemDelegate
{
  Q_OBJECT

public:
  TLinkCellDelegate(std::function<int(int column)> maxLength, QObject *parent);

  // Called with -1 (Up) or +1 (Down) after the editor has written its text.
  std::function<void(int step)> OnMove;

  QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                        const QModelIndex &index) const override;
  // Writes the open editor's text into its cell and closes it.
  void CommitOpenEditor();
  QLineEdit *Editor() const;

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  std::function<int(int column)> FMaxLength;
  mutable QPointer<QWidget> FEditor;
};

// The shape both grid dialogs share: a two-column grid with its editor, the
// buttons and the placement under the Häring key.
class TfrmCodeLinkGrid : public QDialog
{
  Q_OBJECT

public:
  QTableWidget *sgHaeringLink() const { return FGrid; }
  TLinkCellDelegate *Delegate() const { return FDelegate; }
  QPushButton *btnOk() const { return FBtnOk; }
  QPushButton *btnCancel() const { return FBtnCancel; }

protected:
  TfrmCodeLinkGrid(const QString &section, const char *gridName, std::function<int(int column)> maxLength,
                   QWidget *parent);
  // The cell's text, empty for a cell that has no item.
  QString CellText(int row, int column) const;
  void SetCell(int row, int column, const QString &text, bool editable);
  virtual void btnOkClick() = 0;

  const TLanguageLazyValueLookup FTexts;
  QTableWidget *FGrid;
  TLinkCellDelegate *FDelegate;
  QPushButton *FBtnOk;
  QPushButton *FBtnCancel;
  TVnFormStorage *FFormStorage;
};
