#include "setup/competition_copy.h"

#include <array>
#include <vector>

#include "framework/exceptions.h"
#include "framework/number_format.h"
#include "framework/sql_transaction.h"
#include "model/competition_bo.h"
#include "model/competition_disciplines_bo.h"
#include "model/competition_rounds.h"
#include "model/history_total_bo.h"
#include "model/liga_participants.h"
#include "model/period_total_bo.h"
#include "setup/competition_editor.h"

namespace
{
// The key a reference column holds; 0 when it is NULL.
int KeyOf(const TFwCustomObject &row, QStringView column)
{
  const TFwCustomField &field = row.FieldByName(column);
  return field.IsNull() ? 0 : field.GetAsInteger();
}

// The reference to the copied row, NULL when there is none.
void SetKeyOrNull(TFwCustomObject &row, QStringView column, int key)
{
  if (key > 0)
    row.FieldByName(column).SetAsInteger(key);
  else
    row.FieldByName(column).Clear();
}

// Removes (and frees) the rows of a container for which drop says so.
template <class TRow, class TDrop> void RemoveRows(TRowsForCopy<TRow> &rows, TDrop drop)
{
  for (int i = rows.GetCount() - 1; i >= 0; --i)
    if (drop(*rows.Items(i)))
      rows.Remove(rows.Items(i));
}

void MarkChildrenNew(TFwCustomContainer &children, QStringView parentKey)
{
  for (int i = 0; i < children.GetCount(); ++i)
  {
    TFwCustomObject *child = children.GetItem(i);
    child->MarkNew();
    child->FieldByName(parentKey).Clear();
  }
}

const std::array<QStringView, 3> KLinkColumns = {u"LinkParticipantID1", u"LinkParticipantID2",
                                                 u"LinkParticipantID3"};
} // namespace

const TCompetitionDisciplinesBO &TCustomCompetitionCopier::Tree(const char *copier) const
{
  if (!FTree)
    throw Exception(
        QStringLiteral("CompetitionDisciplines is not Assigned in %1").arg(QLatin1String(copier)));
  return *FTree;
}

int TCustomCompetitionCopier::NewClassID(const TFwCustomObject &row) const
{
  const int old = KeyOf(row, u"ClassID");
  return old > 0 ? FTree->GetCopiedClassID(old) : 0;
}

void TCopyResultViews::Execute(TFwCustomSQLTransaction &transaction)
{
  Tree("CopyResultViews");
  FContainer.SetCompetitionID(FSourceID);
  transaction.Load(FContainer);
  for (int i = 0; i < FContainer.GetCount(); ++i)
  {
    TResultViewForCopy *view = FContainer.Items(i);
    view->MarkNew();
    view->SetOldID(view->GetResultViewID());
    view->ClearResultViewID();
    MarkChildrenNew(view->GetResultViewTypes(), u"ResultViewID");
    MarkChildrenNew(view->GetResultViewClasses(), u"ResultViewID");
    // The rows of classes that were not copied go; the others close up.
    std::vector<TResultViewClassBO *> rows;
    for (int k = 0; k < view->GetResultViewClassCount(); ++k)
      rows.push_back(view->GetResultViewClass(k));
    int number = 0;
    for (TResultViewClassBO *row : rows)
    {
      const int classID = NewClassID(*row);
      if (classID <= 0)
      {
        view->RemoveResultViewClass(row);
        continue;
      }
      row->SetClassID(classID);
      row->SetResultViewNumber(++number);
    }
  }
  FContainer.SetCompetitionID(FNewID);
  transaction.Store(FContainer);
}

void TCopyDisplaySettings::Execute(TFwCustomSQLTransaction &transaction)
{
  FContainer.SetCompetitionID(FSourceID);
  transaction.Load(FContainer);
  for (int i = 0; i < FContainer.GetCount(); ++i)
  {
    TDisplaySettingForCopy *setting = FContainer.Items(i);
    setting->MarkNew();
    setting->SetOldID(setting->GetDisplaySettingID());
    setting->ClearDisplaySettingID();
    MarkChildrenNew(setting->GetDisplayFonts(), u"DisplaySettingID");
    MarkChildrenNew(setting->GetDisplayViews(), u"DisplaySettingID");
  }
  FContainer.SetCompetitionID(FNewID);
  transaction.Store(FContainer);
}

