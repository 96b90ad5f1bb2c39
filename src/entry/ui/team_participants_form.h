#pragma once

#include "app/ui/base_search_form.h"

#include <vector>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTimer;
class TParticipantBO;
class TTeamBO;

// The open competition's participants without a team, to choose a member
// for a team: filtered by discipline, category (participants without a
// class stay in) and club.
class TfrmTeamParticipants : public TfrmBaseSearch
{
  Q_OBJECT

public:
  explicit TfrmTeamParticipants(QWidget *parent = nullptr);

  const TFwObjectClass *GetObjectClass() override;
  QString GetSelectSQL() override;
  void SetQueryParams(TFwCustomSQLTransaction &transaction, TFwQuery &query) override;
  void SetObjectKey(TFwCustomObject &object, TCvClientDataset &dataSet) override;
  void SetupGridColumns(TCvDBGrid &grid) override;
  bool HasFilterPanel() override;

  // Sets the filters from the team: its class's discipline and category,
  // its club.
  void PrepareForTeam(const TTeamBO &team);

  QComboBox *cbDiscipline() const { return FCbDiscipline; }
  QComboBox *cbCategory() const { return FCbCategory; }
  QLineEdit *edClubName() const { return FEdClubName; }
  QTimer *tmrReload() const { return FTimer; }

private:
  struct TCategoryEntry
  {
    int CategoryID;
    QString Text;
    std::vector<int> ClassIDs;
  };
  struct TDisciplineEntry
  {
    int CompetitionDisciplineID;
    std::vector<TCategoryEntry> Categories;
  };

  void FillCategories(int selectClassID);
  void FilterChanged();

  std::vector<TDisciplineEntry> FDisciplines;
  QString FNoneText;
  QComboBox *FCbDiscipline;
  QComboBox *FCbCategory;
  QLineEdit *FEdClubName;
  QPushButton *FBtnSearch;
  QTimer *FTimer;
  int FClubFilter = 0;
  int FDisciplineFilter = 0;
  int FCategoryFilter = 0;
};

// Chooses a participant without a team for the team; on OK it is loaded
// into `participant`. True when one was chosen.
bool ChooseTeamParticipant(TParticipantBO &participant, const TTeamBO &team);
