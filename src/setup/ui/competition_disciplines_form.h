#pragma once

#include <QDialog>

#include <memory>

#include "model/model_types.h"
#include "setup/competition_editor.h"

class QAction;
class QSplitter;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;
class TCompetitionCategory;
class TCompetitionClass;
class TCompetitionDiscipline;
class TCompetitionDisciplinesBO;
class TCompetitionDisciplinesEditor;
class TDisciplineLinks;
class TVnFormStorage;

// The competition's disciplines, the categories of the selected discipline
// and the classes of the selected category, edited in the competition
// editor's tree (which the editor stores on its OK). Every confirmed change
// goes into the tree at once; Cancel gives the tree back as it was when the
// window opened.
class TfrmCompetitionDisciplines : public QDialog
{
  Q_OBJECT

public:
  TfrmCompetitionDisciplines(TCompetitionDisciplinesBO &tree, TDisciplineLinks &links, TCompetitionType kind,
                             TCompetitionEditMode mode, const QString &licenseType,
                             QWidget *parent = nullptr);
  ~TfrmCompetitionDisciplines() override;

  // Edits the tree; true when closed with OK (the changes stay either way
  // only with OK).
  static bool Execute(TCompetitionDisciplinesBO &tree, TDisciplineLinks &links, TCompetitionType kind,
                      TCompetitionEditMode mode, const QString &licenseType);
  // Shows the window; Cancel restores the tree.
  bool ExecuteEdit();

  void actDisciplineAddExecute();
  void actDisciplineEditExecute();
  void actDisciplineDeleteExecute();
  void actCategoryAddExecute();
  void actCategoryEditExecute();
  void actCategoryDeleteExecute();
  void actClassAddExecute();
  void actClassEditExecute();
  void actClassDeleteExecute();
  void actAddFromTemplateExecute();

  QTreeWidget *lvDisciplines() const { return FLvDisciplines; }
  QTreeWidget *lvCategories() const { return FLvCategories; }
  QTreeWidget *lvClasses() const { return FLvClasses; }
  QAction *Action(const QString &name) const;

  TCompetitionDiscipline *SelectedDiscipline() const;
  TCompetitionCategory *SelectedCategory() const;
  TCompetitionClass *SelectedClass() const;

private:
  QAction *AddAction(const char *name, const char *key, const QString &dutch,
                     void (TfrmCompetitionDisciplines::*slot)());
  QWidget *ListPanel(QWidget *parent, const char *label, const QString &dutch, QTreeWidget *list,
                     std::initializer_list<QAction *> actions);
  void RememberSelection();
  void RefreshLists();
  void FillCategories();
  void FillClasses();

  std::unique_ptr<TCompetitionDisciplinesEditor> FEditor;
  TCompetitionType FKind;
  QString FLicenseType;
  TCompetitionDiscipline *FLastDiscipline = nullptr;
  TCompetitionCategory *FLastCategory = nullptr;
  TCompetitionClass *FLastClass = nullptr;
  bool FFilling = false;

  QTreeWidget *FLvDisciplines;
  QTreeWidget *FLvCategories;
  QTreeWidget *FLvClasses;
  QSplitter *FSplitter;
  QWidget *FPnlTop;
  TVnFormStorage *FFormStorage;
};
