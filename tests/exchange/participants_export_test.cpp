// The participants export and the Word mail merge against a copy of the
// template database: the catalogue's query with filters, orders and the
// unused lanes, the CSV it writes, the dialogs' moves, the merge fields a
// .docx template holds, the merged document and the templates refused.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QWindow>
#include <QXmlStreamReader>

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipnewinfo.h>

#include "app/database.h"
#include "app/folders.h"
#include "app/language_lazy_value_lookup.h"
#include "app/language_manager.h"
#include "app/local_settings.h"
#include "app/message_boxes.h"
#include "app/start_language.h"
#include "entry/vn_filter.h"
#include "exchange/participants_export.h"
#include "exchange/participants_mail_merge.h"
#include "exchange/ui/participants_export_form.h"
#include "exchange/ui/participants_word_mail_merge_form.h"
#include "exchange/word_mail_merge.h"
#include "framework/exceptions.h"
#include "framework/transaction_scope.h"
#include "model/competition_bo.h"
#include "model/competition_management.h"
#include "model/vn_cache.h"
#include "model/vn_competition_cache.h"
#include "support/program_ini.h"
#include "support/template_database.h"
#include "support/test_database.h"
#include "support/user_input.h"

namespace participants_export_test
{

namespace
{
// Returns the whole file, or the marker "<missing>" when it cannot be opened, so a comparison
// against expected bytes fails visibly instead of matching an empty result.
QByteArray ReadBytes(const QString &path)
{
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Decodes the file as UTF-8, turns CRLF into LF and splits on LF. The one empty element a final
// newline leaves is dropped, so "a\r\nb\r\n" gives ["a", "b"] and a CSV compares row by row.
QStringList ReadLines(const QString &path)
{
  QString text = QString::fromUtf8(ReadBytes(path));
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  QStringList lines = text.split(u'\n');
  if (!lines.isEmpty() && lines.last().isEmpty())
    lines.removeLast();
  return lines;
}

// Builds a new zip archive holding the given entries in the given order. The ASSERTs leave only
// this helper when they fail, so the calling test runs on and fails later on the missing package.
void WriteZip(const QString &file, const std::vector<std::pair<QString, QByteArray>> &entries)
{
  QuaZip zip(file);
  ASSERT_TRUE(zip.open(QuaZip::mdCreate));
  for (const auto &[name, data] : entries)
  {
    QuaZipFile entry(&zip);
    ASSERT_TRUE(entry.open(QIODevice::WriteOnly, QuaZipNewInfo(name)));
    entry.write(data);
    entry.close();
  }
  zip.close();
}

// Reads one entry of an archive. A missing archive, a missing entry or an entry that will not open
// each give "<missing>", so tests can compare parts without checking for errors first.
QByteArray ReadZipEntry(const QString &file, const QString &name)
{
  QuaZip zip(file);
  if (!zip.open(QuaZip::mdUnzip) || !zip.setCurrentFile(name))
    return QByteArray("<missing>");
  QuaZipFile entry(&zip);
  if (!entry.open(QIODevice::ReadOnly))
    return QByteArray("<missing>");
  return entry.readAll();
}

// The smallest content types part the templates need: a default for xml and an override for the
// main document. The merge test compares the output's copy of it byte for byte against this
// constant.
const QByteArray KContentTypes =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Types "
    "xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"><Default Extension=\"xml\" "
    "ContentType=\"application/xml\"/><Override PartName=\"/word/document.xml\" "
    "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/></"
    "Types>";

// Wraps body paragraphs in a w:document with the w, v and wp namespaces and fixed section
// properties after the body. The prolog goes between the XML declaration and the root element,
// which is where the DTD case puts its DOCTYPE.
QByteArray DocumentXml(const QByteArray &body, const QByteArray &prolog = QByteArray())
{
  return "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>" + prolog +
         "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\" "
         "xmlns:v=\"urn:schemas-microsoft-com:vml\" "
         "xmlns:wp=\"http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing\"><w:body>" +
         body + "<w:sectPr><w:pgSz w:w=\"11906\" w:h=\"16838\"/></w:sectPr></w:body></w:document>";
}

// ParticipantFullName split over runs, ClubName quoted, ClubName again in
// a text box, an unknown Remarks and ParticipantFullName again; a header
// with LaneNumber that is not read.
const QByteArray KTemplateBody =
    "<w:p><w:r><w:t xml:space=\"preserve\">Beste </w:t></w:r>"
    "<w:r><w:rPr><w:b/></w:rPr><w:fldChar w:fldCharType=\"begin\"/></w:r>"
    "<w:r><w:instrText xml:space=\"preserve\"> MERGEFIELD </w:instrText></w:r>"
    "<w:r><w:instrText xml:space=\"preserve\">ParticipantFullName \\* MERGEFORMAT </w:instrText></w:r>"
    "<w:r><w:fldChar w:fldCharType=\"separate\"/></w:r><w:r><w:t>\xc2\xab"
    "ParticipantFullName\xc2\xbb</w:t></w:r>"
    "<w:r><w:fldChar w:fldCharType=\"end\"/></w:r></w:p>"
    "<w:p><w:fldSimple w:instr=\" MERGEFIELD &quot;ClubName&quot; \"><w:r><w:t>\xc2\xab"
    "ClubName\xc2\xbb</w:t></w:r></w:fldSimple></w:p>"
    "<w:p><w:r><w:pict><v:shape id=\"box\"><v:textbox><w:txbxContent><w:p>"
    "<w:fldSimple w:instr=\" MERGEFIELD ClubName \"><w:r><w:t>x</w:t></w:r></w:fldSimple>"
    "</w:p></w:txbxContent></v:textbox></v:shape></w:pict></w:r></w:p>"
    "<w:p><w:fldSimple w:instr=\" MERGEFIELD Remarks \"><w:r><w:t>\xc2\xabRemarks\xc2\xbb</w:t></w:r>"
    "</w:fldSimple></w:p>"
    "<w:p><w:fldSimple w:instr=\"MERGEFIELD ParticipantFullName\"/></w:p>";

// Writes a template package with content types, the main document and a header part holding a
// LaneNumber field. There is no relationship part, so the header is only an entry in the zip; the
// merge test checks that its field is not among the codes read.
void WriteTemplate(const QString &file, const QByteArray &body = KTemplateBody,
                   const QByteArray &prolog = QByteArray())
{
  WriteZip(file, {{"[Content_Types].xml", KContentTypes},
                  {"word/document.xml", DocumentXml(body, prolog)},
                  {"word/header1.xml",
                   "<w:hdr xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><w:p>"
                   "<w:fldSimple w:instr=\" MERGEFIELD LaneNumber \"/></w:p></w:hdr>"}});
}

// A package as a word processor saves it: content types, the package and
// document relations, the main part and (for a .docm) the macro project.
void WriteWordPackage(const QString &file, const QByteArray &body, bool macros = false)
{
  // The main part's content type decides whether the package declares itself macro-enabled; the
  // .docm test expects the copy to keep it.
  const QByteArray main =
      macros ? "application/vnd.ms-word.document.macroEnabled.main+xml"
             : "application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml";
  // Unlike WriteTemplate, these parts include the package and document relationships; the bin
  // default and the vbaProject relationship are added only for a macro package.
  std::vector<std::pair<QString, QByteArray>> entries = {
      {"[Content_Types].xml",
       "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<Types "
       "xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"><Default Extension=\"rels\" "
       "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/><Default Extension=\"xml\" "
       "ContentType=\"application/xml\"/>" +
           QByteArray(
               macros ? "<Default Extension=\"bin\" ContentType=\"application/vnd.ms-office.vbaProject\"/>"
                      : "") +
           "<Override PartName=\"/word/document.xml\" ContentType=\"" + main + "\"/></Types>"},
      {"_rels/.rels",
       "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<Relationships "
       "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"><Relationship Id=\"rId1\" "
       "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
       "Target=\"word/document.xml\"/></Relationships>"},
      {"word/_rels/document.xml.rels",
       "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<Relationships "
       "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">" +
           QByteArray(macros ? "<Relationship Id=\"rId9\" "
                               "Type=\"http://schemas.microsoft.com/office/2006/relationships/vbaProject\" "
                               "Target=\"vbaProject.bin\"/>"
                             : "") +
           "</Relationships>"},
      {"word/document.xml", DocumentXml(body)},
  };
  if (macros)
  {
    // Binary, with zero bytes: the length comes from the array, not a count.
    static const char project[] = "\xd0\xcf\x11\xe0VBA project\x00\x01\x02";
    // sizeof counts the NUL the literal adds, so one is taken off. Built from a bare pointer, the
    // array would stop at the first zero byte.
    entries.emplace_back("word/vbaProject.bin", QByteArray(project, sizeof project - 1));
  }
  WriteZip(file, entries);
}

// A merge field as a word processor writes it: a complex field whose code
// is split over runs, with its placeholder result.
QByteArray ComplexField(const QByteArray &codeStart, const QByteArray &codeEnd, const QByteArray &shown)
{
  // The code is spread over two instrText runs with different rsid attributes, so the name
  // ("Participant" + "LastName", or " NE" + "XT ") can only be read by joining the instruction
  // text of all runs between begin and separate. The shown result sits between the two marker
  // characters as a word processor writes it.
  return "<w:r w:rsidR=\"00A1\"><w:fldChar w:fldCharType=\"begin\"/></w:r>"
         "<w:r><w:instrText xml:space=\"preserve\">" +
         codeStart + "</w:instrText></w:r><w:r w:rsidR=\"00B2\"><w:instrText xml:space=\"preserve\">" +
         codeEnd +
         "</w:instrText></w:r><w:r><w:fldChar w:fldCharType=\"separate\"/></w:r>"
         "<w:r><w:rPr><w:noProof/></w:rPr><w:t>\xc2\xab" +
         shown + "\xc2\xbb</w:t></w:r><w:r><w:fldChar w:fldCharType=\"end\"/></w:r>";
}

// The code goes into the w:instr attribute unescaped, so callers pass codes without quotes or
// markup.
QByteArray SimpleField(const QByteArray &code, const QByteArray &shown)
{
  return "<w:fldSimple w:instr=\"" + code + "\"><w:r><w:rPr><w:noProof/></w:rPr><w:t>\xc2\xab" + shown +
         "\xc2\xbb</w:t></w:r></w:fldSimple>";
}

// What an independent reader (python-docx) finds in a .docx: the body's
// paragraphs (a page break reads as a line break) and every table's cell
// texts.
QJsonObject ReadWithPythonDocx(const QString &file)
{
  // Runs python3 with an inline script and the file as argv[1]. python-docx joins a cell's
  // paragraphs with "\n", which is why an empty label reads as "\n" and a page break paragraph as
  // "\n" in the tests below.
  QProcess python;
  python.start(
      QStringLiteral("/usr/bin/python3"),
      {QStringLiteral("-c"),
       QStringLiteral("import docx, json, sys\n"
                      "d = docx.Document(sys.argv[1])\n"
                      "print(json.dumps({'paragraphs': [p.text for p in d.paragraphs],\n"
                      "  'tables': [[c.text for r in t.rows for c in r.cells] for t in d.tables]}))\n"),
       file});
  // Waits at most 60 seconds; a failure is only recorded, and the exit code check below prints
  // stderr so a missing python3-docx is named in the output.
  EXPECT_TRUE(python.waitForFinished(60000));
  const QByteArray errors = python.readAllStandardError();
  EXPECT_EQ(python.exitCode(), 0) << "python3-docx is needed: " << errors.toStdString();
  // Output that is not a JSON object gives an empty object, so later lookups give empty arrays and
  // the size assertions fail instead of crashing.
  return QJsonDocument::fromJson(python.readAllStandardOutput()).object();
}

// Collects a JSON array's string values; a value that is not a string becomes an empty string.
QStringList Texts(const QJsonValue &array)
{
  QStringList texts;
  for (const QJsonValue &value : array.toArray())
    texts << value.toString();
  return texts;
}

// The text of the document's runs, paragraph by paragraph.
QStringList Paragraphs(const QByteArray &xml, bool *wellFormed = nullptr)
{
  // Names are compared without namespace, so any element named t or p counts. A paragraph inside a
  // text box ends before the paragraph holding the box, so that box gives its own text first and
  // then an empty entry for the outer paragraph.
  QXmlStreamReader reader(xml);
  QStringList paragraphs;
  QString current;
  bool inText = false;
  while (!reader.atEnd())
  {
    reader.readNext();
    if (reader.isStartElement() && reader.name() == u"t")
      inText = true;
    else if (reader.isEndElement() && reader.name() == u"t")
      inText = false;
    else if (reader.isEndElement() && reader.name() == u"p")
    {
      paragraphs << current;
      current.clear();
    }
    else if (reader.isCharacters() && inText)
      current += reader.text();
  }
  // Set only when the caller asks; false when the XML is broken, for example by a participant name
  // with "<" or "&" written unescaped.
  if (wellFormed)
    *wellFormed = !reader.hasError();
  return paragraphs;
}

// Each test starts from a fresh copy of the template database, the Dutch start language and a
// document opener that records files instead of opening them. TearDown restores the opener and the
// template limits, frees the database and removes the ini.
class ParticipantsExportTest : public ::testing::Test, public TTestActions
{
protected:
  void SetUp() override
  {
    // The ini for the copied template database is written before the database and competition
    // management are freed and reconnected, so each test connects to its own copy.
    ASSERT_FALSE(WriteEmbeddedProgramIni(VinterCopyTemplateDatabase()).isEmpty());
    FreeVnDatabase();
    FreeCompetitionManagement();
    ASSERT_TRUE(VnDatabase().Connect(false));
    // The dialog tests compare Dutch texts, such as the default file name DeelnemerExport.csv and
    // the message box captions.
    SelectStartLanguage(LanguageManager(), QStringLiteral("nl-NL"));
    VnCache().Refresh();
    ASSERT_TRUE(FFolder.isValid());
    FOpened.clear();
    // The opener is static and the replacement captures this, so the previous opener is kept here
    // and put back in TearDown before the fixture is destroyed.
    FPreviousOpener = TParticipantsMailMerge::DocumentOpener();
    TParticipantsMailMerge::DocumentOpener() = [this](const QString &file) { FOpened << file; };
  }

  void TearDown() override
  {
    TParticipantsMailMerge::DocumentOpener() = FPreviousOpener;
    // The bomb case lowers MaxUnpackedSize; resetting here keeps that limit from reaching the next
    // test.
    WordTemplateLimits() = TWordTemplateLimits();
    FreeVnDatabase();
    QFile::remove(ProgramIniFileName());
  }

  // The TTestActions Action helper runs its transactions on this connection, the same one the
  // export reads.
  TFwCustomSQLConnection &ActionConnection() override { return VnDatabase().GetConnection(); }

  // The export's query in a read-only transaction of its own.
  static TParticipantsExportData Query(const TParticipantsExport &exporter,
                                       const std::vector<const TFieldLink *> &links, TVnFilter *filter,
                                       bool ascending, const QString &sortText)
  {
    // A read-only transaction committed once the query is built; the data is returned by value and
    // stays valid after the scope ends.
    TFwTransactionScope scope(VnDatabase().GetConnection(), TFwTransactionScope::ReadOnly);
    TParticipantsExportData data = exporter.BuildExportQuery(*scope, links, filter, ascending, sortText);
    scope.Commit();
    return data;
  }

  // A competition with one discipline, the club "SV De Roos" of Utrecht and
  // program 1 with lanes 4 (taken later) and 5 (free).
  int CreateCompetition(const QString &title = QStringLiteral("Clubkampioenschap"))
  {
    // Stores FCompetitionID, which AddParticipant and the INSERTs below reuse as the ID of the
    // discipline, club and program, so each test holds one competition. The competition is loaded
    // and the cache refreshed only after the inserts, so both see them.
    TCompetitionBO competition;
    competition.SetTitle(title);
    competition.SetCompetitionType(ctOpenMatch);
    EXPECT_TRUE(Store(competition));
    FCompetitionID = competition.GetCompetitionID();
    Exec(QStringLiteral("INSERT INTO CompetitionDisciplines (CompetitionDisciplineID, CompetitionID, "
                        "Description) VALUES (%1, %1, 'Luchtgeweer')")
             .arg(FCompetitionID));
    Exec(QStringLiteral("INSERT INTO Clubs (ClubID, ClubName, ClubCity) VALUES (%1, 'SV De Roos', 'Utrecht')")
             .arg(FCompetitionID));
    Exec(QStringLiteral("INSERT INTO Programs (ProgramID, CompetitionID, ProgramNumber) VALUES (%1, %1, 1)")
             .arg(FCompetitionID));
    for (int lane : {4, 5})
      Exec(QStringLiteral("INSERT INTO Lanes (ProgramID, LaneNumber) VALUES (%1, %2)")
               .arg(FCompetitionID)
               .arg(lane));
    EXPECT_TRUE(CompetitionManagement().LoadCompetition(FCompetitionID));
    VnCompetitionCache().Refresh();
    return FCompetitionID;
  }

  int AddParticipant(const QString &lastName, const QString &firstName, int registerID, bool withClub = true)
  {
    // Participant and shooter share an ID built from the competition: competition 7 gives 7001 for
    // the first participant and 7002 for the second.
    const int id = FCompetitionID * 1000 + ++FParticipants;
    // The names go through the '?' placeholders that Exec fills, so a name such as O'Neil or one
    // with markup is quoted correctly.
    Exec(QStringLiteral("INSERT INTO Shooters (ShooterID, LastName, FirstName, Sex) VALUES (%1, ?, ?, 'M')")
             .arg(id),
         {lastName, firstName});
    Exec(QStringLiteral("INSERT INTO Participants (ParticipantID, CompetitionID, RegisterID, ShooterID, "
                        "CompetitionDisciplineID, ClubID) VALUES (%1, %2, %3, %1, %2, %4)")
             .arg(id)
             .arg(FCompetitionID)
             .arg(registerID)
             .arg(withClub ? QString::number(FCompetitionID) : QStringLiteral("NULL")));
    return id;
  }

  // Runs one statement in a transaction of its own through Action. Each '?' from the left takes
  // the next text as a quoted literal with its quotes doubled: O'Neil becomes 'O''Neil'.
  void Exec(const QString &sql, const QStringList &texts = {})
  {
    Action(
        [&](TFwCustomSQLTransaction &t)
        {
          QString text = sql;
          // The few texts the tests bind go in as literals with doubled quotes.
          for (const QString &value : texts)
            text.replace(text.indexOf(u'?'), 1,
                         u'\'' + QString(value).replace(u'\'', QStringLiteral("''")) + u'\'');
          t.ExecSQL(text);
        });
  }

  // Looks each name up in the exporter's catalogue. An unknown name records a failure and is
  // skipped, so the result can be shorter than names. The pointers point into the exporter's
  // catalogue, so the exporter must outlive them.
  std::vector<const TFieldLink *> Links(const TParticipantsExport &exporter, const QStringList &names)
  {
    std::vector<const TFieldLink *> links;
    for (const QString &name : names)
    {
      const int index = exporter.FieldLinks().Find(name);
      EXPECT_GE(index, 0) << name.toStdString();
      if (index >= 0)
        links.push_back(&exporter.FieldLinks().GetItem(index));
    }
    return links;
  }

  // One string per row for the named column. A column missing from the result gives "?" in every
  // row, so the comparison fails with a readable list; a null value gives "".
  static QStringList Column(const TParticipantsExportData &data, const QString &name)
  {
    QStringList values;
    const int index = data.FieldIndex(name);
    for (const auto &row : data.Rows)
      values << (index < 0 ? QStringLiteral("?") : row[static_cast<size_t>(index)].toString());
    return values;
  }

  // Removed with the fixture; SetUp asserts that it was created.
  QTemporaryDir FFolder;
  int FCompetitionID = 0;
  int FParticipants = 0;
  QStringList FOpened;
  TParticipantsMailMerge::TOpener FPreviousOpener;
};

// The first participant has lane 4 and a club; the second has neither, so its club and lane fields
// must come out empty. Sorting on RegisterID puts 12 before 13.
TEST_F(ParticipantsExportTest, CsvRowHeaderDelimiterAndNulls)
{
  CreateCompetition();
  const int piet = AddParticipant(QStringLiteral("Jansen"), QStringLiteral("Piet"), 12);
  Exec(QStringLiteral("UPDATE Lanes SET ParticipantID = %1 WHERE LaneNumber = 4 AND ProgramID = %2")
           .arg(piet)
           .arg(FCompetitionID));
  AddParticipant(QStringLiteral("Zonderclub"), QStringLiteral("Kees"), 13, false);
  TParticipantsExport exporter(false, true);
  const QStringList names = {"Number", "RegisterID", "ParticipantFullName", "ClubFullName", "LaneNumber"};
  const auto links = Links(exporter, names);
  const TParticipantsExportData data = Query(exporter, links, nullptr, true, QStringLiteral("RegisterID"));
  // Only the first five names are compared, since the result may hold more columns than links; the
  // case is ignored.
  EXPECT_EQ(data.FieldNames.mid(0, 5).join(u',').toUpper(), names.join(u',').toUpper()) << "column order";
  QStringList captions;
  for (const TFieldLink *link : links)
    captions << link->ColumnCaption;

  // The sub/dir folders do not exist yet; the writer has to create them.
  const QString file = FFolder.filePath(QStringLiteral("sub/dir/export.csv"));
  WriteParticipantsCSV(data, captions, file, QStringLiteral(","), false);
  // With a comma delimiter the full name, which holds a comma, is quoted; the club field joins
  // name and city with " - ".
  EXPECT_EQ(ReadLines(file), QStringList({QStringLiteral("1,12,\"Jansen, Piet\",SV De Roos - Utrecht,4"),
                                          QStringLiteral("2,13,\"Zonderclub, Kees\",,")}));

  // With the two-character ";;" the default ';' is used, and the full name is no longer quoted
  // because its comma is not the delimiter.
  WriteParticipantsCSV(data, captions, file, QStringLiteral(";;"), true);
  const QStringList lines = ReadLines(file);
  ASSERT_EQ(lines.size(), 3);
  EXPECT_EQ(lines.at(0), captions.join(u';')) << "a two-character delimiter leaves the default";
  EXPECT_EQ(lines.at(1), QStringLiteral("1;12;Jansen, Piet;SV De Roos - Utrecht;4"));
}

// Every catalogue expression is run in one query, with and without the register code, so an
// expression that does not run fails here. The apostrophe in the last name checks the quoting.
TEST_F(ParticipantsExportTest, EveryCatalogueExpressionRunsAndStartNumberDigits)
{
  CreateCompetition();
  const int id = AddParticipant(QStringLiteral("O'Neil"), QStringLiteral("Ann"), 347);
  for (const bool useRegisterCode : {false, true})
  {
    TParticipantsExport exporter(useRegisterCode, true);
    std::vector<const TFieldLink *> all;
    for (int i = 0; i < exporter.FieldLinks().GetCount(); ++i)
      all.push_back(&exporter.FieldLinks().GetItem(i));
    const TParticipantsExportData data = Query(exporter, all, nullptr, false, QString());
    ASSERT_EQ(data.Rows.size(), 1u);
    EXPECT_EQ(data.FieldNames.size(), exporter.FieldLinks().GetCount());
    // R1, R2 and R3 give the register number's digits from the right: 347 gives 7, 4 and 3.
    EXPECT_EQ(Column(data, "R1"), QStringList{"7"});
    EXPECT_EQ(Column(data, "R2"), QStringList{"4"});
    EXPECT_EQ(Column(data, "R3"), QStringList{"3"});
    EXPECT_EQ(Column(data, "ParticipantFullName"), QStringList{"O'Neil, Ann"});
    // Sex 'M' comes out as the language text for Man, looked up the same way the export does.
    EXPECT_EQ(Column(data, "ParticipantSex"),
              QStringList{TLanguageLazyValueLookup(QStringLiteral("reports.ParticipantsExport"))
                              .GetText(QStringLiteral("Man"), QStringLiteral(">general.Man"))});
    // With no personal totals stored the combined total reads 0.
    EXPECT_EQ(Column(data, "PersonalTotalAndFinal"), QStringList{"0"});
  }
  (void)id;
}

// Sorting on the personal total, with and without the final, and numbering that follows the output
// order.
TEST_F(ParticipantsExportTest, PersonalTotalOrderAndNumbering)
{
  CreateCompetition();
  struct TRow
  {
    const char *Name;
    int Total;
    // A final type of -1 is a test marker only: no final rows are written for that participant.
    int FinalType; // -1: no final
    int Final;
  };
  // Totals with the final: A 95 + 100 = 195, B 97, C (a final that does not add the match) 101.
  const TRow rows[] = {{"A", 95, 0, 100}, {"B", 97, -1, 0}, {"C", 90, 2, 101}};
  // Each final gets the next ID from competition × 10, so A's final is +1 and C's is +2.
  int finalID = FCompetitionID * 10;
  for (const TRow &row : rows)
  {
    const int id = AddParticipant(QString::fromLatin1(row.Name), QStringLiteral("X"), 1);
    Exec(QStringLiteral(
             "INSERT INTO PersonalTotals (ParticipantID, TotalNumber, Total, SortKey) VALUES (%1, 0, "
             "%2, 'K')")
             .arg(id)
             .arg(row.Total));
    if (row.FinalType < 0)
      continue;
    ++finalID;
    Exec(QStringLiteral(
             "INSERT INTO Finals (FinalID, FinalType, CompetitionID, Shots) VALUES (%1, %2, %3, 10)")
             .arg(finalID)
             .arg(row.FinalType)
             .arg(FCompetitionID));
    Exec(QStringLiteral("INSERT INTO FinalTotals (FinalID, FinalNumber, ParticipantID, TotalNumber, Total) "
                        "VALUES (%1, 1, %2, 0, %3)")
             .arg(finalID)
             .arg(id)
             .arg(row.Final));
  }
  struct TCase
  {
    bool IncludingFinal;
    bool Ascending;
    QStringList Names;
  };
  // Including the final, the totals are B 97, C 101 and A 195, so ascending gives B, C, A. Without
  // it they are C 90, A 95 and B 97, so ascending gives C, A, B. The second and fourth rows
  // reverse these.
  const TCase cases[] = {{true, true, {"B", "C", "A"}},
                         {true, false, {"A", "C", "B"}},
                         {false, true, {"C", "A", "B"}},
                         {false, false, {"B", "A", "C"}}};
  for (const TCase &c : cases)
  {
    TParticipantsExport exporter(false, c.IncludingFinal);
    const auto data = Query(exporter, Links(exporter, {"ParticipantLastName", "Number"}), nullptr,
                            c.Ascending, QStringLiteral("PersonalTotal;RegisterID"));
    EXPECT_EQ(Column(data, "ParticipantLastName"), c.Names) << c.IncludingFinal << c.Ascending;
    // Number is 1, 2, 3 in every case, so it counts rows in sorted order rather than following a
    // stored value.
    EXPECT_EQ(Column(data, "Number"), QStringList({"1", "2", "3"}));
  }
  // The sort name is matched without regard to case and widens into four sort columns, the first
  // depending on the including-final flag given.
  EXPECT_EQ(TParticipantsExport::SortNames(QStringLiteral("personaltotal"), true),
            QStringList({"PersonalTotalAndFinal", "ShootOff", "PersonalFinal", "PersonalSortKey"}));
  TParticipantsExport exporter(false, true);
  // An unknown sort field throws instead of being ignored.
  EXPECT_THROW(Query(exporter, Links(exporter, {"Number"}), nullptr, true, QStringLiteral("NoSuchField")),
               Exception);
}

// A filter on one participant, and the option that adds program lanes nobody has taken.
TEST_F(ParticipantsExportTest, FilterAndUnusedLanes)
{
  CreateCompetition();
  const int piet = AddParticipant(QStringLiteral("Jansen"), QStringLiteral("Piet"), 12);
  AddParticipant(QStringLiteral("Bakker"), QStringLiteral("Kees"), 13);
  Exec(QStringLiteral("UPDATE Lanes SET ParticipantID = %1 WHERE LaneNumber = 4 AND ProgramID = %2")
           .arg(piet)
           .arg(FCompetitionID));
  TParticipantsExport exporter(false, true);
  const auto links = Links(exporter, {"ParticipantLastName", "LaneNumber", "ProgramNumber"});

  TVnFilter single;
  single.SetActive(true);
  single.SetRawParticipantID(piet);
  auto data = Query(exporter, links, &single, true, QString());
  // The raw participant ID filter keeps only the participant on lane 4.
  EXPECT_EQ(Column(data, "ParticipantLastName"), QStringList{"Jansen"});

  TVnFilter lanes;
  lanes.SetActive(true);
  lanes.GetSpecialOptions().ShowAlsoUnusedProgramLanes = true;
  data = Query(exporter, links, &lanes, true, QStringLiteral("LaneNumber"));
  // Three rows: the participant without a lane, the taken lane 4 and the free lane 5.
  ASSERT_EQ(data.Rows.size(), 3u);
  // The participant without lane first (a null sorts first), then lanes 4 and 5.
  EXPECT_EQ(Column(data, "ParticipantLastName"), QStringList({"Bakker", "Jansen", ""}));
  EXPECT_EQ(Column(data, "LaneNumber"), QStringList({"", "4", "5"}));
  EXPECT_EQ(Column(data, "ProgramNumber"), QStringList({"", "1", "1"}));
  // The free lane's participant column is a real null, not an empty string; column 0 is
  // ParticipantLastName, the first link.
  EXPECT_TRUE(data.Rows[2][0].isNull());
}

TEST_F(ParticipantsExportTest, DialogMovesAndWritesTheDefaultFile)
{
  // The slash in the title cannot go into a folder name; the default path expects it as an
  // underscore, giving Export/2024_2025.
  CreateCompetition(QStringLiteral("2024/2025"));
  AddParticipant(QStringLiteral("Jansen"), QStringLiteral("Piet"), 12);
  // A title of ".." must not make the path leave the Export folder.
  const QString dots = DefaultParticipantsExportFileName(QStringLiteral("/d/Vinter/"), QStringLiteral(".."));
  EXPECT_TRUE(dots.startsWith(QStringLiteral("/d/Vinter/Export/"))) << dots.toStdString();
  EXPECT_FALSE(dots.contains(QStringLiteral("/../"))) << dots.toStdString();
  TfrmParticipantsExport form;
  EXPECT_EQ(QDir::fromNativeSeparators(form.feExportFileName()->text()),
            GetDocumentsFolder() + QStringLiteral("Export/2024_2025/DeelnemerExport.csv"));
  form.Prepare(nullptr, QString(), true);
  QTreeWidget &source = *form.lvSource();
  QTreeWidget &destination = *form.lvDestination();
  auto names = [](QTreeWidget &list)
  {
    QStringList result;
    for (int i = 0; i < list.topLevelItemCount(); ++i)
      result << list.topLevelItem(i)->data(0, Qt::UserRole).toString();
    return result;
  };
  const int selectable = source.topLevelItemCount();
  // The source list holds field names as Qt::UserRole data; ShootOff is in the catalogue but not
  // offered.
  EXPECT_EQ(names(source).mid(0, 3), QStringList({"Number", "RegisterID", "ParticipantLicense"}));
  EXPECT_FALSE(names(source).contains(QStringLiteral("ShootOff")));
  // Number, ParticipantLastName and ParticipantFullName over, in list order.
  for (int i : {5, 0, 3})
    source.topLevelItem(i)->setSelected(true);
  form.btnSourceToDestination()->click();
  EXPECT_EQ(names(destination), QStringList({"Number", "ParticipantLastName", "ParticipantFullName"}));
  EXPECT_EQ(source.topLevelItemCount(), selectable - 3);
  // Up stops at a selected first entry; down walks from the bottom.
  destination.topLevelItem(0)->setSelected(true);
  destination.topLevelItem(2)->setSelected(true);
  form.btnDestinationUp()->click();
  EXPECT_EQ(names(destination), QStringList({"Number", "ParticipantLastName", "ParticipantFullName"}));
  destination.clearSelection();
  destination.topLevelItem(0)->setSelected(true);
  // Down moves the first entry one place: Number and ParticipantLastName swap.
  form.btnDestinationDown()->click();
  EXPECT_EQ(names(destination), QStringList({"ParticipantLastName", "Number", "ParticipantFullName"}));
  destination.clearSelection();
  destination.topLevelItem(2)->setSelected(true);
  // Up on the last entry moves it one place up.
  form.btnDestinationUp()->click();
  EXPECT_EQ(names(destination), QStringList({"ParticipantLastName", "ParticipantFullName", "Number"}));
  destination.clearSelection();
  destination.topLevelItem(0)->setSelected(true);
  // A field moved back is added at the end of the source list, not at its old place.
  form.btnDestinationToSource()->click();
  EXPECT_EQ(names(source).last(), QStringLiteral("ParticipantLastName"));

  const QString file = FFolder.filePath(QStringLiteral("export.csv"));
  form.feExportFileName()->setText(file);
  form.edDelimiter()->setText(QStringLiteral(","));
  form.cbIncludingHeader()->setChecked(false);
  form.btnExport()->click();
  // Left in the destination are ParticipantFullName and Number, written without a header and with
  // a comma, so the name is quoted.
  EXPECT_EQ(ReadLines(file), QStringList{QStringLiteral("\"Jansen, Piet\",1")});
}

// A code is read as a MERGEFIELD name: leading and trailing spaces, extra spaces and the \*
// MERGEFORMAT switch are dropped, and quotes are taken off while the spaces inside them stay. Any
// other field, such as PAGE, gives an empty name.
TEST(WordMergeFieldCodes, NamesOfCodes)
{
  const std::pair<const char *, const char *> cases[] = {
      {" MERGEFIELD ClubName \\* MERGEFORMAT ", "ClubName"},
      {"MERGEFIELD \"ClubName\"", "ClubName"},
      {"MERGEFIELD  LaneNumber ", "LaneNumber"},
      {"MERGEFIELD \"Club Name \"", "Club Name "},
      {"PAGE", ""},
  };
  for (const auto &[code, name] : cases)
    EXPECT_EQ(MergeFieldNameOfCode(QString::fromLatin1(code)), QString::fromLatin1(name)) << code;
}

TEST_F(ParticipantsExportTest, MergeFillsEveryParticipantAndCleansUp)
{
  CreateCompetition();
  AddParticipant(QStringLiteral("Jansen"), QStringLiteral("Piet"), 12);
  // The second participant's names hold "<", "&", '"' and a non-ASCII letter, so the merged XML
  // only stays well formed if they are escaped.
  const int odd = AddParticipant(QStringLiteral("<b>&\""), QStringLiteral("\u00e9"), 13);
  const QString templateFile = FFolder.filePath(QStringLiteral("brief.docx"));
  WriteTemplate(templateFile);

  TParticipantsExport exporter(false, true);
  // Only catalogue fields are kept, each once, in order of first use: the unknown Remarks and the
  // repeated fields drop out.
  EXPECT_EQ(ReadTemplateMergeFields(ReadTemplateFieldCodes(templateFile), exporter.FieldLinks()),
            QStringList({"ParticipantFullName", "ClubName"}));
  const QStringList codes = ReadTemplateFieldCodes(templateFile);
  // The header part of the template is not read.
  EXPECT_FALSE(codes.join(u' ').contains(QStringLiteral("LaneNumber"))) << "headers are not read";

  TParticipantsMailMerge merge(exporter, VnDatabase().GetConnection());
  merge.SetOutputFolder(FFolder.filePath(QStringLiteral("out")));
  merge.SetSeparator(u',');
  // The data file itself: two columns in order, names first.
  const QString dataFile = FFolder.filePath(QStringLiteral("data.csv"));
  // The data file's header holds the requested fields in the requested order.
  merge.WriteMergeDataFile(dataFile, {"ParticipantFullName", "ClubName"}, nullptr,
                           QStringLiteral("RegisterID"), true);
  EXPECT_EQ(ReadLines(dataFile).value(0), QStringLiteral("ParticipantFullName,ClubName"));
  merge.WriteMergeDataFile(dataFile, {"LaneNumber"}, nullptr, QString(), true);
  // Asking for LaneNumber alone still gives two columns, the second with the _DUP suffix.
  EXPECT_EQ(ReadLines(dataFile).value(0), QStringLiteral("LaneNumber,LaneNumber_DUP"));

  int lastDone = 0;
  // The progress callback's last done value is 2, one for each participant.
  const QString output = merge.Execute(templateFile, nullptr, QStringLiteral("RegisterID"), true,
                                       [&lastDone](int done, int) { lastDone = done; });
  EXPECT_EQ(lastDone, 2);
  // The merged document is handed to the opener once; the data file name is kept but the file
  // itself is gone afterwards.
  EXPECT_EQ(FOpened, QStringList{output});
  EXPECT_FALSE(merge.LastDataFileName().isEmpty());
  EXPECT_FALSE(QFile::exists(merge.LastDataFileName()));
  bool wellFormed = false;
  const QByteArray xml = ReadZipEntry(output, QStringLiteral("word/document.xml"));
  const QStringList paragraphs = Paragraphs(xml, &wellFormed);
  EXPECT_TRUE(wellFormed);
  const QString odds = QStringLiteral("<b>&\", \u00e9");
  // One copy per participant: the text box gives "SV De Roos" and then an empty outer paragraph,
  // Remarks becomes empty, and the empty paragraph between the copies holds the single page break.
  EXPECT_EQ(paragraphs, QStringList({"Beste Jansen, Piet", "SV De Roos", "SV De Roos", "", "", "Jansen, Piet",
                                     "", "Beste " + odds, "SV De Roos", "SV De Roos", "", "", odds}));
  EXPECT_EQ(xml.count("w:type=\"page\""), 1);
  // No field codes are left in the merged document, and the content types part is copied
  // unchanged.
  EXPECT_FALSE(xml.contains("MERGEFIELD"));
  EXPECT_EQ(ReadZipEntry(output, QStringLiteral("[Content_Types].xml")), KContentTypes);
  (void)odd;

  // The template used is remembered first in the most recent list.
  TVinterLocalSettings settings;
  settings.Load();
  EXPECT_EQ(settings.MRULists.WordMailMergeTemplates.GetItem(0), templateFile);
}

TEST_F(ParticipantsExportTest, RecentTemplateMergesOneParticipantAndCreatesTemplates)
{
  CreateCompetition();
  AddParticipant(QStringLiteral("Jansen"), QStringLiteral("Piet"), 12);
  const int kees = AddParticipant(QStringLiteral("Bakker"), QStringLiteral("Kees"), 13);
  const QString other = FFolder.filePath(QStringLiteral("other.docx"));
  const QString templateFile = FFolder.filePath(QStringLiteral("one.docx"));
  WriteTemplate(other);
  // This template uses a different field, so the merged text shows which template was taken.
  WriteTemplate(templateFile, "<w:p><w:fldSimple w:instr=\" MERGEFIELD ParticipantLastName \"/></w:p>");
  RememberMailMergeTemplate(other);
  RememberMailMergeTemplate(templateFile);
  // other is remembered again after templateFile, yet after the merge the list reads templateFile
  // then other, with other only once.
  RememberMailMergeTemplate(other);

  TVnFilter single;
  single.SetActive(true);
  single.SetRawParticipantID(kees);
  // Filtered to the second participant only, so the document holds one copy and no page break.
  TfrmParticipantsWordMailMerge::Merge(templateFile, &single, QString(), true);
  ASSERT_EQ(FOpened.size(), 1);
  EXPECT_EQ(Paragraphs(ReadZipEntry(FOpened.first(), QStringLiteral("word/document.xml"))),
            QStringList{"Bakker"});
  TVinterLocalSettings settings;
  settings.Load();
  EXPECT_EQ(settings.MRULists.WordMailMergeTemplates.GetItem(0), templateFile);
  EXPECT_EQ(settings.MRULists.WordMailMergeTemplates.GetItem(1), other);
  // The merged document is removed so only the created template is looked at below.
  QFile::remove(FOpened.first());

  // A new template: one merge field per paragraph, in the chosen order.
  FOpened.clear();
  const QString created = FFolder.filePath(QStringLiteral("nieuw.docx"));
  const auto previous = TfrmParticipantsWordMailMerge::TemplateFileChooser();
  // The chooser returns a fixed path instead of asking the user; it is static, so the previous one
  // is put back after the form's block.
  TfrmParticipantsWordMailMerge::TemplateFileChooser() = [&](QWidget *, const QString &) { return created; };
  {
    TfrmParticipantsWordMailMerge form;
    form.Prepare(nullptr, QString(), true);
    // No field has been chosen yet, so no template may be written.
    form.btnCreateTemplate()->click();
    EXPECT_FALSE(QFile::exists(created)) << "nothing chosen, no template";
    for (const char *name : {"LaneNumber", "ClubName"})
      for (int i = 0; i < form.lvSource()->topLevelItemCount(); ++i)
        if (form.lvSource()->topLevelItem(i)->data(0, Qt::UserRole).toString() == QLatin1String(name))
        {
          // One field is selected at a time, so the destination takes them in click order:
          // LaneNumber first, then ClubName.
          form.lvSource()->clearSelection();
          form.lvSource()->topLevelItem(i)->setSelected(true);
          form.btnSourceToDestination()->click();
          break;
        }
    // Column 1 of the destination shows the field name.
    EXPECT_EQ(form.lvDestination()->topLevelItem(0)->text(1), QStringLiteral("LaneNumber"));
    form.btnCreateTemplate()->click();
  }
  TfrmParticipantsWordMailMerge::TemplateFileChooser() = previous;
  // The created template is opened, holds one field per field chosen, in order, and has one
  // paragraph each.
  EXPECT_EQ(FOpened, QStringList{created});
  const QStringList codes = ReadTemplateFieldCodes(created);
  ASSERT_EQ(codes.size(), 2);
  EXPECT_EQ(MergeFieldNameOfCode(codes.at(0)), QStringLiteral("LaneNumber"));
  EXPECT_EQ(MergeFieldNameOfCode(codes.at(1)), QStringLiteral("ClubName"));
  EXPECT_EQ(Paragraphs(ReadZipEntry(created, QStringLiteral("word/document.xml"))).size(), 2);
}

// A sheet of labels as a word processor makes it: a table whose first cell
// shows a participant and every further cell starts with a Next Record
// field (simple or complex, its code split over runs). Each sheet takes
// consecutive participants; the last sheet's labels past the last
// participant stay empty.
TEST_F(ParticipantsExportTest, LabelSheetTakesConsecutiveParticipants)
{
  CreateCompetition();
  int registerID = 0;
  // Five participants with RegisterID 1 to 5, so sorting on it gives Aa to Ed.
  for (const char *name : {"Aa", "Bo", "Ci", "Do", "Ed"})
    AddParticipant(QString::fromLatin1(name), QStringLiteral("X"), ++registerID);
  const QByteArray name =
      ComplexField(" MERGEFIELD Participant", "LastName \\* MERGEFORMAT ", "ParticipantLastName");
  const QByteArray club = "<w:p>" + SimpleField(" MERGEFIELD ClubName ", "ClubName") + "</w:p>";
  const QByteArray simpleNext = SimpleField(" NEXT ", "Next Record");
  const QByteArray complexNext = ComplexField(" NE", "XT ", "Next Record");
  // A label cell: the optional Next Record field before the name in the first paragraph, the club
  // in a second paragraph. python-docx reads a filled cell as "name\nclub".
  const auto cell = [&](const QByteArray &next)
  {
    return "<w:tc><w:tcPr><w:tcW w:w=\"4500\" w:type=\"dxa\"/></w:tcPr><w:p>" + next + name + "</w:p>" +
           club + "</w:tc>";
  };
  // A 2 × 2 table: the first cell has no Next Record, the others have a simple, a complex and a
  // simple one, so each sheet takes four participants.
  const QByteArray body = "<w:tbl><w:tblPr><w:tblW w:w=\"0\" w:type=\"auto\"/></w:tblPr><w:tblGrid>"
                          "<w:gridCol w:w=\"4500\"/><w:gridCol w:w=\"4500\"/></w:tblGrid><w:tr>" +
                          cell(QByteArray()) + cell(simpleNext) + "</w:tr><w:tr>" + cell(complexNext) +
                          cell(simpleNext) + "</w:tr></w:tbl><w:p/>";
  const QString templateFile = FFolder.filePath(QStringLiteral("etiketten.docx"));
  WriteWordPackage(templateFile, body);

  TParticipantsExport exporter(false, true);
  TParticipantsMailMerge merge(exporter, VnDatabase().GetConnection());
  merge.SetOutputFolder(FFolder.filePath(QStringLiteral("out")));
  merge.SetSeparator(u',');
  const QString output = merge.Execute(templateFile, nullptr, QStringLiteral("RegisterID"), true);
  ASSERT_TRUE(output.endsWith(QStringLiteral(".docx"))) << output.toStdString();
  // LastFields lists the merge fields found, whatever their field type; the Next Record fields are
  // not among them.
  EXPECT_EQ(merge.LastFields(), (QStringList{"ParticipantLastName", "ClubName"}));
  const QByteArray xml = ReadZipEntry(output, QStringLiteral("word/document.xml"));
  EXPECT_FALSE(xml.contains("Next Record"));
  EXPECT_FALSE(xml.contains("NEXT"));
  // Two sheets for five participants, so exactly one page break.
  EXPECT_EQ(xml.count("w:type=\"page\""), 1);

  const QJsonObject read = ReadWithPythonDocx(output);
  const QJsonArray tables = read.value(QStringLiteral("tables")).toArray();
  ASSERT_EQ(tables.size(), 2) << QJsonDocument(read).toJson().toStdString();
  const QString roos = QStringLiteral("\nSV De Roos");
  EXPECT_EQ(Texts(tables.at(0)), (QStringList{"Aa" + roos, "Bo" + roos, "Ci" + roos, "Do" + roos}));
  // The second sheet holds the fifth participant and three labels past the end; each reads "\n",
  // its two empty paragraphs.
  EXPECT_EQ(Texts(tables.at(1)), (QStringList{"Ed" + roos, "\n", "\n", "\n"}));
}

// Next Record If moves on when its condition (with a merge field nested in
// its code) holds; Skip Record If drops the copy of a record it holds for
// (a quoted text with a wildcard matches as a pattern).
TEST_F(ParticipantsExportTest, NextRecordIfAndSkipRecordIf)
{
  CreateCompetition();
  int registerID = 0;
  for (const char *name : {"Aa", "Bo", "Ci", "Do", "Ed"})
    AddParticipant(QString::fromLatin1(name), QStringLiteral("X"), ++registerID);
  // The code is split after MERGEFIELD, so the field name lies wholly in the second run.
  const QByteArray lastName = ComplexField(" MERGEFIELD ", "ParticipantLastName ", "ParticipantLastName");
  // { SKIPIF { MERGEFIELD ParticipantLastName } = "D*" } and
  // { NEXTIF { MERGEFIELD ParticipantLastName } = "Bo" }.
  const auto conditional = [&lastName](const QByteArray &keyword, const QByteArray &rest)
  {
    return "<w:r><w:fldChar w:fldCharType=\"begin\"/></w:r><w:r><w:instrText xml:space=\"preserve\"> " +
           keyword + " </w:instrText></w:r>" + lastName + "<w:r><w:instrText xml:space=\"preserve\"> " +
           rest +
           " </w:instrText></w:r><w:r><w:fldChar w:fldCharType=\"separate\"/></w:r>"
           "<w:r><w:fldChar w:fldCharType=\"end\"/></w:r>";
  };
  // Each copy: a Skip Record If on the current name, "Naam:" with the name, then "Tweede:" after a
  // Next Record If.
  const QByteArray body = "<w:p>" + conditional("SKIPIF", "= \"D*\"") +
                          "<w:r><w:t xml:space=\"preserve\">Naam: </w:t></w:r>" + lastName + "</w:p><w:p>" +
                          "<w:r><w:t xml:space=\"preserve\">Tweede: </w:t></w:r>" +
                          conditional("NEXTIF", "= \"Bo\"") + lastName + "</w:p>";
  const QString templateFile = FFolder.filePath(QStringLiteral("paren.docx"));
  WriteWordPackage(templateFile, body);

  TParticipantsExport exporter(false, true);
  TParticipantsMailMerge merge(exporter, VnDatabase().GetConnection());
  merge.SetOutputFolder(FFolder.filePath(QStringLiteral("out")));
  merge.SetSeparator(u',');
  const QString output = merge.Execute(templateFile, nullptr, QStringLiteral("RegisterID"), true);
  EXPECT_EQ(merge.LastFields(), QStringList{"ParticipantLastName"});
  const QJsonObject read = ReadWithPythonDocx(output);
  // Traced: Aa is not skipped and not "Bo", so both lines read Aa. Bo is not skipped; the Next
  // Record If holds, so Tweede shows Ci. The next copy starts with Do, which matches "D*" and is
  // dropped. Ed fills the last copy. "\n" is the page break paragraph.
  EXPECT_EQ(
      Texts(read.value(QStringLiteral("paragraphs"))),
      (QStringList{"Naam: Aa", "Tweede: Aa", "\n", "Naam: Bo", "Tweede: Ci", "\n", "Naam: Ed", "Tweede: Ed"}));
}

// A macro-enabled template (.docm) is the same package: it is merged, the
// copy is a .docm again and its macro project and relations are untouched.
TEST_F(ParticipantsExportTest, MacroEnabledTemplateGivesAMacroEnabledCopy)
{
  CreateCompetition();
  AddParticipant(QStringLiteral("Jansen"), QStringLiteral("Piet"), 12);
  AddParticipant(QStringLiteral("Bakker"), QStringLiteral("Kees"), 13);
  const QString templateFile = FFolder.filePath(QStringLiteral("macro.docm"));
  WriteWordPackage(
      templateFile,
      "<w:p>" + SimpleField(" MERGEFIELD ParticipantLastName ", "ParticipantLastName") + "</w:p>", true);
  TParticipantsExport exporter(false, true);
  TParticipantsMailMerge merge(exporter, VnDatabase().GetConnection());
  merge.SetOutputFolder(FFolder.filePath(QStringLiteral("out")));
  merge.SetSeparator(u',');
  const QString output = merge.Execute(templateFile, nullptr, QStringLiteral("RegisterID"), true);
  // The copy keeps the .docm extension of its template.
  ASSERT_TRUE(output.endsWith(QStringLiteral(".docm"))) << output.toStdString();
  EXPECT_EQ(FOpened, QStringList{output});
  // The macro project, the content types and both relationship parts are compared byte for byte
  // with the template's.
  for (const char *part :
       {"word/vbaProject.bin", "[Content_Types].xml", "word/_rels/document.xml.rels", "_rels/.rels"})
    EXPECT_EQ(ReadZipEntry(output, QLatin1String(part)), ReadZipEntry(templateFile, QLatin1String(part)))
        << part;
  // Two copies with the empty page break paragraph between them.
  EXPECT_EQ(Paragraphs(ReadZipEntry(output, QStringLiteral("word/document.xml"))),
            (QStringList{"Jansen", "", "Bakker"}));
}

// Each bad template must throw an Exception whose message contains the expected text, leave no
// data file and no file in the output folder, and open nothing.
TEST_F(ParticipantsExportTest, BadTemplatesAreRefusedWithoutLeftovers)
{
  CreateCompetition();
  AddParticipant(QStringLiteral("Jansen"), QStringLiteral("Piet"), 12);
  const QString good = FFolder.filePath(QStringLiteral("good.docx"));
  WriteTemplate(good);
  const QByteArray goodBytes = ReadBytes(good);
  struct TCase
  {
    const char *Name;
    std::function<void(const QString &)> Make;
    const char *Message;
  };
  const std::vector<TCase> cases = {
      {"old.doc",
       [](const QString &f)
       {
         QFile out(f);
         out.open(QIODevice::WriteOnly);
         // A few bytes of a non-zip file written under a .doc name; the expected message names the
         // .doc type.
         out.write("\xd0\xcf\x11\xe0\xa1\xb1\x1a\xe1");
       },
       ".doc"},
      {"truncated.docx",
       [&goodBytes](const QString &f)
       {
         QFile out(f);
         out.open(QIODevice::WriteOnly);
         // Half of a valid package, so the zip cannot be read.
         out.write(goodBytes.left(goodBytes.size() / 2));
       },
       "geen Word document"},
      {"bomb.docx",
       [](const QString &f)
       {
         // The unpacked size limit is lowered to 64 KiB and the body gets 200 KiB of text, so the
         // size check refuses it.
         WordTemplateLimits().MaxUnpackedSize = 64 * 1024;
         WriteTemplate(f, KTemplateBody + "<w:p><w:r><w:t>" + QByteArray(200 * 1024, 'a') +
                              "</w:t></w:r></w:p>");
       },
       "te groot"},
      {"dtd.docx",
       [](const QString &f)
       { WriteTemplate(f, KTemplateBody, "<!DOCTYPE w:document [<!ENTITY x \"boom\">]>"); },
       "DTD"},
  };
  const QString out = FFolder.filePath(QStringLiteral("out"));
  for (const TCase &c : cases)
  {
    // Reset before each Make, since only the bomb case lowers the limit, and before the limit
    // would reach the following cases.
    WordTemplateLimits() = TWordTemplateLimits();
    const QString file = FFolder.filePath(QString::fromLatin1(c.Name));
    c.Make(file);
    TParticipantsExport exporter(false, true);
    TParticipantsMailMerge merge(exporter, VnDatabase().GetConnection());
    merge.SetOutputFolder(out);
    try
    {
      merge.Execute(file, nullptr, QString(), true);
      ADD_FAILURE() << c.Name << " was merged";
    }
    catch (const Exception &error)
    {
      EXPECT_TRUE(QString::fromUtf8(error.what()).contains(QString::fromLatin1(c.Message)))
          << c.Name << ": " << error.what();
    }
    // Either no data file was started or it was removed.
    EXPECT_TRUE(merge.LastDataFileName().isEmpty() || !QFile::exists(merge.LastDataFileName())) << c.Name;
    EXPECT_TRUE(QDir(out).entryList(QDir::Files).isEmpty()) << c.Name;
  }
  EXPECT_TRUE(FOpened.isEmpty());
  const QString missing = FFolder.filePath(QStringLiteral("missing.docx"));
  TParticipantsExport exporter(false, true);
  TParticipantsMailMerge merge(exporter, VnDatabase().GetConnection());
  // A template file that does not exist also throws.
  EXPECT_THROW(merge.Execute(missing, nullptr, QString(), true), Exception);
}

TEST_F(ParticipantsExportTest, FiveHundredParticipantsShowProgress)
{
  CreateCompetition();
  // All 500 participants are inserted in one transaction, without first name or club.
  Action(
      [&](TFwCustomSQLTransaction &t)
      {
        for (int i = 1; i <= 500; ++i)
        {
          const int id = FCompetitionID * 1000 + i;
          t.ExecSQL(
              QStringLiteral("INSERT INTO Shooters (ShooterID, LastName) VALUES (%1, 'S%2')").arg(id).arg(i));
          t.ExecSQL(
              QStringLiteral("INSERT INTO Participants (ParticipantID, CompetitionID, RegisterID, ShooterID, "
                             "CompetitionDisciplineID) VALUES (%1, %2, %3, %1, %2)")
                  .arg(id)
                  .arg(FCompetitionID)
                  .arg(i));
        }
      });
  const QString templateFile = FFolder.filePath(QStringLiteral("labels.docx"));
  WriteTemplate(templateFile);
  TParticipantsExport exporter(false, true);
  TParticipantsMailMerge merge(exporter, VnDatabase().GetConnection());
  merge.SetOutputFolder(FFolder.filePath(QStringLiteral("out")));
  std::vector<int> seen;
  int total = 0;
  // The callback is called once per participant: 500 calls, the last with done 500 and count 500.
  merge.Execute(templateFile, nullptr, QStringLiteral("RegisterID"), true,
                [&](int done, int count)
                {
                  seen.push_back(done);
                  total = count;
                });
  EXPECT_EQ(total, 500);
  ASSERT_EQ(seen.size(), 500u);
  EXPECT_EQ(seen.back(), 500);
}
} // namespace

namespace
{
// Double-clicks the entry of the field in a pick list, as the user moves it.
// The clicks go to the window, which makes the press, release, press and
// double click of a mouse from them: a double click sent straight to the
// list without the press before it is taken as a press only.
bool UserMoveField(QTreeWidget &list, const QString &fieldName)
{
  // Without a window handle, or while the list is hidden, there is nothing to click, so callers
  // must show the form and process events first.
  QWindow *window = list.window()->windowHandle();
  if (!window || !list.isVisible())
    return false;
  // Entries are found by their Qt::UserRole field name, not their caption; an unknown name returns
  // false.
  for (int i = 0; i < list.topLevelItemCount(); ++i)
    if (list.topLevelItem(i)->data(0, Qt::UserRole).toString() == fieldName)
    {
      QTreeWidgetItem *item = list.topLevelItem(i);
      // Scrolling first makes the item's rect lie in the viewport, then its centre is mapped to
      // window coordinates, which the click on the window expects.
      list.scrollToItem(item);
      const QPoint at = list.viewport()->mapTo(list.window(), list.visualItemRect(item).center());
      QTest::mouseDClick(window, Qt::LeftButton, Qt::NoModifier, at);
      return true;
    }
  return false;
}

// Every box shown while it lives, as "caption: text".
class TRecordedBoxes
{
public:
  // Replaces the message box handler for the object's lifetime: every box is recorded and answered
  // with mrOk, so no dialog blocks the test. The destructor puts back the previous handler.
  TRecordedBoxes()
  {
    FPrevious = SetMessageBoxHandler(
        [this](const TMessageBoxRequest &request)
        {
          // Recorded as "caption: text", so tests can check the box kind by its caption prefix.
          Boxes << request.Caption + QStringLiteral(": ") + request.Text;
          return mrOk;
        });
  }
  ~TRecordedBoxes() { SetMessageBoxHandler(FPrevious); }
  QStringList Boxes;

private:
  TMessageBoxHandler FPrevious;
};
} // namespace

// Export without a chosen field says what to do and writes nothing; an
// export says how many participants went where.
TEST_F(ParticipantsExportTest, ExportWithoutFieldsSaysWhatToDoAndAnExportSaysItIsDone)
{
  CreateCompetition();
  AddParticipant(QStringLiteral("Jansen"), QStringLiteral("Piet"), 12);
  AddParticipant(QStringLiteral("Bakker"), QStringLiteral("Kees"), 13);
  // Declared before the form, so it records every box the form shows and outlives it.
  TRecordedBoxes boxes;
  TfrmParticipantsExport form;
  form.Prepare(nullptr, QString(), true);
  form.show();
  QApplication::processEvents();
  const QString file = FFolder.filePath(QStringLiteral("deelnemers.csv"));
  // Typing a file name alone does not make an export: with no field chosen, the click only shows a
  // warning.
  EXPECT_TRUE(UserType(form.feExportFileName(), file));
  EXPECT_TRUE(UserClick(form.btnExport()));
  ASSERT_EQ(boxes.Boxes.size(), 1);
  EXPECT_TRUE(boxes.Boxes.last().startsWith(QStringLiteral("Waarschuwing: Kies eerst een of meer velden")))
      << boxes.Boxes.last().toStdString();
  // Nothing is written when no field was chosen.
  EXPECT_FALSE(QFile::exists(file));

  // A double click on the field moves it to the destination, as the user does it.
  EXPECT_TRUE(UserMoveField(*form.lvSource(), QStringLiteral("ParticipantLastName")));
  ASSERT_EQ(form.lvDestination()->topLevelItemCount(), 1);
  EXPECT_TRUE(UserClick(form.btnExport()));
  ASSERT_EQ(boxes.Boxes.size(), 2);
  // The information box counts the two participants and names the file with native separators.
  EXPECT_TRUE(boxes.Boxes.last().startsWith(QStringLiteral("Informatie: 2 deelnemers geëxporteerd naar")))
      << boxes.Boxes.last().toStdString();
  EXPECT_TRUE(boxes.Boxes.last().contains(QDir::toNativeSeparators(file)));
  EXPECT_TRUE(QFile::exists(file));
}

// The mail merge says what it needs (a template, chosen fields), a created
// template becomes the dialog's template, and a merge says where its
// document went.
TEST_F(ParticipantsExportTest, MailMergeNamesWhatItNeedsAndUsesTheTemplateItCreated)
{
  CreateCompetition();
  AddParticipant(QStringLiteral("Jansen"), QStringLiteral("Piet"), 12);
  TRecordedBoxes boxes;
  const QString created = FFolder.filePath(QStringLiteral("brief.docx"));
  const auto previous = TfrmParticipantsWordMailMerge::TemplateFileChooser();
  TfrmParticipantsWordMailMerge::TemplateFileChooser() = [&](QWidget *, const QString &) { return created; };
  {
    TfrmParticipantsWordMailMerge form;
    form.Prepare(nullptr, QString(), true);
    form.show();
    QApplication::processEvents();
    // The template name is emptied, so the export click must ask for a template and, with no field
    // chosen, the create click must ask for fields.
    EXPECT_TRUE(UserType(form.feTemplateFileName(), QString()));
    EXPECT_TRUE(UserClick(form.btnExport()));
    EXPECT_TRUE(UserClick(form.btnCreateTemplate()));
    ASSERT_EQ(boxes.Boxes.size(), 2);
    EXPECT_TRUE(boxes.Boxes.at(0).contains(QStringLiteral("Kies eerst een sjabloon")))
        << boxes.Boxes.at(0).toStdString();
    EXPECT_TRUE(boxes.Boxes.at(1).contains(QStringLiteral("Kies eerst de samenvoegvelden")))
        << boxes.Boxes.at(1).toStdString();
    // Neither refused click wrote a template.
    EXPECT_FALSE(QFile::exists(created));

    EXPECT_TRUE(UserMoveField(*form.lvSource(), QStringLiteral("ParticipantLastName")));
    EXPECT_TRUE(UserClick(form.btnCreateTemplate()));
    // The created template becomes the dialog's template.
    EXPECT_EQ(QDir::fromNativeSeparators(form.feTemplateFileName()->text()), created);
    // Creating the template opened it, so the list is cleared to count only the merged document.
    FOpened.clear();
    EXPECT_TRUE(UserClick(form.btnExport()));
    ASSERT_EQ(boxes.Boxes.size(), 3);
    ASSERT_EQ(FOpened.size(), 1);
    EXPECT_TRUE(boxes.Boxes.last().startsWith(QStringLiteral("Informatie: Samengevoegd document geschreven")))
        << boxes.Boxes.last().toStdString();
    // The third box names where the merged document went, the same file handed to the opener.
    EXPECT_TRUE(boxes.Boxes.last().contains(QDir::toNativeSeparators(FOpened.first())));
  }
  TfrmParticipantsWordMailMerge::TemplateFileChooser() = previous;
}

} // namespace participants_export_test
