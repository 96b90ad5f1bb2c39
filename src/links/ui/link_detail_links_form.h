#pragma once

#include <QDialog>

#include <memory>

class QPushButton;
class QTreeWidget;
class THaeringItemSettingBO;
class THaeringItemSettings;
class TVnFormStorage;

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
