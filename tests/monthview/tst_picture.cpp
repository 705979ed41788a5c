// The month picture: loading it into the month window, keeping its path,
// losing its file, and putting it on paper as a thumbnail and a page.
#include "model/stdBCal.h"
#include "platform/PictureFile.h"
#include "platform/QtPrinter.h"
#include "printing/MonthPage.h"
#include "printing/stdBPrtPview.h"
#include "settings/stdBOptions.h"
#include "shell/RtError.h"
#include "support/FakePrinter.h"
#include "support/MonthWindowFixture.h"
#include "support/PdfWords.h"
#include "support/PictureBytes.h"

#include <QAction>
#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <cmath>

namespace {

// The exact prompt expected when a chosen file cannot be read as a picture. Refusal tests compare
// the whole prompt list against it.
const QString kInvalid = QStringLiteral("Invalid picture file.  Try again.");
using testsupport::gif;
using testsupport::kRed;
using testsupport::metafile;
using testsupport::put16;
using testsupport::put32;

// True only when the file opened and every byte was written. A short write counts as failure.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// A picture file of one colour in the format its name ends with.
bool makePicture(const QString &path, int w, int h, QRgb colour = kRed)
{
    // The suffix is lower-cased, so "WIDE.JPEG" is treated as "jpeg". Metafiles and GIFs come from
    // the test's own byte builders. Every other suffix is saved through QImage, with "jpeg" mapped
    // to the "JPG" writer and the rest upper-cased as format names, for example "bmp" to "BMP".
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("wmf"))
        return writeFile(path, metafile(w, h, colour));
    if (suffix == QLatin1String("gif"))
        return writeFile(path, gif(w, h, colour));
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(colour);
    const QByteArray format = suffix == QLatin1String("jpeg") ? QByteArray("JPG") : suffix.toUpper().toLatin1();
    return image.save(path, format.constData());
}

// Loose limits, so JPEG artefacts and the softened edges of scaled pictures still count as red: a
// strong red channel with little green and blue.
bool isRed(QRgb c) { return qRed(c) > 190 && qGreen(c) < 90 && qBlue(c) < 90; }

// The bounding box of the red pixels of an image; empty when there are none.
QRect redArea(const QImage &image)
{
    // Uniting one-pixel rects into an empty QRect grows it to the smallest box that holds every
    // red pixel. For example, red at (3,4) and (10,2) gives left 3, top 2, right 10, bottom 4. A
    // picture with no red stays empty.
    QRect area;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (isRed(image.pixel(x, y)))
                area |= QRect(x, y, 1, 1);
    return area;
}

// The first page of a PDF as an image of `dpi` dots to the inch.
QImage pdfPage(const QString &pdf, int dpi)
{
    // With -singlefile, pdftoppm writes only the first page, as base plus ".png" beside the PDF.
    // The wait is capped at 60 seconds. If the tool fails, the file is missing and the returned
    // QImage is null, which callers test.
    const QString base = QFileInfo(pdf).absolutePath() + QStringLiteral("/page");
    QProcess p;
    p.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-png"),
                                         QStringLiteral("-singlefile"), pdf, base});
    p.waitForFinished(60000);
    return QImage(base + QStringLiteral(".png"));
}

// The box of border lines around `inside`: the first ink to the left, the
// right, above and below (the red thumbnail does not count).
QRect cellAround(const QImage &page, QPoint inside)
{
    // Border ink is any dark pixel that is not red. The thumbnail and light greys do not stop the
    // walks below.
    const auto ink = [&](int x, int y) {
        const QRgb c = page.pixel(x, y);
        return !isRed(c) && qGray(c) < 200;
    };
    // Each walk goes out one pixel at a time from the inside point and stops on the last clear
    // pixel before ink or the page edge. The rect therefore covers the cell's inner area, not its
    // lines.
    int l = inside.x(), r = inside.x(), b = inside.y();
    while (l > 0 && !ink(l - 1, inside.y()))
        --l;
    while (r < page.width() - 1 && !ink(r + 1, inside.y()))
        ++r;
    while (b < page.height() - 1 && !ink(inside.x(), b + 1))
        ++b;
    // Up along the right edge, clear of the day number.
    const int x = r - 2;
    int t = inside.y();
    // The climb runs at x, which is two pixels left of the last clear pixel on the right. It
    // starts at the inside point's row and stops under the top border line.
    while (t > 0 && !ink(x, t - 1))
        --t;
    // QRect built from two corner points is inclusive, so right() and bottom() are the last clear
    // pixels found.
    return QRect(QPoint(l, t), QPoint(r, b));
}

// Everything drawn on a page: the box around its non-white pixels.
QRect inkArea(const QImage &page)
{
    // Any pixel darker than grey 240, or red, widens the box. An all-white page gives an empty
    // rect, and the result bounds everything printed.
    QRect area;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            if (qGray(page.pixel(x, y)) < 240 || isRed(page.pixel(x, y)))
                area |= QRect(x, y, 1, 1);
    return area;
}

using testsupport::pdfWords;
using testsupport::Word;

// Among words with exactly this text, returns the one with the largest y, that is, the lowest on
// the page. Returns nullptr when there is none. On equal y the first one found is kept, because
// only a strictly larger y replaces it.
const Word *lowest(const QVector<Word> &words, const QString &text)
{
    const Word *found = nullptr;
    for (const Word &w : words)
        if (w.text == text && (found == nullptr || w.y > found->y))
            found = &w;
    return found;
}

