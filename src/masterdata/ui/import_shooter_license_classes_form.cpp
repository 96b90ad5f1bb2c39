/*
 * Runs a dialog that imports classification rows from a CSV file or an Excel workbook into stored
 * shooter licence class records. Entering a file name opens a data interface on the file (FData),
 * then rebuilds the column choices and the preview grid. The header-row edit feeds the interface's
 * header count, which every later walk over the file relies on. A first row with at least four
 * cells whose first cell matches the marker presets the header rows, the licence type and the code
 * columns. Import checks the required fields and the data rows first. It then stores an import
 * label and one record per row in a single transaction, with a savepoint around each row so that a
 * failing row is undone and logged while the rest go on.
 */
#include "masterdata/ui/import_shooter_license_classes_form.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QShortcut>
#include <QTableWidget>
#include <QVBoxLayout>

#include "app/database.h"
#include "app/language_lazy_value_lookup.h"
#include "app/message_boxes.h"
#include "app/ui/form_storage.h"
#include "app/ui/wait_cursor.h"
#include "app/x_data_interface.h"
#include "framework/exceptions.h"
#include "framework/number_format.h"
#include "framework/sql_connection.h"
#include "framework/sql_transaction.h"
#include "framework/transaction_scope.h"
#include "model/import_queue_bo.h"
#include "model/license_type_bo.h"
#include "model/license_types.h"
#include "model/shooter_license_class_bo.h"
#include "model/vn_cache.h"

namespace
{
// Source of the form's captions and messages, looked up by key.
const TLanguageLazyValueLookup KTexts(QStringLiteral("forms.ImportShooterLicenseClasses"));
// Compared case-insensitively with the first cell of the file's first row; on a match the second
// cell of that row names the licence type to preselect.
const QString KMarker = QStringLiteral("Vinter");
// One name serves every row: each row's savepoint is released or rolled back before the next row
// sets it again.
const QString KRowSavepoint = QStringLiteral("IMPORT_CLASSIFICATION_ROW");
// The columns of ImportLabels that hold the file's path and name.
constexpr int KMaxImportFileName = 250;
// The label description is the file's bare name, cut to this many characters.
constexpr int KMaxLabelDescription = 35;

// Null when the data is not a CSV interface; the helpers below try CSV first, then Excel.
TCSVDataInterface *AsCSV(TXDataInterface *data)
{
  return dynamic_cast<TCSVDataInterface *>(data);
}

TXLSDataInterface *AsXLS(TXDataInterface *data)
{
  return dynamic_cast<TXLSDataInterface *>(data);
}

// Any interface that is neither CSV nor Excel is left as it is.
void SetInterfaceHeaderRows(TXDataInterface &data, int count)
{
  if (TCSVDataInterface *csv = AsCSV(&data))
    csv->SetHeaderRowCount(count);
  else if (TXLSDataInterface *xls = AsXLS(&data))
    xls->SetHeaderRowCount(count);
}

// Gives 0 for any other kind of interface, so callers then treat every row as a data row.
int InterfaceHeaderRows(const TXDataInterface &data)
{
  if (const auto *csv = dynamic_cast<const TCSVDataInterface *>(&data))
    return csv->HeaderRowCount();
  if (const auto *xls = dynamic_cast<const TXLSDataInterface *>(&data))
    return xls->HeaderRowCount();
  return 0;
}

// Every row of the file, header rows included. The CSV interface counts its
// lines, the Excel interface only the rows below the header rows.
int InterfaceTotalRows(const TXDataInterface &data)
{
  if (const auto *csv = dynamic_cast<const TCSVDataInterface *>(&data))
    return csv->GetRowCount();
  // Example: an Excel sheet with 2 header rows and 10 rows below them gives 10 + 2 = 12.
  if (const auto *xls = dynamic_cast<const TXLSDataInterface *>(&data))
    return xls->GetRowCount() + xls->HeaderRowCount();
  return 0;
}
} // namespace

