// The data grids' export window as the program registers it: opened from the
// grid of a list window on a copy of the template database.

#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>

#include "app/client_dataset.h"
#include "app/database.h"
#include "app/general_texts.h"
#include "app/language_manager.h"
#include "app/registry_storage.h"
#include "app/start_language.h"
#include "app/ui/db_grid.h"
#include "app/ui/export_dataset_base_form.h"
#include "exchange/ui/export_dataset_form.h"
#include "framework/sql_connection.h"
#include "framework/sql_transaction.h"
#include "main_window_fixture.h"
#include "masterdata/ui/countries_form.h"
#include "program/program_services.h"
#include "support/event_handlers.h"

namespace exchange_forms_test
{

namespace
{
// Runs the statements in order in one transaction, committed only after the last one.
void Exec(std::initializer_list<QString> statements)
{
  auto transaction = VnDatabase().GetConnection().CreateTransaction();
  transaction->Start();
  for (const QString &sql : statements)
    transaction->ExecSQL(sql);
  transaction->Commit();
}

// Template database in Dutch. Unlike the other fixtures here, no competition is inserted.
class ExchangeFormsTest : public MainWindowTest
{
protected:
  void SetUp() override
  {
    MainWindowTest::SetUp();
    UseTemplateDatabase();
    ASSERT_TRUE(VnDatabase().Connect(false));
    SelectStartLanguage(LanguageManager(), QStringLiteral("nl-NL"));
    RegisterGeneralWords(LanguageManager());
  }
};
} // namespace

TEST_F(ExchangeFormsTest, TheCountryListsGridExportsItsRowsThroughTheRegisteredWindow)
{
  // Replaces every country with two rows. The second name contains a comma, and it appears
  // unquoted in the exported file.
  Exec({QStringLiteral("DELETE FROM Countries"),
        QStringLiteral("INSERT INTO Countries (CountryID, CountryName) VALUES ('BE', 'Belgie')"),
        QStringLiteral("INSERT INTO Countries (CountryID, CountryName) VALUES ('NL', 'Nederland, NL')")});
  QTemporaryDir dir;
  const QString fileName = dir.filePath(QStringLiteral("landen.csv"));
  // Replaces the file dialog with a fixed path in the temporary directory; the chooser is cleared
  // again at the end.
  TfrmExportDatasetToXInterface::SetFileChooser([&](QWidget *, const QString &, const QString &)
                                                { return fileName; });
  ClearServices();
  RegisterProgramServices();
  // The export window class is known only while the program's services are registered; it is gone
  // again after they are unregistered.
  ASSERT_TRUE(TfrmExportDatasetToXInterfaceBaseForm::HasWindowClass());

  QString registryPath;
  QString nameTitle;
  int recordBefore = 0;
  int recordAfter = 0;
  TModalAnswers<TfrmExportDatasetToXInterface> exportWindow(
      {[&](TfrmExportDatasetToXInterface &form)
       {
         // Selects only the source entry whose text matches the grid's title for CountryName. The
         // next two clicks add that field and export.
         auto *source = form.findChild<QListWidget *>(QStringLiteral("lbSource"));
         for (int i = 0; i < source->count(); ++i)
           source->item(i)->setSelected(source->item(i)->text() == nameTitle);
         ClickAsEvent(*form.findChild<QPushButton *>(QStringLiteral("btnAddToExport")));
         ClickAsEvent(*form.findChild<QPushButton *>(QStringLiteral("btnExport")));
         // Closes the window only when the export left it open.
         if (form.isVisible())
           form.reject();
       }});
  TModalAnswers<TfrmCountries> list(
      {[&](TfrmCountries &form)
       {
         TCvDBGrid &grid = *form.grdData();
         registryPath = grid.RegistryPath();
         nameTitle = grid.ColumnTitle(grid.FindColumn(QStringLiteral("CountryName")));
         // Puts the cursor on NL, the second row, so the check on recordAfter shows the export
         // left the position where it was.
         form.cdsData().Locate(QStringLiteral("CountryID"), {QStringLiteral("NL")});
         recordBefore = form.cdsData().RecNo();
         // The menu's aboutToShow signal is emitted by hand so the grid can set its items before
         // the check on the export entry.
         emit grid.PopupMenu()->aboutToShow();
         EXPECT_TRUE(grid.ExportMenuItem()->isEnabled());
         TriggerAsEvent(*grid.ExportMenuItem());
         recordAfter = form.cdsData().RecNo();
         form.reject();
       }});
  ShowCountries();
  ASSERT_EQ(list.Answered(), 1);
  ASSERT_EQ(exportWindow.Answered(), 1);
  // The only box says the export is done, and where the file went.
  ASSERT_EQ(Boxes.size(), 1u);
  EXPECT_EQ(Boxes[0].Caption, QStringLiteral("Informatie"));
  EXPECT_EQ(Boxes[0].Icon, TMessageBoxIcon::Information);
  // "2 regels" counts the two data rows; the path is shown with native separators.
  EXPECT_EQ(Boxes[0].Text, QStringLiteral("2 regels geëxporteerd naar \"%1\".")
                               .arg(QDir::toNativeSeparators(fileName)));
  EXPECT_FALSE(nameTitle.isEmpty());
  EXPECT_EQ(recordAfter, recordBefore);

  QFile file(fileName);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  // The file holds the column title as its header line, then one line per row, all ending in CRLF.
  EXPECT_EQ(QString::fromLatin1(file.readAll()),
            nameTitle + QStringLiteral("\r\nBelgie\r\nNederland, NL\r\n"));
  // The choice is kept under the grid's own key.
  EXPECT_EQ(
      TVnRegistryStorage(registryPath)
          .ReadString(QStringLiteral("ExportDatasetToXInterface"), QStringLiteral("ExportField0"), QString())
          .toUpper(),
      QStringLiteral("COUNTRYNAME"));

  UnregisterProgramServices();
  EXPECT_FALSE(TfrmExportDatasetToXInterfaceBaseForm::HasWindowClass());
  TfrmExportDatasetToXInterface::SetFileChooser({});
}

} // namespace exchange_forms_test
