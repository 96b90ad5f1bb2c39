// The competition transport file against a copy of the template database:
// the document's members and rows for a seeded competition, the copy the
// import writes, which leaves the database as it was, and files that are
// refused with one message and no copy.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <memory>
#include <vector>

#include "app/database.h"
#include "exchange/competition_transport.h"
#include "model/competition_management.h"
#include "support/program_ini.h"
#include "support/template_database.h"
#include "support/test_database.h"

namespace competition_transport_test
{

namespace
{
// An element with its children, names as written.
struct TNode
{
  // The element name as written, with its case kept.
  QString Name;
  // The concatenation of the element's trimmed character runs.
  QString Text;
  // The child elements in document order.
  std::vector<TNode> Children;

  // Returns the first direct child whose name matches exactly, case included, or null when there
  // is none.
  const TNode *Child(const QString &name) const
  {
    for (const TNode &child : Children)
      if (child.Name == name)
        return &child;
    return nullptr;
  }
  QStringList ChildNames() const
  {
    QStringList names;
    for (const TNode &child : Children)
      names << child.Name;
    return names;
  }
  // Every descendant element named `name`.
  void Collect(const QString &name, std::vector<const TNode *> &found) const
  {
    // Walks depth first in document order. The node itself is never included, and a match's own
    // descendants are searched as well.
    for (const TNode &child : Children)
    {
      if (child.Name == name)
        found.push_back(&child);
      child.Collect(name, found);
    }
  }
  // Names and texts of the whole tree, one element a line.
  QString Dump(const QString &indent = QString()) const
  {
    // Each level is indented one space more than its parent. Because texts are included, equal
    // dumps mean equal names and values.
    QString text = indent + Name + u'=' + Text + u'\n';
    for (const TNode &child : Children)
      text += child.Dump(indent + u' ');
    return text;
  }
  // The names of the whole tree, without regard to case.
  QString Shape() const
  {
    // Gives lower-cased names nested in parentheses, with no texts. A root CompetitionTransport
    // with one empty Participants child gives "competitiontransport(participants())".
    QString text = Name.toLower() + u'(';
    for (const TNode &child : Children)
      text += child.Shape();
    return text + u')';
  }
};

// Builds the tree with a stack of pointers to the open elements. A pointer into a Children vector
// stays valid, because later siblings are only pushed after that child has been popped. Only the
// child's own vector grows while it is open.
TNode ReadTree(const QString &fileName)
{
  QFile file(fileName);
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << fileName.toStdString();
  QXmlStreamReader xml(&file);
  TNode root;
  std::vector<TNode *> open;
  while (!xml.atEnd())
  {
    switch (xml.readNext())
    {
    case QXmlStreamReader::StartElement:
      // The first start element becomes the root. Every later one becomes a child of the innermost
      // open element.
      if (open.empty())
      {
        root.Name = xml.name().toString();
        open.push_back(&root);
      }
      else
      {
        open.back()->Children.push_back({xml.name().toString(), QString(), {}});
        open.push_back(&open.back()->Children.back());
      }
      break;
    case QXmlStreamReader::EndElement:
      open.pop_back();
      break;
    case QXmlStreamReader::Characters:
      // Text outside any element is dropped. Whitespace between elements trims to nothing.
      if (!open.empty())
        open.back()->Text += xml.text().toString().trimmed();
      break;
    default:
      break;
    }
  }
  // A parse error is reported as a failure, but the partly built tree is still returned.
  EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
  return root;
}

// The values of one field over every element named `row`.
QStringList Values(const TNode &tree, const QString &row, const QString &field)
{
  std::vector<const TNode *> rows;
  tree.Collect(row, rows);
  QStringList values;
  for (const TNode *node : rows)
    if (const TNode *value = node->Child(field))
      values << value->Text;
  return values;
}

// TTestActions supplies Exec and Value, which run on the connection that ActionConnection returns.
class CompetitionTransportTest : public ::testing::Test, public TTestActions
{
protected:
  void SetUp() override
  {
    // Writes a program ini for a copy of the template database, and setup fails if no file name
    // comes back. The database and management are freed before connecting, so the connection is
    // made afresh with that ini.
    ASSERT_FALSE(WriteEmbeddedProgramIni(VinterCopyTemplateDatabase()).isEmpty());
    FreeVnDatabase();
    FreeCompetitionManagement();
    ASSERT_TRUE(VnDatabase().Connect(false));
    ASSERT_TRUE(FFolder.isValid());
  }

  void TearDown() override
  {
    // Management is freed before the database it uses, and then the ini written in SetUp is
    // removed.
    FreeCompetitionManagement();
    FreeVnDatabase();
    QFile::remove(ProgramIniFileName());
  }

