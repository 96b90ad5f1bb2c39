/*
 * Tests two semicolon-style CSV writers for federation result exports against one shared fixture
 * tree. FederationTree builds a personal list with two rows, a team list and a second personal
 * list whose class is a dash and whose row has stage totals instead of series. Each test sets the
 * writer's header fields, calls BuildText and compares either the whole text or its line count
 * from Lines. Together they cover the header blocks, quoting of fields that contain the delimiter,
 * skipping of team lists and the competition kinds that get rows.
 */
#include <gtest/gtest.h>

#include "exchange/export_result_lists_knsa.h"
#include "exchange/export_result_lists_uuf.h"
#include "result_tree.h"

namespace knsa_uuf_test
{

namespace
{
// A personal type with a group, a team type that both files pass over, and a
// personal row without licence.
void FederationTree(TDisciplineTypeList &tree)
{
  // The last three strings appear in the rows as category, class and discipline code: LG10 with
  // S-A in the KNSA file, and LG10;S;A in the UUF file.
  TPersonalList &list = AddList<TPersonalList>(
      tree, QStringLiteral("Personen"), QStringLiteral("Luchtgeweer"), QStringLiteral("Senioren A"), 1,
      QStringLiteral("S"), QStringLiteral("A"), QStringLiteral("LG10"));
  TPersonalItem *first = AddPersonalRow(list, {.Rank = QStringLiteral("1"),
                                               .Name = QStringLiteral("Jansen, Piet"),
                                               .Club = QStringLiteral("SV Doel; Ede"),
                                               .Series = {QStringLiteral("98"), QStringLiteral("97"),
                                                          QStringLiteral("99"), QStringLiteral("96")},
                                               .Total = QStringLiteral("390"),
                                               .Prize = true,
                                               .StartNumber = QStringLiteral("12"),
                                               .License = QStringLiteral("1234567"),
                                               .ClubLicense = QStringLiteral("9876"),
                                               .InnerTens = QStringLiteral("20"),
                                               .Remarks = QStringLiteral("PR")});
  // The final totals appear only in the UUF file, as the Totaal finale and Totaal serie + finale
  // columns (101,5 and 491,5).
  first->Final.Present = true;
  first->Final.FinalTotal = QStringLiteral("101,5");
  first->Final.Total = QStringLiteral("491,5");
  // This row has no licence. KNSA writes "-" in its licence column, UUF leaves it empty, and the
  // missing inner tens become 0 in UUF.
  AddPersonalRow(list, {.Rank = QStringLiteral("2"),
                        .Name = QStringLiteral("Smit, Anna"),
                        .Club = QStringLiteral("SV Doel"),
                        .Series = {QStringLiteral("90")},
                        .Total = QStringLiteral("90"),
                        .ClubLicense = QStringLiteral("9876")});
  // Neither writer emits a row for this team list.
  TTeamList &teams = AddList<TTeamList>(tree, QStringLiteral("Teams"), QStringLiteral("LG"), QString(), 2);
  teams.Add()->TeamName = QStringLiteral("Doel 1");
  // The class "-" is joined as J-- in the KNSA file but written as an empty class in UUF.
  TPersonalList &dashed = AddList<TPersonalList>(
      tree, QStringLiteral("Jeugd"), QStringLiteral("Luchtpistool"), QStringLiteral("Jeugd"), 1,
      QStringLiteral("J"), QStringLiteral("-"), QStringLiteral("LP10"));
  TPersonalItem *staged = AddPersonalRow(dashed, {.Rank = QStringLiteral("1"),
                                                  .Name = QStringLiteral("Bakker, Tim"),
                                                  .Club = QStringLiteral("SV Raak"),
                                                  .Total = QStringLiteral("370"),
                                                  .License = QStringLiteral("55"),
                                                  .ClubLicense = QStringLiteral("1111")});
  // Two stage totals and no series. UUF puts them in S1 and S2 and zero-fills S3 to S6, while KNSA
  // leaves every series column empty.
  for (const char *total : {"185", "185"})
    staged->Stages.Add()->StageTotal = QString::fromLatin1(total);
}
} // namespace

TEST(KnsaCsv, HeaderBlockAndPersonalRowsOnly)
{
  TDisciplineTypeList tree;
  FederationTree(tree);
  TExportResultListsAsCsvKNSA writer;
  writer.AssociationLicense = QStringLiteral("9876");
  writer.AssociationName = QStringLiteral("SV Doel");
  writer.AssociationPlace = QStringLiteral("Ede");
  writer.CommentLines = {QStringLiteral("Goed weer"), QStringLiteral("Baan 3; defect"),
                         QStringLiteral("Einde")};
  writer.ExportTime = EncodeDateTime(2026, 3, 7, 9, 5, 0, 0);
  // Comment lines are numbered from r0, and the one containing a semicolon is quoted. "Jansen,
  // Piet" is not quoted, since the delimiter here is a semicolon. Two empty lines separate the
  // header from the rows.
  EXPECT_EQ(writer.BuildText(tree).toStdString(),
            ";Verenigingscode;;9876;;;;;;;;\r\n"
            ";Verenigingsnaam;;SV Doel;;;;;;;;\r\n"
            ";Verenigingsplaats;;Ede;;;;;;;;\r\n"
            ";Programma;;Vinter v1.0;;;;;;;;\r\n"
            ";Datum;;07-03-2026;;;;;;;;\r\n"
            ";Tijd;;09:05;;;;;;;;\r\n"
            ";Opmerking r0;;Goed weer;;;;;;;;\r\n"
            ";Opmerking r1;;\"Baan 3; defect\";;;;;;;;\r\n"
            ";Opmerking r2;;Einde;;;;;;;;\r\n"
            ";;;;;;;;;;;\r\n"
            ";;;;;;;;;;;\r\n"
            "1234567;Jansen, Piet;9876;\"SV Doel; Ede\";LG10;S-A;390;98;97;99;96;;;\r\n"
            "-;Smit, Anna;9876;SV Doel;LG10;S-A;90;90;;;;;;\r\n"
            "55;Bakker, Tim;1111;SV Raak;LP10;J--;370;;;;;;;\r\n");
}

TEST(KnsaCsv, ATreeWithoutPersonalListsGivesTheHeaderBlockOnly)
{
  TDisciplineTypeList tree;
  AddList<TTeamList>(tree, QStringLiteral("Teams"), QStringLiteral("LG"), QString(), 2).Add();
  TExportResultListsAsCsvKNSA writer;
  // Eight lines match the six fixed header lines and two separators of the previous test, with no
  // comment lines and no rows.
  EXPECT_EQ(Lines(writer.BuildText(tree)).size(), 8);
}

TEST(UufCsv, HeaderLinesColumnNamesAndRows)
{
  TDisciplineTypeList tree;
  FederationTree(tree);
  TExportResultListsAsCsvUUF writer;
  writer.AssociationLicense = QStringLiteral("9876");
  writer.AssociationName = QStringLiteral("SV Doel");
  writer.AssociationPlace = QStringLiteral("Ede");
  writer.CompetitionName = QStringLiteral("Clubkampioenschap");
  writer.CompetitionDate = QStringLiteral("7-3-2026 ... 8-3-2026");
  writer.SenderName = QStringLiteral("K. de Vries");
  writer.SenderLicense = QStringLiteral("4444");
  writer.SenderPhone = QStringLiteral("0318-123456");
  writer.SenderEmail = QStringLiteral("k@doel.nl");
  // Seven header lines are followed by the column names and one row per personal item. Each line
  // ends with the delimiter, and each row also carries the remarks column.
  EXPECT_EQ(
      writer.BuildText(tree).toStdString(),
      "Wedstrijduitslagen-formulier ;\r\n"
      "Naam organiserende vereniging:;;SV Doel;;;;Aangeleverd door (naam):;K. de Vries;\r\n"
      "Verenigingscode:;;9876;;;;Licentienummer:;4444;\r\n"
      "Soort/naam wedstrijd:;;Clubkampioenschap;;;;Telefoonnummer:;0318-123456;\r\n"
      "Datum van wedstrijd:;;7-3-2026 ... 8-3-2026;;;;E-mailadres:;k@doel.nl;\r\n"
      "Plaats van wedstrijd:;;Ede;;;;Akkoord DTC/LTC:;;\r\n"
      ";;;\r\n"
      "Positie;Discipline;Categorie;Klasse;Licentie;Achternaam;Verenigingscode;Verenigingsnaam;S1;S2;S3;S4;"
      "S5;S6;Innerten;Totaal serie;Totaal finale;Totaal serie + finale;\r\n"
      "1;LG10;S;A;1234567;Jansen, Piet;9876;\"SV Doel; Ede\";98;97;99;96;;;20;390;101,5;491,5;PR;\r\n"
      "2;LG10;S;A;;Smit, Anna;9876;SV Doel;90;;;;;;0;90;;90;;\r\n"
      "1;LP10;J;;55;Bakker, Tim;1111;SV Raak;185;185;0;0;0;0;0;370;;370;;\r\n");
}

TEST(UufCsv, RowsOnlyInCompetitionsOfKindZeroTwoAndFour)
{
  TDisciplineTypeList tree;
  FederationTree(tree);
  // Each of kinds 0 to 6 gets a fresh writer. With a comma delimiter, fields containing commas are
  // quoted, while "SV Doel; Ede" is left bare.
  for (int kind = 0; kind <= 6; ++kind)
  {
    TExportResultListsAsCsvUUF writer;
    writer.CompetitionKind = kind;
    writer.Delimiter = QStringLiteral(",");
    const QStringList lines = Lines(writer.BuildText(tree));
    const bool rows = kind == 0 || kind == 2 || kind == 4;
    // Eight lines are the seven header lines plus the column-name line. Eleven adds the three
    // personal rows.
    EXPECT_EQ(lines.size(), rows ? 11 : 8) << kind;
    if (rows)
    {
      // Index 8 is the first data row, after the eight header and column lines.
      EXPECT_EQ(lines.at(8).toStdString(), "1,LG10,S,A,1234567,\"Jansen, Piet\",9876,SV Doel; "
                                           "Ede,98,97,99,96,,,20,390,\"101,5\",\"491,5\",PR,");
    }
  }
}

} // namespace knsa_uuf_test
