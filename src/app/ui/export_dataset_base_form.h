#pragma once

#include <QDialog>

#include <functional>

class TCvClientDataset;

// The base of the dataset-export window that the data grid's export item
// opens. The exchange subsystem derives its window from it and registers its
// class-level execute routine at start-up; until then the export item has
// nothing to open and stays disabled.
class TfrmExportDatasetToXInterfaceBaseForm : public QDialog
{
  Q_OBJECT

public:
  // Runs the window of the registered class for a dataset; the registry path
  // ("<grid key>\<grid section>") is where it keeps the user's export choices.
  using TExecuteRoutine = std::function<void(TCvClientDataset &dataSet, const QString &registryPath)>;

  explicit TfrmExportDatasetToXInterfaceBaseForm(QWidget *parent = nullptr);

  // Runs the registered window class; does nothing when none is registered.
  static void Execute(TCvClientDataset &dataSet, const QString &registryPath);

  // The export window class in use (an empty routine: none).
  static void SetWindowClass(TExecuteRoutine routine);
  static bool HasWindowClass();
};
