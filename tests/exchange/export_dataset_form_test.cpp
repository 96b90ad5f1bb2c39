// The data grids' export window, opened from a grid's export item as the user
// opens it: the choices it keeps per grid, the editing of the column choice,
// and the CSV and Excel files it writes.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>
#include <memory>

#include "app/client_dataset.h"
#include "app/message_boxes.h"
#include "app/registry_storage.h"
#include "app/ui/db_grid.h"
#include "app/x_data_interface.h"
#include "exchange/ui/export_dataset_form.h"
#include "support/event_handlers.h"

namespace export_dataset_form_test
{

namespace
{
// Tests open the dataset export window through a grid's popup export item, as a user would. Before
// triggering the item, each test queues an answer callback on a zero-delay timer, because the
// window runs modally and only its own event loop reaches that callback. The fixture builds a
// four-field, three-row dataset and binds it to a grid whose registry root and section together
// equal KGridKey. It swaps the message box handler and the file chooser for recorders, so tests
// can check the boxes shown and the filters offered, and can fix which file is chosen. Choices are
// read back from the registry under KPath, and TearDown restores the chooser, window class and box
// handler so one test cannot affect the next.
const QString KGridKey = QStringLiteral("SOFTWARE\\Corvane\\Vinter\\Forms\\TfrmExportTest\\Data");
// Name of the subsection under the grid's key where each export choice is kept as a named value;
// Stored reads here and the second test seeds it directly.
const QString KPath = QStringLiteral("ExportDatasetToXInterface");

// Answers the next export window as it shows; the window is closed after the
// answer when the answer left it open, so that a failure cannot hang.
void AnswerExportWindow(std::function<void(TfrmExportDatasetToXInterface &)> answer, int attempts = 0)
{
  // The timer fires inside the modal window's own event loop once exec has started; until that
  // window is the active modal widget, the lambda re-queues itself, up to 2000 times, and then
  // returns without answering, which Export's answered count reports.
  QTimer::singleShot(0, qApp,
                     [answer, attempts]
                     {
                       auto *form =
                           qobject_cast<TfrmExportDatasetToXInterface *>(QApplication::activeModalWidget());
                       if (!form)
                       {
                         if (attempts < 2000)
                           AnswerExportWindow(answer, attempts + 1);
                         return;
                       }
                       answer(*form);
                       // Rejecting a window the answer left open ends the modal loop, so trigger()
                       // returns instead of blocking the test run.
                       if (form->isVisible())
                         form->reject();
                     });
}

// Looks the widget up by object name; when it is missing, the recorded failure names it before the
// null pointer is returned.
template <class T> T *Child(QWidget &form, const char *name)
{
  T *child = form.findChild<T *>(QLatin1String(name));
  EXPECT_NE(child, nullptr) << name;
  return child;
}

// Returns the item texts in display order, which the order assertions compare against.
QStringList Items(QWidget &form, const char *list)
{
  QStringList texts;
  auto *box = Child<QListWidget>(form, list);
  for (int i = 0; i < box->count(); ++i)
    texts << box->item(i)->text();
  return texts;
}

// Replaces the whole selection: every item whose text is listed gets selected and all others are
// deselected; listed texts that are not present are ignored.
void Select(QWidget &form, const char *list, const QStringList &texts)
{
  auto *box = Child<QListWidget>(form, list);
  box->clearSelection();
  for (int i = 0; i < box->count(); ++i)
    box->item(i)->setSelected(texts.contains(box->item(i)->text()));
}

void Click(QWidget &form, const char *button)
{
  ClickAsEvent(*Child<QPushButton>(form, button));
}

// Reads the file as Latin-1 and splits on CRLF, so lines must end in CRLF; the empty element after
// the final terminator is dropped, e.g. "a\r\nb\r\n" gives {"a", "b"}.
QStringList CsvLines(const QString &fileName)
{
  QFile file(fileName);
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << fileName.toStdString();
  const QString text = QString::fromLatin1(file.readAll());
  QStringList lines = text.split(QStringLiteral("\r\n"));
  if (!lines.isEmpty() && lines.last().isEmpty())
    lines.removeLast();
  return lines;
}

class ExportDatasetFormTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    RegisterExportDatasetForm();
    // Records every box as "caption: text" and answers 1, so no box waits for a user.
    FPrevious = SetMessageBoxHandler(
        [this](const TMessageBoxRequest &request)
        {
          Boxes << request.Caption + QStringLiteral(": ") + request.Text;
          return 1;
        });
    // Records each filter; an empty extension yields an empty name, otherwise ChosenFile, so
    // clearing ChosenFile makes the chooser behave like a cancelled file choice.
    TfrmExportDatasetToXInterface::SetFileChooser(
        [this](QWidget *, const QString &filter, const QString &extension)
        {
          Filters << filter;
          return extension.isEmpty() ? QString() : ChosenFile;
        });
    // The rows cover the edge cases: row 2 has quotes and the default separator ';' in its values
    // plus a null date, and row 3 holds a text starting with '='.
    FDataSet.SetFields({{QStringLiteral("ShooterID"), TCvFieldType::Integer},
                        {QStringLiteral("Name"), TCvFieldType::String, 40},
                        {QStringLiteral("City"), TCvFieldType::String, 30},
                        {QStringLiteral("Born"), TCvFieldType::Date}});
    FDataSet.AppendRow({1, QStringLiteral("Dekker"), QStringLiteral("Zwolle"), QDate(1980, 5, 17)});
    FDataSet.AppendRow({2, QStringLiteral("de \"Boer\""), QStringLiteral("Ede; Gld"), QVariant()});
    FDataSet.AppendRow({3, QStringLiteral("=1+1"), QStringLiteral("Arnhem"), QDate(2001, 1, 2)});
    FDataSet.Open();
    FGrid = std::make_unique<TCvDBGrid>();
    FGrid->SetDataSet(&FDataSet);
    FGrid->SetRegRootKey(QStringLiteral("SOFTWARE\\Corvane\\Vinter\\Forms\\TfrmExportTest"));
    FGrid->SetRegSection(QStringLiteral("Data"));
    // ShooterID is set up with false, which the tests show keeps it out of the plain view; every
    // title differs from its field name, so assertions can tell stored field names from shown
    // titles.
    FGrid->SetupColumn(QStringLiteral("ShooterID"), QStringLiteral("Nummer"), false, -1);
    FGrid->SetupColumn(QStringLiteral("Name"), QStringLiteral("Naam; voluit"), true, -1);
    FGrid->SetupColumn(QStringLiteral("City"), QStringLiteral("Plaats"), true, -1);
    FGrid->SetupColumn(QStringLiteral("Born"), QStringLiteral("Geboren"), true, -1);
    // Default target inside the temporary folder; tests clear or replace it before calling Export.
    ChosenFile = FDir.filePath(QStringLiteral("export.csv"));
  }

