#pragma once

#include <QMainWindow>
#include <QPointer>
#include <QStringList>

#include <array>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>

class QAction;
class QUrl;
class QMenu;
class QVBoxLayout;
class TLanguageManager;
class TVinterCommandLine;
class TVnFormStorage;
class TVnParticipantsPanelForm;
enum TCompetitionType : int;

// The program's main window. Creating it runs the whole start-up: local
// settings, printer, interface language, command line, the database connect
// with the login loop, the window placement, the competition that was open at
// the previous exit, and the unattended backups of the command line. It docks
// the participants panel of the open competition and re-applies its texts
// whenever the interface language changes. Destroying it stores what the next
// start needs.
class TfrmVinter : public QMainWindow
{
  Q_OBJECT

public:
  // The number of top-level menus.
  static constexpr int TopLevelMenuCount = 9;

  // arguments[0] is the program itself.
  explicit TfrmVinter(const QStringList &arguments, QWidget *parent = nullptr);
  ~TfrmVinter() override;

  // The start-up asked the program to end (a refused or cancelled login, or
  // the unattended backups are done): the message loop is not to run.
  bool Terminated() const { return FTerminated; }
  // The program's exit code: not 0 when an unattended run failed.
  int ExitCode() const { return FExitCode; }

  // Shows the open competition: caption, docked participants panel, the
  // actions of its kind and the output language.
  void ApplyCompetition();
  // Rebuilds the docked participants panel's list, when one is docked.
  void RefreshParticipants();
  // Shows the admin actions and tells the competition holder.
  void EnableAdminMode();
  // Backs the database up to a target as the command line gives it (empty:
  // the user chooses in a save dialog in the documents folder's "Backup").
  void BackupDatabase(const QString &target);
  // The window's language routine: re-applies every text.
  void ApplyLanguage(TLanguageManager &manager);

  bool AdminMode() const { return FAdminMode; }
  bool Unattended() const { return FUnattended; }
  TVnParticipantsPanelForm *ParticipantsPanel() const { return FParticipantsPanel.get(); }
  const QString &HelpFile() const { return FHelpFile; }
  const QString &OverwriteQuestion() const { return FOverwriteQuestion; }
  TVnFormStorage *FormStorage() const { return FFormStorage; }
  QMenu *TopLevelMenu(int index) const;
  // The action of that name ("actClose"); null when there is none.
  QAction *Action(const QString &name) const;
  // The actions whose window belongs to a layer that has not registered it:
  // they stay hidden.
  QStringList UnavailableActions() const;
  // Opens the help file at the keyword (empty: at its table of contents).
  void OpenHelp(const QString &keyword);

protected:
  void showEvent(QShowEvent *event) override;
  void closeEvent(QCloseEvent *event) override;
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  void CreateMenus();
  QAction *AddAction(QMenu *menu, const QString &name, bool visible = true);
  void FormCreate(const QStringList &arguments);
  // Connects with the login loop; false when the program is to end.
  bool ConnectDatabase(const TVinterCommandLine &commandLine);
  void ReopenCompetition(const TVinterCommandLine &commandLine);
  void AskForAdminMode(const TVinterCommandLine &commandLine);
  void RunBackups(const TVinterCommandLine &commandLine);
  void FormDestroy();
  void Terminate(int exitCode);
  void DockParticipantsPanel(TCompetitionType competitionType);
  void FreeParticipantsPanel();
  void SetCompetitionActionsVisible(TCompetitionType competitionType);
  void SetNoCompetitionActionsVisible();
  void DefineActionWork();
  bool ActionAvailable(const QString &name) const;
  void SetActionVisible(const QString &name, bool visible);
  void SetActionsVisible(std::initializer_list<const char *> names, bool visible);
  void ChoosePrinter();
  void RestoreDatabase();
  void ChangeDatabaseSettings();
  void ChooseCompetition();
  void ChooseLanguage();
  void SwitchAdminMode();
  void ShowLaneControl(const std::function<QWidget *()> &window, const std::function<void()> &showLogReplay);

  // What an action does, and whether the program can do it.
  struct TActionWork
  {
    std::function<bool()> Available;
    std::function<void()> Run;
  };
  std::map<QString, TActionWork> FActionWork;

  std::array<QMenu *, TopLevelMenuCount> FTopLevelMenus{};
  QWidget *FClientArea;
  QVBoxLayout *FClientLayout;
  TVnFormStorage *FFormStorage;
  bool FAdminMode = false;
  bool FUnattended = false;
  bool FTerminated = false;
  // The open panel wants its grid focused (the short-competition panel).
  bool FFocusGrid = false;
  int FExitCode = 0;
  std::unique_ptr<TVnParticipantsPanelForm> FParticipantsPanel;
  QPointer<QWidget> FDockedPanel;
  QString FHelpFile;
  QString FOverwriteQuestion;
  int FLanguageListener = 0;
};

// The help keyword of a control: its own or that of the first parent that
// has one; empty when none has.
QString FindHelpKeyword(QWidget *control);
// The keyword for F1: of the control with the focus, else of the active
// window.
QString ContextHelpKeyword();
// The help file's address at a keyword.
QUrl HelpUrl(const QString &helpFile, const QString &keyword);
