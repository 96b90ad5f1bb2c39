#pragma once

#include <QDialog>

#include <memory>

class QAction;
class QComboBox;
class QPushButton;
class QStatusBar;
class TCompetitionDisciplinesBO;
class TCvClientDataset;
class TCvDBGrid;
class TFinalEdit;
class TPersonalTotalBO;
class TVnFormStorage;

// The list from which the qualifier of one finalist position is chosen: the
// competition's participants with their personal totals (one row per
// total), filtered by discipline and class and preset to the final's class.
// An open final also lists participants without a total. A double click on
// a row chooses it.
class TfrmFinalParticipants : public QDialog
{
  Q_OBJECT

public:
  // Takes a copy of the open competition's disciplines and fills the
  // filters for the final.
  explicit TfrmFinalParticipants(const TFinalEdit &final, QWidget *parent = nullptr);
  ~TfrmFinalParticipants() override;

  // Shows the list for the final. When a row was chosen and a total was
  // given, the chosen personal total is loaded into it. True when a row was
  // chosen.
  static bool Execute(TPersonalTotalBO *personalTotal, const TFinalEdit &final);

  void FillDisciplines();
  void FillCategoryClasses();
  // The list as the filters ask, keeping the current row, the column
  // layout and the sort.
  void btnSearchClick();
  // Chooses the current row; nothing while the list is closed or empty.
  void grdParticipantsDblClick();
  // -1 for "Geen".
  int GetCompetitionDisciplineID() const;
  int GetClassID() const;
  // The SELECT of the list for the current filters: fixed pieces with
  // parameters only.
  QString BuildSQL() const;

  QComboBox *cbDiscipline() const { return FCbDiscipline; }
  QComboBox *cbCategoryClass() const { return FCbCategoryClass; }
  QPushButton *btnSearch() const { return FBtnSearch; }
  TCvDBGrid *grdParticipants() const { return FGrid; }
  TCvClientDataset &cdsParticipants() const { return *FDataSet; }

private:
  void CloseList();

  const int FFinalType;
  const int FFinalClassID;
  std::unique_ptr<TCompetitionDisciplinesBO> FDisciplines;
  std::unique_ptr<TCvClientDataset> FDataSet;
  QComboBox *FCbDiscipline;
  QComboBox *FCbCategoryClass;
  QPushButton *FBtnSearch;
  TCvDBGrid *FGrid;
  QStatusBar *FStatusBar;
  TVnFormStorage *FFormStorage;
  bool FFilling = false;
};
