/*
 * Lets the user map each of fifteen start-list values to a column of the table that a
 * TImportCSVStartlist reader has opened, and set a date format and a count of header rows.
 * SetReader fills the drop-downs with column captions and the example grid with the table's lines,
 * then applies the header-row count. edHeaderRowsChange passes that count to the reader and greys
 * the header rows. While nothing is mapped yet, it also selects the columns whose captions match a
 * label's text. Each drop-down item carries its column number plus one, so ApplyToReader can write
 * zero-based columns and -1 for unmapped values. ExecuteMapping wraps these steps around a modal
 * run.
 */
#include "exchange/ui/import_csv_startlist_form.h"

#include "app/language_lazy_value_lookup.h"
#include "app/ui/form_storage.h"
#include "app/x_data_interface.h"
#include "exchange/import_startlist.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScopeGuard>
#include <QTableWidget>
#include <QVBoxLayout>

namespace
{
const TLanguageLazyValueLookup KTexts(QStringLiteral("forms.ImportCSVStartlist"));

// One mapped value: the object names of its drop-down and label, the fallback caption given to the
// text lookup, and the member of TImportCSVMappings that receives its column.
struct TFieldDef
{
  const char *ComboName;
  const char *LabelName;
  const char *Caption;
  int TImportCSVMappings::*Mapping;
};

// The order sets the grid position: the first eight entries fill the left label and drop-down
// pair, the rest fill the right pair.
const TFieldDef KFieldDefs[TfrmImportCSVStartlist::KFieldCount] = {
    {"cbFieldLicense", "lblLicense", ">general.License", &TImportCSVMappings::License},
    {"cbFieldLastName", "lblLastName", ">general.LastName", &TImportCSVMappings::LastName},
    {"cbFieldFirstName", "lblFirstName", ">general.FirstName", &TImportCSVMappings::FirstName},
    {"cbFieldBirthday", "lblBirthday", ">general.Birthdate", &TImportCSVMappings::Birthday},
    {"cbFieldGender", "lblGender", ">general.Sex", &TImportCSVMappings::Gender},
    {"cbFieldClubLicense", "lblClubLicense", "Vereniging licentie", &TImportCSVMappings::ClubLicense},
    {"cbFieldClubName", "lblClubName", "Verenigingsnaam", &TImportCSVMappings::ClubName},
    {"cbFieldClubLocation", "lblClubLocation", "Verenigingsplaats", &TImportCSVMappings::ClubCity},
    {"cbFieldRegisterID", "lblRegisterID", ">general.Startnumber", &TImportCSVMappings::StartNumber},
    {"cbFieldDisciplineCode", "lblDisciplineCode", "Discipline code", &TImportCSVMappings::DisciplineCode},
    {"cbFieldCategoryCode", "lblCategoryCode", "Category code", &TImportCSVMappings::CategoryCode},
    {"cbFieldClassCode", "lblClassCode", "Klasse code", &TImportCSVMappings::ClassCode},
    {"cbFieldStartDateTime", "lblStartDateTime", "Start datumtijd", &TImportCSVMappings::StartDateTime},
    {"cbFieldProgramNumber", "lblProgramNumber", "Programma nr", &TImportCSVMappings::ProgramNumber},
    {"cbFieldLaneNumber", "lblLaneNumber", ">general.Lanenumber", &TImportCSVMappings::LaneNumber},
};

// The locale's short date format in the d/m/y letters the reader knows,
// and its separator.
QString LocaleShortDateFormat()
{
  // Lower-casing lets "MM" and "M" read as the reader's m. After that only d, m, y and non-letters
  // are kept, so "M/d/yy" becomes "m/d/yy".
  QString format = QLocale().dateFormat(QLocale::ShortFormat).toLower();
  QString result;
  for (const QChar c : format)
    if (c == u'd' || c == u'm' || c == u'y' || !c.isLetter())
      result += c;
  // The reader reads numbers between separators: a locale that writes the
  // month as a name, or separates with blanks, gives no usable default, and
  // the interface's own order is day, month, year.
  const QString separators = QString(result).remove(u'd').remove(u'm').remove(u'y');
  // Example: "d MMMM yyyy" becomes "d mmmm yyyy", which contains "mmm" and blanks, so the result
  // is "dd-mm-yyyy". "m/d/yy" passes every check and is returned as it is.
  if (result.contains(QStringLiteral("mmm")) || separators.isEmpty() || separators.contains(u' ') ||
      !result.contains(u'd') || !result.contains(u'm') || !result.contains(u'y'))
    return QStringLiteral("dd-mm-yyyy");
  return result;
}

// Returns the first non-letter of the format, such as '/' for "m/d/yy", or '-' when the format has
// none.
QChar LocaleDateSeparator(const QString &format)
{
  for (const QChar c : format)
    if (!c.isLetter())
      return c;
  return u'-';
}
} // namespace

