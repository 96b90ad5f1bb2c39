#pragma once

#include <QString>

#include <memory>
#include <vector>

#include "framework/exceptions.h"

class TCvSimpleXMLElement;

// Raised when an XML text cannot be read into the element tree (malformed
// XML, entity declarations, references that cannot be expanded).
VINTER_DECLARE_EXCEPTION(ECvSimpleXMLParseError, Exception)

class TCvSimpleXMLAttribute
{
public:
  QString Name;
  QString Value;
};

// The attributes of one element, in the order they were added.
class TCvSimpleXMLAttributes
{
public:
  explicit TCvSimpleXMLAttributes(TCvSimpleXMLElement *owner) : FOwner(owner) {}
  TCvSimpleXMLAttributes(const TCvSimpleXMLAttributes &) = delete;
  TCvSimpleXMLAttributes &operator=(const TCvSimpleXMLAttributes &) = delete;

  // Appends an empty attribute; the caller fills name and value.
  TCvSimpleXMLAttribute *Add();
  TCvSimpleXMLAttribute *Add(const QString &name, const QString &value);
  int GetCount() const { return static_cast<int>(FItems.size()); }
  TCvSimpleXMLAttribute *GetItem(int index) const;
  void Clear() { FItems.clear(); }
  TCvSimpleXMLElement *Owner() const { return FOwner; }
  void Swap(TCvSimpleXMLAttributes &other) { FItems.swap(other.FItems); }

private:
  TCvSimpleXMLElement *FOwner;
  std::vector<std::unique_ptr<TCvSimpleXMLAttribute>> FItems;
};

// The child elements of one element (or a free list without owner).
class TCvSimpleXMLElements
{
public:
  explicit TCvSimpleXMLElements(TCvSimpleXMLElement *owner) : FOwner(owner) {}
  TCvSimpleXMLElements(const TCvSimpleXMLElements &) = delete;
  TCvSimpleXMLElements &operator=(const TCvSimpleXMLElements &) = delete;
  ~TCvSimpleXMLElements();

  int GetCount() const { return static_cast<int>(FItems.size()); }
  TCvSimpleXMLElement *GetItem(int index) const;
  // A new element one level below the owner (level 0 without owner).
  TCvSimpleXMLElement *Add();
  TCvSimpleXMLElement *AddNamed(const QString &name);
  TCvSimpleXMLElement *AddNamedValue(const QString &name, const QString &value);
  // The last child whose name equals `name` without regard to case, or null.
  TCvSimpleXMLElement *FindByName(const QString &name) const;
  void Clear();
  // Drops the last element (nothing when there is none).
  void RemoveLast()
  {
    if (!FItems.empty())
      FItems.pop_back();
  }
  TCvSimpleXMLElement *Owner() const { return FOwner; }
  // Exchanges the items of two lists of elements on the same level.
  void Swap(TCvSimpleXMLElements &other) { FItems.swap(other.FItems); }

private:
  TCvSimpleXMLElement *FOwner;
  std::vector<std::unique_ptr<TCvSimpleXMLElement>> FItems;
};

// One element of the tree: a name, an optional text value, attributes and
// child elements. The level is fixed at creation (0 for a root).
class TCvSimpleXMLElement
{
public:
  explicit TCvSimpleXMLElement(int level = 0);
  TCvSimpleXMLElement(const TCvSimpleXMLElement &) = delete;
  TCvSimpleXMLElement &operator=(const TCvSimpleXMLElement &) = delete;
  ~TCvSimpleXMLElement();

  TCvSimpleXMLAttributes &Attributes() { return FAttributes; }
  const TCvSimpleXMLAttributes &Attributes() const { return FAttributes; }
  TCvSimpleXMLElements &Children() { return FChildren; }
  const TCvSimpleXMLElements &Children() const { return FChildren; }

  const QString &Name() const { return FName; }
  void SetName(const QString &name) { FName = name; }
  const QString &Value() const { return FValue; }
  // Assigns the value and marks that the element has one (also when empty).
  void SetValue(const QString &value);
  // Appends a piece of text to the value and marks that it has one.
  void AppendValue(const QString &text);
  bool HasValue() const { return FHasValue; }
  int Level() const { return FLevel; }
  // The line of the document (from 1) the element starts on; 0 for an
  // element that was not read.
  int SourceLine() const { return FSourceLine; }
  void SetSourceLine(int line) { FSourceLine = line; }

  // Empties attributes and children, clears name and value.
  void Clear();
  // Exchanges name, value, attributes and children with another element of the same level.
  void SwapContent(TCvSimpleXMLElement &other);

private:
  TCvSimpleXMLAttributes FAttributes;
  TCvSimpleXMLElements FChildren;
  QString FName;
  QString FValue;
  bool FHasValue = false;
  int FLevel;
  int FSourceLine = 0;
};
