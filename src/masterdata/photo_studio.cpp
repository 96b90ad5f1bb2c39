/*
 * Turns mouse input on the paint box into a 3:4 crop frame, maps that frame to picture pixels,
 * cuts and scales the pass photo, and moves, deletes and stores the photo files and row.
 * TPhotoCropFrame carries the frame between MouseDown, MouseMove and MouseUp, and after a MouseUp
 * that keeps a frame its anchor is top-left and its corner bottom-right. PhotoSourceRect takes the
 * rectangle from PhotoDisplayRect, and PassPhotoImage takes what PhotoSourceRect returns.
 */
#include "masterdata/photo_studio.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstdlib>

#include "framework/number_format.h"
#include "framework/sql_connection.h"
#include "framework/sql_transaction.h"
#include "framework/transaction_scope.h"
#include "masterdata/photo_operations.h"
#include "model/photo_graphic.h"
#include "model/shooter_photo_bo.h"

namespace
{
// Half a handle's side; since both corners are inclusive, each handle is 11 x 11 pixels.
constexpr int KHandleSize = 5;
const QString KHistory = QStringLiteral("History");

QRect Handle(const QPoint &corner)
{
  return QRect(QPoint(corner.x() - KHandleSize, corner.y() - KHandleSize),
               QPoint(corner.x() + KHandleSize, corner.y() + KHandleSize));
}

int RoundInt(double value)
{
  return static_cast<int>(Round(value));
}
} // namespace

// A non-left button drops the frame. A left press tries three things in order: a handle (only
// while handles show), then the inside of an existing frame, edges included, which moves it, and
// otherwise a new frame of no area at the point.
void TPhotoCropFrame::MouseDown(TButton button, const QPoint &point)
{
  if (button != TButton::Left)
  {
    Clear();
    return;
  }
  FLastPoint = point;
  FDragging = true;
  if (FHandlesActive)
  {
    // The corners themselves, not QRect's right and bottom.
    const QPoint tl(std::min(FAnchor.x(), FCorner.x()), std::min(FAnchor.y(), FCorner.y()));
    const QPoint br(std::max(FAnchor.x(), FCorner.x()), std::max(FAnchor.y(), FCorner.y()));
    const QPoint real[] = {br, tl, QPoint(br.x(), tl.y()), QPoint(tl.x(), br.y())};
    const QPoint realOpposite[] = {tl, br, QPoint(tl.x(), br.y()), QPoint(br.x(), tl.y())};
    // Tried bottom-right, top-left, top-right, bottom-left, as Handles lists them, so on a small
    // frame with overlapping handles the first match wins; the grabbed corner then moves and its
    // opposite stays fixed.
    for (int i = 0; i < 4; ++i)
      if (Handle(real[i]).contains(point))
      {
        FAnchor = realOpposite[i];
        FCorner = real[i];
        FDrag = TDrag::Resize;
        FHandlesActive = false;
        return;
      }
  }
  FHandlesActive = false;
  if (FExists)
  {
    const QPoint tl(std::min(FAnchor.x(), FCorner.x()), std::min(FAnchor.y(), FCorner.y()));
    const QPoint br(std::max(FAnchor.x(), FCorner.x()), std::max(FAnchor.y(), FCorner.y()));
    if (point.x() >= tl.x() && point.x() <= br.x() && point.y() >= tl.y() && point.y() <= br.y())
    {
      FDrag = TDrag::Move;
      return;
    }
  }
  FExists = true;
  FAnchor = point;
  FCorner = point;
  FDrag = TDrag::Resize;
}

void TPhotoCropFrame::MouseMove(const QPoint &point)
{
  if (!FDragging)
    return;
  if (FDrag == TDrag::Move)
  {
    const QPoint delta = point - FLastPoint;
    FAnchor += delta;
    FCorner += delta;
  }
  else if (FDrag == TDrag::Resize)
    FCorner = KeepRatio(FAnchor, point);
  FLastPoint = point;
}

void TPhotoCropFrame::MouseUp()
{
  if (!FDragging)
    return;
  FDragging = false;
  FDrag = TDrag::None;
  if (FAnchor == FCorner)
  {
    Clear();
    return;
  }
  const QPoint tl(std::min(FAnchor.x(), FCorner.x()), std::min(FAnchor.y(), FCorner.y()));
  const QPoint br(std::max(FAnchor.x(), FCorner.x()), std::max(FAnchor.y(), FCorner.y()));
  FAnchor = tl;
  FCorner = br;
  FHandlesActive = true;
}

