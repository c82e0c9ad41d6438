// The file list: columns and colours, both ways of adding, removing.
#include "app/CConverterApp.h"
#include "app/CFileListCtrl.h"
#include "TestSupport.h"

#include <QDirIterator>
#include <QHeaderView>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

using test::ListedNames;

// Returns the single selected row, -1 when nothing is selected and -2 when several rows are. A
// comparison with a row number therefore fails in both of the last two cases.
int SelectedRow(const CFileListCtrl& list)
{
    const QModelIndexList rows = list.selectionModel()->selectedRows();
    return rows.size() == 1 ? rows.first().row() : (rows.isEmpty() ? -1 : -2);
}

}  // namespace

// The slots share one temporary folder. tmp_ lives as long as the test object, and dir_ points at
// it once initTestCase has run.
class TestFileList : public QObject {
    Q_OBJECT
private:
    // Deleted with its contents when the test object is destroyed, after the last slot.
    QTemporaryDir tmp_;
    QDir dir_;

private slots:
    // Runs once before every other slot, so each of them can build paths from dir_.
    void initTestCase()
    {
        QVERIFY(tmp_.isValid());
        dir_ = QDir(tmp_.path());
    }

    // Four columns are visible with fixed headings and pixel widths, a fifth model column is
    // hidden, and one whole row is selected at a time.
    void columnsAndRowColours()
    {
        CFileListCtrl list;
        const QAbstractItemModel* model = list.model();
        const QStringList headings{"List of File to Convert", "Format", "Size(MB)", "Containing Folder"};
        const int widths[] = {177, 55, 80, 420};
        for (int column = 0; column < 4; ++column) {
            QCOMPARE(model->headerData(column, Qt::Horizontal).toString(), headings[column]);
            QCOMPARE(list.columnWidth(column), widths[column]);
            QVERIFY(!list.isColumnHidden(column));
        }
        QVERIFY(list.isColumnHidden(4));
        QCOMPARE(list.selectionBehavior(), QAbstractItemView::SelectRows);
        QCOMPARE(list.selectionMode(), QAbstractItemView::SingleSelection);
        QVERIFY(list.showGrid());

        // An index past the end appends, so these three rows keep the order given. The files need
        // not exist for their rows to be made.
        for (const char* name : {"a.jpg", "b.jpg", "c.jpg"})
            list.AddFile(dir_.filePath(QLatin1String(name)), 99);
        // 0x00BBGGRR: even rows 0xFF8080, odd rows 0xFF4680, text 0xFFFFFF.
        const QColor even(0x80, 0x80, 0xFF), odd(0x80, 0x46, 0xFF), text(Qt::white);
        // The background alternates by row parity, the text is white everywhere, column 0 is
        // left-aligned and the other columns right-aligned.
        for (int row = 0; row < 3; ++row) {
            for (int column = 0; column < 4; ++column) {
                const QModelIndex index = model->index(row, column);
                QCOMPARE(index.data(Qt::BackgroundRole).value<QColor>(), row % 2 == 0 ? even : odd);
                QCOMPARE(index.data(Qt::ForegroundRole).value<QColor>(), text);
                const auto align = Qt::Alignment(index.data(Qt::TextAlignmentRole).toInt());
                QCOMPARE(align & Qt::AlignHorizontal_Mask, column == 0 ? Qt::AlignLeft : Qt::AlignRight);
            }
        }
        QVERIFY(!model->index(0, 0).data(Qt::DecorationRole).value<QIcon>().isNull());
        QCOMPARE(list.GetItemText(0, FileListModel::kFolder), dir_.path() + QLatin1Char('/'));
        QCOMPARE(list.GetItemText(0, FileListModel::kFormat), QStringLiteral("JPG"));
        // A row or column out of range gives an empty string rather than failing.
        QCOMPARE(list.GetItemText(7, 0), QString());
        QCOMPARE(list.GetItemText(0, 4), QString());
    }

