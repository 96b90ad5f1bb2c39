/*
 * Keeps the local live-site folder in step with the open competition by rebuilding generated files
 * and writing each one only when its content differs from the file already on disk.
 * LoadCompetition must run first: it copies the competition, its disciplines, the master
 * disciplines and the targets into objects this class owns, and builds the result-list builder on
 * top of them. After that, the write methods read the database and the copies, turn rows into
 * one-line script calls, and hand the text or bytes to WriteTextIfChanged or WriteStreamIfChanged.
 * Those helpers replace a changed file atomically and append its name to the upload list.
 * FUploadAll, set by Reset and cleared by FinishStart, also queues unchanged files, and FLastScan
 * carries the database time from one scan to the next.
 */
#include "exchange/live_site_files.h"

#include "app/folders.h"
#include "app/message_texts.h"
#include "exchange/gif_encoder.h"
#include "framework/atomic_file.h"
#include "framework/exceptions.h"
#include "framework/file_errors.h"
#include "framework/query.h"
#include "framework/sql_transaction.h"
#include "framework/transaction_scope.h"
#include "model/competition_bo.h"
#include "model/competition_discipline.h"
#include "model/competition_disciplines_bo.h"
#include "model/competition_management.h"
#include "model/discipline_bo.h"
#include "model/disciplines.h"
#include "model/long_competition_settings.h"
#include "model/open_match_competition_settings.h"
#include "model/result_view.h"
#include "model/result_view_bo.h"
#include "model/target.h"
#include "model/targets.h"
#include "model/vn_cache.h"
#include "model/vn_competition_cache.h"
#include "scoring/competition_result_list.h"
#include "scoring/draw_target.h"
#include "scoring/monitor_result_list.h"

#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QRegularExpression>
#include <QSet>

#include <array>

namespace
{

// Every generated line ends in CR LF, and files on disk are compared in this same form.
const QString KCrLf = QStringLiteral("\r\n");

// The database clock, rather than this computer's clock, supplies the next scan's lower bound, so
// the two clocks never have to agree.
const QString KServerTimeSQL = QStringLiteral("SELECT CURRENT_TIMESTAMP AS F1 FROM RDB$DATABASE ");

// Selects the totals with the given number that were stamped at or after :Modified, together with
// the display name, the club text and the category's shot layout. The club text gets " - city"
// only when a city is set. The "+ 0" on the join keys is the usual way of keeping the optimiser
// from using an index on those columns.
const QString KChangedTotalsSQL = QStringLiteral(
    "SELECT p.ParticipantID, t.TotalNumber, s.LastName || ', ' || s.FirstName AS ParticipantFullName, "
    "cl.ClubName || CASE WHEN cl.ClubCity <> '' THEN ' - ' || cl.ClubCity ELSE '' END AS ClubFullName, "
    "d.DisciplineID, d.TargetID, cd.MultiDiscipline, cat.PersonalShots, cat.SerieSize, cat.PersonalTenth "
    "FROM Participants p  JOIN Totals t ON (t.ParticipantID = p.ParticipantID and t.TotalNumber = "
    ":TotalNumber) JOIN Shooters s ON (s.ShooterID = p.ShooterID + 0)  JOIN CompetitionDisciplines cd ON "
    "(cd.CompetitionDisciplineID = p.CompetitionDisciplineID + 0)  JOIN Disciplines d ON (d.DisciplineID = "
    "cd.DisciplineID)  LEFT JOIN Clubs cl ON (cl.ClubID = p.ClubID)  LEFT JOIN "
    "SP_CompetitionShooterLicenses(p.CompetitionID, s.ShooterID) csl ON (1 = 1)  LEFT JOIN Classes cla ON "
    "(cla.ClassID = p.ClassID)  LEFT JOIN Categories cat ON (cat.CategoryID = cla.CategoryID) WHERE "
    "p.CompetitionID = :CompetitionID and  t.Modified >= :Modified");

// The match shots of one total, as a participant result holds them.
const QString KShotsSQL = QStringLiteral(
    "SELECT ShotNumber, Shot, XOffset, YOffset, InnerTen FROM Shots WHERE ParticipantID = :ParticipantID "
    "AND TotalNumber = :TotalNumber ORDER BY ShotNumber");

// The transparent colour of the shot pictures and the highlight colour.
const QColor KTransparentColor(16, 0, 16);
const QColor KHighlightColor(0, 255, 0);

// The text as lines, each ending in CR LF, the way the files are stored.
QString AsCrLfLines(const QString &text)
{
  // CR LF is listed first so it counts as one break, not two. For example, "a\nb\n" splits into
  // "a", "b" and "", the single empty last item is dropped, and the result is "a\r\nb\r\n". Empty
  // text gives one empty item, which is dropped, so it yields "".
  static const QRegularExpression breaks(QStringLiteral("\r\n|\r|\n"));
  QStringList lines = text.split(breaks);
  if (!lines.isEmpty() && lines.last().isEmpty())
    lines.removeLast();
  QString result;
  for (const QString &line : lines)
    result += line + KCrLf;
  return result;
}

// Passes the Latin-1 mask to FormatFloat, so the number's layout is whatever that routine makes of
// the mask.
QString Fixed(const char *mask, double value)
{
  return FormatFloat(QString::fromLatin1(mask), value);
}

// The monitor rows show numbers with the user's decimal separator; the
// site's scripts always use ".".
QString Dotted(const QString &text)
{
  // With "," as the user's separator, "9,5" becomes "9.5"; every occurrence of the separator is
  // replaced, not only the first.
  const QChar separator = UserDecimalSeparator();
  if (separator == u'.')
    return text;
  QString result = text;
  return result.replace(separator, u'.');
}

QImage NewPicture(int width, int height, const QColor &fill)
{
  // The format has no alpha channel, so GIF transparency comes from the fill colour that the
  // encoder is told to treat as transparent.
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(fill);
  return image;
}

} // namespace

