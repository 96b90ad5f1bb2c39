#pragma once

// Named child containers under a row (master-detail). Each child container's
// filter compares child columns with fields of the parent row, so loading or
// storing the parent also loads or stores its children, always selected by
// the parent's current key values.

#include "framework/named_list.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class TFwCustomContainer;
class TFwCustomObject;
struct TFwObjectClass;

struct TFwFieldReference
{
  QString ParentField; // column of the parent row
  QString ChildField;  // column of the child rows

  void Assign(const TFwFieldReference &other) { *this = other; }
};

class TFwRelationReferences
{
public:
  TFwRelationReferences();
  virtual ~TFwRelationReferences();
  TFwRelationReferences(const TFwRelationReferences &) = delete;
  TFwRelationReferences &operator=(const TFwRelationReferences &) = delete;

  virtual TFwFieldReference &Add();
  virtual TFwFieldReference &AddReference(const QString &parentField, const QString &childField);
  virtual void Assign(const TFwRelationReferences &other);
  virtual void Clear();
  virtual void Delete(int index);

  int GetCount() const { return static_cast<int>(FItems.size()); }
  const TFwFieldReference &GetItem(int index) const;

private:
  std::vector<TFwFieldReference> FItems;
};

class TFwContainerRelation
{
public:
  // An owned container.
  TFwContainerRelation(const QString &name, std::unique_ptr<TFwCustomContainer> container);
  // A container owned elsewhere.
  TFwContainerRelation(const QString &name, TFwCustomContainer &container);
  virtual ~TFwContainerRelation();
  TFwContainerRelation(const TFwContainerRelation &) = delete;
  TFwContainerRelation &operator=(const TFwContainerRelation &) = delete;

  // The references become a copy of the other relation's.
  virtual void AssignReferences(const TFwContainerRelation &other);
  // Adds one "child = :parent" comparison per reference to the container's
  // filter, linked to the parent row's field, prepares the filter and makes
  // it active. The parent is the given row, else the container's Parent;
  // without either raises "Unknown parent for container".
  virtual void LinkFilter(TFwCustomObject *parent);

  TFwCustomContainer *GetContainer() const { return FContainer; }
  TFwRelationReferences &GetReferences() { return FReferences; }
  const TFwRelationReferences &GetReferences() const { return FReferences; }
  bool GetOwnsContainer() const { return FOwned != nullptr; }
  const QString &GetName() const { return FName; }

private:
  TFwCustomContainer *FContainer;
  std::unique_ptr<TFwCustomContainer> FOwned;
  TFwRelationReferences FReferences;
  QString FName;
};

class TFwContainerRelations
{
public:
  explicit TFwContainerRelations(TFwCustomObject &owner);
  virtual ~TFwContainerRelations();
  TFwContainerRelations(const TFwContainerRelations &) = delete;
  TFwContainerRelations &operator=(const TFwContainerRelations &) = delete;

  // A new owned container for the item class, parent the owner, named
  // `name`; its filter stays empty and inactive.
  virtual TFwCustomContainer *AddRelation(const QString &name, const TFwObjectClass *itemClass);
  // As above, then one reference per position of the two lists, the filter
  // linked to the owner's fields, and the sort text (when not empty) set and
  // active. Lists of different lengths raise "References must have the same
  // number of fieldnames between the parent (...) and container (...)"; the
  // relation stays added.
  virtual TFwCustomContainer *AddRelation(const QString &name, const TFwObjectClass *itemClass,
                                          const QStringList &parentFields, const QStringList &childFields,
                                          const QString &sortText);
  // Adds a relation for the container; a name already present raises the
  // list's duplicate error (and an owned container is freed).
  virtual TFwContainerRelation *AddRelationContainer(const QString &name,
                                                     std::unique_ptr<TFwCustomContainer> container);
  virtual TFwContainerRelation *AddRelationContainer(const QString &name, TFwCustomContainer &container);
  // Clear, then a copy of every relation of the other: its container cloned
  // for the owner (the copy always owns it), its references copied, and
  // filter links to the other's owner moved to this owner's fields.
  virtual void Assign(const TFwContainerRelations &other);
  virtual void Clear();
  virtual void Delete(int index);

  int GetCount() const { return FRelations.Count(); }
  TFwContainerRelation *GetRelation(int index) const { return FRelations.Object(index); }
  // The relation of that name; an unknown name raises the list index error.
  TFwContainerRelation *RelationByName(QStringView name) const;
  TFwCustomObject &GetOwner() const { return *FOwner; }

private:
  TFwNamedList<TFwContainerRelation> FRelations;
  TFwCustomObject *FOwner;
};