  void TearDown() override
  {
    FGrid.reset();
    TfrmExportDatasetToXInterface::SetFileChooser({});
    TfrmExportDatasetToXInterfaceBaseForm::SetWindowClass({});
    SetMessageBoxHandler(FPrevious);
  }

  // Opens the window from the grid's export item and answers it.
  void Export(std::function<void(TfrmExportDatasetToXInterface &)> answer)
  {
    // Counts calls to the answer, so the check after trigger fails when the window never became
    // active within the retries.
    int answered = 0;
    AnswerExportWindow(
        [&](TfrmExportDatasetToXInterface &form)
        {
          ++answered;
          answer(form);
        });
    // The item's enabled state is asserted only after aboutToShow, emitted as a real popup would
    // emit it.
    emit FGrid->PopupMenu()->aboutToShow();
    ASSERT_TRUE(FGrid->ExportMenuItem()->isEnabled());
    // trigger() stays in the modal window until the queued answer closes it.
    FGrid->ExportMenuItem()->trigger();
    EXPECT_EQ(answered, 1);
  }

  QString Stored(const QString &name) const
  {
    return TVnRegistryStorage(KGridKey).ReadString(KPath, name, QStringLiteral("<none>"));
  }

  TCvClientDataset FDataSet;
  std::unique_ptr<TCvDBGrid> FGrid;
  QTemporaryDir FDir;
  QString ChosenFile;
  QStringList Filters;
  QStringList Boxes;

private:
  TMessageBoxHandler FPrevious;
};
} // namespace

