#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class TPeriodTotalBO;

// The figures of a participant's previous period (total, average, number of
// rounds), typed by hand and stored with the participant's period totals.
class TfrmPeriodHistory : public QDialog
{
  Q_OBJECT

public:
  explicit TfrmPeriodHistory(TPeriodTotalBO &periodTotal, QWidget *parent = nullptr);

  // True when the user confirmed and the row was stored.
  static bool Execute(TPeriodTotalBO &periodTotal);

  // Writes the fields into the row and stores it; on an error the dialog
  // stays open and shows it.
  void btnOkClick();

  QLineEdit *edPreviousTotal() const { return FTotal; }
  QLineEdit *edPreviousAverage() const { return FAverage; }
  QLineEdit *edPreviousRounds() const { return FRounds; }
  QPushButton *btnOk() const { return FBtnOk; }

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  TPeriodTotalBO &FPeriodTotal;
  QLabel *FLblTotal;
  QLabel *FLblAverage;
  QLabel *FLblRounds;
  QLineEdit *FTotal;
  QLineEdit *FAverage;
  QLineEdit *FRounds;
  QPushButton *FBtnOk = nullptr;
};
