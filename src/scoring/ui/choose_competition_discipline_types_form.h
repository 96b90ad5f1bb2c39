#pragma once

#include <QDialog>

class QTreeWidget;
class TVnFormStorage;

// Lets the user choose one of the open competition's discipline types. True
// and its DisciplineTypeID, or false.
bool ChooseCompetitionDisciplineType(int &disciplineTypeID);

// The discipline-type chooser: a double click chooses.
class TfrmChooseCompetitionDisciplineTypes : public QDialog
{
  Q_OBJECT

public:
  explicit TfrmChooseCompetitionDisciplineTypes(QWidget *parent = nullptr);

  int ChosenDisciplineTypeID() const { return FChosen; }
  // Chooses the row and closes with OK.
  void ChooseRow(int row);

private:
  QTreeWidget *FGrdDisciplineTypes;
  int FChosen = 0;
  TVnFormStorage *FFormStorage;
};
