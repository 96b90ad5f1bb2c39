#include "framework/filter.h"

#include "framework/exceptions.h"
#include "framework/variants.h"

#include <algorithm>

QString ComparisonOperatorText(TFwComparisonOperator op)
{
  switch (op)
  {
  case TFwComparisonOperator::Equal:
    return QStringLiteral(" = ");
  case TFwComparisonOperator::Greater:
    return QStringLiteral(" > ");
  case TFwComparisonOperator::Less:
    return QStringLiteral(" < ");
  case TFwComparisonOperator::GreaterOrEqual:
    return QStringLiteral(" >= ");
  case TFwComparisonOperator::LessOrEqual:
    return QStringLiteral(" <= ");
  case TFwComparisonOperator::NotEqual:
    return QStringLiteral(" <> ");
  case TFwComparisonOperator::StartingWith:
    return QStringLiteral(" STARTING WITH ");
  case TFwComparisonOperator::Containing:
    return QStringLiteral(" CONTAINING ");
  case TFwComparisonOperator::Like:
    return QStringLiteral(" LIKE ");
  case TFwComparisonOperator::IsNull:
    return QStringLiteral(" IS NULL");
  }
  return QString();
}

QString JoinFilterParts(TFwBooleanOperator op, const QStringList &parts, bool nested)
{
  const QString joiner = op == TFwBooleanOperator::Or ? QStringLiteral(" or ") : QStringLiteral(" and ");
  QString text;
  int count = 0;
  for (const QString &part : parts)
  {
    if (part.isEmpty())
      continue;
    if (count > 0)
      text += joiner;
    text += part;
    ++count;
  }
  if (count > 1 && nested)
    text = u'(' + text + u')';
  return text;
}

// ---- nodes ------------------------------------------------------------------

TFwFilterItem::TFwFilterItem(TFwFilter &filter) : FFilter(&filter)
{
}

TFwFilterItem::~TFwFilterItem() = default;

void TFwFilterItem::Assign(const TFwFilterItem &)
{
}

void TFwFilterItem::Changed()
{
  FFilter->Changed();
}

TFwFilterExpression::TFwFilterExpression(TFwFilter &filter, TFwExpressionKind kind)
    : TFwFilterItem(filter), FKind(kind), FValue(QString(), false)
{
}

TFwFilterExpression::~TFwFilterExpression() = default;

void TFwFilterExpression::Assign(const TFwFilterItem &other)
{
  const auto *o = dynamic_cast<const TFwFilterExpression *>(&other);
  if (!o)
    return;
  FKind = o->FKind;
  FLinkedField = o->FLinkedField;
  FValue.SetValue(o->FValue.GetValue());
  Changed();
}

void TFwFilterExpression::SetValue(const QVariant &value)
{
  FValue.SetValue(value);
  if (FKind == TFwExpressionKind::Text && !FLinkedField)
    Changed();
}

void TFwFilterExpression::SetKind(TFwExpressionKind kind)
{
  if (kind != FKind)
  {
    FKind = kind;
    Changed();
  }
}

void TFwFilterExpression::SetLinkedField(TFwCustomField *field)
{
  if (field != FLinkedField)
  {
    FLinkedField = field;
    Changed();
  }
}

void TFwFilterExpression::Unlink()
{
  SetLinkedField(nullptr);
}

std::unique_ptr<TFwFilterBooleanList> TFwFilterBoolean::NewBooleanList(TFwBooleanOperator op) const
{
  return std::make_unique<TFwFilterBooleanList>(GetFilter(), op);
}

std::unique_ptr<TFwFilterComparison> TFwFilterBoolean::NewComparison(TFwComparisonOperator op) const
{
  return std::make_unique<TFwFilterComparison>(GetFilter(), op);
}

std::unique_ptr<TFwFilterIsNull> TFwFilterBoolean::NewIsNull() const
{
  return std::make_unique<TFwFilterIsNull>(GetFilter());
}

