/*
 * Turns a result tree into a set of static HTML pages, a CSS style sheet and a navigation script
 * in the export folder. Execute copies the static files and saves the style sheet, then makes
 * three passes over the tree: one page per discipline type, one per discipline, and one per
 * category class. Each page is built up in FPage by BeginPage, Heading and WriteList and is
 * written by EndPage, and each page that gets written adds a navigation entry. Rows share member
 * state: FRow, the alternating FRowClass, the prize suffix FSuffix, and the FCountCells, FRowCells
 * and FRowWidth counters that let footers and final details span the data row above them.
 * TExportHtmlStyles holds one style per column class, and that style sets the cell's visibility,
 * its width and its CSS rules.
 */
#include "exchange/export_result_lists_html.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>
#include <stdexcept>

#include "framework/atomic_file.h"
#include "framework/file_errors.h"
#include "framework/windows_1252.h"

namespace
{
// Every line written into pages, the style sheet and the navigation script ends with CR LF.
const QString KCrLf = QStringLiteral("\r\n");
const QString KNbsp = QStringLiteral("&nbsp;");
// The outer result tables and the nested tables of the final details both use this one opening
// tag, so their padding matches; WriteFinalDetail's width sums rely on these two pixels of
// padding.
const QString KTableStart = QStringLiteral("<table border=\"0\" cellspacing=\"0\" cellpadding=\"2\">");

// Only the low 24 bits are kept, as six upper-case hex digits with zero padding; for example
// 0x000080 gives "000080" and 0x1ABCDEF gives "ABCDEF".
QString ColorText(unsigned color)
{
  return QStringLiteral("%1").arg(color & 0xFFFFFF, 6, 16, QLatin1Char('0')).toUpper();
}

// The name is compared without regard to case; "Arial" gets a fixed stack that starts with
// Verdana, and any other name is put in front of Arial and Helvetica.
QString FontFamilyLine(const QString &fontName)
{
  if (fontName.compare(QStringLiteral("Arial"), Qt::CaseInsensitive) == 0)
    return QStringLiteral(" font-family: Verdana, Arial, Helvetica;");
  return QStringLiteral(" font-family: ") + fontName + QStringLiteral(", Arial, Helvetica ;");
}

// Maps a style's alignment code: 1 is right, 2 is center, and every other value, 0 included, is
// left.
QString AlignmentText(int alignment)
{
  switch (alignment)
  {
  case 1:
    return QStringLiteral("right");
  case 2:
    return QStringLiteral("center");
  default:
    return QStringLiteral("left");
  }
}

QString BackgroundLine(unsigned color)
{
  return QStringLiteral(" background-color: #") + ColorText(color) + u';';
}

// For example "7" becomes "(7)", while an empty value stays empty, so Cell falls back to a
// non-breaking space.
QString Parenthesised(const QString &innerTens)
{
  return innerTens.isEmpty() ? QString() : u'(' + innerTens + u')';
}
} // namespace

// Replaces only the double quote, ampersand and angle brackets, while apostrophes pass through;
// the result therefore suits element text and double-quoted attributes, which is how this file
// uses it.
QString HtmlEscape(const QString &text)
{
  QString result;
  result.reserve(text.size());
  for (const QChar c : text)
  {
    switch (c.unicode())
    {
    case '"':
      result += QStringLiteral("&quot;");
      break;
    case '&':
      result += QStringLiteral("&amp;");
      break;
    case '<':
      result += QStringLiteral("&lt;");
      break;
    case '>':
      result += QStringLiteral("&gt;");
      break;
    default:
      result += c;
    }
  }
  return result;
}

QString ScriptStringEscape(const QString &text)
{
  // A caption sits between apostrophes in items.js: it must neither end the
  // string nor the line, and "<" never starts a closing tag of the page.
  QString result;
  result.reserve(text.size());
  for (const QChar c : text)
  {
    switch (c.unicode())
    {
    case '\\':
      result += QStringLiteral("\\\\");
      break;
    case '\'':
      result += QStringLiteral("\\'");
      break;
    case '"':
      result += QStringLiteral("\\\"");
      break;
    case '\r':
      result += QStringLiteral("\\r");
      break;
    case '\n':
      result += QStringLiteral("\\n");
      break;
    case '<':
      result += QStringLiteral("\\x3C");
      break;
    // Older JavaScript engines treated these two separators as line ends inside string literals,
    // so they are escaped just like CR and LF.
    case 0x2028:
      result += QStringLiteral("\\u2028");
      break;
    case 0x2029:
      result += QStringLiteral("\\u2029");
      break;
    default:
      result += c;
    }
  }
  return result;
}

TExportHtmlStyleItem::TExportHtmlStyleItem() = default;

// Copies alignment, class name, visibility, font, size, bold, italic, colour and width; the
// background fields of this item are left as they were.
void TExportHtmlStyleItem::Assign(const TExportHtmlStyleItem &other)
{
  Alignment = other.Alignment;
  ClassName = other.ClassName;
  Visible = other.Visible;
  FontName = other.FontName;
  FontSize = other.FontSize;
  Bold = other.Bold;
  Italic = other.Italic;
  Color = other.Color;
  Width = other.Width;
}

