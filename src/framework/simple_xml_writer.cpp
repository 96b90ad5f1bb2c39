#include "framework/simple_xml_writer.h"

#include <QIODevice>
#include <QStringEncoder>

#include <algorithm>
#include <optional>

#include "framework/atomic_file.h"
#include "framework/file_errors.h"

namespace
{
enum class TXmlTarget
{
  Unicode,
  Latin1
};

bool IsNameStartChar(QChar c)
{
  const ushort u = c.unicode();
  return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || u == '_' || u == ':' ||
         (u >= 0xC0 && u != 0xD7 && u != 0xF7 && u < 0xD800) || (u >= 0xF900 && u <= 0xFFFD);
}

bool IsNameChar(QChar c)
{
  const ushort u = c.unicode();
  return IsNameStartChar(c) || (u >= '0' && u <= '9') || u == '-' || u == '.' || u == 0xB7 ||
         (u >= 0x300 && u <= 0x36F);
}

bool IsNCName(QStringView name)
{
  if (name.isEmpty() || !IsNameStartChar(name.front()) || name.front() == u':')
    return false;
  return std::all_of(name.begin() + 1, name.end(), [](QChar c) { return c != u':' && IsNameChar(c); });
}

void CheckName(const QString &name)
{
  if (!IsXmlName(name))
    throw Exception(QStringLiteral("Invalid XML name \"%1\"").arg(name));
}

// Characters that XML 1.0 cannot carry at all (not even as a reference) are
// left out; everything else is escaped where needed to read back unchanged.
QString Escape(const QString &text, bool inAttribute, TXmlTarget target)
{
  QString out;
  out.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i)
  {
    const QChar c = text[i];
    const ushort u = c.unicode();
    if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
    {
      if (target == TXmlTarget::Latin1)
        out += QStringLiteral("&#%1;").arg(QChar::surrogateToUcs4(c, text[i + 1]));
      else
        out += QStringView(text).mid(i, 2);
      ++i;
      continue;
    }
    if (c.isSurrogate() || u == 0xFFFE || u == 0xFFFF || (u < 0x20 && u != '\t' && u != '\n' && u != '\r'))
      continue;
    switch (u)
    {
    case '&':
      out += QLatin1String("&amp;");
      break;
    case '<':
      out += QLatin1String("&lt;");
      break;
    case '>':
      out += QLatin1String("&gt;");
      break;
    case '"':
      out += inAttribute ? QLatin1String("&quot;") : QLatin1String("\"");
      break;
    case '\r':
      out += QLatin1String("&#13;");
      break;
    case '\n':
      out += inAttribute ? QLatin1String("&#10;") : QLatin1String("\n");
      break;
    case '\t':
      out += inAttribute ? QLatin1String("&#9;") : QLatin1String("\t");
      break;
    default:
      if (target == TXmlTarget::Latin1 && u > 0xFF)
        out += QStringLiteral("&#%1;").arg(u);
      else
        out += c;
    }
  }
  return out;
}

class TSerializer
{
public:
  TSerializer(bool indent, TXmlTarget target) : FIndent(indent), FTarget(target) {}

  // depth: the element's depth in the document (the root element has depth 1).
  void Write(const TCvSimpleXMLElement &element, int depth)
  {
    if (element.Name().isEmpty())
      throw Exception(QStringLiteral("Naam voor Element is verplicht"));
    CheckName(element.Name());
    FOut += QLatin1Char('<');
    FOut += element.Name();
    WriteAttributes(element);

    const int childCount = element.Children().GetCount();
    if (!element.HasValue() && childCount == 0)
    {
      FOut += QLatin1String("/>");
      return;
    }
    FOut += QLatin1Char('>');
    if (element.HasValue())
      FOut += Escape(element.Value(), false, FTarget);
    const bool indentChildren = FIndent && !element.HasValue();
    for (int i = 0; i < childCount; ++i)
    {
      if (indentChildren)
        FOut += QLatin1Char('\n') + QString(depth, QLatin1Char(' '));
      Write(*element.Children().GetItem(i), depth + 1);
    }
    if (indentChildren && childCount > 0)
      FOut += QLatin1Char('\n') + QString(depth - 1, QLatin1Char(' '));
    FOut += QLatin1String("</");
    FOut += element.Name();
    FOut += QLatin1Char('>');
  }

