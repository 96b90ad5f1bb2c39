/*
 * Edits the views of a display setting, stores them, and draws and loads what the view editor
 * shows. The view at index 0 is the background and always gets number 1. Deleting a view renumbers
 * the rest. Storing deletes the stored commercials before it inserts the edited ones, so the new
 * numbers cannot clash. The preview helpers put a picture, or a placeholder when there is none, in
 * one of six places on a background colour. The loaders read a picture file either for showing or
 * for storing with a view.
 */
#include "displays/display_setting_editing.h"

#include <QFile>
#include <QFont>
#include <QImageReader>
#include <QPainter>
#include <QPicture>
#include <QString>

#include <algorithm>

#include "framework/sql_connection.h"
#include "framework/sql_transaction.h"
#include "framework/transaction_scope.h"
#include "model/display_setting.h"
#include "model/photo_graphic.h"

namespace
{
constexpr int KDescriptionLength = 40;
} // namespace

void RenumberDisplayViews(TDisplaySetting &setting)
{
  int number = 1;
  for (int i = 0; i < setting.ViewCount(); ++i)
  {
    TDisplayViewBO *view = setting.Views(i);
    // Index 0 is numbered even when it is marked deleted. Later views marked deleted get no new
    // number and keep their old one.
    if (i > 0 && view->IsDeleted())
      continue;
    view->SetDisplayViewID(number++);
  }
}

bool DeleteDisplayView(TDisplaySetting &setting, TDisplayViewBO *view)
{
  if (!view || view->GetDisplayViewID() == 1)
    return false;
  // A view never stored has no row to delete, so it leaves the list. A stored one stays in the
  // list so that the store can delete its row.
  if (view->IsNew())
    setting.RemoveView(view);
  else
    view->MarkDeleted();
  RenumberDisplayViews(setting);
  return true;
}

QString DisplaySettingDescription(const QString &text)
{
  return text.left(KDescriptionLength);
}

int DisplayNumberOr(const QString &text, int fallback)
{
  bool ok = false;
  // Surrounding spaces are ignored: " 12 " gives 12, while "12a" and "" give the fallback.
  const int value = text.trimmed().toInt(&ok);
  return ok ? value : fallback;
}

void StoreEditedDisplaySetting(TDisplaySetting &setting, TFwCustomSQLConnection &connection)
{
  TFwTransactionScope scope(connection);
  // A new setting has no stored commercials to clear.
  if (!setting.IsNew() && setting.GetDisplaySettingID() > 0)
  {
    // The commercials are keyed by their number: the stored ones go first
    // so that the renumbered ones can be inserted without clashing.
    TDisplaySetting stored;
    stored.SetDisplaySettingID(setting.GetDisplaySettingID());
    // Loaded into a separate setting so the edited one keeps its own views and values.
    if (scope->Load(stored))
    {
      // Starts at 1: the background at index 0 is not deleted but updated in place by the second
      // store.
      for (int i = 1; i < stored.ViewCount(); ++i)
        stored.Views(i)->MarkDeleted();
      scope->Store(stored);
    }
  }
  // Every commercial still in use is inserted afresh under its current number. The ones marked
  // deleted keep that mark.
  for (int i = 1; i < setting.ViewCount(); ++i)
  {
    TDisplayViewBO *view = setting.Views(i);
    if (!view->IsDeleted())
      view->MarkNew();
  }
  scope->Store(setting);
  // Reached only when both stores return. An error thrown by either leaves the transaction
  // uncommitted.
  scope.Commit();
}

// ---------------------------------------------------------------------------

namespace
{
constexpr int KLightComponent = 160;

// Half the preview: white with a black frame and the word "Image".
QPicture Placeholder(const QSize &size)
{
  QPicture picture;
  QPainter painter(&picture);
  // A zero or negative size still gives a 1 × 1 frame.
  const QRect frame(0, 0, std::max(1, size.width()), std::max(1, size.height()));
  painter.fillRect(frame, Qt::white);
  painter.setPen(Qt::black);
  // Drawn one pixel short on the right and bottom so the frame stays inside the picture.
  painter.drawRect(frame.adjusted(0, 0, -1, -1));
  QFont font(QStringLiteral("Arial"));
  font.setPointSize(20);
  painter.setFont(font);
  painter.drawText(frame, Qt::AlignCenter, QStringLiteral("Image"));
  painter.end();
  return picture;
}
} // namespace