    // AddFile returns the row it used. Index 0 puts the file on top, and an index past the end (42
    // on a two-row list) appends it, here at row 2.
    void addAtAnIndexOrAppend()
    {
        CFileListCtrl list;
        QCOMPARE(list.AddFile(QStringLiteral("/p/old.png"), 0), 0);
        QCOMPARE(list.AddFile(QStringLiteral("/p/new.png"), 0), 0);
        QCOMPARE(list.AddFile(QStringLiteral("/p/last.png"), 42), 2);
        QCOMPARE(ListedNames(list), QStringList({"new.png", "old.png", "last.png"}));

        // A chosen set lands on top, in the order chosen; the same file twice gives two rows.
        list.AddFiles({"/q/x.jpg", "/q/y.jpg", "/q/x.jpg"});
        // The three chosen files are inserted above the three earlier rows. Duplicates are not
        // merged, so rows 0 and 2 hold the same path.
        QCOMPARE(ListedNames(list), QStringList({"x.jpg", "y.jpg", "x.jpg", "new.png", "old.png", "last.png"}));
        QCOMPARE(list.GetEntry(0)->FullPath(), list.GetEntry(2)->FullPath());
        list.AddFiles({"/q/single.gif"});
        QCOMPARE(ListedNames(list).first(), QStringLiteral("single.gif"));
        // An empty selection adds nothing: 3 + 3 + 1 = 7 rows stay.
        list.AddFiles({});
        QCOMPARE(list.GetItemCount(), 7);

        // A large selection is taken whole (far beyond what a fixed name buffer would hold).
        QStringList many;
        // Each path is 57 characters, about 28 500 in all. The number is padded to four digits, so
        // row 499 is picture_0499.jpg.
        for (int i = 0; i < 500; ++i)
            many << QStringLiteral("/a/rather/long/folder/name/for/this/test/picture_%1.jpg").arg(i, 4, 10, QLatin1Char('0'));
        CFileListCtrl large;
        large.AddFiles(many);
        QCOMPARE(large.GetItemCount(), 500);
        // The last row holds the last path, so the whole selection was taken in the order given.
        QCOMPARE(large.GetItemText(499, FileListModel::kName), QStringLiteral("picture_0499.jpg"));
    }

    // The size column uses the same text as FormatSizeText at the 1 MiB boundary. A path that does
    // not exist shows 0KB and is still listed.
    void sizesAsListed()
    {
        CFileListCtrl list;
        list.AddFile(test::MakeFile(dir_, QStringLiteral("empty.bmp"), 0), 99);
        list.AddFile(test::MakeFile(dir_, QStringLiteral("under.bmp"), 1048575), 99);
        list.AddFile(test::MakeFile(dir_, QStringLiteral("exact.bmp"), 1048576), 99);
        list.AddFile(dir_.filePath(QStringLiteral("gone.bmp")), 99);
        QCOMPARE(list.GetItemText(0, FileListModel::kSize), QStringLiteral("0KB"));
        QCOMPARE(list.GetItemText(1, FileListModel::kSize), QStringLiteral("1024KB"));
        QCOMPARE(list.GetItemText(2, FileListModel::kSize), QStringLiteral("1.00MB"));
        QCOMPARE(list.GetItemText(3, FileListModel::kSize), QStringLiteral("0KB"));
    }

    // Only files directly inside the folder whose extension is known, in any case, are added. The
    // inner subfolder is not entered, and a directory named sub.jpg is not taken for a file.
    void addFolderTakesImageFilesOnly()
    {
        QTemporaryDir tmp;
        QDir folder(tmp.path());
        for (const char* name : {"a.jpg", "b.png", "C.JPEG", "d.tiff", "e.wbmp", "f.Jng", "h.HEIC", "i.heif", "j.hif", "k.avif",
                                 "l.webp", "m.dng", "n.CR3", "o.arw", "notes.txt", "noext", "g.wbm"})
            test::MakeFile(folder, QLatin1String(name), 10);
        QVERIFY(folder.mkdir(QStringLiteral("sub.jpg")));
        QVERIFY(folder.mkdir(QStringLiteral("inner")));
        test::MakeFile(QDir(folder.filePath(QStringLiteral("inner"))), QStringLiteral("deep.jpg"), 10);

        // The listing order the file system gives; accepted files end up in its reverse.
        QStringList expected;
        // A non-recursive listing of plain files, hidden ones included. Prepending each accepted
        // name builds the reverse of the file system's order, which is what AddFolder gives.
        QDirIterator it(tmp.path(), QDir::Files | QDir::Hidden);
        while (it.hasNext()) {
            const QString name = QFileInfo(it.next()).fileName();
            if (QStringList({"a.jpg", "b.png", "C.JPEG", "d.tiff", "e.wbmp", "f.Jng", "h.HEIC", "i.heif", "j.hif", "k.avif",
                             "l.webp", "m.dng", "n.CR3", "o.arw"})
                    .contains(name))
                expected.prepend(name);
        }
        // Seventeen files were made; notes.txt, noext and g.wbm are rejected, leaving 14.
        QCOMPARE(expected.size(), 14);

        CFileListCtrl list;
        list.AddFile(QStringLiteral("/old/kept.jpg"), 0);
        // AddFolder returns how many rows it added and puts them above the rows already there, so
        // kept.jpg ends up last.
        QCOMPARE(list.AddFolder(tmp.path()), 14);
        QCOMPARE(ListedNames(list), expected + QStringList{"kept.jpg"});
        // The first six rows are enough to see that each added row records the listed folder, with
        // one trailing slash.
        for (int row = 0; row < 6; ++row)
            QCOMPARE(list.GetItemText(row, FileListModel::kFolder), tmp.path() + QLatin1Char('/'));

        // A trailing separator is not doubled.
        CFileListCtrl again;
        // With the slash already given, FullPath is folder plus slash plus name, not a double
        // slash.
        QCOMPARE(again.AddFolder(tmp.path() + QLatin1Char('/')), 14);
        QCOMPARE(again.GetEntry(0)->FullPath(), tmp.path() + QLatin1Char('/') + expected.first());

        CFileListCtrl none;
        // A folder that does not exist adds nothing and returns 0.
        QCOMPARE(none.AddFolder(tmp.path() + QStringLiteral("/missing")), 0);
        QCOMPARE(none.GetItemCount(), 0);
    }

