/*
 * A modal dialog that edits one class held by reference. The constructor builds five panels
 * stacked vertically, each with a grid whose first column is at least 150 wide so that the labels
 * line up across panels. The two advanced panels are shown only for an open match, but their edits
 * are loaded and written back in every kind. LoadRow fills the controls at the end of the
 * constructor. On OK, btnOkClick requires a code and then calls WriteRow before accepting.
 */
#include "setup/ui/class_form.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "app/language_lazy_value_lookup.h"
#include "app/message_boxes.h"
#include "app/ui/dialog_buttons.h"
#include "app/ui/form_storage.h"
#include "app/ui/key_filters.h"
#include "framework/number_format.h"
#include "model/classes_bo.h"

namespace
{
const TLanguageLazyValueLookup KTexts(QStringLiteral("forms.Class"));

// The caption key is the object name plus ".Caption", so lblCode looks up lblCode.Caption, with
// the Dutch text as the default.
QLabel *NewLabel(QWidget *parent, const char *name, const QString &dutch)
{
  auto *label = new QLabel(KTexts.GetText(QLatin1String(name) + QStringLiteral(".Caption"), dutch), parent);
  label->setObjectName(QLatin1String(name));
  return label;
}

// Every edit is limited to a width of 60. The description lifts that limit right after it is
// created.
QLineEdit *NewEdit(QWidget *parent, const char *name, int maxLength)
{
  auto *edit = new QLineEdit(parent);
  edit->setObjectName(QLatin1String(name));
  edit->setMaxLength(maxLength);
  edit->setMaximumWidth(60);
  return edit;
}

// Column 2 stretches and takes up extra width, so the value column stays at its own width.
QGridLayout *PanelGrid(QWidget *panel)
{
  auto *grid = new QGridLayout(panel);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setColumnMinimumWidth(0, 150);
  grid->setColumnStretch(2, 1);
  return grid;
}
} // namespace

bool TfrmClass::Execute(TClassesBO &cls, TCompetitionType kind)
{
  TfrmClass form(cls, kind, QApplication::activeWindow());
  return form.exec() == QDialog::Accepted;
}

TfrmClass::TfrmClass(TClassesBO &cls, TCompetitionType kind, QWidget *parent) : QDialog(parent), FClass(cls)
{
  setObjectName(QStringLiteral("frmClass"));
  setProperty("HelpKeyword", QStringLiteral("class-settings"));
  setWindowTitle(KTexts.GetText(QStringLiteral("Caption"), QStringLiteral(">general.Class")));

  auto *pnlTop = new QWidget(this);
  FEdCode = NewEdit(pnlTop, "edCode", 10);
  FEdDescription = NewEdit(pnlTop, "edDescription", 40);
  FEdDescription->setMaximumWidth(QWIDGETSIZE_MAX);
  FEdDescription->setMinimumWidth(240);
  FCbShotsOnVisual = new QComboBox(pnlTop);
  FCbShotsOnVisual->setObjectName(QStringLiteral("cbShotsOnVisual"));
  auto *top = PanelGrid(pnlTop);
  top->addWidget(NewLabel(pnlTop, "lblCode", QStringLiteral(">general.Code")), 0, 0);
  top->addWidget(FEdCode, 0, 1);
  top->addWidget(NewLabel(pnlTop, "lblDescription", QStringLiteral(">general.Description")), 1, 0);
  // Only the description spans the stretching column.
  top->addWidget(FEdDescription, 1, 1, 1, 2);
  top->addWidget(NewLabel(pnlTop, "lblShotsOnVisual", QStringLiteral("Schoten per visueel")), 2, 0);
  top->addWidget(FCbShotsOnVisual, 2, 1);

  FPnlAdvancedOptions1 = new QWidget(this);
  FPnlAdvancedOptions1->setObjectName(QStringLiteral("pnlAdvancedOptions1"));
  FEdPerformanceThreshold = NewEdit(FPnlAdvancedOptions1, "edPerformanceThreshold", 4);
  auto *advanced1 = PanelGrid(FPnlAdvancedOptions1);
  advanced1->addWidget(
      NewLabel(FPnlAdvancedOptions1, "lblPerformanceThreshold", QStringLiteral("Prestatie grens")), 0, 0);
  advanced1->addWidget(FEdPerformanceThreshold, 0, 1);

  auto *pnlWinners = new QWidget(this);
  FEdPersonalWinners = NewEdit(pnlWinners, "edPersonalWinners", 2);
  FEdTeamWinners = NewEdit(pnlWinners, "edTeamWinners", 2);
  auto *winners = PanelGrid(pnlWinners);
  winners->addWidget(NewLabel(pnlWinners, "lblWinners", QStringLiteral("Winnaars")), 0, 0);
  winners->addWidget(NewLabel(pnlWinners, "lblIndividual", QStringLiteral(">general.Individual")), 1, 0);
  winners->addWidget(FEdPersonalWinners, 1, 1);
  winners->addWidget(NewLabel(pnlWinners, "lblTeam", QStringLiteral(">general.Team")), 2, 0);
  winners->addWidget(FEdTeamWinners, 2, 1);

  FPnlAdvancedOptions2 = new QWidget(this);
  FPnlAdvancedOptions2->setObjectName(QStringLiteral("pnlAdvancedOptions2"));
  FEdUnlimitedSerieWinners = NewEdit(FPnlAdvancedOptions2, "edUnlimitedSerieWinners", 2);
  FEdChampionshipWinners = NewEdit(FPnlAdvancedOptions2, "edChampionshipWinners", 2);
  FEdDivisorWinners = NewEdit(FPnlAdvancedOptions2, "edDivisorWinners", 2);
  auto *advanced2 = PanelGrid(FPnlAdvancedOptions2);
  advanced2->addWidget(NewLabel(FPnlAdvancedOptions2, "lblUnlimitedSerie", QStringLiteral(">general.US")), 0,
                       0);
  advanced2->addWidget(FEdUnlimitedSerieWinners, 0, 1);
  advanced2->addWidget(
      NewLabel(FPnlAdvancedOptions2, "lblChampionship", QStringLiteral(">general.Championship")), 1, 0);
  advanced2->addWidget(FEdChampionshipWinners, 1, 1);
  advanced2->addWidget(NewLabel(FPnlAdvancedOptions2, "lblDivisor", QStringLiteral(">general.Divisor")), 2,
                       0);
  advanced2->addWidget(FEdDivisorWinners, 2, 1);

  for (QLineEdit *edit : {FEdPersonalWinners, FEdTeamWinners, FEdUnlimitedSerieWinners,
                          FEdChampionshipWinners, FEdDivisorWinners})
    SetDigitsOnly(edit);
  // Each item carries its count as data, which LoadRow searches and WriteRow reads.
  for (int shots = 1; shots <= 15; ++shots)
    FCbShotsOnVisual->addItem(IntToStr(shots), shots);

  FPnlBottom = new QWidget(this);
  FPnlBottom->setObjectName(QStringLiteral("pnlBottom"));
  TOkCancelOptions okCancelOptions;
  okCancelOptions.Parent = FPnlBottom;
  QHBoxLayout *buttons = NewOkCancelRow(
                             *this, KTexts, [this] { btnOkClick(); }, okCancelOptions)
                             .Row;
  // The top margin of 8 separates the buttons from the last panel.
  buttons->setContentsMargins(0, 8, 0, 0);
  FPnlBottom->setLayout(buttons);

  auto *layout = new QVBoxLayout(this);
  layout->addWidget(pnlTop);
  layout->addWidget(FPnlAdvancedOptions1);
  layout->addWidget(pnlWinners);
  layout->addWidget(FPnlAdvancedOptions2);
  layout->addWidget(FPnlBottom);
  // Fixed size following what is shown: hidden options take no room.
  layout->setSizeConstraint(QLayout::SetFixedSize);

  const bool openMatch = kind == ctOpenMatch;
  // Hidden panels take no room, because the layout is fixed to the size of what is shown.
  FPnlAdvancedOptions1->setVisible(openMatch);
  FPnlAdvancedOptions2->setVisible(openMatch);

  FFormStorage = new TVnFormStorage(this);
  InitFormStorage(*FFormStorage, true);
  LoadRow();
}

