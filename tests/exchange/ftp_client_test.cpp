// The FTP client of the live web upload and the FTP folder chooser against
// a real FTP server on the loopback address: listings, folders with blanks
// and quotes, links, renames, stores, and the chooser's tree and actions.

#include <gtest/gtest.h>

#include "app/message_boxes.h"
#include "exchange/ftp_certificate_trust.h"
#include "exchange/ftp_client.h"
#include "exchange/ui/choose_ftp_directory_form.h"
#include "ftp_test_server.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>

#include <functional>

namespace ftp_client_test
{

namespace
{

// Checks the LIST line parser and the reply and path helpers without a server. Each case gives one
// raw line and the result ParseListLine must return. An accepted line's name keeps its inner
// quotes and any trailing blank, and a link carries its target apart from its name. "total", ".",
// ".." and the empty line must be rejected.
TEST(FtpListing, UnixLinesAndReplies)
{
  struct TCase
  {
    QString Line;
    // The return value expected from the parser; when false, Name, Kind and Target are not
    // compared.
    bool Entry;
    QString Name;
    TFtpListEntry::TKind Kind;
    // Expected link target; empty for every kind that is not a link.
    QString Target;
  };
  const std::vector<TCase> cases = {
      {"drwxr-xr-x   2 owner    group        4096 Mar 05 12:01 site", true, "site",
       TFtpListEntry::fkDirectory, ""},
      {"-rw-r--r--   1 owner    group         120 Jan 1  2023 index.html", true, "index.html",
       TFtpListEntry::fkFile, ""},
      {"drwxr-xr-x   2 owner    group        4096 Mar 05 12:01 my \"best\" site ", true, "my \"best\" site ",
       TFtpListEntry::fkDirectory, ""},
      {"lrwxrwxrwx   1 owner    group          12 Mar 05 12:01 now -> ../site/live", true, "now",
       TFtpListEntry::fkSymbolicLink, "../site/live"},
      // Without a group column.
      {"drwxr-xr-x 3 ftp 512 Feb 29 2024 old", true, "old", TFtpListEntry::fkDirectory, ""},
      {"total 12", false, "", TFtpListEntry::fkFile, ""},
      {"drwxr-xr-x   2 owner    group        4096 Mar 05 12:01 .", false, "", TFtpListEntry::fkFile, ""},
      {"drwxr-xr-x   2 owner    group        4096 Mar 05 12:01 ..", false, "", TFtpListEntry::fkFile, ""},
      {"", false, "", TFtpListEntry::fkFile, ""},
  };
  for (const TCase &c : cases)
  {
    SCOPED_TRACE(c.Line.toStdString());
    TFtpListEntry entry;
    // ASSERT ends this case at a wrong accept or reject, so the fields of a line that should have
    // been skipped are never read.
    ASSERT_EQ(TFtpClient::ParseListLine(c.Line, entry), c.Entry);
    if (!c.Entry)
      continue;
    EXPECT_EQ(entry.Name, c.Name);
    EXPECT_EQ(entry.Kind, c.Kind);
    EXPECT_EQ(entry.LinkTarget, c.Target);
  }

  // A 257 reply is expected to yield the quoted path, with a doubled quote inside it standing for
  // one quote: "/a ""b""" gives /a "b".
  EXPECT_EQ(TFtpClient::ParsePwdReply("257 \"/site/live\" is the current directory."), "/site/live");
  EXPECT_EQ(TFtpClient::ParsePwdReply("257 \"/a \"\"b\"\"\" is current"), "/a \"b\"");
  // JoinPath: a relative part is appended, ".." drops the last folder and a trailing slash is
  // dropped ("/site/live" plus "../old/" gives "/site/old"), an absolute part replaces the base,
  // and ".." at the root stays "/".
  EXPECT_EQ(TFtpClient::JoinPath("/site", "live"), "/site/live");
  EXPECT_EQ(TFtpClient::JoinPath("/site/live", "../old/"), "/site/old");
  EXPECT_EQ(TFtpClient::JoinPath("/site", "/other"), "/other");
  EXPECT_EQ(TFtpClient::JoinPath("/", ".."), "/");
}

// The same checks for DOS/IIS LIST lines and for MLSD facts lines, where the name follows the "; "
// after the facts and fact names match in any case.
TEST(FtpListing, DosAndMlsdLines)
{
  struct TCase
  {
    // Picks the parser: ParseMlsdLine when true, ParseListLine otherwise.
    bool Mlsd;
    QString Line;
    bool Entry;
    QString Name;
    TFtpListEntry::TKind Kind;
    QString Target;
  };
  const std::vector<TCase> cases = {
      // DOS/IIS: 12 hours with AM/PM, or 24 hours; two or four year digits.
      {false, "12-13-26  08:15PM       <DIR>          site", true, "site", TFtpListEntry::fkDirectory, ""},
      {false, "12-13-26  08:15PM                 1234 index.html", true, "index.html", TFtpListEntry::fkFile,
       ""},
      {false, "05-18-2024  14:00       <DIR>          my \"best\" site", true, "my \"best\" site",
       TFtpListEntry::fkDirectory, ""},
      {false, "05-18-24  09:01AM       <DIR>          .", false, "", TFtpListEntry::fkFile, ""},
      {true, "type=dir;modify=20240518120000;perm=flcdmpe; site", true, "site", TFtpListEntry::fkDirectory,
       ""},
      {true, "type=file;size=12;modify=20240518120000; index.html", true, "index.html", TFtpListEntry::fkFile,
       ""},
      {true, "Type=Dir;Modify=20240518120000; with blanks ", true, "with blanks ", TFtpListEntry::fkDirectory,
       ""},
      {true, "type=OS.unix=slink:/site/live;perm=r; now", true, "now", TFtpListEntry::fkSymbolicLink,
       "/site/live"},
      {true, "type=cdir;perm=el; /site", false, "", TFtpListEntry::fkFile, ""},
      {true, "type=pdir;perm=el; ..", false, "", TFtpListEntry::fkFile, ""},
      {true, "", false, "", TFtpListEntry::fkFile, ""},
  };
  for (const TCase &c : cases)
  {
    SCOPED_TRACE(c.Line.toStdString());
    TFtpListEntry entry;
    // The current and parent entries of MLSD (type=cdir, type=pdir) are rejected like "." and
    // "..".
    ASSERT_EQ(c.Mlsd ? TFtpClient::ParseMlsdLine(c.Line, entry) : TFtpClient::ParseListLine(c.Line, entry),
              c.Entry);
    if (!c.Entry)
      continue;
    EXPECT_EQ(entry.Name, c.Name);
    EXPECT_EQ(entry.Kind, c.Kind);
    EXPECT_EQ(entry.LinkTarget, c.Target);
  }
  // Only an MLST line inside the 211 feature block counts: the word in the 220 banner of the
  // second reply does not, nor does a 500 refusal of FEAT.
  EXPECT_TRUE(TFtpClient::FeaturesOfferMlsd("220 hello\r\n211-Features supported:\r\n MDTM\r\n "
                                            "MLST type*;perm*;size*;modify*;\r\n UTF8\r\n211 End FEAT.\r\n"));
  EXPECT_FALSE(
      TFtpClient::FeaturesOfferMlsd("220 MLST banner\r\n211-Features:\r\n MDTM\r\n SIZE\r\n211 End\r\n"));
  EXPECT_FALSE(TFtpClient::FeaturesOfferMlsd("500 FEAT not understood\r\n"));
}

// Gives each test a freshly started server with its own root folder and a local temporary folder
// for the files to upload.
class FtpServerTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    FServer.Start();
    // LocalFile writes into FLocal, so a folder that could not be made ends the test here.
    ASSERT_TRUE(FLocal.isValid());
  }

