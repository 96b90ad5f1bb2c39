#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class TVnFormStorage;

// The about box: the product title with its version and the schema version
// of the connected database.
class TfrmInfo : public QDialog
{
  Q_OBJECT

public:
  explicit TfrmInfo(QWidget *parent = nullptr);

  // Shows the box modally over the active window and frees it.
  static void Execute();

  // The product title with its version.
  static QString ProductTitle();

protected:
  void showEvent(QShowEvent *event) override;

private:
  QLabel *FStTitle;
  QLabel *FLblDatabaseVersion;
  QLabel *FStDatabaseVersion;
  QPushButton *FBtnOk;
  TVnFormStorage *FFormStorage;
};
