#pragma once

// A picture holder for item backgrounds, shape fills and picture items: a
// raster image or a vector picture, and the 24-bit bitmap of it that drawing
// asks for, made on first request and dropped on every change.

#include <QImage>
#include <QPicture>

#include <functional>
#include <memory>
#include <optional>

class TCvReportReader;
class TCvReportWriter;

class TCvPicture
{
public:
  TCvPicture() = default;
  TCvPicture(const TCvPicture &) = delete;
  TCvPicture &operator=(const TCvPicture &) = delete;

  // A copy of the caller's graphic becomes the picture's; the caller keeps its
  // own. A null image empties the picture.
  void SetGraphic(const QImage &image);
  void SetGraphic(const QPicture &picture);
  // Empties the picture (with the change notification).
  void SetGraphicEmpty();
  bool IsEmpty() const { return !FGraphic; }
  const QImage *GetImage() const { return FGraphic && FGraphic->Image ? &*FGraphic->Image : nullptr; }
  const QPicture *GetVectorPicture() const
  {
    return FGraphic && FGraphic->Vector ? &*FGraphic->Vector : nullptr;
  }
  // The graphic as a 24-bit bitmap at its own pixel size, drawn at (0, 0);
  // nullptr when empty.
  const QImage *GetBitmap();
  // Frees graphic and bitmap without notification.
  void Clear();
  // The source's graphic through SetGraphic (an empty source empties this
  // picture).
  void Assign(const TCvPicture &source);

  // The graphic as one of the registered graphic classes ("TJPEGImage",
  // "TIcon"; a plain image is a "TBitmap"): the picture then keeps the
  // graphic's stored bytes and shows what they decode to, so writing and
  // reading it again gives the same pixels. Raises ECvReportError for a
  // class that is not registered.
  void SetGraphic(const QImage &image, const QString &graphicClass);
  // The registered class name of the graphic; empty when the picture is.
  QString GetGraphicClassName() const;
  // The graphic's stored bytes, when the picture holds them.
  const QByteArray &GetGraphicData() const;
  // Installs a decoded graphic with its stored bytes (the graphics register).
  void SetDecodedGraphic(const QImage &image, const QString &graphicClass, const QByteArray &data);
  // Empty flag; the graphic's class name, the size of its data and the data.
  void LoadFromStream(TCvReportReader &reader, double version);
  void SaveToStream(TCvReportWriter &writer, double version) const;

  std::function<void()> OnChange;

private:
  // The graphic and what is kept with it: one of Image and Vector.
  struct TGraphic
  {
    std::optional<QImage> Image;
    std::optional<QPicture> Vector;
    std::optional<QImage> Bitmap;
    QString GraphicClass;
    QByteArray GraphicData;
  };

  void Changed();

  // None while the picture is empty, as that of nearly every item is: a
  // prepared report holds many thousands of items.
  std::unique_ptr<TGraphic> FGraphic;
};