  // Settings for the test server's address and user; another password gives the failing login
  // case.
  TFtpSettings Settings(const QString &password = QLatin1String(TFtpTestServer::KPassword)) const
  {
    TFtpSettings settings;
    settings.Host = FServer.Host();
    settings.UserName = QLatin1String(TFtpTestServer::KUser);
    settings.Password = password;
    return settings;
  }

  // Writes the bytes to a local file and returns its path for Store. EXPECT, not ASSERT, because
  // ASSERT macros only work in functions that return void.
  QString LocalFile(const QString &name, const QByteArray &bytes)
  {
    const QString path = FLocal.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
  }

  // Makes the folders straight in the server's root on disk, parents included, without going
  // through the FTP client.
  void Mkdir(const QString &path) { ASSERT_TRUE(QDir().mkpath(FServer.Root() + u'/' + path)); }

  TFtpTestServer FServer;
  QTemporaryDir FLocal;
};

TEST_F(FtpServerTest, FoldersFilesAndOddNames)
{
  Mkdir("site/live");
  // "now" links to a folder and "file-link" to a path that is not a folder, so the listing must
  // tell the two kinds of link apart.
  ASSERT_TRUE(QFile::link("site/live", FServer.Root() + "/now"));
  ASSERT_TRUE(QFile::link("site/live/x.js", FServer.Root() + "/file-link"));
  TFtpClient client(Settings());
  client.Connect();
  EXPECT_TRUE(client.Connected());
  EXPECT_EQ(client.Pwd(), "/");

  // Each default in value() below is a kind other than the expected one, so a name missing from
  // the listing fails instead of passing.
  QMap<QString, TFtpListEntry::TKind> kinds;
  for (const TFtpListEntry &entry : client.List())
    kinds[entry.Name] = entry.Kind;
  EXPECT_EQ(kinds.value("site", TFtpListEntry::fkFile), TFtpListEntry::fkDirectory);
  EXPECT_EQ(kinds.value("now", TFtpListEntry::fkFile), TFtpListEntry::fkSymbolicLinkDirectory);
  EXPECT_EQ(kinds.value("file-link", TFtpListEntry::fkDirectory), TFtpListEntry::fkSymbolicLink);

  // A name with blanks and quotes stays one name all the way.
  const QString odd = QStringLiteral("my \"best\" site 2");
  // An absolute path; the server's folder must have exactly this name, blanks and quotes included.
  client.MakeDir("/site/" + odd);
  EXPECT_TRUE(QFileInfo(FServer.Root() + "/site/" + odd).isDir());
  client.ChangeDir("/site/" + odd);
  EXPECT_EQ(client.Pwd(), "/site/" + odd);
  // The relative names are stored under the current folder; "img" does not exist yet and must be
  // there afterwards. The bytes hold a NUL and a CR LF, so they must arrive unchanged.
  client.Store(LocalFile("a.js", "a(1)\r\n"), "a b.js");
  client.Store(LocalFile("g.gif", QByteArray("GIF89a\0\x01", 8)), "img/g.gif");
  EXPECT_EQ(FServer.Read("site/" + odd + "/a b.js"), "a(1)\r\n");
  EXPECT_EQ(FServer.Read("site/" + odd + "/img/g.gif"), QByteArray("GIF89a\0\x01", 8));
  // A stored file is replaced as a whole.
  client.Store(LocalFile("a.js", "b"), "a b.js");
  EXPECT_EQ(FServer.Read("site/" + odd + "/a b.js"), "b");

  // ".." from "/site/<odd>" must give "/site".
  client.ChangeDir("..");
  EXPECT_EQ(client.Pwd(), "/site");
  // The folder moves with its contents: its "img" subfolder is found under the new name.
  client.Rename("/site/" + odd, "/site/renamed");
  EXPECT_TRUE(QFileInfo(FServer.Root() + "/site/renamed/img").isDir());
  // Made by a relative name and removed by its absolute one.
  client.MakeDir("empty");
  client.RemoveDir("/site/empty");
  EXPECT_FALSE(QFileInfo::exists(FServer.Root() + "/site/empty"));

  // Errors of the server are raised; a line break never reaches it.
  EXPECT_THROW(client.ChangeDir("/absent"), EFtpError);
  // Sent raw, the line break would start a second command that deletes the file; the call must
  // fail and the file must keep its content.
  EXPECT_THROW(client.MakeDir("x\r\nDELE /site/renamed/a b.js"), EFtpError);
  EXPECT_EQ(FServer.Read("site/renamed/a b.js"), "b");
}

