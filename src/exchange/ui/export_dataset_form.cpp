/*
 * Lets the user pick which fields of a client dataset to export, in which order, and as CSV or
 * Excel, then writes every record to a file. Two non-owning lists of field pointers hold the
 * state: FAvailable for fields not chosen and FExport for chosen ones, in export order. Each user
 * action edits these lists and then calls RefreshControls, which rebuilds both list widgets from
 * them. RestoreChoices loads the saved choices from the registry during construction. ExportClick
 * asks for a file through the replaceable chooser, runs WriteFile over the dataset, saves the
 * choices and always closes with OK.
 */
#include "exchange/ui/export_dataset_form.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

#include "app/client_dataset.h"
#include "app/dataset_field.h"
#include "app/language_lazy_value_lookup.h"
#include "app/message_boxes.h"
#include "app/registry_storage.h"
#include "app/ui/form_storage.h"
#include "app/x_data_interface.h"
#include "framework/number_format.h"

namespace
{
const TLanguageLazyValueLookup KTexts(QStringLiteral("forms.ExportDatasetToXInterface"));
const TLanguageLazyValueLookup KMessages(QStringLiteral("forms.ExportDatasetToXInterface.messages"));
// Used as the storage root whenever the caller's registry root has no key of its own.
const QString KDefaultRoot = QStringLiteral("Software\\Corvane\\Export\\Forms");
const QString KPath = QStringLiteral("ExportDatasetToXInterface");

// The static is built on first use and shared by every window. It stays empty until SetFileChooser
// fills it.
TfrmExportDatasetToXInterface::TFileChooser &FileChooser()
{
  static TfrmExportDatasetToXInterface::TFileChooser chooser;
  return chooser;
}

// A chooser set through SetFileChooser takes over completely. Otherwise each "text|pattern" pair
// becomes a Qt name filter, e.g. "Alle bestanden|*.*" gives "Alle bestanden (*.*)". Semicolons
// become spaces, so "*.xlsx;*.xls" turns into the space-separated "*.xlsx *.xls" that Qt expects.
// A trailing unpaired text is dropped by the loop bound.
QString ChooseFile(QWidget *parent, const QString &filter, const QString &extension)
{
  if (FileChooser())
    return FileChooser()(parent, filter, extension);
  QFileDialog dialog(parent);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  // The filters are kept in the "text|pattern|text|pattern" form.
  const QStringList parts = filter.split(u'|');
  QStringList filters;
  for (int i = 0; i + 1 < parts.size(); i += 2)
    filters << QStringLiteral("%1 (%2)").arg(parts.at(i), QString(parts.at(i + 1)).replace(u';', u' '));
  dialog.setNameFilters(filters);
  dialog.setDefaultSuffix(extension);
  // Cancel, or a dialog with no selected file, gives an empty string, which ExportClick treats as
  // "write nothing".
  return dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()
             ? dialog.selectedFiles().first()
             : QString();
}

// Ctrl+A selects every item of a list box.
class TSelectAllFilter : public QObject
{
public:
  using QObject::QObject;

protected:
  // The cast to QListWidget holds only because the constructor installs this filter on the two
  // list widgets alone. Returning true consumes Ctrl+A; every other event passes on unchanged.
  bool eventFilter(QObject *watched, QEvent *event) override
  {
    if (event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->matches(QKeySequence::SelectAll))
    {
      static_cast<QListWidget *>(watched)->selectAll();
      return true;
    }
    return false;
  }
};
} // namespace

// Compares pointers, not names, in a linear scan; -1 when the field is absent.
int TCvSimpleFieldList::IndexOf(const TCvField *field) const
{
  for (int i = 0; i < GetCount(); ++i)
    if (FItems[static_cast<size_t>(i)] == field)
      return i;
  return -1;
}

// The target index counts in the list after the removal, e.g. for [A,B,C], Move(2,1) erases C to
// give [A,B] and inserts it at 1, giving [A,C,B].
void TCvSimpleFieldList::Move(int from, int to)
{
  TCvField *field = FItems.at(static_cast<size_t>(from));
  FItems.erase(FItems.begin() + from);
  FItems.insert(FItems.begin() + to, field);
}