// Choices are kept under the grid's own key on OK (even when the file choice
// is cancelled), never on Cancel, and come back the next time.
TEST_F(ExportDatasetFormTest, ChoicesAreStoredPerGridOnOkOnly)
{
  // An empty ChosenFile makes the chooser return no name, so this run's OK counts as a cancelled
  // file choice.
  ChosenFile.clear();
  Export(
      [](TfrmExportDatasetToXInterface &form)
      {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Export data naar bestand"));
        Select(form, "lbSource", {QStringLiteral("Plaats")});
        Click(form, "btnAddToExport");
        // Cancel after editing must store nothing, even though a field was added.
        Click(form, "btnCancel");
      });
  EXPECT_EQ(Stored(QStringLiteral("ExportFieldCount")), QStringLiteral("<none>"));

  Export(
      [](TfrmExportDatasetToXInterface &form)
      {
        // The hidden number column is not offered in the plain view.
        EXPECT_EQ(Items(form, "lbSource"),
                  (QStringList{QStringLiteral("Naam; voluit"), QStringLiteral("Plaats"),
                               QStringLiteral("Geboren")}));
        Select(form, "lbSource", {QStringLiteral("Plaats"), QStringLiteral("Naam; voluit")});
        Click(form, "btnAddToExport");
        // The header box starts checked, so this click turns it off, which is stored as "0" and
        // seen unchecked on the third opening.
        Child<QCheckBox>(form, "cbIncludeHeader")->click();
        auto *separator = Child<QLineEdit>(form, "edSeparator");
        separator->setText(QStringLiteral(","));
        // setText alone does not emit editingFinished, so the signal is emitted by hand as the
        // edit would on losing focus.
        emit separator->editingFinished();
        // OK hides and accepts the window and stores the choices, even though the chooser then
        // returns no file name.
        Click(form, "btnExport");
        EXPECT_FALSE(form.isVisible());
        EXPECT_EQ(form.result(), QDialog::Accepted);
      });
  EXPECT_EQ(Filters, QStringList{QStringLiteral("CSV bestanden|*.csv|Alle bestanden|*.*")});
  EXPECT_FALSE(QFile::exists(FDir.filePath(QStringLiteral("export.csv"))));
  EXPECT_EQ(Stored(QStringLiteral("FieldSeparator")), QStringLiteral(","));
  EXPECT_EQ(Stored(QStringLiteral("IncludeHeader")), QStringLiteral("0"));
  EXPECT_EQ(Stored(QStringLiteral("ExportFieldCount")), QStringLiteral("2"));
  // Fields are stored by field name, not title, in destination order: Plaats was added alongside
  // Naam, yet Name comes first.
  EXPECT_EQ(Stored(QStringLiteral("ExportField0")), QStringLiteral("Name"));
  EXPECT_EQ(Stored(QStringLiteral("ExportField1")), QStringLiteral("City"));
  EXPECT_EQ(Stored(QStringLiteral("ExportType")), QStringLiteral("CSV"));
  // Another grid's key holds nothing.
  EXPECT_FALSE(TVnRegistryStorage(QStringLiteral("Software\\Corvane\\Export\\Forms"))
                   .ValueExists(KPath, QStringLiteral("ExportFieldCount")));

  // Third opening: the stored fields, separator and header choice come back.
  Export(
      [](TfrmExportDatasetToXInterface &form)
      {
        EXPECT_EQ(Items(form, "lbDestination"),
                  (QStringList{QStringLiteral("Naam; voluit"), QStringLiteral("Plaats")}));
        EXPECT_EQ(Child<QLineEdit>(form, "edSeparator")->text(), QStringLiteral(","));
        EXPECT_FALSE(Child<QCheckBox>(form, "cbIncludeHeader")->isChecked());
        form.reject();
      });
}

