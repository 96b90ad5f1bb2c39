#pragma once

#include <QDialog>
#include <QHash>

class QAction;
class QCheckBox;
class QPushButton;
class QTabWidget;
class QTreeWidget;
class TFwCustomSQLTransaction;
class TVnFormStorage;

// Counts about the open competition: participants and results per class,
// per competition discipline and per result date, participants per club, and
// a club-by-class matrix with totals. Every list copies to the clipboard as
// tab-separated text. Read-only.
class TfrmStatistics : public QDialog
{
  Q_OBJECT

public:
  explicit TfrmStatistics(QWidget *parent = nullptr);

  // Creates the window, fills it, shows it modally and frees it.
  static void Execute();

  // Fills every list afresh from the database.
  void FillAll();
  // Copies the list of the active tab (the selected rows, or every row when
  // none is selected).
  void CopyActiveList();

private:
  void FillPersonalClass(TFwCustomSQLTransaction &transaction);
  void FillPersonalDiscipline(TFwCustomSQLTransaction &transaction);
  void FillPersonalDate(TFwCustomSQLTransaction &transaction);
  void FillClubParticipants(TFwCustomSQLTransaction &transaction);
  void FillClubMatrix(TFwCustomSQLTransaction &transaction);
  QString ClassCaption(int classID) const;
  QString OnlyWithResultsCondition() const;
  QTreeWidget *ActiveList() const;

  int FCompetitionID = 0;
  // Taken from the competition cache when the window is created, so that a
  // refresh of the cache while the window is open changes nothing here.
  QHash<int, QString> FClassCaptions;
  QHash<int, QString> FDisciplineCaptions;
  QString FAssociationText;
  QString FTotalText;
  QTabWidget *FPcStatistics;
  QTreeWidget *FLvPersonalClass;
  QTreeWidget *FLvPersonalDiscipline;
  QTreeWidget *FLvPersonalDate;
  QTreeWidget *FLvClubParticipants;
  QTreeWidget *FLvClubMatrix;
  QWidget *FTsParticipantMatrix;
  QCheckBox *FCbOnlyParticipantsWithResults;
  QPushButton *FBtnClose;
  QAction *FActCopy;
  TVnFormStorage *FFormStorage;
};
