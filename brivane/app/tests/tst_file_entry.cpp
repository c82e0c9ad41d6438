// What one row shows for a file, and which files the list takes.
#include "app/FileEntry.h"
#include "app/ImageExtensions.h"
#include "TestSupport.h"

#include <QTemporaryDir>
#include <QtTest>

// Qt Test cases for FormatSizeText, MakeFileEntry and the image extension list; QTEST_MAIN runs
// each private slot as one test case, in the order declared.
class TestFileEntry : public QObject {
    Q_OBJECT
private slots:
    // Sizes below 1048576 bytes show as rounded whole kilobytes, so 1048575 / 1024 = 1023.999
    // reads 1024KB and not 1.00MB. From 1048576 on, the text is megabytes with two decimals:
    // 1572864 / 1048576 = 1.50.
    void sizeTextAtTheBoundaries()
    {
        QCOMPARE(FormatSizeText(0), QStringLiteral("0KB"));
        QCOMPARE(FormatSizeText(15 * 1024), QStringLiteral("15KB"));
        QCOMPARE(FormatSizeText(1048575), QStringLiteral("1024KB"));
        QCOMPARE(FormatSizeText(1048576), QStringLiteral("1.00MB"));
        QCOMPARE(FormatSizeText(1572864), QStringLiteral("1.50MB"));
        // Beyond 4 GiB the whole size counts, not its low 32 bits.
        QCOMPARE(FormatSizeText(5ull << 30), QStringLiteral("5120.00MB"));
    }

    // The format is the upper-cased text after the last dot, so photo.final.wbmp gives WBMP and
    // huge.Tiff gives TIFF. The folder keeps its trailing slash, which is why FullPath equals the
    // path given.
    void entryOfAFileOnDisk()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // 1048575 bytes is one byte under a megabyte, the same boundary as in
        // sizeTextAtTheBoundaries, now measured from a real file.
        const QString path = test::MakeFile(QDir(dir.path()), QStringLiteral("photo.final.wbmp"), 1048575);
        const FileEntry entry = MakeFileEntry(path);
        QCOMPARE(entry.name, QStringLiteral("photo.final.wbmp"));
        QCOMPARE(entry.folder, dir.path() + QLatin1Char('/'));
        QCOMPARE(entry.FullPath(), path);
        QCOMPARE(entry.format, QStringLiteral("WBMP"));
        QCOMPARE(entry.size, QStringLiteral("1024KB"));

        // (4 << 30) + 1048576 bytes is 4097 MiB. Its low 32 bits alone are 1048576, which would
        // show as 1.00MB, so this size catches a size held in 32 bits.
        const QString big = test::MakeFile(QDir(dir.path()), QStringLiteral("huge.Tiff"), (4ll << 30) + 1048576);
        const FileEntry huge = MakeFileEntry(big);
        QCOMPARE(huge.size, QStringLiteral("4097.00MB"));
        QCOMPARE(huge.format, QStringLiteral("TIFF"));
    }

    // A path that cannot be measured, whether missing or a directory, still yields an entry with
    // size 0KB. The extension is looked for only in the part after the last slash.
    void entriesThatCannotBeMeasured()
    {
        const FileEntry missing = MakeFileEntry(QStringLiteral("/no/such.dir/picture"));
        QCOMPARE(missing.size, QStringLiteral("0KB"));
        QCOMPARE(missing.format, QString());  // the dot in the folder does not count
        QCOMPARE(missing.folder, QStringLiteral("/no/such.dir/"));
        QCOMPARE(missing.name, QStringLiteral("picture"));

        QTemporaryDir dir;
        const FileEntry folder = MakeFileEntry(dir.path());
        QCOMPARE(folder.size, QStringLiteral("0KB"));

        // With no slash in the path the folder is empty and the whole path is the name.
        const FileEntry bare = MakeFileEntry(QStringLiteral("x.jpg"));
        QCOMPARE(bare.folder, QString());
        QCOMPARE(bare.name, QStringLiteral("x.jpg"));
    }

    // The filter string, ImageExtensions and HasImageExtension must agree on the same extensions,
    // and HasImageExtension must match them in either case.
    void extensionsTakenByTheList()
    {
        const QString filter = ImageFileFilter();
        QVERIFY(filter.startsWith(QStringLiteral("All support Image files (")));
        QVERIFY(filter.endsWith(QLatin1Char(')')));
        // The original extensions first, in their order; then phone, web and camera raw formats.
        constexpr std::string_view kOriginal[] = {"pdf", "psd", "mng", "jng", "cr2", "nef", "crw", "j2k",
                                                  "j2c", "jpg", "pcx", "wmf", "wbmp", "bmp", "tif", "tga",
                                                  "gif", "pgx", "pnm", "png", "ico", "ras", "jpeg", "tiff"};
        const auto listed = ImageExtensions();
        // std::equal checks only that the list starts with the 24 entries of kOriginal; later
        // entries are checked through the filter below.
        QVERIFY(std::equal(std::begin(kOriginal), std::end(kOriginal), listed.begin()));
        QStringList all;
        for (std::string_view ext : kOriginal)
            all << QString::fromLatin1(ext.data(), static_cast<qsizetype>(ext.size()));
        for (const char* ext : {"heic", "heif", "hif", "avif", "webp", "dng", "cr3", "arw", "orf", "rw2", "raf", "pef",
                                "srw", "nrw", "sr2", "erf", "kdc", "mrw", "3fr", "iiq", "rwl", "x3f"})
            all << QLatin1String(ext);
        for (const QString& ext : all) {
            const QString pattern = QStringLiteral("*.%1").arg(ext);
            // The pattern must be followed by a space or by the closing parenthesis. Otherwise
            // *.tif would be found inside *.tiff and could pass while missing.
            QVERIFY2(filter.contains(pattern + QLatin1Char(' ')) || filter.contains(pattern + QLatin1Char(')')),
                     qPrintable(ext));
            QVERIFY2(HasImageExtension(QStringLiteral("a.") + ext), qPrintable(ext));
            QVERIFY2(HasImageExtension(QStringLiteral("A.") + ext.toUpper()), qPrintable(ext));
        }
        // The last extension alone decides (photo.jpg.txt). A name with no dot, a trailing dot, or
        // a partial extension such as wbm or jp is rejected.
        for (const char* name : {"notes.txt", "noext", "x.wbm", "photo.jpg.txt", "photo.jp", "photo.", "jpg"})
            QVERIFY2(!HasImageExtension(QLatin1String(name)), name);
    }
};

QTEST_MAIN(TestFileEntry)
#include "tst_file_entry.moc"