// Example: 0 gives A and 25 gives Z; 26 gives AA (26/26-1 = 0, 26%26 = 0); 27 gives AB; 52 gives
// BA (52/26-1 = 1, 52%26 = 0).
QString ImportColumnLetters(int column)
{
  QString letters;
  if (column > 25)
    letters += QChar(u'A' + column / 26 - 1);
  letters += QChar(u'A' + column % 26);
  return letters;
}

// The result reports whether rows were stored, not whether the dialog was accepted.
bool ExecuteImportShooterLicenseClasses()
{
  TfrmImportShooterLicenseClasses form;
  form.exec();
  return form.Imported();
}

// Builds the widgets and the layout, then loads the visible licence types and sets the start
// state: no type chosen, one header row, no file and Import disabled. The signals are connected
// last, so setting these initial values runs none of the handlers.
TfrmImportShooterLicenseClasses::TfrmImportShooterLicenseClasses(QWidget *parent) : QDialog(parent)
{
  setObjectName(QStringLiteral("frmImportShooterLicenseClasses"));
  setWindowTitle(KTexts.GetText(QStringLiteral("Caption"), QStringLiteral("Importeren klasseringen")));
  setMinimumSize(550, 530);
  // FColumnText prefixes every column choice, and FFixedValueText is the first item of each combo
  // that allows a fixed value.
  FColumnText = KTexts.GetText(QStringLiteral("Column"), QStringLiteral(">general.Column"));
  FFixedValueText = KTexts.GetText(QStringLiteral("FixedValue"), QStringLiteral("Vaste waarde"));

  // The label's object name is the key, and its text is looked up under that name plus ".Caption".
  // MissingRequiredFields later finds these labels by the same name to list the empty fields.
  const auto label = [this](const char *name, const char *dutch, QWidget *buddy)
  {
    auto *label = new QLabel(
        KTexts.GetText(QLatin1String(name) + QStringLiteral(".Caption"), QString::fromUtf8(dutch)), this);
    label->setObjectName(QLatin1String(name));
    label->setBuddy(buddy);
    return label;
  };
  const auto edit = [this](const char *name)
  {
    auto *edit = new QLineEdit(this);
    edit->setObjectName(QLatin1String(name));
    return edit;
  };
  const auto combo = [this](const char *name)
  {
    auto *combo = new QComboBox(this);
    combo->setObjectName(QLatin1String(name));
    combo->setMinimumWidth(140);
    return combo;
  };
  // The yellow marks of the required fields.
  const auto required = [this]
  {
    auto *mark = new QLabel(QStringLiteral("#"), this);
    mark->setAutoFillBackground(true);
    QPalette palette = mark->palette();
    palette.setColor(QPalette::Window, Qt::yellow);
    mark->setPalette(palette);
    mark->setAlignment(Qt::AlignCenter);
    mark->setFixedWidth(14);
    return mark;
  };

  FEdFileName = edit("edFileName");
  FBtnBrowse = new QPushButton(QStringLiteral("..."), this);
  FBtnBrowse->setObjectName(QStringLiteral("btnBrowse"));
  FBtnBrowse->setAutoDefault(false);
  FEdHeaderRows = edit("edHeaderRows");
  // Only digits get in, so the text is empty or a non-negative number; HeaderRows reads an empty
  // text as 0.
  FEdHeaderRows->setValidator(
      new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), this));
  FEdHeaderRows->setMaximumWidth(60);
  FCbLicenseType = combo("cbLicenseType");
  FCbFieldLicense = combo("cbFieldLicense");
  FCbFieldDisciplineCode = combo("cbFieldDisciplineCode");
  FCbFieldCategoryCode = combo("cbFieldCategoryCode");
  FCbFieldClassCode = combo("cbFieldClassCode");
  FCbFieldDescription = combo("cbFieldDescription");
  FCbFieldHandicapScore = combo("cbFieldHandicapScore");
  FEdDisciplineCode = edit("edDisciplineCode");
  FEdCategoryCode = edit("edCategoryCode");
  FEdClassCode = edit("edClassCode");
  FEdDescription = edit("edDescription");
  FEdHandicapScore = edit("edHandicapScore");

  auto *fileRow = new QHBoxLayout;
  fileRow->addWidget(FEdFileName, 1);
  fileRow->addWidget(FBtnBrowse);
  // Grid columns: 0 holds the caption, 1 the combo, 2 the required mark and 3 the fixed-value edit
  // or the notice; only column 3 stretches.
  auto *grid = new QGridLayout;
  grid->addWidget(label("lblFileName", "Bestandsnaam", FEdFileName), 0, 0);
  grid->addLayout(fileRow, 0, 1, 1, 3);
  grid->addWidget(label("lblHeaderRows", "Aantal kop regels", FEdHeaderRows), 1, 0);
  grid->addWidget(FEdHeaderRows, 1, 1, Qt::AlignLeft);
  grid->addWidget(label("lblLicenseType", "Licentie soort", FCbLicenseType), 2, 0);
  grid->addWidget(FCbLicenseType, 2, 1);
  grid->addWidget(required(), 2, 2);
  // Only visible licence types are offered, and the built-in ones start
  // hidden: an empty list must tell where to change that.
  FLblNoLicenseTypes = new QLabel(
      KTexts.GetText(
          QStringLiteral("NoVisibleLicenseTypes"),
          QStringLiteral("Er zijn geen zichtbare licentie soorten. Maak een licentie soort zichtbaar "
                         "onder Stamgegevens, Licentie soorten.")),
      this);
  FLblNoLicenseTypes->setObjectName(QStringLiteral("lblNoLicenseTypes"));
  FLblNoLicenseTypes->setWordWrap(true);
  FLblNoLicenseTypes->setStyleSheet(QStringLiteral("color: #b00000;"));
  grid->addWidget(FLblNoLicenseTypes, 2, 3);
  // One row per mapped field. The licence has no fixed edit, so it can only come from a column.
  // The Required flag only places the mark; MissingRequiredFields checks the fields on its own.
  const struct
  {
    const char *Label;
    const char *Dutch;
    QComboBox *Combo;
    QLineEdit *Fixed;
    bool Required;
  } fields[] = {{"lblLicense", ">general.License", FCbFieldLicense, nullptr, true},
                {"lblDisciplineCode", "Discipline code", FCbFieldDisciplineCode, FEdDisciplineCode, true},
                {"lblCategoryCode", "Category code", FCbFieldCategoryCode, FEdCategoryCode, true},
                {"lblClassCode", "Klasse code", FCbFieldClassCode, FEdClassCode, true},
                {"lblDescription", ">general.Description", FCbFieldDescription, FEdDescription, false},
                {"lblHandicapScore", "Handicap score", FCbFieldHandicapScore, FEdHandicapScore, false}};
  // The field rows start below the file name, header rows and licence type (grid rows 0 to 2).
  int line = 3;
  for (const auto &field : fields)
  {
    grid->addWidget(label(field.Label, field.Dutch, field.Combo), line, 0);
    grid->addWidget(field.Combo, line, 1);
    if (field.Required)
      grid->addWidget(required(), line, 2);
    if (field.Fixed)
      grid->addWidget(field.Fixed, line, 3);
    ++line;
  }
  auto *legend = new QHBoxLayout;
  legend->addWidget(required());
  legend->addWidget(label("lblRequiredFields", "Verplichte velden", nullptr));
  legend->addStretch();
  grid->addLayout(legend, line, 0, 1, 4);
  grid->setColumnStretch(3, 1);

  FSgExampleData = new QTableWidget(this);
  FSgExampleData->setObjectName(QStringLiteral("sgExampleData"));
  FSgExampleData->setEditTriggers(QAbstractItemView::NoEditTriggers);
  FSgExampleData->verticalHeader()->setDefaultSectionSize(19);
  FSgExampleData->horizontalHeader()->setDefaultSectionSize(80);
  FMemLog = new QPlainTextEdit(this);
  FMemLog->setObjectName(QStringLiteral("memLog"));
  FMemLog->setReadOnly(true);
  FMemLog->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
  // As a WidgetShortcut, select-all acts only while the log has focus.
  auto *selectAll = new QShortcut(QKeySequence::SelectAll, FMemLog, nullptr, nullptr, Qt::WidgetShortcut);
  connect(selectAll, &QShortcut::activated, FMemLog, &QPlainTextEdit::selectAll);
  FPbImport = new QProgressBar(this);
  FPbImport->setObjectName(QStringLiteral("pbImport"));
  FPbImport->setValue(0);

  FBtnImport = new QPushButton(
      KTexts.GetText(QStringLiteral("btnImport.Caption"), QStringLiteral(">general.Import")), this);
  FBtnImport->setObjectName(QStringLiteral("btnImport"));
  FBtnImport->setAutoDefault(false);
  FBtnClose = new QPushButton(
      KTexts.GetText(QStringLiteral("btnClose.Caption"), QStringLiteral(">general.Close")), this);
  FBtnClose->setObjectName(QStringLiteral("btnClose"));
  FBtnClose->setAutoDefault(false);
  auto *buttons = new QHBoxLayout;
  buttons->addWidget(FPbImport, 1);
  buttons->addWidget(FBtnImport);
  buttons->addWidget(FBtnClose);

  auto *layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addWidget(FSgExampleData, 2);
  layout->addWidget(FMemLog, 1);
  layout->addLayout(buttons);

  auto *storage = new TVnFormStorage(this);
  InitFormStorage(*storage, true);

  {
    // The cache stays locked while the types are read. The trimmed names fill the combo in this
    // order, and FileNameChanged searches the same list to find the marker's type.
    TVnCacheLocker<TVnCache> lock(VnCache());
    const TLicenseTypesBO &types = VnCache().GetLicenseTypes();
    for (int i = 0; i < types.GetCount(); ++i)
      if (types.GetItem(i)->GetIsVisible())
        FLicenseTypes << types.GetItem(i)->GetLicenseType().trimmed();
  }
  FCbLicenseType->addItems(FLicenseTypes);
  // Index -1 leaves no type chosen, so the user, or a marker row, must pick one before
  // MissingRequiredFields lets an import run.
  FCbLicenseType->setCurrentIndex(-1);
  FLblNoLicenseTypes->setVisible(FLicenseTypes.isEmpty());
  // Set before the connections below, so HeaderRowsChanged does not run here.
  FEdHeaderRows->setText(QStringLiteral("1"));
  FillColumnChoices();
  UpdateFixedEdits();
  FBtnImport->setEnabled(false);

  connect(FEdFileName, &QLineEdit::textChanged, this, [this] { FileNameChanged(); });
  connect(FEdHeaderRows, &QLineEdit::textChanged, this, [this] { HeaderRowsChanged(); });
  connect(FBtnBrowse, &QPushButton::clicked, this, [this] { btnBrowseClick(); });
  connect(FBtnImport, &QPushButton::clicked, this, [this] { btnImportClick(); });
  // Close accepts only after an import stored rows, so the dialog's result matches Imported().
  connect(FBtnClose, &QPushButton::clicked, this, [this] { FImported ? accept() : reject(); });
  // Only the combos that offer a fixed value toggle an edit; the licence combo has none.
  for (QComboBox *choice : {FCbFieldDisciplineCode, FCbFieldCategoryCode, FCbFieldClassCode,
                            FCbFieldDescription, FCbFieldHandicapScore})
    connect(choice, &QComboBox::currentIndexChanged, this, [this] { UpdateFixedEdits(); });
}

