/*
 * Reads a .docx or .docm package into memory, parses its main part once with a streaming XML
 * reader to find the body, every field code and the exact text spans of merge and record-moving
 * fields, and then rebuilds that part for a mail merge. The merged body is built by copying the
 * template body once per record, or per run of records when the body moves through records, and
 * splicing in value runs and renumbered drawing ids at the parsed offsets. The result is zipped
 * again in memory with every other entry unchanged. The file is then written atomically.
 * ReadPackage must run before ParseDocument, because ParseDocument relies on the main part being
 * present.
 */
#include "exchange/word_mail_merge.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipnewinfo.h>

#include <algorithm>
#include <map>

#include "exchange/participants_export.h"
#include "framework/atomic_file.h"
#include "framework/exceptions.h"

namespace
{
// Found by a case-insensitive name match in both reading and writing, so a package that stores the
// part with different casing is still treated as this part.
const QString KDocumentPart = QStringLiteral("word/document.xml");
const QString KWordNamespace = QStringLiteral("http://schemas.openxmlformats.org/wordprocessingml/2006/main");

// Every template error goes through here so the user sees the file in native separators followed
// by the reason; the function never returns.
[[noreturn]] void FailTemplate(const QString &file, const QString &reason)
{
  throw Exception(QStringLiteral("Het sjabloon \"%1\" kan niet gebruikt worden: %2")
                      .arg(QDir::toNativeSeparators(file), reason));
}

// Entries keep the order the zip gives, so writing them back reproduces the package in the same
// order.
struct TPackage
{
  // In the order of the package, names as stored.
  std::vector<std::pair<QString, QByteArray>> Entries;

