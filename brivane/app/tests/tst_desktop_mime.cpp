// The desktop entry offers Brivane for exactly the file types the source format table lists,
// and each type the table names is the one the system's MIME database gives its extension.
#include "formats/SourceFormats.h"

#include <QFile>
#include <QMimeDatabase>
#include <QSet>
#include <QtTest>

namespace {

QString FromView(std::string_view text) { return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())); }

QStringList DesktopMimeTypes()
{
    QFile file(QStringLiteral(DESKTOP_FILE));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    const QString key = QStringLiteral("MimeType=");
    for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        if (line.startsWith(key))
            return line.mid(key.size()).split(QLatin1Char(';'), Qt::SkipEmptyParts);
    }
    return {};
}

}  // namespace

class TestDesktopMime : public QObject {
    Q_OBJECT
private slots:
    void mimeTypeIsTheTablesListedTypes()
    {
        const QStringList listed = DesktopMimeTypes();
        QSet<QString> expected;
        for (const SourceType& type : SourceTypes()) {
            if (type.listed && !type.mimeType.empty())
                expected.insert(FromView(type.mimeType));
        }
        QCOMPARE(QSet<QString>(listed.begin(), listed.end()), expected);
        QCOMPARE(listed.size(), expected.size());  // and none twice
    }

    void eachRowNamesTheTypeOfItsExtension()
    {
        const QMimeDatabase db;
        for (const SourceType& type : SourceTypes()) {
            const QString ext = FromView(type.extension);
            QStringList known;
            for (const QMimeType& t : db.mimeTypesForFileName(QStringLiteral("x.") + ext))
                known << t.name();
            if (type.mimeType.empty()) {
                // A type the database does know would be missing from the desktop entry.
                QVERIFY2(known.isEmpty() || !type.listed, qPrintable(ext + QStringLiteral(" has type ") + known.join(u',')));
                continue;
            }
            // Aliases (image/heic for image/heif) resolve to the database's own name.
            const QMimeType named = db.mimeTypeForName(FromView(type.mimeType));
            QVERIFY2(named.isValid(), qPrintable(FromView(type.mimeType) + QStringLiteral(" is no known MIME type")));
            QVERIFY2(known.contains(named.name()), qPrintable(ext + QStringLiteral(" is ") + known.join(u',')));
        }
    }
};

QTEST_MAIN(TestDesktopMime)
#include "tst_desktop_mime.moc"
