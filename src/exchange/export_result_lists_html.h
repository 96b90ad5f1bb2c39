#pragma once

// The result lists of one result view as a small static web site: one page
// per discipline type, discipline and category/class group, a start page
// with a hidden link list, the menu data "items.js", the style sheet
// "results.css" and the fixed site files from the "Redist" folder. Created
// for one run: set the folder and the options, call Execute with the tree,
// free.

#include <QList>
#include <QString>
#include <QStringList>

#include <vector>

#include "exchange/result_list_file.h"

// One CSS class of the site.
class TExportHtmlStyleItem
{
public:
  TExportHtmlStyleItem();
  virtual ~TExportHtmlStyleItem() = default;
  // Copies alignment, class name, visible flag, font and width.
  virtual void Assign(const TExportHtmlStyleItem &other);

  int Alignment = 0; // 0 left, 1 right, 2 center; other values left
  bool Visible = false;
  QString FontName = QStringLiteral("Arial");
  int FontSize = 10;
  bool Bold = false;
  bool Italic = false;
  unsigned Color = 0x000000; // 0xRRGGBB
  int Width = 50;
  QString ClassName;
  bool HasBackground = false;
  unsigned Background = 0xFFFFFF;
};

// The style set of the site: the 21 classes and the four page colours.
class TExportHtmlStyles
{
public:
  TExportHtmlStyles();

  TExportHtmlStyleItem &Item(const QString &className);
  const TExportHtmlStyleItem &Item(const QString &className) const;
  // The whole style sheet, each line ended by CR LF.
  QString StyleSheetText() const;
  // Writes the style sheet to the file, replacing an older one.
  void SaveToFile(const QString &fileName) const;

  unsigned BodyColor = 0xFFFFD9;
  unsigned TableColor = 0xFFFFD9;
  unsigned RowAColor = 0xFFFFC9;
  unsigned RowBColor = 0xFFFFE9;

private:
  std::vector<TExportHtmlStyleItem> FItems;
};

// The site's texts: HTML escaping of data values and the script string of a
// menu caption.
QString HtmlEscape(const QString &text);
QString ScriptStringEscape(const QString &text);

class TExportResultListsAsHtml : public TResultListFile
{
public:
  TExportResultListsAsHtml();

  void Execute(const TDisciplineTypeList &tree);

  QString HeaderText;
  bool IncludingInnerTens = false;
  void SetIncludingLicense(bool value) { FStyles.Item(QStringLiteral("li")).Visible = value; }
  void SetIncludingStartNumber(bool value) { FStyles.Item(QStringLiteral("sn")).Visible = value; }
  // The open competition's title, organisation and kind (1 is a period competition).
  QString CompetitionTitle;
  QString CompetitionOrganisation;
  int CompetitionKind = 0;
  // The data root that holds "Redist" and the output language's code; no
  // static files are copied while the folder is empty.
  QString DataFolder;
  QString LanguageCode;

  TExportHtmlStyles &Styles() { return FStyles; }
  static QString StyleSheetFileName() { return QStringLiteral("results.css"); }
  static QString NavigationFileName() { return QStringLiteral("items.js"); }

private:
  struct TNavigationEntry
  {
    QString Id;
    QString Caption;
    bool Children = false;
    QString Parent;
  };

  void CopyStaticFiles();
  void AddEntry(const QString &id, const QString &caption, bool children, const QString &parent);
  void BeginPage(bool withLinks);
  void EndPage(const QString &fileName);
  void Heading(const QString &text);
  // True when a table was written (the list has rows).
  bool WriteList(const QString &heading, const TBaseDisciplineTypeList *list, bool decimal);
  void WriteTable(const TBaseDisciplineTypeList &list);
  void WriteFooter(const TBaseDisciplineTypeList &list);
  void NextRowClass();
  void BeginRow();
  void EndRow();
  // A cell of a visible class; the value is escaped, the raw prefix not.
  void Cell(const QString &className, const QString &value, const QString &rawPrefix = QString());
  void TitleCell(const QString &className, const QString &text);
  void WritePersonalRow(const TPersonalItem &row, bool listHasFinals);
  void WritePeriodTitleRow(const TPersonalItem &row, bool listHasFinals);
  void WriteFinalDetail(const TFinalItem &final, bool prize);
  void WriteTeamRow(const TTeamItem &row);
  int CellWidth(const QString &className) const;
  bool IsVisible(const QString &className) const;

  TExportHtmlStyles FStyles;
  QString FNavigation;
  QString FPage;
  QString FRow;
  QString FRowClass;
  QString FSuffix;
  QString FPageTitle;
  bool FPeriodMode = false;
  bool FDecimalList = false;
  QList<TNavigationEntry> FEntries;
  // The visible cells of the last data row and their widths.
  int FRowCells = 0;
  int FRowWidth = 0;
  bool FCountCells = false;
};
