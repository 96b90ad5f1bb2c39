/*
 * Merges a participants panel's participants into a Word template. Execute reads the template's
 * field codes and keeps the ones found in the export catalogue. It has WriteMergeDataFile query
 * those columns and write them to a temporary CSV file, reads that file back into merge records,
 * then writes the merged document and hands it to DocumentOpener. The query runs in a read-only
 * transaction that has ended before the CSV is written. FLastFields and FLastDataFile are cleared
 * at the start of each Execute and filled as it goes.
 */
#include "exchange/participants_mail_merge.h"

#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QUrl>

#include "app/folders.h"
#include "app/local_settings.h"
#include "app/x_data_interface.h"
#include "exchange/participants_export.h"
#include "exchange/word_mail_merge.h"
#include "framework/exceptions.h"
#include "framework/transaction_scope.h"
#include "model/competition_bo.h"
#include "model/competition_management.h"

// A function-local static, so an opener set through the returned reference stays in place for
// every later merge in the process; an empty function means Execute opens nothing.
TParticipantsMailMerge::TOpener &TParticipantsMailMerge::DocumentOpener()
{
  static TOpener opener = [](const QString &fileName)
  { QDesktopServices::openUrl(QUrl::fromLocalFile(fileName)); };
  return opener;
}

TParticipantsMailMerge::TParticipantsMailMerge(const TParticipantsExport &exporter,
                                               TFwCustomSQLConnection &connection)
    : FExport(exporter), FConnection(connection),
      FSeparator(QLocale().decimalPoint() == QStringLiteral(",") ? u';' : u',')
{
}

void TParticipantsMailMerge::WriteMergeDataFile(const QString &fileName, const QStringList &fields,
                                                TVnFilter *filter, const QString &sortText,
                                                bool ascending) const
{
  std::vector<const TFieldLink *> links;
  // The links keep the order of fields, and the query returns its chosen columns in that order.
  for (const QString &field : fields)
    links.push_back(&FExport.FieldLinks().GetItem(FExport.FieldLinks().Find(field)));
  TParticipantsExportData data;
  {
    // The rows are copied out of the query before the scope ends, so the file is written outside
    // the transaction.
    TFwTransactionScope scope(FConnection, TFwTransactionScope::ReadOnly);
    data = FExport.BuildExportQuery(*scope, links, filter, ascending, sortText);
    scope.Commit();
  }

  TCSVDataInterface csv;
  csv.SetFileName(fileName);
  csv.SetDelimiter(FSeparator);
  csv.SetQuoteChar(u'"');
  csv.SetFieldNamesInFirstRow(true);
  std::vector<int> columns;
  for (const QString &field : fields)
  {
    csv.Fields().AddField()->SetName(field);
    // columns[i] is the index in the query's columns of the value for CSV column i.
    columns.push_back(data.FieldIndex(field));
  }
  // With one field, e.g. ["Name"], the file gets the columns "Name" and "Name_DUP", both filled
  // from the same query column.
  if (fields.size() == 1)
  {
    csv.Fields().AddField()->SetName(fields.first() + QStringLiteral("_DUP"));
    columns.push_back(columns.front());
  }
  if (!csv.OpenWrite())
    throw Exception(QStringLiteral("Het bestand \"%1\" kan niet worden geschreven.").arg(fileName));
  for (const std::vector<QVariant> &row : data.Rows)
  {
    csv.Append();
    for (size_t i = 0; i < columns.size(); ++i)
    {
      const QVariant &value = row[static_cast<size_t>(columns[i])];
      // A database NULL is written as an empty field.
      csv.Fields().GetItem(static_cast<int>(i))->SetValue(value.isNull() ? QString() : value.toString());
    }
  }
  csv.Close();
}

QString TParticipantsMailMerge::Execute(const QString &templateFile, TVnFilter *filter,
                                        const QString &sortText, bool ascending, const TProgress &progress)
{
  // Cleared first, so a merge that fails or finds no fields does not report the previous merge's
  // values.
  FLastFields.clear();
  FLastDataFile.clear();
  // Refuses what is no usable .docx or .docm before anything is written.
  const QStringList codes = ReadTemplateFieldCodes(templateFile);
  // The template is remembered once its codes were read, even when none of them is a catalogue
  // field.
  RememberMailMergeTemplate(templateFile);
  FLastFields = ReadTemplateMergeFields(codes, FExport.FieldLinks());
  if (FLastFields.isEmpty())
    return QString();

  // A private file, removed however the merge ends.
  QTemporaryFile dataFile(QDir::tempPath() + QStringLiteral("/vnd-XXXXXX.csv"));
  if (!dataFile.open())
    throw Exception(
        QStringLiteral("Er kan geen tijdelijk bestand worden aangemaakt: %1").arg(dataFile.errorString()));
  FLastDataFile = dataFile.fileName();
  // Closed so that the CSV interface can open the same path by name; the file stays on disk until
  // dataFile is destroyed.
  dataFile.close();
  WriteMergeDataFile(FLastDataFile, FLastFields, filter, sortText, ascending);

  // The merge reads its data source as a word processor would.
  TCSVDataInterface csv;
  csv.SetFileName(FLastDataFile);
  csv.SetDelimiter(FSeparator);
  csv.SetQuoteChar(u'"');
  csv.SetFieldNamesInFirstRow(true);
  if (!csv.OpenRead())
    throw Exception(QStringLiteral("Het bestand \"%1\" kan niet gelezen worden.").arg(FLastDataFile));
  std::vector<TMergeRecord> records;
  // Values are paired with field names by position; for a single field the _DUP column is never
  // read, because i only runs up to FLastFields.size().
  for (csv.First(); !csv.Eof(); csv.Next())
  {
    TMergeRecord record;
    for (int i = 0; i < FLastFields.size(); ++i)
      record.emplace_back(FLastFields.at(i), csv.Fields().GetItem(i)->GetAsString());
    records.push_back(std::move(record));
  }
  csv.Close();

  QString folder = FOutputFolder;
  if (folder.isEmpty())
    folder = GetDocumentsFolder() + QStringLiteral("Export/") +
             MakeValidFileName(CompetitionManagement().GetCompetition().GetTitle());
  // The name is the template's base name, " samengevoegd ", the current time as yyMMdd-hhmmss and
  // the suffix for that template, so repeated merges do not overwrite each other.
  const QString output = QDir(folder).filePath(
      MakeValidFileName(QFileInfo(templateFile).completeBaseName()) + QStringLiteral(" samengevoegd ") +
      QDateTime::currentDateTime().toString(QStringLiteral("yyMMdd-hhmmss")) +
      MergedDocumentSuffix(templateFile));
  WriteMergedDocument(templateFile, output, records, progress);
  if (DocumentOpener())
    DocumentOpener()(output);
  return output;
}

void RememberMailMergeTemplate(const QString &templateFile)
{
  // Loads the stored settings fresh, so the list is added to what is on disk.
  TVinterLocalSettings settings;
  settings.Load();
  settings.MRULists.WordMailMergeTemplates.Add(templateFile);
  settings.Save();
  // The program's own copy would otherwise write the old list back.
  VinterLocalSettings().MRULists.WordMailMergeTemplates.SetText(
      settings.MRULists.WordMailMergeTemplates.GetText());
}