void TPhotoCropFrame::Clear()
{
  FExists = false;
  FHandlesActive = false;
  FDragging = false;
  FDrag = TDrag::None;
  FAnchor = FCorner = QPoint();
}

QRect TPhotoCropFrame::Rect() const
{
  const QPoint tl(std::min(FAnchor.x(), FCorner.x()), std::min(FAnchor.y(), FCorner.y()));
  const QPoint br(std::max(FAnchor.x(), FCorner.x()), std::max(FAnchor.y(), FCorner.y()));
  // QRect(topLeft, bottomRight) includes both corners: (10,10) to (40,50) is 31 x 41 pixels.
  return QRect(tl, br);
}

QList<QRect> TPhotoCropFrame::Handles() const
{
  const QRect r = Rect();
  return {Handle(r.bottomRight()), Handle(r.topLeft()), Handle(r.topRight()), Handle(r.bottomLeft())};
}

// Shortens whichever side is too long for 3:4, so the corner never passes the mouse. Anchor (0,0)
// and mouse (60,40): dx 20 > dy 10, so x becomes 30. Mouse (30,80): dx 10, dy 20, so y becomes 40.
// Both give (30,40).
QPoint TPhotoCropFrame::KeepRatio(const QPoint &anchor, const QPoint &mouse)
{
  const double dx = std::abs(anchor.x() - mouse.x()) / 3.0;
  const double dy = std::abs(anchor.y() - mouse.y()) / 4.0;
  QPoint result = mouse;
  if (dx > dy)
  {
    const int side = RoundInt(3 * dy);
    result.setX(mouse.x() >= anchor.x() ? anchor.x() + side : anchor.x() - side);
  }
  else
  {
    const int side = RoundInt(4 * dx);
    result.setY(mouse.y() >= anchor.y() ? anchor.y() + side : anchor.y() - side);
  }
  return result;
}

QRect PhotoDisplayRect(const QSize &boxSize, const QSize &pictureSize)
{
  if (pictureSize.width() <= 0 || pictureSize.height() <= 0)
    return {};
  // A 304 x 404 box leaves 300 x 400. A 600 x 800 picture scales by 0.5 to 300 x 400 at (2,2), and
  // a 150 x 100 picture keeps scale 1 and sits at (77,152).
  const int innerWidth = boxSize.width() - 4;
  const int innerHeight = boxSize.height() - 4;
  double scale = std::min(static_cast<double>(innerWidth) / pictureSize.width(),
                          static_cast<double>(innerHeight) / pictureSize.height());
  scale = std::min(scale, 1.0);
  const int width = RoundInt(pictureSize.width() * scale);
  const int height = RoundInt(pictureSize.height() * scale);
  const int left = 2 + (innerWidth - width) / 2;
  const int top = 2 + (innerHeight - height) / 2;
  return QRect(left, top, width, height);
}

QRect PhotoSourceRect(const QRect &frame, const QRect &display, int pictureHeight)
{
  if (display.height() <= 0)
    return {};
  // The frame is drawn on its corners: its right and bottom are the corner
  // points themselves (QRect's right()/bottom()), the display's left and top
  // are its first pixel.
  const double s = static_cast<double>(pictureHeight) / display.height();
  // One height factor serves both axes, as the display keeps the picture's ratio. Display (2,2)
  // 300 x 400 and picture 800 high give s = 2; corners (12,22) and (111,155) give left 22, top 42,
  // right 216 and bottom 304, a 194 x 262 source. Corners two pixels or less apart give no area.
  const int left = RoundInt((frame.left() - display.left() + 1) * s);
  const int top = RoundInt((frame.top() - display.top() + 1) * s);
  const int right = RoundInt((frame.right() - display.left() - 1) * s);
  const int bottom = RoundInt((frame.bottom() - display.top() - 1) * s);
  // Right and bottom exclusive, as the cut's width is right - left.
  return QRect(left, top, right - left, bottom - top);
}

