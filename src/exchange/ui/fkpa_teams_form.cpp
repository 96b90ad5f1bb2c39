/*
 * Shows a match between two clubs of the open competition: home above and out below, each with its
 * club name, participant count and total. The user can swap the teams, print either one, or export
 * the home team to a CSV file. Run takes the first two club groups of the competition result list,
 * puts the remembered home club on top when it is one of them, loads the match and shows the
 * dialog modally. The home club is stored only when the dialog is accepted, while the export
 * remembers its last file on its own. The logo is drawn once and used both on screen and in
 * prints.
 */
#include "exchange/ui/fkpa_teams_form.h"

#include "app/database.h"
#include "app/language_lazy_value_lookup.h"
#include "app/message_boxes.h"
#include "app/ui/form_storage.h"
#include "exchange/teams_fkpa.h"
#include "exchange/ui/print_teams_fkpa.h"
#include "model/competition_management.h"
#include "model/vn_competition_cache.h"
#include "scoring/competition_result_list.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

namespace
{
const TLanguageLazyValueLookup KTexts(QStringLiteral("forms.PrintTeamsFKPA"));
// Storage keys for the remembered home club's ID and the last CSV file's full path.
const QString KHomeClubID = QStringLiteral("HomeClubID");
const QString KLastCSVFileName = QStringLiteral("LastCSVFileName");

// The association's mark: its initials in a ring, drawn large enough to stay
// sharp when the print stretches it over two centimetres.
QImage FKPALogo()
{
  // The white fill gives an opaque background. The 20 pixel pen is centred on the ellipse's edge,
  // so the ring spans pixels 2 to 294 and stays inside the 296 pixel square.
  QImage image(296, 296, QImage::Format_ARGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  QPen pen(QColor(0, 64, 128));
  pen.setWidth(20);
  painter.setPen(pen);
  painter.drawEllipse(QRect(12, 12, 272, 272));
  QFont font(QStringLiteral("Arial"));
  font.setBold(true);
  font.setPixelSize(78);
  painter.setFont(font);
  painter.drawText(image.rect(), Qt::AlignCenter, QStringLiteral("FKPA"));
  return image;
}

QLabel *NewLabel(QWidget *parent, const QString &name)
{
  auto *label = new QLabel(parent);
  label->setObjectName(name);
  return label;
}

QPushButton *NewButton(QWidget *parent, const QString &name, const QString &defaultText)
{
  auto *button = new QPushButton(KTexts.GetText(name + QStringLiteral(".Caption"), defaultText), parent);
  button->setObjectName(name);
  button->setAutoDefault(false);
  return button;
}
} // namespace

QString LocaleListSeparator()
{
  // A comma decimal separator would clash with a comma field separator, so such locales get a
  // semicolon. A value written as 9,5 then stays in one field.
  return QLocale().decimalPoint() == QStringLiteral(",") ? QStringLiteral(";") : QStringLiteral(",");
}

// The result list and the match are built for the competition that is open at construction,
// through the shared database connection.
TfrmFKPATeams::TfrmFKPATeams(QWidget *parent)
    : QDialog(parent), FResultList(std::make_unique<TCompetitionResultList>(
                           VnDatabase().GetConnection(), CompetitionManagement().GetCompetition())),
      FMatch(std::make_unique<TTeamsFKPA>(VnDatabase().GetConnection(),
                                          VnCompetitionCache().GetCompetitionID())),
      FLogo(FKPALogo())
{
  setObjectName(QStringLiteral("frmFKPATeams"));

  FImgFKPA = NewLabel(this, QStringLiteral("imgFKPA"));
  // The on-screen logo is scaled down to 37 pixels with smooth filtering; the prints receive the
  // full image.
  FImgFKPA->setPixmap(
      QPixmap::fromImage(FLogo).scaled(37, 37, Qt::KeepAspectRatio, Qt::SmoothTransformation));

  // Creates one team box. Its child labels get names that depend on whether it is the home box,
  // and its total label is bold, 1.6 times the base size and right aligned.
  const auto group = [this](const QString &name, QLabel *&clubName, QLabel *&participants, QLabel *&total)
  {
    auto *box = new QGroupBox(this);
    box->setObjectName(name);
    clubName = NewLabel(box, name == QStringLiteral("gbHome") ? QStringLiteral("lblClubNameHome")
                                                              : QStringLiteral("lblClubNameOut"));
    participants = NewLabel(box, name == QStringLiteral("gbHome") ? QStringLiteral("lblParticipantsHome")
                                                                  : QStringLiteral("lblParticipantsOut"));
    total = NewLabel(box, name == QStringLiteral("gbHome") ? QStringLiteral("lblHomeTotal")
                                                           : QStringLiteral("lblOutTotal"));
    QFont big = total->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 1.6);
    total->setFont(big);
    total->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    clubName->setMinimumWidth(220);
    return box;
  };
  FGbHome = group(QStringLiteral("gbHome"), FLblClubNameHome, FLblParticipantsHome, FLblHomeTotal);
  FGbOut = group(QStringLiteral("gbOut"), FLblClubNameOut, FLblParticipantsOut, FLblOutTotal);
  FBtnPrintHome = NewButton(FGbHome, QStringLiteral("btnPrintHome"), QStringLiteral(">general.Print"));
  FBtnExportHome = NewButton(FGbHome, QStringLiteral("btnExportHome"), QStringLiteral(">general.Export"));
  FBtnPrintOut = NewButton(FGbOut, QStringLiteral("btnPrintOut"), QStringLiteral(">general.Print"));
  FBtnToggle = NewButton(this, QStringLiteral("btnToggle"), QStringLiteral(">general.Toggle"));
  FBtnOk = NewButton(this, QStringLiteral("btnOk"), QStringLiteral(">general.Ok"));
  FBtnOk->setDefault(true);
  FBtnCancel = NewButton(this, QStringLiteral("btnCancel"), QStringLiteral(">general.Cancel"));