  TFwCustomSQLConnection &ActionConnection() override { return VnDatabase().GetConnection(); }

  // Names a file inside the temporary folder, which is deleted together with the fixture.
  QString Path(const QString &name) const { return FFolder.filePath(name); }

  // Competition 601 on a system discipline (system target), a shooter of
  // club 811 whose main club is 812, a lane of club 813 (country "QZ"), and
  // a second competition 602 whose club 814 must stay out.
  void Seed()
  {
    const int discipline =
        Value(QStringLiteral("SELECT MIN(DisciplineID) FROM Disciplines WHERE System = 1")).toInt();
    ASSERT_GT(discipline, 0);
    Exec(QStringLiteral("INSERT INTO Countries (CountryID, CountryName) VALUES ('QZ', 'Qzland')"));
    Exec(QStringLiteral("INSERT INTO Competitions (CompetitionID, CompetitionType, Title) VALUES (601, 0, "
                        "'Transport')"));
    Exec(QStringLiteral("INSERT INTO Competitions (CompetitionID, CompetitionType, Title) VALUES (602, 0, "
                        "'Ander')"));
    Exec(QStringLiteral("INSERT INTO CompetitionDisciplines (CompetitionDisciplineID, CompetitionID, "
                        "DisciplineID, Description) VALUES (651, 601, %1, 'Lucht')")
             .arg(discipline));
    Exec(QStringLiteral("INSERT INTO CompetitionDisciplines (CompetitionDisciplineID, CompetitionID, "
                        "DisciplineID, Description) VALUES (652, 602, %1, 'Lucht')")
             .arg(discipline));
    // Only club 813 gets a country (QZ); the others get NULL.
    for (int club : {811, 812, 813, 814})
      Exec(QStringLiteral("INSERT INTO Clubs (ClubID, ClubName, ClubCountryID) VALUES (%1, 'Club %1', %2)")
               .arg(club)
               .arg(club == 813 ? QStringLiteral("'QZ'") : QStringLiteral("NULL")));
    Exec(QStringLiteral("INSERT INTO Shooters (ShooterID, LastName, MainClubID) VALUES (911, 'Schutter', "
                        "812)"));
    Exec(QStringLiteral("INSERT INTO Shooters (ShooterID, LastName) VALUES (912, 'Ander')"));
    Exec(QStringLiteral("INSERT INTO Participants (ParticipantID, CompetitionID, ShooterID, "
                        "CompetitionDisciplineID, ClubID) VALUES (1101, 601, 911, 651, 811)"));
    Exec(QStringLiteral("INSERT INTO Participants (ParticipantID, CompetitionID, ShooterID, "
                        "CompetitionDisciplineID, ClubID) VALUES (1102, 602, 912, 652, 814)"));
    Exec(QStringLiteral("INSERT INTO Totals (ParticipantID, TotalNumber, Remarks) VALUES (1101, 0, '')"));
    // Shot 2 is inserted before shot 1, so the export must order the shots by number and not by
    // insertion.
    Exec(QStringLiteral("INSERT INTO Shots (ParticipantID, TotalNumber, ShotNumber, Shot, InnerTen) VALUES "
                        "(1101, 0, 2, 9.5, 0)"));
    Exec(QStringLiteral("INSERT INTO Shots (ParticipantID, TotalNumber, ShotNumber, Shot, InnerTen) VALUES "
                        "(1101, 0, 1, 10, 1)"));
    Exec(QStringLiteral("INSERT INTO Programs (ProgramID, CompetitionID) VALUES (1201, 601)"));
    Exec(QStringLiteral("INSERT INTO Lanes (ProgramID, LaneNumber, ClubID) VALUES (1201, 1, 813)"));
  }

  // Exports one competition to a file in the temporary folder and returns that file's name.
  QString Export(int competitionID = 601)
  {
    TCompetitionExport transport(VnDatabase().GetConnection());
    transport.CompetitionID = competitionID;
    transport.FileName = Path(QStringLiteral("vintercompetitie.xml"));
    transport.Execute();
    return transport.FileName;
  }

