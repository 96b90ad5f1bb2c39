#pragma once

// A connection keeps the parameters of one database as name=value entries,
// opens and closes the database through its layer, creates the transactions
// that work on it and tells them when it opens or closes.
//
// The entries may hold the password in clear (the Firebird layer keeps it
// there): the parameters text is for the layer, never for a log or a
// message.

#include <QString>
#include <QStringList>

#include <memory>
#include <type_traits>
#include <typeinfo>
#include <vector>

class TFwCustomTransaction;

// The live transactions of a connection (not owned).
using TFwCustomTransactions = std::vector<TFwCustomTransaction *>;

class TFwCustomConnection
{
public:
  // No parameters, not connected, no transactions.
  TFwCustomConnection();
  // Transactions still alive lose their connection.
  virtual ~TFwCustomConnection();
  TFwCustomConnection(const TFwCustomConnection &) = delete;
  TFwCustomConnection &operator=(const TFwCustomConnection &) = delete;

  // Parameter "CharacterSet".
  virtual QString GetCharacterSet() const;
  // All entries joined with ";".
  virtual QString GetParamsText() const;
  // Parameter "DatabaseName".
  virtual QString GetDatabaseName() const;
  virtual bool GetConnected() const;
  // The value of the entry whose name matches without regard to case;
  // empty when there is none.
  virtual QString GetParam(const QString &name) const;
  virtual QString GetPassword() const;
  // Parameter "RoleName".
  virtual QString GetRoleName() const;
  // Parameter "ServerName".
  virtual QString GetServerName() const;
  virtual QString GetUserName() const;
  virtual void SetCharacterSet(const QString &value);
  // Replaces all entries by those of the text: entries end at ';', and a
  // part in single or double quotes may hold ';' and the other quote (the
  // quote itself doubled), so a=1;b='x;y' holds a=1 and b=x;y.
  virtual void SetParamsText(const QString &text);
  virtual void SetDatabaseName(const QString &value);
  virtual void SetConnected(bool value);
  // Replaces the value of the entry of that name or appends name=value; an
  // empty value removes the entry.
  virtual void SetParam(const QString &name, const QString &value);
  virtual void SetPassword(const QString &value);
  virtual void SetRoleName(const QString &value);
  virtual void SetServerName(const QString &value);
  virtual void SetUserName(const QString &value);

  // The layer's work: open the database (true when connected), close it
  // (true when closed), make a transaction of the layer.
  virtual bool DoConnect() = 0;
  virtual bool DoDisconnect() = 0;
  virtual std::unique_ptr<TFwCustomTransaction> DoCreateTransaction() = 0;

  // Takes the other connection's parameters.
  virtual void Assign(const TFwCustomConnection &other);
  // When not connected and DoConnect succeeds: connected, and every
  // transaction is told. Returns whether connected. A refused connection
  // raises the layer's error.
  virtual bool Open();
  // Deletes the entry of that name, when present.
  virtual void RemoveParam(const QString &name);
  // When connected: every transaction is told, then the database closes.
  virtual void Close();
  // A new transaction of the layer; the caller frees it.
  std::unique_ptr<TFwCustomTransaction> CreateTransaction();

  const QStringList &GetParams() const { return FParams; }
  const TFwCustomTransactions &GetTransactions() const { return FTransactions; }

private:
  friend class TFwCustomTransaction;
  void RegisterTransaction(TFwCustomTransaction *transaction);
  void UnregisterTransaction(TFwCustomTransaction *transaction);
  int IndexOfParam(const QString &name) const;

  QStringList FParams;
  bool FConnected = false;
  QString FUserName;
  QString FPassword;
  TFwCustomTransactions FTransactions;
};

// The class of a connection as a value: the layer registry creates
// connections of a registered layer through it.
struct TFwConnectionClass
{
  std::unique_ptr<TFwCustomConnection> (*Create)();
  const std::type_info *Type;
};

template <class T> const TFwConnectionClass *FwConnectionClassOf()
{
  static_assert(std::is_base_of_v<TFwCustomConnection, T>);
  static const TFwConnectionClass cls{
      []() -> std::unique_ptr<TFwCustomConnection> { return std::make_unique<T>(); }, &typeid(T)};
  return &cls;
}
