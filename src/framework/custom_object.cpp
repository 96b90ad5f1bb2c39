#include "framework/custom_object.h"

#include "framework/block_pool.h"
#include "framework/container.h"
#include "framework/exceptions.h"

TFwCustomObject::TFwCustomObject() : FRelations(*this)
{
}

namespace
{
// A row class may hold anything the heap would align for it (16 bytes):
// its block is a multiple of 16 bytes, which the pool aligns so.
std::size_t RowBlockSize(std::size_t size)
{
  return (size + 15) & ~std::size_t(15);
}
} // namespace

void *TFwCustomObject::operator new(std::size_t size)
{
  return FwAllocateBlock(RowBlockSize(size));
}

void TFwCustomObject::operator delete(void *block, std::size_t size)
{
  FwFreeBlock(block, RowBlockSize(size));
}

TFwCustomObject::~TFwCustomObject()
{
  // Children first: their filters refer to this row's fields.
  FRelations.Clear();
}

void TFwCustomObject::DefineFieldsOnce()
{
  FFieldsDefined = true;
  FFields.ReserveLikeClass(typeid(*this));
  DefineFields(FFields);
  InitFields(FFields);
  FFields.ShareLayoutOfClass(typeid(*this));
}

void TFwCustomObject::InitFields(TFwFieldList &)
{
}

void TFwCustomObject::AddExtraEntry(const QString &text, quint8 value)
{
  if (!FExtraList)
    FExtraList = std::make_unique<TFwExtraList>();
  FExtraList->push_back(TFwExtraEntry{text, value});
}

std::unique_ptr<TFwCustomObject> TFwCustomObject::Clone() const
{
  std::unique_ptr<TFwCustomTransactionObject> instance = NewInstance();
  if (typeid(*instance) != typeid(*this))
    throw EAbstractError(ClassName() + QStringLiteral(" has no virtual constructor (FW_CLASS)"));
  std::unique_ptr<TFwCustomObject> copy(static_cast<TFwCustomObject *>(instance.release()));
  copy->Assign(*this);
  return copy;
}

TFwExtraList &TFwCustomObject::GetExtraList()
{
  if (!FExtraList)
    FExtraList = std::make_unique<TFwExtraList>();
  FExtraList->clear();
  return *FExtraList;
}

void TFwCustomObject::Assign(const TFwCustomObject &other)
{
  if (&other == this)
    return;
  SetName(other.GetName());
  FState = other.FState;
  FPreviousState = other.FPreviousState;
  FInDatabase = other.FInDatabase;
  // Relations go first: their filters may link to the fields about to be
  // replaced.
  FRelations.Clear();
  GetFieldList().Assign(other.GetFieldList());
  if (other.FExtraList)
    FExtraList = std::make_unique<TFwExtraList>(*other.FExtraList);
  else
    FExtraList.reset();
  FRelations.Assign(other.FRelations);
}

void TFwCustomObject::Reset()
{
  FState = TFwObjectState::New;
  FPreviousState = TFwObjectState::New;
  FInDatabase = false;
  GetFieldList().LoadDefaults();
  for (int i = 0; i < FRelations.GetCount(); ++i)
    FRelations.GetRelation(i)->GetContainer()->Clear();
}

void TFwCustomObject::RevertFields()
{
  GetFieldList().RevertFields();
}

void TFwCustomObject::SetState(TFwObjectState state)
{
  if (FState != state)
  {
    FPreviousState = FState;
    FState = state;
  }
}

void TFwCustomObject::UndoDelete()
{
  if (FState == TFwObjectState::Deleted)
    FState = FPreviousState;
}

void TFwCustomObject::MarkNew()
{
  SetState(TFwObjectState::New);
  FInDatabase = false;
}

void TFwCustomObject::MarkExisting()
{
  SetState(TFwObjectState::Existing);
}

void TFwCustomObject::MarkDeleted()
{
  SetState(TFwObjectState::Deleted);
}

void TFwCustomObject::AcceptChanges()
{
  GetFieldList().AcceptChanges();
}
