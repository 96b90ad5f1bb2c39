// The entry upload to the Scorvex service against a small HTTP server on the
// loopback address that records every POST, with a copy of the template
// database holding one competition: the order and the exact texts of the
// table commands, their JSON, error answers, a refused connection and the
// dialog's warning before names go out unencrypted.

#include <gtest/gtest.h>

#include <QApplication>
#include <QHostAddress>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>

#include <functional>
#include <memory>
#include <vector>

#include "app/database.h"
#include "app/message_boxes.h"
#include "app/registry.h"
#include "exchange/scorvex_upload.h"
#include "exchange/ui/export_to_scorvex_web_form.h"
#include "model/competition_management.h"
#include "support/program_ini.h"
#include "support/template_database.h"
#include "support/test_database.h"

namespace scorvex_upload_test
{

namespace
{
// One POST as the server saw it: the request path, the Content-Type value and exactly
// Content-Length bytes of body.
struct TPost
{
  QByteArray Path;
  QByteArray ContentType;
  QByteArray Body;
};

// Answers every POST with 200 and "OK", or with the status that Answer
// gives for the request's index (0 based).
class TRecordingServer
{
public:
  TRecordingServer()
  {
    FServer.listen(QHostAddress::LocalHost);
    QObject::connect(&FServer, &QTcpServer::newConnection, [this] { Accept(); });
  }

  QString URL() const
  {
    return QStringLiteral("http://127.0.0.1:%1/~scorvex/import_vn_data.php").arg(FServer.serverPort());
  }