// True when either poppler tool is absent from the search path. The tests that read PDFs back skip
// in that case rather than fail.
bool popplerMissing()
{
    return QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty() ||
           QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty();
}

} // namespace

// Qt Test case for the month picture. Each slot gets a fresh fixture from init(). Pictures are
// made in one temporary folder that lives as long as the test object, so it is shared by every
// slot.
class TstPicture : public QObject {
    Q_OBJECT
    testsupport::MonthWindowFixture mw;
    std::unique_ptr<testsupport::Fixture> &fx = mw.fx;
    stdFCalMo *&w = mw.w;
    // Removed only when the test object is destroyed. Tests reuse file names, and writeFile and
    // makePicture overwrite what an earlier test left there.
    QTemporaryDir files;

    QString file(const QString &name) const { return files.filePath(name); }
    // The path kept under the "Picture/1" setting. An empty string means the key is missing or has
    // been cleared; the tests treat both alike.
    QString stored() const { return fx->settings.values.value(QStringLiteral("Picture/1")); }
    void start()
    {
        mw.start();
        fx->msg.shown.clear();
    }
    // The thumbnail `t` against the cell of row 5, column 7: it lies in
    // column 7, below that cell (row 6 holds no day in column 7).
    static void checkThumbnail(const QRect &t, const QRect &cell, const char *where)
    {
        QVERIFY2(!t.isEmpty(), where);
        const QString at = QStringLiteral("%1: thumbnail %2,%3 %4 x %5; cell of the 30th %6,%7 %8 x %9")
                               .arg(QLatin1String(where))
                               .arg(t.left())
                               .arg(t.top())
                               .arg(t.width())
                               .arg(t.height())
                               .arg(cell.left())
                               .arg(cell.top())
                               .arg(cell.width())
                               .arg(cell.height());
        // The centre must fall strictly between the cell's left and right edges. The top must lie
        // below the cell, and the centre within one cell height under it, which puts the thumbnail
        // in the row beneath, in the same column.
        QVERIFY2(t.center().x() > cell.left() && t.center().x() < cell.right(), qPrintable(at));
        QVERIFY2(t.top() > cell.bottom(), qPrintable(at));
        QVERIFY2(t.center().y() < cell.bottom() + cell.height(), qPrintable(at));
    }
    // "&Load Picture" with the dialog answering `path` (empty: Cancel).
    void loadPicture(const QString &path)
    {
        // The path is queued as the dialog's answer before the menu is triggered, so the dialog
        // returns it. The menu must be enabled, because QAction::trigger() does nothing on a
        // disabled action.
        fx->dialogs.answers = {path};
        QVERIFY(w->mnuLoadPicture->isEnabled());
        w->mnuLoadPicture->trigger();
    }
    // Both commands are checked together. A state with only one of them enabled fails both
    // helpers.
    bool commandsEnabled() const { return w->mnuRemovePicture->isEnabled() && w->mnuPrintPicture->isEnabled(); }
    bool commandsDisabled() const { return !w->mnuRemovePicture->isEnabled() && !w->mnuPrintPicture->isEnabled(); }
    // What the picture box shows in its middle.
    QRgb boxCentre() const
    {
        // grab() renders the widget as it paints, so this reads the picture as drawn on screen.
        const QImage shown = w->pbxPictureDest->grab().toImage();
        return shown.pixel(shown.width() / 2, shown.height() / 2);
    }

private Q_SLOTS:
    void init() { mw.setUp(); }
    void cleanup()
    {
        // Tests point the services at a printer on their own stack. The pointer is reset before
        // teardown so no later test sees a dangling printer.
        platform::services().printer = nullptr;
        mw.tearDown();
    }

