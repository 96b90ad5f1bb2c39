/*
 * Shared parts of the result-list writers. One part folds line breaks for the fixed-width text
 * files. Another keeps a writer's target folder, creates it when asked, and writes each file once
 * as Windows-1252 through an atomic replace. TCsvLineBuffer builds delimited lines.
 * WalkResultLists visits the discipline tree in file order, and WriteDelimitedListTree uses it to
 * frame each list with heading lines before the caller's writeList fills it in the same buffer.
 */
#include "exchange/result_list_file.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

#include "framework/atomic_file.h"
#include "framework/csv_text.h"
#include "framework/file_errors.h"
#include "framework/windows_1252.h"
#include "scoring/result_list_model.h"

// Values without CR or LF are returned untouched. CR LF is replaced first so that it becomes one
// blank and not two: "a\r\nb" gives "a b", and any lone CR or LF left over then becomes a blank of
// its own.
QString FoldLineBreaks(const QString &value)
{
  if (!value.contains(u'\r') && !value.contains(u'\n'))
    return value;
  QString text = value;
  text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
  text.replace(u'\r', u' ');
  text.replace(u'\n', u' ');
  return text;
}

void TResultListFile::SetExportDirectory(const QString &folder)
{
  FExportDirectory = folder;
  // "exports" becomes "exports/"; a folder already ending in '/' or '\' is kept as it is.
  if (!FExportDirectory.isEmpty() && !FExportDirectory.endsWith(u'/') && !FExportDirectory.endsWith(u'\\'))
    FExportDirectory += u'/';
}

void TResultListFile::ForceExportDirectory(const QString &fileName) const
{
  // Raised before any folder is touched, because an empty folder gives nothing to create.
  if (FExportDirectory.isEmpty())
    throw EInOutError(QStringLiteral("Unable to create directory"));
  const QFileInfo folder(FExportDirectory);
  // A file that sits where the folder should be raises the create error of the target file's full
  // path.
  if (folder.exists() && !folder.isDir())
    RaiseFileCreateError(FExportDirectory + fileName, QStringLiteral("The folder is a file."));
  if (!QDir().mkpath(FExportDirectory))
    RaiseFileCreateError(FExportDirectory + fileName, QStringLiteral("The folder cannot be created."));
}

void TResultListFile::WriteTextFile(const QString &fileName, const QString &text) const
{
  WriteBytesFile(fileName, ToWindows1252(text));
}

void TResultListFile::WriteBytesFile(const QString &fileName, const QByteArray &bytes) const
{
  // The folder ends in a separator or is empty, so the two can be joined directly; with an empty
  // folder the name stays relative.
  const QString path = FExportDirectory + fileName;
  // A failure half-way leaves the old file (or none) behind.
  WriteFileAtomically(path, bytes,
                      [](const TFwFileWriteFailure &failure)
                      { RaiseFileCreateError(failure.FileName, failure.Reason); });
}

TCsvLineBuffer::TCsvLineBuffer(QString delimiter) : FDelimiter(std::move(delimiter))
{
}

QString TCsvLineBuffer::Quoted(const QString &value) const
{
  return CsvQuoted(value, FDelimiter);
}

void TCsvLineBuffer::Field(const QString &value)
{
  // Each field is followed by the delimiter, so a line ends in one: with ";", Field("a"),
  // Field("b") and EndLine give "a;b;\r\n" for values that need no quotes.
  FText += Quoted(value);
  FText += FDelimiter;
}

void TCsvLineBuffer::SkippableField(const QString &value)
{
  // Writing nothing moves every later value one column to the left.
  if (!value.isEmpty())
    Field(value);
}

void TCsvLineBuffer::EmptyFields(int count)
{
  // Each delimiter stands for one empty field.
  for (int i = 0; i < count; ++i)
    FText += FDelimiter;
}

void TCsvLineBuffer::EndLine()
{
  FText += QStringLiteral("\r\n");
}

