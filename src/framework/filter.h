#pragma once

// The selection of a container's load: either a tree of boolean nodes built in
// code, rendered to a WHERE text with generated parameter names, or a WHERE
// text given by hand. Expressions may be linked to a field of another row (a
// relation's parent), so the parameters always read that row's current value.

#include "framework/typed_fields.h"

#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class TFwFilter;
class TFwFilterBooleanList;
class TFwFilterComparison;
class TFwFilterIsNull;
class TFwFilterNot;
class TFwFilterExpression;

enum class TFwExpressionKind : quint8
{
  Text = 0,  // written into the SQL as it is (a column name)
  Param = 1, // written as a named parameter
};

// The operators of a group of conditions and of a comparison, shared with
// the participant filter (entry/vn_filter.h), whose files and dialog store
// them by these numbers.
enum class TFwBooleanOperator : quint8
{
  And = 0,
  Or = 1,
};

enum class TFwComparisonOperator : quint8
{
  Equal = 0,
  Greater = 1,
  Less = 2,
  GreaterOrEqual = 3,
  LessOrEqual = 4,
  NotEqual = 5,
  StartingWith = 6,
  Containing = 7,
  Like = 8,
  // The left side alone, with no value to compare with.
  IsNull = 9,
};

// The text placed between the two sides (" = ", " STARTING WITH ", ...);
// " IS NULL" follows the left side alone.
QString ComparisonOperatorText(TFwComparisonOperator op);

// The rendered conditions of a group joined by its operator; empty parts are
// left out, and a nested group of more than one part is put in brackets.
QString JoinFilterParts(TFwBooleanOperator op, const QStringList &parts, bool nested);

// The parameter names of a hand-written condition, left to right: a ":"
// outside quoted text starts a name, which ends before one of
// ! & ( ) * + - / : < = > |, a blank, a line break or the end of the text.
// Text in ' " or ` quotes (a doubled quote stands for one) holds no names.
QStringList ScanFilterParamNames(const QString &text);

enum class TFwFilterMode : quint8
{
  Tree = 0, // the text is rendered from the node tree
  Text = 1, // the text was given by hand
};

// A node of a filter. Every node knows its filter, so that a change can mark
// the filter unprepared.
class TFwFilterItem
{
public:
  explicit TFwFilterItem(TFwFilter &filter);
  virtual ~TFwFilterItem();
  TFwFilterItem(const TFwFilterItem &) = delete;
  TFwFilterItem &operator=(const TFwFilterItem &) = delete;

  // Copies the other node's settings (and children) into this one.
  virtual void Assign(const TFwFilterItem &other);

  TFwFilter &GetFilter() const { return *FFilter; }

protected:
  void Changed();

private:
  TFwFilter *FFilter;
};

class TFwFilterExpression : public TFwFilterItem
{
public:
  TFwFilterExpression(TFwFilter &filter, TFwExpressionKind kind);
  ~TFwFilterExpression() override;

  // Same kind, value and linked field.
  void Assign(const TFwFilterItem &other) override;

  bool IsLinked() const { return FLinkedField != nullptr; }
  // The linked field when linked, else the own value field.
  TFwCustomField *GetValue() { return FLinkedField ? FLinkedField : &FValue; }
  const TFwCustomField *GetValue() const { return FLinkedField ? FLinkedField : &FValue; }
  // The own value field (a column name for a text expression, the
  // parameter's value for a parameter expression).
  TFwVariantField &GetValueField() { return FValue; }
  // Sets the own value; a text expression's SQL changes with it, so the
  // filter is marked unprepared then.
  void SetValue(const QVariant &value);

  TFwExpressionKind GetKind() const { return FKind; }
  void SetKind(TFwExpressionKind kind);
  TFwCustomField *GetLinkedField() const { return FLinkedField; }
  // Links to a field of another row (not owned).
  void SetLinkedField(TFwCustomField *field);
  void Unlink();

private:
  TFwCustomField *FLinkedField = nullptr;
  TFwExpressionKind FKind;
  TFwVariantField FValue;
};

// A node with a truth value.
class TFwFilterBoolean : public TFwFilterItem
{
public:
  using TFwFilterItem::TFwFilterItem;

