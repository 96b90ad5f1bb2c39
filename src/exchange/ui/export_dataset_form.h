#pragma once

#include <QString>

#include <functional>
#include <vector>

#include "app/ui/export_dataset_base_form.h"

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class TCvClientDataset;
class TCvField;
class TVnFormStorage;
class TVnRegistryStorage;

// A non-owning ordered list of dataset fields.
class TCvSimpleFieldList
{
public:
  void Add(TCvField *field) { FItems.push_back(field); }
  void Clear() { FItems.clear(); }
  int GetCount() const { return static_cast<int>(FItems.size()); }
  TCvField *GetItem(int index) const { return FItems.at(static_cast<size_t>(index)); }
  int IndexOf(const TCvField *field) const;
  void Move(int from, int to);
  void Remove(const TCvField *field);
  // Case-insensitive; nothing for an empty name or when absent.
  TCvField *FindByFieldName(const QString &name) const;

private:
  std::vector<TCvField *> FItems;
};

// Writes the rows of a data grid's dataset to a CSV file or an Excel
// workbook, with the columns and order the user picks; the choices are kept
// per grid.
class TfrmExportDatasetToXInterface : public TfrmExportDatasetToXInterfaceBaseForm
{
  Q_OBJECT

public:
  enum TExportType
  {
    etNone = 0,
    etCSV = 1,
    etXLS = 2
  };

  // The displays name and show the fields as the calling grid does; a field
  // without one is shown, by its field name.
  TfrmExportDatasetToXInterface(TCvClientDataset &dataSet, const QString &registryRoot,
                                const TCvExportFieldDisplays &displays = {}, QWidget *parent = nullptr);
  ~TfrmExportDatasetToXInterface() override;

  // Runs the window for a dataset; true when it was closed with OK.
  static bool Execute(TCvClientDataset &dataSet, const QString &registryRoot,
                      const TCvExportFieldDisplays &displays = {});

  // Where the file goes (an empty text: the user cancelled); a save dialog
  // unless replaced.
  using TFileChooser = std::function<QString(QWidget *parent, const QString &filter, const QString &extension)>;
  static void SetFileChooser(TFileChooser chooser);

  // The refresh step of the progress for a number of records.
  static int RefreshStep(int recordCount);

  const TCvSimpleFieldList &AvailableFields() const { return FAvailable; }
  const TCvSimpleFieldList &ExportFields() const { return FExport; }
  TExportType ExportType() const { return FExportType; }
  int LastRefreshStep() const { return FRefreshStep; }
  // The name the user knows a field by, and whether the plain view lists it.
  QString DisplayName(const TCvField *field) const;
  bool IsVisible(const TCvField *field) const;

  void RefreshControls();
  void AddToExport();
  void RemoveFromExport();
  void MoveUp();
  void MoveDown();
  void ToggleAdvanced();
  void ExportClick();
  // Stores the choices (OK only).
  void StoreChoices();

private:
  void RestoreChoices();
  void FillList(QListWidget *list, const TCvSimpleFieldList &fields, const std::vector<TCvField *> &selected);
  std::vector<TCvField *> Selected(QListWidget *list) const;
  void WriteFile(const QString &fileName);

  TCvClientDataset &FDataSet;
  TCvExportFieldDisplays FDisplays;
  TCvSimpleFieldList FAvailable;
  TCvSimpleFieldList FExport;
  QString FSeparator = QStringLiteral(";");
  bool FIncludeHeader = true;
  bool FAdvanced = false;
  TExportType FExportType = etNone;
  int FRefreshStep = 5;
  TVnRegistryStorage *FStorage;
  TVnFormStorage *FFormStorage;
  QString FPath;
  QString FCsvFilter;
  QString FXlsFilter;
  QString FXlsxFilter;
  QString FNoFieldsMessage;

  QComboBox *FCbExportType;
  QCheckBox *FCbIncludeHeader;
  QLabel *FLblSeparator;
  QLineEdit *FEdSeparator;
  QListWidget *FLbSource;
  QListWidget *FLbDestination;
  QPushButton *FBtnExport;
  QPushButton *FBtnCancel;
  QProgressBar *FPbExport;
  QAction *FActToggleAdvanced;
};

// Makes the window the one the data grids' export item opens.
void RegisterExportDatasetForm();
