#pragma once

// A discipline in which a competition is shot (table CompetitionDisciplines).

#include "framework/custom_object.h"
#include "model/model_types.h"

class TCompetitionDisciplineWrapper : public TFwCustomObject
{
  FW_CLASS(TCompetitionDisciplineWrapper)

public:
  TCompetitionDisciplineWrapper();

  int GetCompetitionDisciplineID() const { return FieldByName(u"CompetitionDisciplineID").GetAsInteger(); }
  void SetCompetitionDisciplineID(int value) { FieldByName(u"CompetitionDisciplineID").SetAsInteger(value); }
  int GetCompetitionID() const { return FieldByName(u"CompetitionID").GetAsInteger(); }
  void SetCompetitionID(int value) { FieldByName(u"CompetitionID").SetAsInteger(value); }
  int GetDisciplineID() const { return FieldByName(u"DisciplineID").GetAsInteger(); }
  void SetDisciplineID(int value) { FieldByName(u"DisciplineID").SetAsInteger(value); }
  QString GetDescription() const { return FieldByName(u"Description").GetAsString(); }
  void SetDescription(const QString &value) { FieldByName(u"Description").SetAsString(value); }
  QString GetDescriptionDiscipline1() const { return FieldByName(u"DescriptionDiscipline1").GetAsString(); }
  void SetDescriptionDiscipline1(const QString &value)
  {
    FieldByName(u"DescriptionDiscipline1").SetAsString(value);
  }
  QString GetDescriptionDiscipline2() const { return FieldByName(u"DescriptionDiscipline2").GetAsString(); }
  void SetDescriptionDiscipline2(const QString &value)
  {
    FieldByName(u"DescriptionDiscipline2").SetAsString(value);
  }
  QString GetDescriptionDiscipline3() const { return FieldByName(u"DescriptionDiscipline3").GetAsString(); }
  void SetDescriptionDiscipline3(const QString &value)
  {
    FieldByName(u"DescriptionDiscipline3").SetAsString(value);
  }
  QString GetDisciplineCode() const { return FieldByName(u"DisciplineCode").GetAsString(); }
  void SetDisciplineCode(const QString &value) { FieldByName(u"DisciplineCode").SetAsString(value); }
  int GetTargetReaderTargetID() const { return FieldByName(u"TargetReaderTargetID").GetAsInteger(); }
  void SetTargetReaderTargetID(int value) { FieldByName(u"TargetReaderTargetID").SetAsInteger(value); }
  // Positions or passes minus one: 0 one, 1 two, 2 three.
  int GetMultiDiscipline() const { return FieldByName(u"MultiDiscipline").GetAsInteger(); }
  void SetMultiDiscipline(int value) { FieldByName(u"MultiDiscipline").SetAsInteger(value); }
  int GetLinkDisciplineID1() const { return FieldByName(u"LinkDisciplineID1").GetAsInteger(); }
  void SetLinkDisciplineID1(int value) { FieldByName(u"LinkDisciplineID1").SetAsInteger(value); }
  int GetLinkDisciplineID2() const { return FieldByName(u"LinkDisciplineID2").GetAsInteger(); }
  void SetLinkDisciplineID2(int value) { FieldByName(u"LinkDisciplineID2").SetAsInteger(value); }
  int GetLinkDisciplineID3() const { return FieldByName(u"LinkDisciplineID3").GetAsInteger(); }
  void SetLinkDisciplineID3(int value) { FieldByName(u"LinkDisciplineID3").SetAsInteger(value); }
  bool GetForceTenth() const { return FieldByName(u"ForceTenth").GetAsBoolean(); }
  void SetForceTenth(bool value) { FieldByName(u"ForceTenth").SetAsBoolean(value); }
  int GetTieBreakingMethod() const { return FieldByName(u"TieBreakingMethod").GetAsInteger(); }
  void SetTieBreakingMethod(int value) { FieldByName(u"TieBreakingMethod").SetAsInteger(value); }
  int GetDivisorMaximumScore() const { return FieldByName(u"DivisorMaximumScore").GetAsInteger(); }
  void SetDivisorMaximumScore(int value) { FieldByName(u"DivisorMaximumScore").SetAsInteger(value); }
  double GetDivisorFactor() const { return FieldByName(u"DivisorFactor").GetAsFloat(); }
  void SetDivisorFactor(double value) { FieldByName(u"DivisorFactor").SetAsFloat(value); }

protected:
  void DefineFields(TFwFieldList &fields) override;
};

// Writes no defaults: every column of a new row is NULL until set.
class TCompetitionDisciplineBO : public TCompetitionDisciplineWrapper
{
  FW_CLASS(TCompetitionDisciplineBO)

public:
  TCompetitionDisciplineBO();

  TTieBreakingMethod GetTieBreakingMethod() const
  {
    return static_cast<TTieBreakingMethod>(TCompetitionDisciplineWrapper::GetTieBreakingMethod());
  }
  using TCompetitionDisciplineWrapper::SetTieBreakingMethod;
  void SetTieBreakingMethod(TTieBreakingMethod value)
  {
    TCompetitionDisciplineWrapper::SetTieBreakingMethod(value);
  }

  bool IsDivisorFactorNull() const { return FieldByName(u"DivisorFactor").IsNull(); }
  bool IsDivisorMaximumScoreNull() const { return FieldByName(u"DivisorMaximumScore").IsNull(); }
  void ClearDivisorFactor() { FieldByName(u"DivisorFactor").Clear(); }
  void ClearDivisorMaximumScore() { FieldByName(u"DivisorMaximumScore").Clear(); }
  void ClearLinkDisciplineID1() { FieldByName(u"LinkDisciplineID1").Clear(); }
  void ClearLinkDisciplineID2() { FieldByName(u"LinkDisciplineID2").Clear(); }
  void ClearLinkDisciplineID3() { FieldByName(u"LinkDisciplineID3").Clear(); }
  void ClearCompetitionDisciplineID() { FieldByName(u"CompetitionDisciplineID").Clear(); }
};