// A stored name the dataset lacks is skipped and the others keep their order;
// a field taken back goes to the end of the available list.
TEST_F(ExportDatasetFormTest, UnknownStoredFieldIsSkippedAndRemovedFieldGoesToTheEnd)
{
  TVnRegistryStorage storage(KGridKey);
  // The stored count is 3, but "Gone" is absent from the dataset and "city" differs in case from
  // City; the window shows City, so the name match ignores case, and "xls" is read as etXLS.
  storage.WriteInteger(KPath, QStringLiteral("ExportFieldCount"), 3);
  storage.WriteString(KPath, QStringLiteral("ExportField0"), QStringLiteral("city"));
  storage.WriteString(KPath, QStringLiteral("ExportField1"), QStringLiteral("Gone"));
  storage.WriteString(KPath, QStringLiteral("ExportField2"), QStringLiteral("Name"));
  storage.WriteString(KPath, QStringLiteral("ExportType"), QStringLiteral("xls"));
  Export(
      [](TfrmExportDatasetToXInterface &form)
      {
        EXPECT_EQ(form.ExportType(), TfrmExportDatasetToXInterface::etXLS);
        EXPECT_FALSE(Child<QLineEdit>(form, "edSeparator")->isVisible());
        EXPECT_EQ(Items(form, "lbDestination"),
                  (QStringList{QStringLiteral("Plaats"), QStringLiteral("Naam; voluit")}));
        EXPECT_EQ(Items(form, "lbSource"), QStringList{QStringLiteral("Geboren")});
        Select(form, "lbDestination", {QStringLiteral("Plaats")});
        // Plaats goes back after Geboren, at the end of the available list, not to its former
        // place.
        Click(form, "btnRemoveFromExport");
        EXPECT_EQ(Items(form, "lbSource"),
                  (QStringList{QStringLiteral("Geboren"), QStringLiteral("Plaats")}));
        form.reject();
      });
}

// Moving refuses as a whole when the end item is selected; otherwise each
// selected item moves one place, keeping its selection.
TEST_F(ExportDatasetFormTest, MovingUpAndDownAndTheAdvancedView)
{
  Export(
      [](TfrmExportDatasetToXInterface &form)
      {
        Child<QListWidget>(form, "lbSource")->selectAll();
        Click(form, "btnAddToExport");
        const QStringList all{QStringLiteral("Naam; voluit"), QStringLiteral("Plaats"),
                              QStringLiteral("Geboren")};
        EXPECT_EQ(Items(form, "lbDestination"), all);
        // Naam is first in the list, so Up refuses to move anything, including Geboren.
        Select(form, "lbDestination", {QStringLiteral("Naam; voluit"), QStringLiteral("Geboren")});
        Click(form, "btnExportFieldsUp");
        EXPECT_EQ(Items(form, "lbDestination"), all);
        Select(form, "lbDestination", {QStringLiteral("Geboren")});
        // Geboren is last, so Down does nothing.
        Click(form, "btnExportFieldsDown");
        EXPECT_EQ(Items(form, "lbDestination"), all);
        // Geboren alone moves up one place and swaps with Plaats.
        Click(form, "btnExportFieldsUp");
        EXPECT_EQ(Items(form, "lbDestination"),
                  (QStringList{QStringLiteral("Naam; voluit"), QStringLiteral("Geboren"),
                               QStringLiteral("Plaats")}));
        EXPECT_TRUE(Child<QListWidget>(form, "lbDestination")->item(1)->isSelected());
        Select(form, "lbDestination", {QStringLiteral("Naam; voluit")});
        // Naam moves down one place and swaps with Geboren.
        Click(form, "btnExportFieldsDown");
        EXPECT_EQ(Items(form, "lbDestination"),
                  (QStringList{QStringLiteral("Geboren"), QStringLiteral("Naam; voluit"),
                               QStringLiteral("Plaats")}));

        // F10: every field, hidden ones too, with its field name.
        auto *advanced = Child<QAction>(form, "actToggleAdvanced");
        EXPECT_EQ(advanced->shortcut(), QKeySequence(Qt::Key_F10));
        // The advanced view also lists the hidden ShooterID, with each entry shown as "title
        // (field name)".
        TriggerAsEvent(*advanced);
        EXPECT_EQ(Items(form, "lbSource"), QStringList{QStringLiteral("Nummer (ShooterID)")});
        EXPECT_EQ(Items(form, "lbDestination").first(), QStringLiteral("Geboren (Born)"));
        TriggerAsEvent(*advanced);
        // Back in the plain view, the source list is empty, because every visible field is already
        // in the destination.
        EXPECT_TRUE(Items(form, "lbSource").isEmpty());
        form.reject();
      });
}