TfrmImportShooterLicenseClasses::~TfrmImportShooterLicenseClasses() = default;

void TfrmImportShooterLicenseClasses::btnBrowseClick()
{
  // The dialog starts at the current file name; cancelling returns an empty string, so the name
  // stays and no reload happens.
  const QString file =
      QFileDialog::getOpenFileName(this, QString(), FEdFileName->text(),
                                   QStringLiteral("CSV / Excel (*.csv *.xlsx *.xls);;All Files (*)"));
  if (!file.isEmpty())
    FEdFileName->setText(file);
}

// Called before every file change, so at most one file is open and no marker state carries over.
void TfrmImportShooterLicenseClasses::CloseFile()
{
  FData.reset();
  FMarkerFound = false;
  FMarkerLicenseType.clear();
}

void TfrmImportShooterLicenseClasses::FileNameChanged()
{
  CloseFile();
  const QString fileName = FEdFileName->text();
  // Whatever the file holds, the choices of a previous file do not apply.
  auto refresh = [this]
  {
    FillColumnChoices();
    ApplyHeaderRows();
    FBtnImport->setEnabled(FData != nullptr);
  };
  // A missing path, or one that is not a file, leaves no data: the combos lose their columns, the
  // preview is cleared and Import is disabled.
  if (fileName.isEmpty() || !QFileInfo(fileName).isFile())
  {
    refresh();
    return;
  }
  std::unique_ptr<TXDataInterface> data;
  // Only a .csv suffix (in any case) selects the CSV reader; every other existing file goes to the
  // Excel reader, whatever its suffix.
  if (QFileInfo(fileName).suffix().compare(QLatin1String("csv"), Qt::CaseInsensitive) == 0)
  {
    auto csv = std::make_unique<TCSVDataInterface>();
    csv->SetFileName(fileName);
    data = std::move(csv);
  }
  else
  {
    auto xls = std::make_unique<TXLSDataInterface>();
    xls->SetFileName(fileName);
    data = std::move(xls);
  }
  // FData is still empty here, so on a read error refresh resets the form to the no-file state
  // before the error is passed on.
  try
  {
    data->OpenRead();
  }
  catch (...)
  {
    refresh();
    throw;
  }
  FData = std::move(data);
  // With 0 header rows, the first row read is the file's very first line, where the marker would
  // stand.
  SetInterfaceHeaderRows(*FData, 0);
  FData->First();
  if (!FData->Eof() && FData->Fields().GetCount() >= 4 &&
      FData->Fields().GetItem(0)->GetAsString().compare(KMarker, Qt::CaseInsensitive) == 0)
  {
    FMarkerFound = true;
    FMarkerLicenseType = FData->Fields().GetItem(1)->GetAsString().trimmed();
  }
  // Rebuilt before the presets below, which select indexes in these lists.
  FillColumnChoices();
  if (FMarkerFound)
  {
    // A list in the system's own layout: its header rows, type and columns
    // are known.
    FEdHeaderRows->blockSignals(true);
    FEdHeaderRows->setText(QStringLiteral("2"));
    FEdHeaderRows->blockSignals(false);
    // The last case-insensitive match wins; an unknown type leaves -1, so the user must choose
    // one.
    int type = -1;
    for (int i = 0; i < FLicenseTypes.size(); ++i)
      if (FLicenseTypes.at(i).compare(FMarkerLicenseType, Qt::CaseInsensitive) == 0)
        type = i;
    FCbLicenseType->setCurrentIndex(type);
    // Presets the licence to column A (index 0, since this combo has no fixed value) and
    // discipline, category and class to columns B, C and D (indexes 2 to 4, with the fixed value
    // at 0). The four-cell check above makes sure columns A to D exist.
    FCbFieldLicense->setCurrentIndex(0);
    FCbFieldDisciplineCode->setCurrentIndex(2);
    FCbFieldCategoryCode->setCurrentIndex(3);
    FCbFieldClassCode->setCurrentIndex(4);
  }
  // Applies the edit's header rows (2 after a marker) and rebuilds the preview. Import is enabled
  // even while required fields are empty, because btnImportClick checks them.
  ApplyHeaderRows();
  UpdateFixedEdits();
  FBtnImport->setEnabled(true);
}

