#pragma once

#include "setup/ui/program_chooser_form.h"

class TProgramTeams;

// The teams of the open competition none of whose members has a lane in a
// stored program, filtered by club text, discipline and class.
class TfrmProgramTeams : public TfrmProgramChooser
{
  Q_OBJECT

public:
  explicit TfrmProgramTeams(QWidget *parent = nullptr);

  // On OK the list is emptied and gets every selected team, in grid order,
  // loaded with its members.
  static bool Execute(TProgramTeams &teams);

  void FillTeams(TProgramTeams &teams) const;

protected:
  QString GetSelectSQL(bool withDiscipline, bool withClass) const override;
  void SetupGridColumns() override;
};
