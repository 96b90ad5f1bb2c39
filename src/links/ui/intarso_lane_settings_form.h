/*
 * Declares the modal dialog that edits one TIntarsoLaneSettings (its lane number, IP address and
 * port), reached through the static Execute. The lane being edited is an owned heap copy in FLane.
 * Lane() dereferences it, so FLane must be set whenever Lane() is called. The getters hand the
 * edit fields and buttons to outside code.
 */
#pragma once

#include <QDialog>

#include <memory>

class QLineEdit;
class QPushButton;
class TIntarsoLaneSettings;
class TVnFormStorage;

class TfrmIntarsoLaneSettings : public QDialog
{
  Q_OBJECT

public:
  explicit TfrmIntarsoLaneSettings(QWidget *parent = nullptr);
  ~TfrmIntarsoLaneSettings() override;
  static bool Execute(TIntarsoLaneSettings &lane);

  void SetLane(const TIntarsoLaneSettings &lane);
  const TIntarsoLaneSettings &Lane() const { return *FLane; }
  // Lane number and port must be whole numbers (the port 1 to 65535); else
  // a message and the dialog stays open.
  void btnOkClick();

  QLineEdit *edLaneNumber() const { return FEdLaneNumber; }
  QLineEdit *edIPAddress() const { return FEdIPAddress; }
  QLineEdit *edPort() const { return FEdPort; }
  QPushButton *btnOk() const { return FBtnOk; }
  QPushButton *btnCancel() const { return FBtnCancel; }

private:
  std::unique_ptr<TIntarsoLaneSettings> FLane;
  QLineEdit *FEdLaneNumber;
  QLineEdit *FEdIPAddress;
  QLineEdit *FEdPort;
  QPushButton *FBtnOk;
  QPushButton *FBtnCancel;
  TVnFormStorage *FFormStorage;
};
