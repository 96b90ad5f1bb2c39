/*
 * Builds the results form. BuildText clears the buffer and sets Delimiter. It writes the
 * organisation and sender block, a separator line and the column header. Only for the allowed
 * kinds does it walk the tree, letting WriteRow add one line per row of each personal list; other
 * kinds get the form head alone. Execute makes the folder and writes the text, and the buffer is
 * cleared once its text is taken.
 */
#include "exchange/export_result_lists_uuf.h"

void TExportResultListsAsCsvUUF::Execute(const TDisciplineTypeList &tree)
{
  ForceExportDirectory(FileName());
  const QString text = BuildText(tree);
  WriteTextFile(FileName(), text);
}

// Writes the values in order as one line. Empty strings still count as fields.
void TExportResultListsAsCsvUUF::Fields(std::initializer_list<QString> values)
{
  for (const QString &value : values)
    FBuffer.Field(value);
  FBuffer.EndLine();
}

QString TExportResultListsAsCsvUUF::BuildText(const TDisciplineTypeList &tree)
{
  FBuffer.Clear();
  FBuffer.SetDelimiter(Delimiter);
  const QString e;
  Fields({QStringLiteral("Wedstrijduitslagen-formulier ")});
  Fields({QStringLiteral("Naam organiserende vereniging:"), e, AssociationName, e, e, e,
          QStringLiteral("Aangeleverd door (naam):"), SenderName});
  Fields({QStringLiteral("Verenigingscode:"), e, AssociationLicense, e, e, e,
          QStringLiteral("Licentienummer:"), SenderLicense});
  Fields({QStringLiteral("Soort/naam wedstrijd:"), e, CompetitionName, e, e, e,
          QStringLiteral("Telefoonnummer:"), SenderPhone});
  Fields({QStringLiteral("Datum van wedstrijd:"), e, CompetitionDate, e, e, e, QStringLiteral("E-mailadres:"),
          SenderEmail});
  Fields({QStringLiteral("Plaats van wedstrijd:"), e, AssociationPlace, e, e, e,
          QStringLiteral("Akkoord DTC/LTC:"), e});
  // A line of three empty fields separates the sender block from the column header.
  Fields({e, e, e});
  Fields({QStringLiteral("Positie"), QStringLiteral("Discipline"), QStringLiteral("Categorie"),
          QStringLiteral("Klasse"), QStringLiteral("Licentie"), QStringLiteral("Achternaam"),
          QStringLiteral("Verenigingscode"), QStringLiteral("Verenigingsnaam"), QStringLiteral("S1"),
          QStringLiteral("S2"), QStringLiteral("S3"), QStringLiteral("S4"), QStringLiteral("S5"),
          QStringLiteral("S6"), QStringLiteral("Innerten"), QStringLiteral("Totaal serie"),
          QStringLiteral("Totaal finale"), QStringLiteral("Totaal serie + finale")});

  if (CompetitionKind == 0 || CompetitionKind == 2 || CompetitionKind == 4)
  {
    TResultListWalk walk;
    walk.OnList = [this](const TDisciplineTypeItem &, const TDisciplineItem &discipline,
                         const TCategoryClassItem *group, const TBaseDisciplineTypeList *list)
    {
      if (const auto *personal = dynamic_cast<const TPersonalList *>(list))
        for (int i = 0; i < personal->GetCount(); ++i)
          WriteRow(discipline, group, *personal->GetItem(i));
    };
    WalkResultLists(tree, walk);
  }
  const QString text = FBuffer.Text();
  FBuffer.Clear();
  return text;
}

void TExportResultListsAsCsvUUF::WriteRow(const TDisciplineItem &discipline, const TCategoryClassItem *group,
                                          const TPersonalItem &row)
{
  FBuffer.Field(row.Rank);
  FBuffer.Field(discipline.DisciplineCode);
  FBuffer.Field(group ? group->CategoryCode : QString());
  // A class code of "-" is written as an empty field.
  FBuffer.Field(group && group->ClassCode != QStringLiteral("-") ? group->ClassCode : QString());
  // The start number and licence fields are written only when their options are on. The club
  // licence after the name follows the same licence option.
  if (IncludingStartNumber)
    FBuffer.Field(row.RegisterCode);
  if (IncludingLicense)
    FBuffer.Field(row.License);
  FBuffer.Field(row.Name);
  if (IncludingLicense)
    FBuffer.Field(row.ClubLicense);
  FBuffer.Field(row.ClubName);
  // Every line gets six series fields. With stages, the stage totals come first and missing stages
  // are written as "0"; two stages give their totals and then four "0". Without stages, series 1
  // to 6 are written.
  for (int s = 1; s <= 6; ++s)
  {
    if (row.Stages.GetCount() == 0)
      FBuffer.Field(row.GetSerie(s));
    else if (s <= row.Stages.GetCount())
      FBuffer.Field(row.Stages.GetItem(s - 1)->StageTotal);
    else
      FBuffer.Field(QStringLiteral("0"));
  }
  // Empty inner tens are written as "0".
  if (IncludingInnerTens)
    FBuffer.Field(row.InnerTens.isEmpty() ? QStringLiteral("0") : row.InnerTens);
  FBuffer.Field(row.Total);
  // Without a final, the final field is empty and the combined total repeats the series total.
  if (row.Final.Present)
  {
    FBuffer.Field(row.Final.FinalTotal);
    FBuffer.Field(row.Final.Total);
  }
  else
  {
    FBuffer.EmptyFields(1);
    FBuffer.Field(row.Total);
  }
  // Remarks come after the three totals, then the line ends.
  FBuffer.Field(row.Remarks);
  FBuffer.EndLine();
}
