#pragma once

// How the result viewers show a competition on a screen (tables
// Displaysettings, Displayviews and Displayfonts): the page layout, the
// shadow directions, four fonts (1 default, 2 default shadow, 3 winners,
// 4 winners shadow) and the ordered views, of which view 1 is the
// background of the score pages and every further view a commercial page.
// Colours are integers with the bytes blue, green, red (model/colors.h).

#include "framework/custom_object.h"
#include "model/parent_key_container.h"

#include <memory>

class TFwCustomContainer;
class TFwMemoryStreamField;
class TPhotoGraphic;

class TDisplaySettingWrapper : public TFwCustomObject
{
  FW_CLASS(TDisplaySettingWrapper)

public:
  TDisplaySettingWrapper();

  int GetDisplaySettingID() const { return FW_FIELD(u"DisplaySettingID").GetAsInteger(); }
  void SetDisplaySettingID(int value) { FW_FIELD(u"DisplaySettingID").SetAsInteger(value); }
  int GetCompetitionID() const { return FW_FIELD(u"CompetitionID").GetAsInteger(); }
  void SetCompetitionID(int value) { FW_FIELD(u"CompetitionID").SetAsInteger(value); }
  QString GetDescription() const { return FW_FIELD(u"Description").GetAsString(); }
  void SetDescription(const QString &value) { FW_FIELD(u"Description").SetAsString(value); }
  // Milliseconds added to a page's time for every participant row.
  int GetShooterDelay() const { return FW_FIELD(u"ShooterDelay").GetAsInteger(); }
  void SetShooterDelay(int value) { FW_FIELD(u"ShooterDelay").SetAsInteger(value); }
  // Participant rows per page.
  int GetMaxShooters() const { return FW_FIELD(u"MaxShooters").GetAsInteger(); }
  void SetMaxShooters(int value) { FW_FIELD(u"MaxShooters").SetAsInteger(value); }
  QString GetFooter() const { return FW_FIELD(u"Footer").GetAsString(); }
  void SetFooter(const QString &value) { FW_FIELD(u"Footer").SetAsString(value); }
  bool GetShadowTop() const { return FW_FIELD(u"ShadowTop").GetAsBoolean(); }
  void SetShadowTop(bool value) { FW_FIELD(u"ShadowTop").SetAsBoolean(value); }
  bool GetShadowRightTop() const { return FW_FIELD(u"ShadowRightTop").GetAsBoolean(); }
  void SetShadowRightTop(bool value) { FW_FIELD(u"ShadowRightTop").SetAsBoolean(value); }
  bool GetShadowRight() const { return FW_FIELD(u"ShadowRight").GetAsBoolean(); }
  void SetShadowRight(bool value) { FW_FIELD(u"ShadowRight").SetAsBoolean(value); }
  bool GetShadowRightBottom() const { return FW_FIELD(u"ShadowRightBottom").GetAsBoolean(); }
  void SetShadowRightBottom(bool value) { FW_FIELD(u"ShadowRightBottom").SetAsBoolean(value); }
  bool GetShadowBottom() const { return FW_FIELD(u"ShadowBottom").GetAsBoolean(); }
  void SetShadowBottom(bool value) { FW_FIELD(u"ShadowBottom").SetAsBoolean(value); }
  bool GetShadowLeftBottom() const { return FW_FIELD(u"ShadowLeftBottom").GetAsBoolean(); }
  void SetShadowLeftBottom(bool value) { FW_FIELD(u"ShadowLeftBottom").SetAsBoolean(value); }
  bool GetShadowLeft() const { return FW_FIELD(u"ShadowLeft").GetAsBoolean(); }
  void SetShadowLeft(bool value) { FW_FIELD(u"ShadowLeft").SetAsBoolean(value); }
  bool GetShadowLeftTop() const { return FW_FIELD(u"ShadowLeftTop").GetAsBoolean(); }
  void SetShadowLeftTop(bool value) { FW_FIELD(u"ShadowLeftTop").SetAsBoolean(value); }

protected:
  void DefineFields(TFwFieldList &fields) override;
};

// A new setting draws its key from GEN_DISPLAYSETTINGID when stored.
class TDisplaySettingBO : public TDisplaySettingWrapper
{
  FW_CLASS(TDisplaySettingBO)

public:
  TDisplaySettingBO();

  // A copied setting: the store gives it a new key.
  void ClearDisplaySettingID() { FW_FIELD(u"DisplaySettingID").Clear(); }
};

