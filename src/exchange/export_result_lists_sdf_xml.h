#pragma once

// "Results.xml": an SDF Open XML result document. It holds the root element
// only, the same for every competition.

#include "exchange/result_list_file.h"
#include <memory>

#include "framework/simple_xml_writer.h"

class TExportResultListsAsSDFOpenXML : public TResultListFile
{
public:
  void Execute(const TDisciplineTypeList &tree);
  QByteArray BuildBytes(const TDisciplineTypeList &tree);
  static QString FileName() { return QStringLiteral("Results.xml"); }

private:
  std::unique_ptr<TCvSimpleXMLWriter> FWriter;
};