std::unique_ptr<TFwFilterExpression> TFwFilterBoolean::NewExpression(TFwExpressionKind kind) const
{
  return std::make_unique<TFwFilterExpression>(GetFilter(), kind);
}

std::unique_ptr<TFwFilterNot> TFwFilterBoolean::NewNot() const
{
  return std::make_unique<TFwFilterNot>(GetFilter());
}

TFwFilterBooleanList::TFwFilterBooleanList(TFwFilter &filter, TFwBooleanOperator op)
    : TFwFilterBoolean(filter), FOperator(op)
{
}

TFwFilterBooleanList::~TFwFilterBooleanList() = default;

void TFwFilterBooleanList::Assign(const TFwFilterItem &other)
{
  const auto *o = dynamic_cast<const TFwFilterBooleanList *>(&other);
  if (!o || o == this)
    return;
  Clear();
  FOperator = o->FOperator;
  for (const auto &node : o->FNodes)
  {
    std::unique_ptr<TFwFilterBoolean> copy = node->NewInstance(GetFilter());
    copy->Assign(*node);
    FNodes.push_back(std::move(copy));
  }
  Changed();
}

bool TFwFilterBooleanList::IsComplete() const
{
  for (const auto &node : FNodes)
  {
    if (node->IsComplete())
      return true;
  }
  return false;
}

std::unique_ptr<TFwFilterBoolean> TFwFilterBooleanList::NewInstance(TFwFilter &filter) const
{
  return std::make_unique<TFwFilterBooleanList>(filter);
}

TFwFilterBoolean *TFwFilterBooleanList::AddNode(std::unique_ptr<TFwFilterBoolean> node)
{
  TFwFilterBoolean *raw = node.get();
  FNodes.push_back(std::move(node));
  Changed();
  return raw;
}

TFwFilterBooleanList *TFwFilterBooleanList::AddBooleanList(TFwBooleanOperator op)
{
  return static_cast<TFwFilterBooleanList *>(AddNode(NewBooleanList(op)));
}

TFwFilterComparison *TFwFilterBooleanList::AddComparison(TFwComparisonOperator op)
{
  return static_cast<TFwFilterComparison *>(AddNode(NewComparison(op)));
}

TFwFilterComparison *TFwFilterBooleanList::AddColumnEquals(const QString &column, const QVariant &value)
{
  TFwFilterComparison *comparison = AddComparison(TFwComparisonOperator::Equal);
  comparison->GetLeft().SetKind(TFwExpressionKind::Text);
  comparison->GetLeft().SetValue(column);
  comparison->GetRight().SetKind(TFwExpressionKind::Param);
  comparison->GetRight().SetValue(value);
  return comparison;
}

TFwFilterIsNull *TFwFilterBooleanList::AddIsNull()
{
  return static_cast<TFwFilterIsNull *>(AddNode(NewIsNull()));
}

TFwFilterNot *TFwFilterBooleanList::AddNot()
{
  return static_cast<TFwFilterNot *>(AddNode(NewNot()));
}

void TFwFilterBooleanList::Clear()
{
  std::vector<std::unique_ptr<TFwFilterBoolean>> nodes;
  nodes.swap(FNodes);
  if (!nodes.empty())
    GetFilter().NodesFreed();
  Changed();
}

TFwFilterBoolean *TFwFilterBooleanList::GetNode(int index) const
{
  if (index < 0 || index >= GetCount())
    RaiseListIndexError(index);
  return FNodes[index].get();
}

void TFwFilterBooleanList::SetOperator(TFwBooleanOperator op)
{
  if (op != FOperator)
  {
    FOperator = op;
    Changed();
  }
}

TFwFilterComparison::TFwFilterComparison(TFwFilter &filter, TFwComparisonOperator op)
    : TFwFilterBoolean(filter), FOperator(op), FRight(filter, TFwExpressionKind::Text),
      FLeft(filter, TFwExpressionKind::Text)
{
}

TFwFilterComparison::~TFwFilterComparison() = default;

