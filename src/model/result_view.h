#pragma once

// A result view with its discipline type rows ("ResultViewTypes") and class
// rows ("ResultViewClasses"), both in position order. The result-list
// builder walks the types in order and, for each, the classes in order.

#include "model/parent_key_container.h"
#include "model/result_view_bo.h"

class TFwCustomContainer;

class TResultView : public TResultViewBO
{
  FW_CLASS(TResultView)

public:
  TResultView();

  TFwCustomContainer &GetResultViewTypes() const;
  int GetResultViewTypeCount() const;
  TResultViewTypeBO *GetResultViewType(int index) const;
  TResultViewTypeBO *AddResultViewType();
  // Takes the row out and frees it.
  void RemoveResultViewType(TResultViewTypeBO *row);
  void MoveResultViewType(int fromIndex, int toIndex);

  TFwCustomContainer &GetResultViewClasses() const;
  int GetResultViewClassCount() const;
  TResultViewClassBO *GetResultViewClass(int index) const;
  TResultViewClassBO *AddResultViewClass();
  void RemoveResultViewClass(TResultViewClassBO *row);
  void MoveResultViewClass(int fromIndex, int toIndex);

  // Both relations in memory by position.
  void SortByNumber();

  // After the inherited hook: every child row not marked deleted carries
  // the view's key (a new view has drawn it by now).
  void BeforeStore() override;
};

// The result views of one competition (of every competition while 0).
class TResultViews : public TParentKeyContainer
{
  FW_CLASS(TResultViews)

public:
  TResultViews();

  int GetCompetitionID() const { return GetParentKey(); }
  void SetCompetitionID(int value) { SetParentKey(value); }
  TResultView *GetItem(int index) const { return ItemAs<TResultView>(index); }
};
