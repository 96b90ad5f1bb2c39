#include "app/ui/qt_translations.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QDir>
#include <QEvent>
#include <QLibraryInfo>
#include <QTranslator>

#include <memory>
#include <vector>

#include "app/folders.h"
#include "app/language_manager.h"

namespace
{
struct TQtTranslations
{
  std::vector<std::unique_ptr<QTranslator>> Translators;
  QString Language;
};

TQtTranslations &Installed()
{
  static TQtTranslations installed;
  return installed;
}

// Where Qt's catalogues are looked for: a copy beside the program (an
// installation that brings its own) wins over Qt's own folder.
QStringList CatalogueFolders()
{
  return {GetExecutableFolder(), GetExecutableFolder() + QStringLiteral("translations/"),
          QLibraryInfo::path(QLibraryInfo::TranslationsPath)};
}

// The calendar names its months and days itself, from its locale, not from a
// catalogue: every calendar (the pop-ups of the date fields included) gets
// the interface language's locale when it first appears. The separators of
// numbers and dates stay the user's (QLocale's default).
class TCalendarLanguage : public QObject
{
public:
  explicit TCalendarLanguage(QObject *parent) : QObject(parent) {}

  bool eventFilter(QObject *watched, QEvent *event) override
  {
    if (event->type() == QEvent::Polish)
      if (auto *calendar = qobject_cast<QCalendarWidget *>(watched))
        Apply(*calendar);
    return false;
  }

  static void Apply(QCalendarWidget &calendar)
  {
    const QLocale locale = InterfaceLocale(LanguageManager().GetLanguageCode());
    if (calendar.locale() != locale)
      calendar.setLocale(locale);
  }
};
} // namespace

QLocale InterfaceLocale(const QString &languageCode)
{
  if (languageCode.trimmed().isEmpty())
    return QLocale::c();
  return QLocale(languageCode.trimmed().replace(u'-', u'_'));
}

bool LoadQtTranslations(const QString &languageCode)
{
  TQtTranslations &installed = Installed();
  for (const auto &translator : installed.Translators)
    QCoreApplication::removeTranslator(translator.get());
  installed.Translators.clear();
  installed.Language.clear();
  const QLocale locale = InterfaceLocale(languageCode);
  if (locale.language() == QLocale::C)
    return false;
  // "qtbase" holds the texts of the widgets and dialogs; "qt" is the
  // catalogue that bundles it where only that one is installed.
  for (const QString &catalogue : {QStringLiteral("qtbase"), QStringLiteral("qt")})
  {
    for (const QString &folder : CatalogueFolders())
    {
      auto translator = std::make_unique<QTranslator>();
      if (!translator->load(locale, catalogue, QStringLiteral("_"), folder))
        continue;
      QCoreApplication::installTranslator(translator.get());
      installed.Translators.push_back(std::move(translator));
      installed.Language = languageCode;
      return true;
    }
  }
  return false;
}

QString LoadedQtTranslationsLanguage()
{
  return Installed().Language;
}

void InstallQtTranslations()
{
  static bool done = false;
  if (done)
    return;
  done = true;
  auto follow = [](TLanguageManager &manager)
  {
    LoadQtTranslations(manager.GetLanguageCode());
    if (!qApp)
      return;
    for (QWidget *widget : QApplication::allWidgets())
      if (auto *calendar = qobject_cast<QCalendarWidget *>(widget))
        TCalendarLanguage::Apply(*calendar);
  };
  // The listener lives as long as the process: translators are process-wide.
  LanguageManager().AddListener(follow);
  if (qApp)
    qApp->installEventFilter(new TCalendarLanguage(qApp));
  follow(LanguageManager());
}
