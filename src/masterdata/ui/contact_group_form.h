#pragma once

#include <QDialog>

#include <vector>

class QCheckBox;
class QComboBox;
class QFrame;
class QLineEdit;
class TContactGroupBO;
class TVnFormStorage;

// Edits a contact group of the open competition; stores it in one
// transaction on OK. True when confirmed and stored.
bool EditContactGroup(TContactGroupBO &group);

// The contact-group editor: a name, the participants-group switch with the
// competition discipline, category and class that narrow a participants
// group, and the accreditation colour (double click on the colour panel).
class TfrmContactGroup : public QDialog
{
  Q_OBJECT

public:
  explicit TfrmContactGroup(TContactGroupBO &group, QWidget *parent = nullptr);

  // Copies the controls into the group and stores it; accepts on success.
  // A failing store keeps the dialog open.
  void btnOkClick();
  // The colour dialog on the panel's colour.
  void ChooseColor();

  QComboBox *cbDiscipline() const { return FCbDiscipline; }
  QComboBox *cbCategory() const { return FCbCategory; }
  QComboBox *cbClass() const { return FCbClass; }
  QFrame *pnlAccreditationColor() const { return FPnlAccreditationColor; }
  // The panel's colour as the tables keep it.
  int PanelColor() const { return FColor; }

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  // The open competition's tree, copied once so the cache's lock is not
  // held while the dialog is open.
  struct TNode
  {
    int ID = 0;
    QString Text;
    std::vector<TNode> Children;
  };

  void CopyDisciplineTree();
  // Fills the list with "None" and the nodes sorted by text; selects the
  // node with the key, else the first item.
  void FillList(QComboBox &list, const std::vector<TNode> &nodes, int selectedID);
  const TNode *SelectedNode(const QComboBox &list, const std::vector<TNode> &nodes) const;
  void FillCategories(int selectedID);
  void FillClasses(int selectedID);
  void UpdateListsEnabled();
  void SetPanelColor(int color);

  TContactGroupBO &FGroup;
  std::vector<TNode> FDisciplines;
  QString FTextNone;
  int FColor = 0;
  QLineEdit *FEdDescription;
  QCheckBox *FCbParticipantsGroup;
  QComboBox *FCbDiscipline;
  QComboBox *FCbCategory;
  QComboBox *FCbClass;
  QFrame *FPnlAccreditationColor;
  TVnFormStorage *FFormStorage;
};
