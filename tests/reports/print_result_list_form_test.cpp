// The print dialog of the result list against a real database with an open
// competition: its views, its kept choices, its print road to the
// "Results" job and its state while and after printing.

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTreeWidget>

#include "model/result_view_bo.h"
#include "report_forms_fixture.h"
#include "reports/ui/print_result_list_form.h"
#include "scoring/ui/result_view_form.h"
#include "support/event_handlers.h"
#include "support/input_events.h"
#include "support/painted_state.h"

#include <QDialogButtonBox>
#include <QFileDialog>

#include "app/local_settings.h"
#include "app/ui/printer_setup_form.h"
#include "app/ui/printers.h"
#include "reportengine/ui/report_printer.h"

namespace print_result_list_form_test
{

namespace
{
class PrintResultListFormTest : public ReportFormsTest
{
protected:
  // Runs the main window's print of the result list with the answer.
  void RunDialog(const std::function<void(TfrmPrintResultList &)> &answer)
  {
    bool answered = false;
    AnswerModal<TfrmPrintResultList>(
        [&](TfrmPrintResultList &form)
        {
          answered = true;
          answer(form);
          if (form.isVisible())
            form.btnClose()->click();
        });
    ExecutePrintResultList();
    EXPECT_TRUE(answered);
  }

  static QStringList Items(const QComboBox &combo)
  {
    QStringList items;
    for (int i = 0; i < combo.count(); ++i)
      items << combo.itemText(i);
    return items;
  }

