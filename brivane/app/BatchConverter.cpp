/*
 * Converts a list of image files into one format through IImagingControl, handing the profile's
 * settings for that format to the control before each save. Run builds a Job per file with its
 * output path known in advance, then lets Schedule drive the jobs on the batch's thread.
 * StartFiles posts loads to free workers, Decide asks overwrite questions in list order and posts
 * each save to the worker whose control loaded that file, and TaskEnded moves jobs on as tasks
 * end. Results reach the observer in list order even when workers finish out of order, and a file
 * that shares a path with an unfinished earlier file waits for it.
 */
#include "app/BatchConverter.h"

#include "formats/OutputFormats.h"
#include "imaging/ImagingControl.h"
#include "imaging/SameFile.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <array>
#include <chrono>
#include <filesystem>
#include <limits>
#include <optional>
#include <string_view>

namespace {

using Conversion = void (IImagingControl::*)();

// Depth conversions by the profile's depth index; an index outside a table means "keep".
constexpr std::array kBmpDepths = {
    &IImagingControl::ConvertTo1Bpp,  &IImagingControl::ConvertTo4Bpp,  &IImagingControl::ConvertTo8Bpp,
    &IImagingControl::ConvertTo16Bpp, &IImagingControl::ConvertTo24Bpp, &IImagingControl::ConvertTo32Bpp,
};
// The TIFF table has 8-bit grey at index 3, so from index 4 on it diverges from BMP: index 4 is 16
// bpp here but 24 bpp there.
constexpr std::array kTiffDepths = {
    &IImagingControl::ConvertTo1Bpp,     &IImagingControl::ConvertTo4Bpp,  &IImagingControl::ConvertTo8Bpp,
    &IImagingControl::ConvertTo8BppGray, &IImagingControl::ConvertTo16Bpp,
};
// GIFMaxColorIndex 0 to 4 selects a palette size, for example 2 gives 64 colours.
constexpr std::array<short, 5> kGifPaletteSizes = {16, 32, 64, 128, 256};

constexpr int kTiffLzw = 0;

// Calls the member function at `index` on `control`; a negative or too large index calls nothing.
template <std::size_t N>
void ConvertByIndex(IImagingControl& control, const std::array<Conversion, N>& table, int index)
{
    if (index >= 0 && static_cast<std::size_t>(index) < N)
        (control.*table[static_cast<std::size_t>(index)])();
}

// The control's numeric properties are 16-bit; a larger stored value saturates instead of
// wrapping into a negative one.
short ToShort(int value)
{
    // For example, 70000 becomes 32767 and -40000 becomes -32768.
    return static_cast<short>(std::clamp<int>(value, std::numeric_limits<short>::min(),
                                              std::numeric_limits<short>::max()));
}

QString Text(const std::string& text) { return QString::fromStdString(text); }

void HandBmp(const ConversionProfile& p, IImagingControl& c)
{
    ConvertByIndex(c, kBmpDepths, p.BmpBppIndex);
    c.SetBmpDpiX(ToShort(p.BmpDPIX));
    c.SetBmpDpiY(ToShort(p.BmpDPIY));
}

void HandJpeg(const ConversionProfile& p, IImagingControl& c)
{
    c.SetJpegQuality(ToShort(p.JPEGQuality));
    c.SetKeepExif(p.KeepEXIF != 0);
}

void HandTiff(const ConversionProfile& p, IImagingControl& c)
{
    // The compression index is passed through without a range check.
    c.SetTiffCompression(p.TIFCompIndex);
    // The fax codings are bilevel and PackBits/none keep the source depth; only LZW takes a depth.
    if (p.TIFCompIndex == kTiffLzw)
        ConvertByIndex(c, kTiffDepths, p.TIFBppIndex);
}

void HandGif(const ConversionProfile& p, IImagingControl& c)
{
    // The transparent colour is widened to long, so it is not clamped like the 16-bit values.
    c.SetGifTransparentColor(static_cast<long>(p.GIFTranColor));
    c.SetGifQuantizer(ToShort(p.GIFQuanIndex));
    // An index outside the table leaves the control's own colour limit in place.
    if (p.GIFMaxColorIndex >= 0 && static_cast<std::size_t>(p.GIFMaxColorIndex) < kGifPaletteSizes.size())
        c.SetGifMaxColors(kGifPaletteSizes[static_cast<std::size_t>(p.GIFMaxColorIndex)]);
    c.SetGifErrorDiffusion(p.GIFErrorDiff != 0);
}

void Hand40BitPermissions(const ConversionProfile& p, IImagingControl& c)
{
    // The argument order must match the control's parameter order, since every flag is a bare
    // bool.
    c.SetPdf40BitPermissions(p.PDFA40EnablePrint != 0, p.PDFA40EnableEdit != 0, p.PDFA40EnableExtractor != 0,
                             p.PDFA40EnableAnno != 0);
}

void Hand128BitPermissions(const ConversionProfile& p, IImagingControl& c)
{
    c.SetPdf128BitPermissions(p.PDFA128EnablePrint != 0, p.PDFA128EnableHighPrint != 0, p.PDFA128EnableEdit != 0,
                              p.PDFA128EnableExtractor != 0, p.PDFA128EnableAnno != 0,
                              p.PDFA128EnableFillForm != 0, p.PDFA128EnableExtractText != 0,
                              p.PDFA128EnableAssDoc != 0);
}

// PDF security by OutputPDFAType: which passwords, then which permissions turn encryption on.
struct PdfSecurity {
    bool withPasswords;  // the profile's passwords; otherwise both empty
    void (*permissions)(const ConversionProfile&, IImagingControl&);
};
// By OutputPDFAType: 0 sets the passwords only, 1 and 2 add 40- or 128-bit permissions, and 3 and
// 4 set those permissions with both passwords empty.
constexpr std::array<PdfSecurity, 5> kPdfSecurity = {{
    {true, nullptr},
    {true, Hand40BitPermissions},
    {true, Hand128BitPermissions},
    {false, Hand40BitPermissions},
    {false, Hand128BitPermissions},
}};

// Document information is always set; security is applied only when PDF/A output is on and the
// type is 0 to 4, otherwise the passwords are left as the control has them.
void HandPdf(const ConversionProfile& p, IImagingControl& c)
{
    c.SetPdfTitle(Text(p.PDFTitle));
    c.SetPdfAuthor(Text(p.PDFAuthor));
    c.SetPdfCreator(Text(p.PDFCreator));
    c.SetPdfKeywords(Text(p.PDFKeyword));
    c.SetPdfProducer(Text(p.PDFProducer));
    c.SetPdfSubject(Text(p.PDFSubject));
    c.SetOutputPdfA(p.OutputPDFA != 0);
    if (p.OutputPDFA == 0 || p.OutputPDFAType < 0 ||
        static_cast<std::size_t>(p.OutputPDFAType) >= kPdfSecurity.size())
        return;
    const PdfSecurity& security = kPdfSecurity[static_cast<std::size_t>(p.OutputPDFAType)];
    if (security.withPasswords)
        c.SetPdfPasswords(Text(p.PDFAOwnerPassword), Text(p.PDFAUserPassword));
    else
        c.SetPdfPasswords(QString(), QString());
    if (security.permissions != nullptr)
        security.permissions(p, c);
}

struct FormatSettings {
    std::string_view format;
    void (*hand)(const ConversionProfile&, IImagingControl&);
};
// A format missing from this table, such as ico, gets no settings from the profile.
constexpr std::array<FormatSettings, 5> kFormatSettings = {{
    {"bmp", HandBmp},
    {"jpg", HandJpeg},
    {"tif", HandTiff},
    {"gif", HandGif},
    {"pdf", HandPdf},
}};

const QString kIco = QStringLiteral("ico");

}  // namespace

