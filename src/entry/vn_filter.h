#pragma once

// The participant filter: a tree of and-groups and or-groups of comparisons
// on the participant fields, rendered as an SQL condition with named
// parameters that a participant query appends to its WHERE part; or, for a
// single participant, a condition on its key. It also carries two options
// that the participant lists apply themselves.
//
// Consumers: while the filter is Active and not Rendered, Render; append
// " and " + GetSQL() when that is not blank; after setting their own
// parameters, GetParams().SetParams(transaction, query).
//
// Not a TFwFilter: it compares fixed participant fields with typed values kept in filter files.

#include <QString>
#include <QStringList>
#include <QVariant>

#include "framework/filter.h"

#include <functional>
#include <memory>
#include <vector>

class TFwCustomSQLTransaction;
class TFwQuery;
class TVnFilter;
class TVnFilterBooleanList;
class TVnFilterComparison;
class TVnFilterExpression;
class TVnFilterIsNull;
class TVnFilterNot;

enum class TVnFilterMode : quint8
{
  Tree = 0,
  Raw = 1,
};

using TVnBooleanOperator = TFwBooleanOperator;
using TVnComparisonOperator = TFwComparisonOperator;

// The kind of value a filter field compares with; it decides how a value is
// bound and written to a filter file.
enum TVnFilterDataType : int
{
  fdtText = 0,
  fdtInteger = 1,
  fdtFloat = 2,
  fdtDate = 3,
  fdtTime = 4,
  fdtDateTime = 5,
};

// " = ", " STARTING WITH ", " IS NULL" ...
QString VnComparisonOperatorSQL(TVnComparisonOperator op);
// "=", "STARTS WITH", "IS NULL" ...: the word of the filter files and the
// filter dialog.
QString VnComparisonOperatorWord(TVnComparisonOperator op);
// The operator of a word (without regard to case); false for another word.
bool VnComparisonOperatorFromWord(const QString &word, TVnComparisonOperator &op);

// A node of a filter, or a field of a field list (which belongs to no
// filter).
class TVnFilterItem
{
public:
  explicit TVnFilterItem(TVnFilter *filter);
  virtual ~TVnFilterItem();
  TVnFilterItem(const TVnFilterItem &) = delete;
  TVnFilterItem &operator=(const TVnFilterItem &) = delete;

  virtual void Assign(const TVnFilterItem &other);

  TVnFilter *GetFilter() const { return FFilter; }

protected:
  // The filter's SQL no longer matches its tree.
  void Changed();
  void NodesFreed();

private:
  TVnFilter *FFilter;
};

// A filter field: its key, display text, value kind and SQL expression.
class TVnFilterExpression : public TVnFilterItem
{
public:
  using TVnFilterItem::TVnFilterItem;

  // Name, Caption, DataType and SQLText.
  void Assign(const TVnFilterItem &other) override;

  const QString &GetName() const { return FName; }
  void SetName(const QString &value);
  const QString &GetCaption() const { return FCaption; }
  void SetCaption(const QString &value) { FCaption = value; }
  int GetDataType() const { return FDataType; }
  void SetDataType(int value) { FDataType = value; }
  const QString &GetSQLText() const { return FSQLText; }
  void SetSQLText(const QString &value);

private:
  QString FName;
  QString FCaption;
  int FDataType = fdtText;
  QString FSQLText;
};

// A node with a truth value. The factories create a node of the same filter
// with this node as its parent and put it nowhere.
class TVnFilterBoolean : public TVnFilterItem
{
public:
  TVnFilterBoolean(TVnFilter *filter, TVnFilterBoolean *parent);

  TVnFilterBoolean *GetParent() const { return FParent; }

  std::unique_ptr<TVnFilterBooleanList> CreateBooleanList(TVnBooleanOperator op) const;
  std::unique_ptr<TVnFilterComparison> CreateComparison(TVnComparisonOperator op) const;
  std::unique_ptr<TVnFilterIsNull> CreateIsNull() const;
  std::unique_ptr<TVnFilterExpression> CreateExpression() const;
  std::unique_ptr<TVnFilterNot> CreateNot() const;
  // An empty node of the class of `model`.
  std::unique_ptr<TVnFilterBoolean> CreateOfClass(const TVnFilterBoolean &model) const;

  // An empty node of this node's class for the filter, under the parent.
  virtual std::unique_ptr<TVnFilterBoolean> NewInstance(TVnFilter *filter,
                                                        TVnFilterBoolean *parent) const = 0;

protected:
  friend class TVnFilterBooleanList;
  friend class TVnFilterNot;
  void SetParent(TVnFilterBoolean *parent) { FParent = parent; }

private:
  TVnFilterBoolean *FParent;
};