TLiveFinalPictureFactory &LiveFinalPictureFactory()
{
  // A function-local static, created on first use and shared by every caller; it stays empty until
  // someone assigns it.
  static TLiveFinalPictureFactory factory;
  return factory;
}

int LiveUpdateIDSeed(const QDateTime &local)
{
  const QDate d = local.date();
  const QTime t = local.time();
  // Weights per unit: a second adds 1, a minute 60, an hour 3600, a day 86400, a month 2678400 (31
  // days) and a year 32140800 (372 days). Days and months count from zero, and the year is taken
  // modulo 100.
  return t.second() + t.minute() * 60 + t.hour() * 3600 + (d.day() - 1) * 86400 + (d.month() - 1) * 2678400 +
         (d.year() % 100) * 32140800;
}

// TDateTime counts days, so the first scan's lower bound starts 10500 days before now.
TLiveSiteFiles::TLiveSiteFiles(TFwCustomSQLConnection &connection)
    : FConnection(connection), FCompetition(std::make_unique<TCompetitionBO>()),
      FDisciplines(std::make_unique<TCompetitionDisciplinesBO>()),
      FMasterDisciplines(std::make_unique<TDisciplines>()), FTargets(std::make_unique<TTargets>()),
      FLastScan(Now() - 10500)
{
  // Seeding from the clock makes the counter written to finalupdate.js start from a time-based
  // value instead of zero.
  FUpdateID = LiveUpdateIDSeed(QDateTime::currentDateTime());
}

TLiveSiteFiles::~TLiveSiteFiles() = default;

