#include "model/back_number_form_settings.h"

TBackNumberFormSettings::TBackNumberFormSettings()
{
  SetSettingGroup(QStringLiteral("BackNumberForm"));
  SetTopText1(QString());
  SetBottomText1(QString());
  SetBottomText2(QString());
  SetStringValue(u"TopText2", QString());
  SetPictureValue(u"PictureLeft", nullptr);
  SetPictureValue(u"PictureRight", nullptr);
}