// A cancel ends the request under way with EFtpCancelled, a connect as
// well as a transfer; the client connects afresh for the next one.
TEST_F(FtpServerTest, ACancelEndsTheRequestUnderWay)
{
  // Cancelled is asked during a request; true ends that request.
  TFtpClient client(Settings());
  bool cancel = true;
  client.Cancelled = [&cancel] { return cancel; };
  EXPECT_THROW(client.Connect(), EFtpCancelled);
  EXPECT_FALSE(client.Connected());
  cancel = false;
  client.Connect();
  ASSERT_TRUE(client.Connected());

  // Asked again and again while the file travels; the second time says stop.
  int asked = 0;
  // The first call answers false and the second true; asked staying at 2 shows that the client
  // stops asking once told to stop.
  client.Cancelled = [&asked] { return ++asked > 1; };
  // 8 << 20 is 8,388,608 bytes, enough for the client to ask more than once while the file
  // travels.
  const QByteArray large(8 << 20, 'x');
  EXPECT_THROW(client.Store(LocalFile("large.bin", large), "large.bin"), EFtpCancelled);
  EXPECT_EQ(asked, 2);
  EXPECT_FALSE(client.Connected());
  // The server's copy must differ from the whole file after the cancel.
  EXPECT_NE(FServer.Read("large.bin"), large);

  // Without a callback nothing is cancelled; the cancel dropped the connection, so Connect comes
  // first.
  client.Cancelled = nullptr;
  client.Connect();
  client.Store(LocalFile("small.js", "s"), "small.js");
  EXPECT_EQ(FServer.Read("small.js"), "s");
}

