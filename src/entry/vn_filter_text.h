#pragma once

// The filter text: the line format in which a participant filter's tree and
// special options are saved to ".vnf" files and kept in the filter dialog's
// stored value "FilterTreeText". Each line ends with a carriage return and a
// line feed; its first two characters are its tag, the rest its value:
//   "::ShowAlsoUnusedProgramLanes=1", "::ShowOnlyFinalists=1"  options
//   "(:" "O:AND" / "O:OR" ... "):"                             a group
//   "E:<field>" "O:<operator word>" "S:" / "F:" / "D:" value   a comparison
//   "O:NOT" followed by the negated comparison or negation
// Fields are named, never given as SQL: the reader looks each name up in the
// field list and skips the lines of a name it does not know. Files are 8-bit
// text in the Windows-1252 code page, so they move between systems.

#include <QString>

class TVnFilter;
class TVnFilterExpressionList;

// The default file name and extension of filter files.
inline constexpr const char *VnFilterFileExtension = "vnf";
inline constexpr const char *VnDefaultFilterFileName = "default.vnf";

// The filter's options and tree as text. A value that does not fit its
// field's DataType (a text that is no number on an integer field) raises the
// conversion error; nothing is returned then.
QString WriteFilterText(const TVnFilter &filter, const TVnFilterExpressionList &fields);

// Replaces the filter's tree and special options with those of the text
// (Active and the mode stay). A value that cannot be read raises the
// conversion error with the line's number added, and leaves the filter as it
// was.
void ReadFilterText(TVnFilter &filter, const TVnFilterExpressionList &fields, const QString &text);

// The text in Windows-1252, written in full or not at all. A character that
// code page cannot hold raises an error and writes nothing.
void SaveFilterFile(const TVnFilter &filter, const TVnFilterExpressionList &fields, const QString &fileName);
// Reads a file written by SaveFilterFile into the filter (as
// ReadFilterText); errors name the file. With keepRead a value that cannot be
// read still leaves the nodes read before it in the filter (the filter
// dialog shows what the file held up to the fault).
void LoadFilterFile(TVnFilter &filter, const TVnFilterExpressionList &fields, const QString &fileName,
                    bool keepRead = false);
