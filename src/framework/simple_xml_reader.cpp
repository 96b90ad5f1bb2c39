#include "framework/simple_xml_reader.h"

#include <QBuffer>
#include <QFile>
#include <QXmlStreamReader>

#include <vector>

#include "framework/file_errors.h"

namespace
{
// Only the predefined entities are expanded; this bounds what a hostile
// document can make the parser produce even if a declaration slips through.
constexpr int KEntityExpansionLimit = 1024;
// Nothing the program reads nests this deep; a document that does is built
// to exhaust memory or the stack of whoever walks the tree.
constexpr int KMaxElementDepth = 256;

[[noreturn]] void RaiseParseError(const QXmlStreamReader &xml, const QString &message)
{
  throw ECvSimpleXMLParseError(
      QStringLiteral("%1 (line %2, column %3)").arg(message).arg(xml.lineNumber()).arg(xml.columnNumber()));
}

// Fills `target` (a root of level 0) from the document of `xml`. With
// onChild, each child of the root goes there when complete and is dropped.
void ReadDocument(QXmlStreamReader &xml, TCvSimpleXMLElement &target,
                  const std::function<void(const TCvSimpleXMLElement &)> &onChild = {})
{
  std::vector<TCvSimpleXMLElement *> open;
  bool rootSeen = false;
  while (!xml.atEnd())
  {
    switch (xml.readNext())
    {
    case QXmlStreamReader::DTD:
      if (!xml.entityDeclarations().isEmpty())
        RaiseParseError(xml, QStringLiteral("Entity declarations are not accepted"));
      break;
    case QXmlStreamReader::EntityReference:
      RaiseParseError(xml, QStringLiteral("Entity '%1' cannot be expanded").arg(xml.name().toString()));
    case QXmlStreamReader::StartElement:
    {
      TCvSimpleXMLElement *element = nullptr;
      if (open.empty())
      {
        if (rootSeen)
          RaiseParseError(xml, QStringLiteral("Extra content at the end of the document"));
        rootSeen = true;
        element = &target;
      }
      else
      {
        if (static_cast<int>(open.size()) >= KMaxElementDepth)
          RaiseParseError(xml,
                          QStringLiteral("Elements are nested deeper than %1 levels").arg(KMaxElementDepth));
        element = open.back()->Children().Add();
      }
      element->SetName(xml.qualifiedName().toString());
      element->SetSourceLine(static_cast<int>(xml.lineNumber()));
      const QXmlStreamAttributes attributes = xml.attributes();
      for (const QXmlStreamAttribute &attribute : attributes)
        element->Attributes().Add(attribute.qualifiedName().toString(), attribute.value().toString());
      open.push_back(element);
      break;
    }
    case QXmlStreamReader::EndElement:
      if (open.size() == 2 && onChild)
      {
        onChild(*open.back());
        open.pop_back();
        open.back()->Children().RemoveLast();
      }
      else if (!open.empty())
        open.pop_back();
      break;
    case QXmlStreamReader::Characters:
      // CDATA sections add nothing, as comments and processing instructions.
      if (!open.empty() && !xml.isCDATA())
        open.back()->AppendValue(xml.text().toString());
      break;
    default:
      break;
    }
  }
  if (xml.hasError())
    RaiseParseError(xml, xml.errorString());
  if (!rootSeen)
    RaiseParseError(xml, QStringLiteral("Document has no element"));
}
} // namespace

TCvSimpleXMLReader::TCvSimpleXMLReader() = default;
TCvSimpleXMLReader::~TCvSimpleXMLReader() = default;

void TCvSimpleXMLReader::LoadFromFile(const QString &fileName)
{
  QFile file(fileName);
  if (!file.open(QIODevice::ReadOnly))
    RaiseFileOpenError(fileName, file.errorString());
  LoadFromStream(file);
}

void TCvSimpleXMLReader::LoadFromStream(QIODevice &stream)
{
  QXmlStreamReader xml(&stream);
  xml.setNamespaceProcessing(false);
  xml.setEntityExpansionLimit(KEntityExpansionLimit);
  // Parse into a separate tree so that a failed parse leaves the root untouched.
  TCvSimpleXMLElement parsed(0);
  ReadDocument(xml, parsed);
  FRoot.Clear();
  FRoot.SwapContent(parsed);
}

void TCvSimpleXMLReader::ReadChildren(const QString &fileName,
                                      const std::function<void(const TCvSimpleXMLElement &child)> &onChild)
{
  QFile file(fileName);
  if (!file.open(QIODevice::ReadOnly))
    RaiseFileOpenError(fileName, file.errorString());
  QXmlStreamReader xml(&file);
  xml.setNamespaceProcessing(false);
  xml.setEntityExpansionLimit(KEntityExpansionLimit);
  FRoot.Clear();
  ReadDocument(xml, FRoot, onChild);
}

void TCvSimpleXMLReader::LoadFromBytes(const QByteArray &data)
{
  QByteArray copy(data);
  QBuffer buffer(&copy);
  buffer.open(QIODevice::ReadOnly);
  LoadFromStream(buffer);
}
