#pragma once

// Word mail merge on .docx and .docm files: the merge fields a template
// uses, and a merged document that repeats the template's body with every
// merge field's result filled in: once per participant, or, where the body
// holds Next Record fields (a sheet of labels), once per as many
// participants as it takes. Next Record If and Skip Record If are followed
// as Word does. Word itself is not needed; the package is read and written
// as a zip of XML parts, and a .docm's macros are copied untouched.

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class TFieldLinks;

// Bounds on what a template may unpack to, so that a crafted package cannot
// exhaust memory.
struct TWordTemplateLimits
{
  int MaxEntries = 2000;
  qint64 MaxUnpackedSize = 256LL * 1024 * 1024;
};
TWordTemplateLimits &WordTemplateLimits();

// The suffix of the merged copy: a .docm template gives a .docm (its macros
// stay with it), every other one a .docx.
QString MergedDocumentSuffix(const QString &templateFile);

// The name of the field a field code merges, empty when the code is no
// MERGEFIELD ("MERGEFIELD ClubName \* MERGEFORMAT" and
// "MERGEFIELD \"ClubName\"" both give ClubName).
QString MergeFieldNameOfCode(const QString &fieldCode);

// The field codes of the template's body, first those outside text boxes,
// then those in text boxes and drawings (groups included), each in document
// order; a field inside another one's code also stands in that code in
// braces. Headers and footers are not read. A template that is no readable
// .docx or .docm (an old .doc, a damaged or oversized package, a part with a
// DTD) raises an Exception with a message for the user.
QStringList ReadTemplateFieldCodes(const QString &templateFile);

// The catalogue's field names the codes merge, each once, in order of first
// appearance; names outside the catalogue are ignored.
QStringList ReadTemplateMergeFields(const QStringList &fieldCodes, const TFieldLinks &catalogue);

// One participant's values by field name.
using TMergeRecord = std::vector<std::pair<QString, QString>>;

// Writes the merged document: the template's body per record (or per run
// of records through its Next Record fields), a page break between copies,
// every merge field replaced by its record's value (empty for a field
// without value, and past the last record), the record-moving fields left
// out. The output appears complete or not at all.
// progress (may be empty) is told each record written.
void WriteMergedDocument(const QString &templateFile, const QString &outputFile,
                         const std::vector<TMergeRecord> &records,
                         const std::function<void(int done, int total)> &progress = {});

// A new template with one paragraph per field holding that merge field.
void WriteTemplateDocument(const QString &fileName, const QStringList &fieldNames);
