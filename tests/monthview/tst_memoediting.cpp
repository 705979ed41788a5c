// Typing, pasting and deleting in the day cells of the real month window.
#include "dates/DateValue.h"
#include "document/CalFile.h"
#include "document/stdBAlarmOrCal.h"
#include "model/stdBCal.h"
#include "monthview/stdFCalMo.h"
#include "platform/FormRegistry.h"
#include "platform/QtTextMeasure.h"
#include "printing/stdFCalPrt.h"
#include "settings/stdBOptions.h"
#include "support/MonthWindowFixture.h"
#include "support/TestServices.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextDocumentLayout>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextLayout>
#include <QToolButton>
#include <QtTest>
#include <memory>

// Each test starts with mw.setUp, may change the fake settings or the calendar file, then opens
// the window through start().
class TstMemoEditing : public QObject {
    Q_OBJECT
    testsupport::MonthWindowFixture mw;
    // References to the fixture's members, the pointers included, so they see what setUp and start
    // put there later.
    std::unique_ptr<testsupport::Fixture> &fx = mw.fx;
    stdFCalMo *&w = mw.w;
    std::unique_ptr<stdFCalPrt> &prt = mw.prt;
    // 15 December 2026 lies in cell 17 of a Sunday-first December 2026.
    static constexpr int kCell = 17;

