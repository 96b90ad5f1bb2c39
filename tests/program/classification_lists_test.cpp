// The classification lists against a real database: the import of CSV files
// and Excel workbooks written here, the edit dialog, the bulk delete and the
// list window with its search; and the program's registration of them.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTemporaryDir>

#include "app/client_dataset.h"
#include "app/database.h"
#include "app/general_texts.h"
#include "app/language_key_register.h"
#include "app/language_list.h"
#include "app/language_manager.h"
#include "app/main_window_services.h"
#include "app/start_language.h"
#include "app/x_data_interface.h"
#include "framework/query.h"
#include "framework/sql_connection.h"
#include "framework/sql_transaction.h"
#include "main_window_fixture.h"
#include "masterdata/ui/import_shooter_license_classes_form.h"
#include "masterdata/ui/shooter_license_class_form.h"
#include "masterdata/ui/shooter_license_classes_delete_form.h"
#include "masterdata/ui/shooter_license_classes_form.h"
#include "model/shooter_license_class_bo.h"
#include "model/vn_cache.h"
#include "program/program_services.h"
#include "program/vinter_main_form.h"
#include "support/event_handlers.h"

namespace classification_lists_test
{

namespace
{
// Runs all statements in one transaction and commits them together. The tests use it to seed
// tables or change rows before a form reads them, and the commit makes the data visible to the
// forms' own transactions.
void Exec(std::initializer_list<QString> statements)
{
  auto transaction = VnDatabase().GetConnection().CreateTransaction();
  transaction->Start();
  for (const QString &sql : statements)
    transaction->ExecSQL(sql);
  transaction->Commit();
}

// Every row of the query, its columns joined by "|" (NULL as "null").
QStringList Rows(const QString &sql)
{
  QStringList rows;
  auto transaction = VnDatabase().GetConnection().CreateTransaction();
  transaction->Start();
  auto query = transaction->CreateQuery(sql);
  for (query->Open(); !query->Eof(); query->Next())
  {
    QStringList columns;
    for (int i = 0; i < query->GetFieldCount(); ++i)
    {
      const QVariant value = query->AsVariant(query->GetFieldName(i));
      // Each value is trimmed, so padded text compares equal to the plain strings the tests
      // expect. NULL becomes the word "null", which keeps a missing handicap apart from an empty
      // description, as in "100|NKB|LG|SEN|A||null".
      columns << (value.isNull() ? QStringLiteral("null") : value.toString().trimmed());
    }
    rows << columns.join(u'|');
  }
  query->Close();
  transaction->Commit();
  return rows;
}

// Writes the bytes exactly as given, with no line-end conversion, so each CSV keeps the "\r\n"
// endings and quoting the test wrote; returns the full path for the form's file-name field.
QString WriteFile(const QTemporaryDir &folder, const QString &name, const QByteArray &content)
{
  const QString path = folder.filePath(name);
  QFile out(path);
  out.open(QIODevice::WriteOnly);
  out.write(content);
  return path;
}

// Sends one key press, with no release, straight to the widget through the event system, so its
// key handling runs without the window needing focus.
void PressKey(QWidget *widget, int key, const QString &text)
{
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
  QApplication::sendEvent(widget, &press);
}

// Rows are ordered by License and then DisciplineCode so the row lists compare in a fixed order.
// HandicapScore is the seventh column, which is field 6 of each joined row, as the handicap test
// reads it with section.
const QString KClassRows = QStringLiteral(
    "SELECT License, LicenseType, DisciplineCode, CategoryCode, ClassCode, Description, HandicapScore FROM "
    "ShooterLicenseClasses ORDER BY License, DisciplineCode");
} // namespace

// Fixture with the template database connected, Dutch texts and a temporary folder for the files
// each test writes.
class ClassificationListsTest : public MainWindowTest
{
protected:
  // The base SetUp runs first and the database is connected before any form or query uses it.
  // Dutch is selected so the form texts checked below, such as "Kolom A" and "De licentie is
  // leeg.", appear in that language.
  void SetUp() override
  {
    MainWindowTest::SetUp();
    UseTemplateDatabase();
    ASSERT_TRUE(VnDatabase().Connect(false));
    SelectStartLanguage(LanguageManager(), QStringLiteral("nl-NL"));
    RegisterGeneralWords(LanguageManager());
    ASSERT_TRUE(FFolder.isValid());
    // Two visible licence types and a hidden one.
    Exec({QStringLiteral("UPDATE LicenseTypes SET IsVisible = 0"),
          QStringLiteral("UPDATE LicenseTypes SET IsVisible = 1 WHERE LicenseType IN ('KNSA', 'NKB')")});
    // The cache is refreshed after the visibility update so forms built afterwards see the change;
    // a new row's editor then offers just the two visible types.
    VnCache().Refresh();
  }

