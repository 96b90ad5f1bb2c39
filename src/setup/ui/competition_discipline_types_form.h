#pragma once

#include <QDialog>

#include "model/model_types.h"
#include "setup/competition_editor.h"

class QLineEdit;
class TCompetitionDisciplineTypes;
class TVnFormStorage;

// The names a competition gives to its discipline types. The open-match
// kinds (championship, unlimited series, interval, divisor) show for an open
// match only.
class TfrmCompetitionDisciplineTypes : public QDialog
{
  Q_OBJECT

public:
  // Adds the missing kinds first, described with the editor's default texts;
  // they stay even when the dialog is cancelled.
  TfrmCompetitionDisciplineTypes(TCompetitionDisciplineTypes &types, TCompetitionType kind,
                                 const TCompetitionEditorTexts &texts, QWidget *parent = nullptr);

  static bool Execute(TCompetitionDisciplineTypes &types, TCompetitionType kind,
                      const TCompetitionEditorTexts &texts = TCompetitionEditorTexts::Read());

  void btnOkClick();

  QWidget *pnlAdvancedOptions() const { return FPnlAdvanced; }

private:
  struct TKindEdit
  {
    int Kind;
    QLineEdit *Edit;
  };

  TCompetitionDisciplineTypes &FTypes;
  QWidget *FPnlAdvanced;
  std::vector<TKindEdit> FEdits;
  TVnFormStorage *FFormStorage;
};