TEST_F(FtpServerTest, WrongPasswordIsALoginErrorWithoutThePassword)
{
  TFtpClient client(Settings("Verkeerd-wachtwoord"));
  try
  {
    client.Connect();
    FAIL() << "connected with a wrong password";
  }
  catch (const EFtpLoginError &e)
  {
    // The failure text must not echo the password that was given.
    EXPECT_FALSE(e.Message().contains("Verkeerd")) << e.Message().toStdString();
  }
  EXPECT_FALSE(client.Connected());

  // With the server stopped the connect is refused; only the base EFtpError is expected here, not
  // a login error.
  FServer.Stop();
  TFtpClient refused(Settings());
  EXPECT_THROW(refused.Connect(), EFtpError);
  // A setting that is not a host name goes nowhere.
  TFtpSettings other = Settings();
  // A value with a user part and a path must fail rather than reach some host.
  other.Host = "user@127.0.0.1/x";
  EXPECT_THROW(TFtpClient(other).Connect(), EFtpError);
}

// A server that offers TLS is spoken to in TLS only, and its certificate
// is checked: a self-signed one ends the connect instead of falling back
// to plain FTP.
TEST(FtpTls, AnUntrustedCertificateIsRefused)
{
  QTemporaryDir folder;
  const QString pem = folder.filePath("server.pem");
  QProcess openssl;
  // A self-signed key and certificate, valid for two days, written into one PEM file as Start
  // needs it.
  openssl.start("openssl", {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-subj",
                            "/CN=127.0.0.1", "-keyout", pem, "-out", pem});
  ASSERT_TRUE(openssl.waitForFinished(60000));
  ASSERT_EQ(openssl.exitCode(), 0);
  TFtpTestServer server;
  server.Start(pem);
  TFtpSettings settings;
  settings.Host = server.Host();
  settings.UserName = QLatin1String(TFtpTestServer::KUser);
  settings.Password = QLatin1String(TFtpTestServer::KPassword);
  TFtpClient client(settings);
  try
  {
    client.Connect();
    FAIL() << "connected to a server with an untrusted certificate";
  }
  catch (const EFtpError &e)
  {
    // The failure must name the certificate as the cause, in any case.
    EXPECT_TRUE(e.Message().contains("certificate", Qt::CaseInsensitive)) << e.Message().toStdString();
  }
  EXPECT_FALSE(client.Connected());
}

