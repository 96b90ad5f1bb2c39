#pragma once

#include <QDialog>

#include <functional>
#include <memory>

class QAction;
class QPushButton;
class QTreeWidget;
class THaeringLinkItem;
class THaeringLinkList;
class TLanguageLazyValueLookup;
struct TLinkItemCheck;

// The modal editor of a link's lane list: bulk imports from the
// competition (a program, a final, the league line-up), single links added,
// edited, deleted or copied to another lane, and dummies for a range of
// lanes. It works on a private copy of the caller's list and hands it back
// on OK only. The Häring and the Intarso window differ only in their
// language section and item dialog.
class TfrmLaneLink : public QDialog
{
  Q_OBJECT

public:
  using TItemDialog = std::function<bool(THaeringLinkItem &, const TLinkItemCheck &)>;

  TfrmLaneLink(const TLanguageLazyValueLookup &texts, TItemDialog itemDialog, QWidget *parent = nullptr);
  ~TfrmLaneLink() override;

  // Copies of the caller's links into the window's list.
  void SetLinks(const THaeringLinkList &links);
  THaeringLinkList &Links() const { return *FLinks; }
  // Sorts by lane, rebuilds the list view and shows the imports of the open
  // competition's kind.
  void Refresh();
  // The link a row of the list view shows.
  THaeringLinkItem *LinkOfRow(int row) const;

  void actNewExecute();
  void actEditExecute();
  void actDeleteExecute();
  void actDeleteAllExecute();
  void actImportCompetitionProgramExecute();
  void actImportCompetitionFinalExecute();
  void actImportCompetitionLigaExecute();
  void actMoveToOtherLaneExecute();
  void actAddDummiesExecute();
  void actSelectAllExecute();

  QTreeWidget *lvParticipants() const { return FList; }
  QPushButton *btnOk() const { return FBtnOk; }
  QPushButton *btnCancel() const { return FBtnCancel; }
  QAction *Action(const char *name) const;

protected:
  // Shows the window on a copy of the list; on OK the caller's list gets the
  // window's links.
  static bool ExecuteOn(TfrmLaneLink &form, THaeringLinkList &list);

private:
  QAction *AddAction(const char *name, const char *dutch, void (TfrmLaneLink::*handler)());
  QList<THaeringLinkItem *> SelectedLinks() const;
  // A new link as the window makes it: the link defaults and the default
  // shooting time.
  static void NewLink(THaeringLinkItem &item);

  const TLanguageLazyValueLookup &FTexts;
  TItemDialog FItemDialog;
  std::unique_ptr<THaeringLinkList> FLinks;
  QTreeWidget *FList;
  QPushButton *FBtnOk;
  QPushButton *FBtnCancel;
};