// Only the first occurrence is removed; an absent field leaves the list unchanged.
void TCvSimpleFieldList::Remove(const TCvField *field)
{
  const int index = IndexOf(field);
  if (index >= 0)
    FItems.erase(FItems.begin() + index);
}

// Returns the first field whose name matches, ignoring case.
TCvField *TCvSimpleFieldList::FindByFieldName(const QString &name) const
{
  if (name.isEmpty())
    return nullptr;
  for (TCvField *field : FItems)
    if (field->FieldName().compare(name, Qt::CaseInsensitive) == 0)
      return field;
  return nullptr;
}

namespace
{
// A grid without a key of its own gives only the separator ("\Data" or "\").
QString StorageRoot(const QString &registryRoot)
{
  // Only the text before the first backslash counts as the key. For "\Data" that key is empty, so
  // KDefaultRoot is used; "Grid\Data" is kept as given. A root without any backslash is its own
  // key, so an empty or blank root also falls back to the default.
  const int separator = registryRoot.indexOf(u'\\');
  const QString key = separator < 0 ? registryRoot : registryRoot.left(separator);
  return key.trimmed().isEmpty() ? KDefaultRoot : registryRoot;
}
} // namespace

TfrmExportDatasetToXInterface::TfrmExportDatasetToXInterface(TCvClientDataset &dataSet,
                                                             const QString &registryRoot,
                                                             const TCvExportFieldDisplays &displays,
                                                             QWidget *parent)
    : TfrmExportDatasetToXInterfaceBaseForm(parent), FDataSet(dataSet), FDisplays(displays),
      FStorage(new TVnRegistryStorage(StorageRoot(registryRoot))), FPath(KPath)
{
  setObjectName(QStringLiteral("frmExportDatasetToXInterface"));
  setWindowTitle(KTexts.GetText(QStringLiteral("Caption"), QStringLiteral("Export data naar bestand")));

  auto *lblType = new QLabel(
      KTexts.GetText(QStringLiteral("lblExportFileType.Caption"), QStringLiteral("Export bestandstype")),
      this);
  FCbExportType = new QComboBox(this);
  FCbExportType->setObjectName(QStringLiteral("cbExportType"));
  FCbExportType->addItems({QStringLiteral("CSV (Comma Separated Value)"), QStringLiteral("XLS (Excel)")});
  FCbIncludeHeader = new QCheckBox(
      KTexts.GetText(QStringLiteral("cbIncludeHeader.Caption"), QStringLiteral("Inclusief kopvelden")), this);
  FCbIncludeHeader->setObjectName(QStringLiteral("cbIncludeHeader"));
  FLblSeparator = new QLabel(
      KTexts.GetText(QStringLiteral("lblSeparator.Caption"), QStringLiteral("Scheidingsteken")), this);
  FLblSeparator->setObjectName(QStringLiteral("lblSeparator"));
  FEdSeparator = new QLineEdit(this);
  FEdSeparator->setObjectName(QStringLiteral("edSeparator"));
  // Only the first character is ever used as the CSV delimiter, so the edit accepts just one.
  FEdSeparator->setMaxLength(1);
  FEdSeparator->setMaximumWidth(40);
  FLblSeparator->setBuddy(FEdSeparator);
  auto *lblSource = new QLabel(
      KTexts.GetText(QStringLiteral("lblSourceFields.Caption"), QStringLiteral("Bron velden")), this);
  auto *lblExport = new QLabel(
      KTexts.GetText(QStringLiteral("lblExportFields.Caption"), QStringLiteral("Export velden")), this);
  FLbSource = new QListWidget(this);
  FLbSource->setObjectName(QStringLiteral("lbSource"));
  FLbDestination = new QListWidget(this);
  FLbDestination->setObjectName(QStringLiteral("lbDestination"));
  // Each filter is parented to its list, so it is deleted along with that list.
  for (QListWidget *list : {FLbSource, FLbDestination})
  {
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list->setMinimumSize(200, 240);
    list->installEventFilter(new TSelectAllFilter(list));
  }
  // With auto-default off, Enter does not fire these buttons. FBtnExport is made the default
  // below, so Enter starts the export.
  auto newButton = [this](const QString &name, const QString &text)
  {
    auto *button = new QPushButton(text, this);
    button->setObjectName(name);
    button->setAutoDefault(false);
    return button;
  };
  auto *btnAdd = newButton(QStringLiteral("btnAddToExport"), QStringLiteral(">"));
  auto *btnRemove = newButton(QStringLiteral("btnRemoveFromExport"), QStringLiteral("<"));
  auto *btnUp = newButton(QStringLiteral("btnExportFieldsUp"), QStringLiteral("\u2191"));
  auto *btnDown = newButton(QStringLiteral("btnExportFieldsDown"), QStringLiteral("\u2193"));
  FPbExport = new QProgressBar(this);
  FPbExport->setObjectName(QStringLiteral("pbExport"));
  FBtnExport = newButton(QStringLiteral("btnExport"), KTexts.GetText(QStringLiteral("btnExport.Caption"),
                                                                     QStringLiteral(">general.Export")));
  FBtnExport->setDefault(true);
  FBtnCancel = newButton(QStringLiteral("btnCancel"), KTexts.GetText(QStringLiteral("btnCancel.Caption"),
                                                                     QStringLiteral(">general.Cancel")));
  // Adding the action to the window lets F10 work whichever child has the focus.
  FActToggleAdvanced = new QAction(this);
  FActToggleAdvanced->setObjectName(QStringLiteral("actToggleAdvanced"));
  FActToggleAdvanced->setShortcut(QKeySequence(Qt::Key_F10));
  addAction(FActToggleAdvanced);

  auto *top = new QHBoxLayout;
  top->addWidget(lblType);
  top->addWidget(FCbExportType);
  top->addWidget(FCbIncludeHeader);
  top->addWidget(FLblSeparator);
  top->addWidget(FEdSeparator);
  top->addStretch();
  auto *middle = new QVBoxLayout;
  middle->addStretch();
  for (QPushButton *button : {btnAdd, btnRemove, btnUp, btnDown})
    middle->addWidget(button);
  middle->addStretch();
  auto *lists = new QGridLayout;
  lists->addWidget(lblSource, 0, 0);
  lists->addWidget(lblExport, 0, 2);
  lists->addWidget(FLbSource, 1, 0);
  lists->addLayout(middle, 1, 1);
  lists->addWidget(FLbDestination, 1, 2);
  auto *bottom = new QHBoxLayout;
  bottom->addWidget(FPbExport, 1);
  bottom->addWidget(FBtnExport);
  bottom->addWidget(FBtnCancel);
  auto *layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addLayout(lists, 1);
  layout->addLayout(bottom);

  connect(btnAdd, &QPushButton::clicked, this, &TfrmExportDatasetToXInterface::AddToExport);
  connect(btnRemove, &QPushButton::clicked, this, &TfrmExportDatasetToXInterface::RemoveFromExport);
  connect(FLbSource, &QListWidget::itemDoubleClicked, this, &TfrmExportDatasetToXInterface::AddToExport);
  connect(FLbDestination, &QListWidget::itemDoubleClicked, this,
          &TfrmExportDatasetToXInterface::RemoveFromExport);
  connect(btnUp, &QPushButton::clicked, this, &TfrmExportDatasetToXInterface::MoveUp);
  connect(btnDown, &QPushButton::clicked, this, &TfrmExportDatasetToXInterface::MoveDown);
  connect(FActToggleAdvanced, &QAction::triggered, this, &TfrmExportDatasetToXInterface::ToggleAdvanced);
  // activated fires only on a user choice, not on the setCurrentIndex inside RefreshControls, so
  // the refresh cannot call itself again. Index 1 is the XLS entry added above.
  connect(FCbExportType, qOverload<int>(&QComboBox::activated), this,
          [this](int index)
          {
            FExportType = index == 1 ? etXLS : etCSV;
            RefreshControls();
          });
  connect(FCbIncludeHeader, &QCheckBox::toggled, this, [this](bool checked) { FIncludeHeader = checked; });
  // The text is read again in ExportClick, because editingFinished may not have fired before
  // Export is clicked.
  connect(FEdSeparator, &QLineEdit::editingFinished, this, [this] { FSeparator = FEdSeparator->text(); });
  connect(FBtnExport, &QPushButton::clicked, this, &TfrmExportDatasetToXInterface::ExportClick);
  connect(FBtnCancel, &QPushButton::clicked, this, &QDialog::reject);

  FCsvFilter = KTexts.GetText(QStringLiteral("SaveDialog.Filter.CSV"),
                              QStringLiteral("CSV bestanden|*.csv|Alle bestanden|*.*"));
  FXlsFilter = KTexts.GetText(QStringLiteral("SaveDialog.Filter.XLS"),
                              QStringLiteral("Excel 97-2003-werkmap bestanden|*.xls|Alle bestanden|*.*"));
  FXlsxFilter = KTexts.GetText(QStringLiteral("SaveDialog.Filter.XLSX"),
                               QStringLiteral("Excel werkmap (2007 en hoger) bestanden|*.xlsx;*.xls|Excel "
                                              "97-2003-werkmap bestanden|*.xls|Alle bestanden|*.*"));
  FNoFieldsMessage = KMessages.GetText(QStringLiteral("NoFieldsSelectedForExport"),
                                       QStringLiteral("Geen velden geselecteerd voor export"));
  // WriteFile resets this range to the record count once the export starts.
  FPbExport->setRange(0, 10);
  FPbExport->setValue(0);
  // The form storage shares FStorage and the same path, so the window placement lives beside the
  // export choices.
  FFormStorage = new TVnFormStorage(this);
  FFormStorage->SetAppStorage(FStorage);
  FFormStorage->SetAppStoragePath(FPath);
  // Every field starts out available, in dataset order. RestoreChoices then moves the saved ones
  // over, and only after that does RefreshControls draw the lists.
  for (int i = 0; i < FDataSet.FieldCount(); ++i)
    FAvailable.Add(&FDataSet.Field(i));
  RestoreChoices();
  RefreshControls();
}