class TDisplayViewWrapper : public TFwCustomObject
{
  FW_CLASS(TDisplayViewWrapper)

public:
  TDisplayViewWrapper();

  int GetDisplaySettingID() const { return FW_FIELD(u"DisplaySettingID").GetAsInteger(); }
  void SetDisplaySettingID(int value) { FW_FIELD(u"DisplaySettingID").SetAsInteger(value); }
  // The position: 1 the background view, 2, 3, ... the commercials.
  int GetDisplayViewID() const { return FW_FIELD(u"DisplayViewID").GetAsInteger(); }
  void SetDisplayViewID(int value) { FW_FIELD(u"DisplayViewID").SetAsInteger(value); }
  int GetBackgroundColor() const { return FW_FIELD(u"BackgroundColor").GetAsInteger(); }
  void SetBackgroundColor(int value) { FW_FIELD(u"BackgroundColor").SetAsInteger(value); }
  // The stored picture file's bytes.
  TFwMemoryStreamField &GetImage();
  const TFwMemoryStreamField &GetImage() const;
  QString GetImageContentType() const { return FW_FIELD(u"ImageContentType").GetAsString(); }
  void SetImageContentType(const QString &value) { FW_FIELD(u"ImageContentType").SetAsString(value); }
  QString GetImagePath() const { return FW_FIELD(u"ImagePath").GetAsString(); }
  void SetImagePath(const QString &value) { FW_FIELD(u"ImagePath").SetAsString(value); }
  bool GetImageVisible() const { return FW_FIELD(u"ImageVisible").GetAsBoolean(); }
  void SetImageVisible(bool value) { FW_FIELD(u"ImageVisible").SetAsBoolean(value); }
  bool GetImageTransparent() const { return FW_FIELD(u"ImageTransparent").GetAsBoolean(); }
  void SetImageTransparent(bool value) { FW_FIELD(u"ImageTransparent").SetAsBoolean(value); }
  // 1 centred, 2 upper left, 3 lower left, 4 upper right, 5 lower right,
  // 6 stretched.
  int GetImagePosition() const { return FW_FIELD(u"ImagePosition").GetAsInteger(); }
  void SetImagePosition(int value) { FW_FIELD(u"ImagePosition").SetAsInteger(value); }
  // Milliseconds: the fixed part of a score page's time for view 1, the
  // showing time of a commercial.
  int GetDelay() const { return FW_FIELD(u"Delay").GetAsInteger(); }
  void SetDelay(int value) { FW_FIELD(u"Delay").SetAsInteger(value); }

protected:
  void DefineFields(TFwFieldList &fields) override;
};

class TDisplayViewBO : public TDisplayViewWrapper
{
  FW_CLASS(TDisplayViewBO)

public:
  bool IsImageNull() const { return FW_FIELD(u"Image").IsNull(); }
  void ClearImage() { FW_FIELD(u"Image").Clear(); }
  // The stored picture in the format ImageContentType names ("BMP", "GIF",
  // "ICO", "JPG", "EMF", any case); none for a null blob or another type.
  std::unique_ptr<TPhotoGraphic> GetGraphic() const;
  // Stores the picture's bytes and its type; none (or a format without a
  // type) stores type "NONE" and a null blob.
  void SetGraphic(const TPhotoGraphic *graphic);
  void ClearDisplaySettingID() { FW_FIELD(u"DisplaySettingID").Clear(); }
};

class TDisplayFontWrapper : public TFwCustomObject
{
  FW_CLASS(TDisplayFontWrapper)

public:
  TDisplayFontWrapper();