  // Rows of the tables the transport reads.
  QString RowCounts()
  {
    // One string of table=count pairs, so that counts taken before and after an import can be
    // compared as a whole.
    QStringList counts;
    for (const QString &table :
         {QStringLiteral("Competitions"), QStringLiteral("Clubs"), QStringLiteral("Shooters"),
          QStringLiteral("Countries"), QStringLiteral("Participants"), QStringLiteral("Totals"),
          QStringLiteral("Shots"), QStringLiteral("Programs"), QStringLiteral("Lanes"),
          QStringLiteral("Disciplines"), QStringLiteral("CompetitionSettings")})
      counts << table + u'=' + Value(QStringLiteral("SELECT COUNT(*) FROM ") + table).toString();
    return counts.join(u' ');
  }

private:
  QTemporaryDir FFolder;
};
} // namespace

TEST_F(CompetitionTransportTest, ExportWritesTheMembersAndTheRowsTheCompetitionUses)
{
  Seed();
  const QString fileName = Export();
  // The written file must not be readable by group or others.
  EXPECT_EQ(QFileInfo(fileName).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther),
            QFileDevice::Permissions());
  const TNode tree = ReadTree(fileName);
  EXPECT_EQ(tree.Name, QStringLiteral("CompetitionTransport"));
  EXPECT_EQ(
      tree.ChildNames().join(u' '),
      QStringLiteral("Competition BaseData CompetitionSettings CompetitionLicenseType CompetitionDisciplines "
                     "Rounds DisplaySettings ResultViews FinalDisplays Teams Participants LigaParticipants "
                     "Finals Programs ResultData CompetitionTransportInfo"));
  const TNode *base = tree.Child(QStringLiteral("BaseData"));
  ASSERT_NE(base, nullptr);
  EXPECT_EQ(base->ChildNames().join(u' '),
            QStringLiteral("LicenseTypes Targets Disciplines Countries Clubs Shooters"));
  // System targets, disciplines and licence types stay out, and so do photos.
  EXPECT_TRUE(base->Child(QStringLiteral("Targets"))->Children.empty());
  EXPECT_TRUE(base->Child(QStringLiteral("Disciplines"))->Children.empty());
  EXPECT_TRUE(base->Child(QStringLiteral("LicenseTypes"))->Children.empty());
  // Shape is lower-cased, so the lower-case name finds a photo element of any case anywhere in the
  // tree.
  EXPECT_EQ(tree.Shape().indexOf(QStringLiteral("shooterphoto")), -1);
  // The participant's club, the shooter's main club and the lane's club,
  // with the lane club's country; not the other competition's club.
  EXPECT_EQ(Values(*base, QStringLiteral("Club"), QStringLiteral("ClubID")).join(u','),
            QStringLiteral("811,812,813"));
  EXPECT_EQ(Values(*base, QStringLiteral("Country"), QStringLiteral("CountryID")).join(u','),
            QStringLiteral("QZ"));
  EXPECT_EQ(Values(*base, QStringLiteral("Shooter"), QStringLiteral("ShooterID")).join(u','),
            QStringLiteral("911"));
  EXPECT_EQ(Values(tree, QStringLiteral("Participant"), QStringLiteral("ParticipantID")).join(u','),
            QStringLiteral("1101"));
  EXPECT_EQ(Values(tree, QStringLiteral("Lane"), QStringLiteral("ClubID")).join(u','), QStringLiteral("813"));
  // The shots of the total by number.
  EXPECT_EQ(Values(tree, QStringLiteral("Shot"), QStringLiteral("ShotNumber")).join(u','),
            QStringLiteral("1,2"));

  // The last member is CompetitionTransportInfo.
  const TNode &info = tree.Children.back();
  EXPECT_EQ(info.Child(QStringLiteral("ProgramName"))->Text, QStringLiteral("Vinter"));
  EXPECT_EQ(info.Child(QStringLiteral("ProgramVersion"))->Text, QStringLiteral("1.1z"));
  // Versions are compared as numbers, so a different text form of the same value still matches.
  EXPECT_EQ(info.Child(QStringLiteral("MetadataVersion"))->Text.toDouble(),
            Value(QStringLiteral("SELECT ConfigValue FROM Configuration WHERE ConfigID = 'MetadataVersion'"))
                .toString()
                .toDouble());
  EXPECT_EQ(
      info.Child(QStringLiteral("SystemDataVersion"))->Text.toDouble(),
      Value(QStringLiteral("SELECT ConfigValue FROM Configuration WHERE ConfigID = 'SystemDataVersion'"))
          .toString()
          .toDouble());
}