// FFormStorage is a child of this window and outlives this body during QObject teardown. It is cut
// loose from FStorage before FStorage is freed.
TfrmExportDatasetToXInterface::~TfrmExportDatasetToXInterface()
{
  // The placement is saved as the window hides, which is before this.
  FFormStorage->SetAppStorage(nullptr);
  delete FStorage;
}

// The first display whose field name matches (ignoring case) and whose display name is non-empty
// wins. A match with an empty display name is skipped, so the field name is the last fallback.
QString TfrmExportDatasetToXInterface::DisplayName(const TCvField *field) const
{
  for (const TCvExportFieldDisplay &display : FDisplays)
    if (display.FieldName.compare(field->FieldName(), Qt::CaseInsensitive) == 0 &&
        !display.DisplayName.isEmpty())
      return display.DisplayName;
  return field->FieldName();
}

// The first matching display decides, even when its display name is empty. A field with no display
// is visible.
bool TfrmExportDatasetToXInterface::IsVisible(const TCvField *field) const
{
  for (const TCvExportFieldDisplay &display : FDisplays)
    if (display.FieldName.compare(field->FieldName(), Qt::CaseInsensitive) == 0)
      return display.Visible;
  return true;
}

// Fields are appended to FExport in stored order, so the saved column order comes back. A name
// stored twice is found only once, because the first hit already removed it from FAvailable. Any
// stored type other than "XLS" gives CSV. The type is read only while it is still etNone, as it is
// at construction.
void TfrmExportDatasetToXInterface::RestoreChoices()
{
  FSeparator = FStorage->ReadString(FPath, QStringLiteral("FieldSeparator"), QStringLiteral(";"));
  FIncludeHeader = FStorage->ReadInteger(FPath, QStringLiteral("IncludeHeader"), 1) != 0;
  const int count = FStorage->ReadInteger(FPath, QStringLiteral("ExportFieldCount"), 0);
  for (int n = 0; n < count; ++n)
  {
    const QString name = FStorage->ReadString(FPath, QStringLiteral("ExportField%1").arg(n), QString());
    // A field the dataset no longer has is skipped.
    if (TCvField *field = FAvailable.FindByFieldName(name))
    {
      FAvailable.Remove(field);
      FExport.Add(field);
    }
  }
  if (FExportType == etNone)
    FExportType = FStorage->ReadString(FPath, QStringLiteral("ExportType"), QStringLiteral("CSV"))
                              .compare(QStringLiteral("XLS"), Qt::CaseInsensitive) == 0
                      ? etXLS
                      : etCSV;
}

