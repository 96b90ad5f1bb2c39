#pragma once

// A discipline of a competition template (table TemplateDisciplines). Its
// columns carry the names of the columns of CompetitionDisciplines, so that
// applying a template copies a row by column name.

#include "framework/custom_object.h"
#include "model/model_types.h"

class TTemplateDisciplineWrapper : public TFwCustomObject
{
  FW_CLASS(TTemplateDisciplineWrapper)

public:
  TTemplateDisciplineWrapper();

  int GetTemplateDisciplineID() const { return FW_FIELD(u"TemplateDisciplineID").GetAsInteger(); }
  void SetTemplateDisciplineID(int value) { FW_FIELD(u"TemplateDisciplineID").SetAsInteger(value); }
  int GetTemplateID() const { return FW_FIELD(u"TemplateID").GetAsInteger(); }
  void SetTemplateID(int value) { FW_FIELD(u"TemplateID").SetAsInteger(value); }
  // The discipline group: target, distance, calibre, inner-ten limits.
  int GetDisciplineID() const { return FW_FIELD(u"DisciplineID").GetAsInteger(); }
  void SetDisciplineID(int value) { FW_FIELD(u"DisciplineID").SetAsInteger(value); }
  QString GetDescription() const { return FW_FIELD(u"Description").GetAsString(); }
  void SetDescription(const QString &value) { FW_FIELD(u"Description").SetAsString(value); }
  QString GetDisciplineCode() const { return FW_FIELD(u"DisciplineCode").GetAsString(); }
  void SetDisciplineCode(const QString &value) { FW_FIELD(u"DisciplineCode").SetAsString(value); }
  // What an electronic target reader is set to for this discipline; 0 none.
  int GetTargetReaderTargetID() const { return FW_FIELD(u"TargetReaderTargetID").GetAsInteger(); }
  void SetTargetReaderTargetID(int value) { FW_FIELD(u"TargetReaderTargetID").SetAsInteger(value); }
  // 0 a single discipline; 1 or 2 a combined one of 2 or 3 parts.
  int GetMultiDiscipline() const { return FW_FIELD(u"MultiDiscipline").GetAsInteger(); }
  void SetMultiDiscipline(int value) { FW_FIELD(u"MultiDiscipline").SetAsInteger(value); }
  // Another discipline of the template linked as part 1, 2 or 3.
  int GetLinkDisciplineID1() const { return FW_FIELD(u"LinkDisciplineID1").GetAsInteger(); }
  void SetLinkDisciplineID1(int value) { FW_FIELD(u"LinkDisciplineID1").SetAsInteger(value); }
  int GetLinkDisciplineID2() const { return FW_FIELD(u"LinkDisciplineID2").GetAsInteger(); }
  void SetLinkDisciplineID2(int value) { FW_FIELD(u"LinkDisciplineID2").SetAsInteger(value); }
  int GetLinkDisciplineID3() const { return FW_FIELD(u"LinkDisciplineID3").GetAsInteger(); }
  void SetLinkDisciplineID3(int value) { FW_FIELD(u"LinkDisciplineID3").SetAsInteger(value); }
  // Scores are entered and counted in tenths.
  bool GetForceTenth() const { return FW_FIELD(u"ForceTenth").GetAsBoolean(); }
  void SetForceTenth(bool value) { FW_FIELD(u"ForceTenth").SetAsBoolean(value); }
  // Names of the parts of a combined discipline.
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
  int GetTieBreakingMethod() const { return FW_FIELD(u"TieBreakingMethod").GetAsInteger(); }
  void SetTieBreakingMethod(int value) { FW_FIELD(u"TieBreakingMethod").SetAsInteger(value); }

protected:
  void DefineFields(TFwFieldList &fields) override;
};

// The key comes from GEN_TEMPLATEDISCIPLINEID when none is set; a new
// discipline has empty part names and no links.
class TTemplateDisciplineBO : public TTemplateDisciplineWrapper
{
  FW_CLASS(TTemplateDisciplineBO)

public:
  TTemplateDisciplineBO();

  TTieBreakingMethod GetTieBreakingMethod() const
  {
    return static_cast<TTieBreakingMethod>(TTemplateDisciplineWrapper::GetTieBreakingMethod());
  }
  using TTemplateDisciplineWrapper::SetTieBreakingMethod;
  void SetTieBreakingMethod(TTieBreakingMethod value)
  {
    TTemplateDisciplineWrapper::SetTieBreakingMethod(static_cast<int>(value));
  }

  void ClearLinkDisciplineID1() { FW_FIELD(u"LinkDisciplineID1").Clear(); }
  void ClearLinkDisciplineID2() { FW_FIELD(u"LinkDisciplineID2").Clear(); }
  void ClearLinkDisciplineID3() { FW_FIELD(u"LinkDisciplineID3").Clear(); }
  bool IsLinkDisciplineID1Null() const { return FW_FIELD(u"LinkDisciplineID1").IsNull(); }
  bool IsLinkDisciplineID2Null() const { return FW_FIELD(u"LinkDisciplineID2").IsNull(); }
  bool IsLinkDisciplineID3Null() const { return FW_FIELD(u"LinkDisciplineID3").IsNull(); }
};
