#pragma once

// The mail merge of a participants panel's participants into a .docx
// template: the template's merge fields choose the columns, the data goes
// through a private temporary CSV file (removed on every path), and the
// merged document is written beside the competition's exports and opened.

#include <QString>
#include <QStringList>

#include <functional>

class TFwCustomSQLConnection;
class TParticipantsExport;
class TVnFilter;

class TParticipantsMailMerge
{
public:
  using TProgress = std::function<void(int done, int total)>;
  // Opens a finished document; the desktop's handler unless a test sets its own.
  using TOpener = std::function<void(const QString &fileName)>;
  static TOpener &DocumentOpener();

  // The participants are read through the connection, each data file in a
  // read-only transaction of its own.
  TParticipantsMailMerge(const TParticipantsExport &exporter, TFwCustomSQLConnection &connection);

  // Folder of the merged documents; the competition's export folder unless set.
  void SetOutputFolder(const QString &folder) { FOutputFolder = folder; }
  void SetSeparator(QChar separator) { FSeparator = separator; }

  // Merges the participants of the filter in the given order. Returns the
  // merged document, or an empty text when the template uses no catalogue
  // field. The template joins the recently used templates once it opened.
  QString Execute(const QString &templateFile, TVnFilter *filter, const QString &sortText, bool ascending,
                  const TProgress &progress = {});

  // The fields of the last merge and the name its data file had (gone by now).
  const QStringList &LastFields() const { return FLastFields; }
  const QString &LastDataFileName() const { return FLastDataFile; }

  // The CSV data of the fields: names in the first row, one column per field,
  // a second column "<field>_DUP" when there is only one.
  void WriteMergeDataFile(const QString &fileName, const QStringList &fields, TVnFilter *filter,
                          const QString &sortText, bool ascending) const;

private:
  const TParticipantsExport &FExport;
  TFwCustomSQLConnection &FConnection;
  QString FOutputFolder;
  QChar FSeparator;
  QStringList FLastFields;
  QString FLastDataFile;
};

// Adds the template to the local settings' recently used merge templates.
void RememberMailMergeTemplate(const QString &templateFile);
