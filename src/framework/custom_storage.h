#pragma once

// The storage visitor: writes row objects, containers and collections, with
// all their fields and child containers, to another medium than the database
// and reads them back. The base class walks the object graph and calls a hook
// before and after every step; a medium (XML: xml_storage.h) fills the hooks
// and decides what a position in that medium is.

#include <QString>
#include <QtGlobal>

class QIODevice;
class TFwBooleanField;
class TFwCustomCollection;
class TFwCustomContainer;
class TFwCustomField;
class TFwCustomObject;
class TFwCustomTransactionObject;
class TFwDateTimeField;
class TFwInt64Field;
class TFwIntegerField;
class TFwMemoryStreamField;
class TFwNumberField;
class TFwStringField;
class TFwVariantField;

// A place in the medium (an element of an XML tree, ...); what it points to
// is the medium's own business. nullptr is the empty position the walks
// start with.
using TFwStoragePosition = void *;

enum class TFwStorageType : quint8
{
  File = 0,
  Stream = 1,
};

// Which item of a container (or member of a collection) the child lookup
// reaches next.
class TFwStorageIterateContext
{
public:
  TFwStorageIterateContext() = default;

  void Reset() { FIndex = 0; }
  void Next() { ++FIndex; }
  int GetIndex() const { return FIndex; }

private:
  int FIndex = 0;
};

class TFwCustomStorage
{
public:
  // File storage without a file name.
  TFwCustomStorage();
  virtual ~TFwCustomStorage();
  TFwCustomStorage(const TFwCustomStorage &) = delete;
  TFwCustomStorage &operator=(const TFwCustomStorage &) = delete;

  // The entry points: fill `root` (a row, container or collection) from the
  // medium, or write it there. The base runs Load or Store with the empty
  // position; a medium opens and closes its file or stream around that.
  // Both return the walk's result (false when an element was refused or a
  // collection member was missing).
  virtual bool LoadFromXML(TFwCustomTransactionObject &root);
  virtual bool StoreToXML(TFwCustomTransactionObject &root);

  // Sets the file and makes this a file storage.
  void SetFileName(const QString &fileName);
  const QString &GetFileName() const { return FFileName; }
  // Sets the stream (not owned; open for reading or writing as the next
  // call needs) and makes this a stream storage.
  void SetStream(QIODevice &stream);
  QIODevice *GetStream() const { return FStream; }
  TFwStorageType GetStorageType() const { return FStorageType; }

protected:
  // Class dispatch: the thing's BeforeLoad, then LoadObject, LoadContainer
  // or LoadCollection by its kind, then its AfterLoad. Any other kind raises
  // "Unknown transaction-object <class> on load".
  virtual bool Load(TFwCustomTransactionObject &thing, TFwStoragePosition position);
  // The same with BeforeStore, StoreObject/StoreContainer/StoreCollection,
  // AfterStore and " on store".
  virtual bool Store(TFwCustomTransactionObject &thing, TFwStoragePosition position);

  // Hooks. A before-hook may move the position (the place the thing or
  // field is read from or written to) and returns false to skip the step.
  // The base hooks change nothing and continue.
  virtual void AfterLoadCollection(TFwCustomCollection &collection);
  virtual void AfterLoadContainer(TFwCustomContainer &container);
  virtual void AfterLoadField(TFwCustomField &field);
  virtual void AfterLoadObject(TFwCustomObject &object);
  virtual void AfterStoreCollection(TFwCustomCollection &collection);
  virtual void AfterStoreContainer(TFwCustomContainer &container);
  virtual void AfterStoreField(TFwCustomField &field);
  virtual void AfterStoreObject(TFwCustomObject &object);
  virtual bool BeforeLoadCollection(TFwCustomCollection &collection, TFwStoragePosition &position);
  virtual bool BeforeLoadContainer(TFwCustomContainer &container, TFwStoragePosition &position);
  virtual bool BeforeLoadField(TFwCustomField &field, TFwStoragePosition &position);
  virtual bool BeforeLoadObject(TFwCustomObject &object, TFwStoragePosition &position);
  virtual bool BeforeStoreCollection(TFwCustomCollection &collection, TFwStoragePosition &position);
  virtual bool BeforeStoreContainer(TFwCustomContainer &container, TFwStoragePosition &position);
  virtual bool BeforeStoreField(TFwCustomField &field, TFwStoragePosition &position);
  virtual bool BeforeStoreObject(TFwCustomObject &object, TFwStoragePosition &position);

