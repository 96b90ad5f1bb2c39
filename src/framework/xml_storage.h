#pragma once

// XML storage of object graphs: a row, container or collection becomes one
// XML document (the competition transport file) and is read back from it.
//
// A row is one element named after its table, with one child element per
// field that is not null (column name, in field-list order) holding the
// value as text, followed by one element per relation whose children are the
// item elements. A container is an element whose children are its items; a
// collection an element whose children are its members. Class mappings
// rename the elements of a class.
//
// Texts of values: integers in decimal; numbers in the general form with up
// to 15 significant digits and '.' as decimal separator whatever the locale;
// booleans, date-times and strings in the field's own text form; blobs in
// Base64 (RFC 4648 alphabet, '=' padding, no line breaks).

#include "framework/custom_storage.h"
#include "framework/xml_storage_class_mappings.h"

#include <QByteArray>

#include <memory>

class TCvSimpleXMLElement;
class TCvSimpleXMLReader;
class TCvSimpleXMLWriter;

class TFwXMLStorage : public TFwCustomStorage
{
public:
  // File storage, indent off, no class mappings.
  TFwXMLStorage();
  ~TFwXMLStorage() override;

  // Builds the document from `root` and writes it to the file or stream.
  // When the walk raises, nothing is written (an existing file stays as it
  // was). Returns the walk's result.
  bool StoreToXML(TFwCustomTransactionObject &root) override;
  // Reads the file or stream and fills `root` from it. A document that
  // cannot be read raises before anything is changed. Returns the walk's
  // result: false when the document's root element is not the root's
  // element, or a collection member has no element.
  bool LoadFromXML(TFwCustomTransactionObject &root) override;

  bool GetIndent() const { return FIndent; }
  void SetIndent(bool indent) { FIndent = indent; }
  TFwXMLStorageClassMappings &GetClassMappings() { return FClassMappings; }
  const TFwXMLStorageClassMappings &GetClassMappings() const { return FClassMappings; }

  // Base64 as the documents carry blobs: the standard alphabet with '='
  // padding. Decoding stops at the first '=' or at any character outside
  // the alphabet.
  static QString EncodeBase64(const QByteArray &bytes);
  static QByteArray DecodeBase64(const QString &text);

protected:
  void AfterStoreCollection(TFwCustomCollection &collection) override;
  void AfterStoreContainer(TFwCustomContainer &container) override;
  void AfterStoreObject(TFwCustomObject &object) override;
  bool BeforeLoadCollection(TFwCustomCollection &collection, TFwStoragePosition &position) override;
  bool BeforeLoadContainer(TFwCustomContainer &container, TFwStoragePosition &position) override;
  bool BeforeLoadField(TFwCustomField &field, TFwStoragePosition &position) override;
  bool BeforeLoadObject(TFwCustomObject &object, TFwStoragePosition &position) override;
  bool BeforeStoreCollection(TFwCustomCollection &collection, TFwStoragePosition &position) override;
  bool BeforeStoreContainer(TFwCustomContainer &container, TFwStoragePosition &position) override;
  bool BeforeStoreField(TFwCustomField &field, TFwStoragePosition &position) override;
  bool BeforeStoreObject(TFwCustomObject &object, TFwStoragePosition &position) override;

  void LoadInt64Field(TFwInt64Field &field, TFwStoragePosition position) override;
  void LoadIntegerField(TFwIntegerField &field, TFwStoragePosition position) override;
  void LoadNumberField(TFwNumberField &field, TFwStoragePosition position) override;
  void LoadBooleanField(TFwBooleanField &field, TFwStoragePosition position) override;
  void LoadDateTimeField(TFwDateTimeField &field, TFwStoragePosition position) override;
  void LoadStringField(TFwStringField &field, TFwStoragePosition position) override;
  void LoadVariantField(TFwVariantField &field, TFwStoragePosition position) override;
  void LoadMemoryStreamField(TFwMemoryStreamField &field, TFwStoragePosition position) override;
  void StoreNullField(TFwCustomField &field, TFwStoragePosition position) override;
  void StoreInt64Field(TFwInt64Field &field, TFwStoragePosition position) override;
  void StoreIntegerField(TFwIntegerField &field, TFwStoragePosition position) override;
  void StoreNumberField(TFwNumberField &field, TFwStoragePosition position) override;
  void StoreBooleanField(TFwBooleanField &field, TFwStoragePosition position) override;
  void StoreDateTimeField(TFwDateTimeField &field, TFwStoragePosition position) override;
  void StoreStringField(TFwStringField &field, TFwStoragePosition position) override;
  void StoreVariantField(TFwVariantField &field, TFwStoragePosition position) override;
  void StoreMemoryStreamField(TFwMemoryStreamField &field, TFwStoragePosition position) override;

  // A relation's container or a collection member: the first child element
  // of the parent's element with the child's element name (for the second
  // member of a collection with that name, the second such element, and so
  // on). A container item: the child element at the context's index.
  bool FindChild(TFwStorageIterateContext &context, TFwCustomTransactionObject &parent,
                 TFwStoragePosition &position, TFwStoragePosition parentPosition,
                 TFwCustomTransactionObject *child) override;

private:
  QString ElementName(const TFwCustomTransactionObject &thing) const;
  bool StartThing(const TFwCustomTransactionObject &thing, TFwStoragePosition &position);
  bool MatchThing(const TFwCustomTransactionObject &thing, TFwStoragePosition &position) const;
  TCvSimpleXMLElement *DocumentRoot() const;

  std::unique_ptr<TCvSimpleXMLReader> FReader;
  std::unique_ptr<TCvSimpleXMLWriter> FWriter;
  bool FIndent = false;
  TFwXMLStorageClassMappings FClassMappings;
};
