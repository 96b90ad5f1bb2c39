#pragma once

// The participant field catalogue that the participants export and the Word
// mail merge choose their columns from, and the query that fetches the
// chosen columns for the participants a participants panel shows, in the
// panel's order.

#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>
#include <vector>

class TFwCustomSQLTransaction;
class TVnFilter;

struct TFieldLink
{
  QString FieldName;
  QString Caption;
  QString SQLExpression;
  QString ColumnCaption;
  bool Selectable = true;
};

class TFieldLinks
{
public:
  TFieldLink &Add(const QString &expression, const QString &fieldName, bool selectable,
                  const QString &caption);
  int GetCount() const { return static_cast<int>(FItems.size()); }
  const TFieldLink &GetItem(int index) const { return *FItems.at(static_cast<size_t>(index)); }
  // The index of the first entry with this field name (case-insensitive),
  // -1 when none.
  int Find(const QString &fieldName) const;

private:
  std::vector<std::unique_ptr<TFieldLink>> FItems;
};

// The rows of an export query: the columns by name, every value as the
// database gave it (an invalid QVariant for NULL).
struct TParticipantsExportData
{
  QStringList FieldNames;
  std::vector<std::vector<QVariant>> Rows;

  int FieldIndex(const QString &name) const;
};

class TParticipantsExport
{
public:
  // Takes the open competition's settings from the competition cache.
  TParticipantsExport();
  // With the two settings the query depends on given.
  TParticipantsExport(bool useRegisterCode, bool includingFinal);

  const TFieldLinks &FieldLinks() const { return FFieldLinks; }
  bool IncludingFinal() const { return FIncludingFinal; }

  // The names the rows are sorted on: the sort text split at "," and ";";
  // a sort on the personal total becomes the ranking's columns.
  static QStringList SortNames(const QString &sortText, bool includingFinal);
  QString BuildSelectList(const std::vector<const TFieldLink *> &links, const QStringList &sortNames) const;
  QString BuildExportSQL(const std::vector<const TFieldLink *> &links, const TVnFilter *filter,
                         const QStringList &sortNames) const;

  // Runs the query for the open competition in the caller's transaction: the chosen
  // columns in order, then the sort columns not chosen; sorted on the sort
  // names (all descending when not ascending) with Number counting 1, 2, 3
  // in that order. A sort name that is no column raises an error.
  TParticipantsExportData BuildExportQuery(TFwCustomSQLTransaction &transaction,
                                           const std::vector<const TFieldLink *> &links, TVnFilter *filter,
                                           bool ascending, const QString &sortText) const;

  // The in-memory order of the rows; exposed for the query and its tests.
  static void SortRows(TParticipantsExportData &data, const QStringList &sortNames, bool ascending);

private:
  void BuildFieldCatalogue();

  TFieldLinks FFieldLinks;
  bool FUseRegisterCode = false;
  bool FIncludingFinal = true;
};

// Writes the rows as CSV: one column per caption, filled from the data's
// columns in order; a null is an empty field. A delimiter that is not exactly
// one character leaves the data interface's own. The file's folder is made
// when missing.
void WriteParticipantsCSV(const TParticipantsExportData &data, const QStringList &columnCaptions,
                          const QString &fileName, const QString &delimiter, bool includingHeader);

// Documents/Vinter/Export/<title as a file name>/DeelnemerExport.csv.
QString DefaultParticipantsExportFileName(const QString &documentsFolder, const QString &competitionTitle);
