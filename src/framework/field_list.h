#pragma once

// The typed fields of one row, one per column, found by column name without
// regard to letter case. The list is kept sorted by name, so it iterates in
// alphabetical column order whatever the order the fields were added in; that
// order is the order of every generated column list.

#include "framework/named_list.h"
#include "framework/typed_fields.h"

#include <atomic>
#include <cstddef>
#include <memory>
#include <typeinfo>
#include <utility>
#include <vector>

// The position of one named field, found once for each set of column names
// and kept where the field is asked for (FW_FIELD puts one beside each call
// in the business objects' getters). A getter runs millions of times in a
// recalculation; searching its name every time costs more than the work.
// The cache is one word (layout << 32 | index), so threads that share a
// slot never see a position without its layout.
struct TFwFieldSlot
{
  template <std::size_t N>
  constexpr explicit TFwFieldSlot(const char16_t (&name)[N]) : Name(name), Length(N - 1)
  {
  }

  QStringView GetName() const { return QStringView(Name, static_cast<qsizetype>(Length)); }

  const char16_t *Name;
  std::size_t Length;
  std::atomic<quint64> Cache{0};
};

// The field of that literal name of this row (or field list), through a
// slot of its own at this place in the code: FW_FIELD(u"Total") is
// FieldByName(u"Total") without the search once the position is known.
#define FW_FIELD(name)                                                                                       \
  FieldBySlot(                                                                                               \
      []() -> TFwFieldSlot &                                                                                 \
      {                                                                                                      \
        static constinit TFwFieldSlot slot{name};                                                            \
        return slot;                                                                                         \
      }())

class TFwFieldList
{
public:
  TFwFieldList();
  virtual ~TFwFieldList();
  TFwFieldList(const TFwFieldList &) = delete;
  TFwFieldList &operator=(const TFwFieldList &) = delete;

  // True as soon as one field is modified.
  virtual bool IsModified() const;
  virtual void RevertFields();
  virtual void AcceptChanges();
  virtual void LoadDefaults();
  // Frees every field and empties the list.
  virtual void ClearFields();
  // Adds the field under the name and takes ownership; a name already
  // present raises the list's duplicate error.
  virtual TFwCustomField *AddField(const QString &name, std::unique_ptr<TFwCustomField> field);
  // Takes the field out; the caller now owns it. An unknown name raises the
  // list index error.
  virtual std::unique_ptr<TFwCustomField> RemoveField(const QString &name);
  // Replaces every field by an independent copy (Clone) of the other's.
  virtual void Assign(const TFwFieldList &other);
  // AssignField into every field whose name the other list also holds.
  virtual void AssignValues(const TFwFieldList &other);

  // Creates a field of class F with the given constructor arguments (the
  // first is the column name) and adds it under that name.
  template <class F, class... Args> F *Add(const QString &name, Args &&...args)
  {
    auto field = std::make_unique<F>(name, std::forward<Args>(args)...);
    F *raw = field.get();
    AddField(name, std::move(field));
    return raw;
  }

  // The field of that name; a missing name raises
  // `Field "<name>" not found in Fieldlist.`
  TFwCustomField &FieldByName(QStringView name) const;
  // The field of that name, or nullptr.
  TFwCustomField *FindField(QStringView name) const;
  int IndexOf(QStringView name) const { return FFields.IndexOf(name); }
  TFwCustomField &GetField(int index) const { return *FFields.Object(index); }
  // The field of the slot's name (see FW_FIELD); a missing name raises as
  // FieldByName does.
  TFwCustomField &FieldBySlot(TFwFieldSlot &slot) const
  {
    const quint64 cache = slot.Cache.load(std::memory_order_relaxed);
    if ((cache >> 32) == GetLayout())
      return *FFields.At(static_cast<int>(static_cast<quint32>(cache)));
    return ResolveSlot(slot);
  }
  // The identity of the list's names in their order, never 0: lists with
  // the same names share it, so a position found in one holds in all of
  // them. Changing the list gives it a new one when next asked.
  quint32 GetLayout() const
  {
    if (FLayout == 0)
      FLayout = InternLayout();
    return FLayout;
  }
  // Takes the layout of the last list of that row class when the names are
  // the same (they nearly always are), which saves joining and hashing them
  // for every row a load creates.
  void ShareLayoutOfClass(const std::type_info &rowClass);
  // Called before a row of that class defines its fields: room for as many
  // fields as the class had, and the places its fields went to last time,
  // so a row adding the same names in the same order skips the search.
  // ShareLayoutOfClass ends it.
  void ReserveLikeClass(const std::type_info &rowClass);
  int GetCount() const { return FFields.Count(); }
  // Every field's debug text, joined with ", ".
  QString GetDebugText() const;

private:
  TFwCustomField &ResolveSlot(TFwFieldSlot &slot) const;
  quint32 InternLayout() const;

  TFwNamedList<TFwCustomField> FFields;
  mutable quint32 FLayout = 0;

public:
  // One AddField of a row class's definition: the name and where it went.
  struct TAddStep
  {
    QString Name;
    int Index;
  };

private:
  // The steps of this class's last definition, replayed from FStep on while
  // the names match; or the steps being recorded (FStep < 0).
  std::vector<TAddStep> *FSteps = nullptr;
  int FStep = 0;
  static constexpr int KRecording = -1;
  static constexpr int KAbandoned = -2;
  void AbandonSteps();
};
