/*
 * Tests that WriteFileAtomically and TFwAtomicFile either replace a file whole or leave the former
 * one exactly as it was. Faults are forced in three ways: a missing folder, a folder standing
 * where the file should be, and a file size limit set with setrlimit. The failure handler Raise
 * throws the reported TFwFileWriteFailure inside a TRaised exception, so the test can read its
 * file name, step and reason. After each fault, the file's bytes and the folder's listing are
 * compared with those taken before the write.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <csignal>
#include <functional>
#include <optional>
#include <stdexcept>
#include <sys/resource.h>

#include "framework/atomic_file.h"
#include "framework/exceptions.h"

namespace
{
// Gives an empty array when the file cannot be opened, so a target that never existed reads the
// same before and after a failed write.
QByteArray ReadAll(const QString &fileName)
{
  QFile file(fileName);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// An ASSERT_ macro here returns only from this helper, not from the calling test.
void WriteOld(const QString &fileName, const QByteArray &bytes)
{
  QFile file(fileName);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  ASSERT_EQ(file.write(bytes), bytes.size());
}

// Files may grow to `limit` bytes while it lives: a write beyond it fails as
// on a full disk, also for root, who passes any folder permission.
class TFileSizeLimit
{
public:
  // SIGXFSZ is ignored before the limit is lowered because the default action of that signal ends
  // the process; once it is ignored, a write past the limit fails with an error instead. Only the
  // soft limit changes, and the hard limit stays, so the destructor can raise it again.
  explicit TFileSizeLimit(rlim_t limit)
  {
    FOldHandler = std::signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &FOld);
    rlimit limited = FOld;
    limited.rlim_cur = limit;
    setrlimit(RLIMIT_FSIZE, &limited);
  }
  // The former limit is restored before the former handler, so no write can meet the lowered limit
  // while the signal is back at its default action.
  ~TFileSizeLimit()
  {
    setrlimit(RLIMIT_FSIZE, &FOld);
    std::signal(SIGXFSZ, FOldHandler);
  }
  // A copy would restore the limit and the handler a second time when it is destroyed.
  TFileSizeLimit(const TFileSizeLimit &) = delete;
  TFileSizeLimit &operator=(const TFileSizeLimit &) = delete;

private:
  rlimit FOld{};
  void (*FOldHandler)(int) = SIG_DFL;
};

// Carries the failure out of the writer as an exception, so the test gets the exact structure the
// writer reported.
struct TRaised : std::runtime_error
{
  explicit TRaised(const TFwFileWriteFailure &failure) : std::runtime_error("write failed"), Failure(failure)
  {
  }
  TFwFileWriteFailure Failure;
};

// Throws from inside the writer's failure path, so the test's catch block receives the failure.
void Raise(const TFwFileWriteFailure &failure)
{
  throw TRaised(failure);
}
} // namespace

// Each fault reaches the caller's handler with the file name and the step,
// and leaves the former file whole and nothing else behind.
TEST(AtomicFile, AFailureLeavesTheFormerFileAndNoTemporaryFile)
{
  struct TCase
  {
    const char *Name;
    // The file the write goes to, below the folder.
    const char *Target;
    std::function<void(const QString &target)> Arrange;
    QByteArray Bytes;
    std::optional<rlim_t> SizeLimit;
    TFwFileWriteFailure::TStep Step;
  };
  // 64 KiB against a 4096-byte limit: the open succeeds but the write must fail, which makes the
  // step fwsWrite rather than fwsOpen.
  const QByteArray big(64 * 1024, 'x');
  const TCase cases[] = {
      {"folder missing", "missing/file.txt", {}, "new", std::nullopt, TFwFileWriteFailure::fwsOpen},
      {"target is a folder", "taken", [](const QString &target) { QDir().mkpath(target + "/inside"); }, "new",
       std::nullopt, TFwFileWriteFailure::fwsOpen},
      {"disk full while writing", "file.txt", [](const QString &target) { WriteOld(target, "old contents"); },
       big, 4096, TFwFileWriteFailure::fwsWrite},
  };
  for (const TCase &c : cases)
  {
    SCOPED_TRACE(c.Name);
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString target = folder.filePath(QString::fromLatin1(c.Target));
    // The "folder missing" case has no Arrange, so the empty function is skipped.
    if (c.Arrange)
      c.Arrange(target);
    const QByteArray before = ReadAll(target);
    // Taken before the write, so a temporary file left behind shows up as an extra entry.
    const QStringList entriesBefore = QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    std::optional<TFwFileWriteFailure> failure;
    {
      // The limit lives only inside this block and is lifted before the checks below read the
      // folder.
      std::optional<TFileSizeLimit> limit;
      if (c.SizeLimit)
        limit.emplace(*c.SizeLimit);
      try
      {
        WriteFileAtomically(target, c.Bytes, Raise);
      }
      catch (const TRaised &raised)
      {
        failure = raised.Failure;
      }
    }
    // With no value, the writer never called the handler, and the remaining checks would read an
    // empty optional.
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->FileName, target);
    EXPECT_EQ(failure->Step, c.Step);
    EXPECT_FALSE(failure->Reason.isEmpty());
    EXPECT_EQ(ReadAll(target), before);
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), entriesBefore);
  }
}

// A writer that streams into the file and fails half-way (a drawing error
// in a PDF) leaves the former file as it was.
TEST(AtomicFile, AnErrorBeforeTheCommitLeavesTheFormerFile)
{
  QTemporaryDir folder;
  const QString target = folder.filePath(QStringLiteral("list.pdf"));
  WriteOld(target, "old contents");
  // The Exception leaves the block before any commit, so the TFwAtomicFile is destroyed with half
  // its bytes written; the former contents must survive, and list.pdf must be the only file in the
  // folder.
  EXPECT_THROW(
      {
        TFwAtomicFile file(target, Raise);
        file.Open();
        file.Write("half of the new");
        throw Exception(QStringLiteral("drawing failed"));
      },
      Exception);
  EXPECT_EQ(ReadAll(target), QByteArray("old contents"));
  EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("list.pdf")});
}

TEST(AtomicFile, ACommittedFileReplacesTheFormerOneWithItsPermissions)
{
  QTemporaryDir folder;
  const QString target = folder.filePath(QStringLiteral("private.xml"));
  WriteOld(target, "old contents");
  TFwAtomicFileOptions options;
  options.Permissions = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
  WriteFileAtomically(target, "new", Raise, options);
  EXPECT_EQ(ReadAll(target), QByteArray("new"));
  // The group and other read bits must both be clear, so that masking them out leaves an empty
  // set.
  EXPECT_EQ(QFile::permissions(target) & (QFileDevice::ReadGroup | QFileDevice::ReadOther),
            QFileDevice::Permissions());
}
