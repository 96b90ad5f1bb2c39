#include "app/ui/database_settings_form.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSysInfo>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/database.h"
#include "app/database_settings.h"
#include "app/folders.h"
#include "app/ini_file.h"
#include "app/language_lazy_value_lookup.h"
#include "app/ui/dialog_buttons.h"
#include "app/ui/form_storage.h"

namespace
{
const QString KServerName = QStringLiteral("ServerName");
const QString KDatabaseName = QStringLiteral("DatabaseName");

const TLanguageLazyValueLookup KTexts(QStringLiteral("forms.DatabaseSettings"));

template <class T> T *Named(T *widget, const QString &name)
{
  widget->setObjectName(name);
  return widget;
}
} // namespace

QStringList EnumerateServers()
{
  return {};
}

QString TfrmDatabaseSettings::NoServerText()
{
  return QStringLiteral("< None >");
}

TfrmDatabaseSettings::TfrmDatabaseSettings(QString iniFileName, QString programFilesFolder, QWidget *parent)
    : QDialog(parent), FIniFileName(std::move(iniFileName)),
      FProgramFilesFolder(std::move(programFilesFolder))
{
  setObjectName(QStringLiteral("frmDatabaseSettings"));
  setWindowTitle(KTexts.GetText(QStringLiteral("Caption"), QStringLiteral("Database instellingen")));

  FCbServerName = Named(new QComboBox(this), QStringLiteral("cbServerName"));
  FCbServerName->setEditable(true);
  FCbServerName->setInsertPolicy(QComboBox::NoInsert);
  FEdServerPort = Named(new QLineEdit(this), QStringLiteral("edServerPort"));
  FEdServerPort->setMaxLength(6);
  FFeDatabaseName = Named(new QLineEdit(this), QStringLiteral("feDatabaseName"));
  FBtnBrowse = Named(new QToolButton(this), QStringLiteral("btnBrowse"));
  FBtnBrowse->setText(QStringLiteral("..."));
  connect(FBtnBrowse, &QToolButton::clicked, this, &TfrmDatabaseSettings::btnBrowseClick);

  FLblServerName = Named(
      new QLabel(KTexts.GetText(QStringLiteral("lblServerName.Caption"), QStringLiteral("Servernaam")), this),
      QStringLiteral("lblServerName"));
  FLblServerName->setBuddy(FCbServerName);
  FLblServerPort =
      Named(new QLabel(KTexts.GetText(QStringLiteral("lblServerPort.Caption"), QStringLiteral("Serverpoort")),
                       this),
            QStringLiteral("lblServerPort"));
  FLblServerPort->setBuddy(FEdServerPort);
  FLblDatabaseName = Named(
      new QLabel(KTexts.GetText(QStringLiteral("lblDatabaseName.Caption"), QStringLiteral("Databasenaam")),
                 this),
      QStringLiteral("lblDatabaseName"));
  FLblDatabaseName->setBuddy(FFeDatabaseName);
  FLblWindowsFirewall = Named(new QLabel(KTexts.GetText(QStringLiteral("lblWindowsFirewall.Caption"),
                                                        QStringLiteral("Windows Firewall")),
                                         this),
                              QStringLiteral("lblWindowsFirewall"));
  FBtnOpenPort =
      Named(new QPushButton(
                KTexts.GetText(QStringLiteral("btnOpenPort.Caption"), QStringLiteral("Open poort")), this),
            QStringLiteral("btnOpenPort"));
  FBtnClosePort =
      Named(new QPushButton(
                KTexts.GetText(QStringLiteral("btnClosePort.Caption"), QStringLiteral("Sluit poort")), this),
            QStringLiteral("btnClosePort"));
  // Firewall rules are the system administrator's matter here: the program
  // neither opens nor closes ports, least of all to every network.
  FLblWindowsFirewall->setEnabled(false);
  FBtnOpenPort->setEnabled(false);
  FBtnClosePort->setEnabled(false);
  FLblFirewallNotAvailable = Named(
      new QLabel(
          KTexts.GetText(QStringLiteral("lblFirewallNotAvailable.Caption"),
                         QStringLiteral("Niet beschikbaar op dit systeem: open de poort van de server zelf, "
                                        "alleen voor het eigen netwerk.")),
          this),
      QStringLiteral("lblFirewallNotAvailable"));
  FLblFirewallNotAvailable->setWordWrap(true);
  FLblFirewallNotAvailable->setEnabled(false);

  const TOkCancelRow okCancel = NewOkCancelRow(*this, KTexts, [this] { accept(); });
  FBtnOk = okCancel.Ok;
  FBtnCancel = okCancel.Cancel;

  auto *databaseName = new QHBoxLayout;
  databaseName->addWidget(FFeDatabaseName, 1);
  databaseName->addWidget(FBtnBrowse);
  auto *firewall = new QHBoxLayout;
  firewall->addWidget(FBtnOpenPort);
  firewall->addWidget(FBtnClosePort);
  firewall->addStretch();
  auto *fields = new QGridLayout;
  fields->addWidget(FLblServerName, 0, 0);
  fields->addWidget(FCbServerName, 0, 1);
  fields->addWidget(FLblServerPort, 1, 0);
  fields->addWidget(FEdServerPort, 1, 1);
  fields->addWidget(FLblDatabaseName, 2, 0);
  fields->addLayout(databaseName, 2, 1);
  fields->addWidget(FLblWindowsFirewall, 3, 0);
  fields->addLayout(firewall, 3, 1);
  fields->addWidget(FLblFirewallNotAvailable, 4, 1);
  fields->setColumnStretch(1, 1);
  auto *layout = new QVBoxLayout(this);
  layout->addLayout(fields);
  layout->addLayout(okCancel.Row);
  resize(460, sizeHint().height());

  FFormStorage = new TVnFormStorage(this);
  InitFormStorage(*FFormStorage, false);
  FFormStorage->SetOptions(fpPosition);
}

