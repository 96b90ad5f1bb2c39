#pragma once

#include "app/ui/base_search_form.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class TParticipantBO;
class TTeamEditBO;

// The open competition's teams: filtered by discipline and club name; in
// selection mode also by the club of the participant it chooses for.
class TfrmTeams : public TfrmBaseSearch
{
  Q_OBJECT

public:
  explicit TfrmTeams(QWidget *parent = nullptr);

  const TFwObjectClass *GetObjectClass() override;
  const TFwObjectClass *GetEditObjectClass() override;
  QString GetSelectSQL() override;
  void SetQueryParams(TFwCustomSQLTransaction &transaction, TFwQuery &query) override;
  void SetObjectKey(TFwCustomObject &object, TCvClientDataset &dataSet) override;
  void SetupGridColumns(TCvDBGrid &grid) override;
  void LocateObject(TFwCustomObject &object, TCvClientDataset &dataSet) override;
  bool EditObject(TFwCustomObject &object) override;
  QString GetDeleteText() override;
  void InitNewObject(TFwCustomObject &object) override;
  bool HasFilterPanel() override;
  // Deletes the team and recalculates its former members in one transaction.
  void DeleteCurrent() override;

  // Prepares the list for choosing a team for the participant (its
  // discipline, class and club).
  void PrepareForParticipant(const TParticipantBO &participant);

  QComboBox *cbDiscipline() const { return FCbDiscipline; }
  QLineEdit *edClubName() const { return FEdClubName; }
  QPushButton *btnSearch() const { return FBtnSearch; }
  int ClubFilter() const { return FClubFilter; }

private:
  void FillDisciplines();
  int SelectedDisciplineID() const;

  QComboBox *FCbDiscipline;
  QLineEdit *FEdClubName;
  QPushButton *FBtnSearch;
  int FDisciplineFilter = 0;
  int FClubFilter = 0;
  int FParticipantClassID = 0;
  bool FFilling = false;
};

// The team list in browse mode for the open competition.
void ShowTeams();
// The team list in selection mode for the participant; on OK the chosen team
// with its members is loaded into `team`. True when a team was chosen.
bool ChooseTeam(TTeamEditBO &team, const TParticipantBO &participant);
