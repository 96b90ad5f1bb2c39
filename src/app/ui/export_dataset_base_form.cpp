#include "app/ui/export_dataset_base_form.h"

namespace
{
TfrmExportDatasetToXInterfaceBaseForm::TExecuteRoutine &WindowClass()
{
  static TfrmExportDatasetToXInterfaceBaseForm::TExecuteRoutine routine;
  return routine;
}
} // namespace

TfrmExportDatasetToXInterfaceBaseForm::TfrmExportDatasetToXInterfaceBaseForm(QWidget *parent)
    : QDialog(parent)
{
}

void TfrmExportDatasetToXInterfaceBaseForm::Execute(TCvClientDataset &dataSet, const QString &registryPath,
                                                    const TCvExportFieldDisplays &displays)
{
  if (WindowClass())
    WindowClass()(dataSet, registryPath, displays);
}

void TfrmExportDatasetToXInterfaceBaseForm::SetWindowClass(TExecuteRoutine routine)
{
  WindowClass() = std::move(routine);
}

bool TfrmExportDatasetToXInterfaceBaseForm::HasWindowClass()
{
  return static_cast<bool>(WindowClass());
}
