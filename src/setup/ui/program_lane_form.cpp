/*
 * A modal dialog that edits a lane's participant, club and comment, or, in several mode, only its
 * club and comment. The constructor copies the lane's participant and club IDs into FParticipantID
 * and FClubID, using 0 for null, and the dialog works only on those copies. The choose and clear
 * buttons change a copy and then call ShowParticipant or ShowClub, which turn the ID into display
 * text with one LookUp query. OK runs btnOkClick, which copies the pending IDs and the comment
 * back into FLane. FLane is a reference, so the lane must outlive the dialog.
 */
#include "setup/ui/program_lane_form.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/database.h"
#include "app/language_lazy_value_lookup.h"
#include "app/ui/dialog_buttons.h"
#include "app/ui/form_storage.h"
#include "framework/number_format.h"
#include "framework/query.h"
#include "framework/sql_connection.h"
#include "framework/sql_transaction.h"
#include "framework/transaction_scope.h"
#include "masterdata/ui/clubs_form.h"
#include "model/club_bo.h"
#include "model/participant_bo.h"
#include "setup/lane_bo.h"
#include "setup/ui/program_participants_form.h"

namespace
{
const TLanguageLazyValueLookup KTexts(QStringLiteral("forms.ProgramLane"));

// The first row's first column of the query with one integer parameter;
// empty without a row.
QString LookUp(const QString &sql, const QString &param, int value)
{
  QString text;
  // Each lookup runs in its own transaction scope, which is committed once the query is closed.
  TFwTransactionScope scope(VnDatabase().GetConnection());
  std::unique_ptr<TFwQuery> query = scope->CreateQuery(sql);
  scope->SetParamAsInteger(*query, param, value);
  query->Open();
  if (!query->Eof())
    text = query->AsString(QStringLiteral("Text"));
  query->Close();
  scope.Commit();
  return text;
}
} // namespace

// The form is modal over the active window. True means OK was pressed, and btnOkClick has then
// already written into the lane.
bool TfrmProgramLane::Execute(TLaneBO &lane, bool several)
{
  TfrmProgramLane form(lane, several, QApplication::activeWindow());
  return form.exec() == QDialog::Accepted;
}

// A null participant or club becomes 0, the value that ShowParticipant, ShowClub and btnOkClick
// all treat as none (any ID of 0 or below).
TfrmProgramLane::TfrmProgramLane(TLaneBO &lane, bool several, QWidget *parent)
    : QDialog(parent), FLane(lane), FSeveral(several),
      FParticipantID(lane.IsParticipantIDNull() ? 0 : lane.GetParticipantID()),
      FClubID(lane.IsClubIDNull() ? 0 : lane.GetClubID())
{
  setObjectName(QStringLiteral("frmProgramLane"));
  setWindowTitle(KTexts.GetText(QStringLiteral("Caption"), QStringLiteral(">general.Lane")));

  // The widget helpers parent each widget to the dialog, so Qt deletes them along with it.
  const auto edit = [this](const char *name, bool readOnly)
  {
    auto *result = new QLineEdit(this);
    result->setObjectName(QLatin1String(name));
    result->setReadOnly(readOnly);
    return result;
  };
  const auto button = [this](const char *name, const QString &text)
  {
    auto *result = new QToolButton(this);
    result->setObjectName(QLatin1String(name));
    result->setText(text);
    return result;
  };
  const auto label = [this](const char *name, const char *dutch, QWidget *buddy)
  {
    // The caption key is the object name plus ".Caption", for example "lblComment.Caption". The
    // buddy lets the label's mnemonic move focus to the edit.
    auto *result = new QLabel(
        KTexts.GetText(QLatin1String(name) + QStringLiteral(".Caption"), QString::fromUtf8(dutch)), this);
    result->setObjectName(QLatin1String(name));
    result->setBuddy(buddy);
    return result;
  };
  FEdLaneNumber = edit("edLaneNumber", true);
  // The participant and club edits are read-only. They change only through the buttons, so the
  // text shown always matches the pending ID.
  FEdParticipant = edit("edParticipant", true);
  FEdClub = edit("edClub", true);
  FEdComment = edit("edComment", false);
  FEdComment->setMaxLength(50);
  FEdParticipant->setMinimumWidth(260);
  FBtnParticipant = button("btnParticipant", QStringLiteral("..."));
  FBtnParticipantClear = button("btnParticipantClear", QStringLiteral("X"));
  FBtnClub = button("btnClub", QStringLiteral("..."));
  FBtnClubClear = button("btnClubClear", QStringLiteral("X"));
  connect(FBtnParticipant, &QToolButton::clicked, this, &TfrmProgramLane::ChooseParticipant);
  connect(FBtnParticipantClear, &QToolButton::clicked, this, &TfrmProgramLane::ClearParticipant);
  connect(FBtnClub, &QToolButton::clicked, this, &TfrmProgramLane::ChooseClub);
  connect(FBtnClubClear, &QToolButton::clicked, this, &TfrmProgramLane::ClearClub);

  auto *fields = new QGridLayout;
  fields->addWidget(label("lblLaneNumber", ">general.Lanenumber", FEdLaneNumber), 0, 0);
  fields->addWidget(FEdLaneNumber, 0, 1);
  fields->addWidget(label("lblParticipant", ">general.Participant", FEdParticipant), 1, 0);
  fields->addWidget(FEdParticipant, 1, 1);
  fields->addWidget(FBtnParticipant, 1, 2);
  fields->addWidget(FBtnParticipantClear, 1, 3);
  fields->addWidget(label("lblAssociation", ">general.Association", FEdClub), 2, 0);
  fields->addWidget(FEdClub, 2, 1);
  fields->addWidget(FBtnClub, 2, 2);
  fields->addWidget(FBtnClubClear, 2, 3);
  fields->addWidget(label("lblComment", ">general.Comment", FEdComment), 3, 0);
  // The comment spans columns 1 to 3, so it lines up under both the edits and their buttons.
  fields->addWidget(FEdComment, 3, 1, 1, 3);

  // OK goes through btnOkClick instead of plain accept, so the lane is written before the dialog
  // closes.
  QHBoxLayout *buttons = NewOkCancelRow(*this, KTexts, [this] { btnOkClick(); }).Row;
  auto *layout = new QVBoxLayout(this);
  layout->addLayout(fields);
  layout->addStretch();
  layout->addLayout(buttons);

  auto *storage = new TVnFormStorage(this);
  InitFormStorage(*storage, true);

  // In several mode there is no single lane number. The participant edit is left empty and its
  // buttons are disabled, and btnOkClick leaves each lane's participant as it was.
  if (FSeveral)
  {
    FEdLaneNumber->setText(QStringLiteral("..."));
    FEdLaneNumber->setEnabled(false);
    FBtnParticipant->setEnabled(false);
    FBtnParticipantClear->setEnabled(false);
  }
  else
  {
    FEdLaneNumber->setText(IntToStr(FLane.GetLaneNumber()));
    ShowParticipant();
  }
  // The club and comment are shown in both modes.
  ShowClub();
  FEdComment->setText(FLane.GetComment());
}