// Registers the column classes in a fixed order, each with a pixel width, an alignment code,
// visibility and font size. "sn", "li", "na", "w" and "lt" start hidden, and "hl", "hr" and "w"
// use 10 pt. The "w" style is not a column: it supplies the bold, colour and background for prize
// rows in StyleSheetText.
TExportHtmlStyles::TExportHtmlStyles()
{
  const auto add = [this](const char *name, int width, int alignment, bool visible, int fontSize)
  {
    TExportHtmlStyleItem item;
    item.ClassName = QString::fromLatin1(name);
    item.Width = width;
    item.Alignment = alignment;
    item.Visible = visible;
    item.FontSize = fontSize;
    FItems.push_back(item);
  };
  add("po", 25, 1, true, 8);
  add("sn", 30, 1, false, 8);
  add("li", 50, 1, false, 8);
  add("pa", 175, 0, true, 8);
  add("cl", 250, 0, true, 8);
  add("na", 50, 0, false, 8);
  add("ro", 35, 1, true, 8);
  add("se", 25, 1, true, 8);
  add("it", 35, 1, true, 8);
  add("to", 50, 1, true, 8);
  add("re", 80, 0, true, 8);
  add("fs", 40, 1, true, 8);
  add("te", 275, 0, true, 8);
  add("tc", 50, 0, true, 8);
  add("ts", 35, 1, true, 8);
  add("fr", 50, 0, true, 8);
  add("hl", 50, 0, true, 10);
  add("hr", 50, 0, true, 10);
  add("thr", 50, 1, true, 8);
  add("w", 50, 0, false, 10);
  add("lt", 50, 2, false, 8);
  // Clearing the font name sends an empty family into FontFamilyLine, which puts the empty name in
  // front of Arial and Helvetica.
  TExportHtmlStyleItem &winner = Item(QStringLiteral("w"));
  winner.FontName.clear();
  winner.Bold = true;
  winner.Color = 0x000080;
}

// A linear search on the exact, case-sensitive class name. An unknown name throws
// std::out_of_range, so a misspelt class anywhere in this file fails at run time rather than
// producing a missing cell.
TExportHtmlStyleItem &TExportHtmlStyles::Item(const QString &className)
{
  for (TExportHtmlStyleItem &item : FItems)
    if (item.ClassName == className)
      return item;
  throw std::out_of_range("unknown style class");
}

// Shares the single search through const_cast; the non-const overload only reads, so no const
// object is ever modified.
const TExportHtmlStyleItem &TExportHtmlStyles::Item(const QString &className) const
{
  return const_cast<TExportHtmlStyles *>(this)->Item(className);
}

// Produces fixed rules for body, table and the row classes "a" and "b". Each data class then gets
// three rules: its own, a "w" rule for prize rows and an "lt" rule for title cells. For example
// "po" yields ".po", ".pow" and ".polt", the names Cell builds with FSuffix and TitleCell builds
// with "lt".
QString TExportHtmlStyles::StyleSheetText() const
{
  QStringList lines;
  lines << QStringLiteral("body{") << FontFamilyLine(QStringLiteral("Arial")) << BackgroundLine(BodyColor)
        << QStringLiteral(" font-size: 10pt;") << QStringLiteral("}");
  lines << QStringLiteral("table{") << BackgroundLine(TableColor) << QStringLiteral("}");
  lines << QStringLiteral(".a{") << BackgroundLine(RowAColor) << QStringLiteral("}");
  lines << QStringLiteral(".b{") << BackgroundLine(RowBColor) << QStringLiteral("}");

  // One rule from the parts it takes from each style.
  const auto rule = [&lines](const QString &name, const TExportHtmlStyleItem &family, bool bold, bool italic,
                             unsigned color, int alignment, const TExportHtmlStyleItem *background)
  {
    // Every declaration is its own list entry, so the final join puts each one on a separate line.
    lines << u'.' + name + u'{' << FontFamilyLine(family.FontName)
          << QStringLiteral(" font-size: %1pt;").arg(family.FontSize);
    if (bold)
      lines << QStringLiteral(" font-weight: bold;");
    if (italic)
      lines << QStringLiteral(" font-style: italic;");
    lines << QStringLiteral(" color: #") + ColorText(color) + u';';
    lines << QStringLiteral(" text-align: ") + AlignmentText(alignment) + u';';
    if (background)
      lines << BackgroundLine(background->Background);
    lines << QStringLiteral("}");
  };
  const auto single = [&rule](const TExportHtmlStyleItem &x)
  { rule(x.ClassName, x, x.Bold, x.Italic, x.Color, x.Alignment, x.HasBackground ? &x : nullptr); };

  const TExportHtmlStyleItem &winner = Item(QStringLiteral("w"));
  const TExportHtmlStyleItem &title = Item(QStringLiteral("lt"));
  for (const char *name :
       {"po", "pa", "sn", "li", "cl", "ro", "se", "it", "to", "na", "fs", "re", "te", "tc", "ts"})
  {
    const TExportHtmlStyleItem &x = Item(QString::fromLatin1(name));
    single(x);
    // In a prize row, bold and italic apply when either style sets them, and the colour is always
    // the winner's. The background is the winner's when it has one, otherwise the column's own.
    rule(x.ClassName + u'w', x, x.Bold || winner.Bold, x.Italic || winner.Italic, winner.Color, x.Alignment,
         winner.HasBackground ? &winner : (x.HasBackground ? &x : nullptr));
    // A title cell takes the font family and size of "lt" and the column's alignment, so the
    // titles line up with the values below them.
    rule(x.ClassName + QStringLiteral("lt"), title, title.Bold || x.Bold, title.Italic || x.Italic,
         title.Color, x.Alignment, title.HasBackground ? &title : (x.HasBackground ? &x : nullptr));
  }
  // Footer, heading and timestamp classes never appear in prize or title cells, so they get no
  // variants.
  for (const char *name : {"fr", "hr", "hl", "thr"})
    single(Item(QString::fromLatin1(name)));
  // The trailing CR LF makes the file end with a line break.
  return lines.join(KCrLf) + KCrLf;
}