class TVnFilterBooleanList : public TVnFilterBoolean
{
public:
  TVnFilterBooleanList(TVnFilter *filter, TVnFilterBoolean *parent,
                       TVnBooleanOperator op = TVnBooleanOperator::And);
  ~TVnFilterBooleanList() override;

  // Clears this group, then a copy of every node of the other group, in
  // order, and its operator.
  void Assign(const TVnFilterItem &other) override;
  std::unique_ptr<TVnFilterBoolean> NewInstance(TVnFilter *filter, TVnFilterBoolean *parent) const override;

  // Create a node and append it.
  TVnFilterBooleanList *AddBooleanList(TVnBooleanOperator op);
  TVnFilterComparison *AddComparison(TVnComparisonOperator op);
  TVnFilterIsNull *AddIsNull();
  TVnFilterNot *AddNot();
  // Appends a node (made by a factory or extracted elsewhere); it gets this
  // group as its parent.
  TVnFilterBoolean *Add(std::unique_ptr<TVnFilterBoolean> node);

  void Clear();
  // Takes the node out and frees it.
  void Remove(TVnFilterBoolean *node);
  // Takes the node out without freeing it; nullptr when it is not here.
  std::unique_ptr<TVnFilterBoolean> Extract(TVnFilterBoolean *node);
  int GetCount() const { return static_cast<int>(FItems.size()); }
  TVnFilterBoolean *GetItem(int index) const;
  int IndexOf(const TVnFilterBoolean *node) const;
  TVnBooleanOperator GetOperator() const { return FOperator; }
  void SetOperator(TVnBooleanOperator op);

private:
  TVnBooleanOperator FOperator;
  std::vector<std::unique_ptr<TVnFilterBoolean>> FItems;
};

// Field, operator and the value to compare with.
class TVnFilterComparison : public TVnFilterBoolean
{
public:
  TVnFilterComparison(TVnFilter *filter, TVnFilterBoolean *parent,
                      TVnComparisonOperator op = TVnComparisonOperator::Equal);

  // Its expression, value and operator.
  void Assign(const TVnFilterItem &other) override;
  std::unique_ptr<TVnFilterBoolean> NewInstance(TVnFilter *filter, TVnFilterBoolean *parent) const override;

  TVnComparisonOperator GetOperator() const { return FOperator; }
  void SetOperator(TVnComparisonOperator op);
  // Text, number or date-time; bound by the expression's DataType.
  const QVariant &GetValue() const { return FValue; }
  void SetValue(const QVariant &value) { FValue = value; }
  TVnFilterExpression &GetExpression() { return FExpression; }
  const TVnFilterExpression &GetExpression() const { return FExpression; }

private:
  TVnComparisonOperator FOperator;
  QVariant FValue;
  TVnFilterExpression FExpression;
};

class TVnFilterIsNull : public TVnFilterBoolean
{
public:
  TVnFilterIsNull(TVnFilter *filter, TVnFilterBoolean *parent);

  void Assign(const TVnFilterItem &other) override;
  std::unique_ptr<TVnFilterBoolean> NewInstance(TVnFilter *filter, TVnFilterBoolean *parent) const override;

  TVnFilterExpression &GetExpression() { return FExpression; }
  const TVnFilterExpression &GetExpression() const { return FExpression; }

private:
  TVnFilterExpression FExpression;
};

// "not (...)" around one node.
class TVnFilterNot : public TVnFilterBoolean
{
public:
  TVnFilterNot(TVnFilter *filter, TVnFilterBoolean *parent);
  ~TVnFilterNot() override;

  // A copy of the other's negated node (none when it has none).
  void Assign(const TVnFilterItem &other) override;
  std::unique_ptr<TVnFilterBoolean> NewInstance(TVnFilter *filter, TVnFilterBoolean *parent) const override;

  // Create a node and make it the negated node (a previous one is freed).
  TVnFilterBooleanList *AddBooleanList(TVnBooleanOperator op);
  TVnFilterComparison *AddComparison(TVnComparisonOperator op);
  TVnFilterIsNull *AddIsNull();
  TVnFilterNot *AddNot();
  TVnFilterBoolean *SetNode(std::unique_ptr<TVnFilterBoolean> node);

  TVnFilterBoolean *GetNode() const { return FNode.get(); }

private:
  std::unique_ptr<TVnFilterBoolean> FNode;
};

// A named parameter of the rendered SQL and the comparison whose value it
// takes (none for a parameter of a raw condition).
class TVnFilterParamItem
{
public:
  TVnFilterParamItem(QString name, const TVnFilterComparison *comparison)
      : FName(std::move(name)), FComparison(comparison)
  {
  }