void TfrmProgramLane::ShowParticipant()
{
  // An ID of 0 or below shows an empty field without a query. Otherwise the text is "LastName,
  // FirstName", with a missing part left empty; a shooter without a first name shows "LastName, ".
  // A participant that no longer exists also shows empty.
  FEdParticipant->setText(
      FParticipantID <= 0
          ? QString()
          : LookUp(QStringLiteral("SELECT COALESCE(s.LastName, '') || ', ' || COALESCE(s.FirstName, '') AS "
                                  "Text FROM Participants p JOIN Shooters s ON (s.ShooterID = p.ShooterID) "
                                  "WHERE p.ParticipantID = :ParticipantID"),
                   QStringLiteral("ParticipantID"), FParticipantID));
}

void TfrmProgramLane::ShowClub()
{
  // The text is "ClubName - ClubCity". The " - " is always there, even when the city is empty.
  FEdClub->setText(FClubID <= 0 ? QString()
                                : LookUp(QStringLiteral("SELECT COALESCE(c.ClubName, '') || ' - ' || "
                                                        "COALESCE(c.ClubCity, '') AS Text FROM Clubs c WHERE "
                                                        "c.ClubID = :ClubID"),
                                         QStringLiteral("ClubID"), FClubID));
}

void TfrmProgramLane::ChooseParticipant()
{
  TParticipantBO participant;
  // The lane's club is passed so that the chooser's club field starts with that club; -1 asks for
  // no club. On cancel, or when no row is chosen, the pending IDs stay unchanged.
  if (!TfrmProgramParticipants::ExecuteSingle(participant, FClubID > 0 ? FClubID : -1))
    return;
  FParticipantID = participant.GetParticipantID();
  // The chosen participant's club replaces any club picked earlier in the dialog. A participant
  // without a club clears the club to 0.
  FClubID = participant.IsClubIDNull() ? 0 : participant.GetClubID();
  ShowParticipant();
  ShowClub();
}

void TfrmProgramLane::ClearParticipant()
{
  // Clearing the participant keeps the club.
  FParticipantID = 0;
  ShowParticipant();
}

void TfrmProgramLane::ChooseClub()
{
  TClubBO club;
  // The global ChooseClub is qualified with :: because the member of the same name would otherwise
  // hide it.
  if (!::ChooseClub(club))
    return;
  FClubID = club.GetClubID();
  ShowClub();
}

void TfrmProgramLane::ClearClub()
{
  FClubID = 0;
  ShowClub();
}

void TfrmProgramLane::btnOkClick()
{
  // In several mode this is skipped, so each lane keeps its own participant.
  if (!FSeveral)
  {
    if (FParticipantID > 0)
      FLane.SetParticipantID(FParticipantID);
    else
      FLane.ClearParticipantID();
  }
  // Zero or below is stored as null, never as 0.
  if (FClubID > 0)
    FLane.SetClubID(FClubID);
  else
    FLane.ClearClubID();
  // The comment is written in both modes. In several mode it is whatever the edit holds, which
  // started as the scratch lane's comment.
  FLane.SetComment(FEdComment->text());
  accept();
}
