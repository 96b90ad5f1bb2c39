#pragma once

#include <QDialog>

#include <memory>

class QSplitter;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;
class TCompetitionDisciplinesBO;
class TDisciplineLinks;
class TTemplate;
class TTemplateCategory;
class TTemplateClass;
class TTemplateDiscipline;
class TTemplates;
class TVnFormStorage;

// Every discipline template as four lists with check boxes (templates,
// disciplines, categories, classes). Checking a row checks everything below
// it and the rows it belongs to; OK copies the checked rows into the
// competition's tree (rows it has under the same code are used as they
// are).
class TfrmDisciplinesAddFromTemplate : public QDialog
{
  Q_OBJECT

public:
  TfrmDisciplinesAddFromTemplate(TCompetitionDisciplinesBO &tree, TDisciplineLinks &links,
                                 const QString &licenseType, QWidget *parent = nullptr);
  ~TfrmDisciplinesAddFromTemplate() override;

  // Loads the templates (the licence type's first, "ISSF" next); true on OK,
  // the checked parts then in the tree.
  static bool Execute(TCompetitionDisciplinesBO &tree, TDisciplineLinks &links, const QString &licenseType);

  void btnOkClick();

  TTemplates &Templates() const { return *FTemplates; }
  QTreeWidget *lvTemplates() const { return FLvTemplates; }
  QTreeWidget *lvDisciplines() const { return FLvDisciplines; }
  QTreeWidget *lvCategories() const { return FLvCategories; }
  QTreeWidget *lvClasses() const { return FLvClasses; }

  // Refills the lists from the level (0 templates .. 3 classes) down.
  void RefreshFrom(int level);

private:
  void ItemChecked(QTreeWidget *list, QTreeWidgetItem *item);
  QWidget *ListPanel(QWidget *parent, const char *label, const QString &dutch, QTreeWidget *list);

  TCompetitionDisciplinesBO &FTree;
  TDisciplineLinks &FLinks;
  std::unique_ptr<TTemplates> FTemplates;
  bool FRefreshing = false;

  QTreeWidget *FLvTemplates;
  QTreeWidget *FLvDisciplines;
  QTreeWidget *FLvCategories;
  QTreeWidget *FLvClasses;
  QWidget *FPnlTemplates;
  QWidget *FPnlDisciplines;
  QSplitter *FSplitter;
  TVnFormStorage *FFormStorage;
};