  const QString &GetName() const { return FName; }
  const TVnFilterComparison *GetComparison() const { return FComparison; }

private:
  QString FName;
  const TVnFilterComparison *FComparison;
};

class TVnFilterParamList
{
public:
  TVnFilterParamItem &Add(const QString &name, const TVnFilterComparison *comparison);
  void Clear() { FItems.clear(); }
  int GetCount() const { return static_cast<int>(FItems.size()); }
  const TVnFilterParamItem &GetItem(int index) const;

  // Sets the query's parameters from the items in order, each by the
  // DataType of its comparison's field: text, integer, floating-point or
  // date-time (3 to 5); another DataType and an item without comparison set
  // nothing. A value that does not fit its DataType raises the conversion
  // error. Every occurrence of a name in the query gets the value.
  void SetParams(TFwCustomSQLTransaction &transaction, TFwQuery &query) const;

private:
  std::vector<std::unique_ptr<TVnFilterParamItem>> FItems;
};

struct TVnFilterSpecialOptions
{
  // Also list the program lanes that have no participant.
  bool ShowAlsoUnusedProgramLanes = false;
  // Only participants with a final total.
  bool ShowOnlyFinalists = false;

  void Assign(const TVnFilterSpecialOptions &other) { *this = other; }
  void Clear() { *this = TVnFilterSpecialOptions(); }
};

// The fields a filter can compare (owned), in the order they are offered.
class TVnFilterExpressionList
{
public:
  TVnFilterExpression *Add(const QString &name, const QString &caption, int dataType, const QString &sqlText);
  // The first field whose Name equals the name without regard to case.
  const TVnFilterExpression *FindByName(const QString &name) const;
  int GetCount() const { return static_cast<int>(FItems.size()); }
  TVnFilterExpression *GetItem(int index) const;
  void Clear() { FItems.clear(); }

private:
  std::vector<std::unique_ptr<TVnFilterExpression>> FItems;
};

class TVnFilter
{
public:
  TVnFilter();
  ~TVnFilter();
  TVnFilter(const TVnFilter &) = delete;
  TVnFilter &operator=(const TVnFilter &) = delete;

  bool GetActive() const { return FActive; }
  void SetActive(bool value) { FActive = value; }
  TVnFilterMode GetMode() const { return FMode; }
  bool GetRendered() const { return FRendered; }

  TVnFilterBooleanList &GetRoot() { return FRoot; }
  const TVnFilterBooleanList &GetRoot() const { return FRoot; }
  // The parameter names of the last rendering, sorted without regard to
  // case.
  const QStringList &GetUsedParamNames() const { return FUsedParamNames; }
  const TVnFilterParamList &GetParams() const { return FParams; }
  TVnFilterSpecialOptions &GetSpecialOptions() { return FSpecialOptions; }
  const TVnFilterSpecialOptions &GetSpecialOptions() const { return FSpecialOptions; }

  // Brings the SQL and the parameters up to date with the tree (tree mode)
  // or with the raw condition.
  void Render();
  // The rendered condition (tree mode) or the raw condition.
  const QString &GetSQL() const { return FSQLText; }

  // Raw mode on one participant: "p.ParticipantID = " and the key. The
  // program builds this text itself; no file, stored value or typed text
  // reaches a raw condition.
  void SetRawParticipantID(int participantID);

private:
  friend class TVnFilterItem;
  void SetRawSQL(const QString &text);
  void Changed() { FRendered = false; }
  void NodesFreed();
  QString RenderNode(const TVnFilterBoolean *node, int depth);
  QString RenderComparison(const TVnFilterComparison &comparison);

  bool FActive = false;
  TVnFilterMode FMode = TVnFilterMode::Tree;
  QString FSQLText;
  bool FRendered = false;
  TVnFilterBooleanList FRoot;
  QStringList FUsedParamNames;
  TVnFilterParamList FParams;
  TVnFilterSpecialOptions FSpecialOptions;
};

// The participant fields a filter compares, in the order the filter dialog
// offers them, with the SQL over the table aliases that every participant
// query provides (s Shooters, p Participants, csl the shooter's competition
// licence, l Lanes, pr Programs, cd CompetitionDisciplines, cat Categories,
// cla Classes, cl Clubs, pt PersonalTotals). This list is the only source of
// a filter's SQL: filter files name fields and are looked up here. caption
// (name, default) gives each caption; without it the defaults stay (">"
// defaults are links to shared words).
void AddParticipantFilterFields(TVnFilterExpressionList &fields,
                                const std::function<QString(const QString &, const QString &)> &caption = {});