void TFwFilterComparison::Assign(const TFwFilterItem &other)
{
  const auto *o = dynamic_cast<const TFwFilterComparison *>(&other);
  if (!o || o == this)
    return;
  FOperator = o->FOperator;
  FLeft.Assign(o->FLeft);
  FRight.Assign(o->FRight);
  Changed();
}

std::unique_ptr<TFwFilterBoolean> TFwFilterComparison::NewInstance(TFwFilter &filter) const
{
  return std::make_unique<TFwFilterComparison>(filter);
}

void TFwFilterComparison::SetOperator(TFwComparisonOperator op)
{
  if (op != FOperator)
  {
    FOperator = op;
    Changed();
  }
}

TFwFilterIsNull::TFwFilterIsNull(TFwFilter &filter)
    : TFwFilterBoolean(filter), FExpression(filter, TFwExpressionKind::Text)
{
}

TFwFilterIsNull::~TFwFilterIsNull() = default;

void TFwFilterIsNull::Assign(const TFwFilterItem &other)
{
  const auto *o = dynamic_cast<const TFwFilterIsNull *>(&other);
  if (!o || o == this)
    return;
  FExpression.Assign(o->FExpression);
}

std::unique_ptr<TFwFilterBoolean> TFwFilterIsNull::NewInstance(TFwFilter &filter) const
{
  return std::make_unique<TFwFilterIsNull>(filter);
}

TFwFilterNot::TFwFilterNot(TFwFilter &filter) : TFwFilterBoolean(filter)
{
}

TFwFilterNot::~TFwFilterNot() = default;

void TFwFilterNot::Assign(const TFwFilterItem &other)
{
  const auto *o = dynamic_cast<const TFwFilterNot *>(&other);
  if (!o || o == this)
    return;
  if (!o->FNode)
  {
    if (FNode)
      GetFilter().NodesFreed();
    FNode.reset();
    Changed();
    return;
  }
  std::unique_ptr<TFwFilterBoolean> copy = o->FNode->NewInstance(GetFilter());
  copy->Assign(*o->FNode);
  SetNode(std::move(copy));
}

std::unique_ptr<TFwFilterBoolean> TFwFilterNot::NewInstance(TFwFilter &filter) const
{
  return std::make_unique<TFwFilterNot>(filter);
}

TFwFilterBoolean *TFwFilterNot::SetNode(std::unique_ptr<TFwFilterBoolean> node)
{
  if (node.get() != FNode.get())
  {
    if (FNode)
      GetFilter().NodesFreed();
    FNode = std::move(node);
  }
  Changed();
  return FNode.get();
}

TFwFilterBooleanList *TFwFilterNot::AddBooleanList(TFwBooleanOperator op)
{
  return static_cast<TFwFilterBooleanList *>(SetNode(NewBooleanList(op)));
}

TFwFilterComparison *TFwFilterNot::AddComparison(TFwComparisonOperator op)
{
  return static_cast<TFwFilterComparison *>(SetNode(NewComparison(op)));
}

TFwFilterIsNull *TFwFilterNot::AddIsNull()
{
  return static_cast<TFwFilterIsNull *>(SetNode(NewIsNull()));
}

TFwFilterNot *TFwFilterNot::AddNot()
{
  return static_cast<TFwFilterNot *>(SetNode(NewNot()));
}

// ---- parameters -----------------------------------------------------------------

TFwFilterParamItem::TFwFilterParamItem(TFwFilter &filter) : FFilter(&filter)
{
}

TFwFilterParamItem::~TFwFilterParamItem() = default;

TFwFilterExpression &TFwFilterParamItem::GetExpression()
{
  if (!FExpression)
  {
    FOwned = std::make_unique<TFwFilterExpression>(*FFilter, TFwExpressionKind::Param);
    FOwned->GetValueField().SetValue(VarNull());
    FExpression = FOwned.get();
  }
  return *FExpression;
}

