#pragma once

#include <QDialog>

#include <QString>

#include <functional>
#include <vector>

class TCvClientDataset;

// How the calling grid shows one field of its dataset: the dataset fields
// carry no titles of their own, the grid's columns do.
struct TCvExportFieldDisplay
{
  QString FieldName;
  QString DisplayName;
  bool Visible = true;
};
using TCvExportFieldDisplays = std::vector<TCvExportFieldDisplay>;

// The base of the dataset-export window that the data grid's export item
// opens. The exchange subsystem derives its window from it and registers its
// class-level execute routine at start-up; until then the export item has
// nothing to open and stays disabled.
class TfrmExportDatasetToXInterfaceBaseForm : public QDialog
{
  Q_OBJECT

public:
  // Runs the window of the registered class for a dataset; the registry path
  // ("<grid key>\<grid section>") is where it keeps the user's export choices;
  // the displays name and show the fields as the grid does (a field without
  // one is shown by its field name).
  using TExecuteRoutine = std::function<void(TCvClientDataset &dataSet, const QString &registryPath,
                                             const TCvExportFieldDisplays &displays)>;

  explicit TfrmExportDatasetToXInterfaceBaseForm(QWidget *parent = nullptr);

  // Runs the registered window class; does nothing when none is registered.
  static void Execute(TCvClientDataset &dataSet, const QString &registryPath,
                      const TCvExportFieldDisplays &displays = {});

  // The export window class in use (an empty routine: none).
  static void SetWindowClass(TExecuteRoutine routine);
  static bool HasWindowClass();
};
