#pragma once

// Asks the header texts of "UUF.csv" before the file is written: the
// organising club, the competition (shown only) and the sender.

#include <QDialog>

#include "framework/number_format.h"

class QGroupBox;
class QLineEdit;
class TVnFormStorage;

struct TKnsaCsvUUFInfo
{
  QString ClubLicense;
  QString ClubName;
  QString ClubCity;
  QString CompetitionName;
  TDateTime BeginDate = 0;
  TDateTime EndDate = 0;
  // The date text shown, filled by the dialog.
  QString CompetitionDate;
  QString SenderName;
  QString SenderLicense;
  QString SenderPhone;
  QString SenderEmail;
};

class TfrmAskForKnsaCsvUUFInfo : public QDialog
{
  Q_OBJECT

public:
  explicit TfrmAskForKnsaCsvUUFInfo(QWidget *parent = nullptr);
  ~TfrmAskForKnsaCsvUUFInfo() override;

  // The begin date in the user's short date format, or begin and end date
  // joined by " ... " when they are different days.
  static QString CompetitionDateText(TDateTime beginDate, TDateTime endDate);

  // Shows the info's club name and place and its competition, and the club
  // licence and sender the user entered last time; copies every field back
  // into the info, also on Cancel. True only for OK.
  bool Execute(TKnsaCsvUUFInfo &info);
  static bool Ask(TKnsaCsvUUFInfo &info);

private:
  void SaveRemembered();

  QGroupBox *FGbOrganisation;
  QLineEdit *FEdClubLicense;
  QLineEdit *FEdClubName;
  QLineEdit *FEdClubCity;
  QGroupBox *FGbCompetition;
  QLineEdit *FEdCompetitionName;
  QLineEdit *FEdCompetitionDate;
  QGroupBox *FGbSender;
  QLineEdit *FEdSenderName;
  QLineEdit *FEdSenderLicense;
  QLineEdit *FEdSenderPhone;
  QLineEdit *FEdSenderEmail;
  TVnFormStorage *FFormStorage;
};
