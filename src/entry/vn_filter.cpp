/*
 * Builds an SQL condition either from a tree of filter nodes or from raw SQL text, and binds its
 * parameters. Nodes (AND/OR lists, comparisons, IS NULL tests and NOT wrappers) are owned by their
 * parent, with the filter's root list at the top, and they report each change and each freeing of
 * nodes to the filter. Render turns the tree into SQL with a uniquely named parameter per
 * comparison and records each name with a pointer to its comparison; SetParams later binds the
 * comparison values by the field's data type. Because those pointers go into the tree, the
 * parameter list is emptied whenever nodes are freed in tree mode.
 */
#include "entry/vn_filter.h"

#include "framework/exceptions.h"
#include "framework/filter.h"
#include "framework/number_format.h"
#include "framework/sql_transaction.h"
#include "framework/variants.h"

#include <algorithm>
#include <iterator>

namespace
{

// The words of the operators in the order of their numbers.
constexpr const char16_t *KOperatorWords[] = {
    u"=", u">", u"<", u">=", u"<=", u"<>", u"STARTS WITH", u"CONTAINING", u"LIKE", u"IS NULL",
};

bool SameName(const QString &a, const QString &b)
{
  return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

QString VnComparisonOperatorSQL(TVnComparisonOperator op)
{
  return ComparisonOperatorText(op);
}

QString VnComparisonOperatorWord(TVnComparisonOperator op)
{
  // The enum value indexes KOperatorWords directly; a value past its end gives an empty word.
  const auto index = static_cast<size_t>(op);
  return index < std::size(KOperatorWords) ? QString::fromUtf16(KOperatorWords[index]) : QString();
}

bool VnComparisonOperatorFromWord(const QString &word, TVnComparisonOperator &op)
{
  // Matching ignores case, so "starts with" gives the operator numbered 6; when no word matches,
  // false is returned and op keeps its value.
  for (size_t i = 0; i < std::size(KOperatorWords); ++i)
  {
    if (SameName(word, QString::fromUtf16(KOperatorWords[i])))
    {
      op = static_cast<TVnComparisonOperator>(i);
      return true;
    }
  }
  return false;
}

// ---- nodes ------------------------------------------------------------------

TVnFilterItem::TVnFilterItem(TVnFilter *filter) : FFilter(filter)
{
}

TVnFilterItem::~TVnFilterItem() = default;

// The base copies nothing; each node class copies its own content, and only from a source of its
// own class.
void TVnFilterItem::Assign(const TVnFilterItem &)
{
}

void TVnFilterItem::Changed()
{
  // Items built without a filter, such as the fields of an expression list, report their changes
  // to nobody.
  if (FFilter)
    FFilter->Changed();
}

void TVnFilterItem::NodesFreed()
{
  if (FFilter)
    FFilter->NodesFreed();
}

void TVnFilterExpression::Assign(const TVnFilterItem &other)
{
  const auto *o = dynamic_cast<const TVnFilterExpression *>(&other);
  // A source of another class, or the node itself, is ignored.
  if (!o || o == this)
    return;
  // Name and SQL text go through their setters and so raise Changed when they differ; caption and
  // data type are copied silently.
  SetName(o->FName);
  FCaption = o->FCaption;
  FDataType = o->FDataType;
  SetSQLText(o->FSQLText);
}

void TVnFilterExpression::SetName(const QString &value)
{
  // The name is the parameter's name in the rendered SQL.
  if (value != FName)
  {
    FName = value;
    Changed();
  }
}

void TVnFilterExpression::SetSQLText(const QString &value)
{
  if (value != FSQLText)
  {
    FSQLText = value;
    Changed();
  }
}

TVnFilterBoolean::TVnFilterBoolean(TVnFilter *filter, TVnFilterBoolean *parent)
    : TVnFilterItem(filter), FParent(parent)
{
}

std::unique_ptr<TVnFilterBooleanList> TVnFilterBoolean::CreateBooleanList(TVnBooleanOperator op) const
{
  // These factories are const, but the new node's parent is this node, hence the const_cast; the
  // node is in no list until Add or SetNode takes it.
  return std::make_unique<TVnFilterBooleanList>(GetFilter(), const_cast<TVnFilterBoolean *>(this), op);
}

std::unique_ptr<TVnFilterComparison> TVnFilterBoolean::CreateComparison(TVnComparisonOperator op) const
{
  return std::make_unique<TVnFilterComparison>(GetFilter(), const_cast<TVnFilterBoolean *>(this), op);
}

std::unique_ptr<TVnFilterIsNull> TVnFilterBoolean::CreateIsNull() const
{
  return std::make_unique<TVnFilterIsNull>(GetFilter(), const_cast<TVnFilterBoolean *>(this));
}

std::unique_ptr<TVnFilterExpression> TVnFilterBoolean::CreateExpression() const
{
  // Unlike the other factories this passes no parent, because an expression is not a boolean tree
  // node.
  return std::make_unique<TVnFilterExpression>(GetFilter());
}

std::unique_ptr<TVnFilterNot> TVnFilterBoolean::CreateNot() const
{
  return std::make_unique<TVnFilterNot>(GetFilter(), const_cast<TVnFilterBoolean *>(this));
}

std::unique_ptr<TVnFilterBoolean> TVnFilterBoolean::CreateOfClass(const TVnFilterBoolean &model) const
{
  // Makes an empty node of the model's own class through its virtual NewInstance; the caller then
  // Assigns the model's content, which gives a deep copy.
  return model.NewInstance(GetFilter(), const_cast<TVnFilterBoolean *>(this));
}

TVnFilterBooleanList::TVnFilterBooleanList(TVnFilter *filter, TVnFilterBoolean *parent, TVnBooleanOperator op)
    : TVnFilterBoolean(filter, parent), FOperator(op)
{
}

TVnFilterBooleanList::~TVnFilterBooleanList() = default;

void TVnFilterBooleanList::Assign(const TVnFilterItem &other)
{
  const auto *o = dynamic_cast<const TVnFilterBooleanList *>(&other);
  if (!o || o == this)
    return;
  // Clearing first makes Assign replace the children; each source child is copied through
  // CreateOfClass and Assign, which recurses into nested lists and NOT nodes.
  Clear();
  for (const auto &node : o->FItems)
  {
    std::unique_ptr<TVnFilterBoolean> copy = CreateOfClass(*node);
    copy->Assign(*node);
    Add(std::move(copy));
  }
  SetOperator(o->FOperator);
  // Changed is raised even when the source was empty and the operator was already equal.
  Changed();
}

std::unique_ptr<TVnFilterBoolean> TVnFilterBooleanList::NewInstance(TVnFilter *filter,
                                                                    TVnFilterBoolean *parent) const
{
  return std::make_unique<TVnFilterBooleanList>(filter, parent);
}

TVnFilterBooleanList *TVnFilterBooleanList::AddBooleanList(TVnBooleanOperator op)
{
  // The static_cast holds because Add returns the very node CreateBooleanList made here.
  return static_cast<TVnFilterBooleanList *>(Add(CreateBooleanList(op)));
}

TVnFilterComparison *TVnFilterBooleanList::AddComparison(TVnComparisonOperator op)
{
  return static_cast<TVnFilterComparison *>(Add(CreateComparison(op)));
}

TVnFilterIsNull *TVnFilterBooleanList::AddIsNull()
{
  return static_cast<TVnFilterIsNull *>(Add(CreateIsNull()));
}

TVnFilterNot *TVnFilterBooleanList::AddNot()
{
  return static_cast<TVnFilterNot *>(Add(CreateNot()));
}

TVnFilterBoolean *TVnFilterBooleanList::Add(std::unique_ptr<TVnFilterBoolean> node)
{
  // The list takes ownership and re-parents the node; the returned pointer stays valid while the
  // list owns the node.
  node->SetParent(this);
  FItems.push_back(std::move(node));
  Changed();
  return FItems.back().get();
}

void TVnFilterBooleanList::Clear()
{
  // An empty list returns without raising NodesFreed or Changed.
  if (FItems.empty())
    return;
  FItems.clear();
  NodesFreed();
  Changed();
}

void TVnFilterBooleanList::Remove(TVnFilterBoolean *node)
{
  // Extract hands the node back, and it is destroyed when this scope ends; a node that is not in
  // this list is ignored.
  std::unique_ptr<TVnFilterBoolean> taken = Extract(node);
}

std::unique_ptr<TVnFilterBoolean> TVnFilterBooleanList::Extract(TVnFilterBoolean *node)
{
  const auto it =
      std::find_if(FItems.begin(), FItems.end(), [node](const auto &item) { return item.get() == node; });
  // When the node is not found nothing is notified and the caller gets nullptr.
  if (it == FItems.end())
    return nullptr;
  std::unique_ptr<TVnFilterBoolean> taken = std::move(*it);
  FItems.erase(it);
  // The taken node has no parent, and the caller becomes its owner.
  taken->SetParent(nullptr);
  // The parameters of the last rendering may point into the node.
  NodesFreed();
  Changed();
  return taken;
}

TVnFilterBoolean *TVnFilterBooleanList::GetItem(int index) const
{
  // An index out of range goes to RaiseListIndexError instead of reading past the vector.
  if (index < 0 || index >= GetCount())
    RaiseListIndexError(index);
  return FItems[static_cast<size_t>(index)].get();
}

int TVnFilterBooleanList::IndexOf(const TVnFilterBoolean *node) const
{
  for (int i = 0; i < GetCount(); ++i)
    if (FItems[static_cast<size_t>(i)].get() == node)
      return i;
  return -1;
}

void TVnFilterBooleanList::SetOperator(TVnBooleanOperator op)
{
  if (op != FOperator)
  {
    FOperator = op;
    Changed();
  }
}

TVnFilterComparison::TVnFilterComparison(TVnFilter *filter, TVnFilterBoolean *parent,
                                         TVnComparisonOperator op)
    : TVnFilterBoolean(filter, parent), FOperator(op), FExpression(filter)
{
}

void TVnFilterComparison::Assign(const TVnFilterItem &other)
{
  const auto *o = dynamic_cast<const TVnFilterComparison *>(&other);
  if (!o || o == this)
    return;
  FExpression.Assign(o->FExpression);
  // The value is copied without Changed, while the operator goes through its setter.
  FValue = o->FValue;
  SetOperator(o->FOperator);
}

std::unique_ptr<TVnFilterBoolean> TVnFilterComparison::NewInstance(TVnFilter *filter,
                                                                   TVnFilterBoolean *parent) const
{
  return std::make_unique<TVnFilterComparison>(filter, parent);
}

void TVnFilterComparison::SetOperator(TVnComparisonOperator op)
{
  if (op != FOperator)
  {
    FOperator = op;
    Changed();
  }
}

TVnFilterIsNull::TVnFilterIsNull(TVnFilter *filter, TVnFilterBoolean *parent)
    : TVnFilterBoolean(filter, parent), FExpression(filter)
{
}

void TVnFilterIsNull::Assign(const TVnFilterItem &other)
{
  if (const auto *o = dynamic_cast<const TVnFilterIsNull *>(&other); o && o != this)
    FExpression.Assign(o->FExpression);
}

std::unique_ptr<TVnFilterBoolean> TVnFilterIsNull::NewInstance(TVnFilter *filter,
                                                               TVnFilterBoolean *parent) const
{
  return std::make_unique<TVnFilterIsNull>(filter, parent);
}

TVnFilterNot::TVnFilterNot(TVnFilter *filter, TVnFilterBoolean *parent) : TVnFilterBoolean(filter, parent)
{
}

TVnFilterNot::~TVnFilterNot() = default;

void TVnFilterNot::Assign(const TVnFilterItem &other)
{
  const auto *o = dynamic_cast<const TVnFilterNot *>(&other);
  if (!o || o == this)
    return;
  // An empty source empties this node; NodesFreed and Changed fire only when a node was actually
  // dropped.
  if (!o->FNode)
  {
    if (FNode)
    {
      FNode.reset();
      NodesFreed();
      Changed();
    }
    return;
  }
  std::unique_ptr<TVnFilterBoolean> copy = CreateOfClass(*o->FNode);
  copy->Assign(*o->FNode);
  SetNode(std::move(copy));
}

std::unique_ptr<TVnFilterBoolean> TVnFilterNot::NewInstance(TVnFilter *filter, TVnFilterBoolean *parent) const
{
  return std::make_unique<TVnFilterNot>(filter, parent);
}

TVnFilterBooleanList *TVnFilterNot::AddBooleanList(TVnBooleanOperator op)
{
  // A NOT holds one node, so each Add method replaces the previous node instead of appending.
  return static_cast<TVnFilterBooleanList *>(SetNode(CreateBooleanList(op)));
}

TVnFilterComparison *TVnFilterNot::AddComparison(TVnComparisonOperator op)
{
  return static_cast<TVnFilterComparison *>(SetNode(CreateComparison(op)));
}

TVnFilterIsNull *TVnFilterNot::AddIsNull()
{
  return static_cast<TVnFilterIsNull *>(SetNode(CreateIsNull()));
}

TVnFilterNot *TVnFilterNot::AddNot()
{
  return static_cast<TVnFilterNot *>(SetNode(CreateNot()));
}

TVnFilterBoolean *TVnFilterNot::SetNode(std::unique_ptr<TVnFilterBoolean> node)
{
  // Noted before the move because assigning FNode destroys the old node, and NodesFreed then drops
  // parameters that may point into it. A null node simply empties the NOT.
  const bool freed = FNode != nullptr;
  if (node)
    node->SetParent(this);
  FNode = std::move(node);
  if (freed)
    NodesFreed();
  Changed();
  return FNode.get();
}

// ---- parameters -----------------------------------------------------------------

TVnFilterParamItem &TVnFilterParamList::Add(const QString &name, const TVnFilterComparison *comparison)
{
  // The item keeps only a pointer to the comparison, so the list has to be cleared before that
  // comparison is destroyed; raw-mode items carry nullptr.
  FItems.push_back(std::make_unique<TVnFilterParamItem>(name, comparison));
  return *FItems.back();
}

const TVnFilterParamItem &TVnFilterParamList::GetItem(int index) const
{
  if (index < 0 || index >= GetCount())
    RaiseListIndexError(index);
  return *FItems[static_cast<size_t>(index)];
}

void TVnFilterParamList::SetParams(TFwCustomSQLTransaction &transaction, TFwQuery &query) const
{
  for (const auto &item : FItems)
  {
    const TVnFilterComparison *comparison = item->GetComparison();
    // Items without a comparison, as Render makes them for raw SQL, are not bound here.
    if (!comparison)
      continue;
    const QVariant &value = comparison->GetValue();
    const QString &name = item->GetName();
    // The expression's data type picks the binding: date, time and date-time all bind as a
    // date-time, and any other type binds nothing.
    switch (comparison->GetExpression().GetDataType())
    {
    case fdtText:
      transaction.SetParamAsString(query, name, VarToStr(value));
      break;
    case fdtInteger:
      transaction.SetParamAsInteger(query, name, VarToInteger(value));
      break;
    case fdtFloat:
      transaction.SetParamAsFloat(query, name, VarToFloat(value));
      break;
    case fdtDate:
    case fdtTime:
    case fdtDateTime:
      transaction.SetParamAsDateTime(query, name, VarToDateTime(value));
      break;
    default:
      break;
    }
  }
}

// ---- fields -----------------------------------------------------------------------

TVnFilterExpression *TVnFilterExpressionList::Add(const QString &name, const QString &caption, int dataType,
                                                  const QString &sqlText)
{
  // Fields are made with no filter, so their setters raise Changed for nobody.
  auto field = std::make_unique<TVnFilterExpression>(nullptr);
  field->SetName(name);
  field->SetCaption(caption);
  field->SetDataType(dataType);
  field->SetSQLText(sqlText);
  FItems.push_back(std::move(field));
  return FItems.back().get();
}

const TVnFilterExpression *TVnFilterExpressionList::FindByName(const QString &name) const
{
  // Names match without regard to case; the first match wins, and nullptr means none matched.
  for (const auto &field : FItems)
    if (SameName(field->GetName(), name))
      return field.get();
  return nullptr;
}

TVnFilterExpression *TVnFilterExpressionList::GetItem(int index) const
{
  if (index < 0 || index >= GetCount())
    RaiseListIndexError(index);
  return FItems[static_cast<size_t>(index)].get();
}

void AddParticipantFilterFields(TVnFilterExpressionList &fields,
                                const std::function<QString(const QString &, const QString &)> &caption)
{
  struct TField
  {
    const char16_t *Name;
    const char16_t *Caption;
    int DataType;
    const char16_t *SQL;
  };
  // The SQL texts refer to table aliases such as s, p and pt, so they only work in a query that
  // defines those aliases.
  static constexpr TField KFields[] = {
      {u"ParticipantLastName", u"Deelnemer achternaam", fdtText, u"s.LastName"},
      {u"ParticipantFirstName", u"Deelnemer voornaam", fdtText, u"s.FirstName"},
      {u"ParticipantAddress", u"Deelnemer adres", fdtText, u"s.Address"},
      {u"ParticipantPostalCode", u"Deelnemer postcode", fdtText, u"s.PostalCode"},
      {u"ParticipantCity", u"Deelnemer plaats", fdtText, u"s.City"},
      {u"ParticipantPhone", u"Deelnemer telefoon", fdtText, u"s.Phone"},
      {u"ParticipantEMail", u"Deelnemer e-mail", fdtText, u"s.EMail"},
      {u"ParticipantLicense", u"Deelnemer licentie", fdtText, u"csl.CompetitionLicense"},
      {u"RegisterCode", u"Startcode", fdtText, u"p.RegisterCode"},
      {u"RegisterID", u"Startnummer", fdtInteger, u"p.RegisterID"},
      {u"LaneNumber", u"Baannummer", fdtInteger, u"l.LaneNumber"},
      {u"ProgramNumber", u"Programma nummer", fdtInteger, u"pr.ProgramNumber"},
      {u"DisciplineDescription", u">general.Discipline", fdtText, u"cd.Description"},
      {u"DisciplineCode", u"Discipline code", fdtText, u"cd.DisciplineCode"},
      {u"Category", u">general.Category", fdtText, u"cat.Description"},
      {u"CategoryCode", u"Categorie code", fdtText, u"cat.CategoryCode"},
      {u"Class", u">general.Class", fdtText, u"cla.Description"},
      {u"ClassCode", u"Klasse code", fdtText, u"cla.ClassCode"},
      {u"ClubName", u"Verenigingsnaam", fdtText, u"cl.ClubName"},
      {u"ClubCity", u"Verenigingsplaats", fdtText, u"cl.ClubCity"},
      {u"PersonalTotal", u"Persoonlijk totaal", fdtInteger, u"pt.Total"},
  };
  for (const TField &f : KFields)
  {
    const QString name = QString::fromUtf16(f.Name);
    const QString defaultCaption = QString::fromUtf16(f.Caption);
    // The callback gets the field name and the built-in caption and returns the caption to show;
    // without a callback the built-in one is used.
    fields.Add(name, caption ? caption(name, defaultCaption) : defaultCaption, f.DataType,
               QString::fromUtf16(f.SQL));
  }
}

// ---- the filter -------------------------------------------------------------------

TVnFilter::TVnFilter() : FRoot(this, nullptr, TVnBooleanOperator::And)
{
}

TVnFilter::~TVnFilter()
{
  // The parameters point into the tree.
  FParams.Clear();
}

void TVnFilter::NodesFreed()
{
  // In raw mode the parameters hold no node pointers, so freeing nodes leaves them as they are.
  if (FMode == TVnFilterMode::Tree)
  {
    FParams.Clear();
    FUsedParamNames.clear();
  }
}

void TVnFilter::SetRawParticipantID(int participantID)
{
  // For example 42 gives "p.ParticipantID = 42"; the ID goes into the text, so there is no
  // parameter to bind.
  SetRawSQL(QStringLiteral("p.ParticipantID = ") + IntToStr(participantID));
}

void TVnFilter::SetRawSQL(const QString &text)
{
  // Raw mode is set even when the text is unchanged, but FRendered is reset only when the text
  // differs.
  FMode = TVnFilterMode::Raw;
  if (text != FSQLText)
  {
    FSQLText = text;
    FRendered = false;
  }
}

void TVnFilter::Render()
{
  // Names and parameters are rebuilt on every render, so numbering suffixes start again from the
  // bare field name.
  FUsedParamNames.clear();
  FParams.Clear();
  if (FMode == TVnFilterMode::Tree)
  {
    FSQLText = RenderNode(&FRoot, 0);
  }
  else
  {
    // Raw SQL's parameter names come from scanning the text; they get no comparison, so SetParams
    // skips them.
    for (const QString &name : ScanFilterParamNames(FSQLText))
      FParams.Add(name, nullptr);
  }
  FRendered = true;
}

QString TVnFilter::RenderNode(const TVnFilterBoolean *node, int depth)
{
  if (!node)
    return QString();
  if (const auto *group = dynamic_cast<const TVnFilterBooleanList *>(node))
  {
    QStringList parts;
    for (int i = 0; i < group->GetCount(); ++i)
      parts << RenderNode(group->GetItem(i), depth + 1);
    // depth > 0 tells JoinFilterParts that the group sits inside another; the root is rendered at
    // depth 0. Child texts are passed on as they are, empty ones included.
    return JoinFilterParts(group->GetOperator(), parts, depth > 0);
  }
  if (const auto *comparison = dynamic_cast<const TVnFilterComparison *>(node))
    return RenderComparison(*comparison);
  if (const auto *isNull = dynamic_cast<const TVnFilterIsNull *>(node))
  {
    const QString &sql = isNull->GetExpression().GetSQLText();
    return sql.isEmpty() ? QString() : sql + QStringLiteral(" IS NULL");
  }
  if (const auto *negation = dynamic_cast<const TVnFilterNot *>(node))
  {
    // A NOT passes its own depth on, so a list inside it counts as nested exactly when the NOT
    // does. An empty inner text renders nothing rather than "not ()".
    const QString inner = RenderNode(negation->GetNode(), depth);
    return inner.isEmpty() ? QString() : QStringLiteral("not (") + inner + u')';
  }
  // Any other node class renders as empty text.
  return QString();
}

QString TVnFilter::RenderComparison(const TVnFilterComparison &comparison)
{
  const TVnFilterExpression &expression = comparison.GetExpression();
  const QString &sql = expression.GetSQLText();
  if (sql.isEmpty())
    return QString();
  // IS NULL needs no value, so no parameter is made for it.
  if (comparison.GetOperator() == TVnComparisonOperator::IsNull)
    return sql + VnComparisonOperatorSQL(TVnComparisonOperator::IsNull);
  const auto used = [this](const QString &name)
  { return FUsedParamNames.contains(name, Qt::CaseInsensitive); };
  const QString &base = expression.GetName();
  QString name = base;
  // Example: three comparisons on the field RegisterID get RegisterID, RegisterID1 and
  // RegisterID2; names are compared without regard to case.
  for (int i = 1; used(name); ++i)
    name = base + QString::number(i);
  // The used names stay sorted without regard to case because each one is inserted at its lower
  // bound.
  const auto at = std::lower_bound(FUsedParamNames.begin(), FUsedParamNames.end(), name,
                                   [](const QString &a, const QString &b)
                                   { return a.compare(b, Qt::CaseInsensitive) < 0; });
  FUsedParamNames.insert(at, name);
  FParams.Add(name, &comparison);
  // With SQL text p.RegisterID this renders p.RegisterID, then the operator's SQL text, then
  // :RegisterID, the name SetParams binds later.
  return sql + VnComparisonOperatorSQL(comparison.GetOperator()) + u':' + name;
}
