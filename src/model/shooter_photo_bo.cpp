#include "model/shooter_photo_bo.h"

#include "framework/stream_fields.h"
#include "model/photo_graphic.h"
#include "model/table_conventions.h"

#include <array>
#include <utility>

namespace
{
const QString NoContentType = QStringLiteral("NONE");

// The content types in the order in which they are recognised.
const std::array<std::pair<const char *, TPhotoGraphicFormat>, 5> &ContentTypes()
{
  static const std::array<std::pair<const char *, TPhotoGraphicFormat>, 5> types = {{
      {"BMP", TPhotoGraphicFormat::Bitmap},
      {"GIF", TPhotoGraphicFormat::Gif},
      {"ICO", TPhotoGraphicFormat::Icon},
      {"JPG", TPhotoGraphicFormat::Jpeg},
      {"EMF", TPhotoGraphicFormat::Metafile},
  }};
  return types;
}
} // namespace

TShooterPhotoWrapper::TShooterPhotoWrapper()
{
  SetTableName(*this, QStringLiteral("ShooterPhotos"));
}

void TShooterPhotoWrapper::DefineFields(TFwFieldList &fields)
{
  AddIntegerField(fields, QStringLiteral("ShooterID"), true);
  AddIntegerField(fields, QStringLiteral("ShooterPhotoType"), true);
  AddMemoryStreamField(fields, QStringLiteral("Photo"));
  AddStringField(fields, QStringLiteral("PhotoContentType"));
  AddDateTimeField(fields, QStringLiteral("Created"));
  AddModifiedStampField(fields);
}

TFwMemoryStreamField &TShooterPhotoWrapper::GetPhoto()
{
  return static_cast<TFwMemoryStreamField &>(FW_FIELD(u"Photo"));
}

const TFwMemoryStreamField &TShooterPhotoWrapper::GetPhoto() const
{
  return static_cast<const TFwMemoryStreamField &>(FW_FIELD(u"Photo"));
}

void TShooterPhotoBO::BeforeStore()
{
  TShooterPhotoWrapper::BeforeStore();
  StampCreatedModified(*this);
}

std::unique_ptr<TPhotoGraphic> TShooterPhotoBO::GetPhotoGraphic() const
{
  if (IsPhotoNull())
    return nullptr;
  const QString contentType = GetPhotoContentType();
  for (const auto &[name, format] : ContentTypes())
  {
    if (contentType.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
      return std::make_unique<TPhotoGraphic>(format, GetPhoto().GetStream().Bytes());
  }
  return nullptr;
}

void TShooterPhotoBO::SetPhotoGraphic(const TPhotoGraphic *picture)
{
  QString contentType = NoContentType;
  if (picture)
  {
    for (const auto &[name, format] : ContentTypes())
    {
      if (picture->GetFormat() == format)
        contentType = QLatin1String(name);
    }
  }
  SetPhotoContentType(contentType);
  if (contentType == NoContentType)
  {
    ClearPhoto();
    return;
  }
  TFwMemoryStream &stream = GetPhoto().GetStream();
  stream.Clear();
  stream.SetPosition(0);
  picture->SaveToStream(stream);
}

bool TShooterPhotoBO::IsPhotoNull() const
{
  return GetPhoto().IsNull();
}

void TShooterPhotoBO::ClearPhoto()
{
  GetPhoto().Clear();
}
