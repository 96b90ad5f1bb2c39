#pragma once

#include <QObject>

class QLineEdit;
class QTableWidget;

// The in-place editor of a licence grid (column 0 the licence type, column 1
// the number): a line edit over the number cell of the current row. Moving to
// a number cell opens it there; arrow up and down move a row and reopen it,
// Return, Enter and leaving the field write the text back, Escape drops the
// change, and F2 on the grid goes to the number column.
class TLicenseGridEditor : public QObject
{
public:
  TLicenseGridEditor(QTableWidget *grid, int maxLength, QObject *parent);

  QLineEdit *Editor() const { return FEditor; }
  // Writes the open editor's text into its cell and hides it.
  void Close();

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  void Open(int row);

  QTableWidget *FGrid;
  QLineEdit *FEditor;
  int FRow = -1;
};