void TCopyFinals::Execute(TFwCustomSQLTransaction &transaction)
{
  Tree("CopyFinals");
  FMap.clear();
  FContainer.SetCompetitionID(FSourceID);
  transaction.Load(FContainer);
  for (int i = 0; i < FContainer.GetCount(); ++i)
  {
    TFinalForCopy *final = FContainer.Items(i);
    final->MarkNew();
    final->SetOldID(final->GetFinalID());
    final->ClearFinalID();
  }
  // A final belongs to its class: without the class there is nothing to
  // hold the final.
  RemoveRows(FContainer,
             [this](TFinalForCopy &final)
             {
               const int classID = NewClassID(final);
               if (classID > 0)
                 final.SetClassID(classID);
               return classID <= 0;
             });
  FContainer.SetCompetitionID(FNewID);
  transaction.Store(FContainer);
  for (int i = 0; i < FContainer.GetCount(); ++i)
    FMap[FContainer.Items(i)->GetOldID()] = FContainer.Items(i)->GetFinalID();
}

int TCopyFinals::FindNewID(int oldID) const
{
  const auto found = FMap.find(oldID);
  return found == FMap.end() ? 0 : found->second;
}

void TCopyFinalDisplays::Execute(TFwCustomSQLTransaction &transaction, const TCopyFinals &finals)
{
  FContainer.SetCompetitionID(FSourceID);
  transaction.Load(FContainer);
  for (int i = 0; i < FContainer.GetCount(); ++i)
  {
    TFinalDisplayForCopy *display = FContainer.Items(i);
    display->MarkNew();
    display->SetOldID(display->GetFinalDisplayID());
    display->ClearFinalDisplayID();
    // The source's final belongs to the source competition: a copied
    // display shows the copied final or none.
    const int oldFinal = KeyOf(*display, u"FinalID");
    if (oldFinal > 0)
      SetKeyOrNull(*display, u"FinalID", finals.FindNewID(oldFinal));
  }
  FContainer.SetCompetitionID(FNewID);
  transaction.Store(FContainer);
}

void TCopyContactGroups::Execute(TFwCustomSQLTransaction &transaction)
{
  const TCompetitionDisciplinesBO &tree = Tree("CopyContactGroups");
  FContainer.SetCompetitionID(FSourceID);
  transaction.Load(FContainer);
  for (int i = 0; i < FContainer.GetCount(); ++i)
  {
    TContactGroupForCopy *group = FContainer.Items(i);
    group->MarkNew();
    group->SetOldID(group->GetContactGroupID());
    group->FieldByName(u"ContactGroupID").Clear();
  }
  RemoveRows(FContainer,
             [&tree](TContactGroupForCopy &group)
             {
               const struct
               {
                 QStringView Column;
                 int (TCompetitionDisciplinesBO::*Map)(int) const;
               } references[] = {
                   {u"CompetitionDisciplineID", &TCompetitionDisciplinesBO::GetCopiedCompetitionDisciplineID},
                   {u"CategoryID", &TCompetitionDisciplinesBO::GetCopiedCategoryID},
                   {u"ClassID", &TCompetitionDisciplinesBO::GetCopiedClassID},
               };
               for (const auto &reference : references)
               {
                 const int old = KeyOf(group, reference.Column);
                 if (old <= 0)
                   continue;
                 const int key = (tree.*reference.Map)(old);
                 // A participants group narrowed to something that is gone
                 // would select other competitors than it did.
                 if (key <= 0 && group.GetParticipantsGroup())
                   return true;
                 SetKeyOrNull(group, reference.Column, key);
               }
               return false;
             });
  FContainer.SetCompetitionID(FNewID);
  transaction.Store(FContainer);
}

void TCopyContacts::Execute(TFwCustomSQLTransaction &transaction, TCopyContactGroups &groups)
{
  FContainer.SetCompetitionID(FSourceID);
  transaction.Load(FContainer);
  for (int i = 0; i < FContainer.GetCount(); ++i)
  {
    TContactForCopy *contact = FContainer.Items(i);
    contact->MarkNew();
    contact->SetOldID(contact->GetContactID());
    contact->FieldByName(u"ContactID").Clear();
  }
  RemoveRows(FContainer,
             [&groups](TContactForCopy &contact)
             {
               const int old = KeyOf(contact, u"ContactGroupID");
               const int key = old > 0 ? groups.Container().FindNewID(old) : 0;
               if (key > 0)
                 contact.SetContactGroupID(key);
               return key <= 0;
             });
  FContainer.SetCompetitionID(FNewID);
  transaction.Store(FContainer);
}