// Each column of the open file becomes one choice, named by the column text and its letters;
// without a file only the fixed-value items remain. Every rebuild resets the choices: the licence
// to none (-1) and the others to the fixed value (0).
void TfrmImportShooterLicenseClasses::FillColumnChoices()
{
  QStringList columns;
  const int count = FData ? FData->Fields().GetCount() : 0;
  for (int i = 0; i < count; ++i)
    columns << FColumnText + u' ' + ImportColumnLetters(i);
  FCbFieldLicense->clear();
  FCbFieldLicense->addItems(columns);
  FCbFieldLicense->setCurrentIndex(-1);
  for (QComboBox *choice : {FCbFieldDisciplineCode, FCbFieldCategoryCode, FCbFieldClassCode,
                            FCbFieldDescription, FCbFieldHandicapScore})
  {
    choice->clear();
    choice->addItem(FFixedValueText);
    choice->addItems(columns);
    choice->setCurrentIndex(0);
  }
}

// A fixed-value edit is enabled only while its combo shows the fixed value (index 0).
void TfrmImportShooterLicenseClasses::UpdateFixedEdits()
{
  const std::pair<QComboBox *, QLineEdit *> pairs[] = {{FCbFieldDisciplineCode, FEdDisciplineCode},
                                                       {FCbFieldCategoryCode, FEdCategoryCode},
                                                       {FCbFieldClassCode, FEdClassCode},
                                                       {FCbFieldDescription, FEdDescription},
                                                       {FCbFieldHandicapScore, FEdHandicapScore}};
  for (const auto &[choice, fixed] : pairs)
    fixed->setEnabled(choice->currentIndex() == 0);
}

