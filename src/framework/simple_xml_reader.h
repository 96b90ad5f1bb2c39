#pragma once

#include "framework/simple_xml_types.h"

class QIODevice;
class QByteArray;

// Reads an XML document into a tree of TCvSimpleXMLElement: the root element
// takes the document element's name, attributes, text and children.
//
// The reader takes files from outside the program (transport files, start
// lists, the clipboard), so it expands only the predefined entities and
// character references: a document that declares entities in its DTD, or that
// refers to an entity it cannot expand, is refused.
class TCvSimpleXMLReader
{
public:
  TCvSimpleXMLReader();
  ~TCvSimpleXMLReader();

  TCvSimpleXMLElement &Root() { return FRoot; }
  const TCvSimpleXMLElement &Root() const { return FRoot; }

  void LoadFromFile(const QString &fileName);
  // On a parse error the exception passes to the caller and the root is left as it was.
  void LoadFromStream(QIODevice &stream);
  void LoadFromBytes(const QByteArray &data);

private:
  TCvSimpleXMLElement FRoot{0};
};