int BatchSummary::Failures() const
{
    return static_cast<int>(std::count_if(files.begin(), files.end(), [](const BatchFileResult& r) {
        return r.outcome == BatchFileResult::Outcome::Failed;
    }));
}

// Declined files count neither as saved nor as failed.
int BatchSummary::Saved() const
{
    return static_cast<int>(std::count_if(files.begin(), files.end(), [](const BatchFileResult& r) {
        return r.outcome == BatchFileResult::Outcome::Saved;
    }));
}

QString ReplacesSourceReason()
{
    return QStringLiteral("the output would replace the source file; set a prefix, a suffix or another output folder");
}

// Returns true at once for an existing folder; otherwise creates the whole chain and checks again,
// using the system's error text when there is one.
bool EnsureFolder(const QString& folder, QString& reason)
{
    std::error_code error;
    const std::filesystem::path path(QFile::encodeName(folder).toStdString());
    if (std::filesystem::is_directory(path, error))
        return true;
    std::filesystem::create_directories(path, error);
    if (!error && std::filesystem::is_directory(path, error))
        return true;
    // A file already standing at that path is no folder, whatever create_directories said.
    reason = error ? QString::fromLocal8Bit(error.message().c_str()) : QStringLiteral("a file of that name is in the way");
    return false;
}

