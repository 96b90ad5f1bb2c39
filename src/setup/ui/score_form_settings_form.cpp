/*
 * Edits a TScoreFormSettings held by reference. The constructor builds the controls, and
 * ShowValues copies every setting into its control. Only btnOkClick writes back to the settings:
 * it copies every control into them and then accepts. Execute runs the dialog modally on the stack
 * and reports whether it was accepted. UpdateGraphicControls makes the shot-picture check box
 * enable or disable the picture controls; it runs once at the end of ShowValues and again on each
 * toggle.
 */
#include "setup/ui/score_form_settings_form.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/language_lazy_value_lookup.h"
#include "app/ui/dialog_buttons.h"
#include "app/ui/form_storage.h"
#include "model/score_form_settings.h"
#include "setup/ui/settings_dialog_parts.h"

namespace
{
// Every caption is looked up under the widget's object name plus ".Caption" (see ReadCaption), so
// renaming an object name changes which text the widget gets.
const TLanguageLazyValueLookup KTexts(QStringLiteral("forms.ScoreFormSettings"));

// The object name must be set before ReadCaption, because ReadCaption builds its lookup key from
// that name.
QGroupBox *NewGroup(QWidget *parent, const char *name, const QString &defaultCaption)
{
  auto *group = new QGroupBox(parent);
  group->setObjectName(QLatin1String(name));
  ReadCaption(KTexts, group, defaultCaption);
  return group;
}
} // namespace