    // Every format of the filter loads and fills a box as high as a cell;
    // the box is square for a wide picture and half as wide for a tall one.
    void loadsEachFormatIntoItsBox_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<double>("boxRatio");
        QTest::newRow("GIF 200 x 100") << "wide.gif" << 200 << 100 << 1.0;
        QTest::newRow("JPEG 200 x 100") << "wide.jpg" << 200 << 100 << 1.0;
        QTest::newRow("upper-case .JPEG 200 x 100") << "WIDE.JPEG" << 200 << 100 << 1.0;
        QTest::newRow("bitmap 200 x 100") << "wide.bmp" << 200 << 100 << 1.0;
        QTest::newRow("bitmap 100 x 200") << "tall.bmp" << 100 << 200 << 0.5;
        QTest::newRow("icon 200 x 100") << "wide.ico" << 200 << 100 << 1.0;
        // Metafiles are made ten times larger than the other formats. Only the 2:1 or 1:2
        // proportion sets the box, so boxRatio is the same as for the other files.
        QTest::newRow("metafile 200 x 100") << "wide.wmf" << 2000 << 1000 << 1.0;
        QTest::newRow("metafile 100 x 200") << "tall.wmf" << 1000 << 2000 << 0.5;
    }
    void loadsEachFormatIntoItsBox()
    {
        QFETCH(QString, name);
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(double, boxRatio);
        // The file is made before start(), and the window opens with no picture, so the commands
        // start disabled and the box hidden.
        QVERIFY(makePicture(file(name), width, height));
        start();
        QVERIFY(commandsDisabled());
        QVERIFY(!w->pbxPictureDest->isVisible());

        loadPicture(file(name));
        QVERIFY2(fx->msg.shown.isEmpty(), qPrintable(fx->msg.prompts().join(QLatin1Char('|'))));
        QCOMPARE(stored(), file(name));
        QVERIFY(w->pbxPictureDest->isVisible());
        QVERIFY(commandsEnabled());

        // As high as a cell, in the last row, inside the window.
        const QRect box = w->pbxPictureDest->geometry();
        // Cell 37 lies in the last grid row. The box width follows the picture's proportion: a 200
        // x 100 picture gives a box as wide as the cell is high, a 100 x 200 one half that, each
        // within a pixel.
        const QRect cell37 = w->grid->lblDay[37]->geometry();
        QVERIFY2(qAbs(box.height() - cell37.height()) <= 1,
                 qPrintable(QStringLiteral("box %1 high, cell %2").arg(box.height()).arg(cell37.height())));
        QVERIFY(qAbs(box.width() - boxRatio * cell37.height()) <= 1);
        QCOMPARE(box.top(), cell37.top());
        QVERIFY(box.right() < w->width());
        QVERIFY(box.left() > w->grid->lblDay[35]->geometry().left());
        // Painted with the picture.
        QVERIFY2(isRed(boxCentre()), qPrintable(QString::number(boxCentre(), 16)));

        // The dialog that was asked.
        QCOMPARE(fx->dialogs.asked.size(), 1);
        const platform::FileDialogRequest &asked = fx->dialogs.asked.constFirst();
        QCOMPARE(asked.title, QStringLiteral("Open a picture..."));
        QCOMPARE(asked.defaultExtension, QStringLiteral("bmp"));
        QVERIFY(asked.mustExist);
        // The filter is a description and a pattern list separated by a NUL character, with
        // patterns separated by ';'. Both cases of every extension, and ".jpeg", must be listed.
        const QStringList filter = asked.filter.split(QChar(0));
        QCOMPARE(filter.value(0), QStringLiteral("Image Files (*.gif, *.jpg, *.bmp, *.wmf, *.ico)"));
        const QStringList patterns = filter.value(1).split(QLatin1Char(';'));
        for (const char *p :
             {"*.gif", "*.jpg", "*.bmp", "*.wmf", "*.ico", "*.GIF", "*.JPG", "*.BMP", "*.WMF", "*.ICO", "*.jpeg"})
            QVERIFY2(patterns.contains(QLatin1String(p)), p);
    }

    void cancelChangesNothing()
    {
        QVERIFY(makePicture(file(QStringLiteral("a.bmp")), 50, 50));
        start();
        loadPicture(file(QStringLiteral("a.bmp")));
        const QRect box = w->pbxPictureDest->geometry();
        fx->msg.shown.clear();

        // An empty dialog answer must leave the stored path, the box geometry and both commands
        // exactly as after the first load, with no message.
        loadPicture(QString());
        QCOMPARE(stored(), file(QStringLiteral("a.bmp")));
        QVERIFY(fx->msg.shown.isEmpty());
        QVERIFY(w->pbxPictureDest->isVisible());
        QCOMPARE(w->pbxPictureDest->geometry(), box);
        QVERIFY(commandsEnabled());
    }

    // A file no reader understands is refused with the message; the picture
    // loaded before stays, and so does its stored path.
    void unreadableFileIsRefused_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        const QByteArray wmf = metafile(200, 100);
        QByteArray bmp;
        {
            QImage image(40, 40, QImage::Format_RGB32);
            image.fill(Qt::blue);
            QBuffer buffer(&bmp);
            buffer.open(QIODevice::WriteOnly);
            image.save(&buffer, "BMP");
        }
        // Offset 22 + 18 is byte 40, the first byte after both headers. The "placeable header
        // alone" row keeps 22 bytes, and the rows below keep 40 bytes before their own records.
        QByteArray runsPastEnd = wmf;
        runsPastEnd[22 + 18] = char(0x7F); // the first record claims far more than the file holds
        QTest::newRow("text named .bmp") << QByteArray("This is not a picture.\n");
        QTest::newRow("empty file") << QByteArray();
        QTest::newRow("bitmap header cut short") << bmp.left(20);
        QTest::newRow("metafile cut short") << wmf.left(wmf.size() - 10);
        QTest::newRow("metafile without its end record") << wmf.left(wmf.size() - 6);
        QTest::newRow("metafile record running past the end") << runsPastEnd;
        QTest::newRow("placeable header alone") << wmf.left(22);
        // Every row is written as bad.bmp whatever it holds, so refusal cannot depend on the file
        // name. This row keeps both real headers and follows them with 200 bytes of 0xFF.
        QTest::newRow("metafile headers over garbage") << wmf.left(40) + QByteArray(200, char(0xFF));
    }
    void unreadableFileIsRefused()
    {
        QFETCH(QByteArray, bytes);
        // A good picture is loaded first, so the test can show that a refused file leaves it, its
        // path and its commands in place.
        QVERIFY(makePicture(file(QStringLiteral("good.bmp")), 60, 30));
        QVERIFY(writeFile(file(QStringLiteral("bad.bmp")), bytes));
        start();
        loadPicture(file(QStringLiteral("good.bmp")));
        fx->msg.shown.clear();

        loadPicture(file(QStringLiteral("bad.bmp")));
        QCOMPARE(fx->msg.prompts(), QStringList{kInvalid});
        // The refusal must be a single prompt with the information icon and the program's title.
        QCOMPARE(fx->msg.shown.constFirst().buttons, int(platform::vbInformation));
        QCOMPARE(fx->msg.shown.constFirst().title, QStringLiteral("Dayvane"));
        QCOMPARE(stored(), file(QStringLiteral("good.bmp")));
        QVERIFY(w->pbxPictureDest->isVisible());
        QVERIFY(isRed(boxCentre()));
        QVERIFY(commandsEnabled());
    }

    // Metafiles cut at every length, and metafiles whose records are noise,
    // are refused or drawn; none brings the program down.
    void damagedMetafilesNeverCrash()
    {
        const QByteArray whole = metafile(300, 200);
        const QString path = file(QStringLiteral("damaged.wmf"));
        // Every prefix of a valid metafile, from zero bytes up to one byte short, must be refused
        // with error number 481. Loading any of them fails the test.
        for (int cut = 0; cut < whole.size(); ++cut) {
            QVERIFY(writeFile(path, whole.left(cut)));
            try {
                platform::fLoadPicture(path);
                QFAIL(qPrintable(QStringLiteral("a metafile cut at %1 bytes was taken").arg(cut)));
            } catch (const RtError &e) {
                QCOMPARE(e.number(), 481);
            }
        }
        // A fixed seed makes the noisy files the same on every run, so a failure can be repeated.
        QRandomGenerator random(20260413);
        const QByteArray headers = whole.left(40);
        // Each of 150 rounds writes 1 to 11 records after the real headers. A record is a 32-bit
        // size of 3 plus its parameter count, then a random 16-bit function word and 0 to 7 random
        // 16-bit parameters, so every size counts the record's 16-bit words exactly. Each file
        // ends with a size-3, function-0 record.
        for (int round = 0; round < 150; ++round) {
            QByteArray records;
            const int count = random.bounded(1, 12);
            for (int r = 0; r < count; ++r) {
                const int params = random.bounded(0, 8);
                put32(records, quint32(3 + params));
                put16(records, random.bounded(0x10000));
                for (int i = 0; i < params; ++i)
                    put16(records, random.bounded(0x10000));
            }
            put32(records, 3);
            put16(records, 0);
            QVERIFY(writeFile(path, headers + records));
            // Either outcome passes: a picture that loads must not be null, and a refusal must
            // carry number 481.
            try {
                const platform::Picture p = platform::fLoadPicture(path);
                QVERIFY(!p.isNull());
            } catch (const RtError &e) {
                QCOMPARE(e.number(), 481);
            }
        }
    }

    // A stored picture that is no plain file (a FIFO would hang the start in
    // open(), /dev/zero would be read for ever): said as what it is, then the
    // setting is cleared as for a picture that has gone.
    void storedPictureThatIsNoFile_data() { testsupport::addNoPlainFileRows(); }
    void storedPictureThatIsNoFile()
    {
        QFETCH(QString, kind);
        // Builds the kind of non-file named by the data row at a .bmp path. The test cannot go on
        // without it, hence the check that the path is not empty.
        const QString path = testsupport::makeNoPlainFile(kind, file(kind + QStringLiteral(".bmp")));
        QVERIFY(!path.isEmpty());
        fx->settings.values[QStringLiteral("Picture/1")] = path;
        QElapsedTimer timer;
        timer.start();
        mw.start();
        // The 10-second limit catches a start that blocks while opening or reading the stored
        // path.
        QVERIFY2(timer.elapsed() < 10000, "the start waited on the picture");
        // Two prompts are expected. One names the path as not a file, and the other is the
        // not-available notice that comes with clearing the setting.
        QVERIFY2(fx->msg.prompts().contains(path + QStringLiteral(" is not a file.")),
                 qPrintable(fx->msg.prompts().join(QLatin1Char('|'))));
        QVERIFY(!fx->msg.prompts().filter(QStringLiteral("Picture is not available.  It is not a file.")).isEmpty());
        QCOMPARE(stored(), QString());
        QVERIFY(commandsDisabled());
    }

    // The picture file renamed, or its folder gone, while the program was
    // closed: the next start says so, clears the setting and the commands.
    void goneAtTheNextStart_data()
    {
        QTest::addColumn<bool>("folderGone");
        QTest::newRow("file renamed") << false;
        QTest::newRow("folder removed") << true;
    }
    void goneAtTheNextStart()
    {
        QFETCH(bool, folderGone);
        // The picture sits in its own subfolder, so the folder row can remove it without touching
        // the other files in the shared folder.
        QDir(files.path()).mkdir(QStringLiteral("pics"));
        const QString path = file(QStringLiteral("pics/month.bmp"));
        QVERIFY(makePicture(path, 80, 40));
        start();
        loadPicture(path);
        QCOMPARE(stored(), path);
        // The window is closed before the file changes, so the change happens between runs.
        // restart() then reads the stored path afresh.
        mw.closeWindow();

        if (folderGone)
            QVERIFY(QDir(file(QStringLiteral("pics"))).removeRecursively());
        else
            QVERIFY(QFile::rename(path, file(QStringLiteral("pics/renamed.bmp"))));
        fx->msg.shown.clear();
        mw.restart();

        // The notice puts the system's text for a missing file between fixed sentences joined by
        // CR LF. It is the same for a renamed file and a removed folder, and must appear exactly
        // once.
        const QString expected =
            QStringLiteral("Picture is not available.  ") + qt_error_string(ENOENT) + QStringLiteral(".\r\n") +
            QStringLiteral("This could be due to a failed network connection or from deleting or moving the\r\n") +
            QStringLiteral("file on your local machine.  Dayvane will remove the picture setting.\r\n") +
            QStringLiteral("You can load a new picture by selecting File - Load Picture.  ");
        QCOMPARE(fx->msg.prompts().count(expected), 1);
        // The message is found by the index of its prompt, so its icon and title can be checked
        // too.
        const auto &shown = fx->msg.shown[fx->msg.prompts().indexOf(expected)];
        QCOMPARE(shown.buttons, int(platform::vbExclamation));
        QCOMPARE(shown.title, QStringLiteral("Dayvane"));
        QCOMPARE(stored(), QString());
        QVERIFY(commandsDisabled());
        QVERIFY(!w->pbxPictureDest->isVisible());

        // Said once: the start after it has nothing to say.
        fx->msg.shown.clear();
        mw.restart();
        QVERIFY(!fx->msg.prompts().contains(expected));
    }

    // A stored picture shows at start-up; once removed, a start shows none.
    void startUpShowsTheStoredPictureUntilRemoved()
    {
        // The picture is 30 x 60, a tall one, so its box must be half as wide as a cell is high.
        QVERIFY(makePicture(file(QStringLiteral("m.gif")), 30, 60));
        fx->settings.values[QStringLiteral("Picture/1")] = file(QStringLiteral("m.gif"));
        start();
        QVERIFY(fx->msg.shown.isEmpty());
        QVERIFY(w->pbxPictureDest->isVisible());
        QVERIFY(commandsEnabled());
        QVERIFY(qAbs(w->pbxPictureDest->width() - w->grid->lblDay[37]->height() / 2.0) <= 1);

        // Remove keeps the "Picture/1" key but empties it. After that, a restart must show neither
        // box, commands nor message.
        w->mnuRemovePicture->trigger();
        QVERIFY(!w->pbxPictureDest->isVisible());
        QVERIFY(fx->settings.values.contains(QStringLiteral("Picture/1")));
        QCOMPARE(stored(), QString());
        QVERIFY(commandsDisabled());

        mw.restart();
        QVERIFY(!w->pbxPictureDest->isVisible());
        QVERIFY(commandsDisabled());
        QVERIFY(fx->msg.shown.isEmpty());
    }

    // The layout that follows a change of the screen places the box again.
    void newLayoutPlacesTheBoxAgain()
    {
        QVERIFY(makePicture(file(QStringLiteral("w.bmp")), 200, 100));
        start();
        loadPicture(file(QStringLiteral("w.bmp")));
        // A larger screen area and a display-change signal force a new layout. The box must land
        // again in the last row at the new cell size, still square for a 2:1 picture.
        fx->screen.area = QRectF(0, 0, 16000, 11000);
        fx->screen.fireDisplayChanged();
        const QRect box = w->pbxPictureDest->geometry();
        QCOMPARE(box.top(), w->grid->lblDay[37]->geometry().top());
        QVERIFY(qAbs(box.height() - w->grid->lblDay[37]->height()) <= 1);
        QVERIFY(qAbs(box.width() - box.height()) <= 1);
        QVERIFY(w->pbxPictureDest->isVisible());
    }

    // --- Print Picture ----------------------------------------------------

    void printPictureRefusals_data()
    {
        QTest::addColumn<QString>("situation");
        QTest::addColumn<QString>("message");
        QTest::newRow("no printer") << "no printer"
                                    << "No printers are installed.  Print aborted.";
        QTest::newRow("no picture") << "no picture"
                                    << "No picture to print.  Try \"File - Load Picture\".";
        QTest::newRow("picture no longer readable") << "unreadable"
                                                    << "Invalid picture";
        QTest::newRow("picture gone") << "gone" << qt_error_string(ENOENT);
    }
    void printPictureRefusals()
    {
        QFETCH(QString, situation);
        QFETCH(QString, message);
        testsupport::FakePrinter printer;
        // A printer count of zero leads to the no-printers refusal. Every other row has one
        // printer, so its refusal comes from the picture.
        printer.count = situation == QLatin1String("no printer") ? 0 : 1;
        platform::services().printer = &printer;
        const QString path = file(QStringLiteral("p.bmp"));
        QVERIFY(makePicture(path, 40, 40));
        start();
        if (situation != QLatin1String("no picture"))
            loadPicture(path);
        // Spoilt or deleted after loading, the window still holds the path, and the print command
        // must find the trouble itself.
        if (situation == QLatin1String("unreadable"))
            QVERIFY(writeFile(path, "garbage"));
        if (situation == QLatin1String("gone"))
            QVERIFY(QFile::remove(path));
        fx->msg.shown.clear();

        // Called directly rather than through the action, so the handler also runs in the
        // no-picture row, where the command is disabled and trigger() would do nothing.
        w->mnuPrintPicture_Click();
        QCOMPARE(fx->msg.shown.size(), 1);
        // Matches with contains(), not equality, because the file-error rows know only part of the
        // longer message.
        QVERIFY2(fx->msg.shown.constFirst().prompt.contains(message), qPrintable(fx->msg.prompts().join('|')));
        // With no begin and no end, nothing reached the printer in any refusal.
        QCOMPARE(printer.begins, 0);
        QCOMPARE(printer.ends, 0);
    }

    // The frame follows "Print Border"; the picture covers its inner half.
    void printPictureFrame_data()
    {
        QTest::addColumn<bool>("border");
        QTest::newRow("border on") << true;
        QTest::newRow("border off") << false;
    }
    void printPictureFrame()
    {
        QFETCH(bool, border);
        testsupport::FakePrinter printer;
        // A Letter portrait area in inches. At 144 dots to the inch, a pixel is 1440 / 144 = 10
        // twips, so twip figures are divided by 10.
        printer.portraitArea = QSizeF(8.5, 11);
        printer.res = 144; // ten twips a pixel
        platform::services().printer = &printer;
        fx->settings.values[QStringLiteral("Orientation/1")] = QStringLiteral("1");
        fx->settings.values[QStringLiteral("Print Size/1")] = QStringLiteral("3");
        fx->settings.values[QStringLiteral("Print Border/1")] = border ? QStringLiteral("1") : QStringLiteral("0");
        QVERIFY(makePicture(file(QStringLiteral("p.bmp")), 60, 80));
        start();
        loadPicture(file(QStringLiteral("p.bmp")));
        fx->msg.shown.clear();

        w->mnuPrintPicture->trigger();
        QVERIFY2(fx->msg.shown.isEmpty(), qPrintable(fx->msg.prompts().join('|')));
        QCOMPARE(printer.ends, 1);
        const QImage page = printer.page;
        // 10620 x 14010 twips from (810 - 375, 915) of the printable area.
        const QRect red = redArea(page);
        // 435 twips is 43.5 pixels and 915 is 91.5, allowing 1.5 pixels for rounding. The 10620 x
        // 14010 twip block is 1062 x 1401 pixels, within 2.
        QVERIFY2(qAbs(red.left() - 43.5) <= 1.5 && qAbs(red.top() - 91.5) <= 1.5,
                 qPrintable(QStringLiteral("picture at %1, %2").arg(red.left()).arg(red.top())));
        QVERIFY(qAbs(red.width() - 1062) <= 2 && qAbs(red.height() - 1401) <= 2);
        // Framed means dark pixels just left of the picture and just below it. With Print Border
        // off, both must be light.
        const bool framed = qGray(page.pixel(red.left() - 1, red.center().y())) < 100 &&
                            qGray(page.pixel(red.center().x(), red.bottom() + 1)) < 100;
        QCOMPARE(framed, border);
    }

    // Printed to PDF and read back: the picture fills the block of the
    // current print size, centred as the block is.
    void printPictureFillsTheBlock_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("orientation");
        QTest::addColumn<double>("blockW");
        QTest::addColumn<double>("blockH");
        // Block sizes in twips for print size 3 in portrait and size 0 in landscape.
        QTest::newRow("8.5 x 11 portrait Small") << 3 << 1 << 10620.0 << 14010.0;
        QTest::newRow("3 x 5 landscape") << 0 << 2 << 4465.0 << 4550.0;
    }
    void printPictureFillsTheBlock()
    {
        QFETCH(int, size);
        QFETCH(int, orientation);
        QFETCH(double, blockW);
        QFETCH(double, blockH);
        if (popplerMissing())
            QSKIP("pdftoppm (poppler-utils) is not installed");
        QTemporaryDir out;
        const QString pdf = out.filePath(QStringLiteral("picture.pdf"));
        platform::QtPrinter printer(pdf);
        fx->settings.values[QStringLiteral("Orientation/1")] = QString::number(orientation);
        fx->settings.values[QStringLiteral("Print Size/1")] = QString::number(size);
        fx->settings.values[QStringLiteral("Print Area/1")] = QStringLiteral("False");
        // With the border off, only the picture's own edges bound the red area measured below.
        fx->settings.values[QStringLiteral("Print Border/1")] = QStringLiteral("0");
        fx->settings.values[QStringLiteral("Print Color/1")] = QStringLiteral("1"); // a grey page hides the red
        QVERIFY(makePicture(file(QStringLiteral("p.bmp")), 64, 48));
        platform::services().printer = &printer;
        start();
        loadPicture(file(QStringLiteral("p.bmp")));
        fx->msg.shown.clear();

        w->mnuPrintPicture->trigger();
        QVERIFY2(fx->msg.shown.isEmpty(), qPrintable(fx->msg.prompts().join('|')));
        const QImage page = pdfPage(pdf, 72); // 20 twips a pixel
        QVERIFY(!page.isNull());
        const bool landscape = orientation == 2;
        QCOMPARE(page.width() > page.height(), landscape);
        // Sheet sizes in twips: 8.5 x 11 inches is 12240 x 15840, swapped for landscape.
        const double sheetW = landscape ? 15840 : 12240, sheetH = landscape ? 12240 : 15840;
        // The block is centred on the sheet and drawn 375 twips left of its
        // origin.
        const double left = std::floor((sheetW - blockW) / 2) - 375;
        // For portrait size 3: left = floor((12240 - 10620) / 2) - 375 = 810 - 375 = 435 twips,
        // and top = floor((15840 - 14010) / 2) = 915 twips. These are about 22 and 46 pixels at 20
        // twips a pixel.
        const double top = std::floor((sheetH - blockH) / 2);
        const QRect red = redArea(page);
        // Compares a pixel value with a twip value converted at 20 twips a pixel, allowing 2
        // pixels.
        const auto near = [](double px, double twips) { return qAbs(px - twips / 20) <= 2; };
        QVERIFY2(near(red.left(), left) && near(red.top(), top) && near(red.width(), blockW) &&
                     near(red.height(), blockH),
                 qPrintable(QStringLiteral("picture at %1,%2 size %3 x %4")
                                .arg(red.left())
                                .arg(red.top())
                                .arg(red.width())
                                .arg(red.height())));
        // The printer itself must also have been switched to the chosen orientation.
        QCOMPARE(printer.orientation(), orientation);
    }

    // --- The thumbnail on the month page -----------------------------------

    void thumbnailOnThePrintedMonth_data()
    {
        QTest::addColumn<bool>("thumbnail");
        QTest::newRow("Print Thumbnail on") << true;
        QTest::newRow("Print Thumbnail off") << false;
    }
    void thumbnailOnThePrintedMonth()
    {
        QFETCH(bool, thumbnail);
        if (popplerMissing())
            QSKIP("pdftoppm (poppler-utils) is not installed");
        QTemporaryDir out;
        const QString pdf = out.filePath(QStringLiteral("month.pdf"));
        platform::QtPrinter printer(pdf);
        fx->settings.values[QStringLiteral("Orientation/1")] = QStringLiteral("1");
        fx->settings.values[QStringLiteral("Print Size/1")] = QStringLiteral("3");
        fx->settings.values[QStringLiteral("Print Thumbnail/1")] =
            thumbnail ? QStringLiteral("1") : QStringLiteral("0");
        fx->settings.values[QStringLiteral("Print Color/1")] = QStringLiteral("1");
        QVERIFY(makePicture(file(QStringLiteral("t.wmf")), 1440, 1440));
        platform::services().printer = &printer;
        start();
        loadPicture(file(QStringLiteral("t.wmf")));
        fx->msg.shown.clear();

        w->cmdPrintMo_Click();
        QVERIFY2(fx->msg.shown.isEmpty(), qPrintable(fx->msg.prompts().join('|')));
        // At 72 dpi one pixel is one point, so word positions from pdfWords can be compared
        // directly with pixel positions from the page image below.
        const QImage page = pdfPage(pdf, 72); // one pixel a point
        const QRect red = redArea(page);
        // The red area is empty exactly when Print Thumbnail is off.
        QCOMPARE(!red.isEmpty(), thumbnail);
        if (!thumbnail)
            return;
        // December 2026: Saturday the 26th is row 4, column 7; the last
        // days (27 to 31) fill row 5; row 6 holds no days.
        const QVector<Word> words = pdfWords(pdf);
        const Word *sat26 = lowest(words, QStringLiteral("26"));
        const Word *sun27 = lowest(words, QStringLiteral("27"));
        const Word *fri25 = lowest(words, QStringLiteral("25"));
        QVERIFY(sat26 && sun27 && fri25);
        const double column = sat26->x - fri25->x; // one column pitch
        const double row = sun27->y - sat26->y;    // one row pitch
        QVERIFY(column > 0 && row > 0);
        // Starts at column 7's left edge, a row under row 5's top.
        QVERIFY2(qAbs(red.left() - sat26->x) < column / 4,
                 qPrintable(QStringLiteral("thumbnail left %1, column 7 at %2").arg(red.left()).arg(sat26->x)));
        // The top must lie between 0.8 and 1.5 row pitches below the 27's word. That is in the row
        // under row 5, and no further.
        QVERIFY2(red.top() > sun27->y + 0.8 * row && red.top() < sun27->y + 1.5 * row,
                 qPrintable(QStringLiteral("thumbnail top %1, row 5 at %2").arg(red.top()).arg(sun27->y)));
        // As large as a day cell.
        QVERIFY(qAbs(red.width() - 1400 / 20.0) <= 2);
        // 1400 x 2050 twips is 70 x 102.5 pixels at 20 twips a pixel, each within 2.
        QVERIFY(qAbs(red.height() - 2050 / 20.0) <= 2);
    }

    // A month printed on Letter and on A4, with and without the usual
    // quarter-inch border, and its preview: the thumbnail lies in row 6,
    // column 7 and outside every day cell, in the same place on paper and
    // in the preview, and nothing is cut off at the printable area's edge.
    void thumbnailOnEveryPaper_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("orientation");
        QTest::addColumn<bool>("a4");
        QTest::addColumn<double>("margin");
        const char *sizes[] = {"3 x 5", "3.5 x 6.5", "5 x 6", "8.5 x 11"};
        // 4 sizes x 2 orientations x 2 papers x 2 borders give 32 rows.
        for (int size = 0; size <= 3; ++size)
            for (int orientation : {1, 2})
                for (bool a4 : {false, true})
                    for (double margin : {0.0, 0.25})
                        QTest::addRow("%s %s, %s, %s", sizes[size], orientation == 1 ? "portrait" : "landscape",
                                      a4 ? "A4" : "Letter", margin > 0 ? "quarter-inch border" : "no border")
                            << size << orientation << a4 << margin;
    }
    void thumbnailOnEveryPaper()
    {
        QFETCH(int, size);
        QFETCH(int, orientation);
        QFETCH(bool, a4);
        QFETCH(double, margin);
        if (popplerMissing())
            QSKIP("pdftoppm (poppler-utils) is not installed");
        QTemporaryDir out;
        const QString pdf = out.filePath(QStringLiteral("month.pdf"));
        // The printer takes the paper and a margin in inches, which shrinks the printable area on
        // every side.
        platform::QtPrinter printer(pdf, a4 ? QPageSize::A4 : QPageSize::Letter, margin);
        fx->settings.values[QStringLiteral("Orientation/1")] = QString::number(orientation);
        fx->settings.values[QStringLiteral("Print Size/1")] = QString::number(size);
        fx->settings.values[QStringLiteral("Print Thumbnail/1")] = QStringLiteral("1");
        fx->settings.values[QStringLiteral("Print Border/1")] = QStringLiteral("1");
        fx->settings.values[QStringLiteral("Print Color/1")] = QStringLiteral("1");
        QVERIFY(makePicture(file(QStringLiteral("t.wmf")), 1440, 1440));
        // March 2024, Sunday first: the 30th is row 5, column 7; the 31st
        // alone in row 6.
        fx->clock.time = QDateTime(QDate(2024, 3, 15), QTime(9, 0));
        platform::services().printer = &printer;
        start();
        loadPicture(file(QStringLiteral("t.wmf")));
        fx->msg.shown.clear();

        w->cmdPrintMo_Click();
        QVERIFY2(fx->msg.shown.isEmpty(), qPrintable(fx->msg.prompts().join('|')));
        const int dpi = 144;
        const QImage page = pdfPage(pdf, dpi);
        QVERIFY(!page.isNull());
        const QSizeF paper = QPageSize(a4 ? QPageSize::A4 : QPageSize::Letter).size(QPageSize::Inch);
        QCOMPARE(page.width() > page.height(), orientation == 2);
        // The page width in pixels must be dpi times the paper's width in inches (its height in
        // landscape), within 2 pixels.
        QVERIFY(qAbs(page.width() - dpi * (orientation == 2 ? paper.height() : paper.width())) < 2);

        // The cell of the 30th, found by its border lines around its number.
        const QVector<Word> words = pdfWords(pdf);
        const Word *d23 = lowest(words, QStringLiteral("23"));
        const Word *d30 = lowest(words, QStringLiteral("30"));
        QVERIFY(d23 && d30);
        // These words must all be found: the first and last days, the month name and the year.
        // Together they show the whole month was printed.
        for (const QString &text :
             {QStringLiteral("1"), QStringLiteral("31"), QStringLiteral("March"), QStringLiteral("2024")})
            QVERIFY2(lowest(words, text) != nullptr, qPrintable(text));
        // k turns PDF points into page pixels: 144 / 72 = 2.
        const double k = dpi / 72.0;
        // The inside point is two pixels right of the 30's word and 0.6 of a row pitch below it,
        // the pitch being 30's y minus 23's y. That puts it inside the 30th's cell, under its
        // number.
        const QRect cell =
            cellAround(page, QPoint(qRound(d30->x * k) + 2, qRound((d30->y + 0.6 * (d30->y - d23->y)) * k)));
        QVERIFY2(cell.width() > 5 && cell.height() > 5, qPrintable(QStringLiteral("cell %1,%2 %3 x %4")
                                                                       .arg(cell.left())
                                                                       .arg(cell.top())
                                                                       .arg(cell.width())
                                                                       .arg(cell.height())));
        const QRect printed = redArea(page);
        checkThumbnail(printed, cell, "paper");

        // Nothing touches the edge of the printable area.
        const QRect area(qRound(margin * dpi), qRound(margin * dpi), page.width() - qRound(2 * margin * dpi),
                         page.height() - qRound(2 * margin * dpi));
        const QRect ink = inkArea(page);
        QVERIFY2(area.adjusted(1, 1, -1, -1).contains(ink), qPrintable(QStringLiteral("ink %1,%2 to %3,%4")
                                                                           .arg(ink.left())
                                                                           .arg(ink.top())
                                                                           .arg(ink.right())
                                                                           .arg(ink.bottom())));

        // The preview shows the same sheet with the thumbnail in the same place.
        QWidget holder;
        holder.resize(2000, 2000);
        // A preview box sized to the sheet's proportion inside a larger holder. PrintStartDoc gets
        // the sheet in inches, then the month is drawn into the box from the window's page
        // snapshot.
        stdBPrtPview::PictureBox box(&holder);
        box.resize(orientation == 2 ? QSize(1600, 1300) : QSize(1300, 1600));
        stdBPrtPview::PrintStartDoc(orientation == 2 ? 11 : 8.5, orientation == 2 ? 8.5 : 11, &box);
        w->fillPageSnapshot(*mw.prt);
        stdBCal::PrintF(*mw.prt, false);
        QVERIFY2(fx->msg.shown.isEmpty(), qPrintable(fx->msg.prompts().join('|')));
        const QImage view = box.pageImage();
        // The aspect ratios must agree within 0.01, so that the single factor f maps page pixels
        // to preview pixels.
        QVERIFY(qAbs(double(view.width()) / view.height() - double(page.width()) / page.height()) < 0.01);
        const double f = double(view.width()) / page.width();
        const auto scaled = [f](const QRect &r) {
            return QRect(qRound(r.left() * f), qRound(r.top() * f), qRound(r.width() * f), qRound(r.height() * f));
        };
        const QRect shown = redArea(view);
        checkThumbnail(shown, scaled(cell), "preview");
        // The preview thumbnail must sit within 3 preview pixels of the printed one after scaling.
        QVERIFY2(qAbs(shown.left() - printed.left() * f) <= 3 && qAbs(shown.top() - printed.top() * f) <= 3,
                 qPrintable(QStringLiteral("preview at %1,%2, paper at %3,%4")
                                .arg(shown.left())
                                .arg(shown.top())
                                .arg(printed.left() * f)
                                .arg(printed.top() * f)));
        // The preview's ink must also stay inside the scaled printable area, with a pixel to
        // spare.
        QVERIFY(scaled(area).adjusted(1, 1, -1, -1).contains(inkArea(view)));
    }
};

// Creates the application object and runs every private slot of TstPicture in declaration order,
// with init() and cleanup() around each one.
QTEST_MAIN(TstPicture)
#include "tst_picture.moc"