QImage PassPhotoImage(const QImage &picture, const std::optional<QRect> &source, bool autoResize)
{
  if (picture.isNull())
    return {};
  QImage cut = picture.convertToFormat(QImage::Format_RGB32);
  if (source)
  {
    if (source->width() <= 0 || source->height() <= 0)
      return {};
    // What lies outside the picture stays black, as the cut of the pass-photo
    // dialog does.
    QImage part(source->size(), QImage::Format_RGB32);
    part.fill(Qt::black);
    // Only the overlap with the picture is copied, shifted by the source's origin; parts of the
    // source left of, above or beyond the picture stay black.
    const QRect inside = source->intersected(cut.rect());
    for (int y = inside.top(); y <= inside.bottom() && !inside.isEmpty(); ++y)
      std::copy_n(reinterpret_cast<const QRgb *>(cut.constScanLine(y)) + inside.left(), inside.width(),
                  reinterpret_cast<QRgb *>(part.scanLine(y - source->top())) +
                      (inside.left() - source->left()));
    cut = part;
  }
  if (!autoResize)
    return cut;
  int width, height;
  // A cut always becomes 768 x 1024, matching the 3:4 frame. An uncut picture keeps its ratio with
  // the longer side at 1024, so 1600 x 1200 gives 1024 x 768. Both scale up as well as down. A
  // 3000 x 1 picture rounds to height 0, which gives a null image.
  if (source)
  {
    width = 768;
    height = 1024;
  }
  else if (cut.width() > cut.height())
  {
    width = 1024;
    height = RoundInt(cut.height() * 1024.0 / cut.width());
  }
  else
  {
    height = 1024;
    width = RoundInt(cut.width() * 1024.0 / cut.height());
  }
  return ResizePhoto(cut, width, height);
}

QStringList WatchedFolderFiles(const QString &folder)
{
  QStringList files;
  if (folder.isEmpty())
    return files;
  const QDir dir(folder);
  for (const QFileInfo &info : dir.entryInfoList(QDir::Files | QDir::NoDotAndDotDot, QDir::Unsorted))
    files << info.absoluteFilePath();
  return files;
}

QString HistoryFileName(const QString &historyFolder, const QString &fileName, const QDateTime &now)
{
  const QFileInfo info(fileName);
  const QDir history(historyFolder);
  // Only a clash adds the stamp, placed between the complete base name and the last suffix:
  // scan.v2.jpg becomes scan.v2-<stamp>.jpg.
  if (!history.exists(info.fileName()))
    return history.filePath(info.fileName());
  const QString stamp = FormatDateTime(QStringLiteral("yymmddhhnnsszzz"), QDateTimeToDateTime(now));
  QString name = info.completeBaseName() + QLatin1Char('-') + stamp;
  if (!info.suffix().isEmpty())
    name += QLatin1Char('.') + info.suffix();
  return history.filePath(name);
}

QStringList MoveFilesToHistory(const QString &folder, const QStringList &files, const QDateTime &now)
{
  QStringList failures;
  const QString history = QDir(folder).filePath(KHistory);
  // mkpath succeeds for an existing folder too; if it fails, every file is reported and none
  // moves.
  if (!QDir().mkpath(history))
  {
    for (const QString &file : files)
      failures << file;
    return failures;
  }
  // QFile::rename does not overwrite an existing target, so such a file is reported; all files of
  // one call share one stamp.
  for (const QString &file : files)
    if (!QFile::rename(file, HistoryFileName(history, file, now)))
      failures << file;
  return failures;
}

QStringList DeletePhotoFiles(const QStringList &files)
{
  QStringList failures;
  for (const QString &file : files)
    if (!QFile::remove(file))
      failures << file;
  return failures;
}

void StorePassPhotoRow(TFwCustomSQLConnection &connection, int shooterID, const TPhotoGraphic &picture)
{
  TShooterPhotoBO row;
  row.SetShooterID(shooterID);
  row.SetPhotoType(sptPassPhoto);
  TFwTransactionScope scope(connection);
  // A shooter without a pass photo gets a new row.
  scope->Load(row);
  // Key and type are set again after the load, so the stored row carries them whether or not a row
  // was found.
  row.SetShooterID(shooterID);
  row.SetPhotoType(sptPassPhoto);
  row.SetPhotoGraphic(&picture);
  scope->Store(row);
  scope.Commit();
}
