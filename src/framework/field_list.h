#pragma once

// The typed fields of one row, one per column, found by column name without
// regard to letter case. The list is kept sorted by name, so it iterates in
// alphabetical column order whatever the order the fields were added in; that
// order is the order of every generated column list.

#include "framework/named_list.h"
#include "framework/typed_fields.h"

#include <memory>
#include <utility>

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
  int GetCount() const { return FFields.Count(); }
  // Every field's debug text, joined with ", ".
  QString GetDebugText() const;

private:
  TFwNamedList<TFwCustomField> FFields;
};