// An untrusted certificate is described (host, fingerprint, validity) from
// a connection that never logs in; trusted for the host (kept in the local
// settings) its key is pinned and the server is spoken to in TLS. Another
// key for the same host is refused again.
TEST(FtpTls, AnUntrustedCertificateCanBeTrustedForItsHost)
{
  QTemporaryDir folder;
  // Returns the PEM path and the SHA-256 fingerprint that openssl prints, taken as the part after
  // its first '='.
  const auto makeCertificate = [&folder](const QString &name)
  {
    const QString pem = folder.filePath(name);
    QProcess openssl;
    openssl.start("openssl", {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-subj",
                              "/CN=vinter-test", "-keyout", pem, "-out", pem});
    EXPECT_TRUE(openssl.waitForFinished(60000));
    EXPECT_EQ(openssl.exitCode(), 0);
    QProcess fingerprint;
    fingerprint.start("openssl", {"x509", "-in", pem, "-noout", "-fingerprint", "-sha256"});
    EXPECT_TRUE(fingerprint.waitForFinished(60000));
    return std::make_pair(pem,
                          QString::fromLatin1(fingerprint.readAllStandardOutput()).trimmed().section('=', 1));
  };
  const auto [pem, fingerprint] = makeCertificate("server.pem");
  // A second key and certificate with the same subject, for the server that must not be trusted
  // later.
  const auto [otherPem, otherFingerprint] = makeCertificate("other.pem");
  ASSERT_FALSE(fingerprint.isEmpty());

  TFtpTestServer server;
  ASSERT_TRUE(QDir().mkpath(server.Root() + "/pub/live"));
  server.Start(pem);
  TFtpSettings settings;
  settings.Host = server.Host();
  settings.UserName = QLatin1String(TFtpTestServer::KUser);
  settings.Password = QLatin1String(TFtpTestServer::KPassword);
  // The test relies on no pin being kept yet for this host in the local settings.
  EXPECT_TRUE(TrustedFtpKeyPin(settings.Host).isEmpty());

  TFtpCertificate shown;
  try
  {
    // The failed connect carries the certificate description in the exception.
    TFtpClient(settings).Connect();
    FAIL() << "connected to a server with an untrusted certificate";
  }
  catch (const EFtpUntrustedCertificate &e)
  {
    shown = e.Certificate;
  }
  EXPECT_EQ(shown.Host, settings.Host);
  EXPECT_EQ(shown.Fingerprint, fingerprint);
  EXPECT_TRUE(shown.Subject.contains("vinter-test")) << shown.Subject.toStdString();
  // Two days are 172,800 seconds; up to a minute either way is allowed.
  EXPECT_NEAR(shown.ValidFrom.secsTo(shown.ValidTo), 2 * 24 * 3600, 60);
  EXPECT_TRUE(shown.PublicKeyPin.startsWith("sha256//"));
  // The question must hold the host, the fingerprint and the end date in local time as dd-MM-yyyy.
  const QString question = FtpCertificateQuestion(shown);
  for (const QString &part : {settings.Host, fingerprint, shown.ValidTo.toLocalTime().toString("dd-MM-yyyy")})
    EXPECT_TRUE(question.contains(part)) << part.toStdString();

  // The chooser asks; No keeps the host untrusted, Yes trusts it. (The
  // test server's TLS data connections do not work with this libcurl, so a
  // listing may still fail after the trusted login; the login is checked
  // below without one.)
  QStringList questions;
  // Read by the handler at each question, so changing it later changes the next answer.
  int answer = mrNo;
  // The previous handler is returned and put back by the guard, also when a check fails.
  const auto previous = SetMessageBoxHandler(
      [&](const TMessageBoxRequest &request)
      {
        questions << request.Text;
        return answer;
      });
  const auto restore = qScopeGuard([&previous] { SetMessageBoxHandler(previous); });
  {
    TfrmChooseFTPDirectory form;
    // Answered No, Prepare lets the untrusted certificate through as its error and keeps no pin.
    EXPECT_THROW(form.Prepare(settings, "/pub/"), EFtpUntrustedCertificate);
  }
  ASSERT_EQ(questions.size(), 1);
  EXPECT_TRUE(questions.first().contains(fingerprint));
  EXPECT_TRUE(TrustedFtpKeyPin(settings.Host).isEmpty());
  // Any other EFtpError is ignored here; only a certificate that is still untrusted fails the
  // test.
  const auto prepare = [&settings]
  {
    TfrmChooseFTPDirectory form;
    try
    {
      form.Prepare(settings, "/pub/");
    }
    catch (const EFtpUntrustedCertificate &)
    {
      ADD_FAILURE() << "the certificate is still not trusted";
    }
    catch (const EFtpError &)
    {
    }
  };
  // Answered Yes, the question is asked once more and the key pin shown earlier is kept for the
  // host.
  answer = mrYes;
  prepare();
  EXPECT_EQ(questions.size(), 2);
  EXPECT_EQ(TrustedFtpKeyPin(settings.Host), shown.PublicKeyPin);
  // Trusted now: no question.
  prepare();
  EXPECT_EQ(questions.size(), 2);
  // The pinned key logs in over TLS and changes folders.
  settings.PinnedPublicKey = TrustedFtpKeyPin(settings.Host);
  TFtpClient pinned(settings);
  pinned.Connect();
  EXPECT_TRUE(pinned.Connected());
  pinned.ChangeDir("/pub/live");
  EXPECT_EQ(pinned.Pwd(), "/pub/live");
  pinned.Disconnect();

  // The same host with another key is not the server that was trusted.
  server.Start(otherPem);
  // Start restarted the server on the same port with the other key, so the host string still
  // matches the pin but the key does not.
  try
  {
    TFtpClient(settings).Connect();
    FAIL() << "connected to a server whose key was not trusted";
  }
  catch (const EFtpUntrustedCertificate &e)
  {
    // The exception describes the new key, not the trusted one.
    EXPECT_EQ(e.Certificate.Fingerprint, otherFingerprint);
  }
}

