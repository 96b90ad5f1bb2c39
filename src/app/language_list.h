#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <vector>

// One translated text of a language.
class TLanguageItem
{
public:
  explicit TLanguageItem(QString text) : FText(std::move(text)) {}

  const QString &Text() const { return FText; }
  // Stores a different text, marks the item edited and calls the change routine.
  void SetText(const QString &text);
  // A text of at least two characters that begins with ">" names another key.
  bool IsLink() const;

  // New: added with its default and not yet translated.
  bool IsNew() const { return FNew; }
  void SetNew(bool value) { FNew = value; }
  // Edited: the text was changed after the item was added.
  bool IsEdited() const { return FEdited; }
  void SetEdited(bool value) { FEdited = value; }
  void SetOnChange(std::function<void()> onChange) { FOnChange = std::move(onChange); }

private:
  QString FText;
  std::function<void()> FOnChange;
  bool FNew = true;
  bool FEdited = false;
};

// One language: its code, display name and texts by key. Keys are found
// without regard to case and kept in sorted order.
//
// The language lives in the file "lang-" + code + ".xml" of the program
// folder. When a user folder is given, a per-user copy of that file there is
// read first and receives the writes when the program folder is not writable.
class TLanguageList
{
public:
  explicit TLanguageList(QString programFolder = QString(), QString userFolder = QString());
  // A loaded list with changes writes its file first.
  ~TLanguageList();
  TLanguageList(const TLanguageList &) = delete;
  TLanguageList &operator=(const TLanguageList &) = delete;

  // Adds an item (new, not edited) under the key and returns it. When the key
  // exists the list keeps its item and the result is null. An empty key raises
  // "dit kan niet".
  TLanguageItem *AddItem(const QString &key, const QString &text);
  // The text of the key; a key the list lacks is added with the default text
  // and marked new. With followLinks a link is replaced by the text of the key
  // it names (a missing one is added with "?"); a chain of links that returns
  // to a key it passed, or that runs too deep, yields "?".
  QString GetText(const QString &key, const QString &defaultText, bool followLinks);
  TLanguageItem *FindItem(const QString &key) const;

  // Any failure leaves the list not loaded; nothing is raised.
  void LoadFromFile();
  // Raises when a key has an empty part or the file cannot be written.
  void SaveToFile();

  const QString &Code() const { return FCode; }
  void SetCode(const QString &code) { FCode = code; }
  const QString &Name() const { return FName; }
  void SetName(const QString &name) { FName = name; }
  bool Loaded() const { return FLoaded; }
  // The file in the program folder; derived from the code when not set.
  QString GetFileName();
  void SetFileName(const QString &fileName) { FFileName = fileName; }
  // name + " (" + code + ")"
  QString GetDisplayName() const;

  int GetCount() const { return static_cast<int>(FEntries.size()); }
  const QString &GetKey(int index) const;
  TLanguageItem *GetItem(int index) const;
  const QString &GetItemText(int index) const { return GetItem(index)->Text(); }
  bool GetModified() const { return FModified; }
  void SetModified(bool modified = true) { FModified = modified; }
  // Every edited item loses its new mark.
  void ClearNewOfEdited();

private:
  struct TEntry
  {
    QString Key;
    std::unique_ptr<TLanguageItem> Item;
  };

  std::vector<TEntry>::const_iterator LowerBound(const QString &key) const;
  QString Lookup(const QString &key, const QString &defaultText, bool followLinks, QStringList &visited);
  // False when the file is no language file.
  bool ReadFile(const QString &fileName, bool takeCodeAndName);
  // Adds the entries whose keys the list lacks (the first of equal keys).
  void MergeEntries(std::vector<TEntry> added);

  std::vector<TEntry> FEntries;
  QString FCode;
  QString FName;
  bool FLoaded = false;
  QString FFileName;
  bool FModified = false;
  QString FProgramFolder;
  QString FUserFolder;
};
