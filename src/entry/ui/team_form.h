#pragma once

#include <QDialog>

#include <vector>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class TTeamEditBO;
class TVnFormStorage;

// Edits a team with its members; stores it in one transaction on OK. True
// when confirmed and stored.
bool EditTeam(TTeamEditBO &team);

// The team editor: club, number, name, class and members of one team.
// Nothing reaches the database before OK; all failed checks show together.
class TfrmTeam : public QDialog
{
  Q_OBJECT

public:
  explicit TfrmTeam(TTeamEditBO &team, QWidget *parent = nullptr);

  void btnOkClick();
  void btnAddClick();
  void btnDeleteClick();
  void btnChooseClubClick();

  // A club chosen (as the club button does after ChooseClub).
  void SetClub(int clubID);

  QComboBox *cbDiscipline() const { return FCbDiscipline; }
  QComboBox *cbClass() const { return FCbClass; }
  QLineEdit *edClub() const { return FEdClub; }
  QLineEdit *edTeamNumber() const { return FEdTeamNumber; }
  QLineEdit *edTeamName() const { return FEdTeamName; }
  QTreeWidget *lvParticipants() const { return FLvParticipants; }
  bool AutomaticName() const { return FAutomaticName; }

private:
  struct TClassEntry
  {
    int ClassID;
    QString Text;
  };
  struct TDisciplineEntry
  {
    int CompetitionDisciplineID;
    QString Text;
    std::vector<TClassEntry> Classes;
  };

  void FillDisciplines();
  void FillClasses();
  void ShowClub();
  void SetAutomaticName();
  void FillMembers();
  void ReadControls();
  int SelectedClassID() const;

  TTeamEditBO &FTeam;
  std::vector<TDisciplineEntry> FDisciplines;
  bool FAutoPrintTeam = false;
  bool FAutoPrintTelburo = false;
  bool FAutomaticName = false;
  QString FNoneText;
  QComboBox *FCbDiscipline;
  QComboBox *FCbClass;
  QLineEdit *FEdClub;
  QPushButton *FBtnChooseClub;
  QLineEdit *FEdTeamNumber;
  QLineEdit *FEdTeamName;
  QTreeWidget *FLvParticipants;
  TVnFormStorage *FFormStorage;
};
