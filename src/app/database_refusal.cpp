#include "app/database_refusal.h"

#include "app/general_texts.h"
#include "app/language_lazy_value_lookup.h"
#include "framework/exceptions.h"
#include "framework/firebird_error.h"
#include "framework/number_format.h"
#include "framework/sql_store_exception.h"

namespace
{
const TLanguageLazyValueLookup KTexts(QStringLiteral("messages"));

// The field as the user knows it: the shared word of that name when there is
// one ("FirstName" is "Voornaam"), else the column's own name.
QString FieldCaption(const QString &field)
{
  for (const TGeneralWord &word : GeneralWords())
    if (word.Key.compare(field, Qt::CaseInsensitive) == 0)
      return TLanguageLazyValueLookup(QStringLiteral("general")).GetText(word.Key, word.Text);
  return field;
}

// "Ł", "ś" written as the user reads them: each character in quotes.
QString CharacterList(const QString &characters)
{
  QStringList quoted;
  for (qsizetype i = 0; i < characters.size(); ++i)
  {
    const qsizetype length = characters.at(i).isHighSurrogate() && i + 1 < characters.size() ? 2 : 1;
    quoted << QStringLiteral("\"") + characters.mid(i, length) + QStringLiteral("\"");
    i += length - 1;
  }
  return quoted.join(QStringLiteral(", "));
}

QString UnrepresentableText(const EFwSQLStoreException *store)
{
  QStringList parts;
  if (store)
    for (const TFwUnrepresentableText &text : store->GetUnrepresentable())
      parts << Format(
          KTexts.GetText(QStringLiteral("DatabaseCharactersInField"), QStringLiteral("%s in \"%s\"")),
          {CharacterList(text.Characters), FieldCaption(text.Field)});
  if (parts.isEmpty())
    return KTexts.GetText(
        QStringLiteral("DatabaseCannotHoldText"),
        QStringLiteral("De database kan een teken van de invoer niet bewaren; niets is "
                       "opgeslagen. Vervang bijzondere tekens (bijvoorbeeld letters met een "
                       "accent die het alfabet van de database niet kent) en sla opnieuw op."));
  return Format(
      KTexts.GetText(QStringLiteral("DatabaseCannotHoldCharacters"),
                     QStringLiteral("De database kan de tekens %s niet bewaren; niets is opgeslagen. "
                                    "Vervang ze door andere tekens (bijvoorbeeld zonder accent) en sla "
                                    "opnieuw op.")),
      {parts.join(QStringLiteral("; "))});
}
} // namespace

QString DatabaseRefusalText(const std::exception &error)
{
  const auto *store = dynamic_cast<const EFwSQLStoreException *>(&error);
  const auto *database = dynamic_cast<const EFirebirdError *>(&error);
  if (!store && !database)
    return QString();
  const std::vector<long> &codes = store ? store->GetOriginalCodes() : database->Codes();
  // A store error keeps the codes of the database's error it replaced; the
  // kinds of error are told apart on those.
  const EFirebirdError original(QString(), codes);
  const bool conflict = dynamic_cast<const EFwSQLUpdateConflict *>(&error) || original.IsUpdateConflict();
  if (original.IsNetworkError())
    return KTexts.GetText(
        QStringLiteral("DatabaseConnectionLost"),
        QStringLiteral("De verbinding met de database is verbroken; de laatste wijziging is "
                       "niet opgeslagen. Controleer het netwerk en de databaseserver, start "
                       "het programma opnieuw en voer de wijziging nogmaals in."));
  if (conflict)
    return KTexts.GetText(
        QStringLiteral("DatabaseUpdateConflict"),
        QStringLiteral("Een ander werkstation heeft deze gegevens intussen gewijzigd of "
                       "verwijderd; uw wijziging is niet opgeslagen. Vernieuw het overzicht "
                       "en voer de wijziging opnieuw in."));
  if (original.HasCode(EFirebirdError::KTransliterationFailed))
    return UnrepresentableText(store);
  return QString();
}

QString TechnicalErrorText(const std::exception &error)
{
  if (const auto *systemError = dynamic_cast<const Exception *>(&error))
    return systemError->Message();
  return QString::fromUtf8(error.what());
}

QString UserErrorText(const std::exception &error)
{
  const QString refusal = DatabaseRefusalText(error);
  return refusal.isEmpty() ? TechnicalErrorText(error) : refusal;
}