// Called only from ExportClick. Entries numbered past the new count stay in the registry, but
// RestoreChoices never reads them because the count bounds its loop.
void TfrmExportDatasetToXInterface::StoreChoices()
{
  FStorage->WriteString(FPath, QStringLiteral("FieldSeparator"), FSeparator);
  FStorage->WriteInteger(FPath, QStringLiteral("IncludeHeader"), FIncludeHeader ? 1 : 0);
  FStorage->WriteInteger(FPath, QStringLiteral("ExportFieldCount"), FExport.GetCount());
  for (int n = 0; n < FExport.GetCount(); ++n)
    FStorage->WriteString(FPath, QStringLiteral("ExportField%1").arg(n), FExport.GetItem(n)->FieldName());
  FStorage->WriteString(FPath, QStringLiteral("ExportType"),
                        FExportType == etXLS ? QStringLiteral("XLS") : QStringLiteral("CSV"));
}

// Returns the selected fields in row order, recovered from the pointer each item carries in
// Qt::UserRole.
std::vector<TCvField *> TfrmExportDatasetToXInterface::Selected(QListWidget *list) const
{
  std::vector<TCvField *> fields;
  for (int i = 0; i < list->count(); ++i)
    if (list->item(i)->isSelected())
      fields.push_back(static_cast<TCvField *>(list->item(i)->data(Qt::UserRole).value<void *>()));
  return fields;
}