// With an empty destination, Export shows one warning, never opens the chooser, and leaves the
// window open with its button enabled.
TEST_F(ExportDatasetFormTest, WithoutFieldsItWarnsAndStaysOpen)
{
  Export(
      [this](TfrmExportDatasetToXInterface &form)
      {
        Click(form, "btnExport");
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(Boxes, QStringList{QStringLiteral("Waarschuwing: Geen velden geselecteerd voor export")});
        EXPECT_TRUE(Filters.isEmpty());
        EXPECT_TRUE(Child<QPushButton>(form, "btnExport")->isEnabled());
        form.reject();
      });
  EXPECT_FALSE(QFile::exists(ChosenFile));
}

// The header holds the grid's titles, quoted where the separator or a quote
// is in them; the values stay as they are; the dataset is back on its row.
TEST_F(ExportDatasetFormTest, CsvFileHoldsTheChosenColumnsAndTheDatasetReturnsToItsRow)
{
  // Puts the dataset on a row other than the first, so the test can check that the export moves it
  // back afterwards.
  FDataSet.SetRecNo(2);
  Export(
      [](TfrmExportDatasetToXInterface &form)
      {
        Select(form, "lbSource", {QStringLiteral("Naam; voluit")});
        Click(form, "btnAddToExport");
        Select(form, "lbSource", {QStringLiteral("Plaats")});
        Click(form, "btnAddToExport");
        Click(form, "btnExport");
        EXPECT_EQ(form.result(), QDialog::Accepted);
        // Three records give a refresh step of 3/100 = 0, raised to the minimum of 5.
        EXPECT_EQ(form.LastRefreshStep(), 5);
      });
  // The header is on by default; a title or value holding ';' is quoted and inner quotes are
  // doubled, so de "Boer" becomes "de ""Boer""", while "=1+1" is written unchanged.
  EXPECT_EQ(CsvLines(ChosenFile),
            (QStringList{QStringLiteral("\"Naam; voluit\";Plaats"), QStringLiteral("Dekker;Zwolle"),
                         QStringLiteral("\"de \"\"Boer\"\"\";\"Ede; Gld\""), QStringLiteral("=1+1;Arnhem")}));
  EXPECT_EQ(FDataSet.RecNo(), 2);
  // The only box says the export is done, with the rows and the file.
  EXPECT_EQ(Boxes, QStringList{QStringLiteral("Informatie: 3 regels geëxporteerd naar \"%1\".")
                                   .arg(QDir::toNativeSeparators(ChosenFile))});
}

