#pragma once

// The copy of a competition's data besides its settings and discipline
// tree: after the competition editor has stored the new competition and its
// tree (each discipline, category and class remembering its key in the
// source as OldID), one copier per kind of data loads the source's rows,
// gives them new keys, points them to the new competition, maps their
// references to the copied rows and drops what cannot be mapped. Everything
// runs in the editor's transaction. Results (totals, shots, series) are
// never copied.

#include <map>

#include "setup/competition_copy_rows.h"

class TCompetitionDisciplinesBO;
class TCompetitionEditor;
class TFwCustomSQLTransaction;

// What the user chose to copy besides what is always copied (result views,
// display settings, final displays, finals and rounds).
struct TCompetitionCopyOptions
{
  bool Participants = true;
  bool RegisterID = true;
  bool PersonalClassInfo = true;
  bool History = true;
  bool Teams = true;
  bool Programs = true;
  bool ContactGroups = true;
  bool Contacts = true;
};

// What every copier holds: the source's key, the new competition's key
// and, for those that map classes, categories or disciplines, the new tree
// (not owned).
class TCustomCompetitionCopier
{
public:
  TCustomCompetitionCopier(int sourceID, int newID, const TCompetitionDisciplinesBO *tree = nullptr)
      : FSourceID(sourceID), FNewID(newID), FTree(tree)
  {
  }

protected:
  // The tree, or the error that names the copier.
  const TCompetitionDisciplinesBO &Tree(const char *copier) const;
  // The new class of a source class; 0 for none or one not copied.
  int NewClassID(const TFwCustomObject &row) const;

  int FSourceID;
  int FNewID;
  const TCompetitionDisciplinesBO *FTree;
};

class TCopyResultViews : public TCustomCompetitionCopier
{
public:
  using TCustomCompetitionCopier::TCustomCompetitionCopier;
  void Execute(TFwCustomSQLTransaction &transaction);
  TResultViewsForCopy &Container() { return FContainer; }

private:
  TResultViewsForCopy FContainer;
};

class TCopyDisplaySettings : public TCustomCompetitionCopier
{
public:
  using TCustomCompetitionCopier::TCustomCompetitionCopier;
  void Execute(TFwCustomSQLTransaction &transaction);

private:
  TDisplaySettingsForCopy FContainer;
};

// Finals whose class was copied; their new keys for the final displays.
class TCopyFinals : public TCustomCompetitionCopier
{
public:
  using TCustomCompetitionCopier::TCustomCompetitionCopier;
  void Execute(TFwCustomSQLTransaction &transaction);
  // The new key of a source final; 0 when it was not copied.
  int FindNewID(int oldID) const;

private:
  TFinalsForCopy FContainer;
  std::map<int, int> FMap;
};

// Final displays, showing the copied final of the one they showed (none
// when that final was not copied).
class TCopyFinalDisplays : public TCustomCompetitionCopier
{
public:
  using TCustomCompetitionCopier::TCustomCompetitionCopier;
  void Execute(TFwCustomSQLTransaction &transaction, const TCopyFinals &finals);

private:
  TFinalDisplaysForCopy FContainer;
};

class TCopyContactGroups : public TCustomCompetitionCopier
{
public:
  using TCustomCompetitionCopier::TCustomCompetitionCopier;
  void Execute(TFwCustomSQLTransaction &transaction);
  TContactGroupsForCopy &Container() { return FContainer; }

private:
  TContactGroupsForCopy FContainer;
};

class TCopyContacts : public TCustomCompetitionCopier
{
public:
  using TCustomCompetitionCopier::TCustomCompetitionCopier;
  void Execute(TFwCustomSQLTransaction &transaction, TCopyContactGroups &groups);

private:
  TContactsForCopy FContainer;
};

class TCopyTeams : public TCustomCompetitionCopier
{
public:
  using TCustomCompetitionCopier::TCustomCompetitionCopier;
  // Fills teams with (old key, new key) of every copied team.
  void Execute(TFwCustomSQLTransaction &transaction, TCopyTeamList &teams);

private:
  TTeamsForCopy FContainer;
};

class TCopyParticipants : public TCustomCompetitionCopier
{
public:
  TCopyParticipants(int sourceID, int newID, const TCompetitionDisciplinesBO *tree,
                    const TCompetitionCopyOptions &options)
      : TCustomCompetitionCopier(sourceID, newID, tree), FOptions(options)
  {
  }
  // Fills participants with (old key, new key) of every copied participant.
  void Execute(TFwCustomSQLTransaction &transaction, const TCopyTeamList &teams,
               TCopyParticipantList &participants);

private:
  const TCompetitionCopyOptions &FOptions;
  TParticipantsForCopy FContainer;
};

class TCopyPrograms : public TCustomCompetitionCopier
{
public:
  using TCustomCompetitionCopier::TCustomCompetitionCopier;
  void Execute(TFwCustomSQLTransaction &transaction, const TCopyParticipantList &participants);

private:
  TProgramsForCopy FContainer;
};

// Runs the copiers in their order for the new competition the editor has
// just stored (in the transaction it stored it in): result views, display
// settings, finals, final displays, the contact groups and contacts, the
// participants with their teams, programs, league slots and period totals
// as the options say, and the rounds.
void CopyCompetitionData(TFwCustomSQLTransaction &transaction, TCompetitionEditor &editor,
                         const TCompetitionCopyOptions &options);