// The same folders read from servers that list in each style: MLSD where
// the server offers it, LIST in the Unix or the DOS/IIS style otherwise;
// the chooser sees the folders and picks the next free "new" name.
TEST(FtpListingStyles, EveryStyleShowsTheFolders)
{
  // Every question the chooser asks is answered Yes.
  const auto previous = SetMessageBoxHandler([](const TMessageBoxRequest &) { return mrYes; });
  const auto restore = qScopeGuard([&previous] { SetMessageBoxHandler(previous); });
  // A fresh server and root folder for each style; the trace shows the style's number when a check
  // fails.
  for (const TFtpTestServer::TStyle style :
       {TFtpTestServer::lsUnix, TFtpTestServer::lsMlsd, TFtpTestServer::lsDos})
  {
    SCOPED_TRACE(static_cast<int>(style));
    TFtpTestServer server;
    // With "new" and "new1" taken, the chooser's next free name is "new2".
    for (const char *folder : {"site/new", "site/new1", "with blanks"})
      ASSERT_TRUE(QDir().mkpath(server.Root() + u'/' + QLatin1String(folder)));
    {
      QFile file(server.Root() + "/index.html");
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
      file.write("<html/>");
    }
    server.Start(QString(), style);
    TFtpSettings settings;
    settings.Host = server.Host();
    settings.UserName = QLatin1String(TFtpTestServer::KUser);
    settings.Password = QLatin1String(TFtpTestServer::KPassword);
    TFtpClient client(settings);
    client.Connect();
    // The client uses MLSD only when the server offers it, that is only for the MLSD style.
    EXPECT_EQ(client.UsesMlsd(), style == TFtpTestServer::lsMlsd);
    QStringList listed;
    for (const TFtpListEntry &entry : client.List())
      listed << entry.Name + (entry.Kind == TFtpListEntry::fkDirectory ? "/" : "");
    listed.sort();
    EXPECT_EQ(listed, (QStringList{"index.html", "site/", "with blanks/"}));

    TfrmChooseFTPDirectory form;
    form.Prepare(settings, "/site/");
    EXPECT_NE(form.FindPath("/with blanks/"), nullptr);
    // The new folder is made under the selected "/site/" and becomes the chosen path.
    form.actMakeNewDirectoryExecute();
    EXPECT_TRUE(QFileInfo(server.Root() + "/site/new2").isDir());
    EXPECT_EQ(form.ChosenPath(), "/site/new2/");
  }
}

