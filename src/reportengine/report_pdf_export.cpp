#include "reportengine/report_pdf_export.h"

#include "app/file_write_errors.h"
#include "app/message_texts.h"
#include "framework/atomic_file.h"
#include "framework/number_format.h"
#include "reportengine/report.h"
#include "reportengine/report_error.h"
#include "reportengine/report_print.h"

#include <QDateTime>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>

const char *const ReportPDFCreator = "Vinter report engine";

namespace
{

// Pages are drawn at this many pixels per inch.
constexpr int KResolution = 600;

// The document's metadata: the writer keeps only a title and a creator in
// the document information, so the subject (and the empty author and
// keywords) are given here.
QByteArray XmpMetadata(const QString &title)
{
  const QString text = title.toHtmlEscaped();
  const QString creator = QString::fromLatin1(ReportPDFCreator).toHtmlEscaped();
  const QString now = QDateTime::currentDateTime()
                          .toOffsetFromUtc(QDateTime::currentDateTime().offsetFromUtc())
                          .toString(Qt::ISODate);
  const QString xmp =
      QStringLiteral(
          "<?xpacket begin=\"%4\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>\n"
          "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\">\n"
          "<rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">\n"
          "<rdf:Description rdf:about=\"\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\"\n"
          " xmlns:pdf=\"http://ns.adobe.com/pdf/1.3/\" xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\">\n"
          "<dc:title><rdf:Alt><rdf:li xml:lang=\"x-default\">%1</rdf:li></rdf:Alt></dc:title>\n"
          "<dc:description><rdf:Alt><rdf:li xml:lang=\"x-default\">%1</rdf:li></rdf:Alt>"
          "</dc:description>\n"
          "<dc:creator><rdf:Seq><rdf:li></rdf:li></rdf:Seq></dc:creator>\n"
          "<pdf:Keywords></pdf:Keywords>\n"
          "<xmp:CreatorTool>%2</xmp:CreatorTool>\n"
          "<xmp:CreateDate>%3</xmp:CreateDate>\n"
          "</rdf:Description>\n"
          "</rdf:RDF>\n"
          "</x:xmpmeta>\n"
          "<?xpacket end=\"w\"?>")
          .arg(text, creator, now, QString(QChar(0xFEFF)));
  return xmp.toUtf8();
}

} // namespace

void SetUpReportPDFWriter(QPdfWriter &writer, const QString &title)
{
  writer.setResolution(KResolution);
  writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
  writer.setTitle(title);
  writer.setCreator(QString::fromLatin1(ReportPDFCreator));
  writer.setDocumentXmpMetadata(XmpMetadata(title));
}

void ExportReportToPDF(TCvCustomReport &report, const QString &fileName, const QString &title)
{
  if (report.GetPreparedPages().Count() == 0)
    throw ECvReportError(
        Format(GetMessageText(QStringLiteral("ReportHasNoPages"),
                              QStringLiteral("Het rapport heeft geen pagina's om naar \"%s\" te schrijven.")),
               {fileName}));
  // A failure leaves no file, and an existing file stays as it was.
  TFwAtomicFile file(fileName, RaiseReportFileError);
  file.Open();
  {
    QPdfWriter writer(&file.Device());
    SetUpReportPDFWriter(writer, title);
    // A failure leaves no file at all: the pages go straight to the file.
    int pagesDrawn = 0;
    DrawReportPages(report, writer, pagesDrawn, false);
  }
  file.Commit();
}

void RaiseReportFileError(const TFwFileWriteFailure &failure)
{
  throw ECvReportError(FileWriteFailureText(failure));
}