// In the plain view, a hidden field in FExport gets no row but still stays in the list, so
// WriteFile still exports it.
void TfrmExportDatasetToXInterface::FillList(QListWidget *list, const TCvSimpleFieldList &fields,
                                             const std::vector<TCvField *> &selected)
{
  list->clear();
  for (int i = 0; i < fields.GetCount(); ++i)
  {
    TCvField *field = fields.GetItem(i);
    // The advanced view (F10) shows the hidden fields as well, and every
    // field's name beside the name the user knows it by.
    if (!FAdvanced && !IsVisible(field))
      continue;
    // The advanced text is, e.g., "Customer (CUST_NO)": display name first, field name in
    // brackets.
    const QString text = FAdvanced ? QStringLiteral("%1 (%2)").arg(DisplayName(field), field->FieldName())
                                   : DisplayName(field);
    auto *item = new QListWidgetItem(text, list);
    item->setData(Qt::UserRole, QVariant::fromValue(static_cast<void *>(field)));
    item->setSelected(std::find(selected.begin(), selected.end(), field) != selected.end());
  }
}

// The destination selection is read before FillList clears the list, so a selected block stays
// selected across repeated up and down moves. The source selection is dropped.
void TfrmExportDatasetToXInterface::RefreshControls()
{
  const bool csv = FExportType != etXLS;
  FLblSeparator->setVisible(csv);
  FEdSeparator->setVisible(csv);
  if (csv)
    FEdSeparator->setText(FSeparator);
  FCbExportType->setCurrentIndex(csv ? 0 : 1);
  FCbIncludeHeader->setChecked(FIncludeHeader);
  FillList(FLbSource, FAvailable, {});
  FillList(FLbDestination, FExport, Selected(FLbDestination));
}