// Sends each question box to a handler that records its text and returns Answer.
class FtpChooserTest : public FtpServerTest
{
protected:
  void SetUp() override
  {
    FtpServerTest::SetUp();
    FPrevious = SetMessageBoxHandler(
        [this](const TMessageBoxRequest &request)
        {
          Questions << request.Text;
          return Answer;
        });
  }
  // Puts back the handler that SetUp replaced.
  void TearDown() override { SetMessageBoxHandler(FPrevious); }

  // Sorted labels of the node's direct children; a null node gives an empty list.
  static QStringList Children(QTreeWidgetItem *node)
  {
    QStringList names;
    for (int i = 0; node && i < node->childCount(); ++i)
      names << node->child(i)->text(0);
    names.sort();
    return names;
  }

  QStringList Questions;
  // Yes unless a test sets it otherwise before an action.
  int Answer = mrYes;
  TMessageBoxHandler FPrevious;
};

TEST_F(FtpChooserTest, TreeActionsAndTheChosenPath)
{
  Mkdir("site/old");
  Mkdir("site/new");
  Mkdir("site/new1");
  Mkdir("site/with \"quotes\" and blanks");
  Mkdir("other");
  // A link in the root to a folder under "/site".
  ASSERT_TRUE(QFile::link("site/new1", FServer.Root() + "/to-new1"));

  TfrmChooseFTPDirectory form;
  form.Prepare(Settings(), "/site/");
  QTreeWidget *tree = form.Tree();
  QTreeWidgetItem *root = tree->topLevelItem(0);
  ASSERT_NE(root, nullptr);
  // The top item stands for the server's root.
  EXPECT_EQ(root->text(0), "server");
  EXPECT_EQ(Children(root), (QStringList{"other", "site", "to-new1"}));
  // A link to a folder can be opened.
  EXPECT_EQ(form.FindPath("/to-new1/")->childIndicatorPolicy(), QTreeWidgetItem::ShowIndicator);
  QTreeWidgetItem *site = form.FindPath("/site/");
  ASSERT_NE(site, nullptr);
  // Prepare selects the starting path and loads the children on the way to it.
  EXPECT_EQ(tree->currentItem(), site);
  EXPECT_EQ(Children(site), (QStringList{"new", "new1", "old", "with \"quotes\" and blanks"}));
  EXPECT_EQ(form.ChosenPath(), "/site/");

  // The next free "new" name.
  form.actMakeNewDirectoryExecute();
  EXPECT_TRUE(QFileInfo(FServer.Root() + "/site/new2").isDir());
  EXPECT_EQ(form.ChosenPath(), "/site/new2/");

  // Remove asks first; No keeps the folder.
  form.SelectPath("/site/with \"quotes\" and blanks/");
  EXPECT_EQ(form.ChosenPath(), "/site/with \"quotes\" and blanks/");
  Answer = mrNo;
  // No: the question is asked but the folder stays on the server.
  form.actRemoveDirectoryExecute();
  ASSERT_EQ(Questions.size(), 1);
  // The path is shown between quotes with its own quotes left as they are.
  EXPECT_EQ(Questions.last(), "Zeker weten dat onderstaande map van de server verwijderd moet worden?\n\n"
                              "\"/site/with \"quotes\" and blanks/\"");
  EXPECT_TRUE(QFileInfo(FServer.Root() + "/site/with \"quotes\" and blanks").isDir());
  Answer = mrYes;
  form.actRemoveDirectoryExecute();
  // The tree drops the removed folder too, as the children of "/site/" show.
  EXPECT_FALSE(QFileInfo::exists(FServer.Root() + "/site/with \"quotes\" and blanks"));
  EXPECT_EQ(Children(form.FindPath("/site/")), (QStringList{"new", "new1", "new2", "old"}));

  // Rename by editing the label: No gives the label back, Yes renames.
  QTreeWidgetItem *old = form.FindPath("/site/old/");
  ASSERT_NE(old, nullptr);
  Answer = mrNo;
  // Editing a label asks for the rename; processEvents lets the form handle the edit before the
  // checks.
  old->setText(0, "live");
  QCoreApplication::processEvents();
  EXPECT_EQ(Questions.last(), "Zeker weten dat onderstaande map op de server hernoemd moet worden?\n\n"
                              "van \"/site/old/\"\n\nnaar \"/site/live/\"");
  // After No the label reads "old" again.
  EXPECT_EQ(form.FindPath("/site/old/")->text(0), "old");
  EXPECT_TRUE(QFileInfo(FServer.Root() + "/site/old").isDir());
  Answer = mrYes;
  form.FindPath("/site/old/")->setText(0, "live");
  QCoreApplication::processEvents();
  EXPECT_TRUE(QFileInfo(FServer.Root() + "/site/live").isDir());
  // After Yes the chosen path follows the renamed folder.
  EXPECT_EQ(form.ChosenPath(), "/site/live/");

  // A link is followed by a double click.
  QTreeWidgetItem *link = form.FindPath("/to-new1/");
  ASSERT_NE(link, nullptr);
  tree->setCurrentItem(link);
  // A double click on a link selects the folder it points to.
  form.tvFTPDblClick();
  EXPECT_EQ(form.ChosenPath(), "/site/new1/");
}

TEST_F(FtpChooserTest, OkReturnsTheSelectedPath)
{
  Mkdir("pub/live");
  QString chosen;
  // Waits for the modal chooser by trying again every 10 ms, then selects a path and presses OK.
  // The function refers to itself by reference, which holds as long as ChooseFTPDirectory runs
  // below.
  std::function<void()> answer = [&answer]
  {
    auto *form = qobject_cast<TfrmChooseFTPDirectory *>(QApplication::activeModalWidget());
    if (!form)
    {
      QTimer::singleShot(10, answer);
      return;
    }
    form->SelectPath("/pub/live/");
    form->findChild<QPushButton *>("btnOk")->click();
  };
  // Runs once the event loop is turning, that is after the modal dialog has started.
  QTimer::singleShot(0, answer);
  // True and the selected path once OK is pressed.
  EXPECT_TRUE(TfrmChooseFTPDirectory::ChooseFTPDirectory(Settings(), "/pub/", chosen));
  EXPECT_EQ(chosen, "/pub/live/");
}

} // namespace

} // namespace ftp_client_test
