#pragma once

#include "framework/simple_xml_types.h"

#include <functional>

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
  // Reads the file as LoadFromFile does, but hands each child of the root
  // to onChild as soon as it is complete and then drops it, so that a long
  // list never stands in memory whole. The root keeps its name, attributes
  // and value, not its children. An error (of the file or of onChild) ends
  // the reading; the children before it were handed out.
  void ReadChildren(const QString &fileName,
                    const std::function<void(const TCvSimpleXMLElement &child)> &onChild);

private:
  TCvSimpleXMLElement FRoot{0};
};
