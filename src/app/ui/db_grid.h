#pragma once

#include <QMenu>
#include <QPointer>
#include <QTableView>
#include <QVariantList>

#include <functional>
#include <vector>

class QAction;
class QTimer;
class TCvClientDataset;
class TCvDBGridModel;
class TCvField;
class TCvDBGrid;
class TRegistry;

// Called before the grid takes a new search text: the sort field (null when
// the dataset lacks it), the new text (the routine may change it), the key
// typed (null when the text was cleared) and the previous text.
using TCvSearchTextEvent = std::function<void(TCvDBGrid &grid, TCvField *field, QString &newText, QChar key,
                                              const QString &previousText)>;

// The data grid of every list: shows a client dataset; a click on a column
// title sorts by that column (through the dataset's indexes, with the
// previous sort column as second key; a second click reverses the direction)
// and an arrow marks the sorted column; typed characters search the sorted
// column and the search clears itself after a pause; the current row can be
// kept across a reload; column layout and sort are kept in the registry; its
// pop-up menu holds an item that exports the dataset.
//
// Columns are the dataset's fields in field order ("column" below is that
// number); each has a position, a width, visibility and a title.
class TCvDBGrid : public QTableView
{
  Q_OBJECT

public:
  // The pause after the last key after which the search text clears.
  static constexpr int SearchTimeout = 7000;

  explicit TCvDBGrid(QWidget *parent = nullptr);
  ~TCvDBGrid() override;

  void SetDataSet(TCvClientDataset *dataSet);
  TCvClientDataset *DataSet() const;
  TCvDBGridModel *GridModel() const { return FModel; }

  // Sort: the field list joined by "," and the direction, read from the
  // dataset each time (empty and true while it is closed or unsorted).
  QString OrderBy();
  bool Ascending();
  // The first field of the sort.
  QString GetSortField();
  // A field list ("," separated) that names only fields of the dataset: a new
  // first field sorts by it in the current direction, the current one reverses
  // the direction. Nothing while the dataset is closed.
  void SetOrderBy(const QString &orderBy);
  // Re-sorts in that direction when it differs.
  void SetAscending(bool ascending);
  void ApplySort(const QString &orderBy, bool ascending);

  // Fields that identify a row across reloads ("," or ";" separated; empty:
  // all fields).
  const QString &LocateFields() const { return FLocateFields; }
  void SetLocateFields(const QString &fields);
  bool ArrowFilled() const { return FArrowFilled; }
  void SetArrowFilled(bool filled);
  // Registry key below the current user's hive and the subkey of this grid.
  const QString &RegRootKey() const { return FRegRootKey; }
  void SetRegRootKey(const QString &key) { FRegRootKey = key; }
  const QString &RegSection() const { return FRegSection; }
  void SetRegSection(const QString &section) { FRegSection = section; }
  // RegRootKey + "\" + RegSection.
  QString RegistryPath() const;

  const QString &SearchText() const { return FSearchText; }
  void SetSearchText(const QString &text);
  void SetOnSearchText(TCvSearchTextEvent handler) { FOnSearchText = std::move(handler); }
  // The timer that clears the search text; its interval is SearchTimeout.
  QTimer *SearchTimer() const { return FSearchTimer; }

  // The pop-up menu: the grid's own one (holding only the export item) or a
  // form's menu, to which the export item is appended. Null gives the grid a
  // new menu of its own.
  QMenu *PopupMenu() const { return FPopupMenu; }
  void SetPopupMenu(QMenu *menu);
  QAction *ExportMenuItem() const { return FExportItem; }

  // Remembers the current row (its locate field values and record number).
  bool SavePosition();
  // Returns to the remembered row: found by its values, else by its record
  // number. True when found by its values.
  bool RestorePosition();
  // Column layout and sort to the registry / from the registry.
  void SaveSettings();
  void LoadSettings();

  int ColumnCount() const;
  // The first column of that field name (any case); -1 when none.
  int FindColumn(const QString &fieldName) const;
  QString ColumnFieldName(int column) const;
  QString ColumnTitle(int column) const;
  void SetColumnTitle(int column, const QString &title);
  // Position among the columns, from 0 (hidden columns count).
  int ColumnIndex(int column) const;
  void SetColumnIndex(int column, int index);
  // Width in pixels, kept while the column is hidden.
  int ColumnWidth(int column) const;
  void SetColumnWidth(int column, int width);
  bool ColumnVisible(int column) const;
  void SetColumnVisible(int column, bool visible);
  // Title, width (when 0 or more, never narrower than the title) and
  // visibility of a field's column.
  void SetupColumn(const QString &fieldName, const QString &caption, bool visible, int width);
  // The width a column needs to show the caption as its title in full.
  int TitleWidth(const QString &caption) const;
  // The display format of a field's number or date-time column.
  void SetDisplayFormat(const QString &fieldName, const QString &format);

  // Row selection of several rows (Ctrl+A then selects all).
  bool MultiSelect() const;
  void SetMultiSelect(bool multiSelect);

signals:
  // A double click below the title row.
  void DblClick();

protected:
  // Called after the search text changed.
  virtual void SearchTextChanged();
  virtual void SetSearch(const QString &newText, QChar key);

  void keyPressEvent(QKeyEvent *event) override;
  // The grid's own incremental search replaces the view's.
  void keyboardSearch(const QString &search) override;
  void mouseDoubleClickEvent(QMouseEvent *event) override;
  void contextMenuEvent(QContextMenuEvent *event) override;
  void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
  QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;

private:
  friend class TCvDBGridHeader;

  void ReadSortState();
  void TitleClick(int column);
  void ExportClick();
  void UpdateExportItem();
  void ColumnsReset();
  void SyncCurrentFromDataSet();
  void ReadColumns(const TRegistry &registry);
  // The sort field and direction for painting; nothing when they cannot be read.
  bool SortFieldForPainting(QString &field, bool &ascending);

  TCvDBGridModel *FModel;
  QTimer *FSearchTimer;
  QString FSearchText;
  bool FAscending = true;
  QString FOrderBy;
  QString FLocateFields;
  QVariantList FLocateValues;
  QStringList FLocateFieldList;
  bool FArrowFilled = false;
  QString FRegRootKey;
  QString FRegSection;
  TCvSearchTextEvent FOnSearchText;
  bool FPositionSaved = false;
  int FRecordNumber = -1;
  QAction *FExportItem;
  QPointer<QMenu> FPopupMenu;
  bool FOwnPopupMenu = false;
  std::vector<int> FColumnWidths;
  bool FSyncing = false;
};

// The caption of the grids' export item; the interface language replaces it.
QString CvDBGridExportCaption();
void SetCvDBGridExportCaption(const QString &caption);
