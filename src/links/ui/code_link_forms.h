#pragma once

// The editors of the three code tables that turn the system's disciplines
// into an installation's discipline codes: by target kind, by discipline
// code, and by discipline code with number of shots (the detail links). Each
// dialog loads its whole table when it opens and stores it on OK in one
// transaction before it closes: a store that fails keeps the dialog open
// with every edit, so the operator can correct it and press OK again.

#include <QDialog>
#include <QPointer>
#include <QStyledItemDelegate>

#include <functional>
#include <memory>
#include <vector>

#include "app/language_lazy_value_lookup.h"

class QLineEdit;
class QPushButton;
class QTableWidget;
class QTreeWidget;
class THaeringCDLinkBO;
class THaeringCDLinks;
class THaeringItemSettingBO;
class THaeringItemSettings;
class THaeringTRTLinks;
class TVnFormStorage;

// The in-place editor of a code grid: one line edit ("edCode") over the
// current cell. Up and Down hand the text to the cell and ask the grid to go
// one row up or down.
class TLinkCellDelegate : public QStyledItemDelegate
{
  Q_OBJECT

public:
  TLinkCellDelegate(std::function<int(int column)> maxLength, QObject *parent);

  // Called with -1 (Up) or +1 (Down) after the editor has written its text.
  std::function<void(int step)> OnMove;

  QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                        const QModelIndex &index) const override;
  // Writes the open editor's text into its cell and closes it.
  void CommitOpenEditor();
  QLineEdit *Editor() const;

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  std::function<int(int column)> FMaxLength;
  mutable QPointer<QWidget> FEditor;
};

// The shape both grid dialogs share: a two-column grid with its editor, the
// buttons and the placement under the Häring key.
class TfrmCodeLinkGrid : public QDialog
{
  Q_OBJECT

public:
  QTableWidget *sgHaeringLink() const { return FGrid; }
  TLinkCellDelegate *Delegate() const { return FDelegate; }
  QPushButton *btnOk() const { return FBtnOk; }
  QPushButton *btnCancel() const { return FBtnCancel; }

protected:
  TfrmCodeLinkGrid(const QString &section, const char *gridName, std::function<int(int column)> maxLength,
                   QWidget *parent);
  // The cell's text, empty for a cell that has no item.
  QString CellText(int row, int column) const;
  void SetCell(int row, int column, const QString &text, bool editable);
  virtual void btnOkClick() = 0;

  const TLanguageLazyValueLookup FTexts;
  QTableWidget *FGrid;
  TLinkCellDelegate *FDelegate;
  QPushButton *FBtnOk;
  QPushButton *FBtnCancel;
  TVnFormStorage *FFormStorage;
};

// One row per target kind with its code; kinds without a code get a
// proposal, and OK stores a row for every kind.
class TfrmHaeringTargetLinks : public TfrmCodeLinkGrid
{
  Q_OBJECT

public:
  // Target kind and the "general" key and text of its name, in the order of
  // the grid.
  struct TTargetKind
  {
    int Kind;
    const char *Key;
    const char *Text;
  };
  static const std::vector<TTargetKind> &TargetKinds();
  // The code offered for a kind that has none yet.
  static QString ProposedCode(int kind);

  explicit TfrmHaeringTargetLinks(QWidget *parent = nullptr);
  ~TfrmHaeringTargetLinks() override;
  static bool Execute();

  void LoadLinks();
  // The kind kept with a data row (rows from 1).
  int RowKind(int row) const;
  void btnOkClick() override;

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  std::unique_ptr<THaeringTRTLinks> FLinks;
};

// A free list of discipline code and code pairs. A row whose discipline
// cell is emptied is deleted on OK; a discipline code occurs once.
class TfrmHaeringDisciplineLinks : public TfrmCodeLinkGrid
{
  Q_OBJECT

public:
  static constexpr int KDisciplineCodeLength = 15;

  explicit TfrmHaeringDisciplineLinks(QWidget *parent = nullptr);
  ~TfrmHaeringDisciplineLinks() override;
  static bool Execute();

  void LoadLinks();
  void btnAddClick();
  void btnOkClick() override;
  QPushButton *btnAdd() const { return FBtnAdd; }

private:
  // Appends an empty row when the last row's discipline cell is filled.
  bool AppendRowWhenFilled();
  THaeringCDLinkBO *RowLink(int row) const;