void TfrmDatabaseSettings::FillServerList(const QString &localComputerName, const QStringList &networkServers)
{
  QStringList servers = networkServers;
  if (!localComputerName.isEmpty())
  {
    servers.removeAll(localComputerName);
    servers.prepend(localComputerName);
  }
  servers.prepend(NoServerText());
  FCbServerName->clear();
  FCbServerName->addItems(servers);
}

void TfrmDatabaseSettings::LoadSettings()
{
  const TIniFile ini(FIniFileName);
  const QString section = QString::fromLatin1(DatabaseIniSection);
  const QString serverName = ini.ReadString(section, KServerName, QString());
  QString server = serverName;
  QString port;
  // A slash at the very start is no separator: that text is a server name.
  const qsizetype slash = serverName.indexOf(QLatin1Char('/'));
  if (slash >= 1)
  {
    server = serverName.left(slash);
    port = serverName.mid(slash + 1);
  }
  if (server.isEmpty())
    FCbServerName->setCurrentIndex(0);
  else
  {
    int index = FCbServerName->findText(server, Qt::MatchFixedString);
    if (index < 0)
    {
      FCbServerName->insertItem(0, server);
      index = 0;
    }
    FCbServerName->setCurrentIndex(index);
  }
  FEdServerPort->setText(port);

  QString databaseName = ini.ReadString(section, KDatabaseName, QString());
  const QString placeholder = QString::fromLatin1(ProgramFilesPlaceholder);
  const qsizetype at = databaseName.indexOf(placeholder, 0, Qt::CaseInsensitive);
  FHadPlaceholder = at >= 0;
  if (FHadPlaceholder)
    databaseName.replace(at, placeholder.size(), FProgramFilesFolder);
  FFeDatabaseName->setText(databaseName);
}

void TfrmDatabaseSettings::SaveSettings()
{
  QString server = FCbServerName->currentText().trimmed();
  if (server.compare(NoServerText(), Qt::CaseInsensitive) == 0)
    server.clear();
  QString serverName = server;
  if (!server.isEmpty() && !FEdServerPort->text().trimmed().isEmpty())
    serverName = server + QLatin1Char('/') + FEdServerPort->text().trimmed();

  QString databaseName = FFeDatabaseName->text();
  if (FHadPlaceholder && !FProgramFilesFolder.isEmpty())
  {
    const qsizetype at = databaseName.indexOf(FProgramFilesFolder, 0, Qt::CaseInsensitive);
    if (at >= 0)
      databaseName.replace(at, FProgramFilesFolder.size(), QString::fromLatin1(ProgramFilesPlaceholder));
  }

  TIniFile ini(FIniFileName);
  const QString section = QString::fromLatin1(DatabaseIniSection);
  ini.WriteString(section, KServerName, serverName);
  ini.WriteString(section, KDatabaseName, databaseName);
}

void TfrmDatabaseSettings::btnBrowseClick()
{
  const QString fileName = QFileDialog::getOpenFileName(this, QString(), FFeDatabaseName->text(), QString(),
                                                        nullptr, QFileDialog::DontResolveSymlinks);
  if (!fileName.isEmpty())
    FFeDatabaseName->setText(QDir::toNativeSeparators(fileName));
}

bool TfrmDatabaseSettings::Execute()
{
  TfrmDatabaseSettings form(VnDatabase().GetIniFileName(), GetProgramFilesFolder(),
                            QApplication::activeWindow());
  form.FillServerList(QSysInfo::machineHostName(), EnumerateServers());
  form.LoadSettings();
  if (form.exec() != QDialog::Accepted)
    return false;
  form.SaveSettings();
  return true;
}