  // Posts grows in arrival order. OnRequest runs after a request is complete but before its answer
  // is written, while the client still waits.
  std::vector<TPost> Posts;
  std::function<int(int index)> Answer;
  std::function<void()> OnRequest;

private:
  // Takes all pending connections. Each socket gets its own buffer, shared with its readyRead
  // handler, so a request split over several reads is joined before it is parsed.
  void Accept()
  {
    while (QTcpSocket *socket = FServer.nextPendingConnection())
    {
      auto buffer = std::make_shared<QByteArray>();
      // The socket frees itself once the client side has disconnected.
      QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
      QObject::connect(
          socket, &QTcpSocket::readyRead,
          [this, socket, buffer]
          {
            buffer->append(socket->readAll());
            // Nothing is parsed until the blank line that ends the headers has arrived; the next
            // readyRead appends and tries again.
            const qsizetype end = buffer->indexOf("\r\n\r\n");
            if (end < 0)
              return;
            // Header lines are split on LF only; trimmed() below drops the CR left on each.
            const QList<QByteArray> lines = buffer->left(end).split('\n');
            TPost post;
            qsizetype length = 0;
            // The path is the second word of the request line, e.g. "/~scorvex/import_vn_data.php"
            // in "POST /~scorvex/import_vn_data.php HTTP/1.1".
            post.Path = lines.value(0).split(' ').value(1);
            for (const QByteArray &raw : lines)
            {
              const QByteArray line = raw.trimmed();
              const qsizetype colon = line.indexOf(':');
              // Header names are lowered because HTTP header names are case-insensitive.
              const QByteArray name = line.left(colon).trimmed().toLower();
              const QByteArray value = line.mid(colon + 1).trimmed();
              if (name == "content-length")
                length = value.toLongLong();
              else if (name == "content-type")
                post.ContentType = value;
            }
            // Waits for the whole body. With the headers ending at offset 100, the body starts at
            // 104, and a Content-Length of 50 needs 154 buffered bytes.
            if (buffer->size() < end + 4 + length)
              return;
            post.Body = buffer->mid(end + 4, length);
            // Cleared so that bytes arriving later on this socket do not parse the same request a
            // second time.
            buffer->clear();
            if (OnRequest)
              OnRequest();
            // Answer gets the count of earlier posts, so index 0 is the first request, and the
            // post is recorded only after that call.
            const int status = Answer ? Answer(static_cast<int>(Posts.size())) : 200;
            Posts.push_back(post);
            // A success body has two lines, the second being "stored", which the tests count in
            // the upload's log. Any other status gets the reason "Internal Server Error" and the
            // body "table unknown".
            const QByteArray body = status == 200 ? QByteArray("OK\r\nstored") : QByteArray("table unknown");
            const QByteArray reason = status == 200 ? "OK" : "Internal Server Error";
            socket->write("HTTP/1.1 " + QByteArray::number(status) + ' ' + reason +
                          "\r\nContent-Type: text/plain\r\nContent-Length: " +
                          QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
            // The server ends the connection after each answer, so each following command needs a
            // new connection.
            socket->disconnectFromHost();
          });
    }
  }

  QTcpServer FServer;
};

// The table name of a command and the JSON object of its table.
QJsonObject TableOf(const QByteArray &body)
{
  // A body that is not valid JSON fails the test but still returns, giving an empty object.
  QJsonParseError error{};
  const QJsonDocument document = QJsonDocument::fromJson(body, &error);
  EXPECT_EQ(error.error, QJsonParseError::NoError) << body.toStdString();
  return document.object().value(QStringLiteral("table")).toObject();
}

// Turns each post into "action table", such as "clear scx_entry_info". A table with no actions
// array reads as "fields table", and only the first action counts.
QStringList TableNames(const std::vector<TPost> &posts)
{
  QStringList names;
  for (const TPost &post : posts)
  {
    const QJsonObject table = TableOf(post.Body);
    const QString action = table.value(QStringLiteral("actions")).toArray().isEmpty()
                               ? QStringLiteral("fields")
                               : table.value(QStringLiteral("actions"))
                                     .toArray()
                                     .at(0)
                                     .toObject()
                                     .value(QStringLiteral("action"))
                                     .toString();
    names << action + u' ' + table.value(QStringLiteral("name")).toString();
  }
  return names;
}

// The club name ends in a backslash, the last name holds quotes and a line break, and the first
// name has a non-ASCII letter, so each escape can be seen in the JSON.
const QString KClubName = QStringLiteral("SV Test\\");
const QString KLastName = QStringLiteral("de \"Snelle\"\nBerg");
const QString KFirstName = QStringLiteral("Andr\u00e9");

class ScorvexUploadTest : public ::testing::Test, public TTestActions
{
protected:
  void SetUp() override
  {
    // Points the program settings at a fresh copy of the template database. The database and
    // competition objects are then dropped so the next Connect opens that copy.
    ASSERT_FALSE(WriteEmbeddedProgramIni(VinterCopyTemplateDatabase()).isEmpty());
    FreeVnDatabase();
    FreeCompetitionManagement();
    ASSERT_TRUE(VnDatabase().Connect(false));
    // Deleting the dialog's registry key keeps anything an earlier test's dialog stored there from
    // reaching this one.
    TRegistry(QStringLiteral("Software\\Corvane\\Vinter\\Forms"))
        .DeleteKey(QStringLiteral("frmExportToScorvexWeb"));
    // No message box is shown: its text goes to Messages and it returns Answer. The handler in
    // place before is kept for TearDown.
    FPrevious = SetMessageBoxHandler(
        [this](const TMessageBoxRequest &request)
        {
          Messages << request.Text;
          return Answer;
        });
  }

  void TearDown() override
  {
    // Undone in reverse: first the handler, then the objects holding the database, last the
    // settings file they were opened from.
    SetMessageBoxHandler(FPrevious);
    FreeCompetitionManagement();
    FreeVnDatabase();
    QFile::remove(ProgramIniFileName());
  }

  // The Exec, Value and Action helpers of TTestActions run on the program's own connection, so
  // seeded rows are what the upload reads.
  TFwCustomSQLConnection &ActionConnection() override { return VnDatabase().GetConnection(); }