  // A linear case-insensitive search that returns the first match, or null when no entry has that
  // name.
  const QByteArray *Find(const QString &name) const
  {
    for (const auto &entry : Entries)
      if (entry.first.compare(name, Qt::CaseInsensitive) == 0)
        return &entry.second;
    return nullptr;
  }
};

// The extension is checked first so an old binary Word file gets its own message instead of the
// generic one for a file that is not a zip.
TPackage ReadPackage(const QString &file)
{
  const QString suffix = QFileInfo(file).suffix().toLower();
  if (suffix == QStringLiteral("doc") || suffix == QStringLiteral("dot"))
    FailTemplate(file, QStringLiteral("een oud Word document (.doc) wordt niet ondersteund; sla het op als "
                                      ".docx."));
  if (!QFileInfo::exists(file))
    throw Exception(QStringLiteral("Cannot find file \"%1\" ").arg(file));
  // The shared limits are read on each call, so changes to them apply to the next template read.
  const TWordTemplateLimits &limits = WordTemplateLimits();
  QuaZip zip(file);
  if (!zip.open(QuaZip::mdUnzip))
    FailTemplate(file, QStringLiteral("het is geen Word document (.docx)."));
  // Checked before anything is unpacked, so a package with too many entries is refused without
  // reading a single one.
  if (zip.getEntriesCount() > limits.MaxEntries)
    FailTemplate(file, QStringLiteral("het document bevat te veel onderdelen."));
  TPackage package;
  // A running total over all entries, not per entry: the limit caps the whole package, for example
  // 200 entries of 2 MB each already exceed 256 MB.
  qint64 total = 0;
  for (bool more = zip.goToFirstFile(); more; more = zip.goToNextFile())
  {
    const QString name = zip.getCurrentFileName();
    QuaZipFile entry(&zip);
    if (!entry.open(QIODevice::ReadOnly))
      FailTemplate(file, QStringLiteral("het onderdeel \"%1\" is niet leesbaar.").arg(name));
    QByteArray data;
    char buffer[65536];
    // The sizes the package states are not trusted: the unpacked bytes are counted.
    for (;;)
    {
      const qint64 n = entry.read(buffer, sizeof buffer);
      if (n < 0)
        FailTemplate(file, QStringLiteral("het onderdeel \"%1\" is beschadigd.").arg(name));
      if (n == 0)
        break;
      // Counted before the append, so the failure fires as soon as the total crosses the limit and
      // the excess bytes are never kept.
      total += n;
      if (total > limits.MaxUnpackedSize)
        FailTemplate(file, QStringLiteral("het document is uitgepakt te groot."));
      data.append(buffer, static_cast<int>(n));
    }
    entry.close();
    if (entry.getZipError() != UNZ_OK)
      FailTemplate(file, QStringLiteral("het onderdeel \"%1\" is beschadigd.").arg(name));
    package.Entries.emplace_back(name, std::move(data));
  }
  // After the loop, a non-OK zip error means iteration stopped on a damaged directory rather than
  // at its end.
  if (zip.getZipError() != UNZ_OK)
    FailTemplate(file, QStringLiteral("het is geen Word document (.docx)."));
  // Both the content types part and the main document part must exist, which lets later code
  // dereference the found main part without checking for null.
  const QByteArray *types = package.Find(QStringLiteral("[Content_Types].xml"));
  if (!types || !package.Find(KDocumentPart))
    FailTemplate(file, QStringLiteral("het is geen Word document (.docx)."));
  // A macro-enabled document (.docm) is the same package: its macros are
  // copied untouched and never run here.
  return package;
}

// A field replaced in the body: the text from Start to End (offsets in the
// part) becomes one run with the field's result.
struct TFieldSpan
{
  qsizetype Start = 0;
  qsizetype End = 0;
  QString Code;
  QString RunProperties;
  QString Prefix;
};

// What a replaced field does: fills in a value, or moves through the
// records (Next Record, Next Record If, Skip Record If) and leaves nothing
// in the merged text.
enum class TFieldRole
{
  None,
  Merge,
  Next,
  NextIf,
  SkipIf
};

// Only the first word of the code, upper-cased, selects a record move; any other code is a merge
// field only if a MERGEFIELD name can be read from it, and otherwise has no role.
TFieldRole RoleOfCode(const QString &code)
{
  // section(' ', 0, 0) takes the text before the first space, so "NEXTIF { MERGEFIELD A } = 1"
  // gives NEXTIF and a bare "NEXT" gives NEXT.
  const QString keyword = code.trimmed().section(u' ', 0, 0).toUpper();
  if (keyword == QStringLiteral("NEXT"))
    return TFieldRole::Next;
  if (keyword == QStringLiteral("NEXTIF"))
    return TFieldRole::NextIf;
  if (keyword == QStringLiteral("SKIPIF"))
    return TFieldRole::SkipIf;
  // An empty field name counts as no merge, so "MERGEFIELD" with nothing after it gets role None
  // and its span is never replaced.
  return MergeFieldNameOfCode(code).isEmpty() ? TFieldRole::None : TFieldRole::Merge;
}

// A drawing's id, which must stay unique when the body repeats.
struct TIdSpan
{
  qsizetype Start = 0;
  qsizetype End = 0;
  qint64 Id = 0;
};

// Text is the decoded main part, and every offset in Spans, Ids, BodyStart and BodyEnd indexes
// into it.
struct TParsedDocument
{
  QString Text;
  qsizetype BodyStart = -1; // just after <w:body>
  qsizetype BodyEnd = -1;   // the start of the body's last w:sectPr, or of </w:body>
  // BodyCodes and BoxCodes are filled in the order fields close, so a nested field is listed
  // before the field that contains it.
  QStringList BodyCodes;
  QStringList BoxCodes;
  // Spans and Ids are kept only when they lie inside [BodyStart, BodyEnd], so WriteMergedDocument
  // can copy the body between them.
  std::vector<TFieldSpan> Spans;
  std::vector<TIdSpan> Ids;
};

// Reads the main part once: where the body is, the codes of its fields
// (simple and complex, the latter also split over runs) and which text each
// merge field takes up. A DTD is refused, so no entity is ever expanded.
TParsedDocument ParseDocument(const QString &file, const QByteArray &data)
{
  TParsedDocument doc;
  doc.Text = QString::fromUtf8(data);
  QXmlStreamReader reader(doc.Text);
  // The offset of the "<" that opens the current start or end tag; it is updated only for those
  // two token types.
  qsizetype tokenStart = 0;
  // Greater than zero while inside a text box's content; nested boxes nest the count, and any
  // field that begins inside one goes to BoxCodes.
  int boxDepth = 0;
  // The depth of w:body, so only a sectPr that is a direct child of the body counts as the body's
  // section properties.
  int bodyDepth = -1;
  int depth = 0;
  qsizetype lastSectPr = -1;
  // The current run: its start and its properties' text.
  qsizetype runStart = -1;
  QString runProperties;
  qsizetype rPrStart = -1;
  // Complex fields, innermost last.
  struct TOpenField
  {
    qsizetype Start;
    QString Code;
    QString RunProperties;
    QString Prefix;
    bool InBox;
    bool HasChild = false;
    bool InCode = true;
    int Paragraph;
  };
  std::vector<TOpenField> open;
  int paragraph = 0;
  bool inInstr = false;
  // Simple fields.
  qsizetype simpleStart = -1;
  QString simpleCode;
  QString simplePrefix;
  QString simpleRunProperties;
  bool simpleInBox = false;

  // Each code is added when its field closes, to the body list or the box list depending on where
  // the field began.
  auto addCode = [&doc](const QString &code, bool inBox) { (inBox ? doc.BoxCodes : doc.BodyCodes) << code; };

  while (!reader.atEnd())
  {
    const QXmlStreamReader::TokenType token = reader.readNext();
    const qsizetype tokenEnd = reader.characterOffset();
    // The reader's offset after a text already holds the next tag's "<", so
    // a tag's start is found from its end ("<" cannot stand inside a tag).
    if (token == QXmlStreamReader::StartElement || token == QXmlStreamReader::EndElement)
      tokenStart = doc.Text.lastIndexOf(u'<', tokenEnd - 1);
    // Checked on every token, so parsing stops at the DTD before any part of the body is read.
    if (token == QXmlStreamReader::DTD)
      FailTemplate(file, QStringLiteral("het onderdeel \"%1\" bevat een DTD.").arg(KDocumentPart));
    if (token == QXmlStreamReader::StartElement)
    {
      ++depth;
      const bool word = reader.namespaceUri() == KWordNamespace;
      const QStringView name = reader.name();
      // BodyStart is the tag's end offset, so each copy of the body starts right after the opening
      // tag.
      if (word && name == u"body")
      {
        bodyDepth = depth;
        doc.BodyStart = tokenEnd;
      }
      else if (word && name == u"sectPr" && depth == bodyDepth + 1)
        lastSectPr = tokenStart;
      else if (word && name == u"txbxContent")
        ++boxDepth;
      else if (word && name == u"p")
        ++paragraph;
      else if (word && name == u"r")
      {
        runStart = tokenStart;
        runProperties.clear();
      }
      else if (word && name == u"rPr" && runStart >= 0)
        rPrStart = tokenStart;
      else if (word && name == u"fldSimple")
      {
        // The span starts at the fldSimple tag; its end is the end of the closing tag, so the
        // whole simple field is replaced.
        simpleStart = tokenStart;
        simpleCode = reader.attributes().value(KWordNamespace, QStringLiteral("instr")).toString();
        simplePrefix = reader.prefix().toString();
        simpleRunProperties.clear();
        simpleInBox = boxDepth > 0;
      }
      else if (word && name == u"fldChar")
      {
        const QStringView type = reader.attributes().value(KWordNamespace, QStringLiteral("fldCharType"));
        if (type == u"begin")
        {
          // Marks the enclosing field as having a nested field, which later keeps a merge field
          // with nested fields from being replaced.
          if (!open.empty())
            open.back().HasChild = true;
          // The field's text starts at the run holding its begin mark and takes that run's
          // properties; a begin mark outside any run starts at its own tag.
          open.push_back({runStart >= 0 ? runStart : tokenStart, QString(), runProperties,
                          reader.prefix().toString(), boxDepth > 0, false, true, paragraph});
        }
        else if (type == u"separate" && !open.empty())
          open.back().InCode = false;
        else if (type == u"end" && !open.empty())
        {
          // Copied before popping because field is still used after the stack shrinks.
          TOpenField field = open.back();
          open.pop_back();
          const QString code = field.Code.trimmed();
          addCode(code, field.InBox);
          // A field inside another one's code ("NEXTIF { MERGEFIELD Club } =
          // ...") stands in the outer code in braces, as Word shows it.
          if (!open.empty() && open.back().InCode)
            open.back().Code += QStringLiteral("{ ") + code + QStringLiteral(" }");
          // The end mark's run closes the field's text; a field over more than
          // one paragraph keeps its last result. Record moves may hold fields
          // of their own (the whole field goes).
          const TFieldRole role = RoleOfCode(code);
          // For example, a MERGEFIELD whose begin and end marks are in the same paragraph and that
          // holds no nested field is replaced, and so is a NEXT field in one paragraph even if it
          // holds nested fields; a field that spans paragraphs is always left as it is.
          if (field.Paragraph == paragraph &&
              (role == TFieldRole::Merge ? !field.HasChild : role != TFieldRole::None))
          {
            // Ends after this run: found when the run closes.
            doc.Spans.push_back({field.Start, -1, code, field.RunProperties, field.Prefix});
          }
        }
      }
      else if (word && name == u"instrText")
        inInstr = true;
      else if (name == u"docPr")
      {
        // Drawing ids are matched by local name and an unqualified id attribute; a value that does
        // not parse as an integer is not recorded, so it is never renumbered.
        const QString id = reader.attributes().value(QStringLiteral("id")).toString();
        bool ok = false;
        const qint64 value = id.toLongLong(&ok);
        if (ok)
          doc.Ids.push_back({tokenStart, tokenEnd, value});
      }
    }
    else if (token == QXmlStreamReader::EndElement)
    {
      const bool word = reader.namespaceUri() == KWordNamespace;
      const QStringView name = reader.name();
      if (word && name == u"body")
        doc.BodyEnd = lastSectPr >= 0 ? lastSectPr : tokenStart;
      else if (word && name == u"txbxContent")
        --boxDepth;
      else if (word && name == u"rPr" && rPrStart >= 0)
      {
        // The whole rPr element, tags included, is kept so ValueRun can place it verbatim inside
        // the new run.
        runProperties = doc.Text.mid(rPrStart, tokenEnd - rPrStart);
        // A simple field takes the properties of the first run inside it that has any.
        if (simpleStart >= 0 && simpleRunProperties.isEmpty())
          simpleRunProperties = runProperties;
        rPrStart = -1;
      }
      else if (word && name == u"r")
      {
        // Only the newest span can still be open, so the first run that closes after an end mark
        // fixes that span's end at the close of the run.
        if (!doc.Spans.empty() && doc.Spans.back().End < 0)
          doc.Spans.back().End = tokenEnd;
        runStart = -1;
      }
      else if (word && name == u"instrText")
        inInstr = false;
      else if (word && name == u"fldSimple" && simpleStart >= 0)
      {
        const QString code = simpleCode.trimmed();
        addCode(code, simpleInBox);
        // Simple fields use the same role rule as complex ones but have no paragraph or nesting
        // check, because their span is the element itself.
        if (RoleOfCode(code) != TFieldRole::None)
          doc.Spans.push_back({simpleStart, tokenEnd, code, simpleRunProperties, simplePrefix});
        simpleStart = -1;
      }
      --depth;
    }
    else if (token == QXmlStreamReader::Characters && inInstr && !open.empty() && open.back().InCode)
      open.back().Code += reader.text();
  }
  // A parse error is reported only after the loop, since readNext stops at the first error and
  // atEnd then becomes true.
  if (reader.hasError())
    FailTemplate(file, QStringLiteral("het onderdeel \"%1\" is geen geldige XML (%2).")
                           .arg(KDocumentPart, reader.errorString()));
  // Both the missing body and an end before the start are caught here; the latter happens when no
  // closing body tag was seen, because BodyEnd stays -1.
  if (doc.BodyStart < 0 || doc.BodyEnd < doc.BodyStart)
    FailTemplate(file, QStringLiteral("het document heeft geen inhoud."));
  // A field whose end run was never closed is left as it is.
  std::erase_if(doc.Spans, [&doc](const TFieldSpan &span)
                { return span.End < 0 || span.Start < doc.BodyStart || span.End > doc.BodyEnd; });
  // Ids outside the body, such as in the section properties after BodyEnd, are dropped so they are
  // copied once, unchanged.
  std::erase_if(doc.Ids,
                [&doc](const TIdSpan &span) { return span.Start < doc.BodyStart || span.End > doc.BodyEnd; });
  return doc;
}

// Escapes the three markup characters and the double quote for both text and attribute values;
// other control characters below 0x20 are dropped, so "A\x01B" becomes "AB".
QString EscapeText(const QString &text)
{
  QString escaped;
  escaped.reserve(text.size());
  for (const QChar c : text)
  {
    switch (c.unicode())
    {
    case '<':
      escaped += QStringLiteral("&lt;");
      break;
    case '>':
      escaped += QStringLiteral("&gt;");
      break;
    case '&':
      escaped += QStringLiteral("&amp;");
      break;
    case '"':
      escaped += QStringLiteral("&quot;");
      break;
    // Tab, line feed and carriage return are kept because XML 1.0 allows them.
    default:
      // Control characters cannot stand in XML 1.0.
      if (c.unicode() < 0x20 && c != u'\t' && c != u'\n' && c != u'\r')
        break;
      escaped += c;
    }
  }
  return escaped;
}

// Returns the first value whose name matches case-insensitively; a null record, which stands for
// one past the last, or a missing name gives an empty string.
QString RecordValue(const TMergeRecord *record, const QString &name)
{
  if (record)
    for (const auto &[field, text] : *record)
      if (field.compare(name, Qt::CaseInsensitive) == 0)
        return text;
  return QString();
}

// The operands and the operator of "NEXTIF a op b" / "SKIPIF a op b": a
// field in braces gives its value for the record, a quoted text itself, a
// bare word itself. False for a condition that cannot be read.
bool ConditionHolds(const QString &code, const TMergeRecord *record)
{
  // Everything after the keyword, so "SKIPIF { MERGEFIELD Age } < 18" is tokenised from "{
  // MERGEFIELD Age } < 18".
  const QString text = code.trimmed().section(u' ', 1);
  QStringList parts;
  QList<bool> quoted;
  static const QString operatorChars = QStringLiteral("<>=");
  for (qsizetype i = 0; i < text.size();)
  {
    const QChar c = text.at(i);
    if (c.isSpace())
    {
      ++i;
      continue;
    }
    if (c == u'{')
    {
      // Counts braces so an inner field that itself holds braces is taken whole; an unbalanced
      // brace runs to the end of the text.
      int depth = 0;
      qsizetype j = i;
      for (; j < text.size(); ++j)
      {
        if (text.at(j) == u'{')
          ++depth;
        else if (text.at(j) == u'}' && --depth == 0)
          break;
      }
      const QString inner = text.mid(i + 1, j - i - 1).trimmed();
      // A braced operand is replaced by the record's value of the MERGEFIELD it names, and it
      // counts as quoted.
      parts << RecordValue(record, MergeFieldNameOfCode(inner));
      quoted << true;
      i = j + 1;
    }
    else if (c == u'"')
    {
      const qsizetype close = text.indexOf(u'"', i + 1);
      // A quote with no closing quote takes the rest of the text as the operand.
      const qsizetype end = close < 0 ? text.size() : close;
      parts << text.mid(i + 1, end - i - 1);
      quoted << true;
      i = end + 1;
    }
    else if (operatorChars.contains(c))
    {
      qsizetype j = i;
      while (j < text.size() && operatorChars.contains(text.at(j)))
        ++j;
      parts << text.mid(i, j - i);
      quoted << false;
      i = j;
    }
    else
    {
      qsizetype j = i;
      while (j < text.size() && !text.at(j).isSpace() && !operatorChars.contains(text.at(j)))
        ++j;
      parts << text.mid(i, j - i);
      quoted << false;
      i = j;
    }
  }
  // Exactly left, operator and right are required, and the middle part must come from the operator
  // run, not from a quote or a field.
  if (parts.size() != 3 || quoted.at(1))
    return false;
  const QString &left = parts.at(0);
  const QString &op = parts.at(1);
  const QString &right = parts.at(2);
  int order = 0;
  bool leftNumber = false;
  bool rightNumber = false;
  // A comma is read as a decimal point, so "3,5" and "3.5" compare equal; with both sides numeric,
  // "10" > "9" holds, where a text comparison would put "10" first.
  const double l = QString(left).replace(u',', u'.').toDouble(&leftNumber);
  const double r = QString(right).replace(u',', u'.').toDouble(&rightNumber);
  if (leftNumber && rightNumber)
    order = l < r ? -1 : l > r ? 1 : 0;
  else if ((op == QStringLiteral("=") || op == QStringLiteral("<>")) &&
           (right.contains(u'*') || right.contains(u'?')))
  {
    // A quoted text with wildcards matches as a pattern, as in Word.
    const QRegularExpression pattern(QRegularExpression::wildcardToRegularExpression(
        right, QRegularExpression::UnanchoredWildcardConversion));
    // The converted pattern is anchored here, so "A*" matches "Amsterdam" but not "Baarn".
    const bool match = QRegularExpression(QStringLiteral("^(?:") + pattern.pattern() + QStringLiteral(")$"))
                           .match(left)
                           .hasMatch();
    return op == QStringLiteral("=") ? match : !match;
  }
  else
    order = left.compare(right);
  if (op == QStringLiteral("="))
    return order == 0;
  if (op == QStringLiteral("<>"))
    return order != 0;
  if (op == QStringLiteral("<"))
    return order < 0;
  if (op == QStringLiteral(">"))
    return order > 0;
  if (op == QStringLiteral("<="))
    return order <= 0;
  if (op == QStringLiteral(">="))
    return order >= 0;
  return false;
}

// Builds a run with the field's own run properties and the escaped value; xml:space="preserve"
// keeps leading and trailing spaces of the value.
QString ValueRun(const TFieldSpan &span, const QString &value)
{
  // Uses the prefix of the field's element, so a body written with prefix "w" gets <w:r>, and an
  // empty prefix gives <r>.
  const QString p = span.Prefix.isEmpty() ? QString() : span.Prefix + u':';
  return QStringLiteral("<%1r>%2<%1t xml:space=\"preserve\">%3</%1t></%1r>")
      .arg(p, span.RunProperties, EscapeText(value));
}

// Writes every entry unchanged except the one named part, which gets partData; an empty part name
// matches no stored name, so all entries keep their own data.
void WritePackage(const QString &outputFile, const TPackage &entries, const QString &part,
                  const QByteArray &partData)
{
  // The target folder is created first, because the atomic write needs it to exist.
  const QString folder = QFileInfo(outputFile).absolutePath();
  if (!QDir().mkpath(folder))
    throw Exception(QStringLiteral("De map \"%1\" kan niet worden aangemaakt.").arg(folder));
  // The package is built in memory: the zip closes its device when done,
  // and the file must appear complete or not at all.
  QBuffer package;
  package.open(QIODevice::WriteOnly);
  {
    // The zip writes into the buffer; the scope ends the zip before the buffer is read, so
    // package.data() holds the finished archive.
    QuaZip zip(&package);
    if (!zip.open(QuaZip::mdCreate))
      throw Exception(QStringLiteral("Het bestand \"%1\" kan niet worden geschreven.")
                          .arg(QDir::toNativeSeparators(outputFile)));
    for (const auto &[name, data] : entries.Entries)
    {
      // Case-insensitive like TPackage::Find, so the part replaced is the same entry that was
      // parsed.
      const QByteArray &bytes = name.compare(part, Qt::CaseInsensitive) == 0 ? partData : data;
      QuaZipFile entry(&zip);
      if (!entry.open(QIODevice::WriteOnly, QuaZipNewInfo(name)) || entry.write(bytes) != bytes.size())
        throw Exception(QStringLiteral("Het bestand \"%1\" kan niet worden geschreven.")
                            .arg(QDir::toNativeSeparators(outputFile)));
      entry.close();
    }
    zip.close();
    if (zip.getZipError() != ZIP_OK)
      throw Exception(QStringLiteral("Het bestand \"%1\" kan niet worden geschreven.")
                          .arg(QDir::toNativeSeparators(outputFile)));
  }
  // Any failure of the atomic write is turned into a user message naming the file and the reason.
  WriteFileAtomically(outputFile, package.data(),
                      [](const TFwFileWriteFailure &failure)
                      {
                        throw Exception(QStringLiteral("Het bestand \"%1\" kan niet worden geschreven: %2")
                                            .arg(QDir::toNativeSeparators(failure.FileName), failure.Reason));
                      });
}
} // namespace

