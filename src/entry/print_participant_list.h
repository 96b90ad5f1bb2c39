#pragma once

// The start list of the open competition on portrait pages, one line per
// participant: start number, name, club, lane, discipline, personal
// category and class, and team. The rows come from the participants panel's
// own dataset as it stands, so the list follows the panel's filter and sort
// order.

#include "reports/print_panel_participant_list.h"

// The list's captions, looked up at construction in the output language
// ("reports.ParticipantList").
struct TParticipantListTexts
{
  QString StartNumber;
  QString Name;
  QString Association;
  QString Lane;
  QString Discipline;
  QString Individual;
  QString Team;
};

class TPrintParticipantList : public TPrintPanelParticipantList
{
public:
  TPrintParticipantList();

  const TParticipantListTexts &GetTexts() const { return FTexts; }

protected:
  std::vector<TColumn> CaptionColumns() const override;

private:
  void LoadTexts();

  TParticipantListTexts FTexts;
};
