#pragma once

// What every result-list file writer shares: the target folder, the one write
// of the finished file, and the delimited-field rules of the CSV files.

#include <QString>

#include <functional>

#include "scoring/result_list_model.h"

// A line break inside a value of the fixed-width text files would split a
// line in two: each one (CR LF, CR or LF) becomes one blank there.
QString FoldLineBreaks(const QString &value);

// The target folder of a writer and the file's one write.
class TResultListFile
{
public:
  const QString &GetExportDirectory() const { return FExportDirectory; }
  // Keeps the folder with a trailing separator (an empty folder stays empty).
  void SetExportDirectory(const QString &folder);

protected:
  // Creates the folder with its missing parents. An empty folder raises
  // "Unable to create directory", one that cannot be made the create error
  // of the file.
  void ForceExportDirectory(const QString &fileName) const;
  // Writes the text as Windows-1252 in one go, through a temporary file that
  // replaces an existing file only once it is complete.
  void WriteTextFile(const QString &fileName, const QString &text) const;
  void WriteBytesFile(const QString &fileName, const QByteArray &bytes) const;

private:
  QString FExportDirectory;
};

// Builds delimited lines: a field is its value, quoted by the program's one
// CSV writer (CsvQuoted: the delimiter, the quote character or a line break),
// followed by the delimiter; lines end with CR LF.
class TCsvLineBuffer
{
public:
  explicit TCsvLineBuffer(QString delimiter = QStringLiteral(";"));

  const QString &GetDelimiter() const { return FDelimiter; }
  void SetDelimiter(const QString &delimiter) { FDelimiter = delimiter; }
  QString Quoted(const QString &value) const;
  void Field(const QString &value);
  // Nothing at all, not even the delimiter, for an empty value.
  void SkippableField(const QString &value);
  void EmptyFields(int count);
  void EndLine();
  // The delimiter followed by the quoted text; the delimiter alone when empty.
  void TitleLine(const QString &text);
  void Append(const QString &text) { FText += text; }
  const QString &Text() const { return FText; }
  void Clear() { FText.clear(); }

private:
  QString FDelimiter;
  QString FText;
};

// The texts of all club columns of the tree's personal lists: at least two
// different ones mean the club columns of a period competition are shown.
bool HasSeveralClubs(const TDisciplineTypeList &tree);

// The competition kind of the period competitions, whose personal lists are
// laid out by round.
inline constexpr int KPeriodCompetitionKind = 1;

// The lists of the tree in file order. For each discipline type onType runs
// first; then onList for a discipline's own list (group null) or for each of
// its category/class groups. The heading of a list is the discipline's
// description, followed by " " and the group's title for a group.
struct TResultListWalk
{
  std::function<void(const TDisciplineTypeItem &type)> OnType;
  std::function<void(const TDisciplineTypeItem &type, const TDisciplineItem &discipline,
                     const TCategoryClassItem *group, const TBaseDisciplineTypeList *list)>
      OnList;
};
void WalkResultLists(const TDisciplineTypeList &tree, const TResultListWalk &walk);
QString ListHeading(const TDisciplineItem &discipline, const TCategoryClassItem *group);

// The delimited files' frame around the lists: the title line, then per
// discipline type two empty lines, its description and an empty line, and per
// list an empty line, its heading and an empty line before writeList fills it.
void WriteDelimitedListTree(TCsvLineBuffer &buffer, const TDisciplineTypeList &tree, const QString &title,
                            const std::function<void(const TBaseDisciplineTypeList *list)> &writeList);
