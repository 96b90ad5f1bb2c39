#include "app/language_manager.h"

#include <algorithm>

#include "app/language_collection.h"
#include "app/language_list.h"

int TLanguageListners::Add(TLanguageChangeEvent routine)
{
  const int handle = FNextHandle++;
  FItems.emplace_back(handle, std::move(routine));
  return handle;
}

bool TLanguageListners::Remove(int handle)
{
  const auto it = std::find_if(FItems.begin(), FItems.end(),
                               [handle](const TLanguageListner &item) { return item.Handle() == handle; });
  if (it == FItems.end())
    return false;
  FItems.erase(it);
  return true;
}

void TLanguageListners::CallAll(TLanguageManager &manager) const
{
  // A routine may register or remove listeners: call the ones registered now
  // that are still registered when their turn comes.
  std::vector<int> handles;
  for (const TLanguageListner &item : FItems)
    handles.push_back(item.Handle());
  for (const int handle : handles)
  {
    const auto it = std::find_if(FItems.begin(), FItems.end(),
                                 [handle](const TLanguageListner &item) { return item.Handle() == handle; });
    if (it == FItems.end())
      continue;
    const TLanguageListner listener = *it; // stays alive if the routine removes itself
    listener.Call(manager);
  }
}

TLanguageManager::TLanguageManager(TLanguageCollection *collection) : FCollection(collection)
{
}

TLanguageManager::~TLanguageManager() = default;

TLanguageCollection &TLanguageManager::Collection() const
{
  return FCollection ? *FCollection : LanguageCollection();
}

bool TLanguageManager::SetLanguage(const QString &code)
{
  FLanguage = Collection().FindByCode(code);
  if (!FLanguage)
    return false;
  NotifyListeners();
  return true;
}

QString TLanguageManager::GetText(const QString &key, const QString &defaultText, bool followLinks) const
{
  if (!FLanguage)
    return defaultText;
  return FLanguage->GetText(key, defaultText, followLinks);
}

QString TLanguageManager::GetLanguageCode() const
{
  return FLanguage ? FLanguage->Code() : QString();
}

QString TLanguageManager::GetDisplayName() const
{
  return FLanguage ? FLanguage->GetDisplayName() : QString();
}

int TLanguageManager::AddListener(TLanguageChangeEvent routine)
{
  return FListeners.Add(std::move(routine));
}

void TLanguageManager::RemoveListener(int handle)
{
  FListeners.Remove(handle);
}

void TLanguageManager::NotifyListeners()
{
  FListeners.CallAll(*this);
}

TLanguageManager &LanguageManager()
{
  static TLanguageManager manager;
  return manager;
}

TLanguageManager &OutputLanguageManager()
{
  static TLanguageManager manager;
  return manager;
}

void ResetProcessLanguages()
{
  LanguageManager().FLanguage = nullptr;
  OutputLanguageManager().FLanguage = nullptr;
  LanguageCollection().Rescan();
}

TLanguageListenerRegistration::TLanguageListenerRegistration(TLanguageManager &manager,
                                                             TLanguageChangeEvent routine)
    : FManager(manager), FHandle(manager.AddListener(std::move(routine)))
{
}

TLanguageListenerRegistration::~TLanguageListenerRegistration()
{
  FManager.RemoveListener(FHandle);
}
