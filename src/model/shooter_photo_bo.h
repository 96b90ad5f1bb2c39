#pragma once

// A photo of a shooter (table ShooterPhotos): the picture file's bytes with
// their content type, one row per shooter and kind of photo.

#include "framework/custom_object.h"
#include "framework/number_format.h"

#include <memory>

class TFwMemoryStreamField;
class TPhotoGraphic;

// The kinds of photo; the pass photo is the only one in use.
enum TShooterPhotoType : int
{
  sptPassPhoto = 1,
};

class TShooterPhotoWrapper : public TFwCustomObject
{
  FW_CLASS(TShooterPhotoWrapper)

public:
  TShooterPhotoWrapper();

  int GetShooterID() const { return FW_FIELD(u"ShooterID").GetAsInteger(); }
  void SetShooterID(int value) { FW_FIELD(u"ShooterID").SetAsInteger(value); }
  int GetShooterPhotoType() const { return FW_FIELD(u"ShooterPhotoType").GetAsInteger(); }
  void SetShooterPhotoType(int value) { FW_FIELD(u"ShooterPhotoType").SetAsInteger(value); }
  TFwMemoryStreamField &GetPhoto();
  const TFwMemoryStreamField &GetPhoto() const;
  // "BMP", "GIF", "ICO", "JPG", "EMF" or "NONE".
  QString GetPhotoContentType() const { return FW_FIELD(u"PhotoContentType").GetAsString(); }
  void SetPhotoContentType(const QString &value) { FW_FIELD(u"PhotoContentType").SetAsString(value); }
  TDateTime GetCreated() const { return FW_FIELD(u"Created").GetAsDateTime(); }
  void SetCreated(TDateTime value) { FW_FIELD(u"Created").SetAsDateTime(value); }
  TDateTime GetModified() const { return FW_FIELD(u"Modified").GetAsDateTime(); }
  void SetModified(TDateTime value) { FW_FIELD(u"Modified").SetAsDateTime(value); }

protected:
  void DefineFields(TFwFieldList &fields) override;
};

// The key (shooter and kind) is given by the caller; there are no defaults.
class TShooterPhotoBO : public TShooterPhotoWrapper
{
  FW_CLASS(TShooterPhotoBO)

public:
  // Created when the photo row is new, Modified whenever something changed.
  void BeforeStore() override;

  // The stored picture in the format its content type names (compared
  // without regard to case); nothing without a photo or for any other type.
  std::unique_ptr<TPhotoGraphic> GetPhotoGraphic() const;
  // Stores the picture in its own format with its content type; no picture
  // clears the photo and sets the type "NONE".
  void SetPhotoGraphic(const TPhotoGraphic *picture);
  void SetPhotoType(TShooterPhotoType type) { SetShooterPhotoType(static_cast<int>(type)); }
  bool IsPhotoNull() const;
  void ClearPhoto();
};
