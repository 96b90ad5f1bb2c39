#pragma once

#include <QDialog>
#include <QPointer>

#include <initializer_list>

#include "app/main_window_services.h"

class QAction;
class QColor;
class QMenu;
class QString;
class QToolBar;
class QToolButton;
class TLanguageLazyValueLookup;

// What every participants panel of the main window has, whether it lists
// the participants in one grid (short and long competitions) or places them
// in the positions of two teams (league, team match): the docked panel and
// its reload, the named tool bar actions (refresh, new, edit, delete, result
// entry), the participant card prints with their menu and drop-down button,
// and the texts of actions from the panel's language section. What new,
// edit and delete work on (a row, a team position) is each kind's own.
class TParticipantsPanelBase : public QDialog, public TVnParticipantsPanelForm
{
public:
  QWidget *ParticipantsPanel() override;
  // LoadParticipants.
  void RefreshList() override;

  virtual void LoadParticipants() = 0;
  // Double click or Enter on a participant.
  virtual void DefaultAction() = 0;

  QToolBar *tbMain() const { return FToolBar; }

  // Actions by their component names.
  QAction *actRefresh = nullptr;
  QAction *actNew = nullptr;
  QAction *actEdit = nullptr;
  QAction *actDelete = nullptr;
  QAction *actScoreEdit = nullptr;
  QAction *actPrint = nullptr;
  QAction *actPrintParticipantResultGraphic = nullptr;
  QAction *actPrintParticipantResultText = nullptr;

protected:
  explicit TParticipantsPanelBase(QWidget *parent);

  // A colour stored as blue-green-red, blue in the high byte.
  static QColor BgrColor(unsigned color);
  QAction *NewAction(const char *name, int image = -1);
  // Refresh, new, edit, delete, result entry and the card prints, named,
  // with their images; the print button prints the graphic card. What they
  // do and their keys are the panel's.
  void CreateSharedActions();
  // The docked panel, empty.
  void CreatePanelWidget();
  // The tool bar (empty) and the card print menu.
  void CreateToolBarAndPrintMenu(QWidget *toolBarParent);
  // The print drop-down button on the tool bar; FPrintButtonAction.
  void AddPrintButton();
  // The card prints show where the program can print cards.
  void ShowCardPrints();

  // Caption and hint of each action from the panel's texts. Hint: null
  // takes the caption as the default hint, "" makes the caption the hint.
  struct TActionText
  {
    QAction *Action;
    const char *Name;
    const char *Caption;
    const char *Hint;
  };
  static void SetActionTexts(const TLanguageLazyValueLookup &texts, std::initializer_list<TActionText> list);
  // The print menu's title (also the print button's hint); the button says
  // what it prints.
  void SetPrintTexts(const QString &printTitle);

  QPointer<QWidget> FPanel;
  QToolBar *FToolBar = nullptr;
  QMenu *FPopupMenu = nullptr;
  QMenu *FPrintMenu = nullptr;
  QToolButton *FBtnPrint = nullptr;
  QAction *FPrintButtonAction = nullptr;
  int FLanguageListener = 0;
};
