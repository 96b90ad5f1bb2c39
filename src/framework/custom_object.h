#pragma once

// A row object: one row of one table, with its table name, typed fields, row
// state, update settings, child relations and triggers.

#include "framework/field_list.h"
#include "framework/relations.h"
#include "framework/transaction_object.h"

#include <cstddef>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <vector>

enum class TFwObjectState : quint8
{
  New = 0,      // the next store inserts
  Existing = 1, // the next store updates
  Deleted = 2,  // the next store deletes
};

// Which columns the WHERE clause of an UPDATE compares.
enum class TFwWhereMode : quint8
{
  AllFields = 0,
  KeyAndModified = 1,
  KeyOnly = 2,
};

struct TFwExtraEntry
{
  QString Text;
  quint8 Value = 0;
};
using TFwExtraList = std::vector<TFwExtraEntry>;

class TFwCustomObject : public TFwCustomTransactionObject
{
public:
  // State new, WhereMode KeyOnly, UpdateOnlyModified true, empty Name.
  // The fields are defined (DefineFields, then InitFields) on the first use
  // of the field list, which is the first point where the most derived
  // class's DefineFields can run: constructors of business objects may set
  // fields, a wrapper's own constructor must not.
  TFwCustomObject();
  ~TFwCustomObject() override;

  TFwTransactionObjectKind GetTransactionObjectKind() const override
  {
    return TFwTransactionObjectKind::Object;
  }

  // Rows are made and freed by the thousand (every row a load creates): a
  // row takes a block of the pool its fields come from (block_pool.h), as
  // long as it is small enough.
  static void *operator new(std::size_t size);
  static void operator delete(void *block, std::size_t size);

  virtual void AddExtraEntry(const QString &text, quint8 value);
  // A new row of the same class (its FW_CLASS constructor), then Assign.
  virtual std::unique_ptr<TFwCustomObject> Clone() const;
  // The auxiliary list, created on first use, emptied.
  virtual TFwExtraList &GetExtraList();
  // Copies Name, State, PreviousState, independent copies of all fields
  // (values, originals, flags), the extra list and the relations. WhereMode,
  // UpdateOnlyModified and triggers stay those of this row's class.
  virtual void Assign(const TFwCustomObject &other);
  // New state, every field its default, every relation container emptied.
  virtual void Reset();
  virtual void RevertFields();
  virtual void UndoDelete();
  virtual void MarkNew();
  virtual void MarkExisting();
  virtual void MarkDeleted();
  virtual void AcceptChanges();

  TFwFieldList &GetFieldList()
  {
    if (!FFieldsDefined)
      DefineFieldsOnce();
    return FFields;
  }
  const TFwFieldList &GetFieldList() const { return const_cast<TFwCustomObject *>(this)->GetFieldList(); }
  TFwCustomField &FieldByName(QStringView name) { return GetFieldList().FieldByName(name); }
  const TFwCustomField &FieldByName(QStringView name) const { return GetFieldList().FieldByName(name); }
  // FieldByName through a slot of the calling place (FW_FIELD).
  TFwCustomField &FieldBySlot(TFwFieldSlot &slot) { return GetFieldList().FieldBySlot(slot); }
  const TFwCustomField &FieldBySlot(TFwFieldSlot &slot) const { return GetFieldList().FieldBySlot(slot); }
  TFwContainerRelations &GetRelations() { return FRelations; }
  const TFwContainerRelations &GetRelations() const { return FRelations; }

  TFwObjectState GetState() const { return FState; }
  TFwObjectState GetPreviousState() const { return FPreviousState; }
  bool IsNew() const { return FState == TFwObjectState::New; }
  bool IsExisting() const { return FState == TFwObjectState::Existing; }
  bool IsDeleted() const { return FState == TFwObjectState::Deleted; }
  // Deleted before the last change of state (a store just deleted it).
  bool WasDeleted() const { return FPreviousState == TFwObjectState::Deleted; }
  bool IsModified() const { return GetFieldList().IsModified(); }
  // Puts back a state saved earlier, without the bookkeeping of the Mark
  // operations: a rolled-back store gives its rows the state they had.
  void RestoreState(TFwObjectState state, TFwObjectState previousState, bool inDatabase)
  {
    FState = state;
    FPreviousState = previousState;
    FInDatabase = inDatabase;
  }
  TFwWhereMode GetWhereMode() const { return FWhereMode; }
  void SetWhereMode(TFwWhereMode mode) { FWhereMode = mode; }
  bool GetUpdateOnlyModified() const { return FUpdateOnlyModified; }
  void SetUpdateOnlyModified(bool value) { FUpdateOnlyModified = value; }
  // True while the row's original values are those of a row in the
  // database: a load that found the row, or a store that wrote it, sets it;
  // MarkNew and Reset clear it. A row given the existing state in code has
  // no such row behind it, so an UPDATE that finds nothing for it is not a
  // conflict with another workstation.
  bool GetInDatabase() const { return FInDatabase; }
  void SetInDatabase(bool value) { FInDatabase = value; }
  // The mark of the store journal level that last recorded this row (0:
  // none). Kept on the row so the journal knows a row it has already
  // recorded without an index of every row a store touched. Belongs to
  // this row alone: Assign and Clone do not copy it.
  quint64 GetJournalStamp() const { return FJournalStamp; }
  void SetJournalStamp(quint64 stamp) { FJournalStamp = stamp; }

protected:
  // Each table class adds its typed fields here.
  virtual void DefineFields(TFwFieldList &fields) = 0;
  // Starting values of the fields.
  virtual void InitFields(TFwFieldList &fields);

private:
  void DefineFieldsOnce();
  void SetState(TFwObjectState state);

  TFwObjectState FState = TFwObjectState::New;
  TFwObjectState FPreviousState = TFwObjectState::New;
  bool FFieldsDefined = false;
  TFwWhereMode FWhereMode = TFwWhereMode::KeyOnly;
  bool FUpdateOnlyModified = true;
  bool FInDatabase = false;
  quint64 FJournalStamp = 0;
  TFwFieldList FFields;
  std::unique_ptr<TFwExtraList> FExtraList;
  TFwContainerRelations FRelations;
};

// The class of a row object as a value: creates rows of that class (the
// item class of a container, the row class of a relation).
struct TFwObjectClass
{
  std::unique_ptr<TFwCustomObject> (*Create)();
  const std::type_info *Type;

  QString ClassName() const { return FwTypeName(*Type); }
};

template <class T> std::unique_ptr<TFwCustomObject> FwCreateObject()
{
  if constexpr (std::is_abstract_v<T>)
    throw EAbstractError(QStringLiteral("Abstract Error"));
  else
    return std::make_unique<T>();
}

// The class value of T (one instance per class).
template <class T> const TFwObjectClass *FwClassOf()
{
  static_assert(std::is_base_of_v<TFwCustomObject, T>);
  static const TFwObjectClass cls{&FwCreateObject<T>, &typeid(T)};
  return &cls;
}