  // Competition 501 "Open \"Kampioenschap\"" with a discipline, category
  // 601 with classes 701 and 702, a club and two participants (one without
  // a register number); competition 502 stays empty.
  void Seed()
  {
    Exec(QStringLiteral("INSERT INTO Competitions (CompetitionID, CompetitionType, Title) VALUES (501, 0, "
                        "'Open \"Kampioenschap\"')"));
    Exec(QStringLiteral("INSERT INTO Competitions (CompetitionID, CompetitionType, Title) VALUES (502, 0, "
                        "'Leeg')"));
    Exec(QStringLiteral("INSERT INTO CompetitionDisciplines (CompetitionDisciplineID, CompetitionID, "
                        "Description) VALUES (551, 501, 'Luchtgeweer')"));
    Exec(QStringLiteral("INSERT INTO Categories (CategoryID, CompetitionDisciplineID, Description) VALUES "
                        "(601, 551, 'Senioren')"));
    Exec(QStringLiteral("INSERT INTO Classes (ClassID, CategoryID, Description) VALUES (701, 601, 'A')"));
    Exec(QStringLiteral("INSERT INTO Classes (ClassID, CategoryID, Description) VALUES (702, 601, 'B')"));
    // The names with quotes and a backslash go in as bound parameters, so they reach the tables
    // unchanged.
    Action(
        [&](TFwCustomSQLTransaction &t)
        {
          auto club =
              t.CreateQuery(QStringLiteral("INSERT INTO Clubs (ClubID, ClubName) VALUES (801, :name)"));
          club->SetParamAsString(QStringLiteral("name"), KClubName);
          club->Execute();
          auto shooter = t.CreateQuery(
              QStringLiteral("INSERT INTO Shooters (ShooterID, FirstName, LastName) VALUES (901, :f, :l)"));
          shooter->SetParamAsString(QStringLiteral("f"), KFirstName);
          shooter->SetParamAsString(QStringLiteral("l"), KLastName);
          shooter->Execute();
          t.ExecSQL(QStringLiteral("INSERT INTO Shooters (ShooterID, FirstName, LastName) VALUES (902, "
                                   "'Piet', 'Jansen')"));
        });
    Exec(QStringLiteral(
        "INSERT INTO Participants (ParticipantID, CompetitionID, RegisterID, ShooterID, "
        "CompetitionDisciplineID, ClubID, ClassID) VALUES (1001, 501, 12, 901, 551, 801, 701)"));
    // This insert has no RegisterID column, so participant 1002's register number stays null.
    Exec(QStringLiteral("INSERT INTO Participants (ParticipantID, CompetitionID, ShooterID, "
                        "CompetitionDisciplineID, ClubID, ClassID) VALUES (1002, 501, 902, 551, 801, 702)"));
  }

  // An upload aimed at this test's server, with the title read back as the database stores it;
  // each log line goes to Log.
  TScorvexEntryUpload NewUpload(int competitionID)
  {
    TScorvexEntryUpload upload(VnDatabase().GetConnection());
    upload.URL = Server.URL();
    upload.CompetitionID = competitionID;
    upload.Title =
        Value(QStringLiteral("SELECT Title FROM Competitions WHERE CompetitionID = %1").arg(competitionID))
            .toString();
    upload.OnLog = [this](const QString &line) { Log << line; };
    return upload;
  }