TEST_F(CompetitionTransportTest, ImportWritesTheSameTreeAsCopyAndLeavesTheDatabase)
{
  Seed();
  const QString fileName = Export();
  const QString before = RowCounts();
  // Element names are read without regard to case.
  QFile file(fileName);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  QByteArray text = file.readAll();
  file.close();
  // Only the Participants tags are upper-cased; everything else stays as exported.
  text.replace("<Participants>", "<PARTICIPANTS>").replace("</Participants>", "</PARTICIPANTS>");
  const QString changed = Path(QStringLiteral("upper.xml"));
  QFile out(changed);
  ASSERT_TRUE(out.open(QIODevice::WriteOnly));
  out.write(text);
  out.close();

  for (const QString &name : {fileName, changed})
  {
    SCOPED_TRACE(name.toStdString());
    TCompetitionImport transport;
    transport.FileName = name;
    transport.Execute();
    // The import writes its copy beside the source, and its shape must equal the original export's
    // for both files.
    const QString copy = TCompetitionImport::CopyFileName(name);
    ASSERT_TRUE(QFile::exists(copy));
    EXPECT_EQ(ReadTree(copy).Shape().toStdString(), ReadTree(fileName).Shape().toStdString());
  }
  // "-copy" goes in before the last suffix only: "a.b.xml" becomes "a.b-copy.xml".
  EXPECT_EQ(TCompetitionImport::CopyFileName(Path(QStringLiteral("a.b.xml"))),
            Path(QStringLiteral("a.b-copy.xml")));
  // The import must leave every counted table with the same number of rows.
  EXPECT_EQ(RowCounts().toStdString(), before.toStdString());
}

// Every packet group keeps its own settings through a round trip: the four
// groups share one element name and each must read its own element.
TEST_F(CompetitionTransportTest, RoundTripKeepsEveryPacketGroup)
{
  Seed();
  // Four groups with two settings each make eight rows. ValueInt is the packet number times ten
  // and ValueBool is the packet number modulo 2, so Packet1 has 10 and 1 and Packet2 has 20 and 0.
  for (int packet = 1; packet <= 4; ++packet)
    for (const char *name : {"Enabled", "USPersonal"})
      Exec(QStringLiteral("INSERT INTO CompetitionSettings (CompetitionID, SettingGroup, SettingName, "
                          "SettingType, ValueInt, ValueBool) VALUES (601, 'Packet%1', '%2', 0, %3, %4)")
               .arg(packet)
               .arg(QLatin1String(name))
               .arg(packet * 10)
               .arg(packet % 2));
  const QString fileName = Export();
  const TNode exported = ReadTree(fileName);
  std::vector<const TNode *> groups;
  exported.Collect(QStringLiteral("Packet"), groups);
  ASSERT_EQ(groups.size(), 4u);
  EXPECT_EQ(Values(exported, QStringLiteral("CompetitionSetting"), QStringLiteral("SettingGroup"))
                .filter(QStringLiteral("Packet"))
                .join(u','),
            QStringLiteral("Packet1,Packet1,Packet2,Packet2,Packet3,Packet3,Packet4,Packet4"));

  TCompetitionImport transport;
  transport.FileName = fileName;
  transport.Execute();
  // Dump includes the texts, so each group's values must come back in its own Packet element.
  EXPECT_EQ(ReadTree(TCompetitionImport::CopyFileName(fileName)).Dump().toStdString(),
            exported.Dump().toStdString());
}

TEST_F(CompetitionTransportTest, FilesThatAreNoTransportFileEndInOneMessageWithoutCopy)
{
  Seed();
  QFile source(Export());
  ASSERT_TRUE(source.open(QIODevice::ReadOnly));
  const QByteArray whole = source.readAll();
  // Half a file, an outside DTD reference, a different root element and an empty file.
  const struct
  {
    const char *Name;
    QByteArray Content;
  } cases[] = {
      {"truncated.xml", whole.left(whole.size() / 2)},
      {"dtd.xml",
       "<?xml version=\"1.0\"?>\n<!DOCTYPE CompetitionTransport SYSTEM \"http://127.0.0.1/x.dtd\">\n" +
           whole.mid(whole.indexOf("<CompetitionTransport"))},
      {"other.xml", "<?xml version=\"1.0\"?><Startlist><Row/></Startlist>"},
      {"empty.xml", ""},
  };
  for (const auto &c : cases)
  {
    SCOPED_TRACE(c.Name);
    const QString name = Path(QString::fromLatin1(c.Name));
    QFile file(name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(c.Content);
    file.close();
    TCompetitionImport transport;
    transport.FileName = name;
    // Execute must throw ECompetitionTransportException whose message contains the file name. Any
    // other exception type is not caught and fails the test.
    try
    {
      transport.Execute();
      ADD_FAILURE() << "read without error";
    }
    catch (const ECompetitionTransportException &error)
    {
      EXPECT_TRUE(error.Message().contains(name)) << error.Message().toStdString();
    }
    // A refused file must leave no copy behind.
    EXPECT_FALSE(QFile::exists(TCompetitionImport::CopyFileName(name)));
  }
}

} // namespace competition_transport_test
