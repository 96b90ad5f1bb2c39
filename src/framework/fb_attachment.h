#pragma once

#include <QList>
#include <QPair>
#include <QString>

#include <memory>

class TFbTransaction;
class TFbStatement;

// Firebird connection parameters by their client names ("user_name",
// "password", "lc_ctype", "sql_role_name", "sql_dialect", "num_buffers", ...).
using TFbParams = QList<QPair<QString, QString>>;

// What a new database file gets.
struct TFbCreateOptions
{
  int PageSize = 8192;
  int Dialect = 3;
  QString DefaultCharacterSet = QStringLiteral("ISO8859_1");
};

// One attachment to a Firebird database through libfbclient: a local file
// path opens it with the embedded engine, "host/port:path" (or "host:path")
// reaches a server. Any number of transactions and statements may live on one
// attachment at the same time; detaching rolls back the transactions still
// active and releases every statement.
class TFbAttachment
{
public:
  TFbAttachment();
  ~TFbAttachment();
  TFbAttachment(const TFbAttachment &) = delete;
  TFbAttachment &operator=(const TFbAttachment &) = delete;

  // Attaches to database. An empty or "NONE" lc_ctype (and none at all)
  // makes UTF8 the connection character set, so the server transliterates to
  // and from the columns' character sets and refuses what they cannot hold.
  // Raises EFirebirdError with the server's message on failure.
  void Attach(const QString &database, const TFbParams &params = {});
  // Creates the database file (or server path) and stays attached to it.
  void Create(const QString &database, const TFbParams &params = {}, const TFbCreateOptions &options = {});
  // Rolls back active transactions, releases statements and detaches. Does
  // nothing when not attached; the handle is released even when the server
  // reports an error.
  void Detach();
  bool Attached() const;
  // Attached, but a call on it found the server unreachable (restarted,
  // stopped, network gone): the handle is dead, Detach only releases it.
  bool ConnectionLost() const;
  // Deletes the attached database (the file, or the server's file) and
  // detaches. Fails while other attachments use it; it stays attached then.
  void Drop();

  const QString &Database() const;
  // The character set text travels in on this connection ("UTF8", ...).
  QString CharacterSet() const;
  int CharacterSetId() const;
  int Dialect() const;

  // Runs one statement without parameters or result (DDL, SET GENERATOR, ...).
  void ExecuteImmediate(TFbTransaction &transaction, const QString &sql);

  // The composed connection string of a server entry ("host/port", may be
  // empty for local access) and a database path.
  static QString ConnectionString(const QString &server, const QString &database);
  // The connection character set an lc_ctype value stands for.
  static QString EffectiveCharacterSet(const QString &lcCtype);

  struct TImpl;
  TImpl *Impl() const { return FImpl.get(); }

private:
  std::unique_ptr<TImpl> FImpl;
};
