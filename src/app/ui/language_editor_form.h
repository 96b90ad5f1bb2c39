#pragma once

#include <QDialog>

#include <memory>
#include <vector>

#include "app/language_exports.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QTreeWidget;
class QTreeWidgetItem;
class TLanguageItem;
class TLanguageManager;

// The translators' window: makes a language current, lets every window and
// print register its keys into it, lists the keys with their texts (and a
// compare language beside them), edits texts, and saves or exports the
// language. Edits live in memory until Save.
class TfrmLanguageEditor : public QDialog
{
  Q_OBJECT

public:
  explicit TfrmLanguageEditor(QWidget *parent = nullptr);
  // After a Load the interface and output languages are set back.
  ~TfrmLanguageEditor() override;

  static void Execute();

  // The languages of the collection by display name.
  void FillLanguages();
  void btnLoadClick();
  void FillKeyList();
  void btnNewClick();
  void btnEditClick();
  void btnCompareLanguageClick();
  void btnSaveClick();
  void btnSetLinksAsDoneClick();
  void SetAllAsNew();
  // Edits the row's text in the key editor.
  void EditRow(QTreeWidgetItem *row);
  // Stores a text into the row's key.
  void StoreText(QTreeWidgetItem *row, const QString &text);

  // The listed rows, in list order.
  std::vector<TLanguageExportRow> ListedRows() const;
  QString CompareLanguageCode() const;
  void SaveAsTextFile(const QString &fileName);
  void SaveAsCsvFile(const QString &fileName);

  // Close: asks first when the language has unsaved changes.
  void reject() override;

private:
  void PaintRow(QTreeWidgetItem *row);
  TLanguageItem *ItemOf(QTreeWidgetItem *row) const;
  void SelectLanguage(const QString &code);
  void Export(bool csv);

  bool FLoaded = false;
  QString FSavedInterfaceCode;
  QString FSavedOutputCode;
  std::unique_ptr<TLanguageManager> FCompareManager;
  bool FFilling = false;
  // The user changed texts, marks or the language's name since the last
  // save. The keys that loading registers change the list too, but they are
  // no work of the user's that closing could lose.
  bool FUserChanged = false;
  QComboBox *FCbLanguages;
  QLineEdit *FEdKeyContains;
  QCheckBox *FCbShowOnlyNewKeys;
  QCheckBox *FCbIgnoreLinks;
  QTreeWidget *FLvLanguages;
};