void TCopyTeams::Execute(TFwCustomSQLTransaction &transaction, TCopyTeamList &teams)
{
  Tree("CopyTeams");
  FContainer.SetCompetitionID(FSourceID);
  transaction.Load(FContainer);
  const TDateTime now = Now();
  for (int i = 0; i < FContainer.GetCount(); ++i)
  {
    TTeamForCopy *team = FContainer.Items(i);
    team->MarkNew();
    team->SetOldID(team->GetTeamID());
    team->ClearTeamID();
    team->SetModified(now);
  }
  RemoveRows(FContainer,
             [this](TTeamForCopy &team)
             {
               const int classID = NewClassID(team);
               if (classID > 0)
                 team.SetClassID(classID);
               return classID <= 0;
             });
  FContainer.SetCompetitionID(FNewID);
  transaction.Store(FContainer);
  for (int i = 0; i < FContainer.GetCount(); ++i)
    teams.Add(FContainer.Items(i)->GetOldID(), FContainer.Items(i)->GetTeamID());
}

void TCopyParticipants::Execute(TFwCustomSQLTransaction &transaction, const TCopyTeamList &teams,
                                TCopyParticipantList &participants)
{
  const TCompetitionDisciplinesBO &tree = Tree("CopyParticipants");
  FContainer.SetCompetitionID(FSourceID);
  transaction.Load(FContainer);
  // The links between participants are set once every copy has its key.
  std::map<const TParticipantForCopy *, std::array<int, 3>> links;
  RemoveRows(FContainer,
             [&](TParticipantForCopy &participant)
             {
               const int discipline =
                   tree.GetCopiedCompetitionDisciplineID(KeyOf(participant, u"CompetitionDisciplineID"));
               if (discipline <= 0)
                 return true;
               participant.MarkNew();
               participant.SetOldID(participant.GetParticipantID());
               participant.ClearParticipantID();
               participant.SetCompetitionDisciplineID(discipline);
               const int oldTeam = KeyOf(participant, u"TeamID");
               if (oldTeam > 0)
                 SetKeyOrNull(participant, u"TeamID", teams.Find(oldTeam));
               participant.SetPersonalDivisorSeries(0);
               participant.SetExtraDivisorSeries(0);
               participant.SetPersonalUnlimitedSeries(0);
               participant.SetExtraUnlimitedSeries(0);
               participant.FieldByName(u"PersonalPricePreference").Clear();
               if (!FOptions.RegisterID)
                 participant.ClearRegister();
               if (FOptions.PersonalClassInfo)
                 SetKeyOrNull(participant, u"ClassID", NewClassID(participant));
               else
                 participant.ClearClassID();
               std::array<int, 3> linked{};
               for (int part = 0; part < 3; ++part)
               {
                 linked[part] = KeyOf(participant, KLinkColumns[part]);
                 participant.FieldByName(KLinkColumns[part]).Clear();
               }
               if (linked != std::array<int, 3>{})
                 links[&participant] = linked;
               TFwCustomContainer &history = participant.GetHistoryTotals();
               if (!FOptions.History)
                 history.Clear();
               for (int h = 0; h < history.GetCount(); ++h)
               {
                 THistoryTotalBO *total = history.ItemAs<THistoryTotalBO>(h);
                 total->MarkNew();
                 total->ClearHistoryTotalID();
                 total->FieldByName(u"ParticipantID").Clear();
               }
               return false;
             });
  FContainer.SetCompetitionID(FNewID);
  transaction.Store(FContainer);
  for (int i = 0; i < FContainer.GetCount(); ++i)
    participants.Add(FContainer.Items(i)->GetOldID(), FContainer.Items(i)->GetParticipantID());

  // A link reaches the copy of the linked participant, never into the
  // source competition; none when that one was not copied.
  for (const auto &[participant, linked] : links)
  {
    auto *row = const_cast<TParticipantForCopy *>(participant);
    for (int part = 0; part < 3; ++part)
      if (linked[part] > 0)
        SetKeyOrNull(*row, KLinkColumns[part], participants.Find(linked[part]));
    if (row->IsModified())
      transaction.Store(*row);
  }
}

void TCopyPrograms::Execute(TFwCustomSQLTransaction &transaction, const TCopyParticipantList &participants)
{
  FContainer.SetCompetitionID(FSourceID);
  transaction.Load(FContainer);
  for (int i = 0; i < FContainer.GetCount(); ++i)
  {
    TProgramForCopy *program = FContainer.Items(i);
    program->MarkNew();
    program->SetOldID(program->GetProgramID());
    program->ClearProgramID();
    for (int l = 0; l < program->GetLaneCount(); ++l)
    {
      TLaneBO *lane = program->GetLane(l);
      lane->MarkNew();
      lane->FieldByName(u"ProgramID").Clear();
      if (!lane->IsParticipantIDNull())
        SetKeyOrNull(*lane, u"ParticipantID", participants.Find(lane->GetParticipantID()));
    }
  }
  FContainer.SetCompetitionID(FNewID);
  transaction.Store(FContainer);
}

