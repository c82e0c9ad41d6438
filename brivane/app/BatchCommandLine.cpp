/*
 * Turns the batch tool's arguments into BatchArguments or a single error message, and builds its
 * usage text and version line. ParseBatchArguments first makes one pass that sorts each argument
 * into a flag, an option with a value ("--name VALUE" or "--name=VALUE") or a file. It then checks
 * the collected values in a fixed order, so only the first problem is reported. It looks up the
 * format in kOutputFormats and makes the output folder and the files absolute. Help and version
 * skip every check after the pass.
 */
#include "app/BatchCommandLine.h"

#include "app/BrivaneVersion.h"
#include "formats/OutputFormats.h"

#include <QDir>
#include <QFileInfo>

namespace {

// The list's spelling of `typed`, compared without case; "" when it names no output format.
QString FindFormatEntry(const QString& typed)
{
    // Compares each table entry without case and returns the table's own spelling, so later code
    // always sees the listed form; callers treat the empty result as "no such format".
    for (const OutputFormatName& format : kOutputFormats) {
        const QString entry = QString::fromLatin1(format.entry.data(), static_cast<qsizetype>(format.entry.size()));
        if (entry.compare(typed, Qt::CaseInsensitive) == 0)
            return entry;
    }
    return {};
}

// A result with no arguments and the reason, which is the only way parsing fails.
BatchArgumentsResult Refuse(const QString& error) { return {std::nullopt, error}; }

}  // namespace

QString BatchUsage()
{
    // Fills %1 with the table's format names joined by ", " and %2 with kMaxJobs, so the usage
    // text follows the table.
    QStringList formats;
    for (const OutputFormatName& format : kOutputFormats)
        formats << QString::fromLatin1(format.format.data(), static_cast<qsizetype>(format.format.size()));
    return QStringLiteral(
               "Usage: brivane-batch --format FMT [--output DIR] [--profile FILE] [--yes | --no-clobber]\n"
               "                     [--jobs N] FILE...\n"
               "       brivane-batch --help | --version\n"
               "Converts each FILE into format FMT with the encoder settings of the profile.\n"
               "\n"
               "  --format FMT    one of: %1\n"
               "  --output DIR    folder for the converted files (default: the current folder)\n"
               "  --profile FILE  settings file (default: the one Brivane uses)\n"
               "  --yes           replace existing files when the profile asks before overwriting\n"
               "  --no-clobber    never replace an existing file\n"
               "  --jobs N        convert up to N files at once, 1 to %2 (default: one per processor)\n"
               "\n"
               "Prints \"ok OUTPUT\", \"skipped OUTPUT: exists\" or \"failed FILE: REASON\" per file, in the\n"
               "order of the files given.\n"
               "Exit status: 0 all converted, 1 some failed, 2 bad arguments.\n")
        .arg(formats.join(QStringLiteral(", ")))
        .arg(kMaxJobs);
}

QString BatchVersionLine() { return QStringLiteral("brivane-batch ") + QLatin1String(kBrivaneVersion); }

BatchArgumentsResult ParseBatchArguments(const QStringList& args)
{
    BatchArguments parsed;
    QString format;
    QString output;
    QString jobs;
    bool optionsEnded = false;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& arg = args[i];
        // After "--" every argument is a file, so a file named "-x" can be given there; a lone "-"
        // and any word without a leading dash are files anyway.
        if (optionsEnded || !arg.startsWith(QLatin1Char('-')) || arg == QLatin1String("-")) {
            parsed.files << arg;
            continue;
        }
        if (arg == QLatin1String("--")) {
            optionsEnded = true;
            continue;
        }
        if (arg == QLatin1String("--yes")) {
            parsed.overwrite = true;
            continue;
        }
        if (arg == QLatin1String("--no-clobber")) {
            parsed.noClobber = true;
            continue;
        }
        if (arg == QLatin1String("--help") || arg == QLatin1String("-h")) {
            parsed.help = true;
            continue;
        }
        if (arg == QLatin1String("--version")) {
            parsed.version = true;
            continue;
        }
        // Options with a value: "--name VALUE" or "--name=VALUE".
        const qsizetype equals = arg.indexOf(QLatin1Char('='));
        // Only the text before the first '=' names the option: "--format=pdf" gives "--format" and
        // the value "pdf".
        const QString name = equals < 0 ? arg : arg.left(equals);
        QString* target = name == QLatin1String("--format")    ? &format
                          : name == QLatin1String("--output")  ? &output
                          : name == QLatin1String("--profile") ? &parsed.profilePath
                          : name == QLatin1String("--jobs")    ? &jobs
                                                               : nullptr;
        // The flags above must match exactly, so "--yes=1" arrives here as "--yes" and is refused
        // as unknown.
        if (target == nullptr)
            return Refuse(QStringLiteral("unknown option %1").arg(arg));
        if (equals >= 0) {
            *target = arg.mid(equals + 1);
        } else {
            // The option takes the next argument whatever it looks like, so "--output --yes" sets
            // the output to "--yes".
            if (i + 1 >= args.size())
                return Refuse(QStringLiteral("%1 needs a value").arg(name));
            *target = args[++i];
        }
        // Catches "--format=" and an empty next argument; a repeated option keeps its last value.
        if (target->isEmpty())
            return Refuse(QStringLiteral("%1 needs a value").arg(name));
    }
    // Returns before the checks, so "--help" alone succeeds, though an unknown option or a missing
    // value in the same line has already refused.
    if (parsed.help || parsed.version)
        return {parsed, {}};

    if (format.isEmpty())
        return Refuse(QStringLiteral("--format is required"));
    if (parsed.overwrite && parsed.noClobber)
        return Refuse(QStringLiteral("--yes and --no-clobber contradict each other"));
    // Without --jobs, parsed.jobs keeps its initial value; "0", "abc" or anything above kMaxJobs
    // is refused, and the message quotes the typed text.
    if (!jobs.isEmpty()) {
        bool number = false;
        parsed.jobs = jobs.toInt(&number);
        if (!number || parsed.jobs < 1 || parsed.jobs > kMaxJobs)
            return Refuse(QStringLiteral("--jobs takes a number from 1 to %1, not %2").arg(kMaxJobs).arg(jobs));
    }
    parsed.formatEntry = FindFormatEntry(format);
    if (parsed.formatEntry.isEmpty())
        return Refuse(QStringLiteral("unknown format %1").arg(format));
    if (parsed.files.isEmpty())
        return Refuse(QStringLiteral("no files to convert"));
    // A profile path must name an existing file; without --profile the path stays empty.
    if (!parsed.profilePath.isEmpty() && !QFileInfo(parsed.profilePath).isFile())
        return Refuse(QStringLiteral("no profile at %1").arg(parsed.profilePath));

    // A relative --output is resolved against the current folder at parse time, and the folder
    // must already exist, since nothing here creates it.
    parsed.outputFolder = QDir(output.isEmpty() ? QDir::currentPath() : output).absolutePath();
    if (!QFileInfo(parsed.outputFolder).isDir())
        return Refuse(QStringLiteral("no folder at %1").arg(parsed.outputFolder));
    // Files become absolute against the current folder but are not checked for existence.
    for (QString& file : parsed.files)
        file = QFileInfo(file).absoluteFilePath();
    return {parsed, {}};
}
