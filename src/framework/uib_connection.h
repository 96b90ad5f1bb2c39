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

  // The attachment to the database.
  TFbAttachment &GetDatabase() const { return *FDatabase; }

  // The database name DoConnect opens, from the parameters as they are.
  QString ConnectionString() const;

private:
  std::unique_ptr<TFbAttachment> FDatabase;
};

// Registers the layer as "UIB"; the layer registry calls it when it is
// created.
void FwRegisterUIBLayer(TFwConnectionLayers &layers);
