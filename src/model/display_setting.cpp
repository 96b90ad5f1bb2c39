#include "model/display_setting.h"

#include "framework/container.h"
#include "framework/stream_fields.h"
#include "model/photo_graphic.h"
#include "model/table_conventions.h"

#include <array>
#include <utility>

namespace
{
const QString FontsRelation = QStringLiteral("DisplayFonts");
const QString ViewsRelation = QStringLiteral("DisplayViews");

constexpr int KGreen = 0x00FF00;
// Blue in the high byte: green and blue together.
constexpr int KCyan = 0xFFFF00;
} // namespace

TDisplaySettingWrapper::TDisplaySettingWrapper()
{
  SetTableName(*this, QStringLiteral("Displaysettings"));
}

void TDisplaySettingWrapper::DefineFields(TFwFieldList &fields)
{
  AddIntegerField(fields, QStringLiteral("DisplaySettingID"), true);
  AddIntegerField(fields, QStringLiteral("CompetitionID"));
  AddStringField(fields, QStringLiteral("Description"));
  AddIntegerField(fields, QStringLiteral("ShooterDelay"));
  AddIntegerField(fields, QStringLiteral("MaxShooters"));
  AddStringField(fields, QStringLiteral("Footer"));
  AddBooleanField(fields, QStringLiteral("ShadowTop"));
  AddBooleanField(fields, QStringLiteral("ShadowRightTop"));
  AddBooleanField(fields, QStringLiteral("ShadowRight"));
  AddBooleanField(fields, QStringLiteral("ShadowRightBottom"));
  AddBooleanField(fields, QStringLiteral("ShadowBottom"));
  AddBooleanField(fields, QStringLiteral("ShadowLeftBottom"));
  AddBooleanField(fields, QStringLiteral("ShadowLeft"));
  AddBooleanField(fields, QStringLiteral("ShadowLeftTop"));
}

TDisplaySettingBO::TDisplaySettingBO()
{
  AddAutoIncrementPK(*this, QStringLiteral("DisplaySettingID"));
}

TDisplayViewWrapper::TDisplayViewWrapper()
{
  SetTableName(*this, QStringLiteral("Displayviews"));
}

void TDisplayViewWrapper::DefineFields(TFwFieldList &fields)
{
  AddIntegerField(fields, QStringLiteral("DisplaySettingID"), true);
  AddIntegerField(fields, QStringLiteral("DisplayViewID"), true);
  AddIntegerField(fields, QStringLiteral("BackgroundColor"));
  AddMemoryStreamField(fields, QStringLiteral("Image"));
  AddStringField(fields, QStringLiteral("ImageContentType"));
  AddStringField(fields, QStringLiteral("ImagePath"));
  AddBooleanField(fields, QStringLiteral("ImageVisible"));
  AddBooleanField(fields, QStringLiteral("ImageTransparent"));
  AddIntegerField(fields, QStringLiteral("ImagePosition"));
  AddIntegerField(fields, QStringLiteral("Delay"));
}

TDisplayFontWrapper::TDisplayFontWrapper()
{
  SetTableName(*this, QStringLiteral("Displayfonts"));
}

void TDisplayFontWrapper::DefineFields(TFwFieldList &fields)
{
  AddIntegerField(fields, QStringLiteral("DisplaySettingID"), true);
  AddIntegerField(fields, QStringLiteral("DisplayFontID"), true);
  AddIntegerField(fields, QStringLiteral("FontCharset"));
  AddIntegerField(fields, QStringLiteral("FontColor"));
  AddIntegerField(fields, QStringLiteral("FontHeight"));
  AddStringField(fields, QStringLiteral("FontName"));
  AddIntegerField(fields, QStringLiteral("FontPitch"));
  AddIntegerField(fields, QStringLiteral("FontSize"));
  AddBooleanField(fields, QStringLiteral("FontStyleBold"));
  AddBooleanField(fields, QStringLiteral("FontStyleItalic"));
  AddBooleanField(fields, QStringLiteral("FontStyleUnderline"));
  AddBooleanField(fields, QStringLiteral("FontStyleStrikeout"));
}

