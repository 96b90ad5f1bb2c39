#include "framework/simple_xml_types.h"

namespace
{
[[noreturn]] void RaiseIndexError(int index)
{
  throw EListError(QStringLiteral("List index out of bounds (%1)").arg(index));
}
} // namespace

TCvSimpleXMLAttribute *TCvSimpleXMLAttributes::Add()
{
  FItems.push_back(std::make_unique<TCvSimpleXMLAttribute>());
  return FItems.back().get();
}

TCvSimpleXMLAttribute *TCvSimpleXMLAttributes::Add(const QString &name, const QString &value)
{
  TCvSimpleXMLAttribute *attribute = Add();
  attribute->Name = name;
  attribute->Value = value;
  return attribute;
}

TCvSimpleXMLAttribute *TCvSimpleXMLAttributes::GetItem(int index) const
{
  if (index < 0 || index >= GetCount())
    RaiseIndexError(index);
  return FItems[static_cast<size_t>(index)].get();
}

TCvSimpleXMLElements::~TCvSimpleXMLElements()
{
  Clear();
}

TCvSimpleXMLElement *TCvSimpleXMLElements::GetItem(int index) const
{
  if (index < 0 || index >= GetCount())
    RaiseIndexError(index);
  return FItems[static_cast<size_t>(index)].get();
}

TCvSimpleXMLElement *TCvSimpleXMLElements::Add()
{
  const int level = FOwner ? FOwner->Level() + 1 : 0;
  FItems.push_back(std::make_unique<TCvSimpleXMLElement>(level));
  return FItems.back().get();
}

TCvSimpleXMLElement *TCvSimpleXMLElements::AddNamed(const QString &name)
{
  TCvSimpleXMLElement *element = Add();
  element->SetName(name);
  return element;
}

TCvSimpleXMLElement *TCvSimpleXMLElements::AddNamedValue(const QString &name, const QString &value)
{
  TCvSimpleXMLElement *element = AddNamed(name);
  element->SetValue(value);
  return element;
}

TCvSimpleXMLElement *TCvSimpleXMLElements::FindByName(const QString &name) const
{
  TCvSimpleXMLElement *found = nullptr;
  for (const auto &item : FItems)
    if (item->Name().compare(name, Qt::CaseInsensitive) == 0)
      found = item.get();
  return found;
}

void TCvSimpleXMLElements::Clear()
{
  // Freeing element by element would recurse once per level, and a tree may
  // be as deep as the memory allows: every element gives its children to a
  // flat list before it goes, so none is freed while it still has any.
  std::vector<std::unique_ptr<TCvSimpleXMLElement>> pending;
  pending.swap(FItems);
  while (!pending.empty())
  {
    std::unique_ptr<TCvSimpleXMLElement> element = std::move(pending.back());
    pending.pop_back();
    std::vector<std::unique_ptr<TCvSimpleXMLElement>> &children = element->Children().FItems;
    for (std::unique_ptr<TCvSimpleXMLElement> &child : children)
      pending.push_back(std::move(child));
    children.clear();
  }
}

TCvSimpleXMLElement::TCvSimpleXMLElement(int level) : FAttributes(this), FChildren(this), FLevel(level)
{
}

TCvSimpleXMLElement::~TCvSimpleXMLElement() = default;

void TCvSimpleXMLElement::SetValue(const QString &value)
{
  FValue = value;
  FHasValue = true;
}

void TCvSimpleXMLElement::AppendValue(const QString &text)
{
  FValue += text;
  FHasValue = true;
}

void TCvSimpleXMLElement::Clear()
{
  FAttributes.Clear();
  FChildren.Clear();
  FName.clear();
  FValue.clear();
  FHasValue = false;
}

void TCvSimpleXMLElement::SwapContent(TCvSimpleXMLElement &other)
{
  FAttributes.Swap(other.FAttributes);
  FChildren.Swap(other.FChildren);
  FName.swap(other.FName);
  FValue.swap(other.FValue);
  std::swap(FHasValue, other.FHasValue);
  std::swap(FSourceLine, other.FSourceLine);
}