TfrmScoreFormSettings::TfrmScoreFormSettings(TScoreFormSettings &settings, TCompetitionType kind,
                                             QWidget *parent)
    : QDialog(parent), FSettings(settings)
{
  setObjectName(QStringLiteral("frmScoreFormSettings"));
  setWindowTitle(KTexts.GetText(QStringLiteral("Caption"), QStringLiteral("Score formulier instellingen")));

  QGroupBox *printItems = NewGroup(this, "gbPrintItems", QStringLiteral("Volgende onderwerpen afdrukken"));
  FCbShowUnlimitedSerie = AddCheckBox(printItems, "cbShowUnlimitedSerie", QStringLiteral(">general.US"));
  FCbShowChampionship =
      AddCheckBox(printItems, "cbShowChampionship", QStringLiteral(">general.Championship"));
  FCbShowPerformance = AddCheckBox(printItems, "cbShowPerformance", QStringLiteral(">general.Performance"));
  FCbShowRecMed = AddCheckBox(printItems, "cbShowRecMed", QStringLiteral(">general.RecordMedal"));
  FCbShowDivisor = AddCheckBox(printItems, "cbShowDivisor", QStringLiteral(">general.Divisor"));
  FCbShowSignature = AddCheckBox(printItems, "cbShowSignature", QStringLiteral("Handtekeningen"));
  FCbShowYearResults = AddCheckBox(printItems, "cbShowYearResults", QStringLiteral("Jaar resultaten"));
  auto *printItemsLayout = new QVBoxLayout(printItems);
  // The order of this list is the top-to-bottom order of the boxes in the group; the stretch below
  // keeps them packed at the top.
  for (QCheckBox *box : {FCbShowUnlimitedSerie, FCbShowChampionship, FCbShowPerformance, FCbShowRecMed,
                         FCbShowDivisor, FCbShowSignature, FCbShowYearResults})
    printItemsLayout->addWidget(box);
  printItemsLayout->addStretch();

  QGroupBox *shooterOptions =
      NewGroup(this, "gbPrintShooterOptions", QStringLiteral("Deelnemer formulier opties"));
  FCbAutoPrintShooter = AddCheckBox(shooterOptions, "cbAutoPrintShooter",
                                    QStringLiteral("Automatisch afdrukken deelnemer formulier"));
  FCbAutoPrintTeam =
      AddCheckBox(shooterOptions, "cbAutoPrintTeam", QStringLiteral("Automatisch afdrukken team formulier"));
  FCbAutoPrintTelburo = AddCheckBox(shooterOptions, "cbAutoPrintTelburo",
                                    QStringLiteral("Automatisch afdrukken telburo formulier"));
  FCbGraphicPrint = AddCheckBox(shooterOptions, "cbGraphicPrint", QStringLiteral("Afdrukken met schotbeeld"));
  FCbHighResolution =
      AddCheckBox(shooterOptions, "cbHighResolution", QStringLiteral("Schotbeeld in hoge resolutie"));
  // Like the other picture controls, this panel is disabled while graphic printing is off. A
  // disabled panel ignores double clicks.
  FPnlLowResolutionColor = new TVnColorPanel(shooterOptions);
  FPnlLowResolutionColor->setObjectName(QStringLiteral("pnlLowResolutionColor"));
  ReadCaption(KTexts, FPnlLowResolutionColor, QStringLiteral("dubbelklik"));
  // The colour dialog offers the stored colour and the panel's colour.
  FPnlLowResolutionColor->CustomColors = [this] {
    // The lambda runs each time the colour dialog opens. It offers the stored colour, which is
    // still the value from before this dialog, next to the colour now shown on the panel, which
    // may already have been changed.
    return std::vector<int>{FSettings.GetPrintLowColor(), FPnlLowResolutionColor->Color()};
  };
  FLblLowResolutionColor = AddLabel(shooterOptions, "lblLowResolutionColor",
                                    QStringLiteral("Kleur lage resolutie"), FPnlLowResolutionColor);
  FCbZoomType = new QComboBox(shooterOptions);
  FCbZoomType->setObjectName(QStringLiteral("cbZoomType"));
  // Each item carries its enum value as data. SelectByValue and SelectedValue match on that data
  // and not on the position, so reordering the items keeps stored values correct.
  FCbZoomType->addItem(KTexts.GetText(QStringLiteral("ztNone"), QStringLiteral(">general.None")),
                       static_cast<int>(ztNone));
  FCbZoomType->addItem(KTexts.GetText(QStringLiteral("ztCompleteSerie"), QStringLiteral("Complete serie")),
                       static_cast<int>(ztCompleteSerie));
  FCbZoomType->addItem(KTexts.GetText(QStringLiteral("ztPer10Serie"), QStringLiteral("Per sub-serie")),
                       static_cast<int>(ztPer10Serie));
  FLblZoomType = AddLabel(shooterOptions, "lblZoomType", QStringLiteral("Zoom methode"), FCbZoomType);
  // The edit takes at most two characters, so the largest zoom that can be typed is 99.
  FEdMaxZoom = NewNumberEdit(shooterOptions, "edMaxZoom", 2);
  QLabel *lblMaxZoom = AddLabel(shooterOptions, "lblMaxZoom", QStringLiteral("Maximale zoom"), FEdMaxZoom);
  // The four check boxes fill rows 0 to 3 across both columns, and row ends at 4. The indented
  // block goes into row 4, max zoom into row 5, and row 6 gets the stretch that pushes everything
  // up.
  auto *optionsLayout = new QGridLayout(shooterOptions);
  int row = 0;
  for (QCheckBox *box : {FCbAutoPrintShooter, FCbAutoPrintTeam, FCbAutoPrintTelburo, FCbGraphicPrint})
    optionsLayout->addWidget(box, row++, 0, 1, 2);
  auto *indented = new QGridLayout;
  // The 20-pixel left margin shows the block belongs to graphic printing. The max-zoom edit sits
  // outside the block and is not in UpdateGraphicControls' list, so it stays enabled.
  indented->setContentsMargins(20, 0, 0, 0);
  indented->addWidget(FCbHighResolution, 0, 0, 1, 2);
  indented->addWidget(FLblLowResolutionColor, 1, 0);
  indented->addWidget(FPnlLowResolutionColor, 1, 1);
  indented->addWidget(FLblZoomType, 2, 0);
  indented->addWidget(FCbZoomType, 2, 1);
  optionsLayout->addLayout(indented, row++, 0, 1, 2);
  optionsLayout->addWidget(lblMaxZoom, row, 0);
  optionsLayout->addWidget(FEdMaxZoom, row++, 1);
  optionsLayout->setRowStretch(row, 1);

  QGroupBox *topText = NewGroup(this, "gbTopText", QStringLiteral("Tekst bovenaan"));
  FEdTopTextPersonal = AddEdit(topText, "edTopTextPersonal", 80);
  FEdTopTextTeam = AddEdit(topText, "edTopTextTeam", 80);
  FEdTopTextUnlimitedSerie = AddEdit(topText, "edTopTextUnlimitedSerie", 80);
  FEdTopTextDivisor = AddEdit(topText, "edTopTextDivisor", 80);
  FEdTopTextAll = AddEdit(topText, "edTopTextAll", 80);
  // These two labels are kept as members because the open-match loop below enables or disables
  // them together with their edits.
  FLblTopTextUnlimitedSerie =
      AddLabel(topText, "lblTopTextUnlimitedSerie", QStringLiteral(">general.US"), FEdTopTextUnlimitedSerie);
  FLblTopTextDivisor =
      AddLabel(topText, "lblTopTextDivisor", QStringLiteral(">general.Divisor"), FEdTopTextDivisor);
  auto *topLayout = new QFormLayout(topText);
  topLayout->addRow(
      AddLabel(topText, "lblTopTextIndividual", QStringLiteral(">general.Individual"), FEdTopTextPersonal),
      FEdTopTextPersonal);
  topLayout->addRow(AddLabel(topText, "lblTopTextTeam", QStringLiteral(">general.Team"), FEdTopTextTeam),
                    FEdTopTextTeam);
  topLayout->addRow(FLblTopTextUnlimitedSerie, FEdTopTextUnlimitedSerie);
  topLayout->addRow(FLblTopTextDivisor, FEdTopTextDivisor);
  topLayout->addRow(AddLabel(topText, "lblTopTextAll", QStringLiteral("Allemaal"), FEdTopTextAll),
                    FEdTopTextAll);

  QGroupBox *bottomText = NewGroup(this, "gbBottomText", QStringLiteral("Tekst onderaan"));
  FEdBottomText1 = AddEdit(bottomText, "edBottomText1", 150);
  FEdBottomText2 = AddEdit(bottomText, "edBottomText2", 150);
  auto *bottomLayout = new QFormLayout(bottomText);
  bottomLayout->addRow(AddLabel(bottomText, "lblBottomText1", QStringLiteral("Regel 1"), FEdBottomText1),
                       FEdBottomText1);
  bottomLayout->addRow(AddLabel(bottomText, "lblBottomText2", QStringLiteral("Regel 2"), FEdBottomText2),
                       FEdBottomText2);

  // The picture path is a plain line edit. It can be typed into directly or filled by the browse
  // button.
  FFeRightPicture = AddEdit(this, "feRightPicture", 32767);
  auto *browse = new QPushButton(QStringLiteral("..."), this);
  browse->setObjectName(QStringLiteral("btnRightPicture"));
  // With auto-default off, the button does not become the default button when it takes focus, so
  // Enter keeps going to the dialog's default button.
  browse->setAutoDefault(false);
  // The button is only as wide as its text plus 24 pixels of padding; for "..." that is the width
  // of the three dots plus 24.
  browse->setFixedWidth(browse->fontMetrics().horizontalAdvance(browse->text()) + 24);
  connect(browse, &QPushButton::clicked, this, &TfrmScoreFormSettings::ChooseRightPicture);
  auto *picture = new QHBoxLayout;
  picture->addWidget(AddLabel(this, "lblRightPicture", QStringLiteral("Eigen afbeelding"), FFeRightPicture));
  picture->addWidget(FFeRightPicture, 1);
  picture->addWidget(browse);

  auto *groups = new QHBoxLayout;
  groups->addWidget(printItems);
  groups->addWidget(shooterOptions, 1);
  auto *layout = new QVBoxLayout(this);
  layout->addLayout(groups);
  layout->addWidget(topText);
  layout->addWidget(bottomText);
  layout->addLayout(picture);
  // The OK/Cancel row gets a lambda that runs btnOkClick, which stores the values and then accepts
  // the dialog.
  layout->addLayout(AddOkCancel(*this, KTexts, [this] { btnOkClick(); }));
  setMinimumWidth(560);

  // The open-match items keep their values for the other kinds, but cannot
  // be changed there.
  const bool openMatch = kind == ctOpenMatch;
  // When the kind is not an open match, these controls still show their stored values but cannot
  // be changed. btnOkClick writes them back unchanged, so their settings survive.
  for (QWidget *widget : std::initializer_list<QWidget *>{
           FCbShowUnlimitedSerie, FCbShowChampionship, FCbShowPerformance, FCbShowRecMed, FCbShowDivisor,
           FLblTopTextUnlimitedSerie, FEdTopTextUnlimitedSerie, FLblTopTextDivisor, FEdTopTextDivisor})
    widget->setEnabled(openMatch);

  // ShowValues ends by calling UpdateGraphicControls itself. That sets the initial enabled state
  // even though the toggled signal is connected only after ShowValues has set the check box.
  ShowValues();
  connect(FCbGraphicPrint, &QCheckBox::toggled, this, [this] { UpdateGraphicControls(); });
  FFormStorage = new TVnFormStorage(this);
  InitFormStorage(*FFormStorage, true);
}

