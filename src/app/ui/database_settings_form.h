#pragma once

#include <QDialog>
#include <QStringList>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class TVnFormStorage;

// The servers of the local network. Such a browse list is a service of
// Windows networking that this system does not have: the list is always
// empty, and the dialog offers the local computer only.
QStringList EnumerateServers();

// Lets the user choose the database server, its port and the database file,
// and writes the choice into the section "Database" of the program's ini
// file. A database name under the folder that holds the program's folder is
// kept with the placeholder "<programfiles>" when it was read with it, so an
// installation can move.
class TfrmDatabaseSettings : public QDialog
{
  Q_OBJECT

public:
  TfrmDatabaseSettings(QString iniFileName, QString programFilesFolder, QWidget *parent = nullptr);

  // The dialog on the program's own ini file; true when it was closed with
  // OK (and the settings written).
  static bool Execute();

  // Fills the server list: "< None >", the local computer, then what the
  // network reports.
  void FillServerList(const QString &localComputerName, const QStringList &networkServers);
  void LoadSettings();
  void SaveSettings();

  static QString NoServerText();

private:
  void btnBrowseClick();

  QString FIniFileName;
  QString FProgramFilesFolder;
  bool FHadPlaceholder = false;
  QLabel *FLblServerName;
  QComboBox *FCbServerName;
  QLabel *FLblServerPort;
  QLineEdit *FEdServerPort;
  QLabel *FLblDatabaseName;
  QLineEdit *FFeDatabaseName;
  QToolButton *FBtnBrowse;
  QLabel *FLblWindowsFirewall;
  QPushButton *FBtnOpenPort;
  QPushButton *FBtnClosePort;
  QLabel *FLblFirewallNotAvailable;
  QPushButton *FBtnOk;
  QPushButton *FBtnCancel;
  TVnFormStorage *FFormStorage;
};
