// SPDX-License-Identifier: GPL-3.0-or-later
// Kept progress in the windows: the learner page with any names, adding,
// renaming and removing learners (asked first, undone until the page
// closes), a whole round through the real practice window recorded and
// read back, a guest recorded nowhere, a damaged file kept while practice
// goes on, the grown-up's view, and parvolen-render --progress.
#include "exportcsv.h"
#include "formparvolen.h"
#include "grownupgate.h"
#include "learnerpage.h"
#include "practicewindow.h"
#include "recordview.h"
#include "session.h"
#include "testcore.h"
#include "testsupport.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

using namespace pv;
using namespace pv::practice;
using namespace pv::progress;

namespace {

// The checks come first because a click on a hidden or disabled button would do nothing and show
// up later as a round that failed to move on; the button's object name is printed instead. A
// failed QVERIFY here returns from this helper, not from the test that called it.
void click(QPushButton *b)
{
    QVERIFY(b);
    QVERIFY2(b->isVisible() && b->isEnabled(), qPrintable(b->objectName()));
    QTest::mouseClick(b, Qt::LeftButton);
}

// Answers a read question of the five-minute unit: the hour typed in two
// digits, then the minutes, and 「こたえあわせ」 pressed.
void answer(PracticeWindow &w, const DialTime &given)
{
    // The keys go to the window itself, not to an edit box. Zero padding makes four digits: hour 3
    // and minute 5 are typed as 0305, so a one-digit hour cannot run into the minutes.
    QTest::keyClicks(&w,
                     QStringLiteral("%1%2")
                         .arg(given.dialHour(), 2, 10, QLatin1Char('0'))
                         .arg(given.minute, 2, 10, QLatin1Char('0')));
    click(w.findChild<QPushButton *>(QStringLiteral("CheckButton")));
}

// Presses the button of the message box that opens next.
void answerNextBox(QMessageBox::StandardButton which)
{
    // The headless platform notes that it cannot pass on the box's size.
    if (QGuiApplication::platformName() == QStringLiteral("offscreen"))
        QTest::ignoreMessage(QtWarningMsg, "This plugin does not support propagateSizeHints()");
    // Call this before the step that opens the box, because that step blocks until the box is
    // closed. The zero timer fires in the box's own event loop, when this function has long
    // returned, which is why the choice is captured by value. One call answers one box, and the
    // box must have the button asked for.
    QTimer::singleShot(0, [which] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        QVERIFY(box);
        box->button(which)->click();
    });
}

// Sets the file and leaves the rest of the Location at its defaults. Two calls with the same
// directory and name give the same path, which lets a test prepare or read the file that its
// recorder uses.
Location fileIn(const QTemporaryDir &dir, const QString &name = QStringLiteral("progress.sqlite"))
{
    Location l;
    l.file = dir.filePath(name);
    return l;
}

} // namespace

