#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <vector>

class TLanguageCollection;
class TLanguageList;
class TLanguageManager;

// A routine that re-applies the texts of a window after the language changed.
using TLanguageChangeEvent = std::function<void(TLanguageManager &)>;

// One registered language-change routine.
class TLanguageListner
{
public:
  TLanguageListner(int handle, TLanguageChangeEvent routine) : FHandle(handle), FRoutine(std::move(routine))
  {
  }
  int Handle() const { return FHandle; }
  void Call(TLanguageManager &manager) const { FRoutine(manager); }

private:
  int FHandle;
  TLanguageChangeEvent FRoutine;
};

// The registered routines in order of registration.
class TLanguageListners
{
public:
  int Add(TLanguageChangeEvent routine);
  // Removes the listener registered under the handle; false when there is none.
  bool Remove(int handle);
  int GetCount() const { return static_cast<int>(FItems.size()); }
  void CallAll(TLanguageManager &manager) const;

private:
  std::vector<TLanguageListner> FItems;
  int FNextHandle = 1;
};

// Chooses one language of the collection and looks texts up in it. Without
// a language every lookup yields the caller's (Dutch) default.
class TLanguageManager
{
public:
  // Without a collection the manager uses the process-wide one, from its first
  // language selection on.
  explicit TLanguageManager(TLanguageCollection *collection = nullptr);
  ~TLanguageManager();
  TLanguageManager(const TLanguageManager &) = delete;
  TLanguageManager &operator=(const TLanguageManager &) = delete;

  // Selects the language of that code (reading its file again) and tells the
  // listeners. Returns false, and leaves the manager without a language, when
  // there is no such language.
  bool SetLanguage(const QString &code);
  // The text of the key in the current language (see TLanguageList::GetText),
  // or the default without a language.
  QString GetText(const QString &key, const QString &defaultText, bool followLinks = true) const;
  QString GetLanguageCode() const;
  QString GetDisplayName() const;
  TLanguageList *GetLanguageList() const { return FLanguage; }

  // Registers a language-change routine; the handle removes it again.
  int AddListener(TLanguageChangeEvent routine);
  void RemoveListener(int handle);
  // Calls every listener in order of registration.
  void NotifyListeners();

  // The languages this manager chooses from.
  TLanguageCollection &Collection() const;

private:
  friend void ResetProcessLanguages();

  TLanguageListners FListeners;
  TLanguageList *FLanguage = nullptr;
  TLanguageCollection *FCollection;
};

// The manager of the user interface's language.
TLanguageManager &LanguageManager();
// The manager of the language of printed and displayed output.
TLanguageManager &OutputLanguageManager();
// The process's languages as a new process has them: both managers without a
// language (their listeners stay) and the process-wide collection scanned
// again, unsaved changes dropped. For a process that runs case after case.
void ResetProcessLanguages();

// Registers a language-change routine for the lifetime of this object.
class TLanguageListenerRegistration
{
public:
  TLanguageListenerRegistration(TLanguageManager &manager, TLanguageChangeEvent routine);
  ~TLanguageListenerRegistration();
  TLanguageListenerRegistration(const TLanguageListenerRegistration &) = delete;
  TLanguageListenerRegistration &operator=(const TLanguageListenerRegistration &) = delete;

private:
  TLanguageManager &FManager;
  int FHandle;
};