  int GetDisplaySettingID() const { return FW_FIELD(u"DisplaySettingID").GetAsInteger(); }
  void SetDisplaySettingID(int value) { FW_FIELD(u"DisplaySettingID").SetAsInteger(value); }
  // 1 default font, 2 default shadow font, 3 winners font, 4 winners shadow.
  int GetDisplayFontID() const { return FW_FIELD(u"DisplayFontID").GetAsInteger(); }
  void SetDisplayFontID(int value) { FW_FIELD(u"DisplayFontID").SetAsInteger(value); }
  int GetFontCharset() const { return FW_FIELD(u"FontCharset").GetAsInteger(); }
  void SetFontCharset(int value) { FW_FIELD(u"FontCharset").SetAsInteger(value); }
  int GetFontColor() const { return FW_FIELD(u"FontColor").GetAsInteger(); }
  void SetFontColor(int value) { FW_FIELD(u"FontColor").SetAsInteger(value); }
  // Negative: the character height.
  int GetFontHeight() const { return FW_FIELD(u"FontHeight").GetAsInteger(); }
  void SetFontHeight(int value) { FW_FIELD(u"FontHeight").SetAsInteger(value); }
  QString GetFontName() const { return FW_FIELD(u"FontName").GetAsString(); }
  void SetFontName(const QString &value) { FW_FIELD(u"FontName").SetAsString(value); }
  // 1 default, 2 variable, 3 fixed.
  int GetFontPitch() const { return FW_FIELD(u"FontPitch").GetAsInteger(); }
  void SetFontPitch(int value) { FW_FIELD(u"FontPitch").SetAsInteger(value); }
  int GetFontSize() const { return FW_FIELD(u"FontSize").GetAsInteger(); }
  void SetFontSize(int value) { FW_FIELD(u"FontSize").SetAsInteger(value); }
  bool GetFontStyleBold() const { return FW_FIELD(u"FontStyleBold").GetAsBoolean(); }
  void SetFontStyleBold(bool value) { FW_FIELD(u"FontStyleBold").SetAsBoolean(value); }
  bool GetFontStyleItalic() const { return FW_FIELD(u"FontStyleItalic").GetAsBoolean(); }
  void SetFontStyleItalic(bool value) { FW_FIELD(u"FontStyleItalic").SetAsBoolean(value); }
  bool GetFontStyleUnderline() const { return FW_FIELD(u"FontStyleUnderline").GetAsBoolean(); }
  void SetFontStyleUnderline(bool value) { FW_FIELD(u"FontStyleUnderline").SetAsBoolean(value); }
  bool GetFontStyleStrikeout() const { return FW_FIELD(u"FontStyleStrikeout").GetAsBoolean(); }
  void SetFontStyleStrikeout(bool value) { FW_FIELD(u"FontStyleStrikeout").SetAsBoolean(value); }

protected:
  void DefineFields(TFwFieldList &fields) override;
};

class TDisplayFontBO : public TDisplayFontWrapper
{
  FW_CLASS(TDisplayFontBO)

public:
  void ClearDisplaySettingID() { FW_FIELD(u"DisplaySettingID").Clear(); }
};

// A font row as a new setting has it: Arial, 10 points (height -13), black,
// the default character set and pitch, no styles.
void SetFontDefaults(TDisplayFontBO &font);

// A setting with its fonts (relation "DisplayFonts") and views (relation
// "DisplayViews"), loaded and stored as a whole. The viewers rely on a
// stored setting having fonts 1 to 4 and a view 1.
class TDisplaySetting : public TDisplaySettingBO
{
  FW_CLASS(TDisplaySetting)

public:
  TDisplaySetting();

  // The values of a new setting: 25 rows a page, 500 ms per row, shadow
  // right, down-right and down; fonts 1 to 4 reset to their defaults (font
  // 1 cyan, font 3 green), and a background view of 6000 ms when the
  // setting has no view. Fonts held are reset, never doubled; views held
  // stay as they are.
  void SetDefaults();

  // A new, empty font row appended.
  TDisplayFontBO *AddFont();
  // A new view appended with the view defaults (centred, 2500 ms, no
  // picture, black background).
  TDisplayViewBO *AddView();
  // The first font with that number, or nullptr.
  TDisplayFontBO *FindFont(int number) const;
  // Counts and 0-based access, rows marked deleted included.
  int FontCount() const;
  TDisplayFontBO *Fonts(int index) const;
  int ViewCount() const;
  TDisplayViewBO *Views(int index) const;
  // Takes a view that was never stored out of the setting and frees it.
  void RemoveView(TDisplayViewBO *view);

  TFwCustomContainer &GetDisplayFonts() const;
  TFwCustomContainer &GetDisplayViews() const;

  // After the inherited hook (which gives a new setting its key): every
  // font and view not marked deleted carries the setting's key.
  void BeforeStore() override;
};

// The display settings of one competition (of every competition while 0).
class TDisplaySettings : public TParentKeyContainer
{
  FW_CLASS(TDisplaySettings)

public:
  TDisplaySettings();

  int GetCompetitionID() const { return GetParentKey(); }
  void SetCompetitionID(int value) { SetParentKey(value); }
  TDisplaySetting *Items(int index) const { return ItemAs<TDisplaySetting>(index); }
};