  // Lays out a team box: the club name above the participant count in column 0, the total spanning
  // both rows in column 1, and the box's buttons right-aligned across the bottom row.
  const auto fillGroup = [](QGroupBox *box, QLabel *clubName, QLabel *participants, QLabel *total,
                            std::initializer_list<QPushButton *> buttons)
  {
    auto *grid = new QGridLayout(box);
    grid->addWidget(clubName, 0, 0);
    grid->addWidget(total, 0, 1, 2, 1);
    grid->addWidget(participants, 1, 0);
    auto *row = new QHBoxLayout;
    row->addStretch();
    for (QPushButton *button : buttons)
      row->addWidget(button);
    grid->addLayout(row, 2, 0, 1, 2);
    grid->setColumnStretch(0, 1);
  };
  fillGroup(FGbHome, FLblClubNameHome, FLblParticipantsHome, FLblHomeTotal, {FBtnPrintHome, FBtnExportHome});
  fillGroup(FGbOut, FLblClubNameOut, FLblParticipantsOut, FLblOutTotal, {FBtnPrintOut});

  auto *groups = new QVBoxLayout;
  groups->addWidget(FGbHome);
  auto *toggleRow = new QHBoxLayout;
  toggleRow->addStretch();
  toggleRow->addWidget(FBtnToggle);
  toggleRow->addStretch();
  groups->addLayout(toggleRow);
  groups->addWidget(FGbOut);
  auto *top = new QHBoxLayout;
  top->addWidget(FImgFKPA, 0, Qt::AlignTop);
  top->addLayout(groups, 1);
  auto *buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(FBtnOk);
  buttons->addWidget(FBtnCancel);
  auto *layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addLayout(buttons);
  // The fixed size constraint sizes the dialog to its contents and keeps the user from resizing
  // it.
  layout->setSizeConstraint(QLayout::SetFixedSize);

  connect(FBtnPrintHome, &QPushButton::clicked, this, &TfrmFKPATeams::btnPrintHomeClick);
  connect(FBtnPrintOut, &QPushButton::clicked, this, &TfrmFKPATeams::btnPrintOutClick);
  connect(FBtnExportHome, &QPushButton::clicked, this, &TfrmFKPATeams::btnExportHomeClick);
  connect(FBtnToggle, &QPushButton::clicked, this, &TfrmFKPATeams::btnToggleClick);
  connect(FBtnOk, &QPushButton::clicked, this, &QDialog::accept);
  connect(FBtnCancel, &QPushButton::clicked, this, &QDialog::reject);

  // Loads FParticipantsText and the error text here, before Run first calls RefreshLabels or shows
  // the error.
  LoadTexts();
  FFormStorage = new TVnFormStorage(this);
  InitFormStorage(*FFormStorage, true);
  // Registered with their defaults; Run and the export read the stored values back.
  FFormStorage->AddStoredValue(KHomeClubID, 0);
  FFormStorage->AddStoredValue(KLastCSVFileName, QString());
}

TfrmFKPATeams::~TfrmFKPATeams() = default;

void TfrmFKPATeams::LoadTexts()
{
  setWindowTitle(KTexts.GetText(QStringLiteral("Caption"), QStringLiteral("Afdrukken FKPA Teams")));
  FGbHome->setTitle(KTexts.GetText(QStringLiteral("gbHome.Caption"), QStringLiteral(">general.Home")));
  FGbOut->setTitle(KTexts.GetText(QStringLiteral("gbOut.Caption"), QStringLiteral(">general.Out")));
  FParticipantsText = KTexts.GetText(QStringLiteral("Participants"), QStringLiteral(">general.Participants"));
  FNotEnoughClubsText =
      KTexts.GetText(QStringLiteral("MessageNotEnoughClubs"),
                     QStringLiteral("Niet genoeg verenigingen in competitie beschikbaar voor berekening."));
}

