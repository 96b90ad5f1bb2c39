#include "model/report_footer_class_bo.h"

#include "model/table_conventions.h"

TReportFooterClassWrapper::TReportFooterClassWrapper()
{
  SetTableName(*this, QStringLiteral("ReportFooterClasses"));
}

void TReportFooterClassWrapper::DefineFields(TFwFieldList &fields)
{
  AddIntegerField(fields, QStringLiteral("ReportFooterClassID"), true);
  AddIntegerField(fields, QStringLiteral("DisciplineTypeID"));
  AddIntegerField(fields, QStringLiteral("ClassID"));
  AddStringField(fields, QStringLiteral("Description"));
  AddIntegerField(fields, QStringLiteral("SortKeyID"));
}

TReportFooterClassBO::TReportFooterClassBO()
{
  AddAutoIncrementPK(*this, QStringLiteral("ReportFooterClassID"));
}
