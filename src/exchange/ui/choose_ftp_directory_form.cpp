/*
 * Modal dialog that shows the folders of an FTP server as a tree and returns the path of the
 * chosen folder. Prepare connects a TFtpClient, asking the user once about an untrusted
 * certificate, lists the root and opens the tree along the start path; deeper folders are listed
 * when a node is expanded. Each node stores its server name, kind and link target in item roles,
 * and NodePath builds a "/a/b/" path from those stored names, so server paths stay right while a
 * label is being edited. The context menu creates and removes folders, in-place editing renames
 * one, and double-clicking a link goes to where it leads. FUpdating is set around the code's own
 * changes to the tree, so the expansion and change handlers react only to the user.
 */
#include "exchange/ui/choose_ftp_directory_form.h"

#include "exchange/ftp_certificate_trust.h"

#include "app/message_boxes.h"
#include "app/ui/form_storage.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace
{
constexpr int KKindRole = Qt::UserRole;     // TFtpListEntry::TKind, -1 for the root
constexpr int KNameRole = Qt::UserRole + 1; // the name on the server (the label may be in edit)
// Whether the node is a folder that may still have children to list; cleared once a listing comes
// back empty.
constexpr int KHasChildrenRole = Qt::UserRole + 2;
// The link target as the server listing gave it, used on double click.
constexpr int KLinkTargetRole = Qt::UserRole + 3;

bool IsLink(int kind)
{
  return kind == TFtpListEntry::fkSymbolicLink || kind == TFtpListEntry::fkSymbolicLinkDirectory;
}
} // namespace

TfrmChooseFTPDirectory::TfrmChooseFTPDirectory(QWidget *parent) : QDialog(parent)
{
  setObjectName(QStringLiteral("frmChooseFTPDirectory"));
  // Fixed texts: the dialog is not translated.
  setWindowTitle(QStringLiteral("Kies FTP directory"));
  setMinimumSize(175, 220);

  tvFTP = new QTreeWidget(this);
  tvFTP->setObjectName(QStringLiteral("tvFTP"));
  tvFTP->setHeaderHidden(true);
  tvFTP->setColumnCount(1);
  // Renaming starts with the edit key or a click on an item that is already selected. Double click
  // is kept for following links, so it does not expand.
  tvFTP->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
  tvFTP->setExpandsOnDoubleClick(false);
  tvFTP->setContextMenuPolicy(Qt::CustomContextMenu);

  FPopup = new QMenu(this);
  actMakeNewDirectory = FPopup->addAction(QStringLiteral("Nieuwe map"));
  actMakeNewDirectory->setObjectName(QStringLiteral("actMakeNewDirectory"));
  actRemoveDirectory = FPopup->addAction(QStringLiteral("Verwijderen"));
  actRemoveDirectory->setObjectName(QStringLiteral("actRemoveDirectory"));
  addAction(actMakeNewDirectory);
  addAction(actRemoveDirectory);

  btnOk = new QPushButton(QStringLiteral("Ok"), this);
  btnOk->setObjectName(QStringLiteral("btnOk"));
  btnOk->setDefault(true);
  btnCancel = new QPushButton(QStringLiteral("Annuleren"), this);
  btnCancel->setObjectName(QStringLiteral("btnCancel"));
  auto *buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(btnOk);
  buttons->addWidget(btnCancel);
  auto *layout = new QVBoxLayout(this);
  layout->addWidget(tvFTP, 1);
  layout->addLayout(buttons);
  resize(300, 380);

  connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(actMakeNewDirectory, &QAction::triggered, this,
          &TfrmChooseFTPDirectory::actMakeNewDirectoryExecute);
  connect(actRemoveDirectory, &QAction::triggered, this, &TfrmChooseFTPDirectory::actRemoveDirectoryExecute);
  connect(tvFTP, &QWidget::customContextMenuRequested, this,
          [this](const QPoint &at)
          {
            // A right click first selects the node under the cursor, so the menu actions act on
            // it; on empty space the current node stays.
            if (QTreeWidgetItem *node = tvFTP->itemAt(at))
              tvFTP->setCurrentItem(node);
            FPopup->popup(tvFTP->viewport()->mapToGlobal(at));
          });
  connect(tvFTP, &QTreeWidget::itemDoubleClicked, this, [this] { tvFTPDblClick(); });
  connect(tvFTP, &QTreeWidget::itemExpanded, this,
          [this](QTreeWidgetItem *node)
          {
            // Lists a folder only once, while it has no children yet. FUpdating skips the
            // expansions made by code, which do their own listing.
            if (!FUpdating && node->data(0, KHasChildrenRole).toBool() && node->childCount() == 0)
              ListDirectory(node);
          });
  connect(tvFTP, &QTreeWidget::itemChanged, this,
          [this](QTreeWidgetItem *node, int)
          {
            if (FUpdating)
              return;
            // Renaming lists the parent again, which frees this node: not
            // while the tree is still telling of its change.
            const QString path = NodePath(node);
            // The path comes from the stored names, which still hold the old name. If that path no
            // longer leads to a node when the queued call runs, nothing happens.
            QMetaObject::invokeMethod(
                this,
                [this, path]
                {
                  if (QTreeWidgetItem *edited = FindPath(path))
                    tvFTPEdited(edited);
                },
                Qt::QueuedConnection);
          });

  FFormStorage = new TVnFormStorage(this);
  InitFormStorage(*FFormStorage, true);
}

