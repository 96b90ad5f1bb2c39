#pragma once

// Asks the header texts of "knsa.csv" before the file is written: the
// organising club and the comment lines.

#include <QDialog>
#include <QStringList>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class TVnFormStorage;

struct TKnsaCsvInfo
{
  QString ClubLicense;
  QString ClubName;
  QString ClubCity;
  QStringList Comment;
};

class TfrmAskForKnsaCsvInfo : public QDialog
{
  Q_OBJECT

public:
  explicit TfrmAskForKnsaCsvInfo(QWidget *parent = nullptr);
  ~TfrmAskForKnsaCsvInfo() override;

  // Shows the info's name, place and comment and the club licence the user
  // entered last time; copies every field back into the info, also on
  // Cancel. True only for OK.
  bool Execute(TKnsaCsvInfo &info);
  static bool Ask(TKnsaCsvInfo &info);

private:
  void SaveRemembered();

  QLabel *FLblClubLicense;
  QLineEdit *FEdClubLicense;
  QLabel *FLblClubName;
  QLineEdit *FEdClubName;
  QLabel *FLblClubCity;
  QLineEdit *FEdClubCity;
  QLabel *FLblComment;
  QPlainTextEdit *FMemoComment;
  TVnFormStorage *FFormStorage;
};