namespace
{
// The league leagueSlots with the copied participants. A slot whose participant
// was not copied is left out: it cannot name a participant of the new
// competition.
void CopyLeagueParticipants(TFwCustomSQLTransaction &transaction, int sourceID, int newID,
                            const TCopyParticipantList &participants)
{
  TLigaParticipants leagueSlots;
  leagueSlots.SetCompetitionID(sourceID);
  transaction.Load(leagueSlots);
  leagueSlots.MarkAllNew();
  leagueSlots.ClearKeys();
  for (int i = leagueSlots.GetCount() - 1; i >= 0; --i)
  {
    TLigaParticipantBO *slot = leagueSlots.GetParticipant(i);
    const int key = participants.Find(KeyOf(*slot, u"ParticipantID"));
    if (key <= 0)
    {
      leagueSlots.Remove(slot);
      continue;
    }
    slot->SetParticipantID(key);
    slot->SetCompetitionID(newID);
    slot->ClearShootOff();
  }
  leagueSlots.SetCompetitionID(newID);
  transaction.Store(leagueSlots);
}

// The source's period results become the previous period of the copies;
// the new period starts at nothing.
void CopyPeriodTotals(TFwCustomSQLTransaction &transaction, const TCopyParticipantList &participants)
{
  for (int i = 0; i < participants.Count(); ++i)
  {
    TPeriodTotalBO total;
    total.SetParticipantID(participants.OldID(i));
    if (!transaction.Load(total))
      continue;
    total.MarkNew();
    total.SetParticipantID(participants.NewID(i));
    total.SetPreviousAverage(total.GetPeriodAverage());
    total.SetPreviousRoundCount(total.GetPeriodRoundCount());
    total.SetPreviousTotal(total.GetPeriodTotal());
    total.SetPeriodAverage(0);
    total.SetPeriodRoundCount(0);
    total.SetPeriodTotal(0);
    total.SetSortkey(QString());
    transaction.Store(total);
  }
}

void CopyRounds(TFwCustomSQLTransaction &transaction, int sourceID, int newID)
{
  TCompetitionRounds rounds;
  rounds.SetCompetitionID(sourceID);
  transaction.Load(rounds);
  rounds.MarkAllNew();
  rounds.SetCompetitionID(newID);
  transaction.Store(rounds);
}
} // namespace

void CopyCompetitionData(TFwCustomSQLTransaction &transaction, TCompetitionEditor &editor,
                         const TCompetitionCopyOptions &options)
{
  const int sourceID = editor.GetSourceCompetitionID();
  const int newID = editor.GetCompetition().GetCompetitionID();
  if (sourceID <= 0 || newID <= 0 || sourceID == newID)
    throw Exception(QStringLiteral("No competition to copy from %1 to %2").arg(sourceID).arg(newID));
  const TCompetitionDisciplinesBO *tree = &editor.GetCompetitionDisciplines();

  TCopyResultViews(sourceID, newID, tree).Execute(transaction);
  TCopyDisplaySettings(sourceID, newID).Execute(transaction);
  // The finals first: a copied final display shows the copied final.
  TCopyFinals finals(sourceID, newID, tree);
  finals.Execute(transaction);
  TCopyFinalDisplays(sourceID, newID).Execute(transaction, finals);

  if (options.ContactGroups)
  {
    TCopyContactGroups groups(sourceID, newID, tree);
    groups.Execute(transaction);
    if (options.Contacts)
      TCopyContacts(sourceID, newID).Execute(transaction, groups);
  }

  if (options.Participants)
  {
    TCopyTeamList teams;
    if (options.Teams)
      TCopyTeams(sourceID, newID, tree).Execute(transaction, teams);
    TCopyParticipantList participants;
    TCopyParticipants(sourceID, newID, tree, options).Execute(transaction, teams, participants);
    if (options.Programs)
      TCopyPrograms(sourceID, newID).Execute(transaction, participants);
    if (editor.GetCompetition().GetCompetitionType() == ctLeagueMatch)
      CopyLeagueParticipants(transaction, sourceID, newID, participants);
    if (options.History)
      CopyPeriodTotals(transaction, participants);
  }

  CopyRounds(transaction, sourceID, newID);
}
