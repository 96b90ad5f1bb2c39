#include "app/ui/global_resources.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>

namespace
{
QPixmap Image(const QString &themeName, QStyle::StandardPixmap fallback)
{
  QIcon icon = QIcon::fromTheme(themeName);
  if (icon.isNull())
    icon = QApplication::style()->standardIcon(fallback);
  return icon.pixmap(TfrmGlobalResources::ImageSize, TfrmGlobalResources::ImageSize);
}

// The highlighted kind: the same image, lightened.
QPixmap Highlighted(const QPixmap &image)
{
  QPixmap result = image;
  QPainter painter(&result);
  painter.setCompositionMode(QPainter::CompositionMode_SourceAtop);
  painter.fillRect(result.rect(), QColor(255, 255, 255, 70));
  return result;
}
} // namespace

TfrmGlobalResources::TfrmGlobalResources()
{
  FNormal = {
      Image(QStringLiteral("view-refresh"), QStyle::SP_BrowserReload),
      Image(QStringLiteral("document-new"), QStyle::SP_FileIcon),
      Image(QStringLiteral("document-edit"), QStyle::SP_FileDialogDetailedView),
      Image(QStringLiteral("edit-delete"), QStyle::SP_TrashIcon),
      Image(QStringLiteral("document-print"), QStyle::SP_DialogSaveButton),
      Image(QStringLiteral("edit-copy"), QStyle::SP_FileLinkIcon),
  };
  for (const QPixmap &image : FNormal)
    FHot << Highlighted(image);
}

QIcon TfrmGlobalResources::Icon(int index) const
{
  if (index < 0 || index >= FNormal.size())
    return QIcon();
  QIcon icon(FNormal.at(index));
  icon.addPixmap(FHot.at(index), QIcon::Active);
  return icon;
}

TfrmGlobalResources &GlobalResources()
{
  static TfrmGlobalResources resources;
  return resources;
}