int TfrmImportShooterLicenseClasses::HeaderRows() const
{
  // toInt gives 0 when the text does not convert, so a number too long for an int counts as no
  // header rows.
  return FEdHeaderRows->text().isEmpty() ? 0 : FEdHeaderRows->text().toInt();
}

void TfrmImportShooterLicenseClasses::HeaderRowsChanged()
{
  ApplyHeaderRows();
}

// Pushes the header count to the interface and rewinds it, then rebuilds the preview; without a
// file only the preview is cleared.
void TfrmImportShooterLicenseClasses::ApplyHeaderRows()
{
  if (FData)
  {
    SetInterfaceHeaderRows(*FData, HeaderRows());
    FData->First();
  }
  FillExampleData();
}

// Example: a CSV with 12 lines and 2 header rows gives 10. More header rows than lines gives 0
// rather than a negative number.
int TfrmImportShooterLicenseClasses::DataRowCount() const
{
  if (!FData)
    return 0;
  return std::max(InterfaceTotalRows(*FData) - InterfaceHeaderRows(*FData), 0);
}

// Reads the whole file into memory for the preview. The header rows are set to 0 for the walk and
// restored afterwards, and the interface ends rewound to its first data row.
void TfrmImportShooterLicenseClasses::FillExampleData()
{
  FSgExampleData->clear();
  if (!FData)
  {
    FSgExampleData->setRowCount(0);
    FSgExampleData->setColumnCount(0);
    return;
  }
  const int headerRows = InterfaceHeaderRows(*FData);
  const int columns = FData->Fields().GetCount();
  QStringList letters;
  for (int i = 0; i < columns; ++i)
    letters << ImportColumnLetters(i);
  // Every row of the file, the header rows included.
  SetInterfaceHeaderRows(*FData, 0);
  std::vector<QStringList> rows;
  for (FData->First(); !FData->Eof(); FData->Next())
  {
    QStringList values;
    for (int i = 0; i < columns; ++i)
      values << FData->Fields().GetItem(i)->GetAsString();
    rows.push_back(values);
  }
  SetInterfaceHeaderRows(*FData, headerRows);
  FData->First();

  FSgExampleData->setColumnCount(columns);
  FSgExampleData->setHorizontalHeaderLabels(letters);
  FSgExampleData->setRowCount(static_cast<int>(rows.size()));
  // The header rows (and the title row) stand out as fixed rows, as long as
  // the file has rows below them.
  const bool fixedRows = headerRows < static_cast<int>(rows.size());
  // Example: 2 header rows in a file of 5 rows shade rows 1 and 2; with 2 header rows and only 2
  // rows in all, nothing is shaded.
  const QBrush fixedBrush = palette().brush(QPalette::Button);
  for (int r = 0; r < static_cast<int>(rows.size()); ++r)
  {
    FSgExampleData->setVerticalHeaderItem(r, new QTableWidgetItem(QString::number(r + 1)));
    for (int c = 0; c < columns; ++c)
    {
      // value(c) gives an empty text where a row has fewer cells than the widest count.
      auto *item = new QTableWidgetItem(rows[static_cast<size_t>(r)].value(c));
      if (fixedRows && r < headerRows)
        item->setBackground(fixedBrush);
      FSgExampleData->setItem(r, c, item);
    }
  }
}