void TLiveSiteFiles::LoadCompetition()
{
  // Copied under both caches' locks; the copies are ours until the next start.
  TVnCompetitionCache &cache = VnCompetitionCache();
  // Both locks are held until the function returns, so all six copies are taken from the same
  // state of the two caches.
  const TVnCacheLocker<TVnCompetitionCache> competitionLock(cache);
  TVnCache &master = VnCache();
  const TVnCacheLocker<TVnCache> masterLock(master);
  LoadCompetition(CompetitionManagement().GetCompetition(), cache.GetCompetitionDisciplines(),
                  cache.GetSettings(), cache.GetLongCompetitionSettings(), master.GetDisciplines(),
                  master.GetTargets());
}

void TLiveSiteFiles::LoadCompetition(const TCompetitionBO &competition,
                                     const TCompetitionDisciplinesBO &disciplines,
                                     const TOpenMatchCompetitionSettings &settings,
                                     const TLongCompetitionSettings &longSettings,
                                     const TDisciplines &masterDisciplines, const TTargets &targets)
{
  // Assign copies into the objects this class owns, so later changes in the caches do not reach an
  // export that is running.
  FCompetition->Assign(competition);
  FDisciplines->Assign(disciplines);
  FMasterDisciplines->Assign(masterDisciplines);
  FTargets->Assign(targets);
  // The builder keeps a reference to *FCompetition, so it is recreated after that object is
  // filled. LoadCompetitionSettings receives the caller's disciplines, not the copy.
  FBuilder = std::make_unique<TCompetitionResultList>(FConnection, *FCompetition);
  FBuilder->LoadCompetitionSettings(disciplines, settings, longSettings);
}

void TLiveSiteFiles::Reset()
{
  // Together these make the next run re-queue unchanged files and look 10500 days back for totals.
  FUploadAll = true;
  FLastScan = Now() - 10500;
}

void TLiveSiteFiles::Log(const QString &text) const
{
  if (OnLog)
    OnLog(text);
}

void TLiveSiteFiles::Status(const QString &text) const
{
  if (OnStatus)
    OnStatus(text);
}

void TLiveSiteFiles::Queue(const QString &fileName)
{
  FUploadList.append(fileName);
}

QString TLiveSiteFiles::GetLiveFolder() const
{
  // DocumentsFolder overrides the system folder; a separator is added when it lacks one.
  QString documents = DocumentsFolder.isEmpty() ? GetDocumentsFolder() : DocumentsFolder;
  if (!documents.endsWith(u'/'))
    documents += u'/';
  // The path is worked out afresh on every call, from the copied competition's title made fit for
  // a file name plus the instance subfolder, and mkpath creates any missing levels. Failure raises
  // a file-create error.
  const QString folder = documents + QStringLiteral("Export/") + MakeValidFileName(FCompetition->GetTitle()) +
                         QStringLiteral("/html/live/") + InstanceFolder;
  if (!QDir().mkpath(folder))
    RaiseFileCreateError(folder, QStringLiteral("Unable to create directory"));
  return folder;
}

// Adapts the framework's atomic writer so a failed write raises a file-create error carrying the
// file name and reason.
void TLiveSiteFiles::WriteFileAtomically(const QString &path, const QByteArray &bytes) const
{
  ::WriteFileAtomically(path, bytes,
                        [](const TFwFileWriteFailure &failure)
                        { RaiseFileCreateError(failure.FileName, failure.Reason); });
}

void TLiveSiteFiles::WriteTextIfChanged(const QString &text, const QString &fileName)
{
  // Empty text writes nothing and queues nothing.
  if (text.isEmpty())
    return;
  const QString path = GetLiveFolder() + fileName;
  // Both sides are normalised to CR LF, so an existing file that differs only in line endings
  // counts as unchanged.
  const QString lines = AsCrLfLines(text);
  QFile existing(path);
  if (existing.exists())
  {
    if (!existing.open(QIODevice::ReadOnly))
      RaiseFileOpenError(path, existing.errorString());
    const QString old = AsCrLfLines(QString::fromUtf8(existing.readAll()));
    existing.close();
    if (old == lines)
    {
      // An unchanged file is queued only while FUploadAll is set.
      if (FUploadAll)
        Queue(fileName);
      return;
    }
  }
  WriteFileAtomically(path, lines.toUtf8());
  Queue(fileName);
}

