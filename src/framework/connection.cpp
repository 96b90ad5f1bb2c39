#include "framework/connection.h"

#include "framework/transaction.h"

#include <algorithm>

namespace
{

QStringView EntryName(const QString &entry)
{
  const qsizetype eq = entry.indexOf(u'=');
  return eq < 0 ? QStringView(entry) : QStringView(entry).left(eq);
}

} // namespace

TFwCustomConnection::TFwCustomConnection() = default;

TFwCustomConnection::~TFwCustomConnection()
{
  for (TFwCustomTransaction *transaction : FTransactions)
    transaction->FConnection = nullptr;
}

QString TFwCustomConnection::GetCharacterSet() const
{
  return GetParam(QStringLiteral("CharacterSet"));
}

QString TFwCustomConnection::GetParamsText() const
{
  return FParams.join(u';');
}

QString TFwCustomConnection::GetDatabaseName() const
{
  return GetParam(QStringLiteral("DatabaseName"));
}

bool TFwCustomConnection::GetConnected() const
{
  return FConnected;
}

int TFwCustomConnection::IndexOfParam(const QString &name) const
{
  for (int i = 0; i < FParams.size(); ++i)
  {
    if (EntryName(FParams.at(i)).compare(name, Qt::CaseInsensitive) == 0)
      return i;
  }
  return -1;
}

QString TFwCustomConnection::GetParam(const QString &name) const
{
  const int index = IndexOfParam(name);
  if (index < 0)
    return QString();
  const QString &entry = FParams.at(index);
  const qsizetype eq = entry.indexOf(u'=');
  return eq < 0 ? QString() : entry.mid(eq + 1);
}

QString TFwCustomConnection::GetPassword() const
{
  return FPassword;
}

QString TFwCustomConnection::GetRoleName() const
{
  return GetParam(QStringLiteral("RoleName"));
}

QString TFwCustomConnection::GetServerName() const
{
  return GetParam(QStringLiteral("ServerName"));
}

QString TFwCustomConnection::GetUserName() const
{
  return FUserName;
}

void TFwCustomConnection::SetCharacterSet(const QString &value)
{
  SetParam(QStringLiteral("CharacterSet"), value);
}

void TFwCustomConnection::SetParamsText(const QString &text)
{
  FParams.clear();
  QString entry;
  QChar quote;
  bool quoted = false;
  const qsizetype n = text.size();
  for (qsizetype i = 0; i < n; ++i)
  {
    const QChar c = text.at(i);
    if (quoted)
    {
      if (c == quote)
      {
        if (i + 1 < n && text.at(i + 1) == quote)
        {
          entry += c;
          ++i;
        }
        else
          quoted = false;
      }
      else
        entry += c;
    }
    else if (c == u'\'' || c == u'"')
    {
      quoted = true;
      quote = c;
    }
    else if (c == u';')
    {
      FParams.append(entry);
      entry.clear();
    }
    else
      entry += c;
  }
  if (!entry.isEmpty())
    FParams.append(entry);
}

void TFwCustomConnection::SetDatabaseName(const QString &value)
{
  SetParam(QStringLiteral("DatabaseName"), value);
}

void TFwCustomConnection::SetConnected(bool value)
{
  FConnected = value;
}

void TFwCustomConnection::SetParam(const QString &name, const QString &value)
{
  const int index = IndexOfParam(name);
  if (value.isEmpty())
  {
    if (index >= 0)
      FParams.removeAt(index);
    return;
  }
  const QString entry = name + u'=' + value;
  if (index >= 0)
    FParams[index] = entry;
  else
    FParams.append(entry);
}

void TFwCustomConnection::SetPassword(const QString &value)
{
  FPassword = value;
}

void TFwCustomConnection::SetRoleName(const QString &value)
{
  SetParam(QStringLiteral("RoleName"), value);
}

void TFwCustomConnection::SetServerName(const QString &value)
{
  SetParam(QStringLiteral("ServerName"), value);
}

void TFwCustomConnection::SetUserName(const QString &value)
{
  FUserName = value;
}

void TFwCustomConnection::Assign(const TFwCustomConnection &other)
{
  // The entries themselves, not their joined text: a value holding ';' or a
  // quote (a password may) would not survive the text's parsing.
  FParams = other.FParams;
}

bool TFwCustomConnection::Open()
{
  if (!GetConnected() && DoConnect())
  {
    SetConnected(true);
    const TFwCustomTransactions transactions = FTransactions;
    for (TFwCustomTransaction *transaction : transactions)
      transaction->NotifyConnected();
  }
  return GetConnected();
}

void TFwCustomConnection::RemoveParam(const QString &name)
{
  const int index = IndexOfParam(name);
  if (index >= 0)
    FParams.removeAt(index);
}

void TFwCustomConnection::Close()
{
  if (!GetConnected())
    return;
  const TFwCustomTransactions transactions = FTransactions;
  for (TFwCustomTransaction *transaction : transactions)
    transaction->NotifyDisconnected();
  if (DoDisconnect())
    SetConnected(false);
}

std::unique_ptr<TFwCustomTransaction> TFwCustomConnection::CreateTransaction()
{
  return DoCreateTransaction();
}

void TFwCustomConnection::RegisterTransaction(TFwCustomTransaction *transaction)
{
  FTransactions.push_back(transaction);
}

void TFwCustomConnection::UnregisterTransaction(TFwCustomTransaction *transaction)
{
  const auto it = std::find(FTransactions.begin(), FTransactions.end(), transaction);
  if (it != FTransactions.end())
    FTransactions.erase(it);
}
