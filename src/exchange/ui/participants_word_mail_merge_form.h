#pragma once

// The Word mail merge of a participants panel: merges the panel's
// participants into a .docx template whose merge fields name catalogue
// fields, or makes a new template from chosen fields.

#include <QDialog>
#include <QString>

#include <functional>
#include <memory>

#include "exchange/ui/field_pick_lists.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class TParticipantsExport;
class TVnFilter;
class TVnFormStorage;

class TfrmParticipantsWordMailMerge : public QDialog
{
  Q_OBJECT

public:
  // Asks where a new template goes; the save dialog unless a test sets its own.
  using TFileChooser = std::function<QString(QWidget *parent, const QString &proposal)>;
  static TFileChooser &TemplateFileChooser();

  explicit TfrmParticipantsWordMailMerge(QWidget *parent = nullptr);
  ~TfrmParticipantsWordMailMerge() override;

  static void Execute(TVnFilter *filter, const QString &sortText, bool ascending);
  // Merges without showing the dialog.
  static void Merge(const QString &templateFile, TVnFilter *filter, const QString &sortText, bool ascending);

  void Prepare(TVnFilter *filter, const QString &sortText, bool ascending);
  // The merged document, empty when the template merges no catalogue field.
  QString ExecuteMailMerge(const QString &templateFile);
  // The new template, empty when nothing was chosen or the user cancelled.
  QString CreateTemplate();

  QTreeWidget *lvSource() const { return FFields.Source; }
  QTreeWidget *lvDestination() const { return FFields.Destination; }
  QLineEdit *feTemplateFileName() const { return FFeTemplateFileName; }
  QPushButton *btnExport() const { return FBtnExport; }
  QPushButton *btnCreateTemplate() const { return FBtnCreateTemplate; }
  QPushButton *btnSourceToDestination() const { return FFields.SourceToDestination; }

private:
  void ChooseTemplate();
  // The merge button: merges the template named in the dialog and says how it ended.
  void btnExportClick();

  std::unique_ptr<TParticipantsExport> FExport;
  TVnFilter *FFilter = nullptr;
  QString FSortText;
  bool FAscending = true;
  TFieldPickLists FFields;
  QPushButton *FBtnCreateTemplate;
  QLabel *FLblTemplateDocument;
  QLineEdit *FFeTemplateFileName;
  QPushButton *FBtnBrowse;
  QPushButton *FBtnExport;
  QPushButton *FBtnClose;
  TVnFormStorage *FFormStorage;
};
