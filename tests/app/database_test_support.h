#pragma once

// Helpers of the tests that work on a database through the Firebird layer:
// a connection to a copy of the template database, recorded message boxes,
// a recording stand-in for the backup dialogs and the answering of a modal
// dialog once it shows.

#include <gtest/gtest.h>

#include <QApplication>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

#include "app/backup_restore_ui.h"
#include "app/message_boxes.h"
#include "framework/query.h"
#include "framework/sql_transaction.h"
#include "framework/uib_connection.h"
#include "support/qt_printers.h"
#include "support/template_database.h"
#include "support/test_env.h"

// Runs answer on the modal dialog of type T once it shows.
template <class T> void AnswerModal(std::function<void(T &)> answer, int attempts = 0)
{
  QTimer::singleShot(0, VinterTestScope(),
                     [answer, attempts]
                     {
                       auto *dialog = qobject_cast<T *>(QApplication::activeModalWidget());
                       if (!dialog)
                       {
                         if (attempts < 2000)
                           AnswerModal<T>(answer, attempts + 1);
                         return;
                       }
                       answer(*dialog);
                     });
}

// Records the message boxes shown while it lives; every box is answered OK.
class TMessageRecorder
{
public:
  TMessageRecorder()
      : FPrevious(SetMessageBoxHandler(
            [this](const TMessageBoxRequest &request)
            {
              Requests.push_back(request);
              return mrOk;
            }))
  {
  }
  ~TMessageRecorder() { SetMessageBoxHandler(FPrevious); }
  TMessageRecorder(const TMessageRecorder &) = delete;
  TMessageRecorder &operator=(const TMessageRecorder &) = delete;

  QStringList Texts() const
  {
    QStringList texts;
    for (const TMessageBoxRequest &request : Requests)
      texts << request.Text;
    return texts;
  }

  std::vector<TMessageBoxRequest> Requests;

private:
  TMessageBoxHandler FPrevious;
};

// Stands in for the file dialogs and the progress window: answers with set
// files and keeps what was asked and shown.
class TRecordingBackupUi : public TVnBackupRestoreUi
{
public:
  struct TWindow
  {
    QStringList Lines;
    bool Begun = false;
    bool Ended = false;
  };

  QString AskBackupFile(const QString &target) override
  {
    BackupOffers << target;
    return BackupAnswer;
  }
  QString AskRestoreFile(const QString &proposed) override
  {
    RestoreOffers << proposed;
    return RestoreAnswer;
  }
  std::unique_ptr<TVnBackupProgress> ShowProgress() override
  {
    Windows.push_back(std::make_shared<TWindow>());
    return std::make_unique<TProgress>(Windows.back());
  }
  void RepaintWindows() override {}
  bool AskQuestion(const QString &text) override
  {
    Questions << text;
    return QuestionAnswer;
  }
  void ShowConfirmation(const QString &text) override { Confirmations << text; }

  // All lines of all windows.
  QStringList AllLines() const
  {
    QStringList lines;
    for (const auto &window : Windows)
      lines << window->Lines;
    return lines;
  }

  QString BackupAnswer;
  QString RestoreAnswer;
  QStringList BackupOffers;
  QStringList RestoreOffers;
  bool QuestionAnswer = false;
  QStringList Questions;
  QStringList Confirmations;
  std::vector<std::shared_ptr<TWindow>> Windows;

private:
  class TProgress : public TVnBackupProgress
  {
  public:
    explicit TProgress(std::shared_ptr<TWindow> window) : FWindow(std::move(window)) {}
    void BeginProgress() override { FWindow->Begun = true; }
    void AddLine(const QString &line) override { FWindow->Lines << line; }
    void EndProgress() override { FWindow->Ended = true; }

  private:
    std::shared_ptr<TWindow> FWindow;
  };
};

// A connection through the Firebird layer to the database at path: embedded
// when server is empty, else on that server with its SYSDBA password.
inline std::unique_ptr<TFwUIBConnection>
MakeConnection(const QString &path, const QString &server = QString(), const QString &password = QString())
{
  auto connection = std::make_unique<TFwUIBConnection>();
  connection->SetUserName(QStringLiteral("SYSDBA"));
  connection->SetPassword(password);
  connection->SetCharacterSet(QStringLiteral("NONE"));
  connection->SetDatabaseName(path);
  connection->SetServerName(server);
  return connection;
}

// Runs a script in a transaction of its own and commits it.
inline void RunScript(TFwCustomSQLConnection &connection, const QString &script)
{
  const auto transaction = connection.CreateTransaction();
  transaction->Start();
  transaction->ExecuteScript(script);
  transaction->Commit();
}

// The first column of the first row of a query (a Null variant without a row).
inline QVariant QueryValue(TFwCustomSQLConnection &connection, const QString &sql)
{
  const auto transaction = connection.CreateTransaction();
  transaction->Start();
  const auto query = transaction->CreateQuery(sql);
  query->Open();
  const QVariant value = query->Eof() ? QVariant() : query->AsVariant(query->GetFieldName(0));
  query->Close();
  transaction->Commit();
  return value;
}
