/*
 * Builds the federation's semicolon file in one buffer. BuildText clears the buffer and writes the
 * header block of name/value lines. It then walks the tree and lets WriteList add one line per row
 * of each personal list. Execute makes the folder and writes that text. The buffer is cleared
 * again once its text is taken, so the next BuildText starts empty and no data stays behind
 * between runs.
 */
#include "exchange/export_result_lists_knsa.h"

namespace
{
// The discipline types whose lists are personal results.
constexpr int KPersonalDisciplineTypeKind = 1;
} // namespace

void TExportResultListsAsCsvKNSA::Execute(const TDisciplineTypeList &tree)
{
  ForceExportDirectory(FileName());
  const QString text = BuildText(tree);
  WriteTextFile(FileName(), text);
}

// A raw ";" goes in before the name. One empty field separates name and value, and seven empty
// fields follow the value, so every header line has the same shape whatever the texts are.
void TExportResultListsAsCsvKNSA::HeaderLine(const QString &name, const QString &value)
{
  FBuffer.Append(QStringLiteral(";"));
  FBuffer.Field(name);
  FBuffer.EmptyFields(1);
  FBuffer.Field(value);
  FBuffer.EmptyFields(7);
  FBuffer.EndLine();
}

QString TExportResultListsAsCsvKNSA::BuildText(const TDisciplineTypeList &tree)
{
  FBuffer.Clear();
  // Reading the clock once lets "Datum" and "Tijd" describe the same moment, even when the run
  // crosses midnight between the two calls.
  const TDateTime moment = ExportTime != 0 ? ExportTime : Now();
  HeaderLine(QStringLiteral("Verenigingscode"), AssociationLicense);
  HeaderLine(QStringLiteral("Verenigingsnaam"), AssociationName);
  HeaderLine(QStringLiteral("Verenigingsplaats"), AssociationPlace);
  HeaderLine(QStringLiteral("Programma"), QStringLiteral("Vinter v1.0"));
  HeaderLine(QStringLiteral("Datum"), FormatDateTime(QStringLiteral("dd-mm-yyyy"), moment));
  HeaderLine(QStringLiteral("Tijd"), FormatDateTime(QStringLiteral("hh:nn"), moment));
  // Comment lines are numbered from 0, so the first one is written as "Opmerking r0".
  for (int i = 0; i < CommentLines.size(); ++i)
    HeaderLine(QStringLiteral("Opmerking r") + QString::number(i), CommentLines.at(i));
  // Two empty header lines separate the header block from the data lines that follow.
  HeaderLine(QString(), QString());
  HeaderLine(QString(), QString());

  TResultListWalk walk;
  walk.OnList = [this](const TDisciplineTypeItem &type, const TDisciplineItem &discipline,
                       const TCategoryClassItem *group, const TBaseDisciplineTypeList *list)
  {
    // Only discipline types of kind 1 contribute. Lists under any other type are skipped whole.
    if (type.Kind != KPersonalDisciplineTypeKind)
      return;
    // The class text is the category code, "-" and the class code; for example, "S" and "A" give
    // "S-A". A list without a group gets an empty class text.
    WriteList(discipline, group ? group->CategoryCode + u'-' + group->ClassCode : QString(), list);
  };
  WalkResultLists(tree, walk);
  const QString text = FBuffer.Text();
  FBuffer.Clear();
  return text;
}

void TExportResultListsAsCsvKNSA::WriteList(const TDisciplineItem &discipline, const QString &classText,
                                            const TBaseDisciplineTypeList *list)
{
  // A list that is not a personal list writes nothing, even under a personal type.
  const auto *personal = dynamic_cast<const TPersonalList *>(list);
  if (!personal)
    return;
  for (int i = 0; i < personal->GetCount(); ++i)
  {
    const TPersonalItem &row = *personal->GetItem(i);
    // An empty licence is written as "-", so the first column is never blank.
    FBuffer.Field(row.License.isEmpty() ? QStringLiteral("-") : row.License);
    FBuffer.Field(row.Name);
    FBuffer.Field(row.ClubLicense);
    FBuffer.Field(row.ClubName);
    FBuffer.Field(discipline.DisciplineCode);
    FBuffer.Field(classText);
    FBuffer.Field(row.Total);
    // Each line gets exactly six series fields, 1 to 6, however many series the row holds.
    for (int s = 1; s <= 6; ++s)
      FBuffer.Field(row.GetSerie(s));
    FBuffer.EndLine();
  }
}