// A single process-wide instance, created on first use; callers may change its fields, and every
// later package read sees the change.
TWordTemplateLimits &WordTemplateLimits()
{
  static TWordTemplateLimits limits;
  return limits;
}

// Only a .docm template, compared case-insensitively, keeps its own suffix.
QString MergedDocumentSuffix(const QString &templateFile)
{
  const QString suffix = QFileInfo(templateFile).suffix().toLower();
  return suffix == QStringLiteral("docm") ? QStringLiteral(".docm") : QStringLiteral(".docx");
}

// The search for MERGEFIELD is case-sensitive and finds it anywhere in the code, so a NEXTIF code
// that holds "{ MERGEFIELD X }" also yields X.
QString MergeFieldNameOfCode(const QString &fieldCode)
{
  const QString code = fieldCode.trimmed();
  const qsizetype at = code.indexOf(QStringLiteral("MERGEFIELD"));
  if (at < 0)
    return QString();
  // 10 is the length of "MERGEFIELD", so the rest starts right after the keyword.
  const QString rest = code.mid(at + 10).trimmed();
  QString name;
  bool escape = false;
  bool quoted = false;
  for (const QChar c : rest)
  {
    // An unescaped quote is not added to the name and marks it quoted, and an escaped quote is
    // added; "\"Club Name\"" therefore gives Club Name with its inner space.
    if (c == u'"')
    {
      if (escape)
        name += c;
      else
        quoted = true;
    }
    else if (c == u'*')
    {
      // A backslash followed by a star starts a format switch and ends the name, so "ClubName \*
      // MERGEFORMAT" stops after "ClubName ".
      if (escape)
        break;
      name += c;
    }
    else if (c == u'\\')
    {
      if (escape)
      {
        name += c;
        escape = false;
      }
      else
        escape = true;
    }
    else
      name += c;
  }
  // A quoted name keeps its spaces as read; an unquoted one is trimmed, which removes the space
  // before a switch.
  return quoted ? name : name.trimmed();
}

