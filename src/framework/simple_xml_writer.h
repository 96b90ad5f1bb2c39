#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

#include "framework/simple_xml_types.h"

class QIODevice;

// True for a name a namespace-aware reader takes back: a name without a colon,
// or (allowPrefix) one prefix and a local name joined by one colon.
bool IsXmlName(const QString &name, bool allowPrefix = true);

// Builds an element tree step by step (start, attributes, end) and saves it
// as an XML document with a declaration.
//
// With indent on, every element that is not the root starts on a new line
// indented by one space per level of its parent, and an element with children
// but no text puts its end tag on a line of its own. The children of an element
// that has a text are not indented, so that reading the document back gives the
// same text.
class TCvSimpleXMLWriter
{
public:
  TCvSimpleXMLWriter();
  ~TCvSimpleXMLWriter();

  TCvSimpleXMLElement &Root() { return FRoot; }
  const TCvSimpleXMLElement &Root() const { return FRoot; }
  TCvSimpleXMLElement *Current() const { return FCurrent; }

  bool Indent() const { return FIndent; }
  void SetIndent(bool indent) { FIndent = indent; }
  const QString &Version() const { return FVersion; }
  void SetVersion(const QString &version) { FVersion = version; }
  const QString &Encoding() const { return FEncoding; }
  // "utf-8" (the default), "utf-16" or "iso-8859-1", in any case.
  void SetEncoding(const QString &encoding) { FEncoding = encoding; }

  // The first start names the root itself; later starts add a child of the current element.
  TCvSimpleXMLElement *StartElement(const QString &name);
  TCvSimpleXMLElement *StartElementValue(const QString &name, const QString &value);
  void AddAttribute(const QString &name, const QString &value);
  void EndElement();

  // The whole document is built in memory first: a tree that cannot be
  // written leaves an existing file untouched.
  void SaveToFile(const QString &fileName) const;
  void SaveToStream(QIODevice &stream) const;
  QByteArray SaveToBytes() const;

private:
  std::vector<TCvSimpleXMLElement *> FStack;
  TCvSimpleXMLElement *FCurrent;
  bool FIndent = false;
  TCvSimpleXMLElement FRoot{0};
  QString FVersion = QStringLiteral("1.0");
  QString FEncoding = QStringLiteral("utf-8");
};