void TLiveSiteFiles::WriteStreamIfChanged(const QByteArray &bytes, const QString &fileName)
{
  const QString path = GetLiveFolder() + fileName;
  QFile existing(path);
  if (existing.exists())
  {
    // Comparing sizes first avoids reading the old file when the lengths already differ.
    bool same = existing.size() == bytes.size();
    if (same)
    {
      if (!existing.open(QIODevice::ReadOnly))
        RaiseFileOpenError(path, existing.errorString());
      same = existing.readAll() == bytes;
      existing.close();
    }
    if (same)
    {
      if (FUploadAll)
        Queue(fileName);
      return;
    }
  }
  WriteFileAtomically(path, bytes);
  Queue(fileName);
}

QString TLiveSiteFiles::JsString(const QString &text)
{
  // Names and clubs come from imported start lists and end up inside a
  // script of the public site: everything that could end the string, the
  // line or the script element is escaped.
  QString result;
  result.reserve(text.size() + 2);
  result += u'\'';
  for (const QChar c : text)
  {
    const char16_t u = c.unicode();
    switch (u)
    {
    case u'\\':
      result += QStringLiteral("\\\\");
      break;
    case u'\'':
      result += QStringLiteral("\\'");
      break;
    case u'"':
      result += QStringLiteral("\\\"");
      break;
    case u'\n':
      result += QStringLiteral("\\n");
      break;
    case u'\r':
      result += QStringLiteral("\\r");
      break;
    case u'<':
      result += QStringLiteral("\\x3C");
      break;
    default:
      if (u < 0x20 || u == 0x7F || u == 0x2028 || u == 0x2029)
        result += QStringLiteral("\\u%1").arg(static_cast<int>(u), 4, 16, QLatin1Char('0'));
      else
        result += c;
    }
  }
  result += u'\'';
  return result;
}

QString TLiveSiteFiles::JsValue(const QString &text)
{
  // Examples: "12" and "-3.5" go out bare, while "07", "1e3" and "+4" are quoted as strings; empty
  // text becomes ''.
  if (text.isEmpty())
    return QStringLiteral("''");
  // Only a plain number goes into the script as it is; a leading zero would
  // make an old-style octal literal of it.
  static const QRegularExpression number(QStringLiteral("^-?(0|[1-9][0-9]*)(\\.[0-9]+)?$"));
  if (number.match(text).hasMatch())
    return text;
  return JsString(text);
}

// The resources of a static library are registered on demand.
static void InitLiveSitePages()
{
  // Q_INIT_RESOURCE cannot be used inside a namespace, which is why this function sits outside the
  // anonymous one.
  Q_INIT_RESOURCE(live_site_pages);
}

void TLiveSiteFiles::CopyRedistFiles()
{
  // The search order is the language-specific Redist folder, then the generic one, then the copy
  // built into the program.
  QString root = DataFolder.isEmpty() ? GetProgramFolder() : DataFolder;
  if (!root.endsWith(u'/'))
    root += u'/';
  QString source = root + QStringLiteral("Redist/") + LanguageCode + QStringLiteral("/html/live");
  if (LanguageCode.isEmpty() || !QFileInfo(source).isDir())
    source = root + QStringLiteral("Redist/html/live");
  // Without the installed pages the folder would hold data that no page
  // shows: the copy built into the program stands in.
  if (!QFileInfo(source).isDir())
  {
    InitLiveSitePages();
    source = QStringLiteral(":/live-site");
  }
  Log(QStringLiteral("check files in Redist directory: ") + source);
  const QString live = GetLiveFolder();
  // Only plain files, hidden and system ones included, are copied, in name order; subfolders are
  // not copied.
  const QStringList names =
      QDir(source).entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
  for (const QString &name : names)
  {
    // Existing files are never overwritten, so local edits to the pages survive. Newly copied
    // files are always queued, and existing ones only while FUploadAll is set.
    if (!QFileInfo::exists(live + name))
    {
      Log(QStringLiteral("copy redist file \"") + name + u'"');
      CopyFileIfMissing(source + u'/' + name, live + name);
      Queue(name);
    }
    else if (FUploadAll)
      Queue(name);
  }
  Status(QStringLiteral("ready copying redist files"));
  Log(QStringLiteral("ready copying redist files"));
}