// The main part is present here because ReadPackage refuses a package without it.
QStringList ReadTemplateFieldCodes(const QString &templateFile)
{
  const TPackage package = ReadPackage(templateFile);
  const TParsedDocument doc = ParseDocument(templateFile, *package.Find(KDocumentPart));
  return doc.BodyCodes + doc.BoxCodes;
}

// Keeps the first occurrence of each catalogue field name, so two codes that merge the same name
// give one entry in the order first seen.
QStringList ReadTemplateMergeFields(const QStringList &fieldCodes, const TFieldLinks &catalogue)
{
  QStringList fields;
  for (const QString &code : fieldCodes)
  {
    const QString name = MergeFieldNameOfCode(code);
    if (name.isEmpty())
      continue;
    // A name the catalogue's Find does not locate, signalled by a negative index, is skipped.
    const int index = catalogue.Find(name);
    if (index < 0)
      continue;
    const QString &fieldName = catalogue.GetItem(index).FieldName;
    if (!fields.contains(fieldName))
      fields << fieldName;
  }
  return fields;
}

// The template is read and parsed once; each record copy is then built from the same parsed
// offsets.
void WriteMergedDocument(const QString &templateFile, const QString &outputFile,
                         const std::vector<TMergeRecord> &records,
                         const std::function<void(int done, int total)> &progress)
{
  const TPackage package = ReadPackage(templateFile);
  // The last entry matching the main part is taken; ReadPackage has already ensured there is at
  // least one.
  const QByteArray *part = nullptr;
  for (const auto &entry : package.Entries)
    if (entry.first.compare(KDocumentPart, Qt::CaseInsensitive) == 0)
      part = &entry.second;
  const TParsedDocument doc = ParseDocument(templateFile, *part);

  // The replacements of one copy of the body, in order of their start.
  struct TEdit
  {
    qsizetype Start;
    qsizetype End;
    const TFieldSpan *Field;
    const TIdSpan *Id;
  };
  // Field spans and drawing ids are merged into one list so a single pass over the body can splice
  // both.
  std::vector<TEdit> edits;
  for (const TFieldSpan &span : doc.Spans)
    edits.push_back({span.Start, span.End, &span, nullptr});
  for (const TIdSpan &id : doc.Ids)
    edits.push_back({id.Start, id.End, nullptr, &id});
  std::sort(edits.begin(), edits.end(), [](const TEdit &a, const TEdit &b) { return a.Start < b.Start; });
  // Overlapping edits (a drawing inside a field's result) keep the outer one.
  std::vector<TEdit> kept;
  // Because the edits are sorted by start, an edit that begins before the last kept edit's end
  // lies inside it and is dropped.
  for (const TEdit &edit : edits)
    if (kept.empty() || edit.Start >= kept.back().End)
      kept.push_back(edit);

  // Separates consecutive copies; it is written before every copy except the first.
  const QString pageBreak = QStringLiteral("<w:p><w:r><w:br w:type=\"page\"/></w:r></w:p>");
  // Captures the text before the number and the quote character, so the replacement keeps the
  // original spacing and quote style.
  static const QRegularExpression idAttribute(QStringLiteral("(\\sid\\s*=\\s*)([\"'])(\\d+)\\2"));
  // Everything before the body is copied once, and everything from BodyEnd on is appended after
  // the last copy.
  QString result = doc.Text.left(doc.BodyStart);
  const int total = static_cast<int>(records.size());
  // One copy of the body per record, as long as records remain; a copy with
  // Next Record fields (a sheet of labels) takes a record at every such
  // field, and Skip Record If drops the copy of a record it holds for.
  int copies = 0;
  for (int r = 0; r < total;)
  {
    // The record this copy is on; Next fields advance it inside the copy, while r only moves at
    // the end of the copy.
    int current = r;
    bool skipped = false;
    QString copy;
    qsizetype at = doc.BodyStart;
    for (const TEdit &edit : kept)
    {
      copy += QStringView(doc.Text).mid(at, edit.Start - at);
      at = edit.End;
      // Once current passes the last record the record is null, so later merge fields in the copy
      // become empty.
      const TMergeRecord *record = current < total ? &records[static_cast<size_t>(current)] : nullptr;
      if (edit.Field)
      {
        switch (RoleOfCode(edit.Field->Code))
        {
        case TFieldRole::Next:
          ++current;
          break;
        case TFieldRole::NextIf:
          if (ConditionHolds(edit.Field->Code, record))
            ++current;
          break;
        case TFieldRole::SkipIf:
          // Stays true once any Skip Record If in the copy holds.
          skipped = skipped || ConditionHolds(edit.Field->Code, record);
          break;
        default:
          copy += ValueRun(*edit.Field, RecordValue(record, MergeFieldNameOfCode(edit.Field->Code)));
        }
        // A skipped copy is abandoned at once; the records it has already passed are still counted
        // as consumed below.
        if (skipped)
          break;
      }
      else
      {
        // The drawing's tag text is taken from the template, not from the copy, so each copy
        // starts from the original id.
        QString tag = doc.Text.mid(edit.Start, edit.End - edit.Start);
        // Every copy of a drawing gets an id of its own.
        tag.replace(idAttribute, QStringLiteral("\\1\\2%1\\2").arg(edit.Id->Id + 100000LL * copies));
        copy += tag;
      }
    }
    // Advances past every record the copy used, capped at total; for 10 records and a sheet with
    // three Next fields, copies start at records 0, 4 and 8, and the last ends with r = min(11, 9)
    // + 1 = 10.
    r = std::min(current, total - 1) + 1;
    if (progress)
      progress(r, total);
    // A skipped copy adds neither text nor a page break, so the copy count and later drawing ids
    // are unaffected.
    if (skipped)
      continue;
    copy += QStringView(doc.Text).mid(at, doc.BodyEnd - at);
    // copies counts the written copies, so the third written copy adds 200000 to each drawing id;
    // id 5 becomes 200005.
    if (copies > 0)
      result += pageBreak;
    result += copy;
    ++copies;
  }
  // Includes the body's last section properties and the closing tags, so the merged document keeps
  // the template's page setup.
  result += QStringView(doc.Text).mid(doc.BodyEnd);
  // Only the main part changes; every other entry, macros included, is written back as read.
  WritePackage(outputFile, package, KDocumentPart, result.toUtf8());
}