// Strips only the last extension: "scan.v2.png" gives "scan.v2", and ".png" gives an empty base,
// leaving just prefix and suffix. An empty folder yields a path starting at "/".
QString OutputBase(const QString& folder, const QString& prefix, const QString& sourceName, const QString& suffix)
{
    const qsizetype dot = sourceName.lastIndexOf(QLatin1Char('.'));
    const QString base = dot < 0 ? sourceName : sourceName.left(dot);
    const QString separator = folder.endsWith(QLatin1Char('/')) ? QString() : QStringLiteral("/");
    return folder + separator + prefix + base + suffix;
}

QString OverwriteQuestion(const QString& outputPath)
{
    return QStringLiteral("Are you sure overwrite ") + outputPath + QStringLiteral(" ?");
}

QString FailureMessage(const BatchSummary& summary)
{
    // One failure gives "1 of N files failed:"; the list stops after kListedFailures names, and
    // the rest are counted in an "and K more" line.
    const int failures = summary.Failures();
    const int handled = static_cast<int>(summary.files.size());
    QString text = failures == 1 ? QStringLiteral("1 of %1 files failed:").arg(handled)
                                 : QStringLiteral("%1 of %2 files failed:").arg(failures).arg(handled);
    int listed = 0;
    for (const BatchFileResult& r : summary.files) {
        if (r.outcome != BatchFileResult::Outcome::Failed)
            continue;
        if (listed == kListedFailures)
            break;
        text += QLatin1Char('\n') + r.source + QStringLiteral(": ") + r.reason;
        ++listed;
    }
    if (failures > listed)
        text += QStringLiteral("\nand %1 more").arg(failures - listed);
    return text;
}

// Matches against the lower-cased format from the constructor; an unmatched format changes nothing
// on the control.
void HandOverSettings(const QString& format, const ConversionProfile& profile, IImagingControl& control)
{
    const QByteArray key = format.toLatin1();
    const std::string_view name(key.constData(), static_cast<std::size_t>(key.size()));
    for (const FormatSettings& entry : kFormatSettings) {
        if (entry.format == name) {
            entry.hand(profile, control);
            return;
        }
    }
}

// The entry is lower-cased once, so "JPG" matches "jpg" in kFormatSettings and also forms the
// output extension.
BatchConverter::BatchConverter(IImagingControl& control, const ConversionProfile& profile, QString outputFolder,
                               const QString& formatEntry)
    : control_(control), profile_(profile), folder_(std::move(outputFolder)), format_(formatEntry.toLower())
{
}

void BatchConverter::SetWorkers(int jobs, ControlFactory makeControl)
{
    // Fewer than one job counts as one; without a factory, Run works on control_ alone.
    jobs_ = std::max(1, jobs);
    makeControl_ = std::move(makeControl);
}