  // The walks.
  //
  // LoadObject: marks the row new; BeforeLoadObject; every field (each from
  // its own copy of the row's position) through BeforeLoadField, LoadField
  // and AfterLoadField; every relation's container where FindChild places
  // it; then marks the row existing and accepts its changes, so a loaded row
  // is unmodified; AfterLoadObject.
  virtual bool LoadObject(TFwCustomObject &object, TFwStoragePosition position);
  // LoadContainer: empties the container; BeforeLoadContainer; then one new
  // row per place FindChild reports. A row whose place is refused stays in
  // the container as a new, unloaded row.
  virtual bool LoadContainer(TFwCustomContainer &container, TFwStoragePosition position);
  // LoadCollection: every member where FindChild places it; a member without
  // a place, or whose load fails, makes the result false, and the walk goes
  // on with the next member.
  virtual bool LoadCollection(TFwCustomCollection &collection, TFwStoragePosition position);
  // StoreObject: BeforeStoreObject; every field through BeforeStoreField,
  // StoreField and AfterStoreField; every relation's container at the row's
  // position; AfterStoreObject.
  virtual bool StoreObject(TFwCustomObject &object, TFwStoragePosition position);
  // StoreContainer: a refused container stores nothing and is no failure.
  virtual bool StoreContainer(TFwCustomContainer &container, TFwStoragePosition position);
  // StoreCollection: a refused collection is a failure.
  virtual bool StoreCollection(TFwCustomCollection &collection, TFwStoragePosition position);

  // Field values, one per field kind.
  virtual void LoadInt64Field(TFwInt64Field &field, TFwStoragePosition position) = 0;
  virtual void LoadIntegerField(TFwIntegerField &field, TFwStoragePosition position) = 0;
  virtual void LoadNumberField(TFwNumberField &field, TFwStoragePosition position) = 0;
  virtual void LoadBooleanField(TFwBooleanField &field, TFwStoragePosition position) = 0;
  virtual void LoadDateTimeField(TFwDateTimeField &field, TFwStoragePosition position) = 0;
  virtual void LoadStringField(TFwStringField &field, TFwStoragePosition position) = 0;
  virtual void LoadVariantField(TFwVariantField &field, TFwStoragePosition position) = 0;
  virtual void LoadMemoryStreamField(TFwMemoryStreamField &field, TFwStoragePosition position) = 0;
  virtual void StoreNullField(TFwCustomField &field, TFwStoragePosition position) = 0;
  virtual void StoreInt64Field(TFwInt64Field &field, TFwStoragePosition position) = 0;
  virtual void StoreIntegerField(TFwIntegerField &field, TFwStoragePosition position) = 0;
  virtual void StoreNumberField(TFwNumberField &field, TFwStoragePosition position) = 0;
  virtual void StoreBooleanField(TFwBooleanField &field, TFwStoragePosition position) = 0;
  virtual void StoreDateTimeField(TFwDateTimeField &field, TFwStoragePosition position) = 0;
  virtual void StoreStringField(TFwStringField &field, TFwStoragePosition position) = 0;
  virtual void StoreVariantField(TFwVariantField &field, TFwStoragePosition position) = 0;
  virtual void StoreMemoryStreamField(TFwMemoryStreamField &field, TFwStoragePosition position) = 0;

  // Where the next child lies in the medium, below `parentPosition`:
  // `child` is a relation's container or a collection member, or nullptr for
  // the next item of a container (the context counts them). False when there
  // is none; the base never finds one.
  virtual bool FindChild(TFwStorageIterateContext &context, TFwCustomTransactionObject &parent,
                         TFwStoragePosition &position, TFwStoragePosition parentPosition,
                         TFwCustomTransactionObject *child);

  // Field dispatch by kind: string, Int64, integer, number, date-time,
  // boolean, variant, memory stream; fields of another kind are skipped.
  // StoreField hands a null field to StoreNullField.
  virtual void LoadField(TFwCustomField &field, TFwStoragePosition position);
  virtual void StoreField(TFwCustomField &field, TFwStoragePosition position);

private:
  QString FFileName;
  QIODevice *FStream = nullptr;
  TFwStorageType FStorageType = TFwStorageType::File;
};