TfrmImportCSVStartlist::TfrmImportCSVStartlist(QWidget *parent) : QDialog(parent)
{
  setObjectName(QStringLiteral("frmImportCSVStartlist"));
  setWindowTitle(KTexts.GetText(QStringLiteral("Caption"), "Indeling voor importeren CSV/Excel "));
  FColumnText = KTexts.GetText(QStringLiteral("Column"), ">general.Column");

  auto *lblHeaderRows =
      new QLabel(KTexts.GetText(QStringLiteral("lblHeaderRows.Caption"), "Aantal kop regels"), this);
  lblHeaderRows->setObjectName(QStringLiteral("lblHeaderRows"));
  FEdHeaderRows = new QLineEdit(this);
  FEdHeaderRows->setObjectName(QStringLiteral("edHeaderRows"));
  // Digits only, at most five, so the text either parses or is empty.
  FEdHeaderRows->setMaxLength(5);
  FEdHeaderRows->setValidator(
      new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), FEdHeaderRows));
  FEdHeaderRows->setText(QStringLiteral("1"));
  lblHeaderRows->setBuddy(FEdHeaderRows);

  auto *lblDateFormat =
      new QLabel(KTexts.GetText(QStringLiteral("lblDateFormat.Caption"), "Datum formaat"), this);
  lblDateFormat->setObjectName(QStringLiteral("lblDateFormat"));
  FCbDateFormat = new QComboBox(this);
  FCbDateFormat->setObjectName(QStringLiteral("cbDateFormat"));
  FCbDateFormat->setEditable(true);
  FCbDateFormat->lineEdit()->setMaxLength(10);
  lblDateFormat->setBuddy(FCbDateFormat);
  const QString localeFormat = LocaleShortDateFormat();
  const QString sep = LocaleDateSeparator(localeFormat);
  // The locale's format comes first and is preselected. The six fixed orders use its separator, so
  // with "m/d/yy" the list goes on with "dd/mm/yyyy" through "yy/mm/dd"; the first entry may also
  // appear among them.
  FCbDateFormat->addItem(localeFormat);
  for (const QStringList &order :
       {QStringList{QStringLiteral("dd"), QStringLiteral("mm"), QStringLiteral("yyyy")},
        QStringList{QStringLiteral("dd"), QStringLiteral("mm"), QStringLiteral("yy")},
        QStringList{QStringLiteral("mm"), QStringLiteral("dd"), QStringLiteral("yyyy")},
        QStringList{QStringLiteral("mm"), QStringLiteral("dd"), QStringLiteral("yy")},
        QStringList{QStringLiteral("yyyy"), QStringLiteral("mm"), QStringLiteral("dd")},
        QStringList{QStringLiteral("yy"), QStringLiteral("mm"), QStringLiteral("dd")}})
    FCbDateFormat->addItem(order.join(sep));
  FCbDateFormat->setCurrentIndex(0);

  FSgExampleData = new QTableWidget(2, 1, this);
  FSgExampleData->setObjectName(QStringLiteral("sgExampleData"));
  FSgExampleData->setSelectionBehavior(QAbstractItemView::SelectRows);
  FSgExampleData->setEditTriggers(QAbstractItemView::NoEditTriggers);
  FSgExampleData->setMinimumSize(560, 180);

  auto *fields = new QGridLayout;
  for (int i = 0; i < KFieldCount; ++i)
  {
    const TFieldDef &def = KFieldDefs[i];
    auto *combo = new QComboBox(this);
    combo->setObjectName(QLatin1String(def.ComboName));
    combo->setMinimumWidth(180);
    // Every drop-down's key presses pass through this dialog's eventFilter, where Delete and
    // Backspace clear the mapping.
    combo->installEventFilter(this);
    auto *label = new QLabel(
        KTexts.GetText(QLatin1String(def.LabelName) + QStringLiteral(".Caption"), def.Caption), this);
    label->setObjectName(QLatin1String(def.LabelName));
    label->setBuddy(combo);
    FFields[static_cast<size_t>(i)] = combo;
    FLabels[static_cast<size_t>(i)] = label;
    // Two columns of label and drop-down.
    const int row = i % 8;
    const int column = i / 8 * 2;
    fields->addWidget(label, row, column);
    fields->addWidget(combo, row, column + 1);
  }

  FBtnImport = new QPushButton(KTexts.GetText(QStringLiteral("btnImport.Caption"), ">general.Import"), this);
  FBtnImport->setObjectName(QStringLiteral("btnImport"));
  FBtnImport->setDefault(true);
  FBtnClose = new QPushButton(KTexts.GetText(QStringLiteral("btnClose.Caption"), ">general.Close"), this);
  FBtnClose->setObjectName(QStringLiteral("btnClose"));
  connect(FBtnImport, &QPushButton::clicked, this, &TfrmImportCSVStartlist::btnImportClick);
  connect(FBtnClose, &QPushButton::clicked, this, &QDialog::reject);

  auto *top = new QHBoxLayout;
  top->addWidget(lblHeaderRows);
  top->addWidget(FEdHeaderRows);
  top->addSpacing(20);
  top->addWidget(lblDateFormat);
  top->addWidget(FCbDateFormat);
  top->addStretch();
  auto *buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(FBtnImport);
  buttons->addWidget(FBtnClose);
  auto *layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(FSgExampleData, 1);
  layout->addLayout(fields);
  layout->addLayout(buttons);

  FFormStorage = new TVnFormStorage(this);
  InitFormStorage(*FFormStorage, true);

  // Connected after the initial "1" is set, so construction does not call the handler; the handler
  // also returns at once while there is no reader.
  connect(FEdHeaderRows, &QLineEdit::textChanged, this, &TfrmImportCSVStartlist::edHeaderRowsChange);
}