void TfrmFKPATeams::RefreshLabels()
{
  // Shows a team's club name, then its participant count followed by the translated word (for
  // example 4 and the text give "4 Participants"), then its total.
  const auto show = [this](const TTeamFKPA &team, QLabel *clubName, QLabel *participants, QLabel *total)
  {
    clubName->setText(team.ClubName);
    participants->setText(QString::number(team.Participants.Count()) + QStringLiteral(" ") +
                          FParticipantsText);
    total->setText(QString::number(team.Total));
  };
  show(FMatch->HomeTeam(), FLblClubNameHome, FLblParticipantsHome, FLblHomeTotal);
  show(FMatch->OutTeam(), FLblClubNameOut, FLblParticipantsOut, FLblOutTotal);
}

bool TfrmFKPATeams::Run()
{
  FFormStorage->RestoreStoredValues();
  TClubGroupList clubs;
  // Needs at least two club groups; with one or none, the error is shown, the flag is set and the
  // dialog never opens.
  FResultList->BuildClubGroups(clubs);
  if (clubs.GetCount() <= 1)
  {
    ShowErrorMessage(FNotEnoughClubsText);
    FNotEnoughClubs = true;
    return false;
  }
  // Only the first two groups take part; any further groups are left out of the match.
  const TClubGroupItem *home = clubs.GetItem(0);
  const TClubGroupItem *out = clubs.GetItem(1);
  // Keeps the remembered home club at home. With groups 12 then 7 and 7 stored, 7 becomes home and
  // 12 out; any other stored value leaves the first group at home.
  if (FFormStorage->StoredValue(KHomeClubID).toInt() == out->ClubID)
    std::swap(home, out);
  FMatch->HomeTeam().ClubID = home->ClubID;
  FMatch->HomeTeam().ClubName = home->ClubName;
  FMatch->OutTeam().ClubID = out->ClubID;
  FMatch->OutTeam().ClubName = out->ClubName;
  // Load runs only after both teams have their club IDs and names set.
  FMatch->Load();
  RefreshLabels();

  // Cancel leaves the stored home club unchanged, so a toggle followed by Cancel is not
  // remembered.
  if (exec() != QDialog::Accepted)
    return false;
  // Stores whichever club is home after any toggles.
  FFormStorage->SetStoredValue(KHomeClubID, FMatch->HomeTeam().ClubID);
  FFormStorage->SaveStoredValues();
  return true;
}

void TfrmFKPATeams::btnPrintHomeClick()
{
  PrintTeamsFKPA(*FMatch, true, FLogo);
}

void TfrmFKPATeams::btnPrintOutClick()
{
  PrintTeamsFKPA(*FMatch, false, FLogo);
}

void TfrmFKPATeams::btnExportHomeClick()
{
  // Restores the storage first, so the path read here is the one most recently saved.
  FFormStorage->RestoreStoredValues();
  const QString last = FFormStorage->StoredValue(KLastCSVFileName).toString();
  QFileDialog dialog(this);
  dialog.setObjectName(QStringLiteral("SaveDialog"));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setDefaultSuffix(QStringLiteral("csv"));
  dialog.setNameFilter(QStringLiteral("CSV files (*.csv)"));
  // The overwrite confirmation stays on, so choosing an existing file asks before replacing it.
  dialog.setOption(QFileDialog::DontConfirmOverwrite, false);
  // With a remembered file, the dialog opens in that file's folder with its name preselected.
  if (!last.isEmpty())
  {
    const QFileInfo info(last);
    dialog.setDirectory(info.absolutePath());
    dialog.selectFile(info.fileName());
  }
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
    return;
  const QFileInfo chosen(dialog.selectedFiles().constFirst());
  TExportFKPATeam exporter;
  exporter.Folder = chosen.absolutePath();
  exporter.FileName = chosen.fileName();
  // The separator follows the locale's decimal point, and fields are quoted with double quotes.
  exporter.Separator = LocaleListSeparator();
  exporter.Quote = u'"';
  // Passes true, as the home print does, so the home team is written. The path is stored only
  // after Export returns.
  exporter.Export(*FMatch, true);
  FFormStorage->SetStoredValue(KLastCSVFileName, chosen.absoluteFilePath());
  FFormStorage->SaveStoredValues();
}

void TfrmFKPATeams::btnToggleClick()
{
  // Swaps home and out in the match and refreshes the labels; Run stores the new home club if the
  // dialog is then accepted.
  FMatch->Swap();
  RefreshLabels();
}

// Returns false when there are too few clubs or the dialog is cancelled.
bool RunFKPATeams()
{
  TfrmFKPATeams form;
  return form.Run();
}
