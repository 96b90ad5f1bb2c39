#pragma once

#include <QString>

#include <functional>
#include <vector>

class TLanguageManager;

// Every window and print of the system registers its language keys (with
// their Dutch defaults) when it is created. The language editor creates and
// frees one of each so that the current language holds every key. Each
// layer adds its windows and prints here at start-up; the order of
// registration is the order of creation.
struct TVnLanguageKeyClass
{
  QString Name;
  // Creates one instance without owner, lets it register its keys (a list
  // window also loads its list and asks its delete question), frees it.
  std::function<void()> CreateAndFree;
};

void RegisterLanguageKeyClass(const QString &name, std::function<void()> createAndFree);
// Takes a class out again (a layer that goes away).
void UnregisterLanguageKeyClass(const QString &name);
const std::vector<TVnLanguageKeyClass> &LanguageKeyClasses();

// Makes every key of the system exist in the manager's current language:
// every language routine (the main window's among them) runs again, then
// every registered class is created and freed.
void RegisterAllLanguageKeys(TLanguageManager &manager);