void TfrmClass::LoadRow()
{
  FEdCode->setText(FClass.GetClassCode());
  FEdDescription->setText(FClass.GetDescription());
  const int shots = FClass.GetShotsOnVisual();
  // findData returns -1 when the stored count is not among 1 to 15.
  int index = FCbShotsOnVisual->findData(shots);
  if (index < 0)
  {
    // A stored count that the list does not offer stays what it is.
    FCbShotsOnVisual->addItem(IntToStr(shots), shots);
    // For example, a stored 20 is appended as item 16 and then selected, so WriteRow stores 20
    // back.
    index = FCbShotsOnVisual->count() - 1;
  }
  FCbShotsOnVisual->setCurrentIndex(index);
  FEdPerformanceThreshold->setText(IntToStr(FClass.GetPerformanceThreshold()));
  FEdPersonalWinners->setText(IntToStr(FClass.GetPersonalWinners()));
  FEdTeamWinners->setText(IntToStr(FClass.GetTeamWinners()));
  FEdUnlimitedSerieWinners->setText(IntToStr(FClass.GetUnlimitedSerieWinners()));
  FEdChampionshipWinners->setText(IntToStr(FClass.GetChampionshipWinners()));
  FEdDivisorWinners->setText(IntToStr(FClass.GetDivisorWinners()));
}

void TfrmClass::btnOkClick()
{
  // An empty code is the only thing checked. Its warning text is fixed and is not looked up
  // through KTexts.
  if (FEdCode->text().isEmpty())
  {
    ShowWarningMessage(QStringLiteral("Code is verplicht"));
    return;
  }
  WriteRow();
  accept();
}

void TfrmClass::WriteRow()
{
  FClass.SetClassCode(FEdCode->text());
  FClass.SetDescription(FEdDescription->text());
  const QVariant shots = FCbShotsOnVisual->currentData();
  // The data is invalid only when no item is selected, and in that case 1 is stored.
  FClass.SetShotsOnVisual(shots.isValid() ? shots.toInt() : 1);
  // Hidden outside an open match: the loaded values go back unchanged.
  FClass.SetPerformanceThreshold(StrToIntDef(FEdPerformanceThreshold->text().trimmed(), 0));
  // A non-numeric or empty edit is stored as 0.
  FClass.SetPersonalWinners(StrToIntDef(FEdPersonalWinners->text(), 0));
  FClass.SetTeamWinners(StrToIntDef(FEdTeamWinners->text(), 0));
  FClass.SetUnlimitedSerieWinners(StrToIntDef(FEdUnlimitedSerieWinners->text(), 0));
  FClass.SetChampionshipWinners(StrToIntDef(FEdChampionshipWinners->text(), 0));
  FClass.SetDivisorWinners(StrToIntDef(FEdDivisorWinners->text(), 0));
}