TfrmImportCSVStartlist::~TfrmImportCSVStartlist() = default;

bool TfrmImportCSVStartlist::ExecuteMapping(TImportCSVStartlist &reader)
{
  TfrmImportCSVStartlist form(QApplication::activeWindow());
  form.SetReader(reader);
  // Only the Import button sets Confirmed before accepting, so the reader changes only after that
  // button is pressed.
  const bool ok = form.exec() == QDialog::Accepted && form.Confirmed();
  if (ok)
    form.ApplyToReader();
  return ok;
}

// Bijective base 26: each step prepends the letter for n % 26, then moves to n / 26 - 1 for the
// letters in front. Example: 27 gives 'B' (27 % 26 = 1), then n = 27 / 26 - 1 = 0 gives 'A', so
// "AB". A negative column gives an empty string.
QString TfrmImportCSVStartlist::ColumnLetter(int column)
{
  QString letters;
  for (int n = column; n >= 0; n = n / 26 - 1)
    letters.prepend(QChar(u'A' + n % 26));
  return letters;
}

int TfrmImportCSVStartlist::HeaderRowsValue() const
{
  bool ok = false;
  const int value = FEdHeaderRows->text().toInt(&ok);
  // An empty field counts as zero header rows.
  return ok ? value : 0;
}

void TfrmImportCSVStartlist::SetReader(TImportCSVStartlist &reader)
{
  FReader = &reader;
  // The lists and grid are built first, so that edHeaderRowsChange has items to grey and captions
  // to match.
  FillColumnLists();
  FillExampleGrid();
  edHeaderRowsChange();
}

void TfrmImportCSVStartlist::FillColumnLists()
{
  // Remembers each drop-down's index, so a refill with new captions keeps the same column chosen.
  std::array<int, KFieldCount> selected{};
  for (int i = 0; i < KFieldCount; ++i)
    selected[static_cast<size_t>(i)] = FFields[static_cast<size_t>(i)]->currentIndex();

  QStringList items;
  TXDataInterface *data = FReader ? FReader->Interface() : nullptr;
  if (data)
  {
    const int headerRows = FReader->HeaderRowCount();
    // The reader's header-row count is set to zero while reading, so the first line read is the
    // table's first line. The guard restores the count on every exit.
    const auto restore = qScopeGuard([&] { FReader->SetHeaderRowCount(headerRows); });
    FReader->SetHeaderRowCount(0);
    data->First();
    // The first line supplies the captions only when the user declares header rows and the table
    // has a line. Otherwise the captions are the translated column word followed by A, B and so
    // on.
    const bool letters = HeaderRowsValue() <= 0 || data->Eof();
    for (int i = 0; i < data->Fields().GetCount(); ++i)
      items << (letters ? FColumnText + QStringLiteral(" ") + ColumnLetter(i)
                        : data->Fields().GetItem(i)->GetAsString().trimmed());
  }
  for (int i = 0; i < KFieldCount; ++i)
  {
    QComboBox *combo = FFields[static_cast<size_t>(i)];
    // Blocking signals keeps clear and refill from emitting index changes.
    const QSignalBlocker block(combo);
    combo->clear();
    for (int c = 0; c < items.size(); ++c)
      combo->addItem(items.at(c), c + 1);
    const int index = selected[static_cast<size_t>(i)];
    // An index beyond the new item count, as when the table has fewer columns, leaves the
    // drop-down unmapped at -1.
    combo->setCurrentIndex(index < combo->count() ? index : -1);
  }
}