  TRecordingServer Server;
  QStringList Log;
  QStringList Messages;
  // What every message box returns: mrOk unless a test changes it.
  int Answer = mrOk;

private:
  TMessageBoxHandler FPrevious;
};

// The five clear commands, in the order both Clear() and Upload() send them first.
const QStringList KClears = {
    QStringLiteral("clear scx_entry_info"),        QStringLiteral("clear scx_entry_participants"),
    QStringLiteral("clear scx_entry_countries"),   QStringLiteral("clear scx_entry_categories"),
    QStringLiteral("clear scx_entry_disciplines"),
};
} // namespace

TEST_F(ScorvexUploadTest, ClearSendsTheFiveClearsAndTheTitle)
{
  Seed();
  TScorvexEntryUpload upload = NewUpload(501);
  // Clear() sends the five clears and then inserts the title again.
  upload.Clear();
  const QStringList expected = KClears + QStringList{QStringLiteral("insert scx_entry_info")};
  ASSERT_EQ(TableNames(Server.Posts), expected);
  for (const TPost &post : Server.Posts)
  {
    EXPECT_EQ(post.Path, "/~scorvex/import_vn_data.php");
    EXPECT_EQ(post.ContentType, "application/json; charset=utf-8");
  }
  // The bodies are compared byte for byte, including the escaped quotes of the title.
  EXPECT_EQ(Server.Posts[0].Body,
            "{\"table\": {\"name\":\"scx_entry_info\", \"actions\": [{\"action\":\"clear\"}] }}");
  EXPECT_EQ(
      Server.Posts[5].Body,
      "{\"table\": {\"name\":\"scx_entry_info\", \"fields\": [\"competitiontitle\"], \"actions\": "
      "[{\"action\":\"insert\", \"data\": [{\"competitiontitle\":\"Open \\\"Kampioenschap\\\"\"}]}] }}");
  // Every answer's lines reach the log.
  EXPECT_EQ(Log.count(QStringLiteral("stored")), 6);
}

TEST_F(ScorvexUploadTest, UploadSendsTheEntriesAsJsonWithTheStoredValues)
{
  Seed();
  TScorvexEntryUpload upload = NewUpload(501);
  // After the clears, Upload() sends one insert per table in the reverse order, ending with info:
  // ten posts in all.
  upload.Upload();
  const QStringList expected = KClears + QStringList{QStringLiteral("insert scx_entry_disciplines"),
                                                     QStringLiteral("insert scx_entry_categories"),
                                                     QStringLiteral("insert scx_entry_countries"),
                                                     QStringLiteral("insert scx_entry_participants"),
                                                     QStringLiteral("insert scx_entry_info")};
  ASSERT_EQ(TableNames(Server.Posts), expected);
  // The parts of this command are joined by CR LF, unlike the one-line title command that Clear()
  // sends.
  EXPECT_EQ(Server.Posts[5].Body,
            "{\"table\": {\"name\":\"scx_entry_disciplines\"\r\n"
            ", \"fields\": [\"disciplineid\", \"description\"]\r\n"
            ", \"actions\": [{\"action\":\"insert\", \"data\": [{\"disciplineid\":\"551\", "
            "\"description\":\"Luchtgeweer\"}]}]\r\n"
            " }\r\n}");
  // One category row per class with participants.
  const QJsonObject categories = TableOf(Server.Posts[6].Body);
  // Classes 701 and 702 each hold one participant, giving two category rows.
  EXPECT_EQ(categories.value(QStringLiteral("actions"))
                .toArray()
                .at(0)
                .toObject()
                .value(QStringLiteral("data"))
                .toArray()
                .size(),
            2);

  const QJsonObject countries = TableOf(Server.Posts[7].Body);
  const QJsonObject club = countries.value(QStringLiteral("actions"))
                               .toArray()
                               .at(0)
                               .toObject()
                               .value(QStringLiteral("data"))
                               .toArray()
                               .at(0)
                               .toObject();
  // The countries table carries the club, with the ClubID as text for its id and the club name for
  // its name.
  EXPECT_EQ(club.value(QStringLiteral("countryid")).toString(), QStringLiteral("801"));
  EXPECT_EQ(club.value(QStringLiteral("name")).toString(), KClubName);

  const QJsonObject participants = TableOf(Server.Posts[8].Body);
  QStringList fields;
  for (const QJsonValue &field : participants.value(QStringLiteral("fields")).toArray())
    fields << field.toString();
  // The field list is checked in its exact order.
  EXPECT_EQ(fields.join(u','), QStringLiteral("participantid,givenname,familyname,countryid,disciplineid,"
                                              "categoryid,registerid"));
  const QJsonArray rows = participants.value(QStringLiteral("actions"))
                              .toArray()
                              .at(0)
                              .toObject()
                              .value(QStringLiteral("data"))
                              .toArray();
  ASSERT_EQ(rows.size(), 2);
  const QJsonObject first = rows.at(0).toObject();
  EXPECT_EQ(first.value(QStringLiteral("participantid")).toString(), QStringLiteral("1001"));
  EXPECT_EQ(first.value(QStringLiteral("givenname")).toString(), KFirstName);
  EXPECT_EQ(first.value(QStringLiteral("familyname")).toString(), KLastName);
  EXPECT_EQ(first.value(QStringLiteral("registerid")).toString(), QStringLiteral("12"));
  // Participant 1002 has no register number, which goes out as a JSON null rather than an empty
  // string.
  EXPECT_TRUE(rows.at(1).toObject().value(QStringLiteral("registerid")).isNull());
  // The name's quote and line break are escaped, the "é" goes as UTF-8.
  EXPECT_TRUE(Server.Posts[8].Body.contains("\"de \\\"Snelle\\\"\\nBerg\""));
  EXPECT_TRUE(Server.Posts[8].Body.contains("Andr\xc3\xa9"));
  // The backslash at the end of the club name arrives doubled.
  EXPECT_TRUE(Server.Posts[7].Body.contains("\"SV Test\\\\\""));
}

TEST_F(ScorvexUploadTest, WithoutParticipantsTheInsertsCarryOnlyTheFieldList)
{
  Seed();
  // Competition 502 has no participants; the seeded discipline and classes belong to 501.
  TScorvexEntryUpload upload = NewUpload(502);
  upload.Upload();
  // All ten commands still go out.
  ASSERT_EQ(Server.Posts.size(), 10u);
  EXPECT_EQ(Server.Posts[7].Body, "{\"table\": {\"name\":\"scx_entry_countries\"\r\n"
                                  ", \"fields\": [\"countryid\", \"name\"]\r\n"
                                  " }\r\n}");
  // Posts 5 to 8 are the four table inserts, each holding only its field list; post 9, the title,
  // is not checked here.
  for (size_t i = 5; i < 9; ++i)
    EXPECT_FALSE(TableOf(Server.Posts[i].Body).contains(QStringLiteral("actions")));
}

TEST_F(ScorvexUploadTest, AnErrorAnswerIsLoggedAndTheSequenceGoesOn)
{
  Seed();
  // Index 2 is the third post, the clear of scx_entry_countries, which gets status 500.
  Server.Answer = [](int index) { return index == 2 ? 500 : 200; };
  TScorvexEntryUpload upload = NewUpload(501);
  upload.Upload();
  EXPECT_EQ(Server.Posts.size(), 10u);
  // The log holds the status line after "ERROR", then the lines of the answer's body.
  const qsizetype error = Log.indexOf(QStringLiteral("ERROR HTTP/1.1 500 Internal Server Error:"));
  ASSERT_GE(error, 0) << Log.join(u'|').toStdString();
  EXPECT_EQ(Log.value(error + 1), QStringLiteral("table unknown"));
}

TEST_F(ScorvexUploadTest, DialogShowsTheRunningCommandAndStopsOnARefusedConnection)
{
  Seed();
  ASSERT_TRUE(CompetitionManagement().LoadCompetition(501));
  TfrmExportToScorvexWeb form;
  auto *url = form.findChild<QLineEdit *>(QStringLiteral("edURL"));
  ASSERT_NE(url, nullptr);
  url->setText(Server.URL());
  QStringList shown;
  // Sampled inside each request while the dialog waits for the answer, so shown[i] is the command
  // of post i.
  Server.OnRequest = [&] { shown << form.RunningCommand(); };
  form.findChild<QPushButton *>(QStringLiteral("btnEntriesUpload"))->click();
  EXPECT_EQ(Server.Posts.size(), 10u);
  EXPECT_EQ(shown.value(0), QStringLiteral("clear scx_entry_info"));
  EXPECT_EQ(shown.value(8), QStringLiteral("insert scx_entry_participants"));
  // Once the sequence has ended, the dialog shows no running command.
  EXPECT_TRUE(form.RunningCommand().isEmpty());
  // A loopback http address raises no warning, and no command failed.
  EXPECT_TRUE(Messages.isEmpty()) << Messages.join(u'|').toStdString();

  // A port where nobody listens: the first command fails and the sequence
  // stops with the error box.
  QTcpServer closed;
  // Listening and then closing yields a port that was just free and now refuses connections.
  ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
  const quint16 port = closed.serverPort();
  closed.close();
  url->setText(QStringLiteral("http://127.0.0.1:%1/~scorvex/import_vn_data.php").arg(port));
  form.findChild<QPushButton *>(QStringLiteral("btnEntriesClear"))->click();
  // The whole click gives a single message box.
  ASSERT_EQ(Messages.size(), 1);
  EXPECT_TRUE(Messages[0].contains(QStringLiteral("refused"), Qt::CaseInsensitive))
      << Messages[0].toStdString();
}

TEST_F(ScorvexUploadTest, NamesGoUnencryptedToAnotherHostOnlyWhenConfirmed)
{
  Seed();
  ASSERT_TRUE(CompetitionManagement().LoadCompetition(501));
  TfrmExportToScorvexWeb form;
  // A documentation address: nothing may be sent there without the answer.
  form.findChild<QLineEdit *>(QStringLiteral("edURL"))->setText(QStringLiteral("http://192.0.2.1/x.php"));
  // The warning about the address is answered with No.
  Answer = mrNo;
  form.findChild<QPushButton *>(QStringLiteral("btnEntriesUpload"))->click();
  ASSERT_EQ(Messages.size(), 1);
  // The warning text mentions https.
  EXPECT_TRUE(Messages[0].contains(QStringLiteral("https")));
  // Loopback and https addresses ask nothing.
  form.findChild<QLineEdit *>(QStringLiteral("edURL"))->setText(Server.URL());
  Answer = mrOk;
  form.findChild<QPushButton *>(QStringLiteral("btnEntriesUpload"))->click();
  // Still one message: the loopback address asked nothing.
  EXPECT_EQ(Messages.size(), 1);
  // Ten posts in total shows the declined click sent none.
  EXPECT_EQ(Server.Posts.size(), 10u);
}

TEST(ScorvexCommandTest, ValuesAreEscapedAsJsonRequires)
{
  const struct
  {
    QString Value;
    QString Escaped;
  } cases[] = {
      {QStringLiteral("a\"b"), QStringLiteral("a\\\"b")},
      {QStringLiteral("SV Test\\"), QStringLiteral("SV Test\\\\")},
      {QStringLiteral("a\r\nb\tc"), QStringLiteral("a\\r\\nb\\tc")},
      {QString(QChar(1)), QStringLiteral("\\u0001")},
      {QStringLiteral("\u00e9/<"), QStringLiteral("\u00e9/<")},
  };
  for (const auto &c : cases)
  {
    EXPECT_EQ(TScorvexEntryUpload::EscapeValue(c.Value), c.Escaped);
    // A title command built from each value must parse back to the same value.
    const QString command = TScorvexEntryUpload::TitleCommand(c.Value);
    const QJsonObject table = TableOf(command.toUtf8());
    EXPECT_EQ(table.value(QStringLiteral("actions"))
                  .toArray()
                  .at(0)
                  .toObject()
                  .value(QStringLiteral("data"))
                  .toArray()
                  .at(0)
                  .toObject()
                  .value(QStringLiteral("competitiontitle"))
                  .toString(),
              c.Value);
  }
}

} // namespace scorvex_upload_test