void TfrmImportShooterLicenseClasses::AddLog(const QString &line)
{
  FMemLog->appendPlainText(line);
}

int TfrmImportShooterLicenseClasses::ChosenColumn(const TFieldChoice &choice) const
{
  // The licence combo maps directly to a column, or to -1 when nothing is chosen.
  if (!choice.Fixed)
    return choice.Combo->currentIndex();
  // Combos with a fixed value are shifted by one: index 0 gives -1, and index 3 gives column 2
  // (C).
  return choice.Combo->currentIndex() > 0 ? choice.Combo->currentIndex() - 1 : -1;
}

QString TfrmImportShooterLicenseClasses::FieldText(const TFieldChoice &choice) const
{
  // Reads from FData's current row, so this may only be called while the interface stands on a
  // row. With no column chosen and no fixed edit, as for the licence, the text is empty.
  const int column = ChosenColumn(choice);
  if (column >= 0)
    return FData->Fields().GetItem(column)->GetAsString();
  return choice.Fixed ? choice.Fixed->text() : QString();
}

QStringList TfrmImportShooterLicenseClasses::MissingRequiredFields() const
{
  // Looks the caption up by object name and falls back to the raw name when no such label exists.
  const auto caption = [this](const char *name)
  {
    const auto *label = findChild<QLabel *>(QLatin1String(name));
    return label ? label->text() : QString::fromLatin1(name);
  };
  QStringList missing;
  // Only the licence type, the licence column and the three code fields are required; description
  // and handicap may stay empty.
  if (FCbLicenseType->currentIndex() < 0)
    missing << caption("lblLicenseType");
  if (FCbFieldLicense->currentIndex() < 0)
    missing << caption("lblLicense");
  const struct
  {
    const char *Label;
    QComboBox *Combo;
    QLineEdit *Fixed;
  } coded[] = {{"lblDisciplineCode", FCbFieldDisciplineCode, FEdDisciplineCode},
               {"lblCategoryCode", FCbFieldCategoryCode, FEdCategoryCode},
               {"lblClassCode", FCbFieldClassCode, FEdClassCode}};
  for (const auto &field : coded)
    if (ChosenColumn({field.Combo, field.Fixed}) < 0 && field.Fixed->text().trimmed().isEmpty())
      missing << caption(field.Label);
  return missing;
}