  std::unique_ptr<THaeringCDLinks> FLinks;
  QPushButton *FBtnAdd;
};

// The editor of one detail link on a private copy; the caller's object gets
// the values on OK only.
class TfrmLinkDetailLink : public QDialog
{
  Q_OBJECT

public:
  TfrmLinkDetailLink(const QString &section, const char *caption, QWidget *parent = nullptr);
  ~TfrmLinkDetailLink() override;

  void SetLink(const THaeringItemSettingBO &link);
  const THaeringItemSettingBO &Link() const { return *FLink; }
  void ReadControls();
  void btnOkClick();

  QLineEdit *edDisciplineCode() const { return FEdDisciplineCode; }
  QLineEdit *edShots() const { return FEdShots; }
  QLineEdit *edHaeringDisciplineCode() const { return FEdHaeringDisciplineCode; }
  QLineEdit *edShootingTime() const { return FEdShootingTime; }
  QLineEdit *edSerieSize() const { return FEdSerieSize; }
  QPushButton *btnOk() const { return FBtnOk; }
  QPushButton *btnCancel() const { return FBtnCancel; }

protected:
  static bool ExecuteOn(TfrmLinkDetailLink &form, THaeringItemSettingBO &link);

private:
  std::unique_ptr<THaeringItemSettingBO> FLink;
  QLineEdit *FEdDisciplineCode;
  QLineEdit *FEdShots;
  QLineEdit *FEdHaeringDisciplineCode;
  QLineEdit *FEdShootingTime;
  QLineEdit *FEdSerieSize;
  QPushButton *FBtnOk;
  QPushButton *FBtnCancel;
  TVnFormStorage *FFormStorage;
};

class TfrmHaeringDetailLink : public TfrmLinkDetailLink
{
  Q_OBJECT

public:
  explicit TfrmHaeringDetailLink(QWidget *parent = nullptr);
  static bool Execute(THaeringItemSettingBO &link);
};

class TfrmIntarsoDetailLink : public TfrmLinkDetailLink
{
  Q_OBJECT

public:
  explicit TfrmIntarsoDetailLink(QWidget *parent = nullptr);
  static bool Execute(THaeringItemSettingBO &link);
};

// The list of detail links. Add, Edit and Delete act on the dialog's own
// copy of the table; OK stores it.
class TfrmLinkDetailLinks : public QDialog
{
  Q_OBJECT

public:
  ~TfrmLinkDetailLinks() override;

  void LoadLinks();
  void btnAddClick();
  void btnEditClick();
  void btnDeleteClick();
  void btnOkClick();

  QTreeWidget *lvDetailLinks() const { return FList; }
  QPushButton *btnAdd() const { return FBtnAdd; }
  QPushButton *btnEdit() const { return FBtnEdit; }
  QPushButton *btnDelete() const { return FBtnDelete; }
  QPushButton *btnOk() const { return FBtnOk; }
  QPushButton *btnCancel() const { return FBtnCancel; }

protected:
  TfrmLinkDetailLinks(QWidget *parent);
  // The editor of one link of this twin.
  virtual bool EditLink(THaeringItemSettingBO &link) = 0;

private:
  void FillList(const THaeringItemSettingBO *current);
  THaeringItemSettingBO *SelectedLink() const;

  std::unique_ptr<THaeringItemSettings> FLinks;
  QTreeWidget *FList;
  QPushButton *FBtnAdd;
  QPushButton *FBtnEdit;
  QPushButton *FBtnDelete;
  QPushButton *FBtnOk;
  QPushButton *FBtnCancel;
  TVnFormStorage *FFormStorage;
};

class TfrmHaeringDetailLinks : public TfrmLinkDetailLinks
{
  Q_OBJECT

public:
  explicit TfrmHaeringDetailLinks(QWidget *parent = nullptr);
  static bool Execute();

protected:
  bool EditLink(THaeringItemSettingBO &link) override { return TfrmHaeringDetailLink::Execute(link); }
};

class TfrmIntarsoDetailLinks : public TfrmLinkDetailLinks
{
  Q_OBJECT

public:
  explicit TfrmIntarsoDetailLinks(QWidget *parent = nullptr);
  static bool Execute();

protected:
  bool EditLink(THaeringItemSettingBO &link) override { return TfrmIntarsoDetailLink::Execute(link); }
};