void TLiveSiteFiles::CopyFileIfMissing(const QString &source, const QString &target)
{
  if (QFileInfo::exists(target))
    return;
  QFile file(source);
  // An unreadable source raises an error; nothing is written.
  if (!file.open(QIODevice::ReadOnly))
    RaiseFileOpenError(source, file.errorString());
  WriteFileAtomically(target, file.readAll());
}

void TLiveSiteFiles::WriteTargetImages()
{
  const QString live = GetLiveFolder();
  QString multiplier;
  QSet<int> disciplinesDone;
  QSet<int> targetsDone;
  // A discipline used several times is handled once. Ring zoom pictures are made once per target,
  // and shot pictures once per discipline, since the calibre belongs to the discipline.
  for (int i = 0; i < FDisciplines->GetCount(); ++i)
  {
    const int disciplineID = FDisciplines->GetDiscipline(i)->GetDisciplineID();
    if (disciplinesDone.contains(disciplineID))
      continue;
    disciplinesDone.insert(disciplineID);
    TDiscipline *discipline = FMasterDisciplines->FindByDisciplineID(disciplineID);
    TTarget *target = discipline ? FTargets->FindByTargetID(discipline->GetTargetID()) : nullptr;
    if (!target)
      continue;
    const int targetID = target->GetTargetID();
    const auto draw = [&](const QString &name, const char *what, auto paint, bool transparent)
    {
      // Only a missing picture is drawn; an existing one is left as it is even when the target
      // data has changed since.
      if (QFileInfo::exists(live + name))
        return;
      Log(QStringLiteral("create %1 file \"").arg(QLatin1String(what)) + name + u'"');
      QImage image =
          NewPicture(FImageWidth, FImageHeight, transparent ? KTransparentColor : QColor(Qt::white));
      {
        // The painter is scoped so that painting has finished before the image is encoded.
        QPainter painter(&image);
        TDrawTarget drawer(target, &painter);
        drawer.Rect = TDrawRect{0, 0, FImageWidth, FImageHeight};
        paint(drawer);
      }
      WriteStreamIfChanged(transparent ? EncodeGif(image, KTransparentColor) : EncodeGif(image), name);
    };
    if (!targetsDone.contains(targetID))
    {
      targetsDone.insert(targetID);
      for (int r = 0; r < target->GetTargetRingCount(); ++r)
      {
        const TTargetRingBO *ring = target->GetTargetRing(r);
        const int number = ring->GetRingNumber();
        // A ring of zero width gets no multiplier line but still gets its picture. For example, a
        // 300-pixel image and a ring width of 15.5 give 300 / 15.5 = 19.3548 with the "#0.####"
        // mask.
        if (ring->GetRingWidth() != 0.0)
          multiplier += QStringLiteral("addMultiplier(%1,%2,").arg(targetID).arg(number) +
                        Fixed("#0.####", FImageWidth / ring->GetRingWidth()) + QStringLiteral(");") + KCrLf;
        draw(
            QStringLiteral("z%1t%2.gif").arg(number).arg(targetID), "target image",
            [number](TDrawTarget &drawer)
            {
              drawer.ZoomRing = number;
              drawer.DrawTarget();
            },
            false);
      }
    }
    // The discipline is non-null here, because the target could only be found through it.
    const double caliber = discipline->GetCaliberInMM();
    for (int r = 0; r < target->GetTargetRingCount(); ++r)
    {
      const int number = target->GetTargetRing(r)->GetRingNumber();
      for (const bool highlighted : {false, true})
      {
        // Produces one plain shot picture and one highlighted one per ring, for example
        // "z10s7.gif" and "z10s7h.gif".
        const QString name =
            QStringLiteral("z%1s%2%3.gif").arg(number).arg(disciplineID).arg(highlighted ? "h" : "");
        draw(
            name, highlighted ? "highlight shot image" : "shot image",
            [&](TDrawTarget &drawer)
            {
              drawer.ZoomRing = number;
              drawer.ShotDiameter = caliber;
              drawer.ShotColor = Qt::white;
              drawer.HighlightColor = KHighlightColor;
              drawer.SetShotStyle(0);
              drawer.DrawShot(highlighted, 0.0, 0.0);
            },
            true);
      }
    }
  }
  // When no ring has a width the text is empty, so no multiplier.js is written.
  WriteTextIfChanged(multiplier, QStringLiteral("multiplier.js"));
  Status(QStringLiteral("ready creating image files"));
}