TfrmChooseFTPDirectory::~TfrmChooseFTPDirectory() = default;

bool TfrmChooseFTPDirectory::ChooseFTPDirectory(const TFtpSettings &settings, const QString &startPath,
                                                QString &chosen)
{
  TfrmChooseFTPDirectory form;
  form.Prepare(settings, startPath);
  // Exceptions from Prepare, such as connection errors or a refused certificate, leave this
  // function. chosen is changed only on OK.
  if (form.exec() != QDialog::Accepted)
    return false;
  chosen = form.ChosenPath();
  return true;
}

void TfrmChooseFTPDirectory::Prepare(const TFtpSettings &settings, const QString &startPath)
{
  TFtpSettings own = settings;
  // An empty pin is replaced by the pin TrustedFtpKeyPin returns for the host.
  if (own.PinnedPublicKey.isEmpty())
    own.PinnedPublicKey = TrustedFtpKeyPin(own.Host);
  FClient = std::make_unique<TFtpClient>(own);
  FStartPath = startPath;
  try
  {
    BuildServerTree();
  }
  catch (const EFtpUntrustedCertificate &error)
  {
    // The user sees the certificate and may trust it for this host.
    if (!AskToTrustFtpCertificate(error.Certificate))
      throw;
    // The retry pins the key of the presented certificate; a second failure of BuildServerTree is
    // not caught.
    own.PinnedPublicKey = error.Certificate.PublicKeyPin;
    FClient = std::make_unique<TFtpClient>(own);
    BuildServerTree();
  }
  SelectPath(startPath);
}

QString TfrmChooseFTPDirectory::ChosenPath() const
{
  const QTreeWidgetItem *node = tvFTP->currentItem();
  // Without a current node the start path is returned unchanged.
  return node ? NodePath(node) : FStartPath;
}

QString TfrmChooseFTPDirectory::NodePath(const QTreeWidgetItem *node) const
{
  QStringList names;
  // The root has no parent, so its label never enters the path. Example: node "b" under "a" under
  // the root gives "/a/b/", and the root itself gives "/".
  for (; node && node->parent(); node = node->parent())
    names.prepend(node->data(0, KNameRole).toString());
  QString path = QStringLiteral("/");
  for (const QString &name : names)
    path += name + u'/';
  return path;
}

void TfrmChooseFTPDirectory::SetLabel(QTreeWidgetItem *node, const QString &text)
{
  // The guard clears FUpdating even if setText throws, so itemChanged ignores only this relabel.
  FUpdating = true;
  const auto done = qScopeGuard([this] { FUpdating = false; });
  node->setText(0, text);
}

QTreeWidgetItem *TfrmChooseFTPDirectory::AddNode(QTreeWidgetItem *parent, const TFtpListEntry &entry)
{
  FUpdating = true;
  const auto done = qScopeGuard([this] { FUpdating = false; });
  auto *node = new QTreeWidgetItem(parent, {entry.Name});
  node->setFlags(node->flags() | Qt::ItemIsEditable);
  // setData on an item in the tree signals itemChanged; FUpdating keeps those signals from being
  // taken as user edits.
  node->setData(0, KKindRole, static_cast<int>(entry.Kind));
  node->setData(0, KNameRole, entry.Name);
  node->setData(0, KLinkTargetRole, entry.LinkTarget);
  const bool folder =
      entry.Kind == TFtpListEntry::fkDirectory || entry.Kind == TFtpListEntry::fkSymbolicLinkDirectory;
  // Folders and links to folders show an expand arrow before they are listed; other nodes show
  // none unless they get children.
  node->setData(0, KHasChildrenRole, folder);
  node->setChildIndicatorPolicy(folder ? QTreeWidgetItem::ShowIndicator
                                       : QTreeWidgetItem::DontShowIndicatorWhenChildless);
  if (IsLink(entry.Kind))
  {
    QFont font = node->font(0);
    font.setItalic(true);
    node->setFont(0, font);
  }
  return node;
}

