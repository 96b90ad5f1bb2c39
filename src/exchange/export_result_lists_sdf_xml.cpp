/*
 * Writes Results.xml with only the declaration and an empty rl:ResultList root. BuildBytes ignores
 * the tree and makes a new writer on each call.
 */
#include "exchange/export_result_lists_sdf_xml.h"

void TExportResultListsAsSDFOpenXML::Execute(const TDisciplineTypeList &tree)
{
  ForceExportDirectory(FileName());
  WriteBytesFile(FileName(), BuildBytes(tree));
}

QByteArray TExportResultListsAsSDFOpenXML::BuildBytes(const TDisciplineTypeList &)
{
  FWriter = std::make_unique<TCvSimpleXMLWriter>();
  FWriter->SetVersion(QStringLiteral("1.0"));
  FWriter->SetEncoding(QStringLiteral("utf-8"));
  FWriter->StartElement(QStringLiteral("rl:ResultList"));
  FWriter->EndElement();
  return FWriter->SaveToBytes();
}