// Chosen fields go to the end of the export order, in source-list order.
void TfrmExportDatasetToXInterface::AddToExport()
{
  for (TCvField *field : Selected(FLbSource))
  {
    FAvailable.Remove(field);
    FExport.Add(field);
  }
  RefreshControls();
}

// Removed fields go back to the end of FAvailable, not to their former place.
void TfrmExportDatasetToXInterface::RemoveFromExport()
{
  for (TCvField *field : Selected(FLbDestination))
  {
    FExport.Remove(field);
    FAvailable.Add(field);
  }
  RefreshControls();
}

// Nothing moves when the top row is selected, so a selected block keeps its shape. Working
// top-down, [A,B,C] with B and C selected becomes [B,A,C] and then [B,C,A].
void TfrmExportDatasetToXInterface::MoveUp()
{
  if (FLbDestination->count() == 0 || FLbDestination->item(0)->isSelected())
    return;
  for (TCvField *field : Selected(FLbDestination))
  {
    const int index = FExport.IndexOf(field);
    FExport.Move(index, index - 1);
  }
  RefreshControls();
}

// Walking the selection bottom-up keeps the moved fields from overtaking each other. [A,B,C] with
// A and B selected becomes [A,C,B] and then [C,A,B].
void TfrmExportDatasetToXInterface::MoveDown()
{
  const int count = FLbDestination->count();
  if (count == 0 || FLbDestination->item(count - 1)->isSelected())
    return;
  const std::vector<TCvField *> selected = Selected(FLbDestination);
  for (auto it = selected.rbegin(); it != selected.rend(); ++it)
  {
    const int index = FExport.IndexOf(*it);
    FExport.Move(index, index + 1);
  }
  RefreshControls();
}

void TfrmExportDatasetToXInterface::ToggleAdvanced()
{
  FAdvanced = !FAdvanced;
  RefreshControls();
}

// About one repaint per percent, but never more often than every 5 records, e.g. 250 records give
// 5 and 10000 records give 100.
int TfrmExportDatasetToXInterface::RefreshStep(int recordCount)
{
  return std::max(recordCount / 100, 5);
}

// With no export fields, the window warns and stays open. Otherwise the controls are disabled and
// never enabled again, because every path below ends in accept.
void TfrmExportDatasetToXInterface::ExportClick()
{
  if (FExport.GetCount() == 0)
  {
    ShowWarningMessage(FNoFieldsMessage);
    return;
  }
  FSeparator = FEdSeparator->text();
  for (QWidget *control : findChildren<QWidget *>())
    if (control != FPbExport && !qobject_cast<QLabel *>(control))
      control->setEnabled(false);
  // The disabled controls show at once, without running the event loop.
  repaint();
  try
  {
    QString filter;
    QString extension;
    switch (FExportType)
    {
    case etCSV:
      filter = FCsvFilter;
      extension = QStringLiteral("csv");
      break;
    case etXLS:
      // A reported Excel version of 12 or more selects the xlsx filter and extension; anything
      // lower keeps xls.
      filter = ExcelVersion() >= 12 ? FXlsxFilter : FXlsFilter;
      extension = ExcelVersion() >= 12 ? QStringLiteral("xlsx") : QStringLiteral("xls");
      break;
    default:
      // The thrown error lands in the catch below, which shows it, and the window still stores the
      // choices and closes.
      throw Exception(QStringLiteral("Unknown export type for export"));
    }
    // Cancelling the file choice writes nothing, but still closes with OK.
    const QString fileName = ChooseFile(this, filter, extension);
    if (!fileName.isEmpty())
    {
      WriteFile(fileName);
      ShowInformationMessage(Format(KMessages.GetText(QStringLiteral("ExportReady"),
                                                      QStringLiteral("%d regels geëxporteerd naar \"%s\".")),
                                    {FDataSet.RecordCount(), QDir::toNativeSeparators(fileName)}));
    }
  }
  catch (const std::exception &error)
  {
    ShowExceptionMessage(error);
  }
  StoreChoices();
  accept();
}