void TLiveSiteFiles::ScanChangedResults()
{
  FChangedCount = 0;
  Log(QStringLiteral("create participant results"));
  // All reads share one transaction. An exception before Commit leaves FLastScan unchanged, so the
  // next run repeats the same range.
  TFwTransactionScope scope(FConnection);
  TDateTime serverTime = 0;
  if (FServerClock)
    serverTime = FServerClock();
  else
  {
    const std::unique_ptr<TFwQuery> clock = scope->CreateQuery(KServerTimeSQL);
    clock->Open();
    serverTime = clock->AsDateTime(QStringLiteral("F1"));
    clock->Close();
  }
  const std::unique_ptr<TFwQuery> totals = scope->CreateQuery(KChangedTotalsSQL);
  totals->SetParamAsInteger(QStringLiteral("CompetitionID"), FCompetition->GetCompetitionID());
  // The margin is converted to days: the scan goes back 60/86400 of a day before the previous
  // server time.
  totals->SetParamAsDateTime(QStringLiteral("Modified"), FLastScan - KScanMarginSeconds / 86400.0);
  totals->SetParamAsInteger(QStringLiteral("TotalNumber"), 0);
  // The shots query is prepared once and reopened for each participant with new parameters.
  const std::unique_ptr<TFwQuery> shots = scope->CreateQuery(KShotsSQL);
  totals->Open();
  while (!totals->Eof())
  {
    ++FChangedCount;
    const int participantID = totals->AsInteger(QStringLiteral("ParticipantID"));
    Log(QStringLiteral("create participant (%1) result").arg(participantID));
    // For example, 60 personal shots with MultiDiscipline 1 give 60 × 2 = 120 planned shots.
    const int plannedShots = totals->AsInteger(QStringLiteral("PersonalShots")) *
                             (totals->AsInteger(QStringLiteral("MultiDiscipline")) + 1);
    QString text = QStringLiteral("ip(%1,%2, %3,%4,")
                       .arg(totals->AsInteger(QStringLiteral("DisciplineID")))
                       .arg(totals->AsInteger(QStringLiteral("TargetID")))
                       .arg(plannedShots)
                       .arg(totals->AsInteger(QStringLiteral("SerieSize"))) +
                   JsString(totals->AsString(QStringLiteral("ParticipantFullName"))) + u',' +
                   JsString(totals->AsString(QStringLiteral("ClubFullName"))) + u',' +
                   QString::number(totals->AsInteger(QStringLiteral("PersonalTenth"))) + u')' + KCrLf;
    shots->SetParamAsInteger(QStringLiteral("ParticipantID"), participantID);
    shots->SetParamAsInteger(QStringLiteral("TotalNumber"), 0);
    shots->Open();
    while (!shots->Eof())
    {
      // When either offset is null, 9999,9999 is written in place of the pair.
      QString position = QStringLiteral(",9999,9999");
      if (!shots->IsNull(QStringLiteral("XOffset")) && !shots->IsNull(QStringLiteral("YOffset")))
        position = u',' + Fixed("#0.####", shots->AsFloat(QStringLiteral("XOffset"))) + u',' +
                   Fixed("#0.####", shots->AsFloat(QStringLiteral("YOffset")));
      // Each shot becomes a(number,score,x,y,innerTen), with the score at one decimal and the
      // inner-ten flag as 1 or 0.
      text += QStringLiteral("a(%1,").arg(shots->AsInteger(QStringLiteral("ShotNumber"))) +
              Fixed("#0.0", shots->AsFloat(QStringLiteral("Shot"))) + position +
              (shots->AsInteger(QStringLiteral("InnerTen")) != 0 ? QStringLiteral(",1)")
                                                                 : QStringLiteral(",0)")) +
              KCrLf;
      shots->Next();
    }
    shots->Close();
    // Each participant gets one p<ID>.js file; text that is unchanged is neither rewritten nor
    // queued, unless FUploadAll is set.
    WriteTextIfChanged(text, QStringLiteral("p%1.js").arg(participantID));
    totals->Next();
  }
  totals->Close();
  scope.Commit();
  // Only a scan that ended well moves on; a failed one is repeated whole.
  FLastScan = serverTime;
}

