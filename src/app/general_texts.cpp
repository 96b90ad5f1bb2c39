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

const std::vector<TGeneralWord> &GeneralWords()
{
  static const std::vector<TGeneralWord> words = {
      {QStringLiteral("Ok"), QStringLiteral("Ok")},
      {QStringLiteral("Cancel"), QStringLiteral("Annuleren")},
      {QStringLiteral("Close"), QStringLiteral("Sluiten")},
      {QStringLiteral("New"), QStringLiteral("Nieuw")},
      {QStringLiteral("Add"), QStringLiteral("Voeg toe")},
      {QStringLiteral("Copy"), QStringLiteral("Kopieër")},
      {QStringLiteral("Edit"), QStringLiteral("Bewerk")},
      {QStringLiteral("Delete"), QStringLiteral("Verwijder")},
      {QStringLiteral("Refresh"), QStringLiteral("Vernieuw")},
      {QStringLiteral("Print"), QStringLiteral("Afdrukken")},
      {QStringLiteral("Search"), QStringLiteral("Zoek")},
      {QStringLiteral("Up"), QStringLiteral("Omhoog")},
      {QStringLiteral("Down"), QStringLiteral("Omlaag")},
      {QStringLiteral("Clear"), QStringLiteral("Wis")},
      {QStringLiteral("Start"), QStringLiteral("Start")},
      {QStringLiteral("Stop"), QStringLiteral("Stop")},
      {QStringLiteral("Send"), QStringLiteral("Verzend")},
      {QStringLiteral("Load"), QStringLiteral("Laad")},
      {QStringLiteral("Reset"), QStringLiteral("Reset")},
      {QStringLiteral("Save"), QStringLiteral("Opslaan")},
      {QStringLiteral("Toggle"), QStringLiteral("Wisselen")},
      {QStringLiteral("Import"), QStringLiteral("Import")},
      {QStringLiteral("Export"), QStringLiteral("Export")},
      {QStringLiteral("Paste"), QStringLiteral("Plakken")},
      {QStringLiteral("Adjustable"), QStringLiteral("Instelbaar")},
      {QStringLiteral("Address"), QStringLiteral("Adres")},
      {QStringLiteral("Association"), QStringLiteral("Vereniging")},
      {QStringLiteral("Average"), QStringLiteral("Gemiddeld")},
      {QStringLiteral("Background"), QStringLiteral("Achtergrond")},
      {QStringLiteral("BankAccount"), QStringLiteral("Bankrekening")},
      {QStringLiteral("Birthdate"), QStringLiteral("Geboortedatum")},
      {QStringLiteral("Both"), QStringLiteral("Beide")},
      {QStringLiteral("Category"), QStringLiteral("Categorie")},
      {QStringLiteral("CategoryClass"), QStringLiteral("Categorie - klasse")},
      {QStringLiteral("Championship"), QStringLiteral("Kampioenschap")},
      {QStringLiteral("City"), QStringLiteral("Plaats")},
      {QStringLiteral("Classification"), QStringLiteral("Classificatie")},
      {QStringLiteral("Code"), QStringLiteral("Code")},
      {QStringLiteral("Color"), QStringLiteral("Kleur")},
      {QStringLiteral("Column"), QStringLiteral("Kolom")},
      {QStringLiteral("Comment"), QStringLiteral("Commentaar")},
      {QStringLiteral("Contact"), QStringLiteral("Contact")},
      {QStringLiteral("ContactGroup"), QStringLiteral("Contactgroep")},
      {QStringLiteral("Country"), QStringLiteral("Land")},
      {QStringLiteral("Class"), QStringLiteral("Klasse")},
      {QStringLiteral("Description"), QStringLiteral("Omschrijving")},
      {QStringLiteral("Default"), QStringLiteral("Standaard")},
      {QStringLiteral("Discipline"), QStringLiteral("Discipline")},
      {QStringLiteral("DisciplineCode"), QStringLiteral("Discipline code")},
      {QStringLiteral("DisciplineType"), QStringLiteral("Discipline vorm")},
      {QStringLiteral("Divisor"), QStringLiteral("Teiler")},
      {QStringLiteral("EditOnTenth"), QStringLiteral("Bewerken op tienden")},
      {QStringLiteral("EditResult"), QStringLiteral("Bewerken resultaat")},
      {QStringLiteral("Enabled"), QStringLiteral("Actief")},
      {QStringLiteral("Estimated"), QStringLiteral("Geschat")},
      {QStringLiteral("EMail"), QStringLiteral("E-mail")},
      {QStringLiteral("Final"), QStringLiteral("Finale")},
      {QStringLiteral("FirstName"), QStringLiteral("Voornaam")},
      {QStringLiteral("Home"), QStringLiteral("Thuis")},
      {QStringLiteral("Individual"), QStringLiteral("Persoonlijk")},
      {QStringLiteral("InnerTen"), QStringLiteral("Inner Ten")},
      {QStringLiteral("Interval"), QStringLiteral("Interval")},
      {QStringLiteral("Lane"), QStringLiteral("Baan")},
      {QStringLiteral("Lanenumber"), QStringLiteral("Baannummer")},
      {QStringLiteral("LastName"), QStringLiteral("Achternaam")},
      {QStringLiteral("License"), QStringLiteral("Licentie")},
      {QStringLiteral("Location"), QStringLiteral("Plaats")},
      {QStringLiteral("Man"), QStringLiteral("Man")},
      {QStringLiteral("Mandatory"), QStringLiteral("Verplicht")},
      {QStringLiteral("Match"), QStringLiteral("Wedstrijd")},
      {QStringLiteral("MobilePhone"), QStringLiteral("Mobiel")},
      {QStringLiteral("Name"), QStringLiteral("Naam")},
      {QStringLiteral("No"), QStringLiteral("Nee")},
      {QStringLiteral("None"), QStringLiteral("Geen")},
      {QStringLiteral("Number"), QStringLiteral("Nummer")},
      {QStringLiteral("Out"), QStringLiteral("Uit")},
      {QStringLiteral("OverRuleOn"), QStringLiteral("Definitief aan")},
      {QStringLiteral("OverRuleOff"), QStringLiteral("Definitief uit")},
      {QStringLiteral("Packet"), QStringLiteral("Pakket")},
      {QStringLiteral("Participant"), QStringLiteral("Deelnemer")},
      {QStringLiteral("Participants"), QStringLiteral("Deelnemers")},
      {QStringLiteral("Performance"), QStringLiteral("Prestatie")},
      {QStringLiteral("Program"), QStringLiteral("Programma")},
      {QStringLiteral("Phone"), QStringLiteral("Telefoon")},
      {QStringLiteral("Points"), QStringLiteral("Punten")},
      {QStringLiteral("Postalcode"), QStringLiteral("Postcode")},
      {QStringLiteral("RecordMedal"), QStringLiteral("Record Medaille")},
      {QStringLiteral("Reinit"), QStringLiteral("Herinitializeren")},
      {QStringLiteral("Remark"), QStringLiteral("Opmerking")},
      {QStringLiteral("Remarks"), QStringLiteral("Opmerkingen")},
      {QStringLiteral("Result"), QStringLiteral("Resultaat")},
      {QStringLiteral("ResultMonitor"), QStringLiteral("Resultaten monitor")},
      {QStringLiteral("ResultView"), QStringLiteral("Resultaat overzicht")},
      {QStringLiteral("ResultViewer"), QStringLiteral("Resultaten kijker")},
      {QStringLiteral("Round"), QStringLiteral("Ronde")},
      {QStringLiteral("Sex"), QStringLiteral("Geslacht")},
      {QStringLiteral("Shots"), QStringLiteral("Schoten")},
      {QStringLiteral("Shooter"), QStringLiteral("Schutter")},
      {QStringLiteral("ShootOff"), QStringLiteral("ShootOff")},
      {QStringLiteral("Signature"), QStringLiteral("Handtekening")},
      {QStringLiteral("Sighters"), QStringLiteral("Proef")},
      {QStringLiteral("Startnumber"), QStringLiteral("Startnummer")},
      {QStringLiteral("Target"), QStringLiteral("Schijf")},
      {QStringLiteral("Team"), QStringLiteral("Team")},
      {QStringLiteral("Teams"), QStringLiteral("Teams")},
      {QStringLiteral("Total"), QStringLiteral("Totaal")},
      {QStringLiteral("Unknown"), QStringLiteral("Onbekend")},
      {QStringLiteral("US"), QStringLiteral("Vaste baan")},
      {QStringLiteral("Visible"), QStringLiteral("Zichtbaar")},
      {QStringLiteral("Woman"), QStringLiteral("Vrouw")},
      {QStringLiteral("Yes"), QStringLiteral("Ja")},
      {QStringLiteral("StartnumberAbbreviation"), QStringLiteral("Startnr.")},
      {QStringLiteral("AverageAbbreviation"), QStringLiteral("Gem.")},
      {QStringLiteral("LaneAbbreviation"), QStringLiteral("Bn")},
      {QStringLiteral("RankAbbreviation"), QStringLiteral("Nr")},
      {QStringLiteral("TotalAbbreviation"), QStringLiteral("Tot.")},
      {QStringLiteral("InnerTensAbbreviation"), QStringLiteral("IT")},
  };
  return words;
}

void RegisterGeneralWords(TLanguageManager &manager)
{
  for (const TGeneralWord &word : GeneralWords())
    manager.GetText(QStringLiteral("general.") + word.Key, word.Text, true);
}
