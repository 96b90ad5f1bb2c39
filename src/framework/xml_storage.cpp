#include "framework/xml_storage.h"

#include "framework/collection.h"
#include "framework/container.h"
#include "framework/custom_object.h"
#include "framework/exceptions.h"
#include "framework/number_format.h"
#include "framework/relations.h"
#include "framework/simple_xml_reader.h"
#include "framework/simple_xml_writer.h"
#include "framework/stream_fields.h"
#include "framework/variants.h"

namespace
{

TCvSimpleXMLElement *Element(TFwStoragePosition position)
{
  return static_cast<TCvSimpleXMLElement *>(position);
}

bool SameName(const QString &a, const QString &b)
{
  return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Frees the reader or writer of one load or store, however it ends.
template <class T> class TResetOnExit
{
public:
  explicit TResetOnExit(std::unique_ptr<T> &owned) : FOwned(owned) {}
  ~TResetOnExit() { FOwned.reset(); }
  TResetOnExit(const TResetOnExit &) = delete;
  TResetOnExit &operator=(const TResetOnExit &) = delete;

private:
  std::unique_ptr<T> &FOwned;
};

[[noreturn]] void RaiseUnknownStorageType()
{
  throw EFwException(QStringLiteral("Unknown XML storage type"));
}

int Base64Value(char16_t c)
{
  if (c >= u'A' && c <= u'Z')
    return c - u'A';
  if (c >= u'a' && c <= u'z')
    return c - u'a' + 26;
  if (c >= u'0' && c <= u'9')
    return c - u'0' + 52;
  if (c == u'+')
    return 62;
  if (c == u'/')
    return 63;
  return -1;
}

} // namespace

TFwXMLStorage::TFwXMLStorage() = default;

TFwXMLStorage::~TFwXMLStorage() = default;

// ---- entry points ---------------------------------------------------------------

bool TFwXMLStorage::StoreToXML(TFwCustomTransactionObject &root)
{
  if (!FWriter)
  {
    FWriter = std::make_unique<TCvSimpleXMLWriter>();
    FWriter->SetIndent(FIndent);
  }
  const TResetOnExit<TCvSimpleXMLWriter> freeWriter(FWriter);
  const bool result = Store(root, nullptr);
  switch (GetStorageType())
  {
  case TFwStorageType::File:
    FWriter->SaveToFile(GetFileName());
    break;
  case TFwStorageType::Stream:
    FWriter->SaveToStream(*GetStream());
    break;
  default:
    RaiseUnknownStorageType();
  }
  return result;
}

bool TFwXMLStorage::LoadFromXML(TFwCustomTransactionObject &root)
{
  if (!FReader)
  {
    auto reader = std::make_unique<TCvSimpleXMLReader>();
    switch (GetStorageType())
    {
    case TFwStorageType::File:
      reader->LoadFromFile(GetFileName());
      break;
    case TFwStorageType::Stream:
      reader->LoadFromStream(*GetStream());
      break;
    default:
      RaiseUnknownStorageType();
    }
    FReader = std::move(reader);
  }
  const TResetOnExit<TCvSimpleXMLReader> freeReader(FReader);
  return Load(root, nullptr);
}

// ---- element names ------------------------------------------------------------------

QString TFwXMLStorage::ElementName(const TFwCustomTransactionObject &thing) const
{
  return FClassMappings.GetElementName(thing, thing.GetName());
}

TCvSimpleXMLElement *TFwXMLStorage::DocumentRoot() const
{
  return FReader ? &FReader->Root() : nullptr;
}

// ---- store side -------------------------------------------------------------------------

bool TFwXMLStorage::StartThing(const TFwCustomTransactionObject &thing, TFwStoragePosition &position)
{
  // The first element started names the document's root element.
  position = FWriter->StartElement(ElementName(thing));
  return true;
}

bool TFwXMLStorage::BeforeStoreObject(TFwCustomObject &object, TFwStoragePosition &position)
{
  return StartThing(object, position);
}

bool TFwXMLStorage::BeforeStoreContainer(TFwCustomContainer &container, TFwStoragePosition &position)
{
  return StartThing(container, position);
}

bool TFwXMLStorage::BeforeStoreCollection(TFwCustomCollection &collection, TFwStoragePosition &position)
{
  return StartThing(collection, position);
}

void TFwXMLStorage::AfterStoreObject(TFwCustomObject &)
{
  FWriter->EndElement();
}

void TFwXMLStorage::AfterStoreContainer(TFwCustomContainer &)
{
  FWriter->EndElement();
}

void TFwXMLStorage::AfterStoreCollection(TFwCustomCollection &)
{
  FWriter->EndElement();
}

bool TFwXMLStorage::BeforeStoreField(TFwCustomField &field, TFwStoragePosition &position)
{
  // A null field has no element at all; reading leaves such a field alone.
  if (field.IsNull())
    return false;
  position = Element(position)->Children().AddNamed(FClassMappings.GetElementName(field, field.GetName()));
  return true;
}

void TFwXMLStorage::StoreNullField(TFwCustomField &, TFwStoragePosition)
{
}

void TFwXMLStorage::StoreInt64Field(TFwInt64Field &field, TFwStoragePosition position)
{
  Element(position)->SetValue(IntToStr(field.GetAsInt64()));
}

void TFwXMLStorage::StoreIntegerField(TFwIntegerField &field, TFwStoragePosition position)
{
  Element(position)->SetValue(IntToStr(field.GetAsInteger()));
}

void TFwXMLStorage::StoreNumberField(TFwNumberField &field, TFwStoragePosition position)
{
  // Documents travel between machines: '.' whatever the user's locale.
  Element(position)->SetValue(FloatToStr(field.GetAsFloat(), FixedFormatSettings()));
}

void TFwXMLStorage::StoreBooleanField(TFwBooleanField &field, TFwStoragePosition position)
{
  Element(position)->SetValue(field.GetAsString());
}

void TFwXMLStorage::StoreDateTimeField(TFwDateTimeField &field, TFwStoragePosition position)
{
  Element(position)->SetValue(field.GetAsString());
}

void TFwXMLStorage::StoreStringField(TFwStringField &field, TFwStoragePosition position)
{
  Element(position)->SetValue(field.GetAsString());
}

void TFwXMLStorage::StoreVariantField(TFwVariantField &field, TFwStoragePosition position)
{
  Element(position)->SetValue(VarToString(field.GetValue()));
}

void TFwXMLStorage::StoreMemoryStreamField(TFwMemoryStreamField &field, TFwStoragePosition position)
{
  Element(position)->SetValue(EncodeBase64(field.GetStream().Bytes()));
}

// ---- load side ------------------------------------------------------------------------------

bool TFwXMLStorage::MatchThing(const TFwCustomTransactionObject &thing, TFwStoragePosition &position) const
{
  TCvSimpleXMLElement *element = position ? Element(position) : DocumentRoot();
  if (!element || !SameName(element->Name(), ElementName(thing)))
    return false;
  position = element;
  return true;
}

bool TFwXMLStorage::BeforeLoadObject(TFwCustomObject &object, TFwStoragePosition &position)
{
  return MatchThing(object, position);
}

bool TFwXMLStorage::BeforeLoadContainer(TFwCustomContainer &container, TFwStoragePosition &position)
{
  return MatchThing(container, position);
}

bool TFwXMLStorage::BeforeLoadCollection(TFwCustomCollection &collection, TFwStoragePosition &position)
{
  return MatchThing(collection, position);
}

bool TFwXMLStorage::BeforeLoadField(TFwCustomField &field, TFwStoragePosition &position)
{
  const TCvSimpleXMLElement *element = Element(position);
  if (!element)
    return false;
  const QString name = FClassMappings.GetElementName(field, field.GetName());
  const TCvSimpleXMLElements &children = element->Children();
  for (int i = 0; i < children.GetCount(); ++i)
  {
    TCvSimpleXMLElement *child = children.GetItem(i);
    if (SameName(child->Name(), name))
    {
      position = child;
      return true;
    }
  }
  // No element: the field keeps the value it had.
  return false;
}

bool TFwXMLStorage::FindChild(TFwStorageIterateContext &context, TFwCustomTransactionObject &parent,
                              TFwStoragePosition &position, TFwStoragePosition parentPosition,
                              TFwCustomTransactionObject *child)
{
  const TCvSimpleXMLElement *parentElement = Element(parentPosition);
  if (!child)
  {
    // The next item of a container, whatever its element's name.
    if (!parentElement || context.GetIndex() >= parentElement->Children().GetCount())
      return false;
    position = parentElement->Children().GetItem(context.GetIndex());
    return true;
  }

  const QString name = ElementName(*child);
  if (!parentElement)
  {
    TCvSimpleXMLElement *root = DocumentRoot();
    if (!root || !SameName(root->Name(), name))
      return false;
    position = root;
    return true;
  }
  // Members of a collection, and relations of an object, that share an
  // element name each take their own element, in order; otherwise a second
  // one would read the first one's (the four packet groups of the packet
  // settings are all "Packet").
  int skip = 0;
  if (parent.GetTransactionObjectKind() == TFwTransactionObjectKind::Collection)
  {
    const auto &collection = static_cast<const TFwCustomCollection &>(parent);
    for (int i = 0; i < context.GetIndex() && i < collection.GetCount(); ++i)
      if (SameName(ElementName(*collection.GetMember(i)), name))
        ++skip;
  }
  else if (parent.GetTransactionObjectKind() == TFwTransactionObjectKind::Object)
  {
    TFwContainerRelations &relations = static_cast<TFwCustomObject &>(parent).GetRelations();
    for (int i = 0; i < relations.GetCount(); ++i)
    {
      const TFwCustomContainer *container = relations.GetRelation(i)->GetContainer();
      if (container == child)
        break;
      if (container && SameName(ElementName(*container), name))
        ++skip;
    }
  }
  const TCvSimpleXMLElements &children = parentElement->Children();
  for (int i = 0; i < children.GetCount(); ++i)
  {
    TCvSimpleXMLElement *candidate = children.GetItem(i);
    if (SameName(candidate->Name(), name) && skip-- == 0)
    {
      position = candidate;
      return true;
    }
  }
  return false;
}

void TFwXMLStorage::LoadInt64Field(TFwInt64Field &field, TFwStoragePosition position)
{
  field.SetAsString(Element(position)->Value());
}

void TFwXMLStorage::LoadIntegerField(TFwIntegerField &field, TFwStoragePosition position)
{
  field.SetAsString(Element(position)->Value());
}

void TFwXMLStorage::LoadNumberField(TFwNumberField &field, TFwStoragePosition position)
{
  // The field reads its text with '.' as decimal separator.
  field.SetAsString(Element(position)->Value());
}

void TFwXMLStorage::LoadBooleanField(TFwBooleanField &field, TFwStoragePosition position)
{
  field.SetAsString(Element(position)->Value());
}

void TFwXMLStorage::LoadDateTimeField(TFwDateTimeField &field, TFwStoragePosition position)
{
  field.SetAsString(Element(position)->Value());
}

void TFwXMLStorage::LoadStringField(TFwStringField &field, TFwStoragePosition position)
{
  field.SetAsString(Element(position)->Value());
}

void TFwXMLStorage::LoadVariantField(TFwVariantField &field, TFwStoragePosition position)
{
  // A variant field has no text form of its own: it takes the text as is.
  field.SetValue(QVariant(Element(position)->Value()));
}

void TFwXMLStorage::LoadMemoryStreamField(TFwMemoryStreamField &field, TFwStoragePosition position)
{
  field.GetStream().SetBytes(DecodeBase64(Element(position)->Value()));
}

// ---- Base64 ---------------------------------------------------------------------------------

QString TFwXMLStorage::EncodeBase64(const QByteArray &bytes)
{
  return QString::fromLatin1(bytes.toBase64(QByteArray::Base64Encoding));
}

QByteArray TFwXMLStorage::DecodeBase64(const QString &text)
{
  QByteArray bytes;
  bytes.reserve(text.size() * 3 / 4);
  quint32 pending = 0;
  int bits = 0;
  for (const QChar c : text)
  {
    const int value = Base64Value(c.unicode());
    if (value < 0)
      break;
    pending = (pending << 6) | static_cast<quint32>(value);
    bits += 6;
    if (bits >= 8)
    {
      bits -= 8;
      bytes.append(static_cast<char>((pending >> bits) & 0xFF));
      pending &= (1u << bits) - 1;
    }
  }
  return bytes;
}