  // New nodes for the same filter, not attached anywhere.
  virtual std::unique_ptr<TFwFilterBooleanList> NewBooleanList(TFwBooleanOperator op) const;
  // Starts with two text expressions.
  virtual std::unique_ptr<TFwFilterComparison> NewComparison(TFwComparisonOperator op) const;
  // Starts with one text expression.
  virtual std::unique_ptr<TFwFilterIsNull> NewIsNull() const;
  virtual std::unique_ptr<TFwFilterExpression> NewExpression(TFwExpressionKind kind) const;
  virtual std::unique_ptr<TFwFilterNot> NewNot() const;
  template <class T> std::unique_ptr<T> NewNode() const { return std::make_unique<T>(GetFilter()); }
  virtual bool IsComplete() const = 0;

  // A new empty node of this node's class for the given filter.
  virtual std::unique_ptr<TFwFilterBoolean> NewInstance(TFwFilter &filter) const = 0;
};

class TFwFilterBooleanList : public TFwFilterBoolean
{
public:
  explicit TFwFilterBooleanList(TFwFilter &filter, TFwBooleanOperator op = TFwBooleanOperator::And);
  ~TFwFilterBooleanList() override;

  void Assign(const TFwFilterItem &other) override;
  bool IsComplete() const override;
  std::unique_ptr<TFwFilterBoolean> NewInstance(TFwFilter &filter) const override;

  // Create a node, append it and mark the filter unprepared.
  virtual TFwFilterBooleanList *AddBooleanList(TFwBooleanOperator op);
  virtual TFwFilterComparison *AddComparison(TFwComparisonOperator op);
  virtual TFwFilterIsNull *AddIsNull();
  virtual TFwFilterNot *AddNot();
  // Appends "column = :param" with the value as the parameter: the condition
  // every container uses to select its rows by key.
  TFwFilterComparison *AddColumnEquals(const QString &column, const QVariant &value);
  // Appends a node made with one of the New... operations.
  TFwFilterBoolean *AddNode(std::unique_ptr<TFwFilterBoolean> node);

  void Clear();
  int GetCount() const { return static_cast<int>(FNodes.size()); }
  TFwFilterBoolean *GetNode(int index) const;
  TFwBooleanOperator GetOperator() const { return FOperator; }
  void SetOperator(TFwBooleanOperator op);

private:
  std::vector<std::unique_ptr<TFwFilterBoolean>> FNodes;
  TFwBooleanOperator FOperator;
};

class TFwFilterComparison : public TFwFilterBoolean
{
public:
  explicit TFwFilterComparison(TFwFilter &filter, TFwComparisonOperator op = TFwComparisonOperator::Equal);
  ~TFwFilterComparison() override;

  void Assign(const TFwFilterItem &other) override;
  bool IsComplete() const override { return true; }
  std::unique_ptr<TFwFilterBoolean> NewInstance(TFwFilter &filter) const override;

  TFwComparisonOperator GetOperator() const { return FOperator; }
  void SetOperator(TFwComparisonOperator op);
  TFwFilterExpression &GetLeft() { return FLeft; }
  TFwFilterExpression &GetRight() { return FRight; }
  const TFwFilterExpression &GetLeft() const { return FLeft; }
  const TFwFilterExpression &GetRight() const { return FRight; }

private:
  TFwComparisonOperator FOperator;
  TFwFilterExpression FRight;
  TFwFilterExpression FLeft;
};

class TFwFilterIsNull : public TFwFilterBoolean
{
public:
  explicit TFwFilterIsNull(TFwFilter &filter);
  ~TFwFilterIsNull() override;

  void Assign(const TFwFilterItem &other) override;
  bool IsComplete() const override { return true; }
  std::unique_ptr<TFwFilterBoolean> NewInstance(TFwFilter &filter) const override;

  TFwFilterExpression &GetExpression() { return FExpression; }
  const TFwFilterExpression &GetExpression() const { return FExpression; }

private:
  TFwFilterExpression FExpression;
};

class TFwFilterNot : public TFwFilterBoolean
{
public:
  explicit TFwFilterNot(TFwFilter &filter);
  ~TFwFilterNot() override;

  void Assign(const TFwFilterItem &other) override;
  bool IsComplete() const override { return FNode != nullptr; }
  std::unique_ptr<TFwFilterBoolean> NewInstance(TFwFilter &filter) const override;

  // Create a node and make it the one child (a previous child is freed).
  virtual TFwFilterBooleanList *AddBooleanList(TFwBooleanOperator op);
  virtual TFwFilterComparison *AddComparison(TFwComparisonOperator op);
  virtual TFwFilterIsNull *AddIsNull();
  virtual TFwFilterNot *AddNot();
  TFwFilterBoolean *SetNode(std::unique_ptr<TFwFilterBoolean> node);