namespace
{
const QString NoContentType = QStringLiteral("NONE");

// The picture types in the order in which they are recognised.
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

TFwMemoryStreamField &TDisplayViewWrapper::GetImage()
{
  return static_cast<TFwMemoryStreamField &>(FW_FIELD(u"Image"));
}

const TFwMemoryStreamField &TDisplayViewWrapper::GetImage() const
{
  return static_cast<const TFwMemoryStreamField &>(FW_FIELD(u"Image"));
}

std::unique_ptr<TPhotoGraphic> TDisplayViewBO::GetGraphic() const
{
  if (IsImageNull())
    return nullptr;
  const QString contentType = GetImageContentType();
  for (const auto &[name, format] : ContentTypes())
  {
    if (contentType.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
      return std::make_unique<TPhotoGraphic>(format, GetImage().GetStream().Bytes());
  }
  return nullptr;
}

void TDisplayViewBO::SetGraphic(const TPhotoGraphic *graphic)
{
  QString contentType = NoContentType;
  if (graphic)
  {
    for (const auto &[name, format] : ContentTypes())
    {
      if (graphic->GetFormat() == format)
        contentType = QLatin1String(name);
    }
  }
  SetImageContentType(contentType);
  if (contentType == NoContentType)
  {
    ClearImage();
    return;
  }
  TFwMemoryStream &stream = GetImage().GetStream();
  stream.Clear();
  stream.SetPosition(0);
  graphic->SaveToStream(stream);
}

void SetFontDefaults(TDisplayFontBO &font)
{
  font.SetFontCharset(1);
  font.SetFontColor(0);
  font.SetFontHeight(-13);
  font.SetFontName(QStringLiteral("Arial"));
  font.SetFontPitch(1);
  font.SetFontSize(10);
  font.SetFontStyleBold(false);
  font.SetFontStyleItalic(false);
  font.SetFontStyleUnderline(false);
  font.SetFontStyleStrikeout(false);
}

TDisplaySetting::TDisplaySetting()
{
  // The viewers take the rows in the order the database gives them.
  GetRelations().AddRelation(FontsRelation, FwClassOf<TDisplayFontBO>(), {QStringLiteral("DisplaySettingID")},
                             {QStringLiteral("DisplaySettingID")}, QString());
  GetRelations().AddRelation(ViewsRelation, FwClassOf<TDisplayViewBO>(), {QStringLiteral("DisplaySettingID")},
                             {QStringLiteral("DisplaySettingID")}, QString());
}

TFwCustomContainer &TDisplaySetting::GetDisplayFonts() const
{
  return *GetRelations().RelationByName(FontsRelation)->GetContainer();
}

TFwCustomContainer &TDisplaySetting::GetDisplayViews() const
{
  return *GetRelations().RelationByName(ViewsRelation)->GetContainer();
}

void TDisplaySetting::SetDefaults()
{
  SetDescription(QString());
  SetShooterDelay(500);
  SetMaxShooters(25);
  SetFooter(QString());
  SetShadowTop(false);
  SetShadowRightTop(false);
  SetShadowRight(true);
  SetShadowRightBottom(true);
  SetShadowBottom(true);
  SetShadowLeftBottom(false);
  SetShadowLeft(false);
  SetShadowLeftTop(false);
  for (const int number : {3, 4, 1, 2})
  {
    TDisplayFontBO *font = FindFont(number);
    if (!font)
    {
      font = AddFont();
      font->SetDisplayFontID(number);
    }
    SetFontDefaults(*font);
  }
  FindFont(3)->SetFontColor(KGreen);
  FindFont(1)->SetFontColor(KCyan);
  if (ViewCount() == 0)
  {
    TDisplayViewBO *view = AddView();
    view->SetDisplayViewID(1);
    view->SetDelay(6000);
  }
}

TDisplayFontBO *TDisplaySetting::AddFont()
{
  return GetDisplayFonts().AddAs<TDisplayFontBO>();
}

TDisplayViewBO *TDisplaySetting::AddView()
{
  TDisplayViewBO *view = GetDisplayViews().AddAs<TDisplayViewBO>();
  view->SetBackgroundColor(0);
  view->ClearImage();
  view->SetImageContentType(QString());
  view->SetImagePath(QString());
  view->SetImageVisible(false);
  view->SetImageTransparent(false);
  view->SetImagePosition(1);
  view->SetDelay(2500);
  return view;
}

TDisplayFontBO *TDisplaySetting::FindFont(int number) const
{
  for (int i = 0; i < FontCount(); ++i)
    if (Fonts(i)->GetDisplayFontID() == number)
      return Fonts(i);
  return nullptr;
}

int TDisplaySetting::FontCount() const
{
  return GetDisplayFonts().GetCount();
}

TDisplayFontBO *TDisplaySetting::Fonts(int index) const
{
  return GetDisplayFonts().ItemAs<TDisplayFontBO>(index);
}

int TDisplaySetting::ViewCount() const
{
  return GetDisplayViews().GetCount();
}

TDisplayViewBO *TDisplaySetting::Views(int index) const
{
  return GetDisplayViews().ItemAs<TDisplayViewBO>(index);
}

void TDisplaySetting::RemoveView(TDisplayViewBO *view)
{
  GetDisplayViews().Remove(view);
}

void TDisplaySetting::BeforeStore()
{
  TDisplaySettingBO::BeforeStore();
  const int id = GetDisplaySettingID();
  for (int i = 0; i < FontCount(); ++i)
    if (!Fonts(i)->IsDeleted())
      Fonts(i)->SetDisplaySettingID(id);
  for (int i = 0; i < ViewCount(); ++i)
    if (!Views(i)->IsDeleted())
      Views(i)->SetDisplaySettingID(id);
}

TDisplaySettings::TDisplaySettings()
    : TParentKeyContainer(FwClassOf<TDisplaySetting>(), QStringLiteral("CompetitionID"))
{
  SetName(QStringLiteral("DisplaySettings"));
}
