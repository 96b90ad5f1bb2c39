/*
 * Exercises the XML element tree, the writer that builds it through paired StartElement and
 * EndElement calls, and the reader that parses bytes or files back into it. The writer checks
 * names and encodes text only when saving, so a faulty tree throws from the save rather than while
 * it is built. The reader keeps its previous tree when a parse fails, and it refuses entity
 * declarations, external DTDs and nesting beyond 256 levels. ReadChildren hands the root's
 * children to a callback one at a time. Several tests write with one class and read back with the
 * other to show that texts survive unchanged.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

#include "framework/file_errors.h"
#include "framework/simple_xml_reader.h"
#include "framework/simple_xml_writer.h"

namespace simple_xml_test
{

namespace
{
// Decodes the writer's output so that a mismatch prints as readable text.
QString Utf8(const QByteArray &bytes)
{
  return QString::fromUtf8(bytes);
}

// The declaration the writer puts before the root when no encoding is set: version 1.0, lowercase
// utf-8, then a newline.
const QString KDeclaration = QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n");
} // namespace

// Levels count from the owning element: the root is 0, its child 1 and the grandchild 2, and a
// list with no owner gives 0. FindByName ignores case, so "item" matches both "Item" and "ITEM"
// and returns the later one. With two children, index 2 throws EListError.
TEST(SimpleXMLElements, AddSetsLevelsAndFindByNameReturnsTheLastMatch)
{
  TCvSimpleXMLElement root;
  TCvSimpleXMLElement *first = root.Children().AddNamed(QStringLiteral("Item"));
  TCvSimpleXMLElement *second = root.Children().AddNamedValue(QStringLiteral("ITEM"), QStringLiteral("2"));
  TCvSimpleXMLElement *grandChild = second->Children().Add();
  TCvSimpleXMLElements freeList(nullptr);

  EXPECT_EQ(root.Level(), 0);
  EXPECT_EQ(first->Level(), 1);
  EXPECT_EQ(grandChild->Level(), 2);
  EXPECT_EQ(freeList.Add()->Level(), 0);
  EXPECT_FALSE(first->HasValue());
  EXPECT_TRUE(second->HasValue());
  EXPECT_EQ(root.Children().FindByName(QStringLiteral("item")), second);
  EXPECT_EQ(root.Children().FindByName(QStringLiteral("other")), nullptr);
  EXPECT_THROW(root.Children().GetItem(2), EListError);
}

// A null QString passed to SetValue still counts as a value. Clear empties the name, the value
// flag, the attributes and the children, but keeps the level given to the constructor, 3 here.
TEST(SimpleXMLElements, ClearEmptiesEverythingAndResetsHasValue)
{
  TCvSimpleXMLElement element(3);
  element.SetName(QStringLiteral("a"));
  element.SetValue(QString());
  element.Attributes().Add(QStringLiteral("x"), QStringLiteral("1"));
  element.Children().AddNamed(QStringLiteral("b"));
  ASSERT_TRUE(element.HasValue());

  element.Clear();

  EXPECT_TRUE(element.Name().isEmpty());
  EXPECT_FALSE(element.HasValue());
  EXPECT_EQ(element.Attributes().GetCount(), 0);
  EXPECT_EQ(element.Children().GetCount(), 0);
  EXPECT_EQ(element.Level(), 3);
}

// The first StartElement names the root instead of adding a child; later ones add a child to
// Current and descend into it. An EndElement past the root throws and leaves Current on the root.
TEST(SimpleXMLWriter, StartAndEndElementsTrackTheCurrentElement)
{
  TCvSimpleXMLWriter writer;
  TCvSimpleXMLElement *root = writer.StartElement(QStringLiteral("a"));
  EXPECT_EQ(root, &writer.Root());
  TCvSimpleXMLElement *child = writer.StartElement(QStringLiteral("b"));
  EXPECT_EQ(writer.Current(), child);
  EXPECT_EQ(child->Level(), 1);
  writer.EndElement();
  writer.EndElement();
  EXPECT_EQ(writer.Current(), &writer.Root());
  EXPECT_EQ(writer.Root().Name(), QStringLiteral("a"));
  EXPECT_EQ(writer.Root().Children().GetCount(), 1);
  EXPECT_THROW(writer.EndElement(), Exception);
  EXPECT_EQ(writer.Current(), &writer.Root());
}

namespace
{
// a(x="1" y="&<\"") { b = "v", c { d = "" }, e }
void BuildSample(TCvSimpleXMLWriter &writer)
{
  writer.StartElement(QStringLiteral("a"));
  writer.AddAttribute(QStringLiteral("x"), QStringLiteral("1"));
  writer.AddAttribute(QStringLiteral("y"), QStringLiteral("&<\""));
  writer.StartElementValue(QStringLiteral("b"), QStringLiteral("v"));
  writer.EndElement();
  writer.StartElement(QStringLiteral("c"));
  // An empty value still marks d as having one, so d is written as <d></d>, while e, which has no
  // value, becomes <e/>.
  writer.StartElementValue(QStringLiteral("d"), QString());
  writer.EndElement();
  writer.EndElement();
  writer.StartElement(QStringLiteral("e"));
  writer.EndElement();
  writer.EndElement();
}
} // namespace

// With indent on, each element starts a new line indented one space per level. The &, < and double
// quote in the attribute are written as entities.
TEST(SimpleXMLWriter, WritesIndentedTreeOneSpacePerLevel)
{
  TCvSimpleXMLWriter writer;
  writer.SetIndent(true);
  BuildSample(writer);

  EXPECT_EQ(Utf8(writer.SaveToBytes()), KDeclaration + QStringLiteral("<a x=\"1\" y=\"&amp;&lt;&quot;\">\n"
                                                                      " <b>v</b>\n"
                                                                      " <c>\n"
                                                                      "  <d></d>\n"
                                                                      " </c>\n"
                                                                      " <e/>\n"
                                                                      "</a>"));
}

// Without indent, no whitespace at all goes between the tags.
TEST(SimpleXMLWriter, WritesWholeTreeOnOneLineWithoutIndent)
{
  TCvSimpleXMLWriter writer;
  BuildSample(writer);

  EXPECT_EQ(Utf8(writer.SaveToBytes()),
            KDeclaration + QStringLiteral("<a x=\"1\" y=\"&amp;&lt;&quot;\"><b>v</b><c><d></d></c><e/></a>"));
}

TEST(SimpleXMLWriter, RootWithOneValuedChild)
{
  TCvSimpleXMLWriter writer;
  writer.SetIndent(true);
  writer.StartElement(QStringLiteral("root"));
  writer.StartElementValue(QStringLiteral("child"), QStringLiteral("text"));
  writer.EndElement();
  writer.EndElement();

  EXPECT_EQ(Utf8(writer.SaveToBytes()),
            KDeclaration + QStringLiteral("<root>\n <child>text</child>\n</root>"));
}

// The element mixed has its own text, so its children are written inline. A newline and an indent
// before inner would be read back as part of mixed's text, as ReadsBackWhatTheWriterWrote shows
// for the root. Elements without text, such as root, are still indented.
TEST(SimpleXMLWriter, ChildrenOfAnElementWithTextAreNotIndentedSoTheTextReadsBackUnchanged)
{
  TCvSimpleXMLWriter writer;
  writer.SetIndent(true);
  writer.StartElement(QStringLiteral("root"));
  writer.StartElementValue(QStringLiteral("mixed"), QStringLiteral("text"));
  writer.StartElementValue(QStringLiteral("inner"), QStringLiteral("x"));
  writer.EndElement();
  writer.EndElement();
  writer.EndElement();

  const QByteArray bytes = writer.SaveToBytes();
  EXPECT_EQ(Utf8(bytes),
            KDeclaration + QStringLiteral("<root>\n <mixed>text<inner>x</inner></mixed>\n</root>"));
  TCvSimpleXMLReader reader;
  reader.LoadFromBytes(bytes);
  EXPECT_EQ(reader.Root().Children().FindByName(QStringLiteral("mixed"))->Value(), QStringLiteral("text"));
}

// The encoding named in the declaration also decides how the bytes are written, and it may change
// between saves of the same tree. A character the chosen encoding cannot hold is written as a
// numeric character reference, and an unknown encoding name throws when saving.
TEST(SimpleXMLWriter, EncodingAndVersionGoIntoTheDeclaration)
{
  TCvSimpleXMLWriter writer;
  writer.SetEncoding(QStringLiteral("UTF-8"));
  writer.StartElementValue(QStringLiteral("t"), QStringLiteral("Kopieër €"));
  writer.EndElement();
  EXPECT_EQ(writer.SaveToBytes(), QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<t>Kopie\xc3\xab"
                                             "r \xe2\x82\xac</t>"));

  writer.SetEncoding(QStringLiteral("ISO-8859-1"));
  EXPECT_EQ(writer.SaveToBytes(), QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<t>Kopie\xeb"
                                             "r &#8364;</t>"));
  writer.SetEncoding(QStringLiteral("klingon"));
  EXPECT_THROW(writer.SaveToBytes(), Exception);
}

// The attribute goes onto t, the current element after StartElementValue. Both the value and the
// attribute must survive markup characters, quotes, a CR LF pair and a tab.
TEST(SimpleXMLWriter, TextsWithMarkupAndLineBreaksReadBackUnchanged)
{
  const QString text = QStringLiteral("a < b && c > d \"q\" 'x'\r\nline\ttab");
  TCvSimpleXMLWriter writer;
  writer.StartElementValue(QStringLiteral("t"), text);
  writer.AddAttribute(QStringLiteral("attr"), text);
  writer.EndElement();

  TCvSimpleXMLReader reader;
  reader.LoadFromBytes(writer.SaveToBytes());
  EXPECT_EQ(reader.Root().Value(), text);
  EXPECT_EQ(reader.Root().Attributes().GetItem(0)->Value, text);
}

// The failed save leaves the old content of the file in place. The name check covers every
// element: here the unnamed one is a child, and a writer whose root was never started fails the
// same way.
TEST(SimpleXMLWriter, UnnamedElementRaisesAndLeavesAnExistingFileAlone)
{
  QTemporaryDir dir;
  const QString fileName = dir.filePath(QStringLiteral("out.xml"));
  {
    QFile file(fileName);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("old");
  }
  TCvSimpleXMLWriter writer;
  writer.StartElement(QStringLiteral("root"));
  writer.Root().Children().Add(); // no name

  try
  {
    writer.SaveToFile(fileName);
    FAIL() << "no exception";
  }
  catch (const Exception &e)
  {
    EXPECT_EQ(e.Message(), QStringLiteral("Naam voor Element is verplicht"));
  }
  QFile file(fileName);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), QByteArray("old"));

  TCvSimpleXMLWriter unnamedRoot;
  EXPECT_THROW(unnamedRoot.SaveToBytes(), Exception);
}

// Names are checked on save: "1st" starts with a digit and "a b" holds a space, so both throw.
TEST(SimpleXMLWriter, InvalidNamesAreRefused)
{
  TCvSimpleXMLWriter writer;
  writer.StartElement(QStringLiteral("1st"));
  EXPECT_THROW(writer.SaveToBytes(), Exception);

  TCvSimpleXMLWriter badAttribute;
  badAttribute.StartElement(QStringLiteral("ok"));
  badAttribute.AddAttribute(QStringLiteral("a b"), QStringLiteral("v"));
  EXPECT_THROW(badAttribute.SaveToBytes(), Exception);
}

// SaveToFile and SaveToStream must produce byte-identical output.
TEST(SimpleXMLWriter, SaveToFileAndStreamWriteTheSameDocument)
{
  QTemporaryDir dir;
  const QString fileName = dir.filePath(QStringLiteral("doc.xml"));
  TCvSimpleXMLWriter writer;
  BuildSample(writer);
  writer.SaveToFile(fileName);
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  writer.SaveToStream(buffer);

  QFile file(fileName);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), buffer.data());
}

// Entities in attribute values are decoded. An element that holds only children, such as the root,
// has no value, and neither does an empty one such as d.
TEST(SimpleXMLReader, ReadsDocumentElementWithChildrenValuesAndAttributes)
{
  TCvSimpleXMLReader reader;
  reader.LoadFromBytes(
      QByteArray("<?xml version=\"1.0\"?><a k=\"1\" l=\"&lt;2&gt;\"><b>x</b><c>y</c><d/></a>"));

  const TCvSimpleXMLElement &root = reader.Root();
  EXPECT_EQ(root.Name(), QStringLiteral("a"));
  EXPECT_EQ(root.Level(), 0);
  EXPECT_FALSE(root.HasValue());
  ASSERT_EQ(root.Attributes().GetCount(), 2);
  EXPECT_EQ(root.Attributes().GetItem(0)->Name, QStringLiteral("k"));
  EXPECT_EQ(root.Attributes().GetItem(1)->Value, QStringLiteral("<2>"));
  ASSERT_EQ(root.Children().GetCount(), 3);
  const TCvSimpleXMLElement *b = root.Children().GetItem(0);
  EXPECT_EQ(b->Name(), QStringLiteral("b"));
  EXPECT_EQ(b->Value(), QStringLiteral("x"));
  EXPECT_TRUE(b->HasValue());
  EXPECT_EQ(b->Level(), 1);
  EXPECT_EQ(root.Children().GetItem(1)->Value(), QStringLiteral("y"));
  EXPECT_FALSE(root.Children().GetItem(2)->HasValue());
}

// Value joins only the text directly inside the element, with entity and character references
// decoded. Here "one " + "two" + " & AB\n " gives the expected string, while b's text, the
// comment, the CDATA section and the processing instruction are left out.
TEST(SimpleXMLReader, ValueJoinsAllDirectTextPiecesButNotCommentsOrCData)
{
  TCvSimpleXMLReader reader;
  reader.LoadFromBytes(
      QByteArray("<a>one <b>inner</b>two<!-- c --><![CDATA[cdata]]><?pi x?> &amp; &#65;&#x42;\n <c/></a>"));

  EXPECT_EQ(reader.Root().Value(), QStringLiteral("one two & AB\n "));
  EXPECT_EQ(reader.Root().Children().GetItem(0)->Value(), QStringLiteral("inner"));
}

// Prefixes stay part of the names, and namespace declarations are read as plain attributes.
TEST(SimpleXMLReader, KeepsQualifiedNamesAndNamespaceDeclarations)
{
  TCvSimpleXMLReader reader;
  reader.LoadFromBytes(QByteArray("<ss:Workbook xmlns:ss=\"urn:x\"><ss:Row ss:Index=\"2\"/></ss:Workbook>"));

  EXPECT_EQ(reader.Root().Name(), QStringLiteral("ss:Workbook"));
  EXPECT_EQ(reader.Root().Attributes().GetItem(0)->Name, QStringLiteral("xmlns:ss"));
  EXPECT_EQ(reader.Root().Children().GetItem(0)->Attributes().GetItem(0)->Name, QStringLiteral("ss:Index"));
}

// Without a declaration the bytes are read as UTF-8; with one, its encoding is used. Each load
// replaces the tree read before it.
TEST(SimpleXMLReader, ReadsEncodingsAndUtf8ByDefault)
{
  TCvSimpleXMLReader reader;
  reader.LoadFromBytes(QByteArray("<t>Kopie\xc3\xab"
                                  "r</t>"));
  EXPECT_EQ(reader.Root().Value(), QStringLiteral("Kopieër"));
  reader.LoadFromBytes(QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><t>Kopie\xeb"
                                  "r</t>"));
  EXPECT_EQ(reader.Root().Value(), QStringLiteral("Kopieër"));
}

TEST(SimpleXMLReader, ParseErrorLeavesTheTreeAsItWas)
{
  TCvSimpleXMLReader reader;
  reader.LoadFromBytes(QByteArray("<old><x/></old>"));

  // The inputs are a mismatched end tag, no root at all, two roots and an undefined entity. Each
  // one throws and leaves the tree of <old><x/></old> in place.
  const QByteArray broken[] = {
      QByteArray("<a><b></a>"),
      QByteArray(""),
      QByteArray("<a/><b/>"),
      QByteArray("<a>&undefined;</a>"),
  };
  for (const QByteArray &data : broken)
  {
    EXPECT_THROW(reader.LoadFromBytes(data), ECvSimpleXMLParseError) << data.constData();
    EXPECT_EQ(reader.Root().Name(), QStringLiteral("old"));
    EXPECT_EQ(reader.Root().Children().GetCount(), 1);
  }
}

TEST(SimpleXMLReader, RefusesEntityDeclarations)
{
  // Each of these documents declares entities or names an external DTD and is refused outright, so
  // a fresh reader's root stays unnamed. A DOCTYPE with neither is accepted.
  const QByteArray hostile[] = {
      // Expansion bomb.
      QByteArray("<!DOCTYPE a [<!ENTITY x \"xxxxxxxxxx\"><!ENTITY y \"&x;&x;&x;&x;&x;&x;&x;&x;&x;&x;\">"
                 "<!ENTITY z \"&y;&y;&y;&y;&y;&y;&y;&y;&y;&y;\">]><a>&z;&z;&z;</a>"),
      // External entity.
      QByteArray("<!DOCTYPE a [<!ENTITY e SYSTEM \"file:///etc/passwd\">]><a>&e;</a>"),
      // An external DTD whose entities cannot be known.
      QByteArray("<!DOCTYPE a SYSTEM \"http://example.invalid/a.dtd\"><a>&e;</a>"),
  };
  for (const QByteArray &data : hostile)
  {
    TCvSimpleXMLReader reader;
    EXPECT_THROW(reader.LoadFromBytes(data), ECvSimpleXMLParseError) << data.constData();
    EXPECT_TRUE(reader.Root().Name().isEmpty());
  }

  TCvSimpleXMLReader plainDoctype;
  plainDoctype.LoadFromBytes(QByteArray("<!DOCTYPE a><a>ok</a>"));
  EXPECT_EQ(plainDoctype.Root().Value(), QStringLiteral("ok"));
}

namespace
{
// Builds depth nested e elements; for example, Nested(2) gives <e><e></e></e>.
QByteArray Nested(int depth)
{
  return QByteArray("<e>").repeated(depth) + QByteArray("</e>").repeated(depth);
}
} // namespace

// A document nested deeper than anything the program reads is refused with
// a parse error naming the limit; the deepest accepted one still reads.
TEST(SimpleXMLReader, RefusesNestingDeeperThanTheLimit)
{
  // 256 levels is the deepest accepted. Following the only child down from the root counts 256
  // elements, and the deepest one has level 255 because the root is 0.
  TCvSimpleXMLReader reader;
  reader.LoadFromBytes(Nested(256));
  const TCvSimpleXMLElement *element = &reader.Root();
  int depth = 1;
  while (element->Children().GetCount() > 0)
  {
    element = element->Children().GetItem(0);
    ++depth;
  }
  EXPECT_EQ(depth, 256);
  EXPECT_EQ(element->Level(), 255);

  // A document one level past the limit and one far past it are both refused with the same
  // message.
  for (const int tooDeep : {257, 100000})
  {
    try
    {
      reader.LoadFromBytes(Nested(tooDeep));
      ADD_FAILURE() << tooDeep << " levels read";
    }
    catch (const ECvSimpleXMLParseError &e)
    {
      EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Elements are nested deeper than 256 levels")))
          << e.Message().toStdString();
    }
    // The tree read before stays.
    EXPECT_EQ(reader.Root().Children().GetCount(), 1);
  }
}

// A tree built in code may be as deep as memory allows: freeing and
// clearing it must not recurse once per level.
TEST(SimpleXMLElements, FreeingAVeryDeepTreeDoesNotRecursePerLevel)
{
  // Builds 100000 levels through child lists, so the deepest level equals KDepth. Clearing the
  // chain below the first child must finish, and so must freeing the root after a second chain of
  // the same depth is added beside the first.
  constexpr int KDepth = 100000;
  auto root = std::make_unique<TCvSimpleXMLElement>();
  TCvSimpleXMLElement *element = root.get();
  for (int i = 0; i < KDepth; ++i)
    element = element->Children().AddNamedValue(QStringLiteral("e"), QStringLiteral("v"));
  EXPECT_EQ(element->Level(), KDepth);
  root->Children().GetItem(0)->Children().Clear();
  EXPECT_EQ(root->Children().GetItem(0)->Children().GetCount(), 0);

  element = root.get();
  for (int i = 0; i < KDepth; ++i)
    element = element->Children().AddNamed(QStringLiteral("f"));
  root.reset();
}

TEST(SimpleXMLReader, ReadChildrenHandsOutEachChildOfTheRootWholeAndDropsIt)
{
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("list.xml"));
  const auto write = [&](const QByteArray &data)
  {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(data);
  };
  write("<list kind=\"a\">\n<item n=\"1\"><v>x</v><w><z>1</z></w></item>\n<other/>\n<item n=\"2\"/></list>");
  TCvSimpleXMLReader reader;
  QStringList seen;
  reader.ReadChildren(path,
                      [&](const TCvSimpleXMLElement &child)
                      {
                        // The root is known from the first child on and holds only the one at hand.
                        EXPECT_EQ(reader.Root().Name(), QStringLiteral("list"));
                        EXPECT_EQ(reader.Root().Children().GetCount(), 1);
                        QString text = child.Name() + QString::number(child.SourceLine());
                        if (const TCvSimpleXMLElement *z = child.Children().FindByName(QStringLiteral("w")))
                          text += z->Children().GetItem(0)->Value();
                        seen << text;
                      });
  EXPECT_EQ(seen, (QStringList{"item21", "other3", "item4"}));
  EXPECT_EQ(reader.Root().Children().GetCount(), 0);
  EXPECT_EQ(reader.Root().Attributes().GetItem(0)->Value, QStringLiteral("a"));

  // A fault later in the file ends the reading after the children before it.
  write("<list><item/><item/><item></list>");
  seen.clear();
  // The third item is never closed: the two items before it are handed out, and then the parse
  // error is thrown.
  EXPECT_THROW(reader.ReadChildren(path, [&](const TCvSimpleXMLElement &child) { seen << child.Name(); }),
               ECvSimpleXMLParseError);
  EXPECT_EQ(seen.size(), 2);
  // The limits of a whole read hold.
  write("<!DOCTYPE a [<!ENTITY e SYSTEM \"file:///etc/passwd\">]><a><b>&e;</b></a>");
  // Entity declarations are refused here too, and a missing file throws EFOpenError, as it does
  // for LoadFromFile.
  EXPECT_THROW(reader.ReadChildren(path, [](const TCvSimpleXMLElement &) {}), ECvSimpleXMLParseError);
  EXPECT_THROW(
      reader.ReadChildren(dir.filePath(QStringLiteral("missing.xml")), [](const TCvSimpleXMLElement &) {}),
      EFOpenError);
}

TEST(SimpleXMLReader, MissingFileRaisesFileOpenError)
{
  QTemporaryDir dir;
  TCvSimpleXMLReader reader;
  EXPECT_THROW(reader.LoadFromFile(dir.filePath(QStringLiteral("missing.xml"))), EFOpenError);
}

// The tree is written with indent and read back, and the attribute decodes to its original
// characters. The root's text is the whitespace between its tags, joined: three runs of a newline
// plus one space, then the newline before </a>.
TEST(SimpleXMLReader, ReadsBackWhatTheWriterWrote)
{
  QTemporaryDir dir;
  const QString fileName = dir.filePath(QStringLiteral("doc.xml"));
  TCvSimpleXMLWriter writer;
  writer.SetIndent(true);
  BuildSample(writer);
  writer.SaveToFile(fileName);

  TCvSimpleXMLReader reader;
  reader.LoadFromFile(fileName);
  const TCvSimpleXMLElement &root = reader.Root();
  EXPECT_EQ(root.Name(), QStringLiteral("a"));
  EXPECT_EQ(root.Attributes().GetItem(1)->Value, QStringLiteral("&<\""));
  ASSERT_EQ(root.Children().GetCount(), 3);
  EXPECT_EQ(root.Children().GetItem(0)->Value(), QStringLiteral("v"));
  // Indentation between child elements is text of the parent, as a DOM reports it.
  EXPECT_EQ(root.Value(), QStringLiteral("\n \n \n \n"));
  const TCvSimpleXMLElement *d = root.Children().GetItem(1)->Children().GetItem(0);
  EXPECT_FALSE(d->HasValue()); // an empty text node does not survive parsing
  EXPECT_EQ(d->Level(), 2);
}

} // namespace simple_xml_test

// Names must read back through a namespace-aware reader: one prefix at most.
TEST(SimpleXMLWriter, NamesAreQualifiedNames)
{
  // IsXmlName allows one prefix only when its second argument is true, so "rl:ResultList" passes
  // with it and fails without it. A double, leading or trailing colon and a leading digit always
  // fail, while _, - and . are accepted. The writer refuses "Parts::Caption" when saving.
  const struct
  {
    const char *Name;
    bool Prefix;
    bool Valid;
  } cases[] = {{"rl:ResultList", true, true}, {"rl:ResultList", false, false}, {"Caption", false, true},
               {"Parts::Caption", true, false}, {":Caption", true, false},        {"Caption:", true, false},
               {"1st", true, false},            {"_a-b.c", false, true}};
  for (const auto &c : cases)
    EXPECT_EQ(IsXmlName(QLatin1String(c.Name), c.Prefix), c.Valid) << c.Name << ' ' << c.Prefix;

  TCvSimpleXMLWriter writer;
  writer.StartElement(QStringLiteral("root"));
  writer.StartElementValue(QStringLiteral("Parts::Caption"), QStringLiteral("x"));
  EXPECT_THROW(writer.SaveToBytes(), Exception);
}