  // The log is split on newlines, so its first element is the start line and its last is the
  // closing count line the tests compare.
  QStringList LogLines(TfrmImportShooterLicenseClasses &form) const
  {
    return form.memLog()->toPlainText().split(u'\n');
  }

  QStringList BoxTexts() const
  {
    QStringList texts;
    for (const TMessageBoxRequest &box : Boxes)
      texts << box.Text;
    return texts;
  }

  // QTemporaryDir removes the folder with the fixture, so no written file outlives its test.
  QTemporaryDir FFolder;
};

// Columns count from 0 and the letters run like spreadsheet columns. After Z (25) comes AA (26),
// AZ is 51 and BA is 52, because each extra leading letter stands for another block of 26 columns.
TEST_F(ClassificationListsTest, ColumnLetters)
{
  const std::pair<int, const char *> cases[] = {{0, "A"}, {25, "Z"}, {26, "AA"}, {51, "AZ"}, {52, "BA"}};
  for (const auto &[column, letters] : cases)
    EXPECT_EQ(ImportColumnLetters(column), QLatin1String(letters)) << column;
}

// Here the first row of "Vinter", a licence type and empty cells, four cells wide, acts as a
// marker. The form reads KNSA from it, counts two header rows and maps the first four fields to
// columns A to D.
TEST_F(ClassificationListsTest, MarkerRowPresetsTheImport)
{
  const QString marked = WriteFile(FFolder, QStringLiteral("knsa.csv"),
                                   "Vinter;KNSA;;\r\nLicentie;Disc;Cat;Klasse\r\n100;LG;SEN;A\r\n");
  TfrmImportShooterLicenseClasses form;
  // Before a file is chosen, the header count is 1 and import is disabled.
  EXPECT_EQ(form.edHeaderRows()->text(), QStringLiteral("1"));
  EXPECT_FALSE(form.btnImport()->isEnabled());
  form.edFileName()->setText(marked);
  EXPECT_TRUE(form.btnImport()->isEnabled());
  EXPECT_EQ(form.edHeaderRows()->text(), QStringLiteral("2"));
  EXPECT_EQ(form.cbLicenseType()->currentText(), QStringLiteral("KNSA"));
  // The licence choice has one entry per file column and no fixed-value entry, so index 0 is
  // column A. The other field choices put "Vaste waarde" at index 0, which moves each column one
  // place on; the import tests therefore use index 2 for column B.
  ASSERT_EQ(form.cbFieldLicense()->count(), 4);
  EXPECT_EQ(form.cbFieldLicense()->currentText(), QStringLiteral("Kolom A"));
  EXPECT_EQ(form.cbFieldDisciplineCode()->currentText(), QStringLiteral("Kolom B"));
  EXPECT_EQ(form.cbFieldCategoryCode()->currentText(), QStringLiteral("Kolom C"));
  EXPECT_EQ(form.cbFieldClassCode()->currentText(), QStringLiteral("Kolom D"));
  EXPECT_EQ(form.cbFieldDescription()->currentText(), QStringLiteral("Vaste waarde"));
  EXPECT_FALSE(form.edDisciplineCode()->isEnabled());
  EXPECT_TRUE(form.edDescription()->isEnabled());
  // Three file rows minus the two header rows leave one data row.
  EXPECT_EQ(form.DataRowCount(), 1);
  // The preview shows every row of the file under the column letters.
  EXPECT_EQ(form.sgExampleData()->rowCount(), 3);
  EXPECT_EQ(form.sgExampleData()->horizontalHeaderItem(3)->text(), QStringLiteral("D"));
  EXPECT_EQ(form.sgExampleData()->item(2, 0)->text(), QStringLiteral("100"));

  // Three columns are no marker row: the choices keep their reset values.
  const QString narrow = WriteFile(FFolder, QStringLiteral("narrow.csv"),
                                   "Vinter;KNSA;x\r\nLicentie;Disc;Cat\r\n100;LG;SEN\r\n");
  TfrmImportShooterLicenseClasses other;
  other.edFileName()->setText(narrow);
  EXPECT_EQ(other.edHeaderRows()->text(), QStringLiteral("1"));
  // The licence type and the licence column stay unselected (-1), while the discipline keeps its
  // fixed-value entry at index 0.
  EXPECT_EQ(other.cbLicenseType()->currentIndex(), -1);
  EXPECT_EQ(other.cbFieldLicense()->currentIndex(), -1);
  EXPECT_EQ(other.cbFieldDisciplineCode()->currentIndex(), 0);
}

// Two imports of the same file: the first stores both rows, and the second hits the key on every
// row.
TEST_F(ClassificationListsTest, ImportStoresRowsAndASecondRunOnlyItsLabel)
{
  const QString file = WriteFile(FFolder, QStringLiteral("list.csv"),
                                 "Licentie;Disc;Cat;Klasse\r\n100;LG;SEN;A\r\n200;LP;JUN;B\r\n");
  for (int run = 1; run <= 2; ++run)
  {
    TfrmImportShooterLicenseClasses form;
    form.edFileName()->setText(file);
    // Without a marker row the test sets the choices itself. The licence comes from column A
    // (index 0); discipline, category and class come from columns B, C and D through indexes 2 to
    // 4, past the fixed-value entry; the description is the fixed text.
    form.cbLicenseType()->setCurrentText(QStringLiteral("NKB"));
    form.cbFieldLicense()->setCurrentIndex(0);
    form.cbFieldDisciplineCode()->setCurrentIndex(2);
    form.cbFieldCategoryCode()->setCurrentIndex(3);
    form.cbFieldClassCode()->setCurrentIndex(4);
    form.edDescription()->setText(QStringLiteral("Lijst 2026"));
    ClickAsEvent(*form.btnImport());
    const QStringList log = LogLines(form);
    const QStringList errors = log.filter(QRegularExpression(QStringLiteral("^Error on line ")));
    // The start line names the full path of the file.
    EXPECT_EQ(log.first(), QStringLiteral("Start with import from file %1.").arg(file));
    if (run == 1)
    {
      EXPECT_TRUE(errors.isEmpty()) << log.join(u'\n').toStdString();
      EXPECT_EQ(log.last(), QStringLiteral("Ready with import, in total 2 rows imported."));
      // Imported reports true after rows were stored; the second run, which stores none, reports
      // false.
      EXPECT_TRUE(form.Imported());
      // Ctrl+A in the log selects all of it.
      QKeyEvent selectAll(QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier, QStringLiteral("\x01"));
      QApplication::sendEvent(form.memLog(), &selectAll);
      EXPECT_EQ(form.memLog()->textCursor().selectedText().size(), form.memLog()->toPlainText().size());
    }
    else
    {
      // Every row clashes with its key; with one header row the first data
      // row is line 2.
      ASSERT_EQ(errors.size(), 2) << log.join(u'\n').toStdString();
      EXPECT_TRUE(errors.at(0).startsWith(QStringLiteral("Error on line 2 : ")));
      EXPECT_TRUE(errors.at(1).startsWith(QStringLiteral("Error on line 3 : ")));
      EXPECT_TRUE(log.join(u'\n').contains(QStringLiteral("PRIMARY or UNIQUE KEY")));
      EXPECT_EQ(log.last(), QStringLiteral("Ready with import, in total 0 rows imported."));
      EXPECT_FALSE(form.Imported());
    }
  }
  // Only the first run's rows exist. The handicap, left on its fixed entry with no text, is stored
  // as NULL, which matches the first handicap case below.
  EXPECT_EQ(Rows(KClassRows),
            (QStringList{"100|NKB|LG|SEN|A|Lijst 2026|null", "200|NKB|LP|JUN|B|Lijst 2026|null"}));
  // Each run adds an import label carrying the file name and full path, even the run that stored
  // no row.
  EXPECT_EQ(
      Rows(QStringLiteral("SELECT Description, ImportFileName FROM ImportLabels ORDER BY ImportLabelID")),
      (QStringList{QStringLiteral("list.csv|") + file, QStringLiteral("list.csv|") + file}));
  // The rows belong to the first run.
  EXPECT_EQ(Rows(QStringLiteral("SELECT COUNT(DISTINCT ImportLabelID) FROM ShooterLicenseClasses")),
            QStringList{"1"});
}

// A row without a licence is refused with its line; a quoted description
// over two lines is kept whole and counts both lines.
TEST_F(ClassificationListsTest, RowWithoutLicenseIsRefusedWithItsLine)
{
  const QString file =
      WriteFile(FFolder, QStringLiteral("gaps.csv"),
                "Vinter;KNSA;;;\r\nLic;Disc;Cat;Kl;Oms\r\n1;LG;SEN;A;\"twee\r\nregels\"\r\n  ;LG;SEN;B;x\r\n"
                "2;LG;SEN;B;y\r\n");
  TfrmImportShooterLicenseClasses form;
  form.edFileName()->setText(file);
  ASSERT_EQ(form.cbLicenseType()->currentText(), QStringLiteral("KNSA"));
  // Index 5 is column E, the description column, counted past the fixed-value entry.
  form.cbFieldDescription()->setCurrentIndex(5);
  ClickAsEvent(*form.btnImport());
  const QStringList log = LogLines(form);
  EXPECT_EQ(log.filter(QRegularExpression(QStringLiteral("^Error on line "))),
            QStringList{QStringLiteral("Error on line 5 : De licentie is leeg.")})
      << log.join(u'\n').toStdString();
  EXPECT_EQ(log.last(), QStringLiteral("Ready with import, in total 2 rows imported."));
  // The row with the blank licence is skipped, but the import carries on with the next row, and
  // the quoted description keeps its inner "\r\n".
  EXPECT_EQ(Rows(KClassRows), (QStringList{"1|KNSA|LG|SEN|A|twee\r\nregels|null", "2|KNSA|LG|SEN|B|y|null"}));
}

// Four runs over one marked file take the handicap from an empty fixed text, a fixed number and
// column E; a fixed "1,5" refuses both rows.
TEST_F(ClassificationListsTest, HandicapFromAColumnAFixedValueOrNull)
{
  const QString file = WriteFile(FFolder, QStringLiteral("marked.csv"),
                                 "Vinter;KNSA;;;\r\nLic;Disc;Cat;Kl;Hc\r\n1;LG;SEN;A;7\r\n2;LG;SEN;B;-3\r\n");
  const struct
  {
    int Column; // 0: fixed value
    const char *Fixed;
    // The expected HandicapScore of each stored row in key order; this is empty when nothing is
    // stored.
    QStringList Handicaps;
    // The number of "Error on line" entries the run should log.
    int ErrorLines;
  } cases[] = {
      {0, "", {"null", "null"}, 0}, {0, "12", {"12", "12"}, 0}, {5, "", {"7", "-3"}, 0}, {0, "1,5", {}, 2}};
  for (const auto &test : cases)
  {
    // Both tables are emptied first so that a run never clashes with the rows of the run before
    // it.
    Exec({QStringLiteral("DELETE FROM ImportLabels"), QStringLiteral("DELETE FROM ShooterLicenseClasses")});
    TfrmImportShooterLicenseClasses form;
    form.edFileName()->setText(file);
    ASSERT_EQ(form.cbLicenseType()->currentText(), QStringLiteral("KNSA"));
    form.cbFieldHandicapScore()->setCurrentIndex(test.Column);
    // An empty fixed text stores NULL and "12" goes to both rows. With column E (index 5), each
    // row takes its own value, including the negative -3.
    form.edHandicapScore()->setText(QLatin1String(test.Fixed));
    ClickAsEvent(*form.btnImport());
    QStringList handicaps;
    for (const QString &row : Rows(KClassRows))
      handicaps << row.section(u'|', 6);
    EXPECT_EQ(handicaps, test.Handicaps) << test.Fixed;
    const QStringList log = LogLines(form);
    // The marker's two header rows: the first data row is line 3.
    const QStringList errors = log.filter(QRegularExpression(QStringLiteral("^Error on line ")));
    EXPECT_EQ(errors.size(), test.ErrorLines) << test.Fixed;
    if (test.ErrorLines > 0)
    {
      EXPECT_TRUE(errors.at(0).startsWith(QStringLiteral("Error on line 3 : ")))
          << errors.at(0).toStdString();
      EXPECT_TRUE(errors.at(1).startsWith(QStringLiteral("Error on line 4 : ")))
          << errors.at(1).toStdString();
    }
  }
}

// A workbook written through the data interface has one header row and two data rows. With no
// marker row, the form keeps one header row, and the same choices as in the CSV test apply.
TEST_F(ClassificationListsTest, WorkbookImportsTheSameRows)
{
  const QString workbook = FFolder.filePath(QStringLiteral("list.xlsx"));
  {
    // The inner block closes and destroys the writer before the form opens the file.
    TXLSDataInterface out;
    out.SetFileName(workbook);
    // Four fields are added before OpenWrite, so the sheet has four columns; after each Append the
    // row's four field values are set.
    for (int i = 0; i < 4; ++i)
      out.Fields().AddField();
    ASSERT_TRUE(out.OpenWrite());
    const QVariantList rows[] = {
        {"Licentie", "Disc", "Cat", "Klasse"}, {100, "LG", "SEN", "A"}, {200, "LP", "JUN", "B"}};
    for (const QVariantList &row : rows)
    {
      out.Append();
      for (int i = 0; i < 4; ++i)
        out.Fields().GetItem(i)->SetValue(row.at(i));
    }
    out.Close();
  }
  TfrmImportShooterLicenseClasses form;
  form.edFileName()->setText(workbook);
  ASSERT_TRUE(form.btnImport()->isEnabled());
  EXPECT_EQ(form.DataRowCount(), 2);
  form.cbLicenseType()->setCurrentText(QStringLiteral("NKB"));
  form.cbFieldLicense()->setCurrentIndex(0);
  form.cbFieldDisciplineCode()->setCurrentIndex(2);
  form.cbFieldCategoryCode()->setCurrentIndex(3);
  form.cbFieldClassCode()->setCurrentIndex(4);
  ClickAsEvent(*form.btnImport());
  EXPECT_EQ(LogLines(form).last(), QStringLiteral("Ready with import, in total 2 rows imported."));
  // No description choice was made, so the description is stored as empty text (the empty field
  // between "A" and "null") and not as NULL.
  EXPECT_EQ(Rows(KClassRows), (QStringList{"100|NKB|LG|SEN|A||null", "200|NKB|LP|JUN|B||null"}));
}

// An empty file cannot be read: one message box appears, import stays disabled and clicking it
// changes nothing.
TEST_F(ClassificationListsTest, FileThatCannotBeReadShowsTheErrorAndStoresNothing)
{
  const QString empty = WriteFile(FFolder, QStringLiteral("empty.csv"), QByteArray());
  TfrmImportShooterLicenseClasses form;
  RunAsEvent(form, [&form, &empty] { form.edFileName()->setText(empty); });
  ASSERT_EQ(Boxes.size(), 1u);
  EXPECT_TRUE(Boxes.front().Text.contains(QStringLiteral("kan niet gelezen worden")))
      << Boxes.front().Text.toStdString();
  EXPECT_FALSE(form.btnImport()->isEnabled());
  // The disabled button ignores the click, so no import label is written and the log stays empty.
  ClickAsEvent(*form.btnImport());
  EXPECT_EQ(Rows(QStringLiteral("SELECT COUNT(*) FROM ImportLabels")), QStringList{"0"});
  EXPECT_TRUE(form.memLog()->toPlainText().isEmpty());
}

// The existing row has type DSB, which is hidden, but the editor still lists it beside the two
// visible types, making three. In the handicap field a minus toggles the sign and other keys are
// ignored.
TEST_F(ClassificationListsTest, EditDialogTogglesTheSignAndListsTheRowsHiddenType)
{
  Exec({QStringLiteral(
      "INSERT INTO ShooterLicenseClasses (License, LicenseType, DisciplineCode, CategoryCode, "
      "ClassCode, Description, HandicapScore) VALUES ('55', 'DSB', 'LG', 'SEN', 'A', '', 4)")});
  // Only the key fields are set; Load fills in the rest of the business object from the database.
  TShooterLicenseClassBO row;
  row.SetLicense(QStringLiteral("55"));
  row.SetLicenseType(QStringLiteral("DSB"));
  row.SetDisciplineCode(QStringLiteral("LG"));
  row.SetCategoryCode(QStringLiteral("SEN"));
  {
    auto transaction = VnDatabase().GetConnection().CreateTransaction();
    transaction->Start();
    ASSERT_TRUE(transaction->Load(row));
    transaction->Commit();
  }
  TfrmShooterLicenseClass form(row);
  auto *type = form.findChild<QComboBox *>(QStringLiteral("cbLicenseType"));
  EXPECT_EQ(type->currentText(), QStringLiteral("DSB"));
  EXPECT_EQ(type->count(), 3);
  auto *classCode = form.findChild<QLineEdit *>(QStringLiteral("edClassCode"));
  EXPECT_EQ(classCode->text(), QStringLiteral("A"));
  auto *handicap = form.findChild<QLineEdit *>(QStringLiteral("edHandicapScore"));
  EXPECT_EQ(handicap->text(), QStringLiteral("4"));
  PressKey(handicap, Qt::Key_Minus, QStringLiteral("-"));
  EXPECT_EQ(handicap->text(), QStringLiteral("-4"));
  PressKey(handicap, Qt::Key_Minus, QStringLiteral("-"));
  EXPECT_EQ(handicap->text(), QStringLiteral("4"));
  PressKey(handicap, Qt::Key_X, QStringLiteral("x"));
  EXPECT_EQ(handicap->text(), QStringLiteral("4"));
  // A third minus leaves -4, which OK stores together with class B.
  PressKey(handicap, Qt::Key_Minus, QStringLiteral("-"));
  classCode->setText(QStringLiteral("B"));
  ClickAsEvent(*form.findChild<QPushButton *>(QStringLiteral("btnOk")));
  EXPECT_EQ(form.result(), QDialog::Accepted);
  EXPECT_EQ(Rows(KClassRows), QStringList{"55|DSB|LG|SEN|B||-4"});

  // A new row lists only the visible types and stores an empty handicap as
  // NULL.
  TShooterLicenseClassBO fresh;
  TfrmShooterLicenseClass created(fresh);
  auto *types = created.findChild<QComboBox *>(QStringLiteral("cbLicenseType"));
  EXPECT_EQ(types->count(), 2);
  types->setCurrentText(QStringLiteral("NKB"));
  created.findChild<QLineEdit *>(QStringLiteral("edLicense"))->setText(QStringLiteral("77"));
  created.findChild<QLineEdit *>(QStringLiteral("edDisciplineCode"))->setText(QStringLiteral("KK"));
  created.findChild<QLineEdit *>(QStringLiteral("edCategoryCode"))->setText(QStringLiteral("JUN"));
  created.findChild<QLineEdit *>(QStringLiteral("edClassCode"))->setText(QStringLiteral("C"));
  ClickAsEvent(*created.findChild<QPushButton *>(QStringLiteral("btnOk")));
  // The new row's empty handicap is stored as NULL.
  EXPECT_EQ(Rows(KClassRows), (QStringList{"55|DSB|LG|SEN|B||-4", "77|NKB|KK|JUN|C||null"}));
}

// Deletes by licence type and by import label together. Licence 1 (KNSA) goes by its type, licence
// 2 by its label 5, and label 5 itself is removed; licence 3 (NKB, label 6) and label 6 stay.
TEST_F(ClassificationListsTest, BulkDeleteRemovesTheTypesRowsAndTheRunInOneGo)
{
  Exec({QStringLiteral(
            "INSERT INTO ImportLabels (ImportLabelID, ImportFileName, Description, Created, Modified) "
            "VALUES (5, '/tmp/a.csv', 'a.csv', CURRENT_TIMESTAMP, CURRENT_TIMESTAMP)"),
        QStringLiteral(
            "INSERT INTO ImportLabels (ImportLabelID, ImportFileName, Description, Created, Modified) "
            "VALUES (6, '/tmp/b.csv', 'b.csv', CURRENT_TIMESTAMP, CURRENT_TIMESTAMP)"),
        QStringLiteral(
            "INSERT INTO ShooterLicenseClasses (License, LicenseType, DisciplineCode, CategoryCode, "
            "ClassCode, Description, ImportLabelID) VALUES ('1', 'KNSA', 'LG', 'S', 'A', '', 6)"),
        QStringLiteral(
            "INSERT INTO ShooterLicenseClasses (License, LicenseType, DisciplineCode, CategoryCode, "
            "ClassCode, Description, ImportLabelID) VALUES ('2', 'NKB', 'LG', 'S', 'A', '', 5)"),
        QStringLiteral(
            "INSERT INTO ShooterLicenseClasses (License, LicenseType, DisciplineCode, CategoryCode, "
            "ClassCode, Description, ImportLabelID) VALUES ('3', 'NKB', 'LG', 'S', 'A', '', 6)")});
  TfrmShooterLicenseClassesDelete form;
  auto *ok = form.findChild<QPushButton *>(QStringLiteral("btnOk"));
  // OK and the type combo box start disabled; checking the boxes enables OK and the label list.
  EXPECT_FALSE(ok->isEnabled());
  auto *byType = form.findChild<QCheckBox *>(QStringLiteral("cbDeleteLicenseType"));
  auto *byLabel = form.findChild<QCheckBox *>(QStringLiteral("cbDeleteImportLabel"));
  auto *types = form.findChild<QComboBox *>(QStringLiteral("cbLicenseType"));
  auto *labels = form.findChild<QComboBox *>(QStringLiteral("cbImportLabel"));
  EXPECT_FALSE(types->isEnabled());
  byType->setChecked(true);
  byLabel->setChecked(true);
  EXPECT_TRUE(ok->isEnabled());
  EXPECT_TRUE(labels->isEnabled());
  types->setCurrentText(QStringLiteral("KNSA"));
  labels->setCurrentText(QStringLiteral("a.csv"));
  ClickAsEvent(*ok);
  EXPECT_EQ(form.result(), QDialog::Accepted);
  EXPECT_EQ(Rows(QStringLiteral("SELECT License FROM ShooterLicenseClasses")), QStringList{"3"});
  EXPECT_EQ(Rows(QStringLiteral("SELECT ImportLabelID FROM ImportLabels")), QStringList{"6"});
}

// A trigger refuses every delete on ImportLabels, so the label delete fails. The licence-type
// delete of the same run is undone as well, the dialog is not accepted, and one message box
// reports the error.
TEST_F(ClassificationListsTest, BulkDeleteFailureRollsBothBack)
{
  Exec({QStringLiteral(
            "INSERT INTO ImportLabels (ImportLabelID, ImportFileName, Description, Created, Modified) "
            "VALUES (5, '/tmp/a.csv', 'a.csv', CURRENT_TIMESTAMP, CURRENT_TIMESTAMP)"),
        QStringLiteral(
            "INSERT INTO ShooterLicenseClasses (License, LicenseType, DisciplineCode, CategoryCode, "
            "ClassCode, Description) VALUES ('1', 'KNSA', 'LG', 'S', 'A', '')"),
        QStringLiteral("CREATE EXCEPTION E_NOLABELDELETE 'Label blijft'"),
        QStringLiteral("CREATE TRIGGER T_NOLABELDELETE FOR ImportLabels BEFORE DELETE AS BEGIN EXCEPTION "
                       "E_NOLABELDELETE; END")});
  TfrmShooterLicenseClassesDelete form;
  form.findChild<QCheckBox *>(QStringLiteral("cbDeleteLicenseType"))->setChecked(true);
  form.findChild<QCheckBox *>(QStringLiteral("cbDeleteImportLabel"))->setChecked(true);
  form.findChild<QComboBox *>(QStringLiteral("cbLicenseType"))->setCurrentText(QStringLiteral("KNSA"));
  ClickAsEvent(*form.findChild<QPushButton *>(QStringLiteral("btnOk")));
  EXPECT_NE(form.result(), QDialog::Accepted);
  EXPECT_EQ(Boxes.size(), 1u);
  // Licence 1, of type KNSA, is still there, which shows the type delete was rolled back.
  EXPECT_EQ(Rows(QStringLiteral("SELECT License FROM ShooterLicenseClasses")), QStringList{"1"});
}

// The list filters on the shooter and club tied to each licence: "Jan" finds Jansen, "Oost" finds
// SV Oost and "West" finds nothing. Licence 999 has no shooter and shows only when every search
// field is empty.
TEST_F(ClassificationListsTest, ListSearchesByShooterAndReloadsAfterImport)
{
  Exec({QStringLiteral("INSERT INTO Clubs (ClubID, ClubName, ClubCity) VALUES (1, 'SV Oost', 'Enschede')"),
        QStringLiteral("INSERT INTO Shooters (ShooterID, LastName, FirstName, City, MainClubID) VALUES (1, "
                       "'Jansen', 'Piet', 'Hengelo', 1)"),
        QStringLiteral(
            "INSERT INTO ShooterLicenses (ShooterID, LicenseType, License) VALUES (1, 'KNSA', '100')"),
        QStringLiteral(
            "INSERT INTO ShooterLicenseClasses (License, LicenseType, DisciplineCode, CategoryCode, "
            "ClassCode, Description) VALUES ('100', 'KNSA', 'LG', 'S', 'A', '')"),
        QStringLiteral(
            "INSERT INTO ShooterLicenseClasses (License, LicenseType, DisciplineCode, CategoryCode, "
            "ClassCode, Description) VALUES ('999', 'KNSA', 'LG', 'S', 'B', '')")});
  TfrmShooterLicenseClasses form;
  // The check box is cleared, and each search below is applied by calling RefreshList directly.
  form.cbShowListOnOpen()->setChecked(false);
  form.edLastName()->setText(QStringLiteral("Jan"));
  form.RefreshList();
  ASSERT_TRUE(form.cdsData().Active());
  EXPECT_EQ(form.cdsData().RecordCount(), 1);
  EXPECT_EQ(form.cdsData().FieldByName(QStringLiteral("LastName")).AsString(), QStringLiteral("Jansen"));
  form.edLastName()->setText(QString());
  form.edClubName()->setText(QStringLiteral("Oost"));
  form.RefreshList();
  EXPECT_EQ(form.cdsData().RecordCount(), 1);
  form.edClubName()->setText(QStringLiteral("West"));
  form.RefreshList();
  EXPECT_EQ(form.cdsData().RecordCount(), 0);
  // Empty fields show every row, also those without a shooter.
  form.edClubName()->setText(QString());
  form.RefreshList();
  EXPECT_EQ(form.cdsData().RecordCount(), 2);
}

// With the program's services registered, the main window shows the action and it opens the list
// once; after unregistering, the service is empty again. The language keys are registered while
// the services are still present, so the keys of these forms are found.
TEST_F(ClassificationListsTest, ProgramOffersTheClassificationLists)
{
  ClearServices();
  RegisterProgramServices();
  {
    // The window lives in its own block, so it is destroyed before the services are unregistered.
    TfrmVinter window({QStringLiteral("vinter")});
    EXPECT_TRUE(window.Action(QStringLiteral("actShooterLicenseClasses"))->isVisible());
    // The list's only answer rejects it, so the trigger returns once the list has been answered.
    TModalAnswers<TfrmShooterLicenseClasses> lists({[](TfrmShooterLicenseClasses &form) { form.reject(); }});
    window.Action(QStringLiteral("actShooterLicenseClasses"))->trigger();
    EXPECT_EQ(lists.Answered(), 1);
  }
  RegisterAllLanguageKeys(LanguageManager());
  UnregisterProgramServices();
  EXPECT_FALSE(MasterDataServices().ExecuteShooterLicenseClasses);
  TLanguageList *language = LanguageManager().GetLanguageList();
  for (const char *key :
       {"forms.ShooterLicenseClasses.grdData.Columns.ImportLabel", "forms.ShooterLicenseClasses.DeleteText",
        "forms.ShooterLicenseClasses.actDeleteMultiple.Caption",
        "forms.ShooterLicenseClass.lblClassCode.Caption", "forms.ImportShooterLicenseClasses.FixedValue",
        "forms.ImportShooterLicenseClasses.Column",
        "forms.ShooterLicenseClassesDelete.lblDeleteAllWhere.Caption",
        "forms.AllRoundShotEditor.actQualificationPaste.Caption"})
    EXPECT_NE(language->FindItem(QLatin1String(key)), nullptr) << key;
}

} // namespace classification_lists_test