void TLiveSiteFiles::WriteResultLists()
{
  // List numbering and the monitor script restart on every call. A result view gives one list per
  // class; otherwise there is a single list with class -1.
  FListCount = 0;
  FMonitorScript = QStringLiteral("// Monitor script") + KCrLf;
  if (ResultView)
  {
    for (int i = 0; i < ResultView->GetResultViewClassCount(); ++i)
      WriteResultList(ResultView->GetResultViewClass(i)->GetClassID());
  }
  else
    WriteResultList(-1);
  WriteTextIfChanged(FMonitorScript, QStringLiteral("resultmonitor.js"));
}

void TLiveSiteFiles::WriteResultList(int classID)
{
  // FBuilder exists only after LoadCompetition has run.
  if (!FBuilder)
    throw Exception(GetMessageText(QStringLiteral("LiveSiteNoCompetition"),
                                   QStringLiteral("Er is geen wedstrijd geladen voor de live website.")));
  // For example, class 5 with program 2 gives "  (5 - 2)", and program 2 alone gives "  (2)".
  QString suffix;
  if (classID >= 1)
    suffix = QString::number(classID);
  if (ProgramNumber >= 1)
  {
    if (!suffix.isEmpty())
      suffix += QStringLiteral(" - ");
    suffix += QString::number(ProgramNumber);
  }
  if (!suffix.isEmpty())
    suffix = QStringLiteral("  (") + suffix + u')';
  Log(QStringLiteral("create resultlist %1").arg(FListCount + 1) + suffix);

  TMonitorResultList list;
  FBuilder->BuildMonitorPersonalList(list, classID, ProgramNumber);
  QString heading = HeaderText;
  // [D] and [C] are blanked for the list without a class, and [P] when the program number is -1.
  heading.replace(QStringLiteral("[D]"), classID == -1 ? QString() : list.DisciplineDescription);
  heading.replace(QStringLiteral("[C]"), classID == -1 ? QString() : list.Title);
  heading.replace(QStringLiteral("[P]"), ProgramNumber == -1 ? QString() : QString::number(ProgramNumber));
  // An empty list gets no number and no file, so the files written stay numbered ml1 to mlN
  // without gaps.
  if (list.GetCount() == 0)
    return;
  ++FListCount;
  QString text;
  for (int i = 0; i < list.GetCount(); ++i)
  {
    const TMonitorResultItem &row = *list.GetItem(i);
    std::array<QString, 7> series;
    // Index 0 is unused; series are numbered 1 to 6, as in row.Series.
    for (int s = 1; s <= 6; ++s)
      series[static_cast<size_t>(s)] = row.Series[static_cast<size_t>(s)];
    const int stages = row.Stages.GetCount();
    // When the first series is empty and there are at least two stages, the stage totals fill
    // series 1 and 2, and series 3 as well when there is a third stage.
    if (row.Series[1].isEmpty() && stages > 1)
    {
      series[1] = row.Stages.GetItem(0)->StageTotal;
      series[2] = row.Stages.GetItem(1)->StageTotal;
      if (stages > 2)
        series[3] = row.Stages.GetItem(2)->StageTotal;
    }
    QStringList seriesTexts;
    for (int s = 1; s <= 6; ++s)
      seriesTexts << JsString(Dotted(series[static_cast<size_t>(s)]));
    // Row i becomes a(rank,participant,lane,name,club,s1..s6,innerTens,sum,projected), with the
    // rank taken from the row's position in the list.
    text += QStringLiteral("a(%1,%2,").arg(i + 1).arg(row.ParticipantID) + JsValue(row.Lane) + u',' +
            JsString(row.Name) + u',' + JsString(row.ClubName) + u',' + seriesTexts.join(u',') + u',' +
            JsValue(Dotted(row.InnerTens)) + u',' + JsString(Dotted(row.SumText)) + u',' +
            JsString(Dotted(row.ProjectedTotal)) + u')' + KCrLf;
  }
  WriteTextIfChanged(text, QStringLiteral("ml%1.js").arg(FListCount));
  // The index line links list number N to its filled-in heading.
  FMonitorScript += QStringLiteral("rl(%1,").arg(FListCount) + JsString(heading) + u')' + KCrLf;
}

