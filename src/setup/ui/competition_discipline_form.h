#pragma once

#include <QDialog>

#include <array>
#include <memory>

#include "model/model_types.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QWidget;
class TCompetitionDiscipline;
class TCompetitionDisciplinesBO;
class TDisciplineLinks;
class TDisciplines;
class TVnFormStorage;

// Edits one discipline of a competition's tree in memory: master
// discipline, code, texts, target-reader target, tie-breaking method, the
// parts of a multi-discipline (other plain disciplines of the tree) and,
// in an open match only, the divisor values.
class TfrmCompetitionDiscipline : public QDialog
{
  Q_OBJECT

public:
  // The parts are read from and written to links.
  TfrmCompetitionDiscipline(TCompetitionDisciplinesBO &tree, TCompetitionDiscipline &discipline,
                            TCompetitionType kind, TDisciplineLinks &links, QWidget *parent = nullptr);
  ~TfrmCompetitionDiscipline() override;

  // Shows the row; on OK the controls go into it. True on OK.
  static bool Execute(TCompetitionDisciplinesBO &tree, TCompetitionDiscipline &discipline,
                      TCompetitionType kind, TDisciplineLinks &links);

  // Writes the controls into the row (no checks) and closes.
  void btnOkClick();

  QComboBox *cbMultiDiscipline() const { return FCbMultiDiscipline; }
  QComboBox *cbLink(int part) const { return FCbLinks[part - 1]; }

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  void LoadRow();
  void WriteRow();
  void UpdateLinkControls();

  TCompetitionDisciplinesBO &FTree;
  TCompetitionDiscipline &FDiscipline;
  TDisciplineLinks &FLinks;
  std::unique_ptr<TDisciplines> FDisciplines;

  QComboBox *FCbDiscipline;
  QLineEdit *FEdCode;
  QLineEdit *FEdDescription;
  QComboBox *FCbTargetReaderTarget;
  QComboBox *FCbTieBreakingMethod;
  QCheckBox *FCbForceTenth;
  QComboBox *FCbMultiDiscipline;
  std::array<QLabel *, 3> FLblLinks;
  std::array<QComboBox *, 3> FCbLinks;
  std::array<QLineEdit *, 3> FEdLinkDescriptions;
  QWidget *FPnlDivisor;
  QLineEdit *FEdDivisorMaximumScore;
  QLineEdit *FEdDivisorFactor;
  TVnFormStorage *FFormStorage;
};