// One file of the list on its way through the batch.
struct BatchConverter::Job {
    // A job runs Waiting, Loading, Loaded, Saving, Done, but can go straight to Done from Waiting
    // (rejected before loading), from Loading (load failed) or from Loaded (declined).
    enum class Stage { Waiting, Loading, Loaded, Saving, Done };
    const FileEntry* file = nullptr;
    QString base;  // output path without its extension
    BatchFileResult result;
    Stage stage = Stage::Waiting;
    // Stays -1 for a job that never got a worker, which is why Finish is never called for such a
    // job.
    int worker = -1;
    // Written on the worker and read by TaskEnded only after the load task has ended.
    bool loaded = false;  // set by the load task

    void Fail(QString reason)
    {
        result.outcome = BatchFileResult::Outcome::Failed;
        result.reason = reason.isEmpty() ? QStringLiteral("unknown error") : std::move(reason);
    }
    // Whether this file and `other` read or write a common file, so that their order matters.
    bool SharesAFileWith(const Job& other) const
    {
        using brivane::IsSameFile;
        // Two jobs that only read the same source do not count, since sources are never compared
        // with each other.
        return IsSameFile(result.output, other.result.output) || IsSameFile(result.output, other.result.source) ||
               IsSameFile(result.source, other.result.output);
    }
};

// The batch's own thread: starts files on free workers, asks the questions and reports the
// files in list order, and waits for the workers in between.
class BatchConverter::Schedule {
public:
    Schedule(const BatchConverter& batch, std::vector<Job>& jobs, BatchWorkers& workers, IBatchObserver& observer)
        : batch_(batch), jobs_(jobs), workers_(workers), observer_(observer)
    {
        // Filled in reverse, so back() hands out worker 0 first.
        for (int w = workers.Count() - 1; w >= 0; --w)
            free_.push_back(w);
    }

    // Returns true when the batch was cancelled.
    bool Run(std::vector<BatchFileResult>& reported)
    {
        for (;;) {
            StartFiles();
            Decide();
            // Reports only a finished prefix of the list: if file 2 ends before file 1, it waits
            // until file 1 is done.
            for (; reported_ < started_ && jobs_[Index(reported_)].stage == Job::Stage::Done; ++reported_) {
                reported.push_back(jobs_[Index(reported_)].result);
                observer_.EndFile(reported.back());
            }
            // After a stop, files never begun are not reported, so summary.files can be shorter
            // than the count.
            if (reported_ == started_ && (stopped_ || started_ == Count()))
                return stopped_;
            // Stopping prevents new files from starting, but files already begun still go through
            // Decide and end normally.
            if (!stopped_ && !observer_.KeepWaiting())
                stopped_ = true;
            // Waits at most kPoll, so KeepWaiting is polled about every 40 ms even while no task
            // ends; the token is the job index given to Post.
            if (const std::optional<int> token = workers_.WaitEnded(kPoll))
                TaskEnded(*token);
        }
    }

private:
    // How long the batch waits for a worker before it lets the observer look at the window.
    static constexpr std::chrono::milliseconds kPoll{40};

    static std::size_t Index(int i) { return static_cast<std::size_t>(i); }
    int Count() const { return static_cast<int>(jobs_.size()); }

    void StartFiles()
    {
        // Begins files strictly in list order; a file that clashes with an unfinished earlier one
        // halts starting altogether, so no later file overtakes it.
        while (!stopped_ && started_ < Count() && !free_.empty()) {
            Job& job = jobs_[Index(started_)];
            for (int i = reported_; i < started_; ++i) {
                if (jobs_[Index(i)].stage != Job::Stage::Done && job.SharesAFileWith(jobs_[Index(i)]))
                    return;  // after that file has ended
            }
            // A refusal stops the batch before this file counts as started.
            if (!observer_.BeginFile(started_, Count(), job.file->name)) {
                stopped_ = true;
                return;
            }
            ++started_;
            // A file rejected here is Done without taking a worker, so the loop moves on to the
            // next file with the same free workers.
            if (!batch_.CheckBeforeLoading(job))
                continue;
            job.worker = free_.back();
            free_.pop_back();
            job.stage = Job::Stage::Loading;
            // Captures the job by reference; this holds because the jobs vector is never resized
            // while the schedule runs.
            workers_.Post(job.worker, [this, &job](IImagingControl& control) { batch_.Load(job, control); },
                          started_ - 1);
        }
    }

