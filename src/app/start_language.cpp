#include "app/start_language.h"

#include "app/builtin_language.h"
#include "app/ini_file.h"
#include "app/language_manager.h"

QString StartLanguageCode(const QString &iniFileName, const QString &localSettingsCode)
{
  QString code = KBuiltInLanguageCode;
  code = TIniFile(iniFileName).ReadString(QStringLiteral("General"), QStringLiteral("DefaultLanguage"), code);
  if (!localSettingsCode.isEmpty())
    code = localSettingsCode;
  return code;
}

void SelectStartLanguage(TLanguageManager &manager, const QString &code)
{
  AddBuiltInLanguage(manager.Collection());
  if (manager.SetLanguage(code))
    return;
  if (manager.SetLanguage(KBuiltInLanguageCode))
    return;
  if (manager.GetDisplayName().isEmpty())
    manager.NotifyListeners();
}
