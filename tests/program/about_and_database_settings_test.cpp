#include <gtest/gtest.h>

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTemporaryDir>

#include "app/database.h"
#include "app/ini_file.h"
#include "app/ui/database_settings_form.h"
#include "app/ui/info_form.h"
#include "main_window_fixture.h"

namespace about_and_database_settings_test
{

namespace
{
QString LabelText(const QWidget &form, const char *name)
{
  const auto *label = form.findChild<QLabel *>(QLatin1String(name));
  return label ? label->text() : QStringLiteral("<missing>");
}

// Shows the about box and reads it while it is open.
QStringList AboutBoxTexts()
{
  QStringList texts;
  TModalAnswers<TfrmInfo> answers({[&texts](TfrmInfo &form)
                                   {
                                     texts << form.windowTitle() << LabelText(form, "stTitle")
                                           << LabelText(form, "lblDatabaseVersion")
                                           << LabelText(form, "stDatabaseVersion");
                                     form.findChild<QPushButton *>(QStringLiteral("btnOk"))->click();
                                   }});
  TfrmInfo::Execute();
  EXPECT_EQ(answers.Answered(), 1);
  return texts;
}
} // namespace

TEST_F(MainWindowTest, AboutBoxShowsTheSchemaVersionWithAPointWhatTheLocale)
{
  UseTemplateDatabase();
  const QLocale previous;
  QLocale::setDefault(QLocale(QLocale::Dutch, QLocale::Netherlands));
  ASSERT_TRUE(VnDatabase().Connect(false));
  const QStringList texts = AboutBoxTexts();
  QLocale::setDefault(previous);
  EXPECT_EQ(texts, (QStringList{QStringLiteral("Informatie"), QStringLiteral("Vinter versie 1.1z"),
                                QStringLiteral("Database versie"), QStringLiteral("5.8")}));
}

TEST_F(MainWindowTest, AboutBoxWithoutConnectionLeavesTheVersionEmpty)
{
  UseTemplateDatabase();
  ASSERT_FALSE(VnDatabase().IsConnected());
  const QStringList texts = AboutBoxTexts();
  ASSERT_EQ(texts.size(), 4);
  EXPECT_EQ(texts[1], QStringLiteral("Vinter versie 1.1z"));
  EXPECT_EQ(texts[3], QString());
}

class DatabaseSettingsTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    ASSERT_TRUE(FDir.isValid());
    IniFileName = FDir.filePath(QStringLiteral("vinter.ini"));
  }

  void WriteIni(const QString &serverName, const QString &databaseName)
  {
    QFile file(IniFileName);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(QStringLiteral("[Database]\r\nLayerName=UIB\r\nServerName=%1\r\nDatabaseName=%2\r\n"
                              "Password=secret\r\n")
                   .arg(serverName, databaseName)
                   .toUtf8());
  }

  QString Read(const QString &key) const
  {
    return TIniFile(IniFileName).ReadString(QStringLiteral("Database"), key, QStringLiteral("<absent>"));
  }

  std::unique_ptr<TfrmDatabaseSettings> Open(const QStringList &network = {})
  {
    auto form = std::make_unique<TfrmDatabaseSettings>(IniFileName, ProgramFiles);
    form->FillServerList(QStringLiteral("thisbox"), network);
    form->LoadSettings();
    return form;
  }

  static QComboBox *Server(QWidget &form)
  {
    return form.findChild<QComboBox *>(QStringLiteral("cbServerName"));
  }
  static QLineEdit *Edit(QWidget &form, const char *name)
  {
    return form.findChild<QLineEdit *>(QLatin1String(name));
  }

  QString IniFileName;
  const QString ProgramFiles = QStringLiteral("/opt/corvane");

private:
  QTemporaryDir FDir;
};

// The server list starts with "< None >" and the local computer, wherever the
// network reported it.
TEST_F(DatabaseSettingsTest, ServerListHeadsWithNoneAndTheLocalComputer)
{
  WriteIni(QString(), QString());
  auto form = Open({QStringLiteral("alpha"), QStringLiteral("thisbox"), QStringLiteral("beta")});
  QStringList items;
  for (int i = 0; i < Server(*form)->count(); ++i)
    items << Server(*form)->itemText(i);
  EXPECT_EQ(items, (QStringList{QStringLiteral("< None >"), QStringLiteral("thisbox"),
                                QStringLiteral("alpha"), QStringLiteral("beta")}));
  EXPECT_EQ(Server(*form)->currentText(), QStringLiteral("< None >"));
}