    // Questions are asked in list order, once a file is loaded: a file that cannot be read
    // fails before anyone is asked about it.
    void Decide()
    {
        for (; decided_ < started_; ++decided_) {
            Job& job = jobs_[Index(decided_)];
            // Stops at the first file still loading, so a question about a later file never comes
            // before one about an earlier file.
            if (job.stage == Job::Stage::Waiting || job.stage == Job::Stage::Loading)
                return;
            // Files already Done, whether rejected, failed or declined, are passed over.
            if (job.stage != Job::Stage::Loaded)
                continue;
            if (!MayWrite(job)) {
                job.result.outcome = BatchFileResult::Outcome::Declined;
                Finish(job);
                continue;
            }
            job.stage = Job::Stage::Saving;
            // The same worker is used because its control holds the loaded image.
            workers_.Post(job.worker, [this, &job](IImagingControl& control) { batch_.Save(job, control); },
                          decided_);
        }
    }

    bool MayWrite(const Job& job)
    {
        // Asks only when OverWrite is 1 and the output exists; any other setting writes without
        // asking.
        if (batch_.profile_.OverWrite != 1 || !QFileInfo::exists(job.result.output))
            return true;
        if (toAll_)
            return *toAll_;
        const OverwriteAnswer answer = observer_.ConfirmOverwrite(OverwriteQuestion(job.result.output));
        const bool yes = answer == OverwriteAnswer::Yes || answer == OverwriteAnswer::YesToAll;
        // Only the "to all" answers are remembered; a plain Yes or No asks again for the next
        // file.
        if (answer == OverwriteAnswer::YesToAll || answer == OverwriteAnswer::NoToAll)
            toAll_ = yes;
        return yes;
    }

    void TaskEnded(int index)
    {
        Job& job = jobs_[Index(index)];
        // A successful load keeps its worker for the save; a failed load or any ended save
        // finishes the job and frees the worker.
        if (job.stage == Job::Stage::Loading && job.loaded)
            job.stage = Job::Stage::Loaded;
        else
            Finish(job);
    }

    void Finish(Job& job)
    {
        job.stage = Job::Stage::Done;
        free_.push_back(job.worker);
    }

    const BatchConverter& batch_;
    std::vector<Job>& jobs_;
    BatchWorkers& workers_;
    IBatchObserver& observer_;
    std::vector<int> free_;  // idle workers
    int started_ = 0;   // files begun, from the first
    int decided_ = 0;   // files past their overwrite question
    int reported_ = 0;  // files whose end was reported
    bool stopped_ = false;
    std::optional<bool> toAll_;  // the answer "Yes to All" or "No to All" gave
};