QColor DisplaySampleTextColor(const QColor &background)
{
  // One component above 160 is enough to count as light: pure red (255, 0, 0) gets black text.
  const bool light = background.red() > KLightComponent || background.green() > KLightComponent ||
                     background.blue() > KLightComponent;
  return light ? QColor(Qt::black) : QColor(Qt::white);
}

int DisplayImagePositionIndex(int imagePosition)
{
  // Example: position 4 selects index 3; position 0 or 7 selects index 0.
  return imagePosition >= 1 && imagePosition <= 6 ? imagePosition - 1 : 0;
}

QRect DisplayPreviewRect(int imagePosition, const QSize &size)
{
  // Example: for 200 × 100, w = 100 and h = 50. Position 1 gives (50, 25, 100, 50) and position 5
  // gives (100, 50, 100, 50).
  const int w = size.width() / 2;
  const int h = size.height() / 2;
  switch (imagePosition)
  {
  case 1:
    return QRect(w / 2, h / 2, w, h);
  case 2:
    return QRect(0, 0, w, h);
  case 3:
    return QRect(0, size.height() - h, w, h);
  case 4:
    return QRect(size.width() - w, 0, w, h);
  case 5:
    return QRect(size.width() - w, size.height() - h, w, h);
  case 6:
    return QRect(QPoint(0, 0), size);
  default:
    return QRect();
  }
}

QImage DrawDisplayPreview(const TDisplayPreview &preview, const QSize &size)
{
  // At least 1 × 1, so an empty size still gives an image to show.
  QImage image(size.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
  image.fill(preview.Background);
  const QRect target = DisplayPreviewRect(preview.ImagePosition, size);
  // An unknown position gives an empty target, so only the background is shown.
  if (!preview.Visible || target.isEmpty())
    return image;
  QPainter painter(&image);
  if (preview.Picture.isNull())
  {
    // The placeholder is recorded at half the preview size and scaled to the target. For position
    // 6 the target is the whole preview, so the scale is about 2.
    const QSize half(size.width() / 2, size.height() / 2);
    const QPicture placeholder = Placeholder(half);
    painter.save();
    painter.translate(target.topLeft());
    if (half.width() > 0 && half.height() > 0)
      painter.scale(double(target.width()) / half.width(), double(target.height()) / half.height());
    painter.drawPicture(0, 0, placeholder);
    painter.restore();
    return image;
  }
  QImage picture = preview.Picture;
  // Painting onto white first turns see-through parts of the picture white instead of letting the
  // background show.
  if (!preview.Transparent)
  {
    // An opaque picture covers the background also where it has no alpha.
    QImage opaque(picture.size(), QImage::Format_RGB32);
    opaque.fill(Qt::white);
    QPainter flat(&opaque);
    flat.drawImage(0, 0, picture);
    flat.end();
    picture = opaque;
  }
  painter.drawImage(target, picture);
  return image;
}

bool LoadDisplayPicture(const QString &fileName, QImage &picture)
{
  QImageReader reader(fileName);
  picture = reader.read();
  return !picture.isNull();
}

std::unique_ptr<TPhotoGraphic> LoadDisplayGraphic(const QString &fileName)
{
  QFile file(fileName);
  if (!file.open(QIODevice::ReadOnly))
    return nullptr;
  // The bytes are read before decoding so they can be kept unchanged below.
  const QByteArray bytes = file.readAll();
  QImageReader reader(fileName);
  // Lowercased so it can be compared with the names in the table below.
  const QByteArray format = reader.format().toLower();
  const QImage picture = reader.read();
  if (picture.isNull())
    return nullptr;
  // Kept byte for byte, so a photo is not blown up into a bitmap.
  const struct
  {
    const char *Name;
    TPhotoGraphicFormat Format;
  } kept[] = {{"bmp", TPhotoGraphicFormat::Bitmap},
              {"gif", TPhotoGraphicFormat::Gif},
              {"ico", TPhotoGraphicFormat::Icon},
              {"jpeg", TPhotoGraphicFormat::Jpeg},
              {"jpg", TPhotoGraphicFormat::Jpeg}};
  // Both "jpeg" and "jpg" map to JPEG. Any other format the reader decodes is encoded again as a
  // bitmap.
  for (const auto &kind : kept)
    if (format == kind.Name)
      return std::make_unique<TPhotoGraphic>(kind.Format, bytes);
  return TPhotoGraphic::FromImage(picture, TPhotoGraphicFormat::Bitmap);
}
