#pragma once

// A final of a competition (table Finals): the best participants of a class
// shoot again after the qualification.

#include "framework/custom_object.h"

// The kind of a final (Finals.FinalType).
enum TFinalType : int
{
  ftNormal = 0,               // "Normal"
  ftShootOff = 1,             // "Shoot Off"
  ftOpen = 2,                 // "Open"
  ftElimination = 3,          // "Elimination (3 shot series)"
  ftElimination3P = 4,        // "Elimination 3P"
  ftElimination2017 = 5,      // "Elimination"
  ftEliminationMixedTeam = 6, // "Elimination Mixed Team"
};

class TFinalWrapper : public TFwCustomObject
{
  FW_CLASS(TFinalWrapper)

public:
  TFinalWrapper();

  int GetFinalID() const { return FW_FIELD(u"FinalID").GetAsInteger(); }
  void SetFinalID(int value) { FW_FIELD(u"FinalID").SetAsInteger(value); }
  int GetFinalType() const { return FW_FIELD(u"FinalType").GetAsInteger(); }
  void SetFinalType(int value) { FW_FIELD(u"FinalType").SetAsInteger(value); }
  void SetCompetitionID(int value) { FW_FIELD(u"CompetitionID").SetAsInteger(value); }
  QString GetDescription() const { return FW_FIELD(u"Description").GetAsString(); }
  void SetDescription(const QString &value) { FW_FIELD(u"Description").SetAsString(value); }
  // The class whose participants qualify.
  int GetClassID() const { return FW_FIELD(u"ClassID").GetAsInteger(); }
  void SetClassID(int value) { FW_FIELD(u"ClassID").SetAsInteger(value); }
  // The number of finalists.
  int GetParticipants() const { return FW_FIELD(u"Participants").GetAsInteger(); }
  void SetParticipants(int value) { FW_FIELD(u"Participants").SetAsInteger(value); }
  // Final shots per finalist.
  int GetShots() const { return FW_FIELD(u"Shots").GetAsInteger(); }
  void SetShots(int value) { FW_FIELD(u"Shots").SetAsInteger(value); }
  void SetCompleted(bool value) { FW_FIELD(u"Completed").SetAsBoolean(value); }
  void SetPrinted(bool value) { FW_FIELD(u"Printed").SetAsBoolean(value); }
  TDateTime GetCreated() const { return FW_FIELD(u"Created").GetAsDateTime(); }
  void SetCreated(TDateTime value) { FW_FIELD(u"Created").SetAsDateTime(value); }
  void SetModified(TDateTime value) { FW_FIELD(u"Modified").SetAsDateTime(value); }

protected:
  void DefineFields(TFwFieldList &fields) override;
};

class TFinalBO : public TFinalWrapper
{
  FW_CLASS(TFinalBO)

public:
  TFinalBO();

  TFinalType GetFinalType() const { return static_cast<TFinalType>(TFinalWrapper::GetFinalType()); }
  using TFinalWrapper::SetFinalType;
  void SetFinalType(TFinalType value) { TFinalWrapper::SetFinalType(value); }
  // A final copied to another competition takes a new key.
  void ClearFinalID() { FW_FIELD(u"FinalID").Clear(); }
};