void TfrmImportCSVStartlist::FillExampleGrid()
{
  // Resets to an empty 1 x 1 grid, so without a reader nothing from an earlier table stays
  // visible.
  FSgExampleData->clear();
  FSgExampleData->setRowCount(1);
  FSgExampleData->setColumnCount(1);
  TXDataInterface *data = FReader ? FReader->Interface() : nullptr;
  if (!data)
    return;
  const int headerRows = FReader->HeaderRowCount();
  const auto restore = qScopeGuard([&] { FReader->SetHeaderRowCount(headerRows); });
  // Every line is shown, header lines included; edHeaderRowsChange greys the header ones.
  FReader->SetHeaderRowCount(0);
  const int columns = data->Fields().GetCount();
  FSgExampleData->setColumnCount(columns);
  FSgExampleData->setRowCount(FReader->RowCount());
  QStringList letters;
  for (int c = 0; c < columns; ++c)
    letters << ColumnLetter(c);
  FSgExampleData->setHorizontalHeaderLabels(letters);
  int row = 0;
  for (data->First(); !data->Eof() && row < FSgExampleData->rowCount(); data->Next(), ++row)
    for (int c = 0; c < columns; ++c)
      FSgExampleData->setItem(row, c, new QTableWidgetItem(data->Fields().GetItem(c)->GetAsString()));
  // Trims the grid to the lines actually read, in case the reader's row count was larger.
  FSgExampleData->setRowCount(row);
}

void TfrmImportCSVStartlist::edHeaderRowsChange()
{
  // The flag is reset by the guard on every exit and makes any nested call return at once.
  if (!FReader || FApplying)
    return;
  FApplying = true;
  const auto done = qScopeGuard([this] { FApplying = false; });
  const int headerRows = HeaderRowsValue();
  FReader->SetHeaderRowCount(headerRows);
  // Header rows are shown greyed, as the fixed rows above the data.
  const QBrush header = palette().brush(QPalette::Button);
  for (int r = 0; r < FSgExampleData->rowCount(); ++r)
    for (int c = 0; c < FSgExampleData->columnCount(); ++c)
      if (QTableWidgetItem *item = FSgExampleData->item(r, c))
        item->setBackground(r < headerRows ? header : QBrush());

  bool anySelected = false;
  for (QComboBox *combo : FFields)
    anySelected = anySelected || combo->currentIndex() >= 0;
  // Auto-mapping runs only while no value is mapped, so the user's choices are never overwritten.
  // The lists are refilled first so their captions come from the header line the new count
  // declares. A column whose caption equals a label's text, ignoring case, is then selected.
  if (!anySelected)
  {
    FillColumnLists();
    for (int i = 0; i < KFieldCount; ++i)
    {
      QComboBox *combo = FFields[static_cast<size_t>(i)];
      const QString caption = FLabels[static_cast<size_t>(i)]->text();
      for (int c = 0; c < combo->count(); ++c)
        if (combo->itemText(c).compare(caption, Qt::CaseInsensitive) == 0)
        {
          combo->setCurrentIndex(c);
          break;
        }
    }
  }
  // Refilled again so the captions follow the new header-row count even when mappings already
  // existed; the selected indexes carry over.
  FillColumnLists();
}

// Returning true consumes the key, so Delete or Backspace in a drop-down only clears its mapping.
// Other keys and other objects go on to QDialog.
bool TfrmImportCSVStartlist::eventFilter(QObject *watched, QEvent *event)
{
  if (event->type() == QEvent::KeyPress)
  {
    const int key = static_cast<QKeyEvent *>(event)->key();
    if (key == Qt::Key_Delete || key == Qt::Key_Backspace)
      for (QComboBox *combo : FFields)
        if (combo == watched)
        {
          // The value becomes unmapped.
          combo->setCurrentIndex(-1);
          return true;
        }
  }
  return QDialog::eventFilter(watched, event);
}

void TfrmImportCSVStartlist::btnImportClick()
{
  FConfirmed = true;
  accept();
}

void TfrmImportCSVStartlist::ApplyToReader() const
{
  if (!FReader)
    return;
  // The combo is editable, so this is the text as shown, whether picked from the list or typed.
  FReader->SetDateFormat(FCbDateFormat->currentText());
  TImportCSVMappings &mappings = FReader->Mappings();
  for (int i = 0; i < KFieldCount; ++i)
  {
    const QComboBox *combo = FFields[static_cast<size_t>(i)];
    // Sets the member through the pointer to member: data minus one, so "Column C" with data 3
    // gives 2, and an unmapped drop-down gives -1.
    mappings.*(KFieldDefs[i].Mapping) = combo->currentIndex() >= 0 ? combo->currentData().toInt() - 1 : -1;
  }
}