  template <class T> static T *Child(QWidget &form, const char *name)
  {
    return form.findChild<T *>(QLatin1String(name));
  }
};

// The competition's views are listed; the view chosen last is selected
// again, one that is gone selects the first, and without views nothing can
// be printed. The page-break boxes and the footer text come back too.
TEST_F(PrintResultListFormTest, ListsTheViewsAndKeepsTheChoices)
{
  NewView(QStringLiteral("Alles"));
  const int second = NewView(QStringLiteral("Alleen A"), {0});
  RunDialog(
      [&](TfrmPrintResultList &form)
      {
        EXPECT_EQ(Items(*form.cbResultView()), QStringList({"Alles", "Alleen A"}));
        EXPECT_EQ(form.cbResultView()->currentIndex(), 0);
        EXPECT_TRUE(form.btnPrint()->isEnabled());
        EXPECT_TRUE(form.lblStatus()->text().isEmpty());
        form.cbResultView()->setCurrentIndex(1);
        Child<QCheckBox>(form, "cbNewPageByClass")->setChecked(true);
        Child<QLineEdit>(form, "edFooterText")->setText(QStringLiteral("Uitslag Open Assen"));
      });
  RunDialog(
      [&](TfrmPrintResultList &form)
      {
        EXPECT_EQ(form.cbResultView()->currentText(), QStringLiteral("Alleen A"));
        EXPECT_TRUE(Child<QCheckBox>(form, "cbNewPageByClass")->isChecked());
        EXPECT_FALSE(Child<QCheckBox>(form, "cbNewPageByDisciplineType")->isChecked());
        EXPECT_EQ(Child<QLineEdit>(form, "edFooterText")->text(), QStringLiteral("Uitslag Open Assen"));
      });

  Exec(QStringLiteral("DELETE FROM ResultViews WHERE ResultViewID = %1").arg(second));
  RunDialog(
      [&](TfrmPrintResultList &form)
      {
        EXPECT_EQ(Items(*form.cbResultView()), QStringList({"Alles"}));
        EXPECT_EQ(form.cbResultView()->currentIndex(), 0);
        EXPECT_TRUE(form.btnPrint()->isEnabled());
      });

  Exec(QStringLiteral("DELETE FROM ResultViews"));
  RunDialog(
      [&](TfrmPrintResultList &form)
      {
        EXPECT_EQ(form.cbResultView()->count(), 0);
        EXPECT_FALSE(form.btnPrint()->isEnabled());
        // Nothing to edit: no editor comes.
        ClickAsEvent(*Child<QPushButton>(form, "btnEditResultView"));
        EXPECT_EQ(QApplication::activeModalWidget(), &form);
      });
  EXPECT_TRUE(Messages.isEmpty()) << Messages.join(u'\n').toStdString();
  EXPECT_TRUE(TakePrintedResults().isEmpty());
}

// A print runs through the result list to the "Results" job: both buttons
// are disabled with the busy text while it runs, a second print cannot
// start meanwhile, and afterwards the dialog says the jobs were sent.
TEST_F(PrintResultListFormTest, PrintsTheViewWithBusyAndDoneTexts)
{
  Ranked(0, QStringLiteral("Aalders"), 95, 95);
  Ranked(0, QStringLiteral("Bakker"), 90, 91);
  Ranked(1, QStringLiteral("Claassen"), 80, 80);
  NewView(QStringLiteral("Alles"));
  QString busyStatus;
  bool busyPrint = true, busyClose = true;
  RunDialog(
      [&](TfrmPrintResultList &form)
      {
        auto *footer = Child<QLineEdit>(form, "edFooterText");
        footer->setText(QString(100, u'x'));
        EXPECT_EQ(footer->text().size(), 80);
        footer->setText(QStringLiteral("Vinter uitslagen"));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        QCoreApplication::processEvents();
        TPaintedState painted({form.lblStatus(), form.btnPrint(), form.btnClose()});
        // The job is asked for while the print holds the thread: what the
        // window painted by then is what the user sees meanwhile.
        SetReportPrintTargetFolder(QString());
        SetReportPrinter(
            [&](const QString &title)
            {
              busyStatus = painted.Text(form.lblStatus());
              busyPrint = painted.Enabled(form.btnPrint());
              busyClose = painted.Enabled(form.btnClose());
              // A second print asked for meanwhile starts nothing.
              form.btnPrintClick();
              return CreateReportPDFFileJob(ReportPrintFileName(FFolder.path(), title), title);
            });
        const auto restore = qScopeGuard(
            [this]
            {
              SetReportPrinter(nullptr);
              SetReportPrintTargetFolder(FFolder.path());
            });
        ClickAsEvent(*form.btnPrint());
        EXPECT_EQ(form.lblStatus()->text(), QStringLiteral("Afdruktaken zijn verzonden"));
        EXPECT_TRUE(form.btnPrint()->isEnabled());
        EXPECT_TRUE(form.btnClose()->isEnabled());
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
      });
  EXPECT_EQ(busyStatus, QStringLiteral("Bezig met afdrukken..."));
  EXPECT_FALSE(busyPrint);
  EXPECT_FALSE(busyClose);
  EXPECT_TRUE(Messages.isEmpty()) << Messages.join(u'\n').toStdString();
  const QStringList printed = TakePrintedResults();
  ASSERT_EQ(printed.size(), 1);
  const QStringList lines =
      LinesWith(printed[0], {"Persoonlijk", "Senioren", "Aalders", "Bakker", "Claassen", "Vinter uitslagen"});
  ASSERT_EQ(lines.size(), 7) << printed[0].toStdString();
  EXPECT_EQ(lines[0], "Persoonlijk");
  EXPECT_EQ(lines[1], "Luchtgeweer Senioren A");
  EXPECT_TRUE(lines[2].startsWith("1 Aalders, Jan")) << lines[2].toStdString();
  EXPECT_TRUE(lines[3].startsWith("2 Bakker, Jan")) << lines[3].toStdString();
  EXPECT_EQ(lines[4], "Luchtgeweer Senioren B");
  EXPECT_TRUE(lines[5].startsWith("1 Claassen, Jan")) << lines[5].toStdString();
  EXPECT_EQ(lines[6], "Vinter uitslagen");
}

// The list goes to the PDF file printer on a machine without a system
// printer, and where the PDF file printer was chosen in the printer set-up
// (Bestand, Printer...) over a system printer: Print asks for the file, the
// list is read back from it, and the dialog says the job was sent. Driven by
// clicks and keys only.
TEST_F(PrintResultListFormTest, OnThePDFFilePrinterTheListGoesToTheFileTyped)
{
  Ranked(0, QStringLiteral("Aalders"), 95, 95);
  Ranked(0, QStringLiteral("Bakker"), 90, 91);
  NewView(QStringLiteral("Alles"));
  SetReportPrintTargetFolder(QString());
  RegisterReportPrinter();
  const auto restore = qScopeGuard(
      []
      {
        SetReportPrinter(nullptr);
        Printers().Refresh();
        // The choice the set-up kept is not this process's next test's.
        VinterLocalSettings().PrinterName.clear();
        VinterLocalSettings().Save();
      });
  struct TCase
  {
    const char *Name;
    QStringList SystemPrinters;
    bool ChooseInSetUp;
  };
  const TCase cases[] = {
      {"no system printer", {}, false},
      {"chosen over a system printer", {QStringLiteral("Kantoor")}, true},
  };
  for (const TCase &c : cases)
  {
    SCOPED_TRACE(c.Name);
    Printers().SetPrinters(c.SystemPrinters);
    if (c.ChooseInSetUp)
    {
      bool chosen = false;
      WhenModal<TfrmPrinterSetup>(
          [&](TfrmPrinterSetup &dialog)
          {
            auto *combo = dialog.findChild<QComboBox *>(QStringLiteral("cbPrinter"));
            ASSERT_TRUE(combo);
            ASSERT_EQ(combo->count(), 2);
            ChooseComboItem(combo, 1);
            chosen = true;
            Click(dialog.findChild<QPushButton *>(QStringLiteral("btnOk")));
          });
      EXPECT_TRUE(TfrmPrinterSetup::Execute(nullptr));
      ASSERT_TRUE(chosen);
    }
    ASSERT_TRUE(Printers().PrintsToPDFFile());
    const QString file = FFolder.filePath(QStringLiteral("uitslag %1.pdf").arg(QLatin1String(c.Name)));
    QString status;
    RunDialog(
        [&](TfrmPrintResultList &form)
        {
          TypeOver(Child<QLineEdit>(form, "edFooterText"), QStringLiteral("Vinter uitslagen"));
          WhenModal<QFileDialog>(
              [&](QFileDialog &dialog)
              {
                auto *name = dialog.findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
                ASSERT_TRUE(Reachable(name));
                TypeOver(name, file);
                Click(dialog.findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"))
                          ->button(QDialogButtonBox::Save));
              });
          Click(form.btnPrint());
          status = form.lblStatus()->text();
          Click(form.btnClose());
        });
    EXPECT_EQ(status, QStringLiteral("Afdruktaken zijn verzonden"));
    EXPECT_TRUE(Messages.isEmpty()) << Messages.join(u'\n').toStdString();
    Messages.clear();
    ASSERT_TRUE(QFileInfo::exists(file));
    const QStringList lines = LinesWith(PdfText(file), {"Senioren", "Aalders", "Bakker", "Vinter uitslagen"});
    ASSERT_EQ(lines.size(), 4) << lines.join(u'\n').toStdString();
    EXPECT_EQ(lines[0], "Luchtgeweer Senioren A");
    EXPECT_TRUE(lines[1].startsWith("1 Aalders, Jan")) << lines[1].toStdString();
    EXPECT_TRUE(lines[2].startsWith("2 Bakker, Jan")) << lines[2].toStdString();
    EXPECT_EQ(lines[3], "Vinter uitslagen");
  }
}

// The view edited in the dialog prints as edited, but the database keeps
// it as it was: the next opening shows the stored view. An empty footer
// text prints no page footer.
TEST_F(PrintResultListFormTest, AnEditedViewPrintsAsEditedAndStaysAsStored)
{
  Ranked(0, QStringLiteral("Aalders"), 95, 95);
  Ranked(1, QStringLiteral("Claassen"), 80, 80);
  const int view = NewView(QStringLiteral("Alles"));
  RunDialog(
      [&](TfrmPrintResultList &form)
      {
        AnswerModal<TfrmResultView>(
            [](TfrmResultView &editor)
            {
              // Class B goes from the view.
              auto *classes = editor.findChild<QTreeWidget *>(QStringLiteral("lvClasses"));
              ASSERT_EQ(classes->topLevelItemCount(), 2);
              classes->clearSelection();
              classes->topLevelItem(1)->setSelected(true);
              editor.findChild<QAction *>(QStringLiteral("actClassDelete"))->trigger();
              ClickAsEvent(*editor.findChild<QPushButton *>(QStringLiteral("btnOk")));
            });
        ClickAsEvent(*Child<QPushButton>(form, "btnEditResultView"));
        EXPECT_EQ(form.SelectedView()->GetResultViewClassCount(), 1);
        EXPECT_EQ(form.cbResultView()->count(), 1);
        ClickAsEvent(*form.btnPrint());
      });
  EXPECT_EQ(Count(QStringLiteral("FROM ResultViewClasses WHERE ResultViewID = %1").arg(view)), 2);
  QStringList printed = TakePrintedResults();
  ASSERT_EQ(printed.size(), 1);
  EXPECT_TRUE(printed[0].contains(QStringLiteral("Aalders"))) << printed[0].toStdString();
  EXPECT_FALSE(printed[0].contains(QStringLiteral("Claassen"))) << printed[0].toStdString();

  RunDialog(
      [&](TfrmPrintResultList &form)
      {
        EXPECT_EQ(form.SelectedView()->GetResultViewClassCount(), 2);
        ClickAsEvent(*form.btnPrint());
      });
  printed = TakePrintedResults();
  ASSERT_EQ(printed.size(), 1);
  EXPECT_TRUE(printed[0].contains(QStringLiteral("Claassen"))) << printed[0].toStdString();
  // Without a footer text the page ends with the last list.
  const QStringList lines = printed[0].trimmed().split(u'\n');
  EXPECT_TRUE(lines.last().contains(QStringLiteral("Claassen"))) << printed[0].toStdString();
  EXPECT_TRUE(Messages.isEmpty()) << Messages.join(u'\n').toStdString();
}

// A print that fails never reads as sent: the status is cleared, the
// buttons and the cursor come back and the error is shown; the dialog stays
// open for another try.
TEST_F(PrintResultListFormTest, AFailedPrintIsShownAndNeverReadsAsSent)
{
  Ranked(0, QStringLiteral("Aalders"), 95, 95);
  NewView(QStringLiteral("Alles"));
  RunDialog(
      [&](TfrmPrintResultList &form)
      {
        ClickAsEvent(*form.btnPrint());
        ASSERT_EQ(form.lblStatus()->text(), QStringLiteral("Afdruktaken zijn verzonden"));
        // No printer at all.
        SetReportPrintTargetFolder(QString());
        ClickAsEvent(*form.btnPrint());
        EXPECT_TRUE(form.lblStatus()->text().isEmpty()) << form.lblStatus()->text().toStdString();
        EXPECT_TRUE(form.btnPrint()->isEnabled());
        EXPECT_TRUE(form.btnClose()->isEnabled());
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        EXPECT_TRUE(form.isVisible());
        ASSERT_EQ(Messages.size(), 1);
        EXPECT_TRUE(Messages[0].contains(QStringLiteral("Results"))) << Messages[0].toStdString();
        SetReportPrintTargetFolder(FFolder.path());
        ClickAsEvent(*form.btnPrint());
        EXPECT_EQ(form.lblStatus()->text(), QStringLiteral("Afdruktaken zijn verzonden"));
      });
  EXPECT_EQ(TakePrintedResults().size(), 2);
}
// The page-break boxes reach the print: with both off the two classes
// share a page, a new page per class gives each its own.
TEST_F(PrintResultListFormTest, ThePageBreakBoxesReachThePrint)
{
  Ranked(0, QStringLiteral("Aalders"), 95, 95);
  Ranked(1, QStringLiteral("Claassen"), 80, 80);
  NewView(QStringLiteral("Alles"));
  RunDialog(
      [&](TfrmPrintResultList &form)
      {
        ClickAsEvent(*form.btnPrint());
        Child<QCheckBox>(form, "cbNewPageByClass")->setChecked(true);
        ClickAsEvent(*form.btnPrint());
      });
  const QStringList printed = TakePrintedResults();
  ASSERT_EQ(printed.size(), 2);
  // pdftotext ends every page with a form feed.
  EXPECT_EQ(printed[0].count(u'\f'), 1) << printed[0].toStdString();
  EXPECT_EQ(printed[1].count(u'\f'), 2) << printed[1].toStdString();
}
} // namespace

} // namespace print_result_list_form_test