  QString &Text() { return FOut; }

private:
  void WriteAttributes(const TCvSimpleXMLElement &element)
  {
    // Setting an attribute twice replaces its value in place, as a DOM does.
    std::vector<std::pair<QString, QString>> attributes;
    for (int i = 0; i < element.Attributes().GetCount(); ++i)
    {
      const TCvSimpleXMLAttribute *attribute = element.Attributes().GetItem(i);
      CheckName(attribute->Name);
      auto it = std::find_if(attributes.begin(), attributes.end(),
                             [&](const auto &entry) { return entry.first == attribute->Name; });
      if (it != attributes.end())
        it->second = attribute->Value;
      else
        attributes.emplace_back(attribute->Name, attribute->Value);
    }
    for (const auto &[name, value] : attributes)
    {
      FOut += QLatin1Char(' ');
      FOut += name;
      FOut += QLatin1String("=\"");
      FOut += Escape(value, true, FTarget);
      FOut += QLatin1Char('"');
    }
  }

  bool FIndent;
  TXmlTarget FTarget;
  QString FOut;
};
} // namespace

bool IsXmlName(const QString &name, bool allowPrefix)
{
  const qsizetype colon = name.indexOf(u':');
  if (colon < 0)
    return IsNCName(name);
  return allowPrefix && IsNCName(QStringView(name).left(colon)) && IsNCName(QStringView(name).mid(colon + 1));
}

TCvSimpleXMLWriter::TCvSimpleXMLWriter() : FCurrent(&FRoot)
{
  FStack.push_back(&FRoot);
}

TCvSimpleXMLWriter::~TCvSimpleXMLWriter() = default;

TCvSimpleXMLElement *TCvSimpleXMLWriter::StartElement(const QString &name)
{
  TCvSimpleXMLElement *element = nullptr;
  if (FCurrent->Level() == 0 && FCurrent->Name().isEmpty())
  {
    element = FCurrent;
    element->SetName(name);
  }
  else
    element = FCurrent->Children().AddNamed(name);
  FCurrent = element;
  FStack.push_back(element);
  return element;
}

TCvSimpleXMLElement *TCvSimpleXMLWriter::StartElementValue(const QString &name, const QString &value)
{
  TCvSimpleXMLElement *element = StartElement(name);
  element->SetValue(value);
  return element;
}

void TCvSimpleXMLWriter::AddAttribute(const QString &name, const QString &value)
{
  FCurrent->Attributes().Add(name, value);
}

void TCvSimpleXMLWriter::EndElement()
{
  // The root stays at the bottom of the stack: an end without a start would
  // otherwise leave the writer without a current element.
  if (FStack.size() <= 1)
    throw Exception(QStringLiteral("EndElement without a matching StartElement"));
  FStack.pop_back();
  FCurrent = FStack.back();
}

QByteArray TCvSimpleXMLWriter::SaveToBytes() const
{
  const QString encodingName = FEncoding.trimmed();
  std::optional<QStringConverter::Encoding> encoding =
      QStringConverter::encodingForName(encodingName.toLatin1());
  if (!encoding || (*encoding != QStringConverter::Utf8 && *encoding != QStringConverter::Utf16 &&
                    *encoding != QStringConverter::Latin1))
    throw Exception(QStringLiteral("Unsupported XML encoding \"%1\"").arg(FEncoding));
  const TXmlTarget target = *encoding == QStringConverter::Latin1 ? TXmlTarget::Latin1 : TXmlTarget::Unicode;

  TSerializer serializer(FIndent, target);
  QString &text = serializer.Text();
  text = QStringLiteral("<?xml version=\"%1\" encoding=\"%2\"?>\n").arg(FVersion, FEncoding);
  serializer.Write(FRoot, 1);

  QStringEncoder encoder(*encoding, *encoding == QStringConverter::Utf16 ? QStringConverter::Flag::WriteBom
                                                                         : QStringConverter::Flag::Default);
  return encoder.encode(text);
}

void TCvSimpleXMLWriter::SaveToStream(QIODevice &stream) const
{
  const QByteArray data = SaveToBytes();
  if (stream.write(data) != data.size())
    throw EInOutError(stream.errorString());
}

void TCvSimpleXMLWriter::SaveToFile(const QString &fileName) const
{
  const QByteArray data = SaveToBytes();
  // A file in a folder we may not create files in can still be rewritten in place.
  TFwAtomicFileOptions options;
  options.DirectWriteFallback = true;
  WriteFileAtomically(
      fileName, data,
      [](const TFwFileWriteFailure &failure)
      {
        if (failure.Step == TFwFileWriteFailure::fwsOpen)
          RaiseFileCreateError(failure.FileName, failure.Reason);
        throw EInOutError(
            QStringLiteral("Cannot write file \"%1\". %2").arg(failure.FileName, failure.Reason));
      },
      options);
}