TEST_F(DatabaseSettingsTest, ServerAndPortAreSplitAndJoined)
{
  struct TCase
  {
    QString Ini;
    QString Server;
    QString Port;
    QString TypedPort;
    QString Saved;
  };
  const TCase cases[] = {
      // A port cleared: the server alone.
      {QStringLiteral("dbhost/3050"), QStringLiteral("dbhost"), QStringLiteral("3050"), QString(),
       QStringLiteral("dbhost")},
      {QStringLiteral("dbhost/3050"), QStringLiteral("dbhost"), QStringLiteral("3050"),
       QStringLiteral("3051"), QStringLiteral("dbhost/3051")},
      // The local computer is selected, not inserted again.
      {QStringLiteral("thisbox/3050"), QStringLiteral("thisbox"), QStringLiteral("3050"),
       QStringLiteral("3050"), QStringLiteral("thisbox/3050")},
      // No server: a port typed is not written.
      {QString(), QStringLiteral("< None >"), QString(), QStringLiteral("3050"), QString()},
      {QStringLiteral("dbhost"), QStringLiteral("dbhost"), QString(), QString(), QStringLiteral("dbhost")},
  };
  for (const TCase &c : cases)
  {
    SCOPED_TRACE(c.Ini.toStdString() + " -> " + c.Saved.toStdString());
    WriteIni(c.Ini, QStringLiteral("/data/x.fdb"));
    auto form = Open();
    EXPECT_EQ(Server(*form)->currentText(), c.Server);
    EXPECT_EQ(Edit(*form, "edServerPort")->text(), c.Port);
    EXPECT_EQ(Server(*form)->findText(c.Server), Server(*form)->currentIndex());
    EXPECT_EQ(Server(*form)->count(), c.Server == QStringLiteral("dbhost") ? 3 : 2);
    Edit(*form, "edServerPort")->setText(c.TypedPort);
    form->SaveSettings();
    EXPECT_EQ(Read(QStringLiteral("ServerName")), c.Saved);
    // Other keys of the section stay.
    EXPECT_EQ(Read(QStringLiteral("LayerName")), QStringLiteral("UIB"));
    EXPECT_EQ(Read(QStringLiteral("Password")), QStringLiteral("secret"));
  }
}

TEST_F(DatabaseSettingsTest, PlaceholderIsShownExpandedAndSavedBack)
{
  WriteIni(QStringLiteral("dbhost/3050"), QStringLiteral("<ProgramFiles>/Vinter/data.fdb"));
  auto form = Open();
  EXPECT_EQ(Edit(*form, "feDatabaseName")->text(), QStringLiteral("/opt/corvane/Vinter/data.fdb"));
  form->SaveSettings();
  EXPECT_EQ(Read(QStringLiteral("DatabaseName")), QStringLiteral("<programfiles>/Vinter/data.fdb"));

  // Without the placeholder in the ini, a name is saved as typed.
  WriteIni(QStringLiteral("dbhost/3050"), QStringLiteral("/srv/a.fdb"));
  form = Open();
  Edit(*form, "feDatabaseName")->setText(QStringLiteral("/opt/corvane/Vinter/b.fdb"));
  form->SaveSettings();
  EXPECT_EQ(Read(QStringLiteral("DatabaseName")), QStringLiteral("/opt/corvane/Vinter/b.fdb"));
}

// The program opens no firewall port: the controls stay disabled and say why.
TEST_F(DatabaseSettingsTest, FirewallControlsStayDisabled)
{
  WriteIni(QStringLiteral("dbhost/3050"), QString());
  auto form = Open();
  for (const char *name : {"lblWindowsFirewall", "btnOpenPort", "btnClosePort"})
  {
    auto *widget = form->findChild<QWidget *>(QLatin1String(name));
    ASSERT_NE(widget, nullptr) << name;
    EXPECT_FALSE(widget->isEnabled()) << name;
  }
  EXPECT_FALSE(LabelText(*form, "lblFirewallNotAvailable").isEmpty());
  EXPECT_TRUE(EnumerateServers().isEmpty());
}

// Cancel writes nothing; OK through the dialog writes the choice.
TEST_F(DatabaseSettingsTest, OkWritesAndCancelDoesNot)
{
  WriteIni(QStringLiteral("dbhost/3050"), QStringLiteral("/srv/a.fdb"));
  {
    auto form = Open();
    TModalAnswers<TfrmDatabaseSettings> answers(
        {[](TfrmDatabaseSettings &f)
         {
           Edit(f, "edServerPort")->setText(QStringLiteral("4000"));
           f.findChild<QPushButton *>(QStringLiteral("btnCancel"))->click();
         }});
    if (form->exec() == QDialog::Accepted)
      form->SaveSettings();
  }
  EXPECT_EQ(Read(QStringLiteral("ServerName")), QStringLiteral("dbhost/3050"));
  {
    auto form = Open();
    TModalAnswers<TfrmDatabaseSettings> answers(
        {[](TfrmDatabaseSettings &f)
         {
           Edit(f, "edServerPort")->setText(QStringLiteral("4000"));
           f.findChild<QPushButton *>(QStringLiteral("btnOk"))->click();
         }});
    if (form->exec() == QDialog::Accepted)
      form->SaveSettings();
  }
  EXPECT_EQ(Read(QStringLiteral("ServerName")), QStringLiteral("dbhost/4000"));
}

} // namespace about_and_database_settings_test