BatchSummary BatchConverter::Run(const std::vector<FileEntry>& files, IBatchObserver& observer)
{
    BatchSummary summary;
    // The count is the full list, also when the batch is cancelled part way.
    summary.count = static_cast<int>(files.size());
    if (files.empty()) {
        observer.ShowMessage(BatchMessage::NoFiles, QStringLiteral("Please add image first"));
        return summary;
    }

    // The folder is created before any file is touched; an empty folder is not an error here, but
    // every file then fails in CheckBeforeLoading.
    if (!folder_.isEmpty()) {
        if (QString reason; !EnsureFolder(folder_, reason)) {
            summary.error = QStringLiteral("Cannot create the output folder %1: %2").arg(folder_, reason);
            observer.ShowMessage(BatchMessage::FolderError, summary.error);
            return summary;
        }
    }

    // All output paths exist before scheduling starts, so SharesAFileWith can compare any two
    // jobs.
    std::vector<Job> jobs(files.size());
    for (std::size_t i = 0; i < files.size(); ++i) {
        Job& job = jobs[i];
        job.file = &files[i];
        job.result.source = files[i].FullPath();
        job.base = OutputBase(folder_, Text(profile_.Prefix), files[i].name, Text(profile_.Suffix));
        job.result.output = job.base + QLatin1Char('.') + format_;
    }
    {
        // Gone before the end message: the workers' images are released by then.
        const auto workers = makeControl_ ? std::make_unique<BatchWorkers>(jobs_, makeControl_)
                                          : std::make_unique<BatchWorkers>(control_);
        summary.cancelled = Schedule(*this, jobs, *workers, observer).Run(summary.files);
    }

    if (summary.cancelled) {
        // The cancel message counts saved files against the whole list and appends the failure
        // list if there is one.
        QString text = QStringLiteral("Conversion cancelled: %1 of %2 files converted.").arg(summary.Saved()).arg(summary.count);
        if (summary.Failures() > 0)
            text += QLatin1Char('\n') + FailureMessage(summary);
        observer.ShowMessage(BatchMessage::Cancelled, text);
    } else if (summary.Failures() == 0) {
        observer.ShowMessage(BatchMessage::Completed, QStringLiteral("Save Completed"));
    } else {
        observer.ShowMessage(BatchMessage::Failures, FailureMessage(summary));
    }
    // After a cancel the user is still busy with the batch, not looking for its results.
    if (profile_.OpenFolder == 1 && !summary.cancelled)
        observer.OpenFolder(folder_);
    // Clears control_'s image by loading an empty name once the batch is over.
    control_.SetImageFile(QString());
    return summary;
}

// Checks run in order, so a missing folder is reported before the same-file test; a job rejected
// here is Done with no worker and never loaded.
bool BatchConverter::CheckBeforeLoading(Job& job) const
{
    // Without a folder the name would land in the file system's root.
    if (folder_.isEmpty())
        job.Fail(QStringLiteral("no output folder is set"));
    // Whatever the overwrite setting says: converting a file onto itself loses the original.
    else if (brivane::IsSameFile(job.result.source, job.result.output))
        job.Fail(ReplacesSourceReason());
    // Known without reading the source, so it is not read.
    else if (neverReplace_ && QFileInfo::exists(job.result.output))
        job.result.outcome = BatchFileResult::Outcome::Declined;
    else
        return true;
    job.stage = Job::Stage::Done;
    return false;
}

// On a worker thread.
void BatchConverter::Load(Job& job, IImagingControl& control) const
{
    try {
        // A load error is detected only through LastError, so the settings are handed over only
        // after the file has been read.
        control.SetImageFile(job.result.source);
        // A file that cannot be read fails here, before anyone is asked about overwriting for it.
        if (const QString loadError = control.LastError(); !loadError.isEmpty())
            return job.Fail(loadError);
        HandOverSettings(format_, profile_, control);
        job.loaded = true;
    } catch (const std::exception& e) {
        // Exceptions are caught so a worker task always ends with the job failed rather than
        // throwing.
        job.Fail(QString::fromLocal8Bit(e.what()));
    }
}

// On a worker thread, with the control that loaded the file.
void BatchConverter::Save(Job& job, IImagingControl& control) const
{
    try {
        short saved = 0;
        // Icons are always resized to a kIconSide square, whatever the profile's resize settings.
        if (format_ == kIco)
            saved = control.SaveResized(job.base, kIco, kIconSide, kIconSide);
        else if (profile_.ResizeKeepOrg == 1)
            saved = control.SaveImage(job.base, format_);
        else
            saved = control.SaveResized(job.base, format_, profile_.ResizeWidth, profile_.ResizeHeight);
        // Any value other than 1 counts as failure; if LastError is empty, Fail records "unknown
        // error".
        if (saved != 1)
            return job.Fail(control.LastError());
        job.result.outcome = BatchFileResult::Outcome::Saved;
    } catch (const std::exception& e) {
        job.Fail(QString::fromLocal8Bit(e.what()));
    }
}
