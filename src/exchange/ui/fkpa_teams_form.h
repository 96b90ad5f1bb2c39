#pragma once

// Sets up the FKPA team match between the two largest clubs of the open
// competition: shows both team totals, lets the user swap home and
// visitors, prints the match list for either club and exports the home
// club's team as CSV.

#include <QDialog>
#include <QImage>

#include <memory>

class QGroupBox;
class QLabel;
class QPushButton;
class TCompetitionResultList;
class TTeamsFKPA;
class TVnFormStorage;

class TfrmFKPATeams : public QDialog
{
  Q_OBJECT

public:
  explicit TfrmFKPATeams(QWidget *parent = nullptr);
  ~TfrmFKPATeams() override;

  // Loads the match and shows the dialog modally; false without showing it
  // when the competition has fewer than two clubs. True only for OK.
  bool Run();

  TTeamsFKPA &Match() const { return *FMatch; }
  bool NotEnoughClubs() const { return FNotEnoughClubs; }
  // The logo of the printed list.
  const QImage &Logo() const { return FLogo; }

  void btnPrintHomeClick();
  void btnPrintOutClick();
  void btnExportHomeClick();
  void btnToggleClick();

private:
  void LoadTexts();
  void RefreshLabels();

  std::unique_ptr<TCompetitionResultList> FResultList;
  std::unique_ptr<TTeamsFKPA> FMatch;
  bool FNotEnoughClubs = false;
  QImage FLogo;
  TVnFormStorage *FFormStorage;
  QLabel *FImgFKPA;
  QGroupBox *FGbHome;
  QLabel *FLblClubNameHome;
  QLabel *FLblParticipantsHome;
  QLabel *FLblHomeTotal;
  QPushButton *FBtnPrintHome;
  QPushButton *FBtnExportHome;
  QGroupBox *FGbOut;
  QLabel *FLblClubNameOut;
  QLabel *FLblParticipantsOut;
  QLabel *FLblOutTotal;
  QPushButton *FBtnPrintOut;
  QPushButton *FBtnToggle;
  QPushButton *FBtnOk;
  QPushButton *FBtnCancel;
  QString FParticipantsText;
  QString FNotEnoughClubsText;
};

// Creates the dialog, runs it and frees it; true when confirmed.
bool RunFKPATeams();

// The separator of list items in the user's locale: a semicolon where the
// decimal separator is a comma, else a comma.
QString LocaleListSeparator();
