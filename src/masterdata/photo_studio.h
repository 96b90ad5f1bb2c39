#pragma once

// What the photo studio does without its window: the 3:4 crop frame drawn
// with the mouse, where a picture is shown in the paint box, the picture
// that becomes the pass photo, the watched folder's listing and the moves
// into its "History" subfolder.

#include <QDateTime>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QStringList>

#include <optional>

class TFwCustomSQLConnection;
class TPhotoGraphic;

// The crop frame on the paint box, in paint-box pixels.
class TPhotoCropFrame
{
public:
  enum class TButton
  {
    Left,
    Other,
  };

  void MouseDown(TButton button, const QPoint &point);
  // With the left button held.
  void MouseMove(const QPoint &point);
  void MouseUp();
  void Clear();

  bool Exists() const { return FExists; }
  bool HandlesActive() const { return FHandlesActive; }
  bool Dragging() const { return FDragging; }
  QPoint Anchor() const { return FAnchor; }
  QPoint Corner() const { return FCorner; }
  // Left/top to right/bottom (after a completed drag the corners are already
  // in that order).
  QRect Rect() const;
  // The four handle squares: corner - 5 to corner + 5 both ways, in the
  // order bottom-right, top-left, top-right, bottom-left.
  QList<QRect> Handles() const;

  // The moving corner that keeps 3:4 (width to height) from the anchor.
  static QPoint KeepRatio(const QPoint &anchor, const QPoint &mouse);

private:
  enum class TDrag
  {
    None,
    Resize,
    Move,
  };

  QPoint FAnchor;
  QPoint FCorner;
  QPoint FLastPoint;
  bool FExists = false;
  bool FHandlesActive = false;
  bool FDragging = false;
  TDrag FDrag = TDrag::None;
};

// Where a picture of pictureSize is drawn in a paint box of boxSize: inside a
// 2-pixel margin, scaled down to fit (never up), each side rounded, centred.
// Right and bottom are exclusive.
QRect PhotoDisplayRect(const QSize &boxSize, const QSize &pictureSize);

// The frame mapped to picture pixels (the frame's own line left out), scaled
// by picture height / display height. May have no area for a tiny frame.
QRect PhotoSourceRect(const QRect &frame, const QRect &display, int pictureHeight);

// The pass photo made of the picture: cut to the source rectangle when one is
// given; with autoResize 768 x 1024 for a cut picture, else the longer side
// 1024; without autoResize the cut picture's own size. A null image when the
// source rectangle has no area.
QImage PassPhotoImage(const QImage &picture, const std::optional<QRect> &source, bool autoResize);

// The ordinary files of the folder (no folders, no hidden or system files) as
// full paths, in the order the file system lists them. Nothing for an empty
// folder name or a folder that cannot be read.
QStringList WatchedFolderFiles(const QString &folder);

// The name a file gets in the "History" folder: its own name, or when that
// exists there its name without extension, "-", now as yymmddhhnnsszzz and
// its extension.
QString HistoryFileName(const QString &historyFolder, const QString &fileName, const QDateTime &now);

// Moves the files into the folder's "History" subfolder (created when
// missing), or deletes them. A file that fails is reported in the returned
// list and the others go on.
QStringList MoveFilesToHistory(const QString &folder, const QStringList &files, const QDateTime &now);
QStringList DeletePhotoFiles(const QStringList &files);

// Stores the picture as the shooter's pass photo (ShooterPhotos row of type
// 1, inserted or updated) in one transaction.
void StorePassPhotoRow(TFwCustomSQLConnection &connection, int shooterID, const TPhotoGraphic &picture);
