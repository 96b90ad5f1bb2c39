#pragma once

// A footer line of the ranked lists of one class and discipline type kind
// (table ReportFooterClasses), in SortKeyID order.

#include "framework/custom_object.h"

class TReportFooterClassWrapper : public TFwCustomObject
{
  FW_CLASS(TReportFooterClassWrapper)

public:
  TReportFooterClassWrapper();

  int GetReportFooterClassID() const { return FW_FIELD(u"ReportFooterClassID").GetAsInteger(); }
  void SetReportFooterClassID(int value) { FW_FIELD(u"ReportFooterClassID").SetAsInteger(value); }
  int GetDisciplineTypeID() const { return FW_FIELD(u"DisciplineTypeID").GetAsInteger(); }
  void SetDisciplineTypeID(int value) { FW_FIELD(u"DisciplineTypeID").SetAsInteger(value); }
  int GetClassID() const { return FW_FIELD(u"ClassID").GetAsInteger(); }
  void SetClassID(int value) { FW_FIELD(u"ClassID").SetAsInteger(value); }
  QString GetDescription() const { return FW_FIELD(u"Description").GetAsString(); }
  void SetDescription(const QString &value) { FW_FIELD(u"Description").SetAsString(value); }
  int GetSortKeyID() const { return FW_FIELD(u"SortKeyID").GetAsInteger(); }
  void SetSortKeyID(int value) { FW_FIELD(u"SortKeyID").SetAsInteger(value); }

protected:
  void DefineFields(TFwFieldList &fields) override;
};

class TReportFooterClassBO : public TReportFooterClassWrapper
{
  FW_CLASS(TReportFooterClassBO)

public:
  TReportFooterClassBO();
};
