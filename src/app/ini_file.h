#pragma once

#include <QString>
#include <QStringList>

#include "framework/exceptions.h"

// An ini file could not be written.
VINTER_DECLARE_EXCEPTION(EIniFileException, Exception)

class QByteArray;

// Writes the whole text of an ini file: whole or not at all where the folder
// allows a temporary file, else in place (as ini files always were written);
// a failure raises EIniFileException.
void WriteIniFileBytes(const QString &fileName, const QByteArray &data);

// A file in the Windows ini format, read and written as Windows does it:
// sections and keys are found without regard to case, values are taken
// without escapes (surrounding blanks are dropped, and one pair of matching
// quotes around a value is removed), lines starting with ";" are comments.
// Every call reads the file afresh; a write changes only the line of its key
// (or adds it at the end of its section) and keeps everything else as it was.
// A missing file reads as empty.
class TIniFile
{
public:
  explicit TIniFile(QString fileName);

  const QString &FileName() const { return FFileName; }

  QString ReadString(const QString &section, const QString &key, const QString &defaultValue) const;
  // Decimal, or hexadecimal with "0x" or "$"; anything else gives the default.
  int ReadInteger(const QString &section, const QString &key, int defaultValue) const;
  // An integer other than 0 is true; "true" and "false" are understood too.
  bool ReadBool(const QString &section, const QString &key, bool defaultValue) const;

  bool SectionExists(const QString &section) const;
  bool ValueExists(const QString &section, const QString &key) const;
  // The key names of a section, in file order.
  QStringList ReadSection(const QString &section) const;
  QStringList ReadSections() const;

  // Values cannot hold line breaks (the format has no escapes): such a value
  // raises EIniFileException.
  void WriteString(const QString &section, const QString &key, const QString &value);
  void WriteInteger(const QString &section, const QString &key, int value);
  // Written as 1 or 0.
  void WriteBool(const QString &section, const QString &key, bool value);
  void DeleteKey(const QString &section, const QString &key);
  void EraseSection(const QString &section);

private:
  QString FFileName;
};
