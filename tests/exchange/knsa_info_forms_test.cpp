/*
 * Tests for two modal Qt dialogs that collect club and sender details for federation CSV exports,
 * plus the static date-text helper of one of them. Each dialog test queues an answer with
 * AnswerModal before calling the blocking static Ask. The queued callback then runs inside the
 * dialog's own event loop, fills fields by object name and presses a button. Edit and Press find
 * widgets by object name and record a failure when one is missing. PinnedLocale sets a Dutch
 * default locale for date texts and restores the previous default when it is destroyed.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include "exchange/ui/ask_for_knsa_csv_info_form.h"
#include "exchange/ui/ask_for_knsa_csv_uuf_info_form.h"
#include "framework/number_format.h"

namespace knsa_info_forms_test
{

namespace
{
// Answers the next modal dialog of that type as it shows.
template <class T> void AnswerModal(std::function<void(T &)> answer, int attempts = 0)
{
  // A zero-delay single shot runs once control returns to an event loop. Because Ask is called
  // after this is queued, the callback fires inside the dialog's modal loop.
  QTimer::singleShot(0, qApp,
                     [answer, attempts]
                     {
                       auto *dialog = qobject_cast<T *>(QApplication::activeModalWidget());
                       if (!dialog)
                       {
                         // If the dialog is not yet the active modal widget, the callback queues
                         // itself again. After 2000 retries it stops quietly, without recording a
                         // failure.
                         if (attempts < 2000)
                           AnswerModal<T>(answer, attempts + 1);
                         return;
                       }
                       answer(*dialog);
                     });
}

QLineEdit *Edit(QWidget &form, const char *name)
{
  auto *edit = form.findChild<QLineEdit *>(QString::fromLatin1(name));
  // A non-fatal check: the pointer is returned even when null, and the failure names the missing
  // field.
  EXPECT_NE(edit, nullptr) << name;
  return edit;
}

void Press(QWidget &form, const char *button)
{
  auto *b = form.findChild<QPushButton *>(QString::fromLatin1(button));
  // ASSERT in a void helper returns only from Press, not from the calling test.
  ASSERT_NE(b, nullptr) << button;
  b->click();
}

class PinnedLocale
{
public:
  // The expected date texts below, such as 07-03-2026, are written for this locale.
  PinnedLocale() { QLocale::setDefault(QLocale(QLocale::Dutch, QLocale::Netherlands)); }
  ~PinnedLocale() { QLocale::setDefault(FBefore); }

private:
  // It is default-constructed before the constructor body runs, so it holds the default locale
  // from before the change.
  QLocale FBefore;
};
} // namespace

TEST(AskForKnsaCsvUUFInfo, OneDayShowsOneDateALongerCompetitionBoth)
{
  const PinnedLocale locale;
  const TDateTime begin = EncodeDate(2026, 3, 7);
  // begin + 0.5 falls on the same calendar date, so only one date is shown. An end on a later date
  // gives "begin ... end".
  EXPECT_EQ(TfrmAskForKnsaCsvUUFInfo::CompetitionDateText(begin, begin + 0.5).toStdString(), "07-03-2026");
  EXPECT_EQ(TfrmAskForKnsaCsvUUFInfo::CompetitionDateText(begin, EncodeDate(2026, 3, 8)).toStdString(),
            "07-03-2026 ... 08-03-2026");
}

// Every field comes back also on Cancel; only OK answers true; the club
// licence and the sender come back in the next dialog of the same user.
TEST(AskForKnsaCsvUUFInfo, FieldsComeBackOnBothButtonsAndAreRemembered)
{
  const PinnedLocale locale;
  TKnsaCsvUUFInfo info;
  info.ClubName = QStringLiteral("SV Doel");
  info.ClubCity = QStringLiteral("Ede");
  info.CompetitionName = QStringLiteral("Clubkampioenschap");
  info.BeginDate = EncodeDate(2026, 3, 7);
  info.EndDate = EncodeDate(2026, 3, 8);
  // Cancel runs first and OK last, so the remembered values checked after the loop must come from
  // the OK run.
  for (const bool ok : {false, true})
  {
    SCOPED_TRACE(ok ? "OK" : "Cancel");
    // The suffix makes each run's values distinct, so the checks can tell which run a value came
    // from.
    const QString suffix = ok ? QStringLiteral("ok") : QStringLiteral("c");
    AnswerModal<TfrmAskForKnsaCsvUUFInfo>(
        [&](TfrmAskForKnsaCsvUUFInfo &form)
        {
          EXPECT_EQ(Edit(form, "edClubName")->text().toStdString(), "SV Doel");
          EXPECT_EQ(Edit(form, "edCompetitionDate")->text().toStdString(), "07-03-2026 ... 08-03-2026");
          EXPECT_TRUE(Edit(form, "edCompetitionName")->isReadOnly());
          EXPECT_EQ(Edit(form, "edClubLicense")->maxLength(), 8);
          EXPECT_EQ(Edit(form, "edSenderPhone")->maxLength(), 20);
          Edit(form, "edClubLicense")->setText(QStringLiteral("98765") + suffix);
          Edit(form, "edClubCity")->setText(QStringLiteral("Ede ") + suffix);
          Edit(form, "edSenderName")->setText(QStringLiteral("K. de Vries ") + suffix);
          Edit(form, "edSenderLicense")->setText(QStringLiteral("444") + suffix);
          Edit(form, "edSenderPhone")->setText(QStringLiteral("0318 ") + suffix);
          Edit(form, "edSenderEmail")->setText(QStringLiteral("k@doel.") + suffix);
          Press(form, ok ? "btnOk" : "btnCancel");
        });
    // Ask blocks until the queued answer presses a button. It returns true only for btnOk, yet
    // every field is copied back either way.
    EXPECT_EQ(TfrmAskForKnsaCsvUUFInfo::Ask(info), ok);
    EXPECT_EQ(info.ClubLicense, QStringLiteral("98765") + suffix);
    EXPECT_EQ(info.ClubCity, QStringLiteral("Ede ") + suffix);
    EXPECT_EQ(info.CompetitionDate.toStdString(), "07-03-2026 ... 08-03-2026");
    EXPECT_EQ(info.SenderName, QStringLiteral("K. de Vries ") + suffix);
    EXPECT_EQ(info.SenderLicense, QStringLiteral("444") + suffix);
    EXPECT_EQ(info.SenderPhone, QStringLiteral("0318 ") + suffix);
    EXPECT_EQ(info.SenderEmail, QStringLiteral("k@doel.") + suffix);
  }
  // A fresh form shows the licence and email from the last Ask, but an empty club city, so the
  // city is not remembered.
  TfrmAskForKnsaCsvUUFInfo again;
  EXPECT_EQ(Edit(again, "edClubLicense")->text().toStdString(), "98765ok");
  EXPECT_EQ(Edit(again, "edSenderEmail")->text().toStdString(), "k@doel.ok");
  EXPECT_EQ(Edit(again, "edClubCity")->text().toStdString(), "");
}

TEST(AskForKnsaCsvInfo, FieldsComeBackOnBothButtonsAndTheLicenceIsRemembered)
{
  TKnsaCsvInfo info;
  info.ClubName = QStringLiteral("SV Doel");
  info.Comment = {QStringLiteral("Regel 1"), QStringLiteral("Regel 2")};
  for (const bool ok : {false, true})
  {
    SCOPED_TRACE(ok ? "OK" : "Cancel");
    const QString licence = ok ? QStringLiteral("1234") : QStringLiteral("5678");
    AnswerModal<TfrmAskForKnsaCsvInfo>(
        [&](TfrmAskForKnsaCsvInfo &form)
        {
          auto *memo = form.findChild<QPlainTextEdit *>(QStringLiteral("memoComment"));
          ASSERT_NE(memo, nullptr);
          EXPECT_EQ(memo->toPlainText().toStdString(), "Regel 1\nRegel 2");
          Edit(form, "edClubLicense")->setText(licence);
          Edit(form, "edClubCity")->setText(QStringLiteral("Ede"));
          memo->setPlainText(QStringLiteral("Regel 1\nRegel 2\nRegel 3"));
          Press(form, ok ? "btnOk" : "btnCancel");
        });
    EXPECT_EQ(TfrmAskForKnsaCsvInfo::Ask(info), ok);
    EXPECT_EQ(info.ClubLicense, licence);
    EXPECT_EQ(info.ClubCity.toStdString(), "Ede");
    EXPECT_EQ(info.Comment.join(u'|').toStdString(), "Regel 1|Regel 2|Regel 3");
    // Resets the comment so the next run again starts from the two-line text the memo check
    // expects.
    info.Comment = {QStringLiteral("Regel 1"), QStringLiteral("Regel 2")};
  }
  TfrmAskForKnsaCsvInfo again;
  // The value is 1234, from the OK run, which was the last run.
  EXPECT_EQ(Edit(again, "edClubLicense")->text().toStdString(), "1234");
}

} // namespace knsa_info_forms_test