// A write failure is turned into a file-create error that carries the file name and the reason.
void TExportHtmlStyles::SaveToFile(const QString &fileName) const
{
  // Pages being read keep the former style sheet until the new one is whole.
  WriteFileAtomically(fileName, ToWindows1252(StyleSheetText()),
                      [](const TFwFileWriteFailure &failure)
                      { RaiseFileCreateError(failure.FileName, failure.Reason); });
}

TExportResultListsAsHtml::TExportResultListsAsHtml() = default;

// Decimal lists never show inner tens, whatever the style says; for every other list the style's
// Visible flag decides.
bool TExportResultListsAsHtml::IsVisible(const QString &className) const
{
  if (FDecimalList && className == QStringLiteral("it"))
    return false;
  return FStyles.Item(className).Visible;
}

// Series cells are 40 pixels wide in decimal lists; every other width comes from the style.
int TExportResultListsAsHtml::CellWidth(const QString &className) const
{
  if (FDecimalList && className == QStringLiteral("se"))
    return 40;
  return FStyles.Item(className).Width;
}

// The style sheet is saved before period mode changes visibility. Visibility never reaches the
// CSS; it only decides which cells Cell writes. The changes stay in FStyles after Execute returns.
void TExportResultListsAsHtml::Execute(const TDisciplineTypeList &tree)
{
  ForceExportDirectory(NavigationFileName());
  CopyStaticFiles();
  FStyles.SaveToFile(GetExportDirectory() + StyleSheetFileName());

  // A period competition shows the club column only when the tree has several clubs, and always
  // hides series, licence and remarks.
  FPeriodMode = CompetitionKind == KPeriodCompetitionKind;
  if (FPeriodMode)
  {
    FStyles.Item(QStringLiteral("cl")).Visible = HasSeveralClubs(tree);
    for (const char *name : {"se", "li", "re"})
      FStyles.Item(QString::fromLatin1(name)).Visible = false;
  }
  // The title is escaped once here, and BeginPage inserts it as it stands into the title element
  // and the meta attributes.
  FPageTitle = QStringLiteral("Results ") + HtmlEscape(CompetitionTitle);
  FEntries.clear();
  FNavigation.clear();

  // Uses the same emptiness test as WriteList, so the third pass registers no page that would have
  // no table.
  const auto hasRows = [](const TBaseDisciplineTypeList *list) { return list && list->GetCount() > 0; };
  // The lists of one discipline under their headings; true when any was written.
  const auto writeDiscipline = [&](const TDisciplineItem &discipline)
  {
    bool written = false;
    if (discipline.HasDisciplineList())
      written = WriteList(discipline.Description, discipline.DisciplineList.get(), false);
    else
      for (int g = 0; g < discipline.CategoryClasses.GetCount(); ++g)
      {
        const TCategoryClassItem &group = *discipline.CategoryClasses.GetItem(g);
        if (WriteList(discipline.Description + u' ' + group.Title, group.List.get(), group.Decimal))
          written = true;
      }
    return written;
  };

  // First pass: one page per discipline type, with every list of its disciplines on it. The page
  // is written and registered only when at least one list had rows; otherwise the next BeginPage
  // drops the text. The first type gets "DT1".
  for (int t = 0; t < tree.GetCount(); ++t)
  {
    const TDisciplineTypeItem &type = *tree.GetItem(t);
    const QString id = QStringLiteral("DT%1").arg(t + 1);
    BeginPage(false);
    Heading(type.Description);
    bool written = false;
    for (int d = 0; d < type.Disciplines.GetCount(); ++d)
      if (writeDiscipline(*type.Disciplines.GetItem(d)))
        written = true;
    if (written)
    {
      AddEntry(id, type.Description, true, QString());
      EndPage(id + QStringLiteral(".html"));
    }
  }
  // Second pass: one page per discipline, for example "DT2D3" for the third discipline of the
  // second type. It is marked as having children only when it is split into category classes, and
  // its parent is the type's page.
  for (int t = 0; t < tree.GetCount(); ++t)
  {
    const TDisciplineTypeItem &type = *tree.GetItem(t);
    for (int d = 0; d < type.Disciplines.GetCount(); ++d)
    {
      const TDisciplineItem &discipline = *type.Disciplines.GetItem(d);
      const QString id = QStringLiteral("DT%1D%2").arg(t + 1).arg(d + 1);
      BeginPage(false);
      Heading(type.Description);
      if (writeDiscipline(discipline))
      {
        AddEntry(id, discipline.Description,
                 !discipline.HasDisciplineList() && discipline.CategoryClasses.GetCount() > 0,
                 QStringLiteral("DT%1").arg(t + 1));
        EndPage(id + QStringLiteral(".html"));
      }
    }
  }
  // Third pass: one page per non-empty category class of the disciplines that have no single list.
  // The class index is appended as it stands, so the first class of "DT1D1" gets "DT1D1C0".
  // Because the passes run in this order, every parent entry comes before its children in
  // FEntries.
  for (int t = 0; t < tree.GetCount(); ++t)
  {
    const TDisciplineTypeItem &type = *tree.GetItem(t);
    for (int d = 0; d < type.Disciplines.GetCount(); ++d)
    {
      const TDisciplineItem &discipline = *type.Disciplines.GetItem(d);
      if (discipline.HasDisciplineList())
        continue;
      for (int g = 0; g < discipline.CategoryClasses.GetCount(); ++g)
      {
        const TCategoryClassItem &group = *discipline.CategoryClasses.GetItem(g);
        if (!hasRows(group.List.get()))
          continue;
        const QString parent = QStringLiteral("DT%1D%2").arg(t + 1).arg(d + 1);
        const QString id = parent + QStringLiteral("C%1").arg(g);
        AddEntry(id, group.Title, false, parent);
        BeginPage(false);
        Heading(type.Description);
        WriteList(discipline.Description + u' ' + group.Title, group.List.get(), group.Decimal);
        EndPage(id + QStringLiteral(".html"));
      }
    }
  }

  // Each entry becomes AddItem('id','caption','id.html',children,false,'parent'). Only the caption
  // needs escaping, since ids are generated, and the parent is empty for type pages.
  for (const TNavigationEntry &entry : FEntries)
    FNavigation += QStringLiteral("AddItem('%1','%2','%1.html',%3,false,'%4')")
                       .arg(entry.Id, ScriptStringEscape(entry.Caption),
                            entry.Children ? QStringLiteral("true") : QStringLiteral("false"), entry.Parent) +
                   KCrLf;
  WriteTextFile(NavigationFileName(), FNavigation);

  // The main page is written last, so its hidden block of links covers every entry collected
  // above.
  BeginPage(true);
  EndPage(QStringLiteral("main.html"));
}