void TfrmChooseFTPDirectory::BuildServerTree()
{
  tvFTP->clear();
  // Kind -1 marks the root, which the remove and rename code never acts on.
  auto *root = new QTreeWidgetItem(tvFTP, {QStringLiteral("server")});
  root->setData(0, KKindRole, -1);
  root->setData(0, KHasChildrenRole, true);
  FClient->Connect();
  QString current = FClient->Pwd();
  // Example: a login folder "/home/user" becomes "home/user", and its first part "home" is then
  // looked for in the root listing.
  if (current.startsWith(u'/'))
    current.remove(0, 1);
  ListDirectory(root);
  // The login folder is reachable even when the root does not list it.
  const QString first = current.section(u'/', 0, 0);
  if (!first.isEmpty())
  {
    bool listed = false;
    for (int i = 0; i < root->childCount(); ++i)
      listed = listed || root->child(i)->data(0, KNameRole).toString() == first;
    if (!listed)
    {
      TFtpListEntry entry;
      entry.Name = first;
      entry.Kind = TFtpListEntry::fkDirectory;
      AddNode(root, entry);
    }
  }
  // Expanded with FUpdating set so the expansion handler does not list the root a second time.
  FUpdating = true;
  root->setExpanded(true);
  FUpdating = false;
}

void TfrmChooseFTPDirectory::ListDirectory(QTreeWidgetItem *node)
{
  const QString path = NodePath(node);
  // Leaves the client in this folder.
  FClient->ChangeDir(path);
  QString current = FClient->Pwd();
  // The trailing slash makes the server's answer comparable with NodePath's form. Example: a node
  // "/www/" that is a link to "/var/www" reports "/var/www/", so it is not listed here and keeps
  // its children.
  if (!current.endsWith(u'/'))
    current += u'/';
  // A link that leads elsewhere is listed where it leads, not here.
  if (current != path)
    return;
  FUpdating = true;
  // The old children are deleted before relisting, so any pointer to one of them is invalid
  // afterwards.
  qDeleteAll(node->takeChildren());
  FUpdating = false;
  // Only entries that are not files become nodes, so files are never shown.
  for (const TFtpListEntry &entry : FClient->List())
    if (entry.Kind != TFtpListEntry::fkFile)
      AddNode(node, entry);
  // An empty listing clears the children flag, so the node is not listed again on expansion.
  if (node->childCount() == 0)
  {
    node->setData(0, KHasChildrenRole, false);
    node->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicatorWhenChildless);
  }
}

void TfrmChooseFTPDirectory::ExpandNode(QTreeWidgetItem *node)
{
  // The same lazy rule as the expansion handler, run here directly because FUpdating silences that
  // handler.
  if (node->data(0, KHasChildrenRole).toBool() && node->childCount() == 0)
    ListDirectory(node);
  FUpdating = true;
  node->setExpanded(true);
  FUpdating = false;
}

QTreeWidgetItem *TfrmChooseFTPDirectory::FindPath(const QString &path) const
{
  QTreeWidgetItem *node = tvFTP->topLevelItem(0);
  // Empty parts are skipped, so "/" gives the root and "//a/" finds "a". The result is nullptr as
  // soon as one name is missing.
  for (const QString &name : path.split(u'/', Qt::SkipEmptyParts))
  {
    QTreeWidgetItem *next = nullptr;
    for (int i = 0; node && i < node->childCount() && !next; ++i)
      if (node->child(i)->data(0, KNameRole).toString() == name)
        next = node->child(i);
    node = next;
  }
  return node;
}

void TfrmChooseFTPDirectory::SelectPath(const QString &path)
{
  QTreeWidgetItem *node = tvFTP->topLevelItem(0);
  if (!node)
    return;
  // Example: "/a/b/" splits into "", "a", "b", "". The first part stands for the root. The loop
  // stops at the trailing empty part or at the first name not found, and the deepest node found
  // stays current.
  const QStringList parts = path.split(u'/');
  tvFTP->setCurrentItem(node);
  ExpandNode(node);
  for (int i = 1; i < parts.size() && !parts[i].isEmpty(); ++i)
  {
    QTreeWidgetItem *next = nullptr;
    for (int c = 0; c < node->childCount() && !next; ++c)
      if (node->child(c)->data(0, KNameRole).toString() == parts[i])
        next = node->child(c);
    if (!next)
      break;
    node = next;
    tvFTP->setCurrentItem(node);
    // Each level is listed before its children are searched, so a path is opened level by level
    // from the server.
    ExpandNode(node);
  }
}

