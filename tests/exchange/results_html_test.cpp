/*
 * Tests for the HTML result export: each test builds a result tree, runs TExportResultListsAsHtml
 * into a temporary folder through the HtmlSite fixture and reads back the files it wrote. Pages
 * are decoded with FromWindows1252 because the export writes 8-bit pages. The checks cover file
 * naming per tree level, the menu script, escaping of data values, row and final layout, the
 * stylesheet built from a style set, and copying of static files from a data folder.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "exchange/export_result_lists_html.h"
#include "framework/windows_1252.h"
#include "result_tree.h"

namespace results_html_test
{

namespace
{
QString ReadFile(const QString &path)
{
  // A failed open is recorded as a non-fatal failure, so the test goes on and compares against
  // whatever readAll yields.
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
  return FromWindows1252(file.readAll());
}

void WriteFile(const QString &path, const QByteArray &bytes)
{
  // Parent folders are made first so a test can place files at nested paths such as
  // Redist/en/html/sub without preparing them.
  QDir().mkpath(QFileInfo(path).path());
  QFile file(path);
  // ASSERT_TRUE in a void helper only returns from this helper; the calling test keeps running.
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

TCategoryClassItem *AddGroup(TDisciplineItem &discipline, const QString &title, bool decimal = false)
{
  // Each group gets its own TPersonalList; Personal below casts List back to that type, so groups
  // must be made here for the cast to hold.
  TCategoryClassItem *group = discipline.CategoryClasses.Add();
  group->Title = title;
  group->Decimal = decimal;
  group->List = std::make_unique<TPersonalList>();
  return group;
}

TPersonalList &Personal(TCategoryClassItem &group)
{
  // Unchecked downcast: valid only for groups whose List was set by AddGroup.
  return static_cast<TPersonalList &>(*group.List);
}

// Two types: the first with a discipline split in three groups (the middle
// one empty, the last scoring in tenths) and an unsplit discipline with a
// footer and a final; the second with one unsplit discipline.
void BuildTree(TDisciplineTypeList &tree)
{
  TDisciplineTypeItem *staff = tree.Add();
  staff->Description = QStringLiteral("Personeel");
  TDisciplineItem *rifle = staff->Disciplines.Add();
  rifle->Description = QStringLiteral("Luchtgeweer");
  TCategoryClassItem *seniors = AddGroup(*rifle, QStringLiteral("Senioren A"));
  // Name and club carry markup, a quote and an ampersand so the escaping tests can look for their
  // escaped forms; Prize is set only on this row, which the layout test expects to use the
  // w-suffixed cell classes (pow, paw) while row 2 uses po.
  AddPersonalRow(Personal(*seniors), {.Rank = QStringLiteral("1"),
                                      .Name = QStringLiteral("<script>alert(1)</script>"),
                                      .Club = QStringLiteral("O'Neil & Zn"),
                                      .Series = {QStringLiteral("98"), QStringLiteral("97")},
                                      .Total = QStringLiteral("195"),
                                      .Prize = true,
                                      .InnerTens = QStringLiteral("7")});
  AddPersonalRow(Personal(*seniors), {.Rank = QStringLiteral("2"),
                                      .Name = QStringLiteral("Smit, Anna"),
                                      .Club = QStringLiteral("SV Doel"),
                                      .Series = {QStringLiteral("90"), QStringLiteral("91")},
                                      .Total = QStringLiteral("181")});
  // Left without rows: it gets no page, but the next group keeps index 2, giving DT1D1C2 rather
  // than DT1D1C1.
  AddGroup(*rifle, QStringLiteral("Leeg"));
  // The backslash in the title checks script escaping in items.js, where it must appear doubled.
  TCategoryClassItem *tenths = AddGroup(*rifle, QStringLiteral("Dec\\imaal"), true);
  AddPersonalRow(Personal(*tenths), {.Rank = QStringLiteral("1"),
                                     .Name = QStringLiteral("Bos, Kees"),
                                     .Club = QStringLiteral("SV Doel"),
                                     .Series = {QStringLiteral("104,5")},
                                     .Total = QStringLiteral("104,5"),
                                     .InnerTens = QStringLiteral("3")});

  TDisciplineItem *pistol = staff->Disciplines.Add();
  pistol->Description = QStringLiteral("Luchtpistool & co");
  // This discipline has no groups; the list is owned by the discipline itself, so its page is
  // DT1D2.html with no C part.
  auto own = std::make_unique<TPersonalList>();
  TPersonalItem *finalist = AddPersonalRow(*own, {.Rank = QStringLiteral("1"),
                                                  .Name = QStringLiteral("Vries, Jan"),
                                                  .Club = QStringLiteral("SV Doel"),
                                                  .Series = {QStringLiteral("95")},
                                                  .Total = QStringLiteral("95"),
                                                  .InnerTens = QStringLiteral("2")});
  finalist->Final.Present = true;
  finalist->Final.FinalType = 0;
  // Shot n gets "10,(n-1)", so the ten shots run 10,0 to 10,9; the detail row is expected to start
  // with the 10,0 cell.
  for (int n = 1; n <= 10; ++n)
    finalist->Final.SetShot(n, QStringLiteral("10,%1").arg(n - 1));
  finalist->Final.FinalTotal = QStringLiteral("104,5");
  finalist->Final.Total = QStringLiteral("199,5");
  // Footer text holds markup that must come out escaped on the page.
  own->Footer << QStringLiteral("Jury: <b>K.</b>");
  pistol->SetOwnedDisciplineList(std::move(own));

  TDisciplineTypeItem *guests = tree.Add();
  guests->Description = QStringLiteral("Gasten");
  TDisciplineItem *guestRifle = guests->Disciplines.Add();
  guestRifle->Description = QStringLiteral("Geweer");
  auto guestList = std::make_unique<TPersonalList>();
  AddPersonalRow(*guestList, {.Rank = QStringLiteral("1"),
                              .Name = QStringLiteral("Gast, Erik"),
                              .Club = QStringLiteral("SV Elders"),
                              .Series = {QStringLiteral("88")},
                              .Total = QStringLiteral("88")});
  guestRifle->SetOwnedDisciplineList(std::move(guestList));
}

// Each test gets a fresh QTemporaryDir; pages go into its "site" subfolder so the static-files
// test can put a data folder beside it.
class HtmlSite : public ::testing::Test
{
protected:
  // Title and organisation contain quotes, an ampersand and angle brackets to check escaping in
  // the page head. The options callback runs after these defaults so a test can override them; a
  // new writer is made per call, so repeated exports in one test rewrite the same folder.
  void Export(const TDisciplineTypeList &tree, const std::function<void(TExportResultListsAsHtml &)> &options = {})
  {
    TExportResultListsAsHtml writer;
    writer.SetExportDirectory(Folder());
    writer.CompetitionTitle = QStringLiteral("Cup \"A&B\"");
    writer.CompetitionOrganisation = QStringLiteral("SV <Doel>");
    writer.IncludingInnerTens = true;
    if (options)
      options(writer);
    writer.Execute(tree);
  }
  QString Folder() const { return FDir.path() + QStringLiteral("/site"); }
  QString Page(const QString &name) const { return ReadFile(Folder() + u'/' + name); }
  // Only files, sorted by name, so subfolders are left out and the expected lists can be compared
  // in order.
  QStringList Files() const { return QDir(Folder()).entryList(QDir::Files, QDir::Name); }

  QTemporaryDir FDir;
};
} // namespace

TEST_F(HtmlSite, WritesOnePagePerNonEmptyLevelAndTheMenuInOrder)
{
  TDisciplineTypeList tree;
  BuildTree(tree);
  Export(tree);
  // Page names are DT<type>D<discipline>C<group>; types and disciplines count from 1, groups from
  // 0. Ten files: seven pages plus items.js, main.html and results.css, none for the empty group.
  EXPECT_EQ(Files(), (QStringList{"DT1.html", "DT1D1.html", "DT1D1C0.html", "DT1D1C2.html", "DT1D2.html",
                                  "DT2.html", "DT2D1.html", "items.js", "main.html", "results.css"}));
  // The pages are 8-bit: each one says so, as the site's frame page does.
  for (const QString &name : Files())
    if (name.endsWith(QStringLiteral(".html")))
    {
      EXPECT_TRUE(Page(name).contains(QStringLiteral("<head>\r\n<meta charset=\"windows-1252\">\r\n")))
          << name.toStdString();
    }
  // Entries come types first, then disciplines, then groups. The fourth argument is true just
  // where the entry has menu children (DT1D1 has groups, DT1D2 has none) and the last is the
  // parent id. The ampersand stays raw here but is &amp; in main.html.
  EXPECT_EQ(Lines(Page(QStringLiteral("items.js"))),
            (QStringList{"AddItem('DT1','Personeel','DT1.html',true,false,'')",
                         "AddItem('DT2','Gasten','DT2.html',true,false,'')",
                         "AddItem('DT1D1','Luchtgeweer','DT1D1.html',true,false,'DT1')",
                         "AddItem('DT1D2','Luchtpistool & co','DT1D2.html',false,false,'DT1')",
                         "AddItem('DT2D1','Geweer','DT2D1.html',false,false,'DT2')",
                         "AddItem('DT1D1C0','Senioren A','DT1D1C0.html',false,false,'DT1D1')",
                         "AddItem('DT1D1C2','Dec\\\\imaal','DT1D1C2.html',false,false,'DT1D1')"}));

  const QString main = Page(QStringLiteral("main.html"));
  // main.html carries a hidden block of links to the pages and no result table of its own.
  EXPECT_TRUE(main.contains(QStringLiteral(
      "<div style=\"display:none\">\r\n<a href=\"DT1.html\">Personeel</a><br/><a href=\"DT2.html\">Gasten</a><br/>")));
  EXPECT_TRUE(main.contains(QStringLiteral("<a href=\"DT1D2.html\">Luchtpistool &amp; co</a><br/>")));
  EXPECT_FALSE(main.contains(QStringLiteral("<table")));
  const QStringList head = Lines(main);
  EXPECT_EQ(
      head.mid(0, 11),
      (QStringList{"<html>", "<head>", "<meta charset=\"windows-1252\">",
                   "<title>Results Cup &quot;A&amp;B&quot;</title>",
                   "<meta name=\"generator\" content=\"Corvane Vinter\">",
                   "<meta name=\"description\" content=\"Results Cup &quot;A&amp;B&quot;\">",
                   "<meta name=\"keywords\" content=\"VinterResults Results Cup &quot;A&amp;B&quot;\">",
                   "<meta name=\"robots\" content=\"index, follow\">",
                   "<link rel=stylesheet type=\"text/css\" href=\"results.css\">", "</head>", "<body>"}));
  EXPECT_EQ(head.mid(11, 5), (QStringList{"<!--", "Corvane Vinter", "Competition: Cup &quot;A&amp;B&quot;",
                                          "Organisation: SV &lt;Doel&gt;", "-->"}));
  // The third line from the end is a generation time; only its yyyy-mm-dd hh:mm shape is checked
  // because the value changes on every run.
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^<p class=\"thr\">\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d</p>$"))
                  .match(head.at(head.size() - 3))
                  .hasMatch())
      << head.at(head.size() - 3).toStdString();
  EXPECT_EQ(head.mid(head.size() - 2), (QStringList{"</body>", "</html>"}));

  // The type page holds every non-empty list of the type; the class page one.
  const QString type = Page(QStringLiteral("DT1.html"));
  EXPECT_TRUE(type.contains(QStringLiteral("<p class=\"hr\">&nbsp;Personeel</p>")));
  EXPECT_TRUE(type.contains(QStringLiteral("<p class=\"hr\">&nbsp;Luchtgeweer Senioren A</p>")));
  EXPECT_FALSE(type.contains(QStringLiteral("Leeg")));
  // Three lists and the nested table of the final.
  EXPECT_EQ(type.count(QStringLiteral("<table border=\"0\" cellspacing=\"0\" cellpadding=\"2\">")), 4);
  // A group page holds just its own list: one table, followed by an empty spacer paragraph.
  const QString group = Page(QStringLiteral("DT1D1C0.html"));
  EXPECT_EQ(group.count(QStringLiteral("</table>")), 1);
  EXPECT_TRUE(group.contains(QStringLiteral("<p>&nbsp;</p>")));
}

TEST_F(HtmlSite, DataValuesAreEscapedButTheHeaderTextIsNot)
{
  TDisciplineTypeList tree;
  BuildTree(tree);
  // HeaderText is given with markup and a line break; it is expected verbatim on the page, unlike
  // every data value.
  Export(tree, [](TExportResultListsAsHtml &w) { w.HeaderText = QStringLiteral("<b>Uitslag</b>\r\n"); });
  QString all;
  // All files are joined, including items.js and results.css, so no raw script tag or unescaped
  // club name may appear anywhere.
  for (const QString &name : Files())
    all += Page(name);
  EXPECT_FALSE(all.contains(QStringLiteral("<script>")));
  EXPECT_FALSE(all.contains(QStringLiteral("O'Neil & Zn")));
  const QString page = Page(QStringLiteral("DT1D1C0.html"));
  EXPECT_TRUE(page.contains(QStringLiteral("class=\"paw\">&lt;script&gt;alert(1)&lt;/script&gt;</td>")));
  EXPECT_TRUE(page.contains(QStringLiteral("class=\"clw\">O'Neil &amp; Zn</td>")));
  EXPECT_TRUE(page.contains(QStringLiteral("\r\n<b>Uitslag</b>\r\n")));
  EXPECT_TRUE(Page(QStringLiteral("DT1D2.html")).contains(QStringLiteral("Jury: &lt;b&gt;K.&lt;/b&gt;")));

  // Every caption of the menu data stays one complete script string.
  TDisciplineTypeList hostile;
  // Captions combine a quote, a backslash, a tag, CR LF and a closing script tag, each of which
  // could end or break a script string.
  TPersonalList &list = AddList<TPersonalList>(hostile, QStringLiteral("It's \\ <b>\r\nx"),
                                               QStringLiteral("</script>"), QString());
  AddPersonalRow(list, {.Rank = QStringLiteral("1"), .Name = QStringLiteral("A")});
  Export(hostile);
  // A caption may hold only characters other than quote, backslash, CR, LF and '<', or a backslash
  // followed by any character; an unescaped quote would end the string early and the line would
  // not match.
  const QRegularExpression call(QStringLiteral(
      R"(^AddItem\('[A-Z0-9]+','((?:[^'\\\r\n<]|\\.)*)','[A-Z0-9]+\.html',(true|false),false,'[A-Z0-9]*'\)$)"));
  const QStringList items = Lines(Page(QStringLiteral("items.js")));
  // One entry for the type and one for the discipline.
  ASSERT_EQ(items.size(), 2);
  for (const QString &line : items)
    EXPECT_TRUE(call.match(line).hasMatch()) << line.toStdString();
  EXPECT_EQ(items.at(0), QStringLiteral("AddItem('DT1','It\\'s \\\\ \\x3Cb>\\r\\nx','DT1.html',true,false,'')"));
}

TEST_F(HtmlSite, RowsAlternateAndWinnersFootersAndFinalsAreLaidOut)
{
  TDisciplineTypeList tree;
  BuildTree(tree);
  Export(tree);
  // Filtering on the row prefix picks the data rows; this list has two, alternating classes a and
  // b.
  const QStringList rows = Lines(Page(QStringLiteral("DT1D1C0.html"))).filter(QStringLiteral(" <tr class="));
  ASSERT_EQ(rows.size(), 2);
  // Six series cells in all: the two scores, then four &nbsp; fillers. Inner tens appear in
  // parentheses before the total.
  EXPECT_EQ(rows.at(0),
            QStringLiteral(" <tr class=\"a\"><td width=\"25\" class=\"pow\">1</td>"
                           "<td width=\"175\" class=\"paw\">&lt;script&gt;alert(1)&lt;/script&gt;</td>"
                           "<td width=\"250\" class=\"clw\">O'Neil &amp; Zn</td>"
                           "<td width=\"25\" class=\"sew\">98</td><td width=\"25\" class=\"sew\">97</td>"
                           "<td width=\"25\" class=\"sew\">&nbsp;</td><td width=\"25\" class=\"sew\">&nbsp;</td>"
                           "<td width=\"25\" class=\"sew\">&nbsp;</td><td width=\"25\" class=\"sew\">&nbsp;</td>"
                           "<td width=\"35\" class=\"itw\">(7)</td><td width=\"50\" class=\"tow\">195</td>"
                           "<td width=\"80\" class=\"rew\">&nbsp;</td></tr>"));
  EXPECT_TRUE(rows.at(1).startsWith(QStringLiteral(" <tr class=\"b\"><td width=\"25\" class=\"po\">2</td>")));

  // The tenths list: wider series and no inner tens; the next list has both back.
  const QString type = Page(QStringLiteral("DT1.html"));
  // The row is cut from its name to the next </tr> so only the tenths row is checked.
  const qsizetype decimalAt = type.indexOf(QStringLiteral("Bos, Kees"));
  const QString decimalRow = type.mid(decimalAt, type.indexOf(QStringLiteral("</tr>"), decimalAt) - decimalAt);
  // A tenths list has six series cells of width 40 instead of 25 and no inner-tens cell.
  EXPECT_EQ(decimalRow.count(QStringLiteral("<td width=\"40\" class=\"se\">")), 6);
  EXPECT_FALSE(decimalRow.contains(QStringLiteral("class=\"it\"")));
  // The list after the tenths one must show width 25 and the inner-tens cell again, so the tenths
  // setting does not carry over.
  const QString later = type.mid(type.indexOf(QStringLiteral("Vries, Jan")));
  EXPECT_TRUE(later.contains(QStringLiteral("<td width=\"25\" class=\"se\">95</td>")));
  EXPECT_TRUE(later.contains(QStringLiteral("<td width=\"35\" class=\"it\">(2)</td>")));

  // Final detail: po pa cl 6 se it to to(extra) re = 13 cells, widths 25 +
  // 175 + 250 + 150 + 35 + 50 + 50 + 80 = 815, + 4 per cell = 867.
  const QStringList pistol = Lines(Page(QStringLiteral("DT1D2.html")));
  // Exactly one row spans all 13 columns: the final detail of the single finalist.
  const QStringList detail = pistol.filter(QStringLiteral("<td colspan=\"13\""));
  ASSERT_EQ(detail.size(), 1);
  const QString fsCells = QStringLiteral("<td width=\"40\" class=\"fs\">10,0</td>");
  // Label width: 867 - 4 * 13 inner cells - (10 * 40 + 2 * 50 + 80) = 235.
  EXPECT_TRUE(detail.at(0).startsWith(
      QStringLiteral(" <tr class=\"a\"><td colspan=\"13\" width=\"867\" class=\"fs\">"
                     "<table border=\"0\" cellspacing=\"0\" cellpadding=\"2\"><tr class=\"a\">"
                     "<td width=\"235\" class=\"fs\">&nbsp;</td>") +
      fsCells))
      << detail.at(0).toStdString();
  EXPECT_TRUE(detail.at(0).endsWith(
      QStringLiteral("<td width=\"50\" class=\"to\">104,5</td><td width=\"50\" class=\"to\">199,5</td>"
                     "<td width=\"80\" class=\"re\">&nbsp;</td></tr></table></td></tr>")));
  // Footer: an empty row, then the line, in one new row class over all cells.
  const QStringList footer = pistol.filter(QStringLiteral("class=\"fr\""));
  EXPECT_EQ(footer, (QStringList{
                        " <tr class=\"b\"><td width=\"50\" class=\"fr\" colspan=\"13\">&nbsp;</td></tr>",
                        " <tr class=\"b\"><td width=\"50\" class=\"fr\" colspan=\"13\">Jury: &lt;b&gt;K.&lt;/b&gt;</td></tr>"}));
  // The guest discipline has no footer, so its page has no footer cell.
  EXPECT_TRUE(Page(QStringLiteral("DT2D1.html")).indexOf(QStringLiteral("class=\"fr\"")) < 0);
}

TEST_F(HtmlSite, StyleSheetIsWrittenFromTheStyleSet)
{
  TExportHtmlStyles styles;
  // Only pa is changed; the other classes keep the default style.
  styles.Item(QStringLiteral("pa")).FontName = QStringLiteral("Times New Roman");
  styles.Item(QStringLiteral("pa")).Italic = true;
  const QStringList css = Lines(styles.StyleSheetText());
  EXPECT_EQ(css.mid(0, 15), (QStringList{"body{", " font-family: Verdana, Arial, Helvetica;",
                                         " background-color: #FFFFD9;", " font-size: 10pt;", "}", "table{",
                                         " background-color: #FFFFD9;", "}", ".a{", " background-color: #FFFFC9;",
                                         "}", ".b{", " background-color: #FFFFE9;", "}", ".po{"}));
  // Each column class comes in three forms, plain, w for the prize row and lt for the header, as
  // po, pow and polt show.
  const qsizetype po = css.indexOf(QStringLiteral(".po{"));
  EXPECT_EQ(css.mid(po, 20),
            (QStringList{".po{", " font-family: Verdana, Arial, Helvetica;", " font-size: 8pt;", " color: #000000;",
                         " text-align: right;", "}", ".pow{", " font-family: Verdana, Arial, Helvetica;",
                         " font-size: 8pt;", " font-weight: bold;", " color: #000080;", " text-align: right;", "}",
                         ".polt{", " font-family: Verdana, Arial, Helvetica;", " font-size: 8pt;",
                         " color: #000000;", " text-align: right;", "}", ".pa{"}));
  const qsizetype pa = css.indexOf(QStringLiteral(".pa{"));
  EXPECT_EQ(css.mid(pa, 7), (QStringList{".pa{", " font-family: Times New Roman, Arial, Helvetica ;",
                                         " font-size: 8pt;", " font-style: italic;", " color: #000000;",
                                         " text-align: left;", "}"}));
  // The lt form of pa also turns italic, so header variants follow the changes made to their base
  // item.
  EXPECT_EQ(css.mid(css.indexOf(QStringLiteral(".palt{")), 6),
            (QStringList{".palt{", " font-family: Verdana, Arial, Helvetica;", " font-size: 8pt;",
                         " font-style: italic;", " color: #000000;", " text-align: left;"}));
  EXPECT_EQ(css.mid(css.size() - 6), (QStringList{".thr{", " font-family: Verdana, Arial, Helvetica;",
                                                   " font-size: 8pt;", " color: #000000;", " text-align: right;",
                                                   "}"}));
  // The pattern matches dot selectors only, so body and table are not counted; 51 class selectors
  // in all.
  EXPECT_EQ(css.filter(QRegularExpression(QStringLiteral("^\\.[a-z]+\\{$"))).size(), 2 + 15 * 3 + 4);
}

TEST_F(HtmlSite, StaticFilesAreCopiedOnlyWhenMissingLanguageFolderFirst)
{
  // The data folder sits beside the export folder inside the same temporary directory.
  const QString data = FDir.path() + QStringLiteral("/data");
  WriteFile(data + QStringLiteral("/Redist/html/menu.html"), "general");
  WriteFile(data + QStringLiteral("/Redist/html/only-general.js"), "general");
  WriteFile(data + QStringLiteral("/Redist/en/html/menu.html"), "english");
  WriteFile(data + QStringLiteral("/Redist/en/html/index.html"), "english");
  WriteFile(data + QStringLiteral("/Redist/en/html/sub/skip.txt"), "sub");
  // An index.html already in the export folder must survive the export; results.css must be
  // replaced because it is generated.
  WriteFile(Folder() + QStringLiteral("/index.html"), "changed by the club");
  WriteFile(Folder() + QStringLiteral("/results.css"), "old");

  TDisciplineTypeList tree;
  BuildTree(tree);
  const auto withData = [&](const QString &language)
  {
    // data is captured by reference and is used only while the Export calls in this test run;
    // language is copied because the outer lambda's argument ends when it returns.
    return [&data, language](TExportResultListsAsHtml &w)
    {
      w.DataFolder = data;
      w.LanguageCode = language;
    };
  };
  // With a language folder present, its files win and the general folder is not merged in; files
  // in its subfolders are not copied.
  Export(tree, withData(QStringLiteral("en")));
  EXPECT_EQ(Page(QStringLiteral("menu.html")), QStringLiteral("english"));
  EXPECT_EQ(Page(QStringLiteral("index.html")), QStringLiteral("changed by the club"));
  EXPECT_FALSE(QFileInfo::exists(Folder() + QStringLiteral("/only-general.js")));
  EXPECT_FALSE(QFileInfo::exists(Folder() + QStringLiteral("/skip.txt")));
  EXPECT_TRUE(Page(QStringLiteral("results.css")).startsWith(QStringLiteral("body{")));

  // No folder of the language: the general one; no source at all: nothing.
  QFile::remove(Folder() + QStringLiteral("/menu.html"));
  // There is no "de" folder, so the general folder is used and its files now appear.
  Export(tree, withData(QStringLiteral("de")));
  EXPECT_EQ(Page(QStringLiteral("menu.html")), QStringLiteral("general"));
  EXPECT_TRUE(QFileInfo::exists(Folder() + QStringLiteral("/only-general.js")));
  const QString empty = FDir.path() + QStringLiteral("/nothing");
  QTemporaryDir other;
  TExportResultListsAsHtml writer;
  writer.SetExportDirectory(other.path());
  writer.DataFolder = empty;
  writer.LanguageCode = QStringLiteral("en");
  writer.Execute(tree);
  // With no source folder only the ten generated files are written, as in the first test.
  EXPECT_EQ(QDir(other.path()).entryList(QDir::Files).size(), 10);
}

TEST_F(HtmlSite, PeriodListsShowRoundsUnderATitleRow)
{
  TDisciplineTypeList tree;
  // One list that all rows share, with a single club, which keeps the club column out of the
  // output.
  TPersonalList &list = AddList<TPersonalList>(tree, QStringLiteral("Periode"), QStringLiteral("Geweer"), QString());
  for (const char *name : {"Aa", "Bb"})
  {
    TPersonalItem *row = AddPersonalRow(list, {.Rank = QStringLiteral("1"),
                                               .Name = QString::fromLatin1(name),
                                               .Club = QStringLiteral("SV Doel"),
                                               .Series = {QStringLiteral("99")},
                                               .Total = QStringLiteral("190"),
                                               .License = QStringLiteral("123"),
                                               .Remarks = QStringLiteral("x")});
    // Two rounds of 95 each per row; the page shows them as round columns 1 and 2 followed by the
    // total and the period average.
    for (int r = 1; r <= 2; ++r)
    {
      TRoundItem *round = row->Rounds.Add();
      round->Round = QString::number(r);
      round->Total = QStringLiteral("95");
    }
    row->PeriodAverage = QStringLiteral("95,0");
  }
  Export(tree,
         [](TExportResultListsAsHtml &w)
         {
           // CompetitionKind 1 switches to the period layout checked below.
           w.CompetitionKind = 1;
           w.SetIncludingLicense(true);
           w.SetIncludingStartNumber(true);
         });
  const QStringList rows = Lines(Page(QStringLiteral("DT1D1.html"))).filter(QStringLiteral(" <tr class="));
  // The header row counts as a row here: one title row plus the two data rows.
  ASSERT_EQ(rows.size(), 3);
  // The start-number column shows &nbsp; in both header and data rows; header cells use the lt
  // classes.
  EXPECT_EQ(rows.at(0), QStringLiteral(" <tr class=\"b\"><th width=\"25\" class=\"polt\">Pl.</th>"
                                       "<th width=\"30\" class=\"snlt\">&nbsp;</th>"
                                       "<th width=\"175\" class=\"palt\">Naam</th>"
                                       "<th width=\"35\" class=\"rolt\">1</th><th width=\"35\" class=\"rolt\">2</th>"
                                       "<th width=\"50\" class=\"tolt\">Tot.</th>"
                                       "<th width=\"50\" class=\"tolt\">Gem.</th></tr>"));
  EXPECT_EQ(rows.at(1), QStringLiteral(" <tr class=\"a\"><td width=\"25\" class=\"po\">1</td>"
                                       "<td width=\"30\" class=\"sn\">&nbsp;</td>"
                                       "<td width=\"175\" class=\"pa\">Aa</td>"
                                       "<td width=\"35\" class=\"ro\">95</td><td width=\"35\" class=\"ro\">95</td>"
                                       "<td width=\"50\" class=\"to\">190</td>"
                                       "<td width=\"50\" class=\"to\">95,0</td></tr>"));
  EXPECT_TRUE(rows.at(2).startsWith(QStringLiteral(" <tr class=\"b\">")));

  // Two clubs bring the club column back.
  list.GetItem(1)->ClubName = QStringLiteral("SV Elders");
  // A fresh export without the license and start-number options, overwriting the previous page.
  Export(tree, [](TExportResultListsAsHtml &w) { w.CompetitionKind = 1; });
  const QString page = Page(QStringLiteral("DT1D1.html"));
  EXPECT_TRUE(page.contains(QStringLiteral("<th width=\"250\" class=\"cllt\">Vereniging</th>")));
  EXPECT_TRUE(page.contains(QStringLiteral("<td width=\"250\" class=\"cl\">SV Elders</td>")));
}

} // namespace results_html_test
