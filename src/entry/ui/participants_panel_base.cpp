/*
 * Builds the parts shared by every participants panel: the named actions with their images, the
 * empty panel widget, the tool bar, and the card print menu and its drop-down button. It also sets
 * action texts from a language section. A derived panel calls CreateSharedActions before
 * CreateToolBarAndPrintMenu, because the menu adds the card actions, and calls AddPrintButton
 * before ShowCardPrints, which hides the button through the stored tool bar action.
 */
#include "entry/ui/participants_panel_base.h"

#include <QAction>
#include <QColor>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>

#include "app/language_lazy_value_lookup.h"
#include "app/ui/global_resources.h"

TParticipantsPanelBase::TParticipantsPanelBase(QWidget *parent) : QDialog(parent)
{
}

QWidget *TParticipantsPanelBase::ParticipantsPanel()
{
  return FPanel;
}

void TParticipantsPanelBase::RefreshList()
{
  // The reload itself belongs to the concrete panel.
  LoadParticipants();
}

QColor TParticipantsPanelBase::BgrColor(unsigned color)
{
  // The low byte is red and the third byte is blue. For example, 0x00FF8040 gives red 0x40, green
  // 0x80 and blue 0xFF; the top byte is ignored.
  return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

QAction *TParticipantsPanelBase::NewAction(const char *name, int image)
{
  // The action is a child of the form, so Qt deletes it with the form.
  auto *action = new QAction(this);
  action->setObjectName(QLatin1String(name));
  // A negative image, which is the default, leaves the action without an icon.
  if (image >= 0)
    action->setIcon(GlobalResources().Icon(image));
  // The shortcut fires only while focus is in a widget the action is added to, or in one of its
  // children.
  action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  return action;
}

void TParticipantsPanelBase::CreateSharedActions()
{
  actRefresh = NewAction("actRefresh", 0);
  actNew = NewAction("actNew", 1);
  actEdit = NewAction("actEdit", 2);
  actDelete = NewAction("actDelete", 3);
  actScoreEdit = NewAction("actScoreEdit");
  actPrint = NewAction("actPrint", 4);
  actPrintParticipantResultGraphic = NewAction("actPrintParticipantResultGraphic");
  actPrintParticipantResultText = NewAction("actPrintParticipantResultText");
  // The print button has no routine of its own: it fires the graphic card action.
  connect(actPrint, &QAction::triggered, this, [this] { actPrintParticipantResultGraphic->trigger(); });
}

void TParticipantsPanelBase::CreatePanelWidget()
{
  FPanel = new QWidget(this);
  FPanel->setObjectName(QStringLiteral("pnlParticipants"));
}

void TParticipantsPanelBase::CreateToolBarAndPrintMenu(QWidget *toolBarParent)
{
  FToolBar = new QToolBar(toolBarParent);
  FToolBar->setObjectName(QStringLiteral("tbMain"));
  FToolBar->setIconSize(QSize(TfrmGlobalResources::ImageSize, TfrmGlobalResources::ImageSize));
  FPrintMenu = new QMenu(this);
  FPrintMenu->setObjectName(QStringLiteral("miPrintSubMenu"));
  FPrintMenu->addAction(actPrintParticipantResultGraphic);
  FPrintMenu->addAction(actPrintParticipantResultText);
}

void TParticipantsPanelBase::AddPrintButton()
{
  FBtnPrint = new QToolButton(FToolBar);
  FBtnPrint->setObjectName(QStringLiteral("btnPrint"));
  FBtnPrint->setMenu(FPrintMenu);
  FBtnPrint->setDefaultAction(actPrint);
  FBtnPrint->setPopupMode(QToolButton::MenuButtonPopup);
  // The tool bar action is kept because a widget placed on a tool bar is shown or hidden through
  // its action.
  FPrintButtonAction = FToolBar->addWidget(FBtnPrint);
}

void TParticipantsPanelBase::ShowCardPrints()
{
  // An empty print function hides all four print entries together.
  const bool cards = static_cast<bool>(ResultPrintServices().PrintIndividualResult);
  actPrintParticipantResultGraphic->setVisible(cards);
  actPrintParticipantResultText->setVisible(cards);
  actPrint->setVisible(cards);
  FPrintButtonAction->setVisible(cards);
}

void TParticipantsPanelBase::SetActionTexts(const TLanguageLazyValueLookup &texts,
                                            std::initializer_list<TActionText> list)
{
  for (const auto &text : list)
  {
    const QString name = QLatin1String(text.Name);
    const QString caption = texts.GetText(name + QStringLiteral(".Caption"), QLatin1String(text.Caption));
    text.Action->setText(caption);
    // With a null hint, the hint is looked up under Name.Hint with the caption as its default.
    // With a non-empty hint, that hint is the default. With an empty hint, the tooltip is the
    // looked-up caption and no hint is read.
    if (!text.Hint)
      text.Action->setToolTip(texts.GetText(name + QStringLiteral(".Hint"), QLatin1String(text.Caption)));
    else if (*text.Hint)
      text.Action->setToolTip(texts.GetText(name + QStringLiteral(".Hint"), QString::fromUtf8(text.Hint)));
    else
      text.Action->setToolTip(caption);
  }
}

void TParticipantsPanelBase::SetPrintTexts(const QString &printTitle)
{
  FPrintMenu->setTitle(printTitle);
  // The button prints the graphic card, so it takes that action's caption. It is therefore called
  // after the action texts have been set.
  actPrint->setText(actPrintParticipantResultGraphic->text());
  actPrint->setToolTip(printTitle);
}
