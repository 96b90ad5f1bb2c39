#pragma once

// The files of the live results web site: a local folder that the live
// export keeps up to date while a competition runs and that the upload
// sends to the web server. The static pages are copied once from the
// "Redist" folder; the generated files are small scripts of function calls
// (one per participant with the shots, one per result list, the list index,
// the zoom factors, the view switch and the final-picture counter), GIF
// pictures of the targets and a shot, and a JPEG of a final display.
//
// Only what changed is written, and every written file goes on the upload
// list. Files reach the folder through a temporary name that replaces the
// old file only when complete, so an upload never sends half a file.
// Everything runs on the main thread; every operation raises its errors.

#include "framework/number_format.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class TCompetitionBO;
class TCompetitionDisciplinesBO;
class TCompetitionResultList;
class TDisciplines;
class TFwCustomSQLConnection;
class TLongCompetitionSettings;
class TOpenMatchCompetitionSettings;
class TResultView;
class TTargets;

// The off-screen final display whose frames the site publishes. It renders
// on its own timer and calls the rendered callback after each frame.
class TLiveFinalPicture
{
public:
  virtual ~TLiveFinalPicture() = default;
  virtual QImage Picture() const = 0;
};
using TLiveFinalPictureFactory = std::function<std::unique_ptr<TLiveFinalPicture>(
    int finalDisplayID, int width, int height, std::function<void()> rendered)>;
// Filled at start-up by the finals windows' side; empty, final mode raises.
TLiveFinalPictureFactory &LiveFinalPictureFactory();

// The seed of the final-picture counter from a local date and time: every
// month counted as 31 days, every year as 372, so later seeds are larger.
int LiveUpdateIDSeed(const QDateTime &local);

class TLiveSiteFiles
{
public:
  enum TExportMode
  {
    emProgram = 1,
    emFinal = 2
  };

  // Reads the competition and its results through the connection.
  explicit TLiveSiteFiles(TFwCustomSQLConnection &connection);
  ~TLiveSiteFiles();
  TLiveSiteFiles(const TLiveSiteFiles &) = delete;
  TLiveSiteFiles &operator=(const TLiveSiteFiles &) = delete;

  // Inputs of the export window.
  int ExportMode = emProgram;
  const TResultView *ResultView = nullptr;
  int ProgramNumber = -1;
  QString HeaderText;
  int FinalDisplayID = -1;
  // "" or "i" + n + "/" for the n-th program instance on this computer.
  QString InstanceFolder;
  // The documents folder and the data root that holds "Redist" (both with
  // a trailing separator) and the output language's code.
  QString DocumentsFolder;
  QString DataFolder;
  QString LanguageCode;

  std::function<void(const QString &text)> OnLog;
  std::function<void(const QString &text)> OnStatus;

  // Takes the open competition's disciplines and settings again from the
  // competition cache and the master data from the master-data cache, so
  // that a competition opened since is the one published. Called at every
  // start.
  void LoadCompetition();
  // The same from the caller's copies (tests, a caller with its own).
  void LoadCompetition(const TCompetitionBO &competition, const TCompetitionDisciplinesBO &disciplines,
                       const TOpenMatchCompetitionSettings &settings,
                       const TLongCompetitionSettings &longSettings, const TDisciplines &masterDisciplines,
                       const TTargets &targets);

  // The next start queues unchanged files too and scans every total again.
  void Reset();
  // Ends a start: unchanged files are no longer queued.
  void FinishStart() { FUploadAll = false; }

  QString GetLiveFolder() const;
  void WriteTextIfChanged(const QString &text, const QString &fileName);
  void WriteStreamIfChanged(const QByteArray &bytes, const QString &fileName);
  static QString JsString(const QString &text);
  static QString JsValue(const QString &text);

  void CopyRedistFiles();
  void WriteTargetImages();
  void ScanChangedResults();
  void WriteResultLists();
  void WriteViewControl();
  void WriteFinalImage();
  // Releases the off-screen final display (program mode, closing).
  void ReleaseFinalMonitor();
  void OnFinalRendered() { FFinalPictureChanged = true; }
  // Copies a file unless the target exists.
  void CopyFileIfMissing(const QString &source, const QString &target);

  // How far before the previous scan's server time a scan looks again, so
  // that a total stamped before that time but committed after the scan read
  // its rows is still found.
  static constexpr int KScanMarginSeconds = 60;

  bool GetUploadAll() const { return FUploadAll; }
  TDateTime GetLastScan() const { return FLastScan; }
  void SetLastScan(TDateTime value) { FLastScan = value; }
  int GetChangedCount() const { return FChangedCount; }
  int GetListCount() const { return FListCount; }
  QStringList &UploadList() { return FUploadList; }
  int GetUpdateID() const { return FUpdateID; }
  void SetUpdateID(int value) { FUpdateID = value; }
  int GetViewModeWritten() const { return FViewModeWritten; }
  // Tests read the server's clock from here instead of CURRENT_TIMESTAMP.
  void SetServerClock(std::function<TDateTime()> clock) { FServerClock = std::move(clock); }

private:
  void Log(const QString &text) const;
  void Status(const QString &text) const;
  void Queue(const QString &fileName);
  void WriteResultList(int classID);
  void WriteFileAtomically(const QString &path, const QByteArray &bytes) const;

  TFwCustomSQLConnection &FConnection;
  std::unique_ptr<TCompetitionBO> FCompetition;
  std::unique_ptr<TCompetitionDisciplinesBO> FDisciplines;
  std::unique_ptr<TDisciplines> FMasterDisciplines;
  std::unique_ptr<TTargets> FTargets;
  std::unique_ptr<TCompetitionResultList> FBuilder;
  std::function<TDateTime()> FServerClock;

  bool FUploadAll = false;
  TDateTime FLastScan;
  int FChangedCount = 0;
  int FListCount = 0;
  QString FMonitorScript;
  QStringList FUploadList;
  int FImageWidth = 300;
  int FImageHeight = 300;
  int FViewModeWritten = 0;
  std::unique_ptr<TLiveFinalPicture> FFinalMonitor;
  bool FFinalPictureChanged = false;
  QByteArray FLastFinalPicture;
  int FUpdateID = 0;
};
