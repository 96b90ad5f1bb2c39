#include "app/language_key_register.h"

#include "app/language_manager.h"

namespace
{
std::vector<TVnLanguageKeyClass> &Classes()
{
  static std::vector<TVnLanguageKeyClass> classes;
  return classes;
}
} // namespace

void RegisterLanguageKeyClass(const QString &name, std::function<void()> createAndFree)
{
  // A class registered twice is created once, at its first place.
  for (TVnLanguageKeyClass &entry : Classes())
    if (entry.Name == name)
    {
      entry.CreateAndFree = std::move(createAndFree);
      return;
    }
  Classes().push_back({name, std::move(createAndFree)});
}

void UnregisterLanguageKeyClass(const QString &name)
{
  std::erase_if(Classes(), [&name](const TVnLanguageKeyClass &entry) { return entry.Name == name; });
}

const std::vector<TVnLanguageKeyClass> &LanguageKeyClasses()
{
  return Classes();
}

void RegisterAllLanguageKeys(TLanguageManager &manager)
{
  manager.NotifyListeners();
  // A copy: a window may register classes of its own while it is created.
  const std::vector<TVnLanguageKeyClass> classes = Classes();
  for (const TVnLanguageKeyClass &entry : classes)
    if (entry.CreateAndFree)
      entry.CreateAndFree();
}
