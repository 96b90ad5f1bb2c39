#pragma once

#include <QDialog>

class QComboBox;
class QLineEdit;
class THistoryTotalBO;

// One year result: year, total and shot count.
class TfrmYearResult : public QDialog
{
  Q_OBJECT

public:
  explicit TfrmYearResult(THistoryTotalBO &historyTotal, QWidget *parent = nullptr);

  // Takes the fields into the row and stores it in a transaction of its own;
  // on an error the error is shown, nothing is stored and the dialog stays.
  void Confirm();

  QLineEdit *edYear() const { return FEdYear; }
  QLineEdit *edTotal() const { return FEdTotal; }
  QComboBox *cbShots() const { return FCbShots; }

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  THistoryTotalBO &FHistoryTotal;
  QLineEdit *FEdYear;
  QLineEdit *FEdTotal;
  QComboBox *FCbShots;
};

// True when the user confirmed and the row was stored.
bool EditYearResult(THistoryTotalBO &historyTotal);
