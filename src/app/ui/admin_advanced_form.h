#pragma once

#include <QDialog>

#include <memory>

class QPlainTextEdit;
class QPushButton;
class QSplitter;
class QStatusBar;
class TCvClientDataset;
class TCvDBGrid;
class TFwCustomSQLConnection;

// The SQL console of admin mode: runs the editor's SQL text as one query in
// a transaction of its own and shows the rows it returns in the grid. A
// parameter :CompetitionID (any letter case) takes the identifier of the
// open competition. A statement that fails is rolled back, and the error
// says so; the grid then keeps the rows of the previous run.
class TfrmAdminAdvanced : public QDialog
{
  Q_OBJECT

public:
  explicit TfrmAdminAdvanced(TFwCustomSQLConnection &connection, QWidget *parent = nullptr);
  ~TfrmAdminAdvanced() override;

  // Shows the console modally and frees it.
  static void Execute(TFwCustomSQLConnection &connection);
  // The same on the connection of the program's database object.
  static void Execute();

  // Runs the editor's text; raises the error of a failed run (after the
  // rollback) with the rollback said in its message.
  void ExecuteSQL();

  // The editor's text when none was kept from an earlier run.
  static QString DefaultSQL();

  TCvClientDataset &Data() const { return *FCdsData; }

protected:
  void done(int result) override;

private:
  void btnExecuteClick();
  void LoadStoredValues();
  void SaveStoredValues();

  TFwCustomSQLConnection &FConnection;
  std::unique_ptr<TCvClientDataset> FCdsData;
  QWidget *FPnlQuery;
  QPlainTextEdit *FSmSQL;
  QPushButton *FBtnExecute;
  QSplitter *FSplitter;
  TCvDBGrid *FGrdData;
  QStatusBar *FStatusBar;
};
