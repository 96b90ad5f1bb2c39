#pragma once

// A result view (table Resultviews): a named layout of the result lists of
// one competition.

#include "framework/custom_object.h"

class TResultViewWrapper : public TFwCustomObject
{
  FW_CLASS(TResultViewWrapper)

public:
  TResultViewWrapper();

  int GetResultViewID() const { return FW_FIELD(u"ResultViewID").GetAsInteger(); }
  void SetResultViewID(int value) { FW_FIELD(u"ResultViewID").SetAsInteger(value); }
  int GetCompetitionID() const { return FW_FIELD(u"CompetitionID").GetAsInteger(); }
  void SetCompetitionID(int value) { FW_FIELD(u"CompetitionID").SetAsInteger(value); }
  QString GetDescription() const { return FW_FIELD(u"Description").GetAsString(); }
  void SetDescription(const QString &value) { FW_FIELD(u"Description").SetAsString(value); }
  bool GetDisplayTeamParticipants() const { return FW_FIELD(u"DisplayTeamParticipants").GetAsBoolean(); }
  void SetDisplayTeamParticipants(bool value) { FW_FIELD(u"DisplayTeamParticipants").SetAsBoolean(value); }

protected:
  void DefineFields(TFwFieldList &fields) override;
};

class TResultViewBO : public TResultViewWrapper
{
  FW_CLASS(TResultViewBO)

public:
  TResultViewBO();

  void ClearResultViewID() { FW_FIELD(u"ResultViewID").Clear(); }
};

// A discipline type kind at a position of a view (table Resultviewtypes).
class TResultViewTypeWrapper : public TFwCustomObject
{
  FW_CLASS(TResultViewTypeWrapper)

public:
  TResultViewTypeWrapper();

  int GetResultViewID() const { return FW_FIELD(u"ResultViewID").GetAsInteger(); }
  void SetResultViewID(int value) { FW_FIELD(u"ResultViewID").SetAsInteger(value); }
  int GetResultViewNumber() const { return FW_FIELD(u"ResultViewNumber").GetAsInteger(); }
  void SetResultViewNumber(int value) { FW_FIELD(u"ResultViewNumber").SetAsInteger(value); }
  int GetDisciplineTypeID() const { return FW_FIELD(u"DisciplineTypeID").GetAsInteger(); }
  void SetDisciplineTypeID(int value) { FW_FIELD(u"DisciplineTypeID").SetAsInteger(value); }

protected:
  void DefineFields(TFwFieldList &fields) override;
};

class TResultViewTypeBO : public TResultViewTypeWrapper
{
  FW_CLASS(TResultViewTypeBO)

public:
  void ClearResultViewID() { FW_FIELD(u"ResultViewID").Clear(); }
};

// A class at a position of a view (table Resultviewclasses).
class TResultViewClassWrapper : public TFwCustomObject
{
  FW_CLASS(TResultViewClassWrapper)

public:
  TResultViewClassWrapper();

  int GetResultViewID() const { return FW_FIELD(u"ResultViewID").GetAsInteger(); }
  void SetResultViewID(int value) { FW_FIELD(u"ResultViewID").SetAsInteger(value); }
  int GetResultViewNumber() const { return FW_FIELD(u"ResultViewNumber").GetAsInteger(); }
  void SetResultViewNumber(int value) { FW_FIELD(u"ResultViewNumber").SetAsInteger(value); }
  int GetClassID() const { return FW_FIELD(u"ClassID").GetAsInteger(); }
  void SetClassID(int value) { FW_FIELD(u"ClassID").SetAsInteger(value); }

protected:
  void DefineFields(TFwFieldList &fields) override;
};

class TResultViewClassBO : public TResultViewClassWrapper
{
  FW_CLASS(TResultViewClassBO)

public:
  void ClearResultViewID() { FW_FIELD(u"ResultViewID").Clear(); }
  bool IsClassIDNull() const { return FW_FIELD(u"ClassID").IsNull(); }
};
