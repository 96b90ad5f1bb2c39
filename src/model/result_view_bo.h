#pragma once

// A result view (table Resultviews): a named layout of the result lists of
// one competition.

#include "framework/custom_object.h"

class TResultViewWrapper : public TFwCustomObject
{
  FW_CLASS(TResultViewWrapper)

public:
  TResultViewWrapper();

  int GetResultViewID() const { return FieldByName(u"ResultViewID").GetAsInteger(); }
  void SetResultViewID(int value) { FieldByName(u"ResultViewID").SetAsInteger(value); }
  int GetCompetitionID() const { return FieldByName(u"CompetitionID").GetAsInteger(); }
  void SetCompetitionID(int value) { FieldByName(u"CompetitionID").SetAsInteger(value); }
  QString GetDescription() const { return FieldByName(u"Description").GetAsString(); }
  void SetDescription(const QString &value) { FieldByName(u"Description").SetAsString(value); }
  bool GetDisplayTeamParticipants() const { return FieldByName(u"DisplayTeamParticipants").GetAsBoolean(); }
  void SetDisplayTeamParticipants(bool value) { FieldByName(u"DisplayTeamParticipants").SetAsBoolean(value); }

protected:
  void DefineFields(TFwFieldList &fields) override;
};

class TResultViewBO : public TResultViewWrapper
{
  FW_CLASS(TResultViewBO)

public:
  TResultViewBO();

  void ClearResultViewID() { FieldByName(u"ResultViewID").Clear(); }
};

// A discipline type kind at a position of a view (table Resultviewtypes).
class TResultViewTypeWrapper : public TFwCustomObject
{
  FW_CLASS(TResultViewTypeWrapper)

public:
  TResultViewTypeWrapper();

  int GetResultViewID() const { return FieldByName(u"ResultViewID").GetAsInteger(); }
  void SetResultViewID(int value) { FieldByName(u"ResultViewID").SetAsInteger(value); }
  int GetResultViewNumber() const { return FieldByName(u"ResultViewNumber").GetAsInteger(); }
  void SetResultViewNumber(int value) { FieldByName(u"ResultViewNumber").SetAsInteger(value); }
  int GetDisciplineTypeID() const { return FieldByName(u"DisciplineTypeID").GetAsInteger(); }
  void SetDisciplineTypeID(int value) { FieldByName(u"DisciplineTypeID").SetAsInteger(value); }

protected:
  void DefineFields(TFwFieldList &fields) override;
};

class TResultViewTypeBO : public TResultViewTypeWrapper
{
  FW_CLASS(TResultViewTypeBO)

public:
  void ClearResultViewID() { FieldByName(u"ResultViewID").Clear(); }
};

// A class at a position of a view (table Resultviewclasses).
class TResultViewClassWrapper : public TFwCustomObject
{
  FW_CLASS(TResultViewClassWrapper)

public:
  TResultViewClassWrapper();

  int GetResultViewID() const { return FieldByName(u"ResultViewID").GetAsInteger(); }
  void SetResultViewID(int value) { FieldByName(u"ResultViewID").SetAsInteger(value); }
  int GetResultViewNumber() const { return FieldByName(u"ResultViewNumber").GetAsInteger(); }
  void SetResultViewNumber(int value) { FieldByName(u"ResultViewNumber").SetAsInteger(value); }
  int GetClassID() const { return FieldByName(u"ClassID").GetAsInteger(); }
  void SetClassID(int value) { FieldByName(u"ClassID").SetAsInteger(value); }

protected:
  void DefineFields(TFwFieldList &fields) override;
};

class TResultViewClassBO : public TResultViewClassWrapper
{
  FW_CLASS(TResultViewClassBO)

public:
  void ClearResultViewID() { FieldByName(u"ResultViewID").Clear(); }
  bool IsClassIDNull() const { return FieldByName(u"ClassID").IsNull(); }
};
