#include "app/language_list.h"

#include <QFileInfo>

#include <algorithm>

#include "app/folders.h"
#include "framework/file_errors.h"
#include "framework/simple_xml_reader.h"
#include "framework/simple_xml_writer.h"

namespace
{
// Longer chains of links than this are taken for a cycle.
constexpr int KMaxLinkDepth = 32;

const QString KUnresolved = QStringLiteral("?");

bool IsSectionName(const QString &name)
{
  static const QStringList sections = {QStringLiteral("general"), QStringLiteral("messages"),
                                       QStringLiteral("reports"), QStringLiteral("help"),
                                       QStringLiteral("forms")};
  return sections.contains(name, Qt::CaseInsensitive);
}
} // namespace

void TLanguageItem::SetText(const QString &text)
{
  if (text == FText)
    return;
  FText = text;
  FEdited = true;
  if (FOnChange)
    FOnChange();
}

bool TLanguageItem::IsLink() const
{
  return FText.size() >= 2 && FText.front() == QLatin1Char('>');
}

TLanguageList::TLanguageList(QString programFolder, QString userFolder)
    : FProgramFolder(std::move(programFolder)), FUserFolder(std::move(userFolder))
{
}

TLanguageList::~TLanguageList()
{
  if (FLoaded && FModified)
  {
    try
    {
      SaveToFile();
    }
    catch (...)
    {
      // Nothing can be reported while the list goes away.
    }
  }
}

std::vector<TLanguageList::TEntry>::const_iterator TLanguageList::LowerBound(const QString &key) const
{
  return std::lower_bound(FEntries.begin(), FEntries.end(), key,
                          [](const TEntry &entry, const QString &k)
                          { return entry.Key.compare(k, Qt::CaseInsensitive) < 0; });
}

TLanguageItem *TLanguageList::FindItem(const QString &key) const
{
  const auto it = LowerBound(key);
  if (it != FEntries.end() && it->Key.compare(key, Qt::CaseInsensitive) == 0)
    return it->Item.get();
  return nullptr;
}

TLanguageItem *TLanguageList::AddItem(const QString &key, const QString &text)
{
  if (key.isEmpty())
    throw Exception(QStringLiteral("dit kan niet"));
  const auto it = LowerBound(key);
  if (it != FEntries.end() && it->Key.compare(key, Qt::CaseInsensitive) == 0)
    return nullptr;
  auto item = std::make_unique<TLanguageItem>(text);
  item->SetOnChange([this] { SetModified(true); });
  TLanguageItem *result = item.get();
  FEntries.insert(FEntries.begin() + (it - FEntries.cbegin()), TEntry{key, std::move(item)});
  FModified = true;
  return result;
}

QString TLanguageList::GetText(const QString &key, const QString &defaultText, bool followLinks)
{
  QStringList visited;
  return Lookup(key, defaultText, followLinks, visited);
}

QString TLanguageList::Lookup(const QString &key, const QString &defaultText, bool followLinks,
                              QStringList &visited)
{
  QString result = defaultText;
  TLanguageItem *item = FindItem(key);
  if (item)
    result = item->Text();
  else
    item = AddItem(key, defaultText);
  if (!followLinks || !item->IsLink())
    return result;
  const QString target = result.mid(1);
  visited << key;
  if (visited.size() > KMaxLinkDepth || visited.contains(target, Qt::CaseInsensitive))
    return KUnresolved;
  return Lookup(target, KUnresolved, true, visited);
}

const QString &TLanguageList::GetKey(int index) const
{
  return FEntries.at(static_cast<size_t>(index)).Key;
}

TLanguageItem *TLanguageList::GetItem(int index) const
{
  return FEntries.at(static_cast<size_t>(index)).Item.get();
}

void TLanguageList::ClearNewOfEdited()
{
  for (const TEntry &entry : FEntries)
    if (entry.Item->IsEdited())
      entry.Item->SetNew(false);
}

QString TLanguageList::GetFileName()
{
  if (FFileName.isEmpty() && !FCode.isEmpty())
    FFileName = TProgramFileLocation(FProgramFolder, QString())
                    .ProgramPath(QStringLiteral("lang-") + FCode + QStringLiteral(".xml"));
  return FFileName;
}

QString TLanguageList::GetDisplayName() const
{
  return FName + QStringLiteral(" (") + FCode + QLatin1Char(')');
}

