#pragma once

// A picture as it is kept in the database: the bytes of the picture file in
// its own format, with the kind of picture they are. A picture writes itself
// back in the format it was read in, byte for byte, so storing a photo that
// was loaded does not re-encode it.

#include <QByteArray>

#include <memory>

class QImage;
class TFwStream;

enum class TPhotoGraphicFormat
{
  Bitmap,
  Gif,
  Icon,
  Jpeg,
  Metafile,
};

class TPhotoGraphic
{
public:
  TPhotoGraphic(TPhotoGraphicFormat format, QByteArray data);

  // The image encoded as a picture file of the format. A metafile cannot be
  // made from an image, and an image that the format's writer refuses gives
  // nothing either.
  static std::unique_ptr<TPhotoGraphic> FromImage(const QImage &image, TPhotoGraphicFormat format);
  // The picture file from the stream's current position to its end.
  static std::unique_ptr<TPhotoGraphic> LoadFromStream(TPhotoGraphicFormat format, TFwStream &stream);

  TPhotoGraphicFormat GetFormat() const { return FFormat; }
  const QByteArray &GetData() const { return FData; }
  // Writes the picture file at the stream's position.
  void SaveToStream(TFwStream &stream) const;
  // The decoded picture; a null image when the bytes are not a picture of
  // the format, and always for a metafile, which has no raster reader here.
  QImage ToImage() const;
  // The same, refused (a null image) when decoding would take more than
  // allocationLimitMB megabytes: for pictures that come from other hands
  // and must not exhaust the memory of a print.
  QImage ToImage(int allocationLimitMB) const;

private:
  TPhotoGraphicFormat FFormat;
  QByteArray FData;
};
