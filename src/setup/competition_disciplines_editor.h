#pragma once

// The changes the disciplines window makes to a competition's discipline
// tree, without the window: adding (a row with the code of an existing one,
// also one marked deleted, revives that one), deleting with the check that
// a stored competition does not use what goes, and the way back to the tree
// as it was when editing began.

#include <QString>

#include <array>
#include <memory>
#include <vector>

#include "setup/competition_editor.h"

class TCompetitionCategory;
class TCompetitionClass;
class TCompetitionDiscipline;
class TCompetitionDisciplinesBO;
class TDisciplineLinks;
class TFwCustomContainer;
class TFwCustomSQLConnection;

// The texts of section "forms.CompetitionDisciplines" that the editor needs
// after the window is created.
struct TCompetitionDisciplinesTexts
{
  QString Male;
  QString Woman;
  QString Both;
  QString Participant;
  QString Team;
  QString Final;
  QString CannotDeleteClasses;
  QString CannotDeleteDiscipline;

  static TCompetitionDisciplinesTexts Read();
};

using TDisciplineParts = std::array<TCompetitionDiscipline *, 3>;

class TCompetitionDisciplinesEditor
{
public:
  // The connection is asked only in edit mode, by the in-use check.
  TCompetitionDisciplinesEditor(TCompetitionDisciplinesBO &tree, TDisciplineLinks &links,
                                TCompetitionEditMode mode, TFwCustomSQLConnection &connection,
                                TCompetitionDisciplinesTexts texts = TCompetitionDisciplinesTexts::Read());
  ~TCompetitionDisciplinesEditor();
  TCompetitionDisciplinesEditor(const TCompetitionDisciplinesEditor &) = delete;
  TCompetitionDisciplinesEditor &operator=(const TCompetitionDisciplinesEditor &) = delete;

  TCompetitionDisciplinesBO &GetTree() const { return FTree; }
  TDisciplineLinks &GetLinks() const { return FLinks; }
  TCompetitionEditMode GetMode() const { return FMode; }
  const TCompetitionDisciplinesTexts &GetTexts() const { return FTexts; }

  // Disciplines, the categories of each and the classes of each category by
  // Description.
  void SortByDescription();

  // The confirmed row of the discipline dialog with the parts chosen there.
  // A discipline of the same code (letter case ignored) takes only its
  // description, master discipline and target-reader target; otherwise a
  // copy is appended. Returns the tree's discipline.
  TCompetitionDiscipline *AddDiscipline(const TCompetitionDiscipline &row, const TDisciplineParts &parts);
  // A category of the same code takes the row's values and keeps its key
  // and classes; a new one gets the single class "-".
  TCompetitionCategory *AddCategory(TCompetitionDiscipline &discipline, const TCompetitionCategory &row);
  TCompetitionClass *AddClass(TCompetitionCategory &category, const TCompetitionClass &row);

  // Marks the row deleted unless the stored competition uses it; a refusal
  // shows its warning and returns false.
  bool DeleteDiscipline(TCompetitionDiscipline &discipline);
  bool DeleteCategory(TCompetitionCategory &category);
  bool DeleteClass(TCompetitionClass &cls);

  // The warning text when one of the classes (with the discipline and
  // category holding each) is used by participants, teams or finals of the
  // stored competition; empty when none is. Asks the database in edit mode
  // only.
  QString ClassesInUseMessage(const std::vector<TCompetitionClass *> &candidates) const;
  // The warning text when stored participants of the competition are in
  // the discipline; empty when none are (or outside edit mode).
  QString DisciplineInUseMessage(const TCompetitionDiscipline &discipline) const;

  // The tree and its parts as they were when the editor was created.
  void RestoreTree();

private:
  bool CheckAndShow(const std::vector<TCompetitionClass *> &candidates,
                    const TCompetitionDiscipline *discipline) const;

  TCompetitionDisciplinesBO &FTree;
  TDisciplineLinks &FLinks;
  TCompetitionEditMode FMode;
  TFwCustomSQLConnection &FConnection;
  TCompetitionDisciplinesTexts FTexts;
  std::unique_ptr<TFwCustomContainer> FBackup;
  // The parts at the start, as indexes into the tree (-1 none).
  std::vector<std::array<int, 3>> FBackupParts;
};
