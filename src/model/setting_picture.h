#pragma once

// A picture as a picture setting keeps it: the bytes of the picture file and
// the kind of picture they are. Decoding to an image happens only when the
// picture is shown, so the settings code does not depend on image libraries
// and a picture of a kind this system cannot decode (a metafile) keeps its
// bytes untouched while it shows nothing.

#include <QByteArray>
#include <QString>

class QImage;

enum class TSettingPictureKind : quint8
{
  None,     // no picture
  Bitmap,   // stored as "BMP"
  Gif,      // "GIF"
  Icon,     // "ICO"
  Jpeg,     // "JPG"
  Metafile, // "EMF"; kept, never decoded
  Png,      // decodes, but a picture setting does not store it
  Unknown,  // bytes of a kind this system does not know
};

class TSettingPicture
{
public:
  TSettingPicture() = default;
  TSettingPicture(TSettingPictureKind kind, QByteArray bytes);

  // The kind read from the bytes' own signature (empty bytes: None).
  static TSettingPicture FromBytes(const QByteArray &bytes);
  // The picture of a settings row: its ValueChar and its blob. "NONE", an
  // empty text or a NULL blob give no picture; a text this system does not
  // know keeps the bytes as Unknown.
  static TSettingPicture FromSetting(const QString &format, const QByteArray &bytes, bool blobNull);

  TSettingPictureKind GetKind() const { return FKind; }
  const QByteArray &GetBytes() const { return FBytes; }
  bool IsEmpty() const { return FKind == TSettingPictureKind::None; }

  // The image to show: decoded for bitmaps, GIF, icons, JPEG and PNG; a null
  // image for no picture, a metafile, an unknown kind or damaged bytes.
  QImage ToImage() const;

private:
  TSettingPictureKind FKind = TSettingPictureKind::None;
  QByteArray FBytes;
};

// The ValueChar a picture setting stores for the kind: "BMP", "GIF", "ICO",
// "JPG", "EMF", and "NONE" for every other kind (no picture, PNG, unknown).
QString SettingPictureFormat(TSettingPictureKind kind);
