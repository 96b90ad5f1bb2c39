#pragma once

// The Firebird connection layer, registered as "UIB". Its parameters are
// those of the Firebird client ("user_name", "password", "lc_ctype",
// "sql_role_name", "sql_dialect", ...) beside "DatabaseName" and
// "ServerName": a ServerName such as host/port makes the connection string
// host/port:path, an empty one opens the file with the embedded engine.

#include "framework/sql_connection.h"

#include <memory>

class TFbAttachment;
class TFwConnectionLayers;

class TFwUIBConnection : public TFwCustomSQLConnection
{
public:
  TFwUIBConnection();
  ~TFwUIBConnection() override;

  QString GetCharacterSet() const override;
  QString GetPassword() const override;
  QString GetRoleName() const override;
  QString GetUserName() const override;
  void SetCharacterSet(const QString &value) override;
  void SetPassword(const QString &value) override;
  void SetRoleName(const QString &value) override;
  void SetUserName(const QString &value) override;

  // Dialect from "sql_dialect" (3 when missing, not a number or outside 1
  // to 3); the database ServerName ":" DatabaseName, or DatabaseName alone;
  // every other entry goes to the client as a connection parameter. A
  // refused login or an unreachable database raises the client's error.
  bool DoConnect() override;
  bool DoDisconnect() override;
  std::unique_ptr<TFwCustomTransaction> DoCreateTransaction() override;

  // Not connected once the server connection broke (see ConnectionLost).
  bool GetConnected() const override;
  // Also releases a broken connection, which then stays closed.
  void Close() override;

  // The server became unreachable while connected: a call on the
  // attachment failed with a network-class error, or attaching again after
  // such a failure failed as well. The connection counts as closed, and a
  // transaction that starts attaches again (ReattachLost) once.
  bool ConnectionLost() const;
  // Releases the broken attachment (the transactions that were active lose
  // their work and are told) and opens the database again. A failure
  // raises the client's error with EFirebirdError::ConnectionLostText as
  // its first line, and the connection stays lost.
  void ReattachLost();

  // The attachment to the database.
  TFbAttachment &GetDatabase() const { return *FDatabase; }

  // The database name DoConnect opens, from the parameters as they are.
  QString ConnectionString() const;

private:
  void ReleaseLostAttachment();

  std::unique_ptr<TFbAttachment> FDatabase;
  bool FLost = false;
};

// Registers the layer as "UIB"; the layer registry calls it when it is
// created.
void FwRegisterUIBLayer(TFwConnectionLayers &layers);
