#include "framework/relations.h"

#include "framework/container.h"
#include "framework/exceptions.h"

// ---- TFwRelationReferences ----------------------------------------------------

TFwRelationReferences::TFwRelationReferences() = default;
TFwRelationReferences::~TFwRelationReferences() = default;

TFwFieldReference &TFwRelationReferences::Add()
{
  FItems.emplace_back();
  return FItems.back();
}

TFwFieldReference &TFwRelationReferences::AddReference(const QString &parentField, const QString &childField)
{
  FItems.push_back(TFwFieldReference{parentField, childField});
  return FItems.back();
}

void TFwRelationReferences::Assign(const TFwRelationReferences &other)
{
  if (&other != this)
    FItems = other.FItems;
}

void TFwRelationReferences::Clear()
{
  FItems.clear();
}

void TFwRelationReferences::Delete(int index)
{
  if (index < 0 || index >= GetCount())
    RaiseListIndexError(index);
  FItems.erase(FItems.begin() + index);
}

const TFwFieldReference &TFwRelationReferences::GetItem(int index) const
{
  if (index < 0 || index >= GetCount())
    RaiseListIndexError(index);
  return FItems[index];
}

// ---- TFwContainerRelation -------------------------------------------------------

TFwContainerRelation::TFwContainerRelation(const QString &name, std::unique_ptr<TFwCustomContainer> container)
    : FContainer(container.get()), FOwned(std::move(container)), FName(name)
{
}

TFwContainerRelation::TFwContainerRelation(const QString &name, TFwCustomContainer &container)
    : FContainer(&container), FName(name)
{
}

TFwContainerRelation::~TFwContainerRelation() = default;

void TFwContainerRelation::AssignReferences(const TFwContainerRelation &other)
{
  FReferences.Assign(other.FReferences);
}

void TFwContainerRelation::LinkFilter(TFwCustomObject *parent)
{
  if (!parent)
    parent = FContainer->GetParent();
  if (!parent)
    throw EFwException(QStringLiteral("Unknown parent for container"));
  TFwFilter &filter = FContainer->GetFilter();
  TFwFilterBooleanList *target = &filter.GetRoot();
  if (target->GetCount() > 0 && target->GetOperator() == TFwBooleanOperator::Or)
  {
    target = target->AddBooleanList(TFwBooleanOperator::And);
  }
  else
  {
    target->SetOperator(TFwBooleanOperator::And);
  }
  for (int i = 0; i < FReferences.GetCount(); ++i)
  {
    const TFwFieldReference &ref = FReferences.GetItem(i);
    TFwFilterComparison *comparison = target->AddComparison(TFwComparisonOperator::Equal);
    comparison->GetLeft().SetKind(TFwExpressionKind::Text);
    comparison->GetLeft().SetValue(ref.ChildField);
    comparison->GetRight().SetKind(TFwExpressionKind::Param);
    comparison->GetRight().SetLinkedField(&parent->FieldByName(ref.ParentField));
  }
  filter.Prepare();
  filter.SetActive(true);
}

// ---- TFwContainerRelations ------------------------------------------------------

TFwContainerRelations::TFwContainerRelations(TFwCustomObject &owner) : FOwner(&owner)
{
}

TFwContainerRelations::~TFwContainerRelations()
{
  Clear();
}

TFwCustomContainer *TFwContainerRelations::AddRelation(const QString &name, const TFwObjectClass *itemClass)
{
  auto container = std::make_unique<TFwCustomContainer>(itemClass, FOwner);
  container->SetName(name);
  return AddRelationContainer(name, std::move(container))->GetContainer();
}

TFwCustomContainer *TFwContainerRelations::AddRelation(const QString &name, const TFwObjectClass *itemClass,
                                                       const QStringList &parentFields,
                                                       const QStringList &childFields,
                                                       const QString &sortText)
{
  TFwCustomContainer *container = AddRelation(name, itemClass);
  if (parentFields.size() != childFields.size())
    throw EFwException(
        QStringLiteral("References must have the same number of fieldnames between the parent (") +
        parentFields.join(QLatin1String(", ")) + QStringLiteral(") and container (") +
        childFields.join(QLatin1String(", ")) + u')');
  TFwContainerRelation *relation = RelationByName(name);
  for (int i = 0; i < parentFields.size(); ++i)
    relation->GetReferences().AddReference(parentFields[i], childFields[i]);
  relation->LinkFilter(nullptr);
  if (!sortText.isEmpty())
  {
    container->GetSort().SetText(sortText);
    container->GetSort().SetActive(true);
  }
  return container;
}

TFwContainerRelation *
TFwContainerRelations::AddRelationContainer(const QString &name,
                                            std::unique_ptr<TFwCustomContainer> container)
{
  return FRelations.Add(name, std::make_unique<TFwContainerRelation>(name, std::move(container)));
}

TFwContainerRelation *TFwContainerRelations::AddRelationContainer(const QString &name,
                                                                  TFwCustomContainer &container)
{
  return FRelations.Add(name, std::make_unique<TFwContainerRelation>(name, container));
}

void TFwContainerRelations::Assign(const TFwContainerRelations &other)
{
  if (&other == this)
    return;
  Clear();
  TFwCustomObject *otherOwner = other.FOwner;
  const TFwFieldList &otherFields = otherOwner->GetFieldList();
  for (int i = 0; i < other.GetCount(); ++i)
  {
    const TFwContainerRelation *source = other.GetRelation(i);
    std::unique_ptr<TFwCustomContainer> copy = source->GetContainer()->Clone(FOwner);
    // The copied filter still links to the source row's fields; the copy
    // must read this row's fields, since the source may be freed first.
    copy->GetFilter().ForEachExpression(
        [&](TFwFilterExpression &expression)
        {
          TFwCustomField *linked = expression.GetLinkedField();
          if (!linked)
            return;
          const int index = otherFields.IndexOf(linked->GetName());
          if (index >= 0 && &otherFields.GetField(index) == linked)
            expression.SetLinkedField(&FOwner->FieldByName(linked->GetName()));
        });
    TFwContainerRelation *relation = AddRelationContainer(other.FRelations.Name(i), std::move(copy));
    relation->AssignReferences(*source);
  }
}

void TFwContainerRelations::Clear()
{
  FRelations.Clear();
}

void TFwContainerRelations::Delete(int index)
{
  FRelations.Delete(index);
}

TFwContainerRelation *TFwContainerRelations::RelationByName(QStringView name) const
{
  return FRelations.Object(FRelations.IndexOf(name));
}
