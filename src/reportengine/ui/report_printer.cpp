/*
 * Makes the print jobs that reports print through, following the program's printer choice. On the
 * PDF file printer the target file is either asked of the user or built as a dated name in the
 * automatic print folder, and CreateReportPDFFileJob makes the job. Otherwise a QPrinter for the
 * named, default or first available system printer backs a TPrinterJob. The dialog and message
 * texts are looked up by key in one language section, with built-in defaults.
 * RegisterReportPrinter hands CreateReportPrinterJob to SetReportPrinter, which reports use from
 * then on.
 */
#include "reportengine/ui/report_printer.h"

#include "app/folders.h"
#include "app/language_lazy_value_lookup.h"
#include "app/message_boxes.h"
#include "app/ui/application.h"
#include "app/ui/printers.h"
#include "framework/number_format.h"
#include "reportengine/report_error.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPrinter>
#include <QPrinterInfo>

#include <utility>

namespace
{

// The language section all of the printer's own texts are looked up in.
const TLanguageLazyValueLookup KTexts(QStringLiteral("forms.Printers"));

// The printer's texts with their Dutch defaults.
const std::pair<const char *, const char *> KPrinterTexts[] = {
    {"SaveDialog.Caption", "Afdrukken naar PDF-bestand"},
    {"SaveDialog.Filter", "PDF-bestanden (*.pdf)"},
    {"MessageFolderNotMade", "De map \"%s\" kan niet worden gemaakt."},
    {"LogAutomaticPrint", "Afdruk \"%s\" bewaard als \"%s\""},
    {"MessageAutomaticPrintFolder", "Automatische afdrukken worden als PDF-bestand bewaard in de map \"%s\"."},
};

// Each call performs a lookup, passing the built-in default text; a key that is not in the table
// gives empty text without any lookup.
QString Text(const char *key)
{
  for (const auto &[name, text] : KPrinterTexts)
    if (qstrcmp(name, key) == 0)
      return KTexts.GetText(name, text);
  return QString();
}

// A job on a system printer: the QPrinter is set up at high resolution, with the report's title as
// its document name.
class TPrinterJob : public ICvReportPrintJob
{
public:
  explicit TPrinterJob(const QPrinterInfo &info, const QString &title)
      : FPrinter(info, QPrinter::HighResolution)
  {
    FPrinter.setDocName(title);
  }

  QPagedPaintDevice &GetDevice() override { return FPrinter; }
  // The printer sent the job when its painter ended.
  void Commit() override {}

private:
  QPrinter FPrinter;
};

// The file a print by hand goes to, asked of the user; empty when cancelled.
QString AskPrintFileName(const QString &title)
{
  QFileDialog dialog(
      QApplication::activeWindow(),
      Text("SaveDialog.Caption"));
  dialog.setObjectName(QStringLiteral("PrintFileDialog"));
  // One dialog on every platform, in the program's language, that a test
  // answers through its own buttons.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setDefaultSuffix(QStringLiteral("pdf"));
  dialog.setNameFilter(
      Text("SaveDialog.Filter"));
  // The folder is made before the dialog opens so that it can start there; a failure here is not
  // reported, unlike for automatic prints.
  QDir().mkpath(AutomaticPrintFolder());
  dialog.setDirectory(AutomaticPrintFolder());
  // Only the file name part of the proposed path is preselected, since the folder is set
  // separately.
  dialog.selectFile(QFileInfo(ReportPrintFileName(AutomaticPrintFolder(), title)).fileName());
  // Cancelling or accepting without a file gives empty text, which CreateReportPrinterJob turns
  // into no job.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
    return QString();
  return dialog.selectedFiles().constFirst();
}

// The dated file of an automatic print; the folder is named to the user once
// a run, every file in the log.
QString AutomaticPrintFileName(const QString &title)
{
  // Static, so the folder warning is shown once per program run, while every file still goes to
  // the log.
  static bool told = false;
  const QString folder = AutomaticPrintFolder();
  if (!QDir().mkpath(folder))
    throw ECvReportError(Format(Text("MessageFolderNotMade"),
                                {QDir::toNativeSeparators(folder)}));
  // The stamp runs from year to second, so the files sort by time; it uses dots rather than colons
  // between hours, minutes and seconds.
  const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh.mm.ss"));
  const QString fileName = ReportPrintFileName(folder, stamp + QLatin1Char(' ') + title);
  // The log line is written only when an application instance exists.
  if (TVnApplication *application = TVnApplication::Instance())
    application->WriteLog(Format(Text("LogAutomaticPrint"),
                                 {title, QDir::toNativeSeparators(fileName)}));
  if (!told)
  {
    told = true;
    ShowWarningMessage(
        Format(Text("MessageAutomaticPrintFolder"),
               {QDir::toNativeSeparators(folder)}));
  }
  return fileName;
}

} // namespace

QString AutomaticPrintFolder()
{
  return QDir(GetDocumentsFolder()).filePath(QStringLiteral("Afdrukken"));
}

std::unique_ptr<ICvReportPrintJob> CreateReportPrinterJob(const QString &title)
{
  const TLanguageLazyValueLookup messages(QStringLiteral("messages"));
  TVnPrinters &printers = Printers();
  // On the PDF printer an empty file name means the user gave none, so the caller gets no job
  // rather than an error.
  if (printers.PrintsToPDFFile())
  {
    const QString fileName =
        ReportPrintsAutomatic() ? AutomaticPrintFileName(title) : AskPrintFileName(title);
    if (fileName.isEmpty())
      return nullptr;
    return CreateReportPDFFileJob(fileName, title);
  }
  const QString name = printers.PrinterName();
  // An empty printer name means the system's default printer.
  QPrinterInfo info = name.isEmpty() ? QPrinterInfo::defaultPrinter() : QPrinterInfo::printerInfo(name);
  // Printers without a default one: the first of them.
  if (name.isEmpty() && info.isNull() && !QPrinterInfo::availablePrinters().isEmpty())
    info = QPrinterInfo::availablePrinters().constFirst();
  // The error names either the chosen printer or the default-printer label, followed by the report
  // title.
  if (info.isNull())
    throw ECvReportError(Format(
        messages.GetText(QStringLiteral("PrinterNotAvailable"),
                         QStringLiteral("De printer \"%s\" is niet beschikbaar: \"%s\" kan niet worden "
                                        "afgedrukt.")),
        {name.isEmpty() ? messages.GetText(QStringLiteral("DefaultPrinter"), QStringLiteral("(standaard)"))
                        : name,
         title}));
  return std::make_unique<TPrinterJob>(info, title);
}

void ReadReportPrinterTexts()
{
  // Each lookup goes through Text, which asks the language section for the key.
  for (const auto &entry : KPrinterTexts)
    Text(entry.first);
}

void RegisterReportPrinter()
{
  SetReportPrinter(CreateReportPrinterJob);
}

void UnregisterReportPrinter()
{
  SetReportPrinter(nullptr);
}