// A language-specific folder is preferred, with the general one as the fallback. Nothing is copied
// when DataFolder is empty or neither folder exists. A file already in the export folder is kept
// as it is, and a copy that fails raises a file-create error.
void TExportResultListsAsHtml::CopyStaticFiles()
{
  if (DataFolder.isEmpty())
    return;
  const QDir root(DataFolder);
  QDir source(root.filePath(QStringLiteral("Redist/") + LanguageCode + QStringLiteral("/html")));
  // An empty LanguageCode would build a path with no language part, so it goes straight to the
  // general folder.
  if (LanguageCode.isEmpty() || !source.exists())
    source = QDir(root.filePath(QStringLiteral("Redist/html")));
  if (!source.exists())
    return;
  const QStringList names = source.entryList(QDir::Files | QDir::Hidden, QDir::Name);
  for (const QString &name : names)
  {
    const QString target = GetExportDirectory() + name;
    if (QFileInfo::exists(target))
      continue;
    QFile file(source.filePath(name));
    if (!file.copy(target))
      RaiseFileCreateError(target, file.errorString());
  }
}

void TExportResultListsAsHtml::AddEntry(const QString &id, const QString &caption, bool children,
                                        const QString &parent)
{
  FEntries.append({id, caption, children, parent});
}

// Clearing FPage drops any page text that EndPage never wrote; Execute relies on this for types
// and disciplines that had no rows.
void TExportResultListsAsHtml::BeginPage(bool withLinks)
{
  FPage.clear();
  const auto line = [this](const QString &text) { FPage += text + KCrLf; };
  line(QStringLiteral("<html>"));
  line(QStringLiteral("<head>"));
  // The pages are written in Windows-1252; a browser must not guess.
  line(QStringLiteral("<meta charset=\"windows-1252\">"));
  line(QStringLiteral("<title>") + FPageTitle + QStringLiteral("</title>"));
  line(QStringLiteral("<meta name=\"generator\" content=\"Corvane Vinter\">"));
  line(QStringLiteral("<meta name=\"description\" content=\"") + FPageTitle + QStringLiteral("\">"));
  line(QStringLiteral("<meta name=\"keywords\" content=\"VinterResults ") + FPageTitle +
       QStringLiteral("\">"));
  line(QStringLiteral("<meta name=\"robots\" content=\"index, follow\">"));
  line(QStringLiteral("<link rel=stylesheet type=\"text/css\" href=\"results.css\">"));
  line(QStringLiteral("</head>"));
  line(QStringLiteral("<body>"));
  line(QStringLiteral("<!--"));
  line(QStringLiteral("Corvane Vinter"));
  // "--" would end the comment early.
  const auto commentValue = [](const QString &text)
  { return HtmlEscape(text).replace(QStringLiteral("--"), QStringLiteral("-&#45;")); };
  line(QStringLiteral("Competition: ") + commentValue(CompetitionTitle));
  line(QStringLiteral("Organisation: ") + commentValue(CompetitionOrganisation));
  line(QStringLiteral("-->"));
  // The hidden block of links to every registered page is written only on the main page.
  if (withLinks)
  {
    line(QStringLiteral("<div style=\"display:none\">"));
    QString links;
    for (const TNavigationEntry &entry : FEntries)
      links += QStringLiteral("<a href=\"%1.html\">%2</a><br/>").arg(entry.Id, HtmlEscape(entry.Caption));
    line(links);
    line(QStringLiteral("</div>"));
  }
  // The timestamp is taken when each page begins, so pages from one run can show different
  // minutes.
  line(QStringLiteral("<p class=\"thr\">") +
       QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm")) + QStringLiteral("</p>"));
  // The dialog ends every line of its text with CR LF already.
  if (!HeaderText.isEmpty())
    FPage += HeaderText.endsWith(KCrLf) ? HeaderText : HeaderText + KCrLf;
}

// Appends the closing tags, writes the page under the given name and clears FPage for the next
// page.
void TExportResultListsAsHtml::EndPage(const QString &fileName)
{
  FPage += QStringLiteral("</body>") + KCrLf + QStringLiteral("</html>") + KCrLf;
  WriteTextFile(fileName, FPage);
  FPage.clear();
}

void TExportResultListsAsHtml::Heading(const QString &text)
{
  FPage += QStringLiteral("<p class=\"hr\">") + KNbsp + HtmlEscape(text) + QStringLiteral("</p>") + KCrLf;
}

// Writes nothing and returns false for a null or empty list; the decimal flag only counts for
// personal lists.
bool TExportResultListsAsHtml::WriteList(const QString &heading, const TBaseDisciplineTypeList *list,
                                         bool decimal)
{
  if (!list || list->GetCount() == 0)
    return false;
  Heading(heading);
  // Tenths need wider series cells and have no inner tens of their own.
  FDecimalList = decimal && dynamic_cast<const TPersonalList *>(list) != nullptr;
  WriteTable(*list);
  // Reset right away so that the decimal layout never carries over to the next table.
  FDecimalList = false;
  FPage += QStringLiteral("<p>&nbsp;</p>") + KCrLf;
  return true;
}

// An empty class or "b" becomes "a" and "a" becomes "b", so after WriteTable clears FRowClass the
// first data row is "a".
void TExportResultListsAsHtml::NextRowClass()
{
  FRowClass = FRowClass == QStringLiteral("a") ? QStringLiteral("b") : QStringLiteral("a");
}

void TExportResultListsAsHtml::BeginRow()
{
  // Resets the counters, so FRowCells and FRowWidth always describe only the row that was started
  // most recently.
  FRow = QStringLiteral(" <tr class=\"") + FRowClass + QStringLiteral("\">");
  FRowCells = 0;
  FRowWidth = 0;
}

void TExportResultListsAsHtml::EndRow()
{
  FPage += FRow + QStringLiteral("</tr>") + KCrLf;
  FRow.clear();
}

// A hidden class writes nothing and is not counted. rawPrefix goes in unescaped in front of the
// escaped value. The class gets FSuffix, so "to" in a prize row becomes "tow". Cells count toward
// the span only while FCountCells is set.
void TExportResultListsAsHtml::Cell(const QString &className, const QString &value, const QString &rawPrefix)
{
  if (!IsVisible(className))
    return;
  const QString text = rawPrefix + HtmlEscape(value);
  const int width = CellWidth(className);
  FRow += QStringLiteral("<td width=\"%1\" class=\"%2\">%3</td>")
              .arg(QString::number(width), className + FSuffix, text.isEmpty() ? KNbsp : text);
  if (FCountCells)
  {
    ++FRowCells;
    FRowWidth += width;
  }
}

// Title cells always use the "lt" variant, ignore FSuffix and never count toward the span.
void TExportResultListsAsHtml::TitleCell(const QString &className, const QString &text)
{
  if (!IsVisible(className))
    return;
  FRow +=
      QStringLiteral("<th width=\"%1\" class=\"%2lt\">%3</th>")
          .arg(QString::number(CellWidth(className)), className, text.isEmpty() ? KNbsp : HtmlEscape(text));
}

// Picks the row layout from the list's dynamic type. `cells` keeps the cell count of the last data
// row, and that count becomes the footer's colspan. A list of any other type gets an empty table
// with its footer.
void TExportResultListsAsHtml::WriteTable(const TBaseDisciplineTypeList &list)
{
  FPage += KTableStart + KCrLf;
  FRowClass.clear();
  int cells = 0;
  // Each data row is counted so the footer and the final detail span it.
  const auto row = [&](bool prize, const std::function<void()> &fill)
  {
    NextRowClass();
    FSuffix = prize ? QStringLiteral("w") : QString();
    BeginRow();
    FCountCells = true;
    fill();
    FCountCells = false;
    cells = FRowCells;
    EndRow();
    FSuffix.clear();
  };
  const auto person = [this](const QString &rank, const QString &sn, const QString &li, const QString &name,
                             const QString &club)
  {
    Cell(QStringLiteral("po"), rank);
    Cell(QStringLiteral("sn"), sn);
    Cell(QStringLiteral("li"), li);
    Cell(QStringLiteral("pa"), name);
    Cell(QStringLiteral("cl"), club);
  };

  if (const auto *personal = dynamic_cast<const TPersonalList *>(&list))
  {
    const bool finals = personal->HasFinalRows();
    for (int i = 0; i < personal->GetCount(); ++i)
    {
      const TPersonalItem &item = *personal->GetItem(i);
      // The title row is written once, before the first data row, and uses that row's rounds as
      // column titles.
      if (i == 0 && FPeriodMode)
        WritePeriodTitleRow(item, finals);
      NextRowClass();
      FSuffix = item.Prize ? QStringLiteral("w") : QString();
      BeginRow();
      FCountCells = true;
      WritePersonalRow(item, finals);
      FCountCells = false;
      cells = FRowCells;
      const int width = FRowWidth;
      EndRow();
      // The final detail follows its row while FSuffix is still set, and gets the row's cell count
      // and width as its span.
      if (item.Final.Present)
      {
        FRowCells = cells;
        FRowWidth = width;
        WriteFinalDetail(item.Final, item.Prize);
      }
      FSuffix.clear();
    }
  }
  else if (const auto *team = dynamic_cast<const TTeamList *>(&list))
  {
    // WriteTeamRow ends its own rows, including the member rows, so no EndRow is needed here.
    // Those member rows are written while the team's prize suffix is still set.
    for (int i = 0; i < team->GetCount(); ++i)
    {
      const TTeamItem &item = *team->GetItem(i);
      NextRowClass();
      FSuffix = item.Prize ? QStringLiteral("w") : QString();
      BeginRow();
      FCountCells = true;
      WriteTeamRow(item);
      FCountCells = false;
      cells = FRowCells;
      FSuffix.clear();
    }
  }
  else if (const auto *unlimited = dynamic_cast<const TUnlimitedSerieList *>(&list))
  {
    for (int i = 0; i < unlimited->GetCount(); ++i)
    {
      const TUnlimitedSerieItem &item = *unlimited->GetItem(i);
      row(item.Prize,
          [&]
          {
            person(item.Rank, item.RegisterCode, item.License, item.Name, item.ClubName);
            // Uses Series indexes 1 to 4; index 0 is never written.
            for (int s = 1; s <= 4; ++s)
              Cell(QStringLiteral("ts"), item.Series.at(static_cast<size_t>(s)));
            Cell(QStringLiteral("to"), item.Total);
            Cell(QStringLiteral("re"), QString());
          });
    }
  }
  else if (const auto *championship = dynamic_cast<const TChampionshipList *>(&list))
  {
    for (int i = 0; i < championship->GetCount(); ++i)
    {
      const TChampionshipItem &item = *championship->GetItem(i);
      row(item.Prize,
          [&]
          {
            person(item.Rank, item.RegisterCode, item.License, item.Name, item.ClubName);
            Cell(QStringLiteral("se"), QString());
            Cell(QStringLiteral("to"), item.Total);
            Cell(QStringLiteral("re"), QString());
          });
    }
  }
  else if (const auto *interval = dynamic_cast<const TIntervalList *>(&list))
  {
    for (int i = 0; i < interval->GetCount(); ++i)
    {
      const TIntervalItem &item = *interval->GetItem(i);
      // Interval rows are highlighted by IntervalPrize, not by Prize.
      row(item.IntervalPrize,
          [&]
          {
            person(item.Rank, item.RegisterCode, item.License, item.Name, item.ClubName);
            for (int s = 1; s <= 6; ++s)
              Cell(QStringLiteral("se"), item.Series.at(static_cast<size_t>(s)));
            Cell(QStringLiteral("to"), item.Total);
            Cell(QStringLiteral("re"), QString());
          });
    }
  }
  else if (const auto *divisor = dynamic_cast<const TDivisorList *>(&list))
  {
    for (int i = 0; i < divisor->GetCount(); ++i)
    {
      const TDivisorItem &item = *divisor->GetItem(i);
      // Four divisor scores sit in team-series cells, and DivisorScore takes the total column.
      row(item.Prize,
          [&]
          {
            person(item.Rank, item.RegisterCode, item.License, item.Name, item.ClubName);
            Cell(QStringLiteral("ts"), item.DivisorScore2);
            Cell(QStringLiteral("ts"), item.DivisorScore3);
            Cell(QStringLiteral("ts"), item.DivisorScore4);
            Cell(QStringLiteral("ts"), item.DivisorScore5);
            Cell(QStringLiteral("to"), item.DivisorScore);
            Cell(QStringLiteral("re"), QString());
          });
    }
  }
  FRowCells = cells;
  WriteFooter(list);
  FPage += QStringLiteral("</table>") + KCrLf;
}

// Writes one blank spacer row, then one row per footer line. NextRowClass runs only once, so every
// footer row has the same class. The colspan is added only when the data row had more than one
// cell.
void TExportResultListsAsHtml::WriteFooter(const TBaseDisciplineTypeList &list)
{
  if (list.Footer.isEmpty())
    return;
  const int span = FRowCells;
  NextRowClass();
  const auto footerRow = [&](const QString &text)
  {
    BeginRow();
    if (IsVisible(QStringLiteral("fr")))
    {
      const QString value = HtmlEscape(text);
      FRow += QStringLiteral("<td width=\"%1\" class=\"fr\"").arg(CellWidth(QStringLiteral("fr")));
      if (span > 1)
        FRow += QStringLiteral(" colspan=\"%1\"").arg(span);
      FRow += u'>' + (value.isEmpty() ? KNbsp : value) + QStringLiteral("</td>");
    }
    EndRow();
  };
  footerRow(QString());
  for (const QString &line : list.Footer)
    footerRow(line);
}

// In period mode there is one round cell per round. Otherwise there are always six series cells:
// plain series when there are no stages, else stage totals first and empty cells after. With 2
// stages that gives the two totals and four empty cells. A list with finals adds one empty total
// cell to every row, matching the title row.
void TExportResultListsAsHtml::WritePersonalRow(const TPersonalItem &row, bool listHasFinals)
{
  Cell(QStringLiteral("po"), row.Rank);
  Cell(QStringLiteral("sn"), row.RegisterCode);
  Cell(QStringLiteral("li"), row.License);
  Cell(QStringLiteral("pa"), row.Name);
  Cell(QStringLiteral("cl"), row.ClubName);
  if (FPeriodMode)
  {
    for (int i = 0; i < row.Rounds.GetCount(); ++i)
      Cell(QStringLiteral("ro"), row.Rounds.GetItem(i)->Total);
  }
  else
  {
    for (int s = 1; s <= 6; ++s)
    {
      if (row.Stages.GetCount() == 0)
        Cell(QStringLiteral("se"), row.GetSerie(s));
      else
        Cell(QStringLiteral("se"),
             s <= row.Stages.GetCount() ? row.Stages.GetItem(s - 1)->StageTotal : QString());
    }
    if (IncludingInnerTens)
      Cell(QStringLiteral("it"), Parenthesised(row.InnerTens));
  }
  Cell(QStringLiteral("to"), row.Total);
  if (FPeriodMode)
    Cell(QStringLiteral("to"), row.PeriodAverage);
  if (listHasFinals)
    Cell(QStringLiteral("to"), QString());
  Cell(QStringLiteral("re"), row.Remarks);
}

// The row class is forced to "b" so the title row is "b", and it is set to "b" again afterwards
// because BeginRow does not change it.
void TExportResultListsAsHtml::WritePeriodTitleRow(const TPersonalItem &row, bool listHasFinals)
{
  FRowClass = QStringLiteral("b");
  BeginRow();
  TitleCell(QStringLiteral("po"), QStringLiteral("Pl."));
  // An empty title over the start numbers keeps every title above its values.
  TitleCell(QStringLiteral("sn"), QString());
  TitleCell(QStringLiteral("li"), QStringLiteral("Lic."));
  TitleCell(QStringLiteral("pa"), QStringLiteral("Naam"));
  TitleCell(QStringLiteral("cl"), QStringLiteral("Vereniging"));
  for (int i = 0; i < row.Rounds.GetCount(); ++i)
    TitleCell(QStringLiteral("ro"), row.Rounds.GetItem(i)->Round);
  TitleCell(QStringLiteral("to"), QStringLiteral("Tot."));
  TitleCell(QStringLiteral("to"), QStringLiteral("Gem."));
  if (listHasFinals)
    TitleCell(QStringLiteral("to"), QString());
  TitleCell(QStringLiteral("re"), QString());
  EndRow();
  FRowClass = QStringLiteral("b"); // the first data row takes "a"
}

// Adds one outer row that spans the data row's n cells and holds a nested table. Each cell has 2
// pixels of padding on each side, so the span's width is FRowWidth + 4n. The label cell gets
// whatever is left after the inner cells and their padding. Example: FRowWidth 800 and n 12 give w
// 848; ten fs cells at 40, two to cells at 50 and re at 80 make 580, and 13 cells of padding make
// 52, so the label is 216.
void TExportResultListsAsHtml::WriteFinalDetail(const TFinalItem &final, bool prize)
{
  const int n = FRowCells;
  const int w = FRowWidth + 4 * n;
  const QString fs = QStringLiteral("fs");
  const QString to = QStringLiteral("to");
  const QString re = QStringLiteral("re");
  int innerCount = 0;
  int innerWidth = 0;
  for (int i = 0; i < 10; ++i)
    if (IsVisible(fs))
    {
      ++innerCount;
      innerWidth += CellWidth(fs);
    }
  // "to" is listed twice because every inner row has two total cells.
  for (const QString *c : {&to, &to, &re})
    if (IsVisible(*c))
    {
      ++innerCount;
      innerWidth += CellWidth(*c);
    }
  const int labelWidth = w - 4 * innerCount - innerWidth;

  QString html =
      QStringLiteral(" <tr class=\"%1\"><td colspan=\"%2\" width=\"%3\" class=\"%4\">")
          .arg(FRowClass, QString::number(n), QString::number(w), prize ? QStringLiteral("fsw") : fs);
  html += KTableStart;
  // Inner cells use the plain classes and must not change the span; only the outer cell's "fsw"
  // class marks a prize. Both settings are restored at the end.
  const QString savedSuffix = FSuffix;
  FSuffix.clear();
  const bool savedCount = FCountCells;
  FCountCells = false;
  // One inner row: the label cell, ten fs cells, two to cells and one re cell.
  const auto innerRow =
      [&](const QStringList &shots, const QString &to1, const QString &to2, const QString &re1)
  {
    FRow.clear();
    // The label cell bypasses Cell, so it is always present and is never counted or hidden.
    FRow += QStringLiteral("<td width=\"%1\" class=\"fs\">&nbsp;</td>").arg(labelWidth);
    for (int i = 0; i < 10; ++i)
      Cell(fs, i < shots.size() ? shots.at(i) : QString());
    Cell(to, to1);
    Cell(to, to2);
    Cell(re, re1);
    html +=
        QStringLiteral("<tr class=\"") + FRowClass + QStringLiteral("\">") + FRow + QStringLiteral("</tr>");
    FRow.clear();
  };
  // Each number is an end shot of a running sum from shot 1; for example {3, 6} gives GetSum(1, 3)
  // and GetSum(1, 6).
  const auto cums = [&](std::initializer_list<int> ends)
  {
    QStringList values;
    for (const int e : ends)
      values << final.GetSum(1, e);
    return values;
  };
  const auto shots = [&](std::initializer_list<int> numbers)
  {
    QStringList values;
    for (const int s : numbers)
      values << final.GetShot(s);
    return values;
  };
  const QString f = final.FinalTotal;
  const QString x = final.ShootOff;
  // For types 3, 4 and 5, the first inner row shows running sums, the final total in the second
  // total cell and the shoot-off in the remarks cell. The rows below list, under each sum, the
  // shots or blocks that make up its step.
  switch (final.FinalType)
  {
  case 3:
    // Column two sums shots 1 to 3 and lists shots 1, 2 and 3 below; column three sums to 6 and
    // lists shots 4, 5 and 6; column four sums to 8 and lists only shots 7 and 8.
    innerRow(QStringList{QString()} + cums({3, 6, 8, 10, 12, 14, 16, 18, 20}), QString(), f, x);
    innerRow(QStringList{QString()} + shots({1, 4, 7, 9, 11, 13, 15, 17, 19}), {}, {}, {});
    innerRow(QStringList{QString()} + shots({2, 5, 8, 10, 12, 14, 16, 18, 20}), {}, {}, {});
    innerRow(QStringList{QString()} + shots({3, 6}), {}, {}, {});
    break;
  case 4:
    // The column summed to 15 lists the five-shot blocks 1–5, 6–10 and 11–15 below it. The columns
    // to 30 and 40 list their own blocks. The columns to 41 through 45 list one shot each.
    innerRow(QStringList{QString()} + cums({15, 30, 40, 41, 42, 43, 44, 45}), QString(), f, x);
    innerRow(QStringList{QString(), final.GetSum(1, 5), final.GetSum(16, 20), final.GetSum(31, 35)} +
                 shots({41, 42, 43, 44, 45}),
             {}, {}, {});
    innerRow(QStringList{QString(), final.GetSum(6, 10), final.GetSum(21, 25), final.GetSum(36, 40)}, {}, {},
             {});
    innerRow(QStringList{QString(), final.GetSum(11, 15), final.GetSum(26, 30)}, {}, {}, {});
    break;
  case 5:
    // The column summed to 10 lists the blocks 1–5 and 6–10; each later column adds two shots and
    // lists them below, for example shots 11 and 12 under the sum to 12.
    innerRow(QStringList{QString()} + cums({10, 12, 14, 16, 18, 20, 22, 24}), QString(), f, x);
    innerRow(QStringList{QString(), final.GetSum(1, 5)} + shots({11, 13, 15, 17, 19, 21, 23}), {}, {}, {});
    innerRow(QStringList{QString(), final.GetSum(6, 10)} + shots({12, 14, 16, 18, 20, 22, 24}), {}, {}, {});
    break;
  default:
  {
    // The final total appears only when it differs from Total. A second row is added when shot 11
    // exists, and the totals always go on the last row.
    const QString finalTotal = final.FinalTotal != final.Total ? final.FinalTotal : QString();
    if (!final.GetShot(11).isEmpty())
    {
      innerRow(shots({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}), {}, {}, {});
      innerRow(shots({11, 12, 13, 14, 15, 16, 17, 18, 19, 20}), finalTotal, final.Total, x);
    }
    else
      innerRow(shots({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}), finalTotal, final.Total, x);
    break;
  }
  }
  html += QStringLiteral("</table></td></tr>") + KCrLf;
  FPage += html;
  FSuffix = savedSuffix;
  FCountCells = savedCount;
}

// Writes and ends the team row itself, then either one row of participant names, when there is a
// final, or one row per member. Detail rows keep the team row's class and are not counted.
// Afterwards the team row's count and width are put back, so WriteTable sees the team row's span.
void TExportResultListsAsHtml::WriteTeamRow(const TTeamItem &row)
{
  const QString ts = QStringLiteral("ts");
  Cell(QStringLiteral("po"), row.Rank);
  Cell(QStringLiteral("sn"), QString());
  Cell(QStringLiteral("li"), QString());
  Cell(QStringLiteral("te"), row.TeamName);
  if (row.Final.Present)
  {
    // The pair's sums after 5, 10, 15, 17, 19 and 21 shots of each member.
    Cell(ts, row.Final.SecondSum1_10);
    Cell(ts, row.Final.TeamSum10);
    Cell(ts, row.Final.GetSum(1, 30));
    Cell(ts, row.Final.TeamSum17);
    Cell(ts, row.Final.TeamSum19);
    Cell(ts, row.Final.GetSum(1, 42));
    if (IncludingInnerTens)
      Cell(QStringLiteral("it"), QString());
    Cell(QStringLiteral("to"), row.Final.FinalTotal);
    Cell(QStringLiteral("re"), QString());
  }
  else
  {
    for (int s = 1; s <= 6; ++s)
      Cell(ts, row.Series.at(static_cast<size_t>(s)));
    if (IncludingInnerTens)
      Cell(QStringLiteral("it"), Parenthesised(row.InnerTens));
    Cell(QStringLiteral("to"), row.Total);
    Cell(QStringLiteral("re"), row.Remarks);
  }
  EndRow();
  const int cells = FRowCells;
  const int width = FRowWidth;
  const bool counting = FCountCells;
  FCountCells = false;
  const QString nbsp2 = QStringLiteral("&nbsp;&nbsp;");
  if (row.Final.Present)
  {
    BeginRow();
    Cell(QStringLiteral("po"), QString());
    Cell(QStringLiteral("sn"), QString());
    Cell(QStringLiteral("li"), QString());
    // The names are indented by two unescaped non-breaking spaces. The empty cells that follow
    // keep the row's columns under those of the team row.
    Cell(QStringLiteral("te"), row.GetParticipantNames(), nbsp2);
    for (int s = 1; s <= 6; ++s)
      Cell(ts, QString());
    if (IncludingInnerTens)
      Cell(QStringLiteral("it"), QString());
    Cell(QStringLiteral("to"), QString());
    Cell(QStringLiteral("re"), QString());
    EndRow();
  }
  else
    for (int i = 0; i < row.Members.GetCount(); ++i)
    {
      const TTeamParticipantItem &member = *row.Members.GetItem(i);
      BeginRow();
      Cell(QStringLiteral("po"), QString());
      Cell(QStringLiteral("sn"), member.RegisterCode);
      Cell(QStringLiteral("li"), member.License);
      Cell(QStringLiteral("te"), member.Name, nbsp2);
      for (int s = 1; s <= 6; ++s)
        Cell(ts, member.Series.at(static_cast<size_t>(s)));
      if (IncludingInnerTens)
        Cell(QStringLiteral("it"), Parenthesised(member.InnerTens));
      Cell(QStringLiteral("to"), member.Total);
      Cell(QStringLiteral("re"), QString());
      EndRow();
    }
  FRowCells = cells;
  FRowWidth = width;
  FCountCells = counting;
}