// The object name is set before ReadCaption so the caption is looked up under this box's name.
QCheckBox *TfrmScoreFormSettings::AddCheckBox(QWidget *parent, const char *name,
                                              const QString &defaultCaption)
{
  auto *box = new QCheckBox(parent);
  box->setObjectName(QLatin1String(name));
  ReadCaption(KTexts, box, defaultCaption);
  return box;
}

// An edit gets no caption of its own; the label that has it as buddy carries the text.
QLineEdit *TfrmScoreFormSettings::AddEdit(QWidget *parent, const char *name, int maxLength)
{
  auto *edit = new QLineEdit(parent);
  edit->setObjectName(QLatin1String(name));
  edit->setMaxLength(maxLength);
  return edit;
}

// The buddy receives focus when the label's mnemonic is used.
QLabel *TfrmScoreFormSettings::AddLabel(QWidget *parent, const char *name, const QString &defaultCaption,
                                        QWidget *buddy)
{
  auto *label = new QLabel(parent);
  label->setObjectName(QLatin1String(name));
  ReadCaption(KTexts, label, defaultCaption);
  label->setBuddy(buddy);
  return label;
}

void TfrmScoreFormSettings::ShowValues()
{
  FCbAutoPrintShooter->setChecked(FSettings.GetAutoPrintShooter());
  FCbAutoPrintTeam->setChecked(FSettings.GetAutoPrintTeam());
  FCbAutoPrintTelburo->setChecked(FSettings.GetAutoPrintTelburo());
  FCbShowUnlimitedSerie->setChecked(FSettings.GetShowUS());
  FCbShowChampionship->setChecked(FSettings.GetShowChampionship());
  FCbShowPerformance->setChecked(FSettings.GetShowPerformance());
  FCbShowRecMed->setChecked(FSettings.GetShowRecMed());
  FCbShowDivisor->setChecked(FSettings.GetShowDivisor());
  FCbShowSignature->setChecked(FSettings.GetShowSign());
  FCbShowYearResults->setChecked(FSettings.GetShowYearResults());
  // The shot output setting is an integer, and only 1 checks graphic printing. A stored 2, for
  // example, shows unchecked, and OK then saves 0.
  FCbGraphicPrint->setChecked(FSettings.GetShotOutput() == 1);
  FCbHighResolution->setChecked(FSettings.GetPrintHighGraphic());
  FPnlLowResolutionColor->SetColor(FSettings.GetPrintLowColor());
  // A stored zoom type that is not among the three items selects the first item, ztNone, and OK
  // then saves ztNone.
  SelectByValue(FCbZoomType, FSettings.GetZoomType());
  FEdMaxZoom->setText(QString::number(FSettings.GetMaxZoom()));
  FEdTopTextPersonal->setText(FSettings.GetTopTextPersonal());
  FEdTopTextTeam->setText(FSettings.GetTopTextTeam());
  FEdTopTextUnlimitedSerie->setText(FSettings.GetTopTextUS());
  FEdTopTextDivisor->setText(FSettings.GetTopTextDivisor());
  FEdTopTextAll->setText(FSettings.GetTopTextAll());
  FEdBottomText1->setText(FSettings.GetBottomText1());
  FEdBottomText2->setText(FSettings.GetBottomText2());
  FFeRightPicture->setText(FSettings.GetDesignImage());
  UpdateGraphicControls();
}

