#include "app/general_texts.h"

#include "app/folders.h"
#include "app/language_manager.h"

QString GetSexText(const QString &code)
{
  if (code.compare(QLatin1String("M"), Qt::CaseInsensitive) == 0)
    return LanguageManager().GetText(QStringLiteral("general.Man"), QStringLiteral("Man"), true);
  if (code.compare(QLatin1String("F"), Qt::CaseInsensitive) == 0)
    return LanguageManager().GetText(QStringLiteral("general.Woman"), QStringLiteral("Vrouw"), true);
  return QString();
}

QString GetHelpFileName(TLanguageManager &manager, const QString &programFolder)
{
  static const QString defaultName = QStringLiteral("vinter-nl.chm");
  QString name = manager.GetText(QStringLiteral("help.Filename"), defaultName, true).trimmed();
  const qsizetype separator =
      std::max(name.lastIndexOf(QLatin1Char('/')), name.lastIndexOf(QLatin1Char('\\')));
  name = name.mid(separator + 1);
  if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..") ||
      name.contains(QLatin1Char(':')))
    name = defaultName;
  return TProgramFileLocation(programFolder, QString()).ProgramFolder() + name;
}