void TfrmImportShooterLicenseClasses::btnImportClick()
{
  // Without a file, with missing fields or with no data rows, nothing is written at all.
  if (!FData)
    return;
  const QStringList missing = MissingRequiredFields();
  if (!missing.isEmpty())
  {
    QString text = KTexts
                       .GetText(QStringLiteral("RequiredFieldsMissing"),
                                QStringLiteral("Vul eerst de verplichte velden (#) in: %s."))
                       .replace(QStringLiteral("%s"), missing.join(QStringLiteral(", ")));
    // With no visible licence types, no type can be chosen, so the notice on where to change that
    // is added.
    if (FLicenseTypes.isEmpty())
      text += u'\n' + FLblNoLicenseTypes->text();
    ShowWarningMessage(text);
    return;
  }
  const int rowCount = DataRowCount();
  if (rowCount < 1)
  {
    ShowWarningMessage(
        KTexts.GetText(QStringLiteral("NoDataRows"),
                       QStringLiteral("Het bestand heeft geen regels onder de kop regels; er is "
                                      "niets te importeren.")));
    return;
  }
  TWaitCursorGuard wait;
  // The absolute path is stored, cut to KMaxImportFileName characters.
  const QString fileName = QFileInfo(FEdFileName->text()).absoluteFilePath();
  const QString licenseType = FCbLicenseType->currentText();
  const TFieldChoice license{FCbFieldLicense, nullptr};
  const TFieldChoice discipline{FCbFieldDisciplineCode, FEdDisciplineCode};
  const TFieldChoice category{FCbFieldCategoryCode, FEdCategoryCode};
  const TFieldChoice classCode{FCbFieldClassCode, FEdClassCode};
  const TFieldChoice description{FCbFieldDescription, FEdDescription};
  const TFieldChoice handicap{FCbFieldHandicapScore, FEdHandicapScore};

  // One transaction covers the whole run. It is committed at the end even when no row was stored,
  // so the label is then kept on its own.
  TFwTransactionScope scope(VnDatabase().GetConnection());
  AddLog(QStringLiteral("Start with import from file %1.").arg(fileName));
  TImportLabelBO label;
  label.SetImportFileName(fileName.left(KMaxImportFileName));
  label.SetDescription(QFileInfo(fileName).fileName().left(KMaxLabelDescription));
  const TDateTime created = Now();
  label.SetCreated(created);
  label.SetModified(created);
  // The label is stored first, so that its ID can be set on every row.
  scope->Store(label);

  // The range runs from 1 to rowCount; the value follows the data-row counter, capped at rowCount.
  FPbImport->setRange(1, rowCount);
  FPbImport->setValue(1);
  int dataRow = 0;
  int count = 0;
  for (FData->First(); !FData->Eof(); FData->Next())
  {
    ++dataRow;
    // The line the row starts on in the file (a quoted cell may span lines).
    const int line =
        FData->CurrentLineNumber() > 0 ? FData->CurrentLineNumber() : InterfaceHeaderRows(*FData) + dataRow;
    // Set before every row, so a failure undoes only that row's writes.
    scope->Savepoint(KRowSavepoint);
    try
    {
      const QString licenseText = FieldText(license);
      // A row without a licence belongs to no shooter: it would only ever
      // be found by nobody and block the key of the next such row.
      if (licenseText.trimmed().isEmpty())
        throw Exception(
            KTexts.GetText(QStringLiteral("LicenseEmpty"), QStringLiteral("De licentie is leeg.")));
      TShooterLicenseClassBO row;
      row.SetImportLabelID(label.GetImportLabelID());
      row.SetLicenseType(licenseType);
      row.SetLicense(licenseText);
      row.SetDisciplineCode(FieldText(discipline));
      row.SetCategoryCode(FieldText(category));
      row.SetClassCode(FieldText(classCode));
      row.SetDescription(FieldText(description));
      // A chosen handicap column is read as an integer; otherwise a non-empty fixed text is
      // converted with StrToInt; otherwise the score is cleared.
      const int handicapColumn = ChosenColumn(handicap);
      if (handicapColumn >= 0)
        row.SetHandicapScore(FData->Fields().GetItem(handicapColumn)->GetAsInteger());
      else if (!FEdHandicapScore->text().isEmpty())
        row.SetHandicapScore(StrToInt(FEdHandicapScore->text()));
      else
        row.ClearHandicapScore();
      scope->Store(row);
      // Released after a successful store, so the next row can set the same savepoint.
      scope->ReleaseSavepoint(KRowSavepoint);
      ++count;
    }
    catch (const Exception &error)
    {
      // Only this row is undone; the run goes on with the next one.
      scope->RollbackToSavepoint(KRowSavepoint);
      AddLog(QStringLiteral("Error on line ") + QString::number(line) + QStringLiteral(" : ") +
             error.Message());
    }
    FPbImport->setValue(std::min(dataRow, rowCount));
    // Painted at once: running the event loop here could start other work
    // inside the import's transaction.
    FPbImport->repaint();
  }
  AddLog(QStringLiteral("Ready with import, in total %1 rows imported.").arg(count));
  // Commits the label and every stored row; rows rolled back to their savepoint are not included.
  scope.Commit();
  // FImported is only ever set here, never reset, so a later run that stores nothing keeps an
  // earlier true.
  if (count > 0)
    FImported = true;
}