bool TLanguageList::ReadFile(const QString &fileName, bool takeCodeAndName)
{
  TCvSimpleXMLReader reader;
  reader.LoadFromFile(fileName);
  const TCvSimpleXMLElement &root = reader.Root();
  if (root.Name().compare(QLatin1String("language"), Qt::CaseInsensitive) != 0)
    return false;

  // The texts are gathered first and merged in one go: inserting each key
  // into the sorted list would move the keys after it every time, which a
  // file of a few hundred thousand keys in another order pays for with a
  // load time that grows with the square of its size.
  std::vector<TEntry> read;
  std::function<void(const QString &, const TCvSimpleXMLElement &)> walk =
      [&](const QString &prefix, const TCvSimpleXMLElement &element)
  {
    const QString key = prefix.isEmpty() ? element.Name() : prefix + QLatin1Char('.') + element.Name();
    if (element.HasValue() && !element.Value().trimmed().isEmpty())
    {
      auto item = std::make_unique<TLanguageItem>(element.Value());
      bool isNew = false;
      for (int i = 0; i < element.Attributes().GetCount(); ++i)
      {
        const TCvSimpleXMLAttribute *attribute = element.Attributes().GetItem(i);
        if (attribute->Name.compare(QLatin1String("state"), Qt::CaseInsensitive) == 0)
        {
          isNew = attribute->Value.compare(QLatin1String("new"), Qt::CaseInsensitive) == 0;
          break;
        }
      }
      item->SetNew(isNew);
      item->SetEdited(false);
      read.push_back(TEntry{key, std::move(item)});
    }
    for (int i = 0; i < element.Children().GetCount(); ++i)
      walk(key, *element.Children().GetItem(i));
  };

  for (int i = 0; i < root.Children().GetCount(); ++i)
  {
    const TCvSimpleXMLElement &child = *root.Children().GetItem(i);
    if (child.Name().compare(QLatin1String("code"), Qt::CaseInsensitive) == 0)
    {
      if (takeCodeAndName)
        FCode = child.Value();
    }
    else if (child.Name().compare(QLatin1String("name"), Qt::CaseInsensitive) == 0)
    {
      if (takeCodeAndName)
        FName = child.Value();
    }
    else if (IsSectionName(child.Name()))
      walk(QString(), child);
  }
  MergeEntries(std::move(read));
  return true;
}

void TLanguageList::MergeEntries(std::vector<TEntry> added)
{
  const auto less = [](const TEntry &a, const TEntry &b)
  { return a.Key.compare(b.Key, Qt::CaseInsensitive) < 0; };
  const auto same = [](const TEntry &a, const TEntry &b)
  { return a.Key.compare(b.Key, Qt::CaseInsensitive) == 0; };
  // As adding them one by one would: the first text of a key wins, and so
  // does a key the list already has.
  std::stable_sort(added.begin(), added.end(), less);
  added.erase(std::unique(added.begin(), added.end(), same), added.end());
  if (added.empty())
    return;
  std::vector<TEntry> merged;
  merged.reserve(FEntries.size() + added.size());
  auto old = FEntries.begin();
  for (TEntry &entry : added)
  {
    while (old != FEntries.end() && less(*old, entry))
      merged.push_back(std::move(*old++));
    if (old != FEntries.end() && same(*old, entry))
      continue;
    entry.Item->SetOnChange([this] { SetModified(true); });
    merged.push_back(std::move(entry));
  }
  while (old != FEntries.end())
    merged.push_back(std::move(*old++));
  FEntries = std::move(merged);
  FModified = true;
}

void TLanguageList::LoadFromFile()
{
  try
  {
    const QString fileName = GetFileName();
    const TProgramFileLocation location(QFileInfo(fileName).path(), FUserFolder);
    const QString userCopy = location.UserCopyPath(fileName);
    const bool hasUserCopy = !userCopy.isEmpty() && QFileInfo::exists(userCopy);
    const bool hasFile = !fileName.isEmpty() && QFileInfo::exists(fileName);
    if (!hasUserCopy && !hasFile)
      return;
    // The user's copy holds what was written last; its texts win, and the
    // program folder's file adds the keys the copy lacks.
    bool read = hasUserCopy && ReadFile(userCopy, true);
    if (hasFile)
      read = ReadFile(fileName, !read) || read;
    if (!read)
      return;
    FLoaded = true;
    FModified = false;
  }
  catch (...)
  {
    FLoaded = false;
  }
}

void TLanguageList::SaveToFile()
{
  TCvSimpleXMLWriter writer;
  writer.SetEncoding(QStringLiteral("UTF-8"));
  writer.SetIndent(true);
  writer.StartElement(QStringLiteral("language"));
  writer.StartElementValue(QStringLiteral("code"), FCode);
  writer.EndElement();
  writer.StartElementValue(QStringLiteral("name"), FName);
  writer.EndElement();

  // Keys that follow each other in sorted order share the elements of their
  // common leading parts.
  TCvSimpleXMLElement *current = &writer.Root();
  QString path;
  std::vector<TCvSimpleXMLElement *> stack;
  for (const TEntry &entry : FEntries)
  {
    const QString &key = entry.Key;
    while (!path.isEmpty() && !key.startsWith(path + QLatin1Char('.')))
    {
      current = stack.back();
      stack.pop_back();
      const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
      path = dot < 0 ? QString() : path.left(dot);
    }
    const QString rest = path.isEmpty() ? key : key.mid(path.size() + 1);
    for (const QString &part : rest.split(QLatin1Char('.')))
    {
      // Each part becomes an element name of a file without namespaces; one
      // that is not would make a file that no longer reads back, losing every
      // text in it.
      if (part.isEmpty())
        throw Exception(QStringLiteral("Ohh dit is niet de bedoeling, lPart is leeg"));
      if (!IsXmlName(part, false))
        throw Exception(QStringLiteral("The key \"%1\" cannot be written: \"%2\" is no element name.").arg(key, part));
      stack.push_back(current);
      current = current->Children().AddNamed(part);
      path = path.isEmpty() ? part : path + QLatin1Char('.') + part;
    }
    current->SetValue(entry.Item->Text());
    if (entry.Item->IsNew())
      current->Attributes().Add(QStringLiteral("state"), QStringLiteral("new"));
  }

  const QString fileName = GetFileName();
  if (fileName.isEmpty())
    RaiseFileCreateError(fileName, QStringLiteral("The language has no code."));
  const TProgramFileLocation location(QFileInfo(fileName).path(), FUserFolder);
  writer.SaveToFile(location.WritePath(fileName));
  FLoaded = true;
  FModified = false;
}
