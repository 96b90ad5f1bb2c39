#pragma once

#include <QString>

#include <memory>
#include <vector>

#include "app/language_list.h"

// Every language file found in the program folder ("lang-*.xml"), one list
// per file in the order of the folder scan (by file name). With a user folder,
// per-user copies of language files are read first, and languages that exist
// only as a per-user copy are found too.
class TLanguageCollection
{
public:
  // Scans the folder at once.
  explicit TLanguageCollection(QString programFolder, QString userFolder = QString());
  ~TLanguageCollection();
  TLanguageCollection(const TLanguageCollection &) = delete;
  TLanguageCollection &operator=(const TLanguageCollection &) = delete;

  void ScanFolder();
  // Drops every list, unsaved changes included, and scans the folders again:
  // the collection as a new process finds it. Lists handed out before are gone.
  void Rescan();
  // A new empty list, appended.
  TLanguageList *AddList();
  int GetCount() const { return static_cast<int>(FLists.size()); }
  TLanguageList *GetList(int index) const;
  // The first list whose code equals `code` without regard to case, read from
  // its file again; null when there is none.
  TLanguageList *FindByCode(const QString &code) const;

  const QString &ProgramFolder() const { return FProgramFolder; }
  const QString &UserFolder() const { return FUserFolder; }

private:
  std::vector<std::unique_ptr<TLanguageList>> FLists;
  QString FProgramFolder;
  QString FUserFolder;
};

// The process-wide collection of the program's language files, created (and
// scanned) on first use and never freed: a list with changes that is freed
// writes its file, and only the language editor writes language files.
TLanguageCollection &LanguageCollection();
