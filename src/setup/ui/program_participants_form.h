#pragma once

#include "setup/ui/program_chooser_form.h"

class TLaneList;
class TParticipantBO;

// The participants of the open competition that have a club and no lane in
// any stored program, filtered by club text, discipline and class.
class TfrmProgramParticipants : public TfrmProgramChooser
{
  Q_OBJECT

public:
  explicit TfrmProgramParticipants(QWidget *parent = nullptr);

  // Several rows: on OK the list is emptied and gets one scratch lane
  // (ParticipantID and ClubID) per selected row, in grid order. The hint
  // tells the user what the chosen rows are for.
  static bool Execute(TLaneList &list, const QString &hint = QString());
  // One row; with a club above 0 the club field starts with its name. On OK
  // the chosen participant is loaded into the object.
  static bool ExecuteSingle(TParticipantBO &participant, int clubID);

  // The chosen rows as scratch lanes, in grid order.
  void FillList(TLaneList &list) const;
  // The current row's participant.
  int CurrentParticipantID() const;

protected:
  QString GetSelectSQL(bool withDiscipline, bool withClass) const override;
  void SetupGridColumns() override;
};
