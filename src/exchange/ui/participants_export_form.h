#pragma once

// The participants export: the user picks and orders columns of the
// participant field catalogue and writes the panel's participants, in the
// panel's order, to a CSV file. The field lists' moves are shared with the
// mail merge dialog.

#include <QDialog>
#include <QString>

#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class TParticipantsExport;
class TVnFilter;
class TVnFormStorage;

// The moves between two field lists and within the chosen one: selected
// entries go to the end of the other list in list order; up and down walk
// from the top (bottom) and stop at a selected entry already first (last).
void MoveSelectedFieldItems(QTreeWidget &from, QTreeWidget &to);
void MoveSelectedFieldItemsUp(QTreeWidget &list);
void MoveSelectedFieldItemsDown(QTreeWidget &list);

class TfrmParticipantsExport : public QDialog
{
  Q_OBJECT

public:
  explicit TfrmParticipantsExport(QWidget *parent = nullptr);
  ~TfrmParticipantsExport() override;

  static void Execute(TVnFilter *filter, const QString &sortText, bool ascending);

  // Remembers the arguments and fills the source list.
  void Prepare(TVnFilter *filter, const QString &sortText, bool ascending);
  void ExportToCSV();

  QTreeWidget *lvSource() const { return FLvSource; }
  QTreeWidget *lvDestination() const { return FLvDestination; }
  QLineEdit *feExportFileName() const { return FFeExportFileName; }
  QLineEdit *edDelimiter() const { return FEdDelimiter; }
  QCheckBox *cbIncludingHeader() const { return FCbIncludingHeader; }
  QPushButton *btnExport() const { return FBtnExport; }
  QPushButton *btnSourceToDestination() const { return FBtnSourceToDestination; }
  QPushButton *btnDestinationToSource() const { return FBtnDestinationToSource; }
  QPushButton *btnDestinationUp() const { return FBtnDestinationUp; }
  QPushButton *btnDestinationDown() const { return FBtnDestinationDown; }

private:
  void ChooseFile();

  std::unique_ptr<TParticipantsExport> FExport;
  TVnFilter *FFilter = nullptr;
  QString FSortText;
  bool FAscending = true;
  QTreeWidget *FLvSource;
  QTreeWidget *FLvDestination;
  QPushButton *FBtnSourceToDestination;
  QPushButton *FBtnDestinationToSource;
  QPushButton *FBtnDestinationUp;
  QPushButton *FBtnDestinationDown;
  QLabel *FLblExportDirectory;
  QLineEdit *FFeExportFileName;
  QPushButton *FBtnBrowse;
  QCheckBox *FCbIncludingHeader;
  QLabel *FLblDelimiter;
  QLineEdit *FEdDelimiter;
  QPushButton *FBtnExport;
  QPushButton *FBtnClose;
  TVnFormStorage *FFormStorage;
};
