#pragma once

// The participants of the open competition as a plain portrait list, one
// line per participant: club, name, start number, discipline, personal
// category and class, and team, in the order the panel sorted its dataset.

#include "reports/print_panel_participant_list.h"

// The list's captions, looked up at construction in the output language
// ("reports.ClubParticipantList").
struct TClubParticipantListTexts
{
  QString Association;
  QString Name;
  QString StartNumber;
  QString Discipline;
  QString Individual;
  QString Team;
};

class TPrintClubParticipantList : public TPrintPanelParticipantList
{
public:
  TPrintClubParticipantList();

  const TClubParticipantListTexts &GetTexts() const { return FTexts; }

protected:
  std::vector<TColumn> CaptionColumns() const override;

private:
  void LoadTexts();

  TClubParticipantListTexts FTexts;
};
