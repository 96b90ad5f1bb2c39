#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

// An ini file read once, answering reads as TIniFile does (sections and keys
// without regard to case, the first section and key of a name, ";"
// comments, one pair of matching quotes removed, decimal or "0x"/"$"
// hexadecimal integers, "true"/"false" or a number for booleans). TIniFile
// reads the whole file for every value, which makes a list of a hundred
// lane links take seconds to load.
class TLinkIniSnapshot
{
public:
  // A missing file reads as empty.
  explicit TLinkIniSnapshot(const QString &fileName);

  QString ReadString(const QString &section, const QString &key, const QString &defaultValue) const;
  int ReadInteger(const QString &section, const QString &key, int defaultValue) const;
  bool ReadBool(const QString &section, const QString &key, bool defaultValue) const;

private:
  const QString *Find(const QString &section, const QString &key) const;

  // Lower-case section name -> lower-case key -> value.
  QHash<QString, QHash<QString, QString>> FSections;
};
