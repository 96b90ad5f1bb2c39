#include "framework/uib_connection.h"

#include "framework/connection_layers.h"
#include "framework/fb_attachment.h"
#include "framework/firebird_error.h"
#include "framework/uib_transaction.h"

namespace
{

const QString KDatabaseName = QStringLiteral("DatabaseName");
const QString KServerName = QStringLiteral("ServerName");
const QString KDialect = QStringLiteral("sql_dialect");

} // namespace

TFwUIBConnection::TFwUIBConnection() : FDatabase(std::make_unique<TFbAttachment>())
{
}

TFwUIBConnection::~TFwUIBConnection()
{
  try
  {
    Close();
  }
  catch (...)
  {
    // Going away: the attachment is released below whatever the server says.
  }
  // Statements first: they belong to the attachment.
  GetPool().Clear();
}

QString TFwUIBConnection::GetCharacterSet() const
{
  return GetParam(QStringLiteral("lc_ctype"));
}

QString TFwUIBConnection::GetPassword() const
{
  return GetParam(QStringLiteral("password"));
}

QString TFwUIBConnection::GetRoleName() const
{
  return GetParam(QStringLiteral("sql_role_name"));
}

QString TFwUIBConnection::GetUserName() const
{
  return GetParam(QStringLiteral("user_name"));
}

void TFwUIBConnection::SetCharacterSet(const QString &value)
{
  SetParam(QStringLiteral("lc_ctype"), value);
}

void TFwUIBConnection::SetPassword(const QString &value)
{
  SetParam(QStringLiteral("password"), value);
}

void TFwUIBConnection::SetRoleName(const QString &value)
{
  SetParam(QStringLiteral("sql_role_name"), value);
}

void TFwUIBConnection::SetUserName(const QString &value)
{
  SetParam(QStringLiteral("user_name"), value);
}

QString TFwUIBConnection::ConnectionString() const
{
  const QString server = GetServerName();
  return server.isEmpty() ? GetDatabaseName() : server + u':' + GetDatabaseName();
}

bool TFwUIBConnection::DoConnect()
{
  // A connection whose server went away still holds its dead attachment.
  if (FDatabase->Attached())
    ReleaseLostAttachment();
  bool ok = false;
  int dialect = GetParam(KDialect).trimmed().toInt(&ok);
  if (!ok || dialect < 1 || dialect > 3)
    dialect = 3;

  // Every entry but the first of each of these names goes to the client.
  QStringList entries = GetParams();
  for (const QString &name : {KDatabaseName, KServerName, KDialect})
  {
    for (qsizetype i = 0; i < entries.size(); ++i)
    {
      const QString &entry = entries.at(i);
      const qsizetype eq = entry.indexOf(u'=');
      if (QStringView(entry).left(eq < 0 ? entry.size() : eq).compare(name, Qt::CaseInsensitive) == 0)
      {
        entries.removeAt(i);
        break;
      }
    }
  }
  TFbParams params;
  for (const QString &entry : entries)
  {
    if (entry.isEmpty())
      continue;
    const qsizetype eq = entry.indexOf(u'=');
    if (eq < 0)
      params.append({entry, QString()});
    else
      params.append({entry.left(eq), entry.mid(eq + 1)});
  }
  params.append({KDialect, QString::number(dialect)});

  FDatabase->Attach(ConnectionString(), params);
  FLost = false;
  return FDatabase->Attached();
}

bool TFwUIBConnection::DoDisconnect()
{
  try
  {
    FDatabase->Detach();
  }
  catch (...)
  {
    // The attachment is released even when the server reports an error.
  }
  return !FDatabase->Attached();
}

bool TFwUIBConnection::GetConnected() const
{
  return TFwCustomSQLConnection::GetConnected() && !ConnectionLost();
}

void TFwUIBConnection::Close()
{
  if (ConnectionLost())
  {
    if (FDatabase->Attached())
      ReleaseLostAttachment();
    // Closed on purpose: nothing attaches again by itself.
    FLost = false;
    return;
  }
  TFwCustomSQLConnection::Close();
}

bool TFwUIBConnection::ConnectionLost() const
{
  return FLost || FDatabase->ConnectionLost();
}

void TFwUIBConnection::ReleaseLostAttachment()
{
  FLost = true;
  // The transactions first: what they did is gone with the server's
  // connection, and each must know that before its handles are released.
  const TFwCustomTransactions transactions = GetTransactions();
  for (TFwCustomTransaction *transaction : transactions)
  {
    if (auto *uib = dynamic_cast<TFwUIBTransaction *>(transaction))
      uib->NotifyConnectionLost();
  }
  try
  {
    FDatabase->Detach();
  }
  catch (...)
  {
    // The server cannot answer; the handles are released all the same.
  }
  SetConnected(false);
}

void TFwUIBConnection::ReattachLost()
{
  if (FDatabase->Attached())
    ReleaseLostAttachment();
  try
  {
    Open();
  }
  catch (const EFirebirdError &e)
  {
    FLost = true;
    throw EFirebirdError(EFirebirdError::ConnectionLostText() + QStringLiteral("\n-") + e.Message(),
                         e.Codes(), e.SqlState());
  }
}

std::unique_ptr<TFwCustomTransaction> TFwUIBConnection::DoCreateTransaction()
{
  return std::make_unique<TFwUIBTransaction>(this);
}

void FwRegisterUIBLayer(TFwConnectionLayers &layers)
{
  layers.RegisterLayer(QStringLiteral("UIB"), FwConnectionClassOf<TFwUIBConnection>());
}
