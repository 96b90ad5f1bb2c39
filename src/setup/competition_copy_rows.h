#pragma once

// The rows a competition copy reads from the source competition and writes
// for the new one. Each row class is the business object of its table with
// OldID, the key the row had in the source, so the copy can map the source's
// references to the rows it made. Each container loads the rows of one
// competition and, when stored, gives every row not marked deleted its
// competition key (the new competition's, set just before the store).

#include <map>
#include <vector>

#include "model/contact_bo.h"
#include "model/contact_group_bo.h"
#include "model/display_setting.h"
#include "model/final_bo.h"
#include "model/final_display_bo.h"
#include "model/parent_key_container.h"
#include "model/participant_bo.h"
#include "model/result_view.h"
#include "model/team_bo.h"
#include "setup/program_edit_bo.h"

class TFwCustomSQLTransaction;

// The source key of a copied row; 0 while the row has none.
#define VN_COPY_OLD_ID                                                                                       \
public:                                                                                                      \
  int GetOldID() const                                                                                       \
  {                                                                                                          \
    return FOldID;                                                                                           \
  }                                                                                                          \
  void SetOldID(int value)                                                                                   \
  {                                                                                                          \
    FOldID = value;                                                                                          \
  }                                                                                                          \
                                                                                                             \
private:                                                                                                     \
  int FOldID = 0;

class TResultViewForCopy : public TResultView
{
  FW_CLASS(TResultViewForCopy)
  VN_COPY_OLD_ID
};

class TDisplaySettingForCopy : public TDisplaySetting
{
  FW_CLASS(TDisplaySettingForCopy)
  VN_COPY_OLD_ID
};

class TFinalDisplayForCopy : public TFinalDisplayBO
{
  FW_CLASS(TFinalDisplayForCopy)
  VN_COPY_OLD_ID
};

class TFinalForCopy : public TFinalBO
{
  FW_CLASS(TFinalForCopy)
  VN_COPY_OLD_ID
};

class TContactGroupForCopy : public TContactGroupBO
{
  FW_CLASS(TContactGroupForCopy)
  VN_COPY_OLD_ID
};

class TContactForCopy : public TContactBO
{
  FW_CLASS(TContactForCopy)
  VN_COPY_OLD_ID
};

class TTeamForCopy : public TTeamBO
{
  FW_CLASS(TTeamForCopy)
  VN_COPY_OLD_ID
};

// A participant with its history totals (relation "HistoryTotals"), which
// take the participant's key when stored.
class TParticipantForCopy : public TParticipantBO
{
  FW_CLASS(TParticipantForCopy)
  VN_COPY_OLD_ID

public:
  TParticipantForCopy();
  TFwCustomContainer &GetHistoryTotals() const;
  void BeforeStore() override;
};

class TProgramForCopy : public TProgramEditBO
{
  FW_CLASS(TProgramForCopy)
  VN_COPY_OLD_ID
};

#undef VN_COPY_OLD_ID

// The rows of one competition (of none while the key is 0) that a copy
// reads; a store writes the container's competition key into every row not
// marked deleted.
template <class TRow> class TRowsForCopy : public TParentKeyContainer
{
  FW_CLASS(TRowsForCopy)

public:
  TRowsForCopy() : TParentKeyContainer(FwClassOf<TRow>(), QStringLiteral("CompetitionID"), true) {}
  int GetCompetitionID() const { return GetParentKey(); }
  void SetCompetitionID(int value) { SetParentKey(value); }
  TRow *Items(int index) const { return ItemAs<TRow>(index); }
};

using TResultViewsForCopy = TRowsForCopy<TResultViewForCopy>;
using TDisplaySettingsForCopy = TRowsForCopy<TDisplaySettingForCopy>;
using TFinalDisplaysForCopy = TRowsForCopy<TFinalDisplayForCopy>;
using TFinalsForCopy = TRowsForCopy<TFinalForCopy>;
using TContactsForCopy = TRowsForCopy<TContactForCopy>;
using TTeamsForCopy = TRowsForCopy<TTeamForCopy>;
using TParticipantsForCopy = TRowsForCopy<TParticipantForCopy>;
using TProgramsForCopy = TRowsForCopy<TProgramForCopy>;

// The contact groups, with the map of their old keys to the new ones. The
// map is built on first use after a store and forgotten by every load and
// store.
class TContactGroupsForCopy : public TRowsForCopy<TContactGroupForCopy>
{
  FW_CLASS(TContactGroupsForCopy)

public:
  void AfterLoad() override;
  void AfterStore() override;
  // The new key of a group of the source; 0 when it was not copied.
  int FindNewID(int oldID);

private:
  std::map<int, int> FMap;
  bool FMapBuilt = false;
};

// Old key to new key of the copied rows of one kind. An old key occurs
// once; adding it again is an error.
class TCopyKeyList
{
public:
  void Add(int oldID, int newID);
  // 0 when the old key was not copied.
  int Find(int oldID) const;
  int Count() const { return static_cast<int>(FPairs.size()); }
  int OldID(int index) const { return FPairs.at(index).first; }
  int NewID(int index) const { return FPairs.at(index).second; }

private:
  // Sorted by the old key.
  std::vector<std::pair<int, int>> FPairs;
};

class TCopyTeamList : public TCopyKeyList
{
};

class TCopyParticipantList : public TCopyKeyList
{
};
