#pragma once

// The participants export: the user picks and orders columns of the
// participant field catalogue and writes the panel's participants, in the
// panel's order, to a CSV file. The field lists are shared with the
// mail merge dialog.

#include <QDialog>
#include <QString>

#include <memory>

#include "exchange/ui/field_pick_lists.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class TParticipantsExport;
class TVnFilter;
class TVnFormStorage;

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

  QTreeWidget *lvSource() const { return FFields.Source; }
  QTreeWidget *lvDestination() const { return FFields.Destination; }
  QLineEdit *feExportFileName() const { return FFeExportFileName; }
  QLineEdit *edDelimiter() const { return FEdDelimiter; }
  QCheckBox *cbIncludingHeader() const { return FCbIncludingHeader; }
  QPushButton *btnExport() const { return FBtnExport; }
  QPushButton *btnSourceToDestination() const { return FFields.SourceToDestination; }
  QPushButton *btnDestinationToSource() const { return FFields.DestinationToSource; }
  QPushButton *btnDestinationUp() const { return FFields.DestinationUp; }
  QPushButton *btnDestinationDown() const { return FFields.DestinationDown; }

private:
  void ChooseFile();

  std::unique_ptr<TParticipantsExport> FExport;
  TVnFilter *FFilter = nullptr;
  QString FSortText;
  bool FAscending = true;
  TFieldPickLists FFields;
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
