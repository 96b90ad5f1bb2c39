#pragma once

// A discipline in which a competition is shot (table CompetitionDisciplines).

#include "framework/custom_object.h"
#include "model/model_types.h"

class TCompetitionDisciplineWrapper : public TFwCustomObject
{
  FW_CLASS(TCompetitionDisciplineWrapper)

public:
  TCompetitionDisciplineWrapper();

  int GetCompetitionDisciplineID() const { return FW_FIELD(u"CompetitionDisciplineID").GetAsInteger(); }
  void SetCompetitionDisciplineID(int value) { FW_FIELD(u"CompetitionDisciplineID").SetAsInteger(value); }
  int GetCompetitionID() const { return FW_FIELD(u"CompetitionID").GetAsInteger(); }
  void SetCompetitionID(int value) { FW_FIELD(u"CompetitionID").SetAsInteger(value); }
  int GetDisciplineID() const { return FW_FIELD(u"DisciplineID").GetAsInteger(); }
  void SetDisciplineID(int value) { FW_FIELD(u"DisciplineID").SetAsInteger(value); }
  QString GetDescription() const { return FW_FIELD(u"Description").GetAsString(); }
  void SetDescription(const QString &value) { FW_FIELD(u"Description").SetAsString(value); }
  QString GetDescriptionDiscipline1() const { return FW_FIELD(u"DescriptionDiscipline1").GetAsString(); }
  void SetDescriptionDiscipline1(const QString &value)
  {
    FW_FIELD(u"DescriptionDiscipline1").SetAsString(value);
  }
  QString GetDescriptionDiscipline2() const { return FW_FIELD(u"DescriptionDiscipline2").GetAsString(); }
  void SetDescriptionDiscipline2(const QString &value)
  {
    FW_FIELD(u"DescriptionDiscipline2").SetAsString(value);
  }
  QString GetDescriptionDiscipline3() const { return FW_FIELD(u"DescriptionDiscipline3").GetAsString(); }
  void SetDescriptionDiscipline3(const QString &value)
  {
    FW_FIELD(u"DescriptionDiscipline3").SetAsString(value);
  }
  QString GetDisciplineCode() const { return FW_FIELD(u"DisciplineCode").GetAsString(); }
  void SetDisciplineCode(const QString &value) { FW_FIELD(u"DisciplineCode").SetAsString(value); }
  int GetTargetReaderTargetID() const { return FW_FIELD(u"TargetReaderTargetID").GetAsInteger(); }
  void SetTargetReaderTargetID(int value) { FW_FIELD(u"TargetReaderTargetID").SetAsInteger(value); }
  // Positions or passes minus one: 0 one, 1 two, 2 three.
  int GetMultiDiscipline() const { return FW_FIELD(u"MultiDiscipline").GetAsInteger(); }
  void SetMultiDiscipline(int value) { FW_FIELD(u"MultiDiscipline").SetAsInteger(value); }
  int GetLinkDisciplineID1() const { return FW_FIELD(u"LinkDisciplineID1").GetAsInteger(); }
  void SetLinkDisciplineID1(int value) { FW_FIELD(u"LinkDisciplineID1").SetAsInteger(value); }
  int GetLinkDisciplineID2() const { return FW_FIELD(u"LinkDisciplineID2").GetAsInteger(); }
  void SetLinkDisciplineID2(int value) { FW_FIELD(u"LinkDisciplineID2").SetAsInteger(value); }
  int GetLinkDisciplineID3() const { return FW_FIELD(u"LinkDisciplineID3").GetAsInteger(); }
  void SetLinkDisciplineID3(int value) { FW_FIELD(u"LinkDisciplineID3").SetAsInteger(value); }
  bool GetForceTenth() const { return FW_FIELD(u"ForceTenth").GetAsBoolean(); }
  void SetForceTenth(bool value) { FW_FIELD(u"ForceTenth").SetAsBoolean(value); }
  int GetTieBreakingMethod() const { return FW_FIELD(u"TieBreakingMethod").GetAsInteger(); }
  void SetTieBreakingMethod(int value) { FW_FIELD(u"TieBreakingMethod").SetAsInteger(value); }
  int GetDivisorMaximumScore() const { return FW_FIELD(u"DivisorMaximumScore").GetAsInteger(); }
  void SetDivisorMaximumScore(int value) { FW_FIELD(u"DivisorMaximumScore").SetAsInteger(value); }
  double GetDivisorFactor() const { return FW_FIELD(u"DivisorFactor").GetAsFloat(); }
  void SetDivisorFactor(double value) { FW_FIELD(u"DivisorFactor").SetAsFloat(value); }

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

  bool IsDivisorFactorNull() const { return FW_FIELD(u"DivisorFactor").IsNull(); }
  bool IsDivisorMaximumScoreNull() const { return FW_FIELD(u"DivisorMaximumScore").IsNull(); }
  void ClearDivisorFactor() { FW_FIELD(u"DivisorFactor").Clear(); }
  void ClearDivisorMaximumScore() { FW_FIELD(u"DivisorMaximumScore").Clear(); }
  void ClearLinkDisciplineID1() { FW_FIELD(u"LinkDisciplineID1").Clear(); }
  void ClearLinkDisciplineID2() { FW_FIELD(u"LinkDisciplineID2").Clear(); }
  void ClearLinkDisciplineID3() { FW_FIELD(u"LinkDisciplineID3").Clear(); }
  void ClearCompetitionDisciplineID() { FW_FIELD(u"CompetitionDisciplineID").Clear(); }
};