void TFwFilterParamItem::SetExpression(TFwFilterExpression *expression)
{
  if (FOwned && FOwned.get() != expression)
    FOwned.reset();
  FExpression = expression;
}

void TFwFilterParamItem::Assign(const TFwFilterParamItem &other)
{
  if (&other == this)
    return;
  FName = other.FName;
  if (other.FOwned)
  {
    auto copy = std::make_unique<TFwFilterExpression>(*FFilter, other.FOwned->GetKind());
    copy->Assign(*other.FOwned);
    FOwned = std::move(copy);
    FExpression = FOwned.get();
  }
  else
  {
    FOwned.reset();
    FExpression = other.FExpression;
  }
}

TFwFilterParamList::TFwFilterParamList(TFwFilter &filter) : FFilter(&filter)
{
}

TFwFilterParamList::~TFwFilterParamList() = default;

TFwFilterParamItem &TFwFilterParamList::Add()
{
  FItems.push_back(std::make_unique<TFwFilterParamItem>(*FFilter));
  return *FItems.back();
}

TFwFilterParamItem &TFwFilterParamList::GetItem(int index) const
{
  if (index < 0 || index >= GetCount())
    RaiseListIndexError(index);
  return *FItems[index];
}

void TFwFilterParamList::Assign(const TFwFilterParamList &other)
{
  if (&other == this)
    return;
  Clear();
  for (const auto &item : other.FItems)
    Add().Assign(*item);
}

// ---- the filter -----------------------------------------------------------------

TFwFilter::TFwFilter() : FParams(*this), FRoot(*this, TFwBooleanOperator::And)
{
}

TFwFilter::~TFwFilter()
{
  // Parameters refer to tree nodes; drop them first.
  FParams.Clear();
}

void TFwFilter::NodesFreed()
{
  if (FMode == TFwFilterMode::Tree)
  {
    FParams.Clear();
    FParamNames.clear();
  }
}

void TFwFilter::SetSQLText(const QString &text)
{
  if (text != FSQLText)
  {
    FSQLText = text;
    FPrepared = false;
  }
  FMode = TFwFilterMode::Text;
}

void TFwFilter::Prepare()
{
  FParamNames.clear();
  FParams.Clear();
  if (FMode == TFwFilterMode::Tree)
    FSQLText = Render(&FRoot, 0);
  else
    ScanTextParams();
  FPrepared = true;
}

QString TFwFilter::RegisterParam(const QString &baseName, TFwFilterExpression &expression)
{
  auto held = [this](const QString &name) { return FParamNames.contains(name, Qt::CaseInsensitive); };
  QString name = baseName;
  for (int i = 1; held(name); ++i)
    name = baseName + QString::number(i);
  const auto at = std::lower_bound(FParamNames.begin(), FParamNames.end(), name,
                                   [](const QString &a, const QString &b)
                                   { return a.compare(b, Qt::CaseInsensitive) < 0; });
  FParamNames.insert(at, name);
  TFwFilterParamItem &item = FParams.Add();
  item.SetName(name);
  item.SetExpression(&expression);
  return name;
}