void TLiveSiteFiles::WriteViewControl()
{
  // The file is written only when the mode differs from the last one written; FViewModeWritten
  // starts at 0, so the first call always writes.
  if (ExportMode == FViewModeWritten)
    return;
  FViewModeWritten = ExportMode;
  const QString page =
      ExportMode == emFinal ? QStringLiteral("finalmonitor.html") : QStringLiteral("resultmonitor.html");
  WriteTextIfChanged(QStringLiteral("setViewControl(\"") + page + QStringLiteral("\");"),
                     QStringLiteral("viewcontrol.js"));
}

void TLiveSiteFiles::WriteFinalImage()
{
  if (!FFinalMonitor)
  {
    const TLiveFinalPictureFactory &factory = LiveFinalPictureFactory();
    if (!factory)
      throw Exception(QStringLiteral("The final display cannot be rendered off screen"));
    // The 800×600 display is created once and kept. Its callback sets FFinalPictureChanged after
    // each frame it renders.
    FFinalMonitor = factory(FinalDisplayID, 800, 600, [this] { OnFinalRendered(); });
  }
  if (FFinalPictureChanged)
  {
    const QImage picture = FFinalMonitor->Picture().copy();
    QByteArray bitmap;
    {
      QBuffer buffer(&bitmap);
      buffer.open(QIODevice::WriteOnly);
      // Comparing the uncompressed bitmap with the previous one skips frames that look identical,
      // so the JPEG is encoded and the counter raised only for a new picture.
      picture.save(&buffer, "BMP");
    }
    if (bitmap != FLastFinalPicture)
    {
      FLastFinalPicture = bitmap;
      QByteArray jpeg;
      {
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, "JPG", 60);
      }
      WriteStreamIfChanged(jpeg, QStringLiteral("final.jpg"));
      // The counter rises with every new picture, so finalupdate.js always carries a new number.
      ++FUpdateID;
      WriteTextIfChanged(QStringLiteral("setFinalUpdateID(%1);").arg(FUpdateID),
                         QStringLiteral("finalupdate.js"));
    }
  }
  // The flag is cleared even when the frame matched, so only the next render triggers another
  // comparison.
  FFinalPictureChanged = false;
}

void TLiveSiteFiles::ReleaseFinalMonitor()
{
  // The next WriteFinalImage asks the factory for a new display.
  FFinalMonitor.reset();
}