// The list covers the high-resolution box, the low-resolution colour and the zoom type with their
// labels.
void TfrmScoreFormSettings::UpdateGraphicControls()
{
  const bool graphic = FCbGraphicPrint->isChecked();
  for (QWidget *widget : std::initializer_list<QWidget *>{FCbHighResolution, FLblLowResolutionColor,
                                                          FPnlLowResolutionColor, FLblZoomType, FCbZoomType})
    widget->setEnabled(graphic);
}

void TfrmScoreFormSettings::ChooseRightPicture()
{
  // The dialog opens at the current path with a picture filter and an all-files filter.
  const QString fileName = QFileDialog::getOpenFileName(
      this, QString(), FFeRightPicture->text(),
      QStringLiteral("%1 (*.bmp *.jpg *.jpeg *.png *.gif *.ico);;%2 (*)")
          .arg(KTexts.GetText(QStringLiteral("PictureFiles"), QStringLiteral("Afbeeldingen")),
               KTexts.GetText(QStringLiteral("AllFiles"), QStringLiteral("Alle bestanden"))));
  // Cancelling the dialog returns an empty name, which keeps the current path.
  if (!fileName.isEmpty())
    FFeRightPicture->setText(fileName);
}

// Every control is written back, disabled or not, before accept closes the dialog.
void TfrmScoreFormSettings::btnOkClick()
{
  FSettings.SetAutoPrintShooter(FCbAutoPrintShooter->isChecked());
  FSettings.SetAutoPrintTeam(FCbAutoPrintTeam->isChecked());
  FSettings.SetAutoPrintTelburo(FCbAutoPrintTelburo->isChecked());
  FSettings.SetShowUS(FCbShowUnlimitedSerie->isChecked());
  FSettings.SetShowChampionship(FCbShowChampionship->isChecked());
  FSettings.SetShowPerformance(FCbShowPerformance->isChecked());
  FSettings.SetShowRecMed(FCbShowRecMed->isChecked());
  FSettings.SetShowDivisor(FCbShowDivisor->isChecked());
  FSettings.SetShowSign(FCbShowSignature->isChecked());
  FSettings.SetShowYearResults(FCbShowYearResults->isChecked());
  FSettings.SetShotOutput(FCbGraphicPrint->isChecked() ? 1 : 0);
  FSettings.SetPrintHighGraphic(FCbHighResolution->isChecked());
  FSettings.SetPrintLowColor(FPnlLowResolutionColor->Color());
  // The stored zoom type is kept only when no item is selected.
  FSettings.SetZoomType(SelectedValue(FCbZoomType, FSettings.GetZoomType()));
  // When the edit holds no number, the stored value is kept; an emptied edit leaves a stored 5 at
  // 5.
  FSettings.SetMaxZoom(NumberOrCurrent(FEdMaxZoom, FSettings.GetMaxZoom()));
  FSettings.SetTopTextPersonal(FEdTopTextPersonal->text());
  FSettings.SetTopTextTeam(FEdTopTextTeam->text());
  FSettings.SetTopTextUS(FEdTopTextUnlimitedSerie->text());
  FSettings.SetTopTextDivisor(FEdTopTextDivisor->text());
  FSettings.SetTopTextAll(FEdTopTextAll->text());
  FSettings.SetBottomText1(FEdBottomText1->text());
  FSettings.SetBottomText2(FEdBottomText2->text());
  FSettings.SetDesignImage(FFeRightPicture->text());
  accept();
}

// The dialog is modal and parented to the active window. Because btnOkClick writes the settings
// before it accepts, a true result means they were updated.
bool TfrmScoreFormSettings::Execute(TScoreFormSettings &settings, TCompetitionType kind)
{
  TfrmScoreFormSettings form(settings, kind, QApplication::activeWindow());
  return form.exec() == QDialog::Accepted;
}
