#pragma once

// A program (relay) of a competition (table Programs): its number and code,
// an optional day with begin and end time, and a description. The day is
// kept as a date and the times as times of day, so that ProgramDate +
// BeginTime is the moment it begins.

#include "framework/custom_object.h"

class TProgramWrapper : public TFwCustomObject
{
  FW_CLASS(TProgramWrapper)

public:
  TProgramWrapper();

  int GetProgramID() const { return FieldByName(u"ProgramID").GetAsInteger(); }
  void SetProgramID(int value) { FieldByName(u"ProgramID").SetAsInteger(value); }
  int GetCompetitionID() const { return FieldByName(u"CompetitionID").GetAsInteger(); }
  void SetCompetitionID(int value) { FieldByName(u"CompetitionID").SetAsInteger(value); }
  // The number the user sees within the competition.
  int GetProgramNumber() const { return FieldByName(u"ProgramNumber").GetAsInteger(); }
  void SetProgramNumber(int value) { FieldByName(u"ProgramNumber").SetAsInteger(value); }
  QString GetProgramCode() const { return FieldByName(u"ProgramCode").GetAsString(); }
  void SetProgramCode(const QString &value) { FieldByName(u"ProgramCode").SetAsString(value); }
  // The day only; NULL when the program has no date.
  TDateTime GetProgramDate() const { return FieldByName(u"ProgramDate").GetAsDateTime(); }
  void SetProgramDate(TDateTime value) { FieldByName(u"ProgramDate").SetAsDateTime(value); }
  // Times of day; NULL when the program has no date.
  TDateTime GetBeginTime() const { return FieldByName(u"BeginTime").GetAsDateTime(); }
  void SetBeginTime(TDateTime value) { FieldByName(u"BeginTime").SetAsDateTime(value); }
  TDateTime GetEndTime() const { return FieldByName(u"EndTime").GetAsDateTime(); }
  void SetEndTime(TDateTime value) { FieldByName(u"EndTime").SetAsDateTime(value); }
  QString GetDescription() const { return FieldByName(u"Description").GetAsString(); }
  void SetDescription(const QString &value) { FieldByName(u"Description").SetAsString(value); }
  TDateTime GetCreated() const { return FieldByName(u"Created").GetAsDateTime(); }
  void SetCreated(TDateTime value) { FieldByName(u"Created").SetAsDateTime(value); }
  TDateTime GetModified() const { return FieldByName(u"Modified").GetAsDateTime(); }
  void SetModified(TDateTime value) { FieldByName(u"Modified").SetAsDateTime(value); }

protected:
  void DefineFields(TFwFieldList &fields) override;
};

// ProgramID comes from "GEN_PROGRAMID"; Created is stamped on the first
// store and Modified on every store that changes a field.
class TProgramBO : public TProgramWrapper
{
  FW_CLASS(TProgramBO)

public:
  TProgramBO();

  void BeforeStore() override;

  bool IsProgramDateNull() const { return FieldByName(u"ProgramDate").IsNull(); }
  bool IsBeginTimeNull() const { return FieldByName(u"BeginTime").IsNull(); }
  bool IsEndTimeNull() const { return FieldByName(u"EndTime").IsNull(); }
  void ClearProgramDate() { FieldByName(u"ProgramDate").Clear(); }
  void ClearBeginTime() { FieldByName(u"BeginTime").Clear(); }
  void ClearEndTime() { FieldByName(u"EndTime").Clear(); }
  void ClearProgramID() { FieldByName(u"ProgramID").Clear(); }
};