// Builds a minimal package from scratch: content types, the package relationship to the main part,
// and a body with one merge field per paragraph.
void WriteTemplateDocument(const QString &fileName, const QStringList &fieldNames)
{
  TPackage package;
  package.Entries.emplace_back(
      QStringLiteral("[Content_Types].xml"),
      QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                 "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
                 "<Default Extension=\"rels\" "
                 "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
                 "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
                 "<Override PartName=\"/word/document.xml\" "
                 "ContentType=\"application/"
                 "vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/>"
                 "</Types>"));
  package.Entries.emplace_back(
      QStringLiteral("_rels/.rels"),
      QByteArray(
          "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
          "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
          "<Relationship Id=\"rId1\" "
          "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
          "Target=\"word/document.xml\"/></Relationships>"));
  // Each field becomes a complex field whose result shows the name between « and » until it is
  // merged.
  QString body;
  for (const QString &name : fieldNames)
  {
    const QString escaped = EscapeText(name);
    body += QStringLiteral("<w:p><w:r><w:fldChar w:fldCharType=\"begin\"/></w:r>"
                           "<w:r><w:instrText xml:space=\"preserve\"> MERGEFIELD %1 \\* MERGEFORMAT "
                           "</w:instrText></w:r>"
                           "<w:r><w:fldChar w:fldCharType=\"separate\"/></w:r>"
                           "<w:r><w:t>%2%1%3</w:t></w:r>"
                           "<w:r><w:fldChar w:fldCharType=\"end\"/></w:r></w:p>")
                .arg(escaped, QString(QChar(0xAB)), QString(QChar(0xBB)));
  }
  // An empty sectPr closes the body, so a template written here parses with BodyEnd just before
  // it.
  const QString document =
      QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                     "<w:document xmlns:w=\"%1\"><w:body>%2<w:sectPr/></w:body></w:document>")
          .arg(KWordNamespace, body);
  package.Entries.emplace_back(KDocumentPart, document.toUtf8());
  // The empty part name means every entry is written with its own data.
  WritePackage(fileName, package, QString(), QByteArray());
}
