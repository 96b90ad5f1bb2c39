#pragma once

// What the pass-photo dialogs do to a picture, without any window: loading a
// picture file, the size line, resizing, cropping at an anchor and turning
// by quarter turns. Every picture that comes out of a change is stored as a
// JPEG file of quality 75.

#include "framework/exceptions.h"

#include <QColor>
#include <QImage>
#include <QString>

#include <memory>

class TPhotoGraphic;

// A picture file that cannot be read as a picture.
VINTER_DECLARE_EXCEPTION(EInvalidGraphic, Exception)

// Where the kept rectangle of a crop lies in the picture.
enum class TPhotoAnchor
{
  UpperLeft,
  UpperMiddle,
  UpperRight,
  MiddleLeft,
  Middle,
  MiddleRight,
  LowerLeft,
  LowerMiddle,
  LowerRight,
};

// The JPEG quality of every picture the photo dialogs make.
inline constexpr int KPhotoJpegQuality = 75;
// From this many bytes on a photo is too large for a pass (256 kB).
inline constexpr qint64 KLargePhotoBytes = 262144;

// Reads a picture file by its extension (gif, jpg, jpeg, bmp, ico). The
// bytes are kept as they are; a file that is no picture of its kind, an
// unknown extension and a metafile (emf, wmf: there is no decoder for them
// here) raise EInvalidGraphic, an unreadable file EFOpenError.
std::unique_ptr<TPhotoGraphic> LoadPhotoFile(const QString &fileName);

// The picture encoded as a JPEG file of quality 75; nothing for a null image.
std::unique_ptr<TPhotoGraphic> JpegPhoto(const QImage &image);

// "1.024 bytes, 600 x 800 pixels" with the user's thousands separator; from
// 1025 bytes on the count is in whole kB.
QString PhotoSizeText(qint64 byteCount, int width, int height);
bool IsLargePhoto(qint64 byteCount);

// The other side of a resize that keeps the aspect ratio: newSide scaled by
// otherSource / source, rounded half to even; 0 while either side is not
// positive.
int ProportionalSide(int newSide, int sourceSide, int otherSourceSide);

// A new 32-bit picture of width x height with the source stretched over all
// of it; a null image when a side is not positive (a picture of no pixels
// is no picture).
QImage ResizePhoto(const QImage &source, int width, int height);

// The rectangle of width x height placed by the anchor in the source,
// copied one to one into a new 32-bit picture; what lies outside the source
// stays the new picture's empty (black) background. A null image when a side
// is not positive.
QImage CutPhoto(const QImage &source, int width, int height, TPhotoAnchor anchor);
// The left and top edge of that rectangle in the source.
QPoint CutOrigin(const QSize &source, const QSize &cut, TPhotoAnchor anchor);

// The source turned by the angle in degrees (positive turns counter-
// clockwise) in 16.16 fixed point, as a new 32-bit picture large enough for
// the turned source; the uncovered corners take the fill colour. Exact for
// multiples of 90 degrees: no pixel is lost or doubled.
QImage RotateBitmap(const QImage &bitmap, const QColor &fillColor, double angle);