    // After the marked row is removed, the row that moves into its place is selected and
    // ItemSelected is emitted with that row. If no row follows, nothing is selected and nothing is
    // emitted.
    void removeSelectsTheRowTakingItsPlace()
    {
        CFileListCtrl list;
        list.AddFiles({"/r/a.jpg", "/r/b.jpg", "/r/c.jpg"});
        QSignalSpy selected(&list, &CFileListCtrl::ItemSelected);

        // Without a selection mark, RemoveMarked removes nothing.
        list.RemoveMarked();  // nothing was ever selected
        QCOMPARE(list.GetItemCount(), 3);

        // SelectItem sets the mark and emits ItemSelected once.
        list.SelectItem(1);
        QCOMPARE(list.GetSelectionMark(), 1);
        QCOMPARE(selected.count(), 1);

        list.RemoveMarked();
        QCOMPARE(ListedNames(list), QStringList({"a.jpg", "c.jpg"}));
        // Row 1 now holds c.jpg, which moved up into the removed row's place.
        QCOMPARE(SelectedRow(list), 1);
        QCOMPARE(list.GetSelectionMark(), 1);
        QCOMPARE(selected.count(), 2);
        QCOMPARE(selected.last().first().toInt(), 1);

        // Removing the last row leaves nothing selected and no mark.
        list.RemoveMarked();
        QCOMPARE(ListedNames(list), QStringList({"a.jpg"}));
        // The removed row was the last, so no row takes its place: the selection and mark are
        // cleared and the signal count stays 2.
        QCOMPARE(SelectedRow(list), -1);
        QCOMPARE(list.GetSelectionMark(), -1);
        QCOMPARE(selected.count(), 2);
        // With the mark gone, a further RemoveMarked leaves a.jpg in place.
        list.RemoveMarked();
        QCOMPARE(list.GetItemCount(), 1);
    }

    // The mark stays with its file when rows are inserted above it, and RemoveAll clears it
    // without emitting ItemSelected.
    void markFollowsItsRowAndRemoveAllClears()
    {
        CFileListCtrl list;
        list.AddFiles({"/m/a.jpg", "/m/b.jpg"});
        list.SelectItem(0);
        list.AddFile(QStringLiteral("/m/top.jpg"), 0);
        // Inserting top.jpg at row 0 pushed a.jpg from row 0 to row 1, and the mark followed it.
        QCOMPARE(list.GetSelectionMark(), 1);
        QCOMPARE(list.GetItemText(list.GetSelectionMark(), 0), QStringLiteral("a.jpg"));

        QSignalSpy selected(&list, &CFileListCtrl::ItemSelected);
        list.RemoveAll();
        QCOMPARE(list.GetItemCount(), 0);
        QCOMPARE(list.GetSelectionMark(), -1);
        QCOMPARE(selected.count(), 0);
    }
};

QTEST_MAIN(TestFileList)
#include "tst_file_list.moc"