// Excel: dates as date cells, an empty date as an empty cell, a text that
// looks like a formula as that text.
TEST_F(ExportDatasetFormTest, ExcelFileHoldsDatesAndTexts)
{
  ChosenFile = FDir.filePath(QStringLiteral("export.xlsx"));
  Export(
      [](TfrmExportDatasetToXInterface &form)
      {
        auto *type = Child<QComboBox>(form, "cbExportType");
        // setCurrentIndex does not emit activated, so the signal is emitted by hand to make the
        // window switch to Excel and hide the separator.
        type->setCurrentIndex(1);
        emit type->activated(1);
        EXPECT_FALSE(Child<QLineEdit>(form, "edSeparator")->isVisible());
        Select(form, "lbSource", {QStringLiteral("Naam; voluit"), QStringLiteral("Geboren")});
        Click(form, "btnAddToExport");
        Click(form, "btnExport");
      });
  ASSERT_EQ(Filters.size(), 1);
  // Only the start is checked, because the filter text goes on after the .xlsx entry.
  EXPECT_TRUE(Filters.first().startsWith(QStringLiteral("Excel werkmap (2007 en hoger) bestanden|*.xlsx")));
  // The type is stored in upper case, whatever case was read earlier.
  EXPECT_EQ(Stored(QStringLiteral("ExportType")), QStringLiteral("XLS"));
  TXLSDataInterface data;
  data.SetFileName(ChosenFile);
  data.SetHeaderRowCount(1);
  // Reads the file back with its first row as column names, which must be the grid's titles.
  data.SetFieldNamesInFirstRow(true);
  ASSERT_TRUE(data.OpenRead());
  ASSERT_EQ(data.Fields().GetCount(), 2);
  EXPECT_EQ(data.Fields().GetItem(0)->Name(), QStringLiteral("Naam; voluit"));
  EXPECT_EQ(data.Fields().GetItem(1)->Name(), QStringLiteral("Geboren"));
  QList<QVariantList> rows;
  for (data.First(); !data.Eof(); data.Next())
    rows << QVariantList{data.Fields().GetItem(0)->GetValue(), data.Fields().GetItem(1)->GetValue()};
  ASSERT_EQ(rows.size(), 3);
  EXPECT_EQ(rows[0][1], QVariant(QDate(1980, 5, 17)));
  EXPECT_EQ(rows[1][0].toString(), QStringLiteral("de \"Boer\""));
  // The null date of row 2 reads back as an empty value.
  EXPECT_TRUE(rows[1][1].toString().isEmpty());
  EXPECT_EQ(rows[2][0], QVariant(QStringLiteral("=1+1")));
  EXPECT_EQ(rows[2][1], QVariant(QDate(2001, 1, 2)));
}

TEST_F(ExportDatasetFormTest, ProgressRefreshesAfterAHundredthOfTheRecordsButAtLeastFive)
{
  // The step is records/100 with a minimum of 5: 499 gives 4, raised to 5; 1000 gives 10; 10000
  // gives 100.
  const std::pair<int, int> cases[] = {{0, 5}, {250, 5}, {499, 5}, {1000, 10}, {10000, 100}};
  for (const auto &[records, step] : cases)
    EXPECT_EQ(TfrmExportDatasetToXInterface::RefreshStep(records), step) << records;

  FDataSet.Close();
  FDataSet.ClearRows();
  for (int i = 1; i <= 10000; ++i)
    FDataSet.AppendRow({i, QStringLiteral("Naam %1").arg(i), QStringLiteral("Plaats"), QVariant()});
  FDataSet.Open();
  // A reload gives the grid's columns their field names again.
  FGrid->SetupColumn(QStringLiteral("Name"), QStringLiteral("Naam; voluit"), true, -1);
  // Mid-dataset position that the 10000-row export must move back to.
  FDataSet.SetRecNo(4321);
  Export(
      [](TfrmExportDatasetToXInterface &form)
      {
        Select(form, "lbSource", {QStringLiteral("Naam; voluit")});
        Click(form, "btnAddToExport");
        Click(form, "btnExport");
        EXPECT_EQ(form.LastRefreshStep(), 100);
        // The bar ends at the record count.
        EXPECT_EQ(Child<QProgressBar>(form, "pbExport")->value(), 10000);
      });
  const QStringList lines = CsvLines(ChosenFile);
  // 10001 lines: one header line plus 10000 rows.
  ASSERT_EQ(lines.size(), 10001);
  EXPECT_EQ(lines.last(), QStringLiteral("Naam 10000"));
  EXPECT_EQ(FDataSet.RecNo(), 4321);
  EXPECT_EQ(Boxes, QStringList{QStringLiteral("Informatie: 10000 regels geëxporteerd naar \"%1\".")
                                   .arg(QDir::toNativeSeparators(ChosenFile))});
}

} // namespace export_dataset_form_test
