// brivane-batch as a user runs it: its lines and its exit codes.
#include "profile/ConversionProfile.h"
#include "TestSupport.h"

#include <QDateTime>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The defaults, exit code -1 with empty output, are what a run that did not finish in time
// returns.
struct Run {
    int exitCode = -1;
    QString out;
    QString err;
};

// Starts the executable named by BRIVANE_BATCH with the given arguments and waits up to 60
// seconds. It returns the exit code and both output streams decoded as UTF-8.
Run Batch(const QStringList& args)
{
    QProcess process;
    process.start(QStringLiteral(BRIVANE_BATCH), args);
    if (!process.waitForFinished(60'000))
        return {};
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

}  // namespace

class BatchCliTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void badArgumentsExitTwo();
    void convertsAndPrintsOneLineAFile();
    void anyFailureExitsOne();
    void overwriteQuestionsAreNoUnlessYes();
    void anOutputOntoItsSourceFails();
    void noClobberNeverReplaces();

private:
    // Replaced in init before every test, so each test works in a fresh temporary directory; the
    // previous one is removed when its owner is destroyed.
    std::unique_ptr<QTemporaryDir> dir_;
    QString profile_;
    QString image_;
};

// The profile's p_ prefix keeps each output name apart from its source; OverWrite 1 makes the
// batch ask before replacing an existing file.
void BatchCliTest::init()
{
    dir_ = std::make_unique<QTemporaryDir>();
    profile_ = dir_->filePath("profile.ini");
    ConversionProfile p;
    p.Prefix = "p_";
    p.OverWrite = 1;
    QVERIFY(SaveProfile(p, profile_.toStdString()));
    image_ = test::MakeImage(dir_->filePath("a.png"));
}

void BatchCliTest::badArgumentsExitTwo()
{
    // Each set must be refused: no arguments, an unknown format, no input, a missing output folder
    // or profile, an unknown option, an option without its value, --yes together with
    // --no-clobber, and --jobs of 0, 65 or not a number.
    const QStringList bad[] = {
        {},
        {"--format", "xyz", image_},
        {"--format", "png"},
        {"--format", "png", "--output", dir_->filePath("missing"), image_},
        {"--format", "png", "--profile", dir_->filePath("missing.ini"), image_},
        {"--frobnicate", image_},
        {"--format"},
        {"--format", "png", "--yes", "--no-clobber", image_},
        {"--format", "png", "--jobs", "0", image_},
        {"--format", "png", "--jobs=65", image_},
        {"--format", "png", "--jobs", "two", image_},
    };
    for (const QStringList& args : bad) {
        const Run run = Batch(args);
        QCOMPARE(run.exitCode, 2);
        // A refusal names the program on stderr and prints nothing to stdout.
        QVERIFY2(run.err.startsWith("brivane-batch: "), qPrintable(args.join(' ')));
        QVERIFY(run.out.isEmpty());
    }
    QCOMPARE(Batch({"--help"}).exitCode, 0);
}

void BatchCliTest::convertsAndPrintsOneLineAFile()
{
    const QString b = test::MakeImage(dir_->filePath("b.bmp"));
    // The format is given as JPG in capitals and still yields .jpg files carrying the profile's
    // prefix, one ok line per input in input order.
    const Run run = Batch({"--format", "JPG", "--output", dir_->path(), "--profile", profile_, image_, b});
    QCOMPARE(run.exitCode, 0);
    const QString outA = dir_->filePath("p_a.jpg"), outB = dir_->filePath("p_b.jpg");
    QCOMPARE(run.out, "ok " + outA + "\nok " + outB + "\n");
    QCOMPARE(QImage(outA).size(), QSize(64, 48));
    QCOMPARE(QImage(outB).size(), QSize(64, 48));
}

void BatchCliTest::anyFailureExitsOne()
{
    const QString broken = test::MakeFile(QDir(dir_->path()), "broken.gif", 50);
    // A PNG whose header chunk fails its CRC: the libraries' own complaints stay off stderr.
    QFile png(image_);
    QVERIFY(png.open(QIODevice::ReadOnly));
    QByteArray bytes = png.readAll();
    // XOR with 0xff flips every bit of that byte, so the stored check value can no longer match.
    bytes[29] = static_cast<char>(bytes[29] ^ 0xff);
    const QString badCrc = dir_->filePath("crc.png");
    QFile out(badCrc);
    QVERIFY(out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size());
    out.close();
    // The good image comes after two broken ones, so the test shows that one failure does not stop
    // the batch and that lines keep the input order.
    const Run run = Batch({"--format", "png", "--output", dir_->path(), "--profile", profile_, broken, badCrc, image_});
    QCOMPARE(run.exitCode, 1);
    const QStringList lines = run.out.split('\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 3);
    QVERIFY2(lines[0].startsWith("failed " + broken + ": "), qPrintable(lines[0]));
    QVERIFY2(lines[1].startsWith("failed " + badCrc + ": "), qPrintable(lines[1]));
    QCOMPARE(lines[2], "ok " + dir_->filePath("p_a.png"));
    QCOMPARE(run.err, QString());
}

// Without --yes the overwrite question is answered No, so the 5-byte stale file survives and the
// run still exits 0.
void BatchCliTest::overwriteQuestionsAreNoUnlessYes()
{
    const QString out = dir_->filePath("p_a.png");
    QFile stale(out);
    QVERIFY(stale.open(QIODevice::WriteOnly));
    stale.write("stale");
    stale.close();
    const QStringList args{"--format", "png", "--output", dir_->path(), "--profile", profile_, image_};
    const Run kept = Batch(args);
    QCOMPARE(kept.exitCode, 0);  // declining is not failing
    QVERIFY(kept.out.startsWith("skipped " + out));
    QCOMPARE(QFileInfo(out).size(), 5);

    // Adding --yes to the same arguments replaces the stale file with a decodable image.
    const Run replaced = Batch(QStringList{"--yes"} + args);
    QCOMPARE(replaced.exitCode, 0);
    QCOMPARE(replaced.out, "ok " + out + "\n");
    QCOMPARE(QImage(out).size(), QSize(64, 48));
}

void BatchCliTest::anOutputOntoItsSourceFails()
{
    // The modification time is moved two days back so that any rewrite of the source would show,
    // even if it wrote identical bytes.
    const QDateTime old = QDateTime::currentDateTimeUtc().addDays(-2);
    {
        QFile f(image_);
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.setFileTime(old, QFileDevice::FileModificationTime));
    }
    const QByteArray before = test::ReadAll(image_);
    // With no prefix or suffix the output name equals the source. Under either OverWrite value,
    // even with --yes, the file must fail with the fixed message.
    for (const int overWrite : {0, 1}) {
        ConversionProfile p;  // no prefix or suffix
        p.OverWrite = overWrite;
        const QString profile = dir_->filePath(QStringLiteral("plain%1.ini").arg(overWrite));
        QVERIFY(SaveProfile(p, profile.toStdString()));
        const Run run = Batch({"--yes", "--format", "png", "--output", dir_->path(), "--profile", profile, image_});
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(run.out, "failed " + image_ +
                              ": the output would replace the source file; set a prefix, a suffix or another output folder\n");
    }
    QCOMPARE(test::ReadAll(image_), before);
    // lastModified reports local time, so the UTC stamp is converted before comparing.
    QCOMPARE(QFileInfo(image_).lastModified(), old.toLocalTime());
}

void BatchCliTest::noClobberNeverReplaces()
{
    ConversionProfile p;  // OverWrite 0: without the option the file would be replaced silently
    p.Prefix = "p_";
    QVERIFY(SaveProfile(p, profile_.toStdString()));
    const QString out = dir_->filePath("p_a.png");
    QFile stale(out);
    QVERIFY(stale.open(QIODevice::WriteOnly));
    stale.write("stale");
    stale.close();
    const QString b = test::MakeImage(dir_->filePath("b.png"));
    // p_a.png already exists and is skipped unchanged, while p_b.png is still written; a skip does
    // not change the exit code.
    const Run run = Batch({"--no-clobber", "--format", "png", "--output", dir_->path(), "--profile", profile_, image_, b});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out, "skipped " + out + ": exists\nok " + dir_->filePath("p_b.png") + "\n");
    QCOMPARE(test::ReadAll(out), QByteArray("stale"));
}

// Supplies main, which runs every private slot in turn with init called before each.
QTEST_MAIN(BatchCliTest)
#include "tst_batch_cli.moc"