void TfrmChooseFTPDirectory::tvFTPDblClick()
{
  QTreeWidgetItem *node = tvFTP->currentItem();
  if (!node || !IsLink(node->data(0, KKindRole).toInt()))
    return;
  // Through the link's target where the listing named it, so that the
  // folder it leads to is found also on servers that name the link's own
  // path as the current folder.
  const QString target = node->data(0, KLinkTargetRole).toString();
  bool changed = false;
  if (!target.isEmpty())
    try
    {
      // The target is joined onto the parent's path, so a relative target resolves from the link's
      // own folder.
      FClient->ChangeDir(TFtpClient::JoinPath(NodePath(node->parent()), target));
      changed = true;
    }
    catch (const EFtpError &)
    {
      // A target outside the server's view: through the link itself.
    }
  // Without a target, or when the server refused it, the link's own path is entered.
  if (!changed)
    FClient->ChangeDir(NodePath(node));
  QString current = FClient->Pwd();
  if (!current.endsWith(u'/'))
    current += u'/';
  // Selects the folder the server reports; the tree opens only as far as its names can be found
  // from the root.
  SelectPath(current);
}

void TfrmChooseFTPDirectory::actMakeNewDirectoryExecute()
{
  QTreeWidgetItem *node = tvFTP->currentItem();
  if (!node)
    return;
  const QString path = NodePath(node);
  FClient->ChangeDir(path);
  QStringList names;
  // Files count too, so a file named "new" also forces another name.
  for (const TFtpListEntry &entry : FClient->List())
    names << entry.Name;
  QString name = QStringLiteral("new");
  // Example: with "new" and "new1" taken, the loop yields "new2".
  for (int n = 1; names.contains(name); ++n)
    name = QStringLiteral("new") + QString::number(n);
  FClient->MakeDir(path + name);
  // Marked before listing; ListDirectory clears the flag again only when the listing comes back
  // empty.
  node->setData(0, KHasChildrenRole, true);
  ListDirectory(node);
  SelectPath(path + name + u'/');
}

void TfrmChooseFTPDirectory::actRemoveDirectoryExecute()
{
  QTreeWidgetItem *node = tvFTP->currentItem();
  // The root cannot be removed.
  if (!node || !node->parent())
    return;
  const QString path = NodePath(node);
  if (AskQuestion(
          QStringLiteral("Zeker weten dat onderstaande map van de server verwijderd moet worden?\n\n\"") +
          path + u'"') != mrYes)
    return;
  FClient->RemoveDir(path);
  // Taken before ListDirectory, which deletes node together with the parent's other children.
  QTreeWidgetItem *parent = node->parent();
  ListDirectory(parent);
  tvFTP->setCurrentItem(parent);
}

void TfrmChooseFTPDirectory::tvFTPEdited(QTreeWidgetItem *node)
{
  if (!node || !node->parent())
    return;
  const QString oldName = node->data(0, KNameRole).toString();
  const QString label = node->text(0);
  if (label == oldName)
    return;
  // A separator would move the folder instead of renaming it.
  if (label.isEmpty() || label.contains(u'/') || label == QStringLiteral(".") ||
      label == QStringLiteral(".."))
  {
    SetLabel(node, oldName);
    return;
  }
  const QString oldPath = NodePath(node);
  QString newPath = oldPath;
  newPath.chop(1);
  // Example: "/a/b/" chopped to "/a/b", cut after its last slash to "/a/", then label "c" gives
  // "/a/c/".
  newPath = newPath.left(newPath.lastIndexOf(u'/') + 1) + label + u'/';
  if (AskQuestion(
          QStringLiteral("Zeker weten dat onderstaande map op de server hernoemd moet worden?\n\nvan \"") +
          oldPath + QStringLiteral("\"\n\nnaar \"") + newPath + u'"') != mrYes)
  {
    SetLabel(node, oldName);
    return;
  }
  try
  {
    FClient->Rename(oldPath, newPath);
  }
  catch (...)
  {
    // On any failure the label goes back to the server name and the exception passes on to the
    // caller.
    SetLabel(node, oldName);
    throw;
  }
  // Relisting the parent replaces node with a new one under the new name, so node must not be used
  // after this.
  ListDirectory(node->parent());
  SelectPath(newPath);
}
