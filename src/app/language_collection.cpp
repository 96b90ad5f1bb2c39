#include "app/language_collection.h"

#include <QDir>

#include "app/folders.h"

namespace
{
QStringList LanguageFilesIn(const QString &folder)
{
  if (folder.isEmpty())
    return {};
  // Hidden and system entries and folders are not language files.
  return QDir(folder).entryList({QStringLiteral("lang-*.xml")}, QDir::Files | QDir::Readable, QDir::Name);
}
} // namespace

TLanguageCollection::TLanguageCollection(QString programFolder, QString userFolder)
    : FProgramFolder(TProgramFileLocation(programFolder, QString()).ProgramFolder()),
      FUserFolder(userFolder.isEmpty() ? QString()
                                       : TProgramFileLocation(userFolder, QString()).ProgramFolder())
{
  ScanFolder();
}

TLanguageCollection::~TLanguageCollection() = default;

void TLanguageCollection::ScanFolder()
{
  QStringList names = LanguageFilesIn(FProgramFolder);
  for (const QString &name : LanguageFilesIn(FUserFolder))
    if (!names.contains(name))
      names << name;
  for (const QString &name : names)
  {
    TLanguageList *list = AddList();
    list->SetFileName(FProgramFolder + name);
    list->LoadFromFile();
  }
}

void TLanguageCollection::Rescan()
{
  for (const auto &list : FLists)
    list->SetModified(false);
  FLists.clear();
  ScanFolder();
}

TLanguageList *TLanguageCollection::AddList()
{
  FLists.push_back(std::make_unique<TLanguageList>(FProgramFolder, FUserFolder));
  return FLists.back().get();
}

TLanguageList *TLanguageCollection::GetList(int index) const
{
  return FLists.at(static_cast<size_t>(index)).get();
}

TLanguageList *TLanguageCollection::FindByCode(const QString &code) const
{
  for (const auto &list : FLists)
  {
    if (list->Code().compare(code, Qt::CaseInsensitive) == 0)
    {
      list->LoadFromFile();
      return list.get();
    }
  }
  return nullptr;
}

TLanguageCollection &LanguageCollection()
{
  // Deliberately never destroyed (see the declaration).
  static TLanguageCollection *const collection =
      std::make_unique<TLanguageCollection>(GetExecutableFolder(), GetAppDataFolder()).release();
  return *collection;
}
