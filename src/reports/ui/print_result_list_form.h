#pragma once

#include <QDialog>

#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TResultView;
class TResultViews;
class TVnFormStorage;

// Prints the result list of one of the open competition's result views,
// with page breaks per discipline type and per class and a footer text of
// the user's choice. The view may be edited for this print only. The
// choices are kept from one use to the next.
class TfrmPrintResultList : public QDialog
{
  Q_OBJECT

public:
  explicit TfrmPrintResultList(QWidget *parent = nullptr);
  ~TfrmPrintResultList() override;

  // Loads the views in one transaction, shows the dialog modally and keeps
  // the chosen view and the other choices when it closes. An error while
  // loading ends the run before the dialog shows.
  int Run();

  // The view of the selected item, or nullptr.
  TResultView *SelectedView() const;
  TResultViews &ResultViews() const { return *FResultViews; }

  void btnEditResultViewClick();
  void btnPrintClick();

  QComboBox *cbResultView() const { return FCbResultView; }
  QLabel *lblStatus() const { return FLblStatus; }
  QPushButton *btnPrint() const { return FBtnPrint; }
  QPushButton *btnClose() const { return FBtnClose; }

private:
  void LoadViews();
  void FillViews();
  void PrintSelectedView(TResultView &view);

  std::unique_ptr<TResultViews> FResultViews;
  QString FBusyText;
  QString FDoneText;
  bool FPrinting = false;

  QLabel *FLblResultView;
  QComboBox *FCbResultView;
  QPushButton *FBtnEditResultView;
  QGroupBox *FGbNewPageBy;
  QCheckBox *FCbNewPageByDisciplineType;
  QCheckBox *FCbNewPageByClass;
  QLabel *FLblFooterText;
  QLineEdit *FEdFooterText;
  QLabel *FLblStatus;
  QPushButton *FBtnPrint;
  QPushButton *FBtnClose;
  TVnFormStorage *FFormStorage;
};

// The main window's print of the result list: creates the dialog, runs it
// and frees it.
void ExecutePrintResultList();
