#pragma once

// A footer line of the ranked lists of one class and discipline type kind
// (table ReportFooterClasses), in SortKeyID order.

#include "framework/custom_object.h"

class TReportFooterClassWrapper : public TFwCustomObject
{
  FW_CLASS(TReportFooterClassWrapper)

public:
  TReportFooterClassWrapper();

  int GetReportFooterClassID() const { return FieldByName(u"ReportFooterClassID").GetAsInteger(); }
  void SetReportFooterClassID(int value) { FieldByName(u"ReportFooterClassID").SetAsInteger(value); }
  int GetDisciplineTypeID() const { return FieldByName(u"DisciplineTypeID").GetAsInteger(); }
  void SetDisciplineTypeID(int value) { FieldByName(u"DisciplineTypeID").SetAsInteger(value); }
  int GetClassID() const { return FieldByName(u"ClassID").GetAsInteger(); }
  void SetClassID(int value) { FieldByName(u"ClassID").SetAsInteger(value); }
  QString GetDescription() const { return FieldByName(u"Description").GetAsString(); }
  void SetDescription(const QString &value) { FieldByName(u"Description").SetAsString(value); }
  int GetSortKeyID() const { return FieldByName(u"SortKeyID").GetAsInteger(); }
  void SetSortKeyID(int value) { FieldByName(u"SortKeyID").SetAsInteger(value); }

protected:
  void DefineFields(TFwFieldList &fields) override;
};

class TReportFooterClassBO : public TReportFooterClassWrapper
{
  FW_CLASS(TReportFooterClassBO)

public:
  TReportFooterClassBO();
};