    void start() { mw.start(); }
    QPlainTextEdit *memo(int c = kCell) const { return w->grid->tbxDayMemo[c]; }
    // Events are processed so the cell's focus-in handling has run before any key arrives.
    void focus(int c = kCell)
    {
        memo(c)->setFocus(Qt::MouseFocusReason);
        QCoreApplication::processEvents();
    }
    void leave(int c = kCell)
    {
        // Focusing the next cell makes cell c lose focus, which is when a typed memo is handed to
        // the calendar.
        memo(c + 1)->setFocus(Qt::MouseFocusReason);
        QCoreApplication::processEvents();
    }
    // Only the "memo full" prompts, so other messages do not disturb the counts.
    QStringList fullMessages() const { return fx->msg.prompts().filter(QStringLiteral("Memo is full with ")); }
    QByteArray fileBytes() const
    {
        QFile f(stdBAlarmOrCal::fCurrentPath());
        // An empty array when the current calendar file cannot be opened.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static QString storedMemo(int y, int m, int d)
    {
        // Finds the first Memo record on that day's serial number; an empty string stands both for
        // no memo and for an empty one.
        const double day = dates::daysFromCivil(y, m, d);
        for (const EventRecord &e : stdBAlarmOrCal::gaEvents)
            if (e.Kind == QLatin1String("Memo") && e.EventDate == day)
                return e.Text;
        return QString();
    }
    // Types characters that have no key of their own (as an input method would).
    void typeChars(QWidget *target, const QString &text)
    {
        for (QChar c : text) {
            // The key code is unknown and only the text is carried, so the box must take the
            // character from the event's text.
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(target, &press);
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(target, &release);
        }
    }
    void paste(const QString &text)
    {
        QGuiApplication::clipboard()->setText(text);
        // Goes through the Edit menu's Paste action, the same path as the window's menu.
        w->mnuEditPaste->trigger();
        QCoreApplication::processEvents();
    }

private Q_SLOTS:
    void init() { mw.setUp(); }
    void cleanup() { mw.tearDown(); }

    void lineQueriesFollowTheBoxsWrapping()
    {
        start();
        memo()->setPlainText(QStringLiteral("one\ntwo"));
        QCOMPARE(w->fGetLineCount(kCell), 2);
        QCOMPARE(w->fGetLine(kCell, 1), QStringLiteral("two"));
        // A paragraph longer than the box wraps into several display lines,
        // which the queries give back in order.
        const QString para = QStringLiteral("alpha beta gamma delta epsilon zeta eta theta iota kappa");
        memo()->setPlainText(para);
        const int n = w->fGetLineCount(kCell);
        QVERIFY(n > 1);
        QStringList lines;
        for (int i = 0; i < n; ++i)
            lines << w->fGetLine(kCell, i);
        // The wrapped lines, joined by spaces, give back the paragraph, so wrapping breaks only at
        // blanks and loses nothing else.
        QCOMPARE(lines.join(QLatin1Char(' ')).simplified(), para);
        // measureLines reaches the same count from the text alone.
        QCOMPARE(w->measureLines(kCell, para), n);
    }

    // The one text measure breaks a memo where the memo box itself breaks it,
    // line for line, in the box's font and width.
    void textMeasureBreaksAsTheBoxDoes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("short") << QStringLiteral("Dentist");
        QTest::newRow("empty") << QString();
        QTest::newRow("paragraphs") << QStringLiteral("one\n\nthree");
        QTest::newRow("trailing break") << QStringLiteral("one\n");
        QTest::newRow("long paragraph") << QStringLiteral(
            "alpha beta gamma delta epsilon zeta eta theta iota kappa lambda mu");
        QTest::newRow("word wider than the box") << QStringLiteral("Donaudampfschifffahrtsgesellschaftskapitaen");
        QTest::newRow("runs of blanks") << QStringLiteral("a       b          c            d             e");
        QTest::newRow("Windows-1252 letters")
            << QStringLiteral("Caf\u00e9 cr\u00e8me br\u00fbl\u00e9e \u20ac12,50 na\u00efve");
    }
    void textMeasureBreaksAsTheBoxDoes()
    {
        QFETCH(QString, text);
        start();
        memo()->setPlainText(text);
        QTextDocument *doc = memo()->document();
        auto *layout = qobject_cast<QPlainTextDocumentLayout *>(doc->documentLayout());
        QVERIFY(layout != nullptr);
        QStringList boxLines;
        for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
            // A QTextBlock has no line layout until its layout is asked for; blockBoundingRect
            // makes the document layout build it.
            layout->blockBoundingRect(b); // lays the block out
            const QTextLayout *l = b.layout();
            if (l == nullptr || l->lineCount() == 0) {
                // A block with no lines, such as an empty paragraph, still counts as one line of
                // its own text.
                boxLines << b.text();
                continue;
            }
            for (int i = 0; i < l->lineCount(); ++i)
                boxLines << b.text().mid(l->lineAt(i).textStart(), l->lineAt(i).textLength());
        }
        const QStringList measured =
            platform::textMeasure().memoLines(QString(text).replace(QLatin1Char('\n'), QStringLiteral("\r\n")),
                                              w->memoTextWidthTwips(kCell), platform::textFontOf(memo()->font()));
        QCOMPARE(measured, boxLines);
    }

    void threeShortLinesRefuseEnterButNotBackspace()
    {
        start();
        focus();
        QTest::keyClicks(memo(), QStringLiteral("a"));
        QTest::keyClick(memo(), Qt::Key_Return);
        QTest::keyClicks(memo(), QStringLiteral("b"));
        QTest::keyClick(memo(), Qt::Key_Return);
        QTest::keyClicks(memo(), QStringLiteral("c"));
        QVERIFY(fullMessages().isEmpty());
        QTest::keyClick(memo(), Qt::Key_Return);
        // The fourth Enter is refused, since three lines are the most a memo may have.
        QCOMPARE(memo()->toPlainText(), QStringLiteral("a\nb\nc"));
        // The length counts each line break as two characters.
        QCOMPARE(fullMessages(), QStringList{QStringLiteral("Memo is full with 7 characters")});
        QTest::keyClick(memo(), Qt::Key_Backspace);
        // Backspace still works in a full memo and removes the "c".
        QCOMPARE(memo()->toPlainText(), QStringLiteral("a\nb\n"));
        QVERIFY(stdBAlarmOrCal::gbCalChanged);
    }

    void keyThatWouldWrapToAFourthLineIsRefused()
    {
        start();
        focus();
        // Fill three display lines, then type until the box would need a fourth.
        memo()->setPlainText(QStringLiteral("x\ny\n"));
        memo()->moveCursor(QTextCursor::End);
        int typed = 0;
        // 400 keys bound the loop if the message never comes.
        while (fullMessages().isEmpty() && typed < 400) {
            QTest::keyClick(memo(), Qt::Key_W);
            ++typed;
        }
        QCOMPARE(fullMessages().size(), 1);
        // The refused key leaves the box at three display lines, with one message.
        QCOMPARE(w->fGetLineCount(kCell), 3);
        // With the whole memo selected the key replaces it and is let through.
        memo()->selectAll();
        // A key that replaces the whole memo cannot make it longer, so it is let through.
        QTest::keyClick(memo(), Qt::Key_Z);
        QCOMPARE(memo()->toPlainText(), QStringLiteral("z"));
        QCOMPARE(fullMessages().size(), 1);
    }

    void pastingTenLinesKeepsThree()
    {
        start();
        focus();
        paste(QStringLiteral("1\n2\n3\n4\n5\n6\n7\n8\n9\n10"));
        // Only the first three lines are kept; 3 digits plus 2 breaks counted twice give the 7
        // characters in the message.
        QCOMPARE(memo()->toPlainText(), QStringLiteral("1\n2\n3"));
        QCOMPARE(fullMessages(), QStringList{QStringLiteral("Memo is full with 7 characters")});
        QVERIFY(stdBAlarmOrCal::gbCalChanged);
        // Paste stores the memo at once.
        QCOMPARE(storedMemo(2026, 12, 15), QStringLiteral("1\r\n2\r\n3"));
    }

    void longPastedParagraphBreaksAtTheWraps()
    {
        start();
        focus();
        QString para;
        for (int i = 0; i < 40; ++i)
            para += QStringLiteral("word%1 ").arg(i);
        // Forty words, far longer than three display lines.
        paste(para.trimmed());
        const QStringList lines = memo()->toPlainText().split(QLatin1Char('\n'));
        QCOMPARE(lines.size(), 3);
        QVERIFY(lines[0].startsWith(QStringLiteral("word0")));
        // The kept lines are the paragraph's start: each wrap has become a line break at a blank,
        // and the rest was dropped.
        QVERIFY(para.startsWith(lines.join(QLatin1Char(' '))));
        // Each kept line fits the box on one display line.
        QCOMPARE(w->fGetLineCount(kCell), 3);
    }

    void deleteKey_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QString>("after");
        // Worked through the rows: selecting 1 to 3 in "abcdef" removes "bc"; Del before a line
        // break joins the lines; Del at the end removes nothing.
        QTest::newRow("selection removes just the selection") << "abcdef" << 1 << 3 << "adef";
        QTest::newRow("before a line break joins the lines") << "ab\ncd" << 2 << 2 << "abcd";
        QTest::newRow("at the end nothing goes") << "abc" << 3 << 3 << "abc";
    }
    void deleteKey()
    {
        QFETCH(QString, text);
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QString, after);
        start();
        focus();
        memo()->setPlainText(text);
        QTextCursor c = memo()->textCursor();
        c.setPosition(from);
        c.setPosition(to, QTextCursor::KeepAnchor);
        memo()->setTextCursor(c);
        // Del belongs to the window's Delete command, even in a text box.
        QTest::keyClick(memo(), Qt::Key_Delete);
        QCOMPARE(memo()->toPlainText(), after);
        // The caret stays where the deletion began.
        QCOMPARE(memo()->textCursor().position(), from);
        // Del stores the memo at once, with each break as CRLF.
        QCOMPARE(storedMemo(2026, 12, 15), QString(after).replace(QLatin1Char('\n'), QStringLiteral("\r\n")));
    }

    void pictureAloneIsNotPasted()
    {
        start();
        focus();
        auto *data = new QMimeData;
        data->setImageData(QImage(4, 4, QImage::Format_RGB32));
        QGuiApplication::clipboard()->setMimeData(data);
        w->mnuEditPaste->trigger();
        QCOMPARE(memo()->toPlainText(), QString());
        // A clipboard holding only a picture changes nothing, and the calendar is not marked
        // changed.
        QVERIFY(!stdBAlarmOrCal::gbCalChanged);
    }

    void pastedMemoIsInTheFileAfterSave()
    {
        start();
        focus();
        QTest::keyClick(memo(), Qt::Key_V, Qt::ControlModifier); // nothing on the clipboard yet
        QGuiApplication::clipboard()->setText(QStringLiteral("Pasted"));
        QTest::keyClick(memo(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(memo()->toPlainText(), QStringLiteral("Pasted"));
        QVERIFY(stdBAlarmOrCal::gbCalChanged);
        w->mnuSaveCal->trigger();
        // Saving writes the pasted memo into the calendar file.
        QVERIFY(fileBytes().contains("Pasted"));
    }

    // A month typed into its box but not applied does not move the memo
    // being typed: stepping the year stores it under the day its cell shows.
    void memoBelongsToTheDayItWasTypedIn()
    {
        start();
        focus();
        QTest::keyClicks(memo(), QStringLiteral("Dentist"));
        w->boxes->tbxMoDisplay->setText(QStringLiteral("March"));
        // The year steps while the month box reads "March"; the memo is stored before the step.
        w->boxes->spnYr_Spin(1);
        QCOMPARE(storedMemo(2026, 12, 15), QStringLiteral("Dentist"));
        QCOMPARE(storedMemo(2026, 3, 15), QString());
    }

    // Cells that were only visited give back what they were given: a
    // calendar whose memos hold a non-breaking space, a lone LF and a lone CR
    // is saved byte for byte. A non-breaking space the user types stays one.
    void visitedMemosAreStoredAsTheyStand()
    {
        QVERIFY(QDir().mkpath(fx->paths.documentsFolder()));
        const QString path = fx->paths.documentsFolder() + QStringLiteral("/odd bytes.cal");
        auto day = [](int d) { return double(dates::daysFromCivil(2026, 12, d)); };
        const QString nbsp(QChar(0xA0));
        // Four memos after the count record: one with a non-breaking space, one with a lone LF,
        // one with a lone CR and one with CRLF.
        const QVector<EventRecord> events{
            {QStringLiteral("NumEvents"), 46000.5, QStringLiteral("4"), 0, {}},
            {QStringLiteral("Memo"), day(3), QStringLiteral("a") + nbsp + QStringLiteral("b"), 0, {}},
            {QStringLiteral("Memo"), day(9), QStringLiteral("one\ntwo"), 0, {}},
            {QStringLiteral("Memo"), day(15), QStringLiteral("x\ry"), 0, {}},
            {QStringLiteral("Memo"), day(21), QStringLiteral("p\r\nq"), 0, {}}};
        const QByteArray bytes = calfile::serialize(events);
        // The non-breaking space is written as the single byte 0xA0.
        QVERIFY(bytes.contains(QByteArray("a\xA0"
                                          "b")));
        calfile::writeFileSafely(path, bytes);
        // Made the one recent file, so start opens it.
        fx->settings.values[QStringLiteral("RecentFiles/Number")] = QStringLiteral("1");
        fx->settings.values[QStringLiteral("RecentFiles/1")] = path;
        // No holiday names in the cells: a visited holiday would become a memo.
        fx->settings.values[QStringLiteral("ShowStdHolidays/1")] = QStringLiteral("0");
        start();
        QCOMPARE(stdBAlarmOrCal::fCurrentPath(), path);
        // The cell shows the lone CR as a line break.
        QCOMPARE(memo(17)->toPlainText(), QStringLiteral("x\ny"));

        // Cells outside the month are hidden and skipped; each shown cell gets focus and loses it
        // to the next.
        for (int c = 1; c <= stdBCal::kCellCount; ++c) {
            if (w->grid->lblDay[c]->isHidden())
                continue;
            memo(c)->setFocus(Qt::TabFocusReason);
            QCoreApplication::processEvents();
        }
        // Moves focus away so that the last cell the loop focused loses it too.
        leave(30);
        w->mnuSaveCal->trigger();
        // Visiting alone must leave the file byte for byte as it was.
        QCOMPARE(fileBytes(), bytes);

        // 22 December lies in cell 24.
        focus(24);
        QTest::keyClicks(memo(24), QStringLiteral("c"));
        // The non-breaking space is typed as text, as an input method sends it.
        typeChars(memo(24), nbsp);
        QTest::keyClicks(memo(24), QStringLiteral("d"));
        leave(24);
        // A typed non-breaking space is stored as one and not turned into a blank.
        QCOMPARE(storedMemo(2026, 12, 22), QStringLiteral("c") + nbsp + QStringLiteral("d"));
        w->mnuSaveCal->trigger();
        QVERIFY(fileBytes().contains(QByteArray("c\xA0"
                                                "d")));
    }

    // Without a window manager nothing gives the window back its focus after
    // a message box, so the cell being typed in never hears that it was left;
    // the memo is stored all the same when the month changes.
    void memoSurvivesAMessageBoxWithoutAWindowManager()
    {
        start();
        focus();
        // A message box takes the activation away, and nobody gives it back.
        fx->msg.onShow = [] { QApplication::setActiveWindow(nullptr); };
        QTest::keyClicks(memo(), QStringLiteral("a"));
        QTest::keyClick(memo(), Qt::Key_Return);
        QTest::keyClicks(memo(), QStringLiteral("b"));
        QTest::keyClick(memo(), Qt::Key_Return);
        QTest::keyClicks(memo(), QStringLiteral("c"));
        QTest::keyClick(memo(), Qt::Key_Return);
        // The third Enter raised the one "memo full" message.
        QCOMPARE(fullMessages().size(), 1);
        QVERIFY(!w->isActiveWindow());
        // Another cell is clicked, and the month stepped there and back.
        QTest::mouseClick(memo(kCell + 3)->viewport(), Qt::LeftButton);
        QCoreApplication::processEvents();
        w->boxes->spnMo_Spin(+1);
        // Cell 17 shows another day in January 2027.
        QCOMPARE(memo()->toPlainText().contains(QLatin1Char('a')), false);
        w->boxes->spnMo_Spin(-1);
        // Back in December the memo is shown again and was stored with CRLF breaks.
        QCOMPARE(memo()->toPlainText(), QStringLiteral("a\nb\nc"));
        QCOMPARE(storedMemo(2026, 12, 15), QStringLiteral("a\r\nb\r\nc"));
    }

    void clearAllMemosEmptiesEveryMonthAndSaves()
    {
        start();
        auto &ev = stdBAlarmOrCal::gaEvents;
        // The appended records: a memo on 25 December 2026, an alarm and a memo in March 2025, a
        // month the window is not showing.
        ev.append({QStringLiteral("Memo"), double(dates::daysFromCivil(2026, 12, 25)), QStringLiteral("Tree"), 0, {}});
        ev.append({QStringLiteral("Alarm"), 1.0, QStringLiteral("kept"), 0, {}});
        ev.append({QStringLiteral("Memo"), double(dates::daysFromCivil(2025, 3, 2)), QStringLiteral("Old"), 0, {}});
        // The count record at the head of the list is set to the three records appended, as the
        // file built in visitedMemosAreStoredAsTheyStand shows.
        ev[0].Text = QStringLiteral("3");
        w->rebuildMonth();
        QCOMPARE(memo(27)->toPlainText(), QStringLiteral("Tree"));
        w->cmdDeleteAllMemos->click();
        // Memos of every month are removed; the count record and the alarm remain.
        QCOMPARE(ev.size(), 2);
        QCOMPARE(ev[1].Kind, QStringLiteral("Alarm"));
        // With its memo gone, the 25th's cell shows the holiday name.
        QCOMPARE(memo(27)->toPlainText(), QStringLiteral("Christmas"));
        const auto onDisk = calfile::parse(fileBytes());
        QCOMPARE(onDisk.events.size(), 2);
        // Clearing saves the file, so the calendar is no longer marked changed.
        QVERIFY(!stdBAlarmOrCal::gbCalChanged);
    }

    void hiddenMemosAreNeverOverwritten()
    {
        // With saved memos hidden, the cells open empty even where a memo is stored.
        fx->settings.values[QStringLiteral("ShowSavedMemos/1")] = QStringLiteral("0");
        start();
        auto &ev = stdBAlarmOrCal::gaEvents;
        ev.append(
            {QStringLiteral("Memo"), double(dates::daysFromCivil(2026, 12, 15)), QStringLiteral("Secret"), 0, {}});
        ev[0].Text = QStringLiteral("1");
        // Written to disk first, so the file can be compared after the edit.
        stdBAlarmOrCal::SaveCal();
        const QByteArray before = fileBytes();
        focus();
        QTest::keyClicks(memo(), QStringLiteral("x"));
        QTest::keyClick(memo(), Qt::Key_Delete);
        leave();
        w->mnuSaveCal->trigger();
        // What is typed in a cell hiding a memo does not replace that memo, in the list or in the
        // file.
        QCOMPARE(storedMemo(2026, 12, 15), QStringLiteral("Secret"));
        QVERIFY(fileBytes().contains("Secret"));
        QCOMPARE(fileBytes().size(), before.size());
    }

    void charactersTheFileCannotHold()
    {
        start();
        focus();
        typeChars(memo(), QStringLiteral("5€"));
        typeChars(memo(), QStringLiteral("Ω"));
        // "€" is kept, while "Ω" is refused with a message naming it.
        QCOMPARE(memo()->toPlainText(), QStringLiteral("5€"));
        QVERIFY(fx->msg.prompts().contains(QStringLiteral("The character Ω cannot be stored in a calendar file.")));
        leave();
        w->mnuSaveCal->trigger();
        // The euro sign is written as the single byte 0x80.
        QVERIFY(fileBytes().contains(QByteArray("5\x80", 2)));

        // Pasted text loses such characters, with one message.
        focus(kCell + 2);
        paste(QStringLiteral("Tea ☕ at 4"));
        // The cup is dropped from the pasted text, leaving two blanks side by side.
        QCOMPARE(memo(kCell + 2)->toPlainText(), QStringLiteral("Tea  at 4"));
        QVERIFY(fx->msg.prompts().contains(
            QStringLiteral("Characters that a calendar file cannot hold were left out of the pasted text.")));
    }
};

QTEST_MAIN(TstMemoEditing)
#include "tst_memoediting.moc"
