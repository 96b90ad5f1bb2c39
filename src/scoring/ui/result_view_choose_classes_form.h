#pragma once

#include <QDialog>

#include <vector>

class QTreeWidget;
class TCompetitionClass;
class TCompetitionDisciplinesBO;
class TVnFormStorage;

// Lets the user choose classes of the tree; the chosen ones are appended to
// the list, top to bottom. True on OK.
bool ChooseResultViewClasses(const TCompetitionDisciplinesBO &tree,
                             std::vector<TCompetitionClass *> &classes);

// The classes chooser.
class TfrmResultViewChooseClasses : public QDialog
{
  Q_OBJECT

public:
  explicit TfrmResultViewChooseClasses(const TCompetitionDisciplinesBO &tree, QWidget *parent = nullptr);

  // The classes of the selected rows, top to bottom.
  std::vector<TCompetitionClass *> SelectedClasses() const;

private:
  QTreeWidget *FLvClasses;
  std::vector<TCompetitionClass *> FClasses;
  TVnFormStorage *FFormStorage;
};