QString TFwFilter::Render(TFwFilterItem *node, int level)
{
  if (!node)
    return QString();
  QString text;
  if (auto *list = dynamic_cast<TFwFilterBooleanList *>(node))
  {
    QStringList parts;
    for (int i = 0; i < list->GetCount(); ++i)
      parts << Render(list->GetNode(i), level + 1);
    text = JoinFilterParts(list->GetOperator(), parts, level > 0);
  }
  else if (auto *comparison = dynamic_cast<TFwFilterComparison *>(node))
  {
    // The right side is not rendered (and registers no parameter) when the
    // left side is empty.
    const QString left = Render(&comparison->GetLeft(), level);
    if (!left.isEmpty() && comparison->GetOperator() == TFwComparisonOperator::IsNull)
      text = left + ComparisonOperatorText(TFwComparisonOperator::IsNull);
    else if (!left.isEmpty())
    {
      const QString right = Render(&comparison->GetRight(), level);
      if (!right.isEmpty())
        text = left + ComparisonOperatorText(comparison->GetOperator()) + right;
    }
  }
  else if (auto *expression = dynamic_cast<TFwFilterExpression *>(node))
  {
    if (expression->GetKind() == TFwExpressionKind::Text)
    {
      text = expression->IsLinked() ? expression->GetLinkedField()->GetName()
                                    : VarToStr(expression->GetValueField().GetValue());
    }
    else
    {
      text = expression->IsLinked() ? expression->GetLinkedField()->GetName() : QStringLiteral("param");
      if (OnRenderNode)
        OnRenderNode(*this, *node, level, text);
      return u':' + RegisterParam(text, *expression);
    }
  }
  else if (auto *isNull = dynamic_cast<TFwFilterIsNull *>(node))
  {
    const QString inner = Render(&isNull->GetExpression(), level);
    if (!inner.isEmpty())
      text = inner + QLatin1String(" IS NULL");
  }
  else if (auto *notNode = dynamic_cast<TFwFilterNot *>(node))
  {
    const QString inner = Render(notNode->GetNode(), level);
    if (!inner.isEmpty())
      text = QLatin1String("not (") + inner + u')';
  }
  if (OnRenderNode)
    OnRenderNode(*this, *node, level, text);
  return text;
}

QStringList ScanFilterParamNames(const QString &text)
{
  const QString &s = text;
  const int n = s.size();
  auto endsName = [](QChar c)
  {
    switch (c.unicode())
    {
    case u'!':
    case u'&':
    case u'(':
    case u')':
    case u'*':
    case u'+':
    case u'-':
    case u'/':
    case u':':
    case u'<':
    case u'=':
    case u'>':
    case u'|':
    case u' ':
    case u'\r':
    case u'\n':
      return true;
    default:
      return false;
    }
  };
  QStringList names;
  int i = 0;
  while (i < n)
  {
    const QChar c = s[i];
    if (c == u'\'' || c == u'"' || c == u'`')
    {
      // Skip to the closing quote; a doubled quote stands for one.
      ++i;
      while (i < n)
      {
        if (s[i] == c)
        {
          if (i + 1 < n && s[i + 1] == c)
          {
            i += 2;
            continue;
          }
          break;
        }
        ++i;
      }
      ++i;
    }
    else if (c == u':')
    {
      const int start = i + 1;
      int end = start;
      while (end < n && !endsName(s[end]))
        ++end;
      names.append(s.mid(start, end - start));
      i = end;
    }
    else
    {
      ++i;
    }
  }
  return names;
}

void TFwFilter::ScanTextParams()
{
  for (const QString &name : ScanFilterParamNames(FSQLText))
    FParams.Add().SetName(name);
}

void TFwFilter::Assign(const TFwFilter &other)
{
  if (&other == this)
    return;
  FParams.Clear();
  FParamNames.clear();
  FRoot.Assign(other.FRoot);
  FActive = other.FActive;
  FMode = other.FMode;
  FSQLText = other.FSQLText;
  FPrepared = false;
}

void TFwFilter::ForEachExpression(const std::function<void(TFwFilterExpression &)> &visit)
{
  std::function<void(TFwFilterItem *)> walk = [&](TFwFilterItem *node)
  {
    if (!node)
      return;
    if (auto *list = dynamic_cast<TFwFilterBooleanList *>(node))
    {
      for (int i = 0; i < list->GetCount(); ++i)
        walk(list->GetNode(i));
    }
    else if (auto *comparison = dynamic_cast<TFwFilterComparison *>(node))
    {
      visit(comparison->GetLeft());
      visit(comparison->GetRight());
    }
    else if (auto *isNull = dynamic_cast<TFwFilterIsNull *>(node))
    {
      visit(isNull->GetExpression());
    }
    else if (auto *notNode = dynamic_cast<TFwFilterNot *>(node))
    {
      walk(notNode->GetNode());
    }
  };
  walk(&FRoot);
}