void TCsvLineBuffer::TitleLine(const QString &text)
{
  // The leading delimiter puts the text in the second column: TitleLine("X") gives ";X\r\n".
  FText += FDelimiter;
  if (!text.isEmpty())
    FText += Quoted(text);
  EndLine();
}

namespace
{
void CollectClubs(const TBaseDisciplineTypeList *list, QSet<QString> &clubs)
{
  // Only personal lists carry club names; lists of any other kind add nothing.
  const auto *personal = dynamic_cast<const TPersonalList *>(list);
  if (!personal)
    return;
  for (int i = 0; i < personal->GetCount(); ++i)
    clubs.insert(personal->GetItem(i)->ClubName);
}
} // namespace

bool HasSeveralClubs(const TDisciplineTypeList &tree)
{
  // The set counts each club text once, an empty one included.
  QSet<QString> clubs;
  for (int t = 0; t < tree.GetCount(); ++t)
  {
    const TDisciplineList &disciplines = tree.GetItem(t)->Disciplines;
    for (int d = 0; d < disciplines.GetCount(); ++d)
    {
      const TDisciplineItem *discipline = disciplines.GetItem(d);
      if (discipline->HasDisciplineList())
        CollectClubs(discipline->DisciplineList.get(), clubs);
      for (int g = 0; g < discipline->CategoryClasses.GetCount(); ++g)
        CollectClubs(discipline->CategoryClasses.GetItem(g)->List.get(), clubs);
      // Checked after each discipline, so the walk stops as soon as two different texts have been
      // found.
      if (clubs.size() >= 2)
        return true;
    }
  }
  return false;
}

void WalkResultLists(const TDisciplineTypeList &tree, const TResultListWalk &walk)
{
  for (int t = 0; t < tree.GetCount(); ++t)
  {
    const TDisciplineTypeItem &type = *tree.GetItem(t);
    if (walk.OnType)
      walk.OnType(type);
    for (int d = 0; d < type.Disciplines.GetCount(); ++d)
    {
      const TDisciplineItem &discipline = *type.Disciplines.GetItem(d);
      // A discipline with its own list is reported once, and its category/class groups are
      // skipped.
      if (discipline.HasDisciplineList())
      {
        if (walk.OnList)
          walk.OnList(type, discipline, nullptr, discipline.DisciplineList.get());
        continue;
      }
      for (int g = 0; g < discipline.CategoryClasses.GetCount(); ++g)
      {
        const TCategoryClassItem *group = discipline.CategoryClasses.GetItem(g);
        if (walk.OnList)
          walk.OnList(type, discipline, group, group->List.get());
      }
    }
  }
}

QString ListHeading(const TDisciplineItem &discipline, const TCategoryClassItem *group)
{
  // For description "Pistol" and group title "A" this gives "Pistol A"; without a group, "Pistol".
  return group ? discipline.Description + u' ' + group->Title : discipline.Description;
}

void WriteDelimitedListTree(TCsvLineBuffer &buffer, const TDisciplineTypeList &tree, const QString &title,
                            const std::function<void(const TBaseDisciplineTypeList *list)> &writeList)
{
  // The lambdas capture buffer by reference, and writeList appends the list's own lines to the
  // same buffer right after its heading lines.
  buffer.TitleLine(title);
  TResultListWalk walk;
  walk.OnType = [&buffer](const TDisciplineTypeItem &type)
  {
    buffer.TitleLine(QString());
    buffer.TitleLine(QString());
    buffer.TitleLine(type.Description);
    buffer.TitleLine(QString());
  };
  walk.OnList = [&](const TDisciplineTypeItem &, const TDisciplineItem &discipline,
                    const TCategoryClassItem *group, const TBaseDisciplineTypeList *list)
  {
    buffer.TitleLine(QString());
    buffer.TitleLine(ListHeading(discipline, group));
    buffer.TitleLine(QString());
    writeList(list);
  };
  WalkResultLists(tree, walk);
}
