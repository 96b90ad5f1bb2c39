#pragma once

// The FTP folder chooser of the live web export: a tree of the server's
// folders (and links) in which the user picks the site's remote folder and
// may create, remove and rename folders. It talks to the server through a
// client of its own with the window's settings; server errors reach the
// user as the application's error message.

#include "exchange/ftp_client.h"

#include <QDialog>

#include <memory>

class QAction;
class QMenu;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class TVnFormStorage;

class TfrmChooseFTPDirectory : public QDialog
{
  Q_OBJECT

public:
  explicit TfrmChooseFTPDirectory(QWidget *parent = nullptr);
  ~TfrmChooseFTPDirectory() override;

  // Runs the dialog on the server of the settings, starting at the path
  // ("/" based, ending in "/"); true on OK with the chosen path.
  static bool ChooseFTPDirectory(const TFtpSettings &settings, const QString &startPath, QString &chosen);

  // Connects with the settings, builds the tree and selects the start path.
  void Prepare(const TFtpSettings &settings, const QString &startPath);
  // The path of the selected node, or the start path when none is.
  QString ChosenPath() const;

  void BuildServerTree();
  void ListDirectory(QTreeWidgetItem *node);
  void SelectPath(const QString &path);
  // "/" followed by the names from the top level down, each with "/".
  QString NodePath(const QTreeWidgetItem *node) const;
  QTreeWidgetItem *FindPath(const QString &path) const;

  void tvFTPDblClick();
  void actMakeNewDirectoryExecute();
  void actRemoveDirectoryExecute();
  void tvFTPEdited(QTreeWidgetItem *node);

  QTreeWidget *Tree() const { return tvFTP; }
  TFtpClient *Client() const { return FClient.get(); }

private:
  QTreeWidgetItem *AddNode(QTreeWidgetItem *parent, const TFtpListEntry &entry);
  void ExpandNode(QTreeWidgetItem *node);
  void SetLabel(QTreeWidgetItem *node, const QString &text);

  std::unique_ptr<TFtpClient> FClient;
  QString FStartPath;
  bool FUpdating = false;
  QTreeWidget *tvFTP;
  QMenu *FPopup;
  QAction *actMakeNewDirectory;
  QAction *actRemoveDirectory;
  QPushButton *btnOk;
  QPushButton *btnCancel;
  TVnFormStorage *FFormStorage;
};