// Tests that keep records declare the temporary directory before the recorder or store, so that
// the database is let go before the directory is removed. Many steps block in a modal box or
// dialog; these are answered by a timer set beforehand.
class TestProgressWindow : public test::Suite
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs namesShownAsText once for every row here. The rows hold what a widget may take
    // for something other than text: a shortcut mark, rich text tags, quotes and commas, and
    // characters that need two UTF-16 units.
    void namesShownAsText_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("ampersand") << QStringLiteral("R&D はなこ");
        QTest::newRow("markup") << QStringLiteral("<b>たろう</b>");
        QTest::newRow("quotes commas") << QStringLiteral("\"a\", 'b'");
        QTest::newRow("emoji") << QString::fromUcs4(U"\U0001F600\U0001F431ねこ");
    }

    void namesShownAsText()
    {
        QFETCH(QString, name);
        QTemporaryDir dir;
        Recorder recorder(fileIn(dir));
        // The fields are id, name, class and number. The id is 0 for a new learner, and addLearner
        // returns the real one, or nothing when the learner is refused.
        QVERIFY(recorder.local().addLearner({0, name, QStringLiteral("2"), 5}));
        LearnerPage page(recorder);
        page.openManage(false);
        QCOMPARE(page.learners().size(), std::size_t(1));
        QPushButton *b = page.learnerButton(0);
        QVERIFY(b);
        // & doubled, so that it shows as itself and makes no shortcut.
        QCOMPARE(b->text(),
                 QString(name).replace(QLatin1Char('&'), QLatin1String("&&")) + QStringLiteral("\n2くみ 5ばん"));
        // The accessible name is not read for shortcuts, so its ampersand stays single, and a
        // space takes the place of the line break: the button shows "R&&D はなこ" while a screen
        // reader gets "R&D はなこ".
        QCOMPARE(b->accessibleName(), name + QStringLiteral(" 2くみ 5ばん"));
        auto *list = page.findChild<QListWidget *>(QStringLiteral("LearnerList"));
        QCOMPARE(list->item(0)->text(), name + QStringLiteral("（2くみ 5ばん）"));
    }

    void addRenameRemoveUndo()
    {
        QTemporaryDir dir;
        Recorder recorder(fileIn(dir));
        {
            // The page lives in an inner block because its destruction is part of the test: that
            // is when a removal becomes final. The recorder is declared outside and is still there
            // to be read afterwards.
            LearnerPage page(recorder);
            page.show();
            QCOMPARE(page.learners().size(), std::size_t(0));
            const auto a = page.addLearner({0, QStringLiteral("あおい"), {}, 0});
            const auto b = page.addLearner({0, QStringLiteral("ゆうと"), {}, 0});
            QVERIFY(a && b);
            // A name of 41 characters is refused with an empty result, and the count of 2 checked
            // below shows that nothing was added.
            QVERIFY(!page.addLearner({0, QString(41, QLatin1Char('x')), {}, 0}));
            // The learner is found by the id, so name, class and number can change together. The
            // renamed learner keeps the second place in the list.
            QVERIFY(page.renameLearner({*b, QStringLiteral("ゆうと, じろう"), QStringLiteral("1"), 3}));
            QCOMPARE(page.learners().size(), std::size_t(2));
            QCOMPARE(page.learners()[1].name, QStringLiteral("ゆうと, じろう"));
            // One answer for the first learner, so that undoing the removal can be shown to bring
            // back the answers as well as the name.
            QVERIFY(recorder.local().addAnswer(Answer{
                newAnswerUid(), *a, QDateTime::currentDateTimeUtc(), QStringLiteral("five"), QStringLiteral("read"),
                QStringLiteral("3:50"), QStringLiteral("4:50"), false, QStringLiteral("next-hour"), 1, 3}));
            // Asked first: "no" keeps the learner.
            answerNextBox(QMessageBox::No);
            // removeLearner waits inside the question box and returns false when the answer is no,
            // so the timer had to be set on the line before.
            QVERIFY(!page.removeLearner(*a));
            QCOMPARE(page.learners().size(), std::size_t(2));
            answerNextBox(QMessageBox::Yes);
            QVERIFY(page.removeLearner(*a));
            QCOMPARE(page.learners().size(), std::size_t(1));
            // The removed learner is gone from the page's list at once but is still counted as one
            // that can be brought back.
            QCOMPARE(page.undoable(), 1);
            QVERIFY(page.undoRemove());
            QCOMPARE(page.learners().size(), std::size_t(2));
            QCOMPARE(recorder.local().answers(*a).size(), std::size_t(1));
            // The same learner is removed again, this time with no undo, so that closing the page
            // has a removal to finish. The earlier timer is used up, hence a new one.
            answerNextBox(QMessageBox::Yes);
            QVERIFY(page.removeLearner(*a));
        }
        // The page closed: the removal is final, answers and all.
        QCOMPARE(recorder.local().learners().size(), std::size_t(1));
        // The one answer recorded belonged to the removed learner, so no answers at all may be
        // left, while the second learner stays.
        QVERIFY(recorder.local().answers().empty());
    }

    // A whole round through the real window as a learner: every answer is
    // recorded as it is checked, and the next round starts where the
    // learner left off.
    void wholeRoundRecorded()
    {
        QTemporaryDir dir;
        auto recorder = std::make_unique<Recorder>(fileIn(dir));
        const auto id = recorder->local().addLearner({0, QStringLiteral("はな"), {}, 0});
        QVERIFY(id);
        // The session takes over the recorder below, so a plain pointer is kept to read the store.
        // It must not be used after the session is gone.
        Recorder *r = recorder.get();
        RoundOptions options;
        options.unit = Unit::Five;
        // The round must hold at least one question at 30 minutes or later, or no wrong answer
        // would be given and the check after the loop would fail. The seed is therefore set here.
        options.seed = 1;
        PracticeSession session(std::move(recorder), options);
        QVERIFY(session.start());
        QVERIFY(session.learnerPage() && session.learnerPage()->isVisible());
        // With learners to choose from, start() shows the page and makes no practice window until
        // one of the buttons is pressed.
        QVERIFY(!session.practiceWindow());
        click(session.learnerPage()->learnerButton(0));
        PracticeWindow *w = session.practiceWindow();
        QVERIFY(w && w->isVisible());
        QVERIFY(!session.learnerPage()->isVisible());
        std::vector<Record> expected;
        int wrong = 0;
        while (!w->round().finished()) {
            const Question q = w->round().question();
            // Every time that can be read as the next hour is.
            const bool trap = q.time.minute >= 30;
            wrong += trap ? 1 : 0;
            // Moves the hour on by one and wraps at twelve: 3:40 is answered as 4:40, and 12:40 as
            // 1:40, because 12 % 12 + 1 is 1. Questions before the half hour are answered rightly.
            answer(*w, trap ? DialTime{q.time.hour % 12 + 1, q.time.minute, 0} : q.time);
            // Taken straight after the check, while the newest record is the one for this
            // question. The list is later compared with the store place by place, so the order
            // counts.
            expected.push_back(w->round().records().back());
            // After the last question the button is left alone, so that the records and the aids
            // can be compared before the window moves on.
            if (!w->round().finished())
                click(w->findChild<QPushButton *>(QStringLiteral("NextButton")));
        }
        QVERIFY(wrong > 0);
        const auto kept = r->local().answers(*id);
        QCOMPARE(kept.size(), expected.size());
        for (std::size_t i = 0; i < kept.size(); ++i) {
            QCOMPARE(kept[i].unit, QStringLiteral("five"));
            QCOMPARE(kept[i].kind, QStringLiteral("read"));
            QCOMPARE(kept[i].asked, clockTimeText(expected[i].question.time));
            QCOMPARE(kept[i].given, clockTimeText(expected[i].given));
            QCOMPARE(kept[i].right, expected[i].right);
            // A right answer has no mistake, and the store keeps that as an empty text.
            QCOMPARE(kept[i].mistake, expected[i].mistake ? mistakeId(*expected[i].mistake) : QString());
            QCOMPARE(aidsFromBits(kept[i].aids), expected[i].shown);
            // The time taken varies from run to run, so only a wide range is checked.
            QVERIFY(kept[i].seconds >= 0 && kept[i].seconds < 600);
        }
        // Read before the next round begins, since these are the aids that round has to start
        // with. The store keeps them as bits for the learner and the unit.
        const Aids left = w->round().aids();
        QCOMPARE(r->local().unitAids(*id, QStringLiteral("five")), std::optional<quint32>(aidsBits(left)));
        // The next round: the aids where they were left, the mistake back.
        click(w->findChild<QPushButton *>(QStringLiteral("NextButton")));
        // The next button, pressed once more after the last question, leads to the place where
        // another round can be asked for; the order of these two clicks matters.
        click(w->findChild<QPushButton *>(QStringLiteral("AgainButton")));
        QCOMPARE(w->round().options().aids, std::optional<Aids>(left));
        QCOMPARE(w->questionAids(), left);
        QVERIFY(w->round().options().bringBack);
        // Reading the next hour was the one mistake made in this round, so it is the whole focus
        // of the next.
        QCOMPARE(w->round().options().focus, std::vector<Mistake>{Mistake::NextHour});
        // The second question must lie at 30 minutes or later, where this test made the mistake,
        // so that the learner meets it again early.
        QVERIFY(w->round().questions()[1].time.minute >= 30);
        // Closing practice brings the page back for the next child.
        w->close();
        // Waits for the page instead of checking once, as the return may need a turn of the event
        // loop.
        QTRY_VERIFY(session.learnerPage() && session.learnerPage()->isVisible());
    }

    // The page by keyboard: the first learner has the focus, Tab goes on,
    // Enter chooses.
    void chosenByKeyboard()
    {
        QTemporaryDir dir;
        auto recorder = std::make_unique<Recorder>(fileIn(dir));
        QVERIFY(recorder->local().addLearner({0, QStringLiteral("あ"), {}, 1}));
        QVERIFY(recorder->local().addLearner({0, QStringLiteral("い"), {}, 2}));
        PracticeSession session(std::move(recorder), RoundOptions{});
        QVERIFY(session.start());
        LearnerPage *page = session.learnerPage();
        // Without an active window the application reports no focus widget, and a headless run has
        // no window manager to activate one.
        QApplication::setActiveWindow(page);
        QCOMPARE(QApplication::focusWidget(), page->learnerButton(0));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), page->learnerButton(1));
        // The keys go to whatever has the focus, not to a named button, so the test follows the
        // real path of the focus. The second learner must be the one chosen.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(session.practiceWindow());
        QCOMPARE(session.learner()->name, QStringLiteral("い"));
    }

    // 「きろく」 from the main window's menu, past the grown-up's sum: a
    // wrong answer keeps the records shut.
    void recordsBehindGate()
    {
        FormParvolen form;
        auto *action = form.findChild<QAction *>(QStringLiteral("ActionRecords"));
        QVERIFY(action);
        // The wrong sum has to come first: once the records have been opened, the view would be
        // found in the second pass whatever the gate did.
        for (bool right : {false, true}) {
            // Set before the action is triggered, because trigger() does not return until the gate
            // is closed.
            QTimer::singleShot(0, [right] {
                auto *gate = qobject_cast<GrownUpGate *>(QApplication::activeModalWidget());
                QVERIFY(gate);
                // Adds one to the expected sum in the wrong pass, so the number typed is near but
                // wrong.
                QTest::keyClicks(gate->answerBox(), QString::number(gate->expected() + (right ? 0 : 1)));
                QTest::keyClick(gate->answerBox(), Qt::Key_Return);
                // A wrong sum clears the box and waits; the child gives up.
                if (!right) {
                    QVERIFY(gate->isVisible());
                    QVERIFY(gate->answerBox()->text().isEmpty());
                    // Ends the gate's own event loop. The gate stays open after a wrong sum, so
                    // without this the trigger would wait on.
                    gate->reject();
                }
            });
            if (QGuiApplication::platformName() == QStringLiteral("offscreen"))
                QTest::ignoreMessage(QtWarningMsg, "This plugin does not support propagateSizeHints()");
            action->trigger();
            QCOMPARE(form.findChild<RecordView *>() != nullptr, right);
        }
    }

    void guestRecordsNothing()
    {
        QTemporaryDir dir;
        auto recorder = std::make_unique<Recorder>(fileIn(dir));
        QVERIFY(recorder->local().addLearner({0, QStringLiteral("はな"), {}, 0}));
        // Kept to look into the store after the session has taken the recorder over.
        Recorder *r = recorder.get();
        RoundOptions options;
        options.unit = Unit::Five;
        PracticeSession session(std::move(recorder), options);
        QVERIFY(session.start());
        click(session.learnerPage()->guestButton());
        PracticeWindow *w = session.practiceWindow();
        QVERIFY(w);
        QVERIFY(!session.learner());
        answer(*w, w->round().question().time);
        // The round counts the answer as usual, while the store stays empty: being a guest changes
        // what is kept, not how practice runs.
        QCOMPARE(w->round().records().size(), std::size_t(1));
        QVERIFY(r->local().answers().empty());
        // No learner means no aids left from an earlier round, so the option stays unset.
        QVERIFY(!w->round().options().aids);
    }

    void learnerNamedAtStart()
    {
        QTemporaryDir dir;
        auto recorder = std::make_unique<Recorder>(fileIn(dir));
        QVERIFY(recorder->local().addLearner({0, QStringLiteral("R&D"), {}, 0}));
        PracticeSession session(std::move(recorder), RoundOptions{});
        // The start of a name is not enough. The failed start opens no window, and the same
        // session can then be started with the full name.
        QVERIFY(!session.start(QStringLiteral("R&")));
        QVERIFY(!session.practiceWindow());
        QVERIFY(session.start(QStringLiteral("R&D")));
        // A learner named at the start goes straight to practice, with no choice to make on the
        // page.
        QVERIFY(session.practiceWindow());
        QCOMPARE(session.learner()->name, QStringLiteral("R&D"));
    }

    // A damaged file: one clear notice, the file as it was, and practice
    // as a guest.
    void damagedFileKept()
    {
        QTemporaryDir dir;
        // This gives 1600 bytes that do not begin with the header of an SQLite file, so it cannot
        // be opened as a database.
        const QByteArray junk = QByteArray("not a database, ").repeated(100);
        QVERIFY(test::writeFile(fileIn(dir).file, junk));
        auto recorder = std::make_unique<Recorder>(fileIn(dir));
        RoundOptions options;
        options.unit = Unit::Five;
        PracticeSession session(std::move(recorder), options);
        // A file that cannot be read does not stop the start: the page opens with an empty list,
        // and the guest button still works.
        QVERIFY(session.start());
        LearnerPage *page = session.learnerPage();
        QVERIFY(page && page->isVisible());
        auto *notice = page->findChild<QLabel *>(QStringLiteral("LearnerNotice"));
        QVERIFY(notice->isVisible());
        // The notice gives the full path, so that the grown-up can find the file.
        QVERIFY(notice->text().contains(fileIn(dir).file));
        QVERIFY(page->findChild<QPushButton *>(QStringLiteral("FreshButton"))->isVisible());
        QCOMPARE(page->learners().size(), std::size_t(0));
        click(page->guestButton());
        PracticeWindow *w = session.practiceWindow();
        QVERIFY(w);
        answer(*w, w->round().question().time);
        // Compared byte for byte after an answer has been checked, as that is the moment when a
        // record would otherwise be written.
        QCOMPARE(test::readFile(fileIn(dir).file), junk);
    }

    void recordView()
    {
        QTemporaryDir dir;
        Recorder recorder(fileIn(dir));
        Store &store = recorder.local();
        const qint64 a = *store.addLearner({0, QStringLiteral("あおい, \"A\""), {}, 1});
        const qint64 b = *store.addLearner({0, QStringLiteral("ゆうと"), {}, 2});
        // Taken once, so that the days counted back for the answers below share one starting
        // point.
        const QDateTime now = QDateTime::currentDateTimeUtc();
        const auto add
            = [&](qint64 who, const QString &asked, bool right, const QString &mistake, quint32 aids, int daysAgo) {
                  // A wrong answer is given as 9:99, which is no time on the dial; the kind of
                  // mistake comes from the id passed in. A right answer repeats the time asked.
                  QVERIFY(store.addAnswer(Answer{newAnswerUid(), who, now.addDays(-daysAgo), QStringLiteral("five"),
                                                 QStringLiteral("read"), asked, right ? asked : QStringLiteral("9:99"),
                                                 right, mistake, aids, 2}));
              };
        for (int i = 0; i < 3; ++i)
            add(a, QStringLiteral("3:55"), false, QStringLiteral("next-hour"), aidsBits(Aid::HourNumerals), 2);
        // These ten are a day newer than the three wrong ones, so the learner's latest ten answers
        // are right. That is what the check for a mastered unit below rests on.
        for (int i = 0; i < 10; ++i)
            add(a, QStringLiteral("3:15"), true, {}, aidsBits(Aid::HourNumerals), 1);
        // The second learner gets a different mistake, so that counts put in the wrong row or
        // column would show.
        add(b, QStringLiteral("3:40"), false, QStringLiteral("swapped-hands"), aidsBits(Aid::Sectors), 0);
        RecordView view(recorder);
        QTableWidget *cls = view.classTable();
        QCOMPARE(cls->rowCount(), 2);
        QCOMPARE(cls->item(0, 0)->text(), QStringLiteral("あおい, \"A\""));
        const auto table = mistakeTable();
        // The first column holds the name, so a mistake's column is its place in the mistake table
        // plus one: place 0 is column 1.
        const int nextHour = int(std::find_if(table.begin(), table.end(),
                                              [](const MistakeRow &r) { return r.kind == Mistake::NextHour; })
                                 - table.begin())
            + 1;
        QCOMPARE(cls->item(0, nextHour)->text(), QStringLiteral("3"));
        // A cell with a count is coloured. For the second learner the same cell is empty and
        // white: a zero is not written out.
        QVERIFY(cls->item(0, nextHour)->background().color() != QColor(Qt::white));
        QCOMPARE(cls->item(1, nextHour)->text(), QString());
        QCOMPARE(cls->item(1, nextHour)->background().color(), QColor(Qt::white));
        // The first learner's card: five minutes mastered (ten right, no
        // fading aid), the others not begun.
        QCOMPARE(view.learnerChoice()->currentIndex(), 0);
        QTableWidget *units = view.unitTable();
        QCOMPARE(units->rowCount(), int(AllUnits.size()));
        // Rows follow the order of AllUnits, and the mark may stand in the row for five minutes
        // and in no other.
        for (int r = 0; r < units->rowCount(); ++r)
            QCOMPARE(units->item(r, 1)->text().contains(QStringLiteral("はなまる")),
                     AllUnits[std::size_t(r)] == Unit::Five);
        QCOMPARE(view.mistakeTable()->rowCount(), 1);
        QCOMPARE(view.mistakeTable()->item(0, 1)->text(), QStringLiteral("3"));
        int total = 0;
        for (int c : view.chartCounts())
            total += c;
        // The first learner has 13 answers, and the chart's total of 10 matches the right ones.
        // The number of values is fixed at ChartDays, so days without practice have their place
        // too.
        QCOMPARE(total, 10);
        QCOMPARE(view.chartCounts().size(), std::size_t(RecordView::ChartDays));
        // The exports.
        const QString csv = dir.filePath(QStringLiteral("a.csv"));
        QVERIFY(view.exportCsv(csv, false));
        const auto rows = parseCsv(test::readText(csv));
        // One heading row and the 13 answers of the chosen learner make 14. With false the second
        // learner's answer is left out; it would have made 15.
        QCOMPARE(rows.size(), std::size_t(14));
        // The comma and the quotes in the name must come back unchanged through writing and
        // parsing.
        QCOMPARE(rows[1][0], QStringLiteral("あおい, \"A\""));
        const QString pdf = dir.filePath(QStringLiteral("class.pdf"));
        QVERIFY(view.exportPdf(pdf, true));
        QVERIFY(test::readFile(pdf).startsWith("%PDF"));
        // Choosing the second learner refills the tables, so the mistake table now shows swapped
        // hands in place of next hour.
        view.learnerChoice()->setCurrentIndex(1);
        QCOMPARE(view.mistakeTable()->rowCount(), 1);
        QCOMPARE(view.mistakeTable()->item(0, 0)->text(),
                 QString::fromUtf16(mistakeRow(Mistake::SwappedHands).caption));
    }

    // parvolen-render --progress: the answers as CSV, the report as PDF,
    // from the user's own file; bad lines refused.
    void renderProgress()
    {
        // The path of the program comes from the environment, and the test fails at once when it
        // is not set.
        const QString render = QString::fromLocal8Bit(qgetenv("PARVOLEN_RENDER"));
        QVERIFY(!render.isEmpty());
        QTemporaryDir data;
        QVERIFY(QDir().mkpath(data.filePath(QStringLiteral("Parvolen"))));
        {
            Location l;
            l.file = data.filePath(QStringLiteral("Parvolen/progress.sqlite"));
            // The store lives in this block, so it is closed before the program opens the same
            // file. The path matches the data directory that run() hands over through
            // XDG_DATA_HOME.
            Store store(l);
            const qint64 a = *store.addLearner({0, QStringLiteral("やまだ, \"はな\"\u3000こ"), QStringLiteral("1"), 0});
            const qint64 b = *store.addLearner({0, QStringLiteral("=SUM(A1)"), {}, 0});
            // The order is first, second, first, so the rows of the CSV show that answers are not
            // grouped by learner: the second row of answers belongs to the second learner.
            for (qint64 who : {a, b, a})
                QVERIFY(store.addAnswer(Answer{newAnswerUid(), who, QDateTime::currentDateTimeUtc(),
                                               QStringLiteral("half"), QStringLiteral("read"), QStringLiteral("3:30"),
                                               QStringLiteral("4:30"), false, QStringLiteral("next-hour"), 1, 1.5}));
        }
        // Runs the program with its data directory moved into the temporary one, so the user's own
        // records are not touched. Returns the exit code, or -1 after a crash. The error text is
        // replaced, not added to, at every run that asks for it.
        const auto run = [&](const QStringList &args, QString *err = nullptr) {
            QProcess p;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("XDG_DATA_HOME"), data.path());
            p.setProcessEnvironment(env);
            p.start(render, args);
            p.waitForFinished(60000);
            if (err)
                *err = QString::fromUtf8(p.readAllStandardError());
            return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        };
        const QString csv = data.filePath(QStringLiteral("all.csv"));
        QCOMPARE(run({QStringLiteral("--progress"), QStringLiteral("-o"), csv}), 0);
        const QByteArray bytes = test::readFile(csv);
        // The UTF-8 byte order mark helps spreadsheet programs to read the Japanese names rightly.
        QVERIFY(bytes.startsWith("\xef\xbb\xbf"));
        const auto rows = parseCsv(QString::fromUtf8(bytes));
        // One heading row and the three answers of both learners.
        QCOMPARE(rows.size(), std::size_t(4));
        QCOMPARE(rows[1][0], QStringLiteral("やまだ, \"はな\"\u3000こ"));
        // A name that begins with an equals sign gets an apostrophe in front, so that a
        // spreadsheet shows it as text and does not work it out as a formula.
        QCOMPARE(rows[2][0], QStringLiteral("'=SUM(A1)"));
        QCOMPARE(rows[1][9], QStringLiteral("next-hour"));
        const QString one = data.filePath(QStringLiteral("one.csv"));
        // The name is given as it was entered, without the apostrophe of the CSV. This learner has
        // one answer, so heading and answer make two rows.
        QCOMPARE(run({QStringLiteral("--progress"), QStringLiteral("--learner"), QStringLiteral("=SUM(A1)"),
                      QStringLiteral("-o"), one}),
                 0);
        QCOMPARE(parseCsv(test::readText(one)).size(), std::size_t(2));
        const QString pdf = data.filePath(QStringLiteral("report.pdf"));
        QCOMPARE(run({QStringLiteral("--progress"), QStringLiteral("--learner"),
                      QStringLiteral("やまだ, \"はな\"\u3000こ"), QStringLiteral("-o"), pdf}),
                 0);
        QVERIFY(test::readFile(pdf).startsWith("%PDF"));
        QString err;
        // A learner who is not found gives exit code 1; a command line that cannot be accepted, as
        // in the next two runs, gives 2.
        QCOMPARE(run({QStringLiteral("--progress"), QStringLiteral("--learner"), QStringLiteral("ひみつの なまえ"),
                      QStringLiteral("-o"), one},
                     &err),
                 1);
        // Nothing but the line the user typed, and not even the name.
        QVERIFY(!err.contains(QStringLiteral("ひみつ")));
        QCOMPARE(err.count(QLatin1Char('\n')), 1);
        // The ending of the output name chooses the format: .csv and .pdf worked above, and .png
        // is refused.
        QCOMPARE(run({QStringLiteral("--progress"), QStringLiteral("-o"), data.filePath(QStringLiteral("x.png"))}), 2);
        QCOMPARE(run({QStringLiteral("--progress"), QStringLiteral("--database"),
                      QStringLiteral("postgresql://u:pw@h/db"), QStringLiteral("-o"), csv},
                     &err),
                 2);
        // The refused address holds a password, and the message must not repeat it.
        QVERIFY(!err.contains(QStringLiteral("pw")));
        // A worksheet aimed at the mistakes kept: half hours, read as the
        // next hour, for one learner or the class.
        const QString sheet = data.filePath(QStringLiteral("sheet.pdf"));
        QCOMPARE(run({QStringLiteral("--sheet"), QStringLiteral("--for"), QStringLiteral("=SUM(A1)"),
                      QStringLiteral("--key"), QStringLiteral("-o"), sheet},
                     &err),
                 0);
        // The sheet must be made without a word on the error output; any text there is printed
        // with the failure.
        QVERIFY2(err.isEmpty(), qPrintable(err));
        QVERIFY(test::readFile(sheet).startsWith("%PDF"));
        // The class sheet draws on the same kept answers, with no learner named.
        QCOMPARE(run({QStringLiteral("--sheet"), QStringLiteral("--for-class"), QStringLiteral("-o"), sheet}), 0);
        QCOMPARE(run({QStringLiteral("--sheet"), QStringLiteral("--for"), QStringLiteral("ひみつ"),
                      QStringLiteral("-o"), sheet},
                     &err),
                 1);
        // As with the report, an unknown name is refused without being repeated.
        QVERIFY(!err.contains(QStringLiteral("ひみつ")));
        // The times are either chosen from the kept mistakes or given by hand. Asking for both is
        // refused with code 2.
        QCOMPARE(run({QStringLiteral("--sheet"), QStringLiteral("--for-class"), QStringLiteral("--times"),
                      QStringLiteral("3:00"), QStringLiteral("-o"), sheet}),
                 2);
    }
};

// The suite is declared in a .cpp file and uses Q_OBJECT, so its meta-object code has to be
// included at the end, after the class.
PARVOLEN_TEST_MAIN(TestProgressWindow)

#include "tst_progress_window.moc"
