#include "masterdata/ui/license_grid_editor.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QTableWidget>

#include <algorithm>

TLicenseGridEditor::TLicenseGridEditor(QTableWidget *grid, int maxLength, QObject *parent)
    : QObject(parent), FGrid(grid)
{
  FGrid->installEventFilter(this);
  FEditor = new QLineEdit(FGrid->viewport());
  FEditor->setObjectName(QStringLiteral("edLicense"));
  FEditor->setMaxLength(maxLength);
  FEditor->setFrame(false);
  FEditor->hide();
  FEditor->installEventFilter(this);
  connect(FGrid, &QTableWidget::currentCellChanged, this,
          [this](int row, int column, int, int)
          {
            Close();
            if (row >= 0 && column == 1)
              Open(row);
          });
}

void TLicenseGridEditor::Open(int row)
{
  FRow = row;
  const QRect cell = FGrid->visualRect(FGrid->model()->index(row, 1));
  FEditor->setGeometry(cell);
  FEditor->setText(FGrid->item(row, 1)->text());
  FEditor->show();
  FEditor->selectAll();
  FEditor->setFocus();
}

void TLicenseGridEditor::Close()
{
  if (FRow < 0)
    return;
  const int row = FRow;
  FRow = -1;
  if (row < FGrid->rowCount())
    FGrid->item(row, 1)->setText(FEditor->text());
  const bool hadFocus = FEditor->hasFocus();
  FEditor->hide();
  if (hadFocus)
    FGrid->setFocus();
}

bool TLicenseGridEditor::eventFilter(QObject *watched, QEvent *event)
{
  if (watched == FEditor && event->type() == QEvent::KeyPress)
  {
    const auto *key = static_cast<QKeyEvent *>(event);
    const int row = FRow;
    if ((key->key() == Qt::Key_Up && row > 0) ||
        (key->key() == Qt::Key_Down && row >= 0 && row + 1 < FGrid->rowCount()))
    {
      // The current-cell change writes the text back and reopens the editor.
      FGrid->setCurrentCell(key->key() == Qt::Key_Up ? row - 1 : row + 1, 1);
      return true;
    }
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Escape)
    {
      if (key->key() == Qt::Key_Escape)
        FEditor->setText(FGrid->item(row, 1)->text());
      Close();
      return true;
    }
  }
  else if (watched == FEditor && event->type() == QEvent::FocusOut)
    Close();
  else if (watched == FGrid && event->type() == QEvent::KeyPress)
  {
    const auto *key = static_cast<QKeyEvent *>(event);
    if (key->key() == Qt::Key_F2 && !(key->modifiers() & Qt::ShiftModifier) && FGrid->rowCount() > 0)
    {
      const int row = std::max(0, FGrid->currentRow());
      if (FGrid->currentRow() == row && FGrid->currentColumn() == 1)
        Open(row);
      else
        FGrid->setCurrentCell(row, 1);
      return true;
    }
  }
  return QObject::eventFilter(watched, event);
}