  TFwFilterBoolean *GetNode() const { return FNode.get(); }

private:
  std::unique_ptr<TFwFilterBoolean> FNode;
};

// A named parameter of a rendered or parsed filter and the expression it
// takes its value from.
class TFwFilterParamItem
{
public:
  explicit TFwFilterParamItem(TFwFilter &filter);
  ~TFwFilterParamItem();
  TFwFilterParamItem(const TFwFilterParamItem &) = delete;
  TFwFilterParamItem &operator=(const TFwFilterParamItem &) = delete;

  const QString &GetName() const { return FName; }
  void SetName(const QString &name) { FName = name; }
  // The expression; an item without one gets an owned empty expression
  // (Null value), so an unset hand-written parameter binds as NULL.
  TFwFilterExpression &GetExpression();
  // Refers to a node of the tree (not owned).
  void SetExpression(TFwFilterExpression *expression);
  bool GetOwnsExpression() const { return FOwned != nullptr; }
  // Copies the name; an owned expression is copied, a referred one shared.
  void Assign(const TFwFilterParamItem &other);

private:
  TFwFilter *FFilter;
  QString FName;
  TFwFilterExpression *FExpression = nullptr;
  std::unique_ptr<TFwFilterExpression> FOwned;
};

class TFwFilterParamList
{
public:
  explicit TFwFilterParamList(TFwFilter &filter);
  ~TFwFilterParamList();
  TFwFilterParamList(const TFwFilterParamList &) = delete;
  TFwFilterParamList &operator=(const TFwFilterParamList &) = delete;

  TFwFilterParamItem &Add();
  void Clear() { FItems.clear(); }
  int GetCount() const { return static_cast<int>(FItems.size()); }
  TFwFilterParamItem &GetItem(int index) const;
  void Assign(const TFwFilterParamList &other);

private:
  TFwFilter *FFilter;
  std::vector<std::unique_ptr<TFwFilterParamItem>> FItems;
};

class TFwFilter
{
public:
  TFwFilter();
  ~TFwFilter();
  TFwFilter(const TFwFilter &) = delete;
  TFwFilter &operator=(const TFwFilter &) = delete;

  // Called for every node right after its text is built; may change it.
  std::function<void(TFwFilter &filter, TFwFilterItem &node, int level, QString &text)> OnRenderNode;

  bool GetActive() const { return FActive; }
  void SetActive(bool active) { FActive = active; }
  TFwFilterMode GetMode() const { return FMode; }
  bool IsPrepared() const { return FPrepared; }
  // Marks SQLText and Params out of date (the next load prepares again).
  void Changed() { FPrepared = false; }

  // The top of the node tree ("and").
  TFwFilterBooleanList &GetRoot() { return FRoot; }
  const TFwFilterBooleanList &GetRoot() const { return FRoot; }
  // Names handed out by the last rendering of the tree, sorted without
  // regard to case (a hand-written text hands out none: its names are in
  // Params).
  const QStringList &GetParamNames() const { return FParamNames; }
  TFwFilterParamList &GetParams() { return FParams; }

  // Brings SQLText and Params up to date.
  void Prepare();
  const QString &GetSQLText() const { return FSQLText; }
  // A hand-written WHERE text: switches to text mode; a different text marks
  // the filter unprepared.
  void SetSQLText(const QString &text);
  // An independent copy of the other filter's tree, flags and text, left
  // unprepared.
  void Assign(const TFwFilter &other);

  // Calls `visit` for every expression of the tree.
  void ForEachExpression(const std::function<void(TFwFilterExpression &)> &visit);

private:
  friend class TFwFilterBooleanList;
  friend class TFwFilterNot;
  // Nodes were freed: parameters of the tree may refer to them, so they go
  // (the next Prepare rebuilds them).
  void NodesFreed();
  QString Render(TFwFilterItem *node, int level);
  QString RegisterParam(const QString &baseName, TFwFilterExpression &expression);
  void ScanTextParams();

  bool FActive = false;
  QStringList FParamNames;
  TFwFilterParamList FParams;
  QString FSQLText;
  TFwFilterBooleanList FRoot;
  TFwFilterMode FMode = TFwFilterMode::Tree;
  bool FPrepared = false;
};