// Columns take the display names, in FExport order. The header row holds those names only when the
// user asked for it.
void TfrmExportDatasetToXInterface::WriteFile(const QString &fileName)
{
  std::unique_ptr<TXDataInterface> data;
  if (FExportType == etXLS)
  {
    auto xls = std::make_unique<TXLSDataInterface>();
    xls->SetFileName(fileName);
    xls->SetHeaderRowCount(1);
    xls->SetFieldNamesInFirstRow(FIncludeHeader);
    data = std::move(xls);
  }
  else
  {
    auto csv = std::make_unique<TCSVDataInterface>();
    csv->SetFileName(fileName);
    csv->SetHeaderRowCount(1);
    csv->SetFieldNamesInFirstRow(FIncludeHeader);
    // An empty separator leaves the CSV interface's own delimiter in place.
    if (!FSeparator.isEmpty())
      csv->SetDelimiter(FSeparator.at(0));
    data = std::move(csv);
  }
  data->Fields().Clear();
  for (int i = 0; i < FExport.GetCount(); ++i)
    data->Fields().AddField()->SetName(DisplayName(FExport.GetItem(i)));
  // "%s" is replaced by hand with the native path; the exception reaches the catch in ExportClick.
  if (!data->OpenWrite())
    throw Exception(KMessages
                        .GetText(QStringLiteral("CannotWriteFile"),
                                 QStringLiteral("Het bestand \"%s\" kan niet worden geschreven."))
                        .replace(QStringLiteral("%s"), QDir::toNativeSeparators(fileName)));
  // The guard's destructor returns the dataset to the record it started on, including when an
  // exception leaves the loop early. A position of 0 or less is not restored.
  const int position = FDataSet.RecNo();
  struct TRestore
  {
    TCvClientDataset &DataSet;
    int Position;
    ~TRestore()
    {
      if (Position > 0)
        DataSet.SetRecNo(Position);
    }
  } restore{FDataSet, position};
  const int count = FDataSet.RecordCount();
  // The upper bound is at least 1, because a 0..0 range turns a QProgressBar into a busy indicator
  // when the dataset is empty.
  FPbExport->setRange(0, std::max(count, 1));
  FPbExport->setValue(0);
  FRefreshStep = RefreshStep(count);
  int done = 0;
  for (FDataSet.First(); !FDataSet.Eof(); FDataSet.Next())
  {
    data->Append();
    for (int i = 0; i < FExport.GetCount(); ++i)
    {
      TCvField *field = FExport.GetItem(i);
      // Values go out as text, except date fields in XLS, which are passed as QDate so the
      // workbook gets real dates. A null date becomes an empty string.
      QVariant value = field->AsString();
      if (FExportType == etXLS && field->DataType() == TCvFieldType::Date)
        value = field->IsNull() ? QVariant(QString()) : QVariant(field->Value().toDate());
      data->Fields().GetItem(i)->SetValue(value);
    }
    ++done;
    FPbExport->setValue(done);
    // Only the bar is painted: running the event loop would let a click
    // start something else in the middle of the export.
    if (done % FRefreshStep == 0 || done == count)
      FPbExport->repaint();
  }
  data->Close();
}

// The dialog lives on the stack and runs modally; it is destroyed on return.
bool TfrmExportDatasetToXInterface::Execute(TCvClientDataset &dataSet, const QString &registryRoot,
                                            const TCvExportFieldDisplays &displays)
{
  TfrmExportDatasetToXInterface form(dataSet, registryRoot, displays);
  return form.exec() == QDialog::Accepted;
}

// Applies to every later export window. An empty function brings back the save dialog.
void TfrmExportDatasetToXInterface::SetFileChooser(TFileChooser chooser)
{
  FileChooser() = std::move(chooser);
}

// The registered callback runs the window and discards its OK result.
void RegisterExportDatasetForm()
{
  TfrmExportDatasetToXInterfaceBaseForm::SetWindowClass(
      [](TCvClientDataset &dataSet, const QString &registryPath, const TCvExportFieldDisplays &displays)
      { TfrmExportDatasetToXInterface::Execute(dataSet, registryPath, displays); });
}
