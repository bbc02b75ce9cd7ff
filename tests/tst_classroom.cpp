// SPDX-License-Identifier: GPL-3.0-or-later
// The main window in front of a class: full screen and large windows, the
// aid keys and the rules behind them, and the next time at each step.
#include "aids.h"
#include "classroom.h"
#include "elapsedmode.h"
#include "forminitialize.h"
#include "formparvolen.h"
#include "keptsettings.h"
#include "keptwindow.h"
#include "nexttime.h"
#include "propertytext.h"
#include "spinedit.h"
#include "testsupport.h"
#include "units.h"
#include "version.h"
#include "windowlook.h"
#include "worksheet.h"

#include <QAbstractButton>
#include <QAction>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>

#include <set>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

using namespace pv;

namespace {

// Nothing of the face reaches the clock's own edge, where the control would
// cut it off: its outermost ring of pixels is all background. Names the
// first pixel that is not.
QString edgeInk(const QImage &face, const QColor &background)
{
    // These are the image's own pixels, as grab() made them. The loops below index from 0 to w - 1
    // and h - 1, so an image of no size gives an empty ring and the same empty answer as a face
    // that keeps off its edge.
    const int w = face.width();
    const int h = face.height();
    // The two loops together list the four corners twice, which costs nothing as the ring is only
    // read. A face 536 pixels square gives 4 * 536 = 2144 points. The top and bottom rows come
    // first, so a fault on them is named before one on the sides.
    QList<QPoint> ring;
    for (int x = 0; x < w; ++x)
        ring << QPoint(x, 0) << QPoint(x, h - 1);
    for (int y = 0; y < h; ++y)
        ring << QPoint(0, y) << QPoint(w - 1, y);
    // The comparison is exact: a single antialiased grey pixel on the ring counts as ink, since it
    // no longer equals the background. The answer names the width too, which tells the reader of a
    // failed test at which size the face reached out.
    for (const QPoint p : ring)
        if (face.pixelColor(p) != background)
            return QStringLiteral("ink at %1,%2 of %3").arg(p.x()).arg(p.y()).arg(w);
    // An empty string stands for "no ink". Callers compare the result with QString(), so a failing
    // comparison prints the offending pixel itself, with no further message needed.
    return {};
}

// Switches the time line of a shown window, whose minimum height follows;
// the headless platform notes that it cannot pass that on.
void showTimeLine(FormParvolen &form, bool on)
{
    // A message announced with ignoreMessage() must also arrive, or Qt Test fails the test. It is
    // therefore announced only when the line really changes state and only on the platform that
    // prints it. Asking for the state already shown announces nothing.
    if (on != form.timeLineShown() && QGuiApplication::platformName() == QStringLiteral("offscreen"))
        QTest::ignoreMessage(QtWarningMsg, "This plugin does not support propagateSizeHints()");
    form.setTimeLineShown(on);
}

// Every kept property of a clock as text, name=value.
QStringList keptValues(const TWClock &clock)
{
    // The order is that of keptClockProperties(), the same for any clock, so lists from two
    // windows can be compared entry by entry. damagedSettings() relies on this when it compares
    // values[i] with first[i]. The times are among the entries, as presetFileRoundTrip() has to
    // allow for.
    QStringList out;
    for (const QMetaProperty &p : kept::keptClockProperties())
        out << QString::fromLatin1(p.name()) + u'=' + formatPropertyValue(p, clock.property(p.name()));
    return out;
}

// Hands over a new object on each call, owned by the window it is given to. Two windows on one
// path thus share nothing but the file on the disk, which is what makes a second window in a test
// a true second start.
std::unique_ptr<kept::KeptFile> settingsAt(const QString &file)
{
    return std::make_unique<kept::KeptFile>(file);
}

// The program itself, offscreen, with folders of its own under `dir`.
void startProgram(QProcess &program, const QString &dir)
{
    // Starts from the environment of the test run, so that paths to libraries and tools stay, and
    // then replaces the four folders and the platform. With the configuration folder at `dir`, the
    // program's settings lie in Parvolen/parvolen.ini below it, where the caller can put a file
    // beforehand and read it afterwards.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"XDG_CONFIG_HOME", "XDG_RUNTIME_DIR", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
        env.insert(QLatin1String(name), dir);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    program.setProcessEnvironment(env);
    // start() does not wait: the caller waits with waitForStarted(). Whatever has to act on the
    // child before it runs, such as a child process modifier, must be set on `program` before this
    // function is called.
    program.start(QStringLiteral(PARVOLEN_PROGRAM), {});
}

// The clock's three font sizes, hour, assist and minute.
QList<int> fontSizes(const TWClock &clock)
{
    // The order matters to the callers: handFontSizesKept() compares this list with the sizes it
    // typed, and the table of damagedFontSizes() gives its expected sizes in the same order.
    return {clock.BoardFontSizeHour(), clock.BoardFontSizeHourAssist(), clock.BoardFontSizeMinute()};
}

// Each switch of the time-and-interval mode changes the window's minimum
// height, which the headless platform notes it cannot pass on.
void expectModeSwitches(int count)
{
    // One announcement covers one message, so the count has to match the switches the test will
    // make, including those made by unit presets and preset files. Too high a count fails the test
    // at its end, because an announced message did not come.
    if (QGuiApplication::platformName() == QStringLiteral("offscreen"))
        for (int i = 0; i < count; ++i)
            QTest::ignoreMessage(QtWarningMsg, "This plugin does not support propagateSizeHints()");
}

// Searches the window's descendants by object name and gives null when none has it, so a caller
// checks the pointer before use. The name is looked up at the time of the call: after an object is
// renamed it is no longer found under the old one.
QAction *action(const QWidget &form, const char *name)
{
    return form.findChild<QAction *>(QLatin1String(name));
}

} // namespace

// Qt Test runs each private slot as a test of its own, and a slot named like another with _data
// added supplies the rows that other one is run with. The class has no fields: windows, dialogs
// and temporary folders are locals of a test, so a test can neither rely on nor disturb what
// another one did. Tests of the kept settings build one window on a file, let it go or leave it,
// and then read the file with a second window or with QSettings.
class TestClassroom : public pv::test::Suite
{
    Q_OBJECT

private Q_SLOTS:
    // A large window of any shape: the face centred, as large as the room
    // left by the margins (and the time line) allows, every minute numeral
    // whole, on the window's white.
    void largeWindow_data()
    {
        // The column names and types must agree with the QFETCH lines of the test, which are
        // checked only when the test runs. The enumeration travels as an int and is cast back
        // there.
        QTest::addColumn<QSize>("outer");
        QTest::addColumn<bool>("timeLine");
        QTest::addColumn<int>("minuteNumerals");
        // The sizes are those of the window with its frame. They are chosen so that different
        // sides decide: at 1920 x 1080 the height limits the face, at 900 x 1600 the width does,
        // and a time line takes its height away only from the vertical room.
        QTest::newRow("1920 x 1080") << QSize(1920, 1080) << false << int(bcmTwelve);
        QTest::newRow("1920 x 1080, every minute, time line") << QSize(1920, 1080) << true << int(bcmAll);
        QTest::newRow("3840 x 2160") << QSize(3840, 2160) << false << int(bcmAll);
        QTest::newRow("3840 x 2160, time line") << QSize(3840, 2160) << true << int(bcmTwelve);
        QTest::newRow("1024 x 768") << QSize(1024, 768) << false << int(bcmAll);
        QTest::newRow("1024 x 768, time line") << QSize(1024, 768) << true << int(bcmTwelve);
        QTest::newRow("tall 900 x 1600") << QSize(900, 1600) << false << int(bcmAll);
        QTest::newRow("tall, time line") << QSize(900, 1600) << true << int(bcmAll);
        QTest::newRow("wide 2400 x 700") << QSize(2400, 700) << false << int(bcmAll);
        QTest::newRow("wide, time line") << QSize(2400, 700) << true << int(bcmTwelve);
    }

    // Brings a shown window to the row's size and then works out where the clock should be from
    // the window's inner rectangle alone. Nothing here is a stored number: the expected side
    // follows from the area, the line's height and the stage margin.
    void largeWindow()
    {
        QFETCH(QSize, outer);
        QFETCH(bool, timeLine);
        QFETCH(int, minuteNumerals);
        FormParvolen form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        TWClock *clock = form.WClock1();
        clock->setTypeBoardCharacterMinute(TTypeBoardCharacterMinute(minuteNumerals));
        // The line is switched before the resize because it changes the window's minimum height,
        // so the size asked for next is already asked under the final limits.
        showTimeLine(form, timeLine);
        test::resizeOuter(form, outer);
        // The new size arrives through events, hence the waiting comparison. The check on
        // largeLayout() after it makes sure that the large window's rule placed the clock, and the
        // figures below are that rule's.
        QTRY_COMPARE(form.frameGeometry().size(), outer);
        QVERIFY(form.classroom()->largeLayout());

        const QRect area = form.rect();
        auto *line = form.findChild<QLabel *>(QStringLiteral("TimeLine"));
        // The label exists whether or not the line is switched on, so its height may only be
        // counted when it shows. Hidden, it takes no room from the face.
        const int lineHeight = timeLine ? line->height() : 0;
        const QRect g = clock->geometry();
        QCOMPARE(g.width(), g.height());
        const int largest = std::min(area.width(), area.height() - lineHeight) - 2 * Classroom::StageMargin;
        QCOMPARE(g.width(), largest);
        // Centred across, and the face with its line centred down.
        QVERIFY2(std::abs(g.center().x() - area.center().x()) <= 1, qPrintable(QString::number(g.x())));
        // Averages the top of the face and the bottom of the line beneath it, which gives the
        // middle of the two taken as one block. With a top of 20, a side of 1000 and a line of 60
        // that is (20 + 20 + 1000 + 60) / 2 = 550, to be half of the area's height. One pixel
        // either way is allowed for odd remainders.
        QVERIFY2(std::abs((g.top() + g.top() + g.height() + lineHeight) / 2 - area.height() / 2) <= 1,
                 qPrintable(QString::number(g.y())));
        QVERIFY(area.contains(g));

        // Painted at the size just checked. White on the whole outer ring means that no numeral of
        // the outermost circle is cut by the control's edge, also in the rows that show every
        // minute.
        const QImage face = clock->grab().toImage();
        QCOMPARE(edgeInk(face, QColor(Qt::white)), QString());
        // Grabs the whole window, so the ground around the clock is tested as well. The two points
        // lie just inside opposite corners, well away from the centred face.
        const QImage window = form.grab().toImage();
        QCOMPARE(window.pixelColor(area.left() + 1, area.top() + 1), QColor(Qt::white));
        QCOMPARE(window.pixelColor(area.right() - 1, area.bottom() - 1), QColor(Qt::white));

        if (timeLine) {
            // Under the face, inside the window, in letters that grew with it.
            QVERIFY(line->isVisible());
            // QRect::bottom() is the last row inside the rectangle, so one more is the first row
            // below it: the line starts directly under the clock, without a gap and without
            // covering it.
            QCOMPARE(line->y(), g.bottom() + 1);
            QVERIFY(area.contains(line->geometry()));
            // The letters are a twentieth of the smaller side but at least 36 pixels. A smaller
            // side of 1080 gives 54; one of 700 gives 35 and is raised to 36, so the wide row with
            // the line tests the lower bound.
            QCOMPARE(line->font().pixelSize(), std::max(36, std::min(area.width(), area.height()) / 20));
            // The width the text asks for must be there, or the label would cut the line's words
            // off at the larger letters.
            QVERIFY(line->sizeHint().width() <= line->width());
        }
    }

    // Back at an ordinary size the window's own rule places the clock as
    // at start-up, and the time line's letters shrink back.
    void backToTheStoredSize()
    {
        // Measures the line in a window of the first size, takes the window to a large size and
        // back, and compares with those measurements. The expected values of the line thus come
        // from the window itself and hold whatever font the machine has.
        FormParvolen form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        showTimeLine(form, true);
        auto *line = form.findChild<QLabel *>(QStringLiteral("TimeLine"));
        const QRect ordinaryLine = line->geometry();
        const int ordinaryPixels = line->font().pixelSize();
        // The line is off during both resizes, so its letters and place have to be right when it
        // is switched on again, even though it was not visible while the window changed.
        showTimeLine(form, false);
        test::resizeOuter(form, QSize(1920, 1080));
        // In the ordinary layout the clock stands at x = 10. At 1920 x 1080 a face no wider than
        // 1080 is centred, which puts it at (1920 - 1080) / 2 = 420 or further right, so passing
        // 100 shows that the large layout has taken over.
        QTRY_VERIFY(form.WClock1()->x() > 100);
        showTimeLine(form, true);
        QVERIFY(line->font().pixelSize() > ordinaryPixels);
        showTimeLine(form, false);
        test::resizeOuter(form, QSize(557, 580));
        QTRY_COMPARE(form.frameGeometry().size(), QSize(557, 580));
        // The start-up place: a clock 536 pixels square at 10,2 in a window of 557 x 580 with its
        // frame. Several tests below compare with the same two figures, so a change to the
        // window's first size has to be made in all of them.
        QCOMPARE(form.WClock1()->geometry(), QRect(10, 2, 536, 536));
        // grab() paints the clock at its restored side, so the diameter read next belongs to a
        // face that has been drawn at 536 and not to the larger one before.
        form.WClock1()->grab();
        QCOMPARE(form.WClock1()->Diameter(), 500);
        showTimeLine(form, true);
        QCOMPARE(line->font().pixelSize(), ordinaryPixels);
        QCOMPARE(line->geometry(), ordinaryLine);
    }

    // F11 and the menu item enter full screen; Esc and the button leave it.
    // The button and the pointer hide when the pointer rests and come back
    // when it moves.
    void fullScreen()
    {
        // Goes in and out of full screen twice, by key and key and then by menu item and button,
        // because each way has to leave the menu's check, the button, the pointer and the window's
        // size in step.
        FormParvolen form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QAction *item = action(form, "ActionFullScreen");
        QVERIFY(item);
        // The item must also stand in the context menu itself: an action can exist and answer its
        // shortcut without being offered to anyone who uses the mouse.
        QVERIFY(form.findChild<QMenu *>(QStringLiteral("ContextMenu"))->actions().contains(item));
        QVERIFY(item->shortcuts().contains(QKeySequence(Qt::Key_F11)));
        Classroom *room = form.classroom();
        QPushButton *leave = room->leaveButton();
        // The button exists from the start and is only hidden, which is why the same pointer can
        // be used through the whole test.
        QVERIFY(!leave->isVisible());

        QTest::keyClick(&form, Qt::Key_F11);
        QTRY_VERIFY(form.isFullScreen());
        QVERIFY(item->isChecked());
        const QRect screen = form.screen()->geometry();
        // The window's state and its size change separately, so isFullScreen() being true does not
        // yet mean that the size has come. The clock's geometry is read only after this wait.
        QTRY_COMPARE(form.size(), screen.size());
        const QRect g = form.WClock1()->geometry();
        // Takes the height as the limiting side, so the test needs a screen at least as wide as it
        // is high. The time line is off here and takes nothing from the room.
        QCOMPARE(g.width(), screen.height() - 2 * Classroom::StageMargin);
        QVERIFY(std::abs(g.center().x() - form.rect().center().x()) <= 1);
        QCOMPARE(edgeInk(form.WClock1()->grab().toImage(), QColor(Qt::white)), QString());
        QVERIFY(leave->isVisible());
        QVERIFY(form.rect().contains(leave->geometry()));
        QVERIFY(!leave->accessibleName().isEmpty());

        // Calls what the pointer's rest leads to directly, so the test need not sit through the
        // waiting time.
        room->idleElapsed();
        QVERIFY(!leave->isVisible());
        // The override cursor belongs to the whole application and is null when none is set. It is
        // checked for null first because the next line reads its shape through the pointer.
        QVERIFY(QGuiApplication::overrideCursor());
        QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::BlankCursor);
        // Wherever the pointer was before, the second point differs from the first, so at least
        // one of the two calls is a real movement over the clock.
        QTest::mouseMove(form.WClock1(), QPoint(40, 40));
        QTest::mouseMove(form.WClock1(), QPoint(50, 50));
        QTRY_VERIFY(leave->isVisible());
        QVERIFY(!QGuiApplication::overrideCursor());

        QTest::keyClick(&form, Qt::Key_Escape);
        QTRY_VERIFY(!form.isFullScreen());
        QVERIFY(!item->isChecked());
        QVERIFY(!leave->isVisible());
        // Leaving full screen has to give back the size the window had before, and with it the
        // ordinary layout rather than the large one.
        QTRY_COMPARE(form.frameGeometry().size(), QSize(557, 580));
        QCOMPARE(form.WClock1()->geometry(), QRect(10, 2, 536, 536));

        // The menu item in, the on-screen button out.
        item->trigger();
        QTRY_VERIFY(form.isFullScreen());
        // The click reaches the button right after the second entry, so the button must show again
        // on entering and not stay hidden from the first time.
        QTest::mouseClick(leave, Qt::LeftButton);
        QTRY_VERIFY(!form.isFullScreen());
        QVERIFY(!QGuiApplication::overrideCursor());

        // Out of full screen Esc and a resting pointer change nothing.
        QTest::keyClick(&form, Qt::Key_Escape);
        // An idle signal outside full screen must not hide the pointer. A blank override cursor
        // set here would hide it over the whole application.
        room->idleElapsed();
        QVERIFY(!form.isFullScreen());
        QVERIFY(!QGuiApplication::overrideCursor());
    }

    // Each aid on its own key and checkable menu item: a press turns off
    // what shows and back on what does not, and the item's check follows.
    void aidKeys_data()
    {
        // Each row names the property behind an aid and its two values as formatPropertyValue()
        // writes them. onValue is the value a press brings back and, for an aid that shows at
        // first, also the value the clock starts with: minute numerals return as bcmTwelve, not as
        // bcmAll.
        QTest::addColumn<int>("aid");
        QTest::addColumn<int>("key");
        QTest::addColumn<QByteArray>("property");
        QTest::addColumn<QString>("offValue");
        QTest::addColumn<QString>("onValue");
        QTest::newRow("hour numerals") << int(Aid::HourNumerals) << int(Qt::Key_1)
                                       << QByteArray("TypeBoardCharacterHour") << "bchNone"
                                       << "bchAll";
        QTest::newRow("assist numerals") << int(Aid::AssistNumerals) << int(Qt::Key_2)
                                         << QByteArray("TypeBoardCharacterHourAssist") << "bchaHide"
                                         << "bchaShow";
        QTest::newRow("sectors") << int(Aid::Sectors) << int(Qt::Key_3) << QByteArray("TypeDividedColor") << "dcNo"
                                 << "dcYes";
        QTest::newRow("minute numerals") << int(Aid::MinuteNumerals) << int(Qt::Key_4)
                                         << QByteArray("TypeBoardCharacterMinute") << "bcmNone"
                                         << "bcmTwelve";
        QTest::newRow("ticks") << int(Aid::Ticks) << int(Qt::Key_5) << QByteArray("TypeBoardScale") << "bsNone"
                               << "bsAll";
        // Hidden at first: the first press shows it.
        QTest::newRow("second hand") << int(Aid::SecondHand) << int(Qt::Key_6) << QByteArray("TypeShowHandSecond")
                                     << "shsHide"
                                     << "shsShow";
        QTest::newRow("long hand") << int(Aid::MinuteHand) << int(Qt::Key_7) << QByteArray("TypeShowHandMinute")
                                   << "shmHide"
                                   << "shmShow";
        QTest::newRow("short hand") << int(Aid::HourHand) << int(Qt::Key_8) << QByteArray("TypeShowHandHour")
                                    << "shhHide"
                                    << "shhShow";
        QTest::newRow("hand set 2") << int(Aid::HandSet2) << int(Qt::Key_9) << QByteArray("TypeHands2Show") << "h2sHide"
                                    << "h2sShow";
    }

    // Presses the key once and triggers the menu item once, and expects to be back where it began,
    // down to the pixel. The body works for aids that show at first and for those that do not,
    // since every expectation turns on shownAtFirst.
    void aidKeys()
    {
        QFETCH(int, aid);
        QFETCH(int, key);
        QFETCH(QByteArray, property);
        QFETCH(QString, offValue);
        QFETCH(QString, onValue);
        FormParvolen form;
        // The dialog holds on to the form's clock and is a local declared after the form, so it is
        // destroyed first. The window is given only its address and must not delete it.
        TFormInitialize dialog(*form.WClock1(), windowFont());
        form.setSettingsDialog(&dialog);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        TWClock *clock = form.WClock1();
        QAction *item = form.classroom()->aidAction(Aid(aid));
        QVERIFY(item->isCheckable());
        QCOMPARE(item->shortcut(), QKeySequence(key));
        QVERIFY(form.findChild<QMenu *>(QStringLiteral("MenuAids"))->actions().contains(item));
        // Reads the property by name through the meta-object, so one body serves nine properties
        // of different enumeration types. The result of findProperty() is used without a check, so
        // a row with a name the clock does not have would not survive this.
        const auto valueName = [&] {
            const QMetaProperty p = *findProperty(QString::fromLatin1(property));
            return formatPropertyValue(p, clock->property(property));
        };
        // Asks the rules whether the aid can be seen on the face, which is more than its own
        // property being on. The item's check and the property's value are then both held against
        // this answer.
        const bool shownAtFirst = aidShown(clock->fields(), Aid(aid));
        QCOMPARE(item->isChecked(), shownAtFirst);
        QCOMPARE(valueName(), shownAtFirst ? onValue : offValue);
        // Kept for two comparisons: after the key the picture must differ, and after the menu item
        // it must be the same again, pixel for pixel. The second would catch a switch that changed
        // something besides its own aid and did not put it back.
        const QImage before = clock->grab().toImage();

        QTest::keyClick(&form, Qt::Key(key));
        QCOMPARE(valueName(), shownAtFirst ? offValue : onValue);
        QCOMPARE(aidShown(clock->fields(), Aid(aid)), !shownAtFirst);
        QCOMPARE(item->isChecked(), !shownAtFirst);
        QVERIFY2(clock->grab().toImage() != before, "the face changes at once");

        item->trigger(); // the menu item does the same
        QCOMPARE(valueName(), shownAtFirst ? onValue : offValue);
        QCOMPARE(item->isChecked(), shownAtFirst);
        QCOMPARE(clock->grab().toImage(), before);
    }

    // A key that shows an aid the board's rules hold back also sets what
    // the aid needs, so the press is never lost.
    void aidKeysSetWhatTheyNeed_data()
    {
        // `start` and `after` hold assignments such as TypeBoardScale=bsFour. Properties a row
        // does not mention begin at the first start's values, so a row with an empty `start` tests
        // the ordinary face.
        QTest::addColumn<QStringList>("start");
        QTest::addColumn<int>("key");
        QTest::addColumn<QStringList>("after");
        // One press has to change three properties. Four hour numerals become all of them, four
        // ticks become all of them, and only then can the divided colour be seen.
        QTest::newRow("sectors need every hour numeral and the hour ticks")
            << QStringList{"TypeBoardCharacterHour=bchFour", "TypeBoardScale=bsFour", "TypeDividedColor=dcNo"}
            << int(Qt::Key_3)
            << QStringList{"TypeBoardCharacterHour=bchAll", "TypeBoardScale=bsAll", "TypeDividedColor=dcYes"};
        // What is needed is filled up only as far as needed: twelve ticks are enough for the
        // sectors, so they are not raised to bsAll as the four ticks of the row before are.
        QTest::newRow("sectors keep the twelve ticks they have")
            << QStringList{"TypeBoardScale=bsTwelve", "TypeDividedColor=dcNo"} << int(Qt::Key_3)
            << QStringList{"TypeBoardScale=bsTwelve", "TypeDividedColor=dcYes"};
        QTest::newRow("assist numerals need the sectors")
            << QStringList{"TypeBoardCharacterHour=bchNone", "TypeBoardCharacterHourAssist=bchaHide"} << int(Qt::Key_2)
            << QStringList{"TypeBoardCharacterHour=bchAll", "TypeBoardCharacterHourAssist=bchaShow",
                           "TypeDividedColor=dcYes"};
        // The assist numerals' own property is on from the start here, yet they cannot be seen
        // without the divided colour. The aid therefore counts as hidden, and the press switches
        // on the colour instead of switching the numerals off.
        QTest::newRow("assist numerals shown but held back by the divided colour")
            << QStringList{"TypeDividedColor=dcNo"} << int(Qt::Key_2)
            << QStringList{"TypeDividedColor=dcYes", "TypeBoardCharacterHourAssist=bchaShow"};
        QTest::newRow("a hidden board comes back for its numerals")
            << QStringList{"TypeShowBoard=sbHide"} << int(Qt::Key_4)
            << QStringList{"TypeShowBoard=sbShow", "TypeBoardCharacterMinute=bcmTwelve"};
        // Shown or hidden is the only question, not how many: six numerals are a shown aid, so the
        // press goes to bchNone and not first to bchAll.
        QTest::newRow("a partial set of hour numerals counts as shown and goes")
            << QStringList{"TypeBoardCharacterHour=bchSix"} << int(Qt::Key_1)
            << QStringList{"TypeBoardCharacterHour=bchNone"};
        // The sectors' property stays at dcYes while the ticks they need are gone. They are no
        // longer seen, so the test also looks for a cleared check on their menu item; the property
        // is left on, so it need not be set again with the ticks.
        QTest::newRow("ticks off take the sectors with them")
            << QStringList{} << int(Qt::Key_5) << QStringList{"TypeBoardScale=bsNone", "TypeDividedColor=dcYes"};
    }

    // Brings the clock into the row's start, presses the key and checks three things apart: the
    // aid's visibility by the rules, the check on its menu item, and the exact property values
    // left behind.
    void aidKeysSetWhatTheyNeed()
    {
        QFETCH(QStringList, start);
        QFETCH(int, key);
        QFETCH(QStringList, after);
        FormParvolen form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        TWClock *clock = form.WClock1();
        // Cuts an assignment at the first equals sign: section 0 is the name, everything from
        // section 1 on is the value. Name and value are used without a check, so rows must hold
        // ones that can be parsed. The QVERIFY inside returns from the lambda only, though a
        // failure still fails the test.
        const auto set = [&](const QString &assignment) {
            const QMetaProperty p = *findProperty(assignment.section(u'=', 0, 0));
            QVERIFY(clock->setProperty(p.name(), *parsePropertyValue(p, assignment.section(u'=', 1), nullptr)));
        };
        for (const QString &a : start)
            set(a);
        // The keys 1 to 9 follow each other in value, so the key's distance from Key_1 is the
        // index into KeyAids: Key_3 gives 2, the third aid. The table's order is thereby the
        // keyboard's order.
        const Aid aid = classroom::KeyAids[std::size_t(key - Qt::Key_1)];
        const bool shownBefore = aidShown(clock->fields(), aid);
        QTest::keyClick(&form, Qt::Key(key));
        QCOMPARE(aidShown(clock->fields(), aid), !shownBefore);
        QCOMPARE(form.classroom()->aidAction(aid)->isChecked(), !shownBefore);
        for (const QString &a : after) {
            const QMetaProperty p = *findProperty(a.section(u'=', 0, 0));
            // Compares whole assignments as text, so a failure prints the property's name along
            // with the value found.
            QCOMPARE(p.name() + QStringLiteral("=") + formatPropertyValue(p, clock->property(p.name())), a);
        }
        // The only row that takes a second aid away with the first: the sectors' item must follow
        // although its key was not pressed.
        if (aid == Aid::Ticks)
            QVERIFY(!form.classroom()->aidAction(Aid::Sectors)->isChecked());
        // The items that switch on more than themselves say so.
        QVERIFY(!form.classroom()->aidAction(Aid::Sectors)->toolTip().isEmpty());
        QVERIFY(!form.classroom()->aidAction(Aid::AssistNumerals)->toolTip().isEmpty());
    }

    // Over many faces, switching an aid on shows it and switching it off
    // hides it, whatever the rest of the board.
    void everyAidObeysItsSwitch()
    {
        // Counts the combinations tried, both to name a failing face and to check the number at
        // the end. Face 1 is the first value of each list, face 2 the same with assist numerals,
        // face 3 the first with six minute numerals.
        int faces = 0;
        for (const auto hours : {bchNone, bchNoon, bchFour, bchSix, bchAll})
            for (const auto scale : {bsNone, bsNoon, bsFour, bsTwelve, bsAll})
                for (const auto divided : {dcYes, dcNo})
                    for (const auto board : {sbShow, sbHide})
                        for (const auto minutes : {bcmNone, bcmSix, bcmAll})
                            for (const auto assist : {bchaHide, bchaShow}) {
                                // Works on the bare model, without window or painting, which keeps
                                // the many thousand switches quick. The setters are called in the
                                // order given, and each sets just its own value of the
                                // combination.
                                FaceModel face;
                                face.setTypeBoardCharacterHour(hours);
                                face.setTypeBoardScale(scale);
                                face.setTypeDividedColor(divided);
                                face.setTypeShowBoard(board);
                                face.setTypeBoardCharacterMinute(minutes);
                                face.setTypeBoardCharacterHourAssist(assist);
                                ++faces;
                                // Switching on an aid that shows and switching off one that does
                                // not are tried as well, so aidChanges() must also be right when
                                // there is nothing to do.
                                for (const Aid aid : AllAids)
                                    for (const bool on : {false, true}) {
                                        // Each switch starts from a fresh copy of the face, so one
                                        // aid's changes do not help or spoil the next.
                                        // aidChanges() reads the fields and returns what to
                                        // change; applyChanges() then carries it out on the copy.
                                        FaceModel changed = face;
                                        applyChanges(changed, aidChanges(face.fields(), aid, on));
                                        QVERIFY2(aidShown(changed.fields(), aid) == on,
                                                 qPrintable(QStringLiteral("face %1 aid %2 on %3")
                                                                .arg(faces)
                                                                .arg(int(aid))
                                                                .arg(on)));
                                    }
                            }
        // The product of the list lengths, 600. Shortening or lengthening a list above without
        // thinking of this line fails here.
        QCOMPARE(faces, 5 * 5 * 2 * 2 * 3 * 2);
    }

    // The settings dialog shows what the keys set.
    void settingsFollowTheKeys()
    {
        // The dialog is never shown. Its boxes have to follow the clock while it is closed, and at
        // once: the checks come straight after each key press, without waiting.
        FormParvolen form;
        TFormInitialize dialog(*form.WClock1(), windowFont());
        form.setSettingsDialog(&dialog);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // Looks for the common base class of buttons, so it does not matter which kind of check
        // box the dialog uses. A wrong name gives null, which the callers use at once.
        const auto box = [&](const char *name) { return dialog.findChild<QAbstractButton *>(QLatin1String(name)); };
        QVERIFY(!box("CheckBoxShowHandSecond")->isChecked());
        QTest::keyClick(&form, Qt::Key_6);
        QVERIFY(box("CheckBoxShowHandSecond")->isChecked());
        // Checked between the two presses: showing the second hand must leave the sectors' box as
        // it was.
        QVERIFY(box("CheckBoxDividedColor")->isChecked());
        QTest::keyClick(&form, Qt::Key_3);
        QVERIFY(!box("CheckBoxDividedColor")->isChecked());
        QVERIFY(box("CheckBoxShowHandHour")->isChecked());
        QTest::keyClick(&form, Qt::Key_8);
        QVERIFY(!box("CheckBoxShowHandHour")->isChecked());
    }

    // N and Space: a time at the step, never the one shown, seconds at 0;
    // over many presses every hour comes up.
    void nextTime_data()
    {
        // `every` is the step in minutes, and the test uses it twice: the minute shown must divide
        // by it, and 60 / every is how many different minutes there can be.
        QTest::addColumn<int>("step");
        QTest::addColumn<QString>("item");
        QTest::addColumn<int>("every");
        QTest::newRow("whole hours") << int(TimeStep::Hour) << "ActionStepHours" << 60;
        QTest::newRow("half hours") << int(TimeStep::Half) << "ActionStepHalfHours" << 30;
        QTest::newRow("five minutes") << int(TimeStep::Five) << "ActionStepFiveMinutes" << 5;
        QTest::newRow("minutes") << int(TimeStep::Minute) << "ActionStepMinutes" << 1;
    }

    // Chooses the step through its menu item, not by setTimeStep(), and then presses the two keys
    // in turn 300 times, holding each time against the one before it.
    void nextTime()
    {
        QFETCH(int, step);
        QFETCH(QString, item);
        QFETCH(int, every);
        FormParvolen form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        TWClock *clock = form.WClock1();
        Classroom *room = form.classroom();
        // A fixed seed makes the 300 draws the same in each run. Without it, the check that all
        // twelve hours come up would hang on chance.
        room->seedRandom(20261215);
        auto *choice = form.findChild<QAction *>(item);
        QVERIFY(choice);
        choice->trigger();
        QCOMPARE(int(room->timeStep()), step);
        QVERIFY(choice->isChecked());
        // The clock's seconds start away from 0, so the first press has to clear them and cannot
        // pass merely because they were 0 already.
        clock->setTime1Second(30);

        std::set<int> hours;
        std::set<int> minutes;
        // Times are compared as minutes from the top of the dial, 0 to 719. The time shown before
        // the first press counts as well, so even that press must bring a different one.
        int last = clock->Time1Hour() * 60 + clock->Time1Minute();
        for (int i = 0; i < 300; ++i) {
            // Even presses use N and odd ones Space, so both keys draw from the same sequence and
            // neither may repeat what the other has just shown.
            QTest::keyClick(&form, i % 2 ? Qt::Key_Space : Qt::Key_N);
            const int h = clock->Time1Hour();
            const int m = clock->Time1Minute();
            QVERIFY(h >= 0 && h < 12);
            QCOMPARE(m % every, 0);
            QCOMPARE(clock->Time1Second(), 0);
            // On whole hours there are only twelve times, so a draw that did not exclude the last
            // one would show it again about once in twelve presses, many times in 300.
            QVERIFY2(h * 60 + m != last, qPrintable(QStringLiteral("the same time twice at press %1").arg(i)));
            last = h * 60 + m;
            hours.insert(h);
            minutes.insert(m);
        }
        QCOMPARE(int(hours.size()), 12);
        // A step of 5 has 60 / 5 = 12 minutes, a step of 30 has 2 and whole hours have 1, and 300
        // presses bring up each of them. With single minutes, 300 draws from 60 values leave few
        // out but may leave some, so 40 different ones are enough.
        if (every > 1)
            QCOMPARE(int(minutes.size()), 60 / every);
        else
            QVERIFY(minutes.size() >= 40);
    }

    // 「つぎ」 in the time-and-interval lessons: each pair sized as the
    // lesson has it, never the pair before, two in three of the minutes
    // lesson across an o'clock, and the same seed the same pairs.
    void nextElapsedTimes_data()
    {
        // One row for each kind of lesson; the limits that belong to a kind stand in the switch of
        // the test.
        QTest::addColumn<int>("lesson");
        QTest::newRow("minutes") << int(classroom::ElapsedLesson::Minutes);
        QTest::newRow("whole hours") << int(classroom::ElapsedLesson::WholeHours);
        QTest::newRow("across noon") << int(classroom::ElapsedLesson::AcrossNoon);
    }
    void nextElapsedTimes()
    {
        QFETCH(int, lesson);
        const auto kind = classroom::ElapsedLesson(lesson);
        // Draws a chain: each pair is handed back as the one to avoid next. The generator is made
        // inside, so a call depends on its seed and count alone and can be repeated exactly.
        const auto draw = [&](quint32 seed, int count) {
            QRandomGenerator random(seed);
            QList<classroom::ElapsedTimes> pairs;
            // The chain begins from 8:50 to 9:20, the times the unit preset opens the mode with,
            // as elapsedUnit() checks.
            classroom::ElapsedTimes last{DayTime(8, 50), DayTime(9, 20)};
            for (int i = 0; i < count; ++i)
                pairs << (last = classroom::nextElapsedTimes(kind, last, random));
            return pairs;
        };
        // 900 pairs are enough for the share checked below to settle near two thirds and for each
        // size of interval to turn up.
        const QList<classroom::ElapsedTimes> pairs = draw(20261218, 900);
        int across = 0;
        std::set<int> amounts;
        for (qsizetype i = 0; i < pairs.size(); ++i) {
            const Interval interval = Interval::between(pairs[i].start, pairs[i].end);
            const int minutes = interval.minutes();
            const QString what
                = QStringLiteral("%1:%2 + %3").arg(pairs[i].start.hour()).arg(pairs[i].start.minute()).arg(minutes);
            // The first pair has none before it within the list and is let through. From the
            // second on, the same start and end together may not come twice running; the same
            // length may.
            QVERIFY2(i == 0 || !(pairs[i] == pairs[i - 1]), qPrintable(what));
            // 300 seconds are five minutes. With the start and the length both on that step, the
            // end is on it as well.
            QCOMPARE(interval.seconds() % 300, 0);
            QCOMPARE(pairs[i].start.secondsOfDay() % 300, 0);
            amounts.insert(minutes);
            // The answer is a bool and counts as 0 or 1, so `across` ends as the number of pairs
            // that pass a full hour.
            across += interval.crossesHour();
            switch (kind) {
            case classroom::ElapsedLesson::Minutes:
                // The limits for this lesson: 5 to 90 minutes, within one half of the day,
                // beginning at 7:00 or later and ending by 18:00, which is 64800 seconds into the
                // day.
                QVERIFY2(minutes >= 5 && minutes <= 90, qPrintable(what));
                QVERIFY2(!interval.crossesNoon() && !interval.crossesMidnight(), qPrintable(what));
                QVERIFY2(pairs[i].start.hour() >= 7 && pairs[i].end.secondsOfDay() <= 18 * 3600, qPrintable(what));
                break;
            case classroom::ElapsedLesson::WholeHours:
                // One to five whole hours, begun on the hour or at half past, and without passing
                // noon, which keeps this lesson apart from the third.
                QVERIFY2(minutes % 60 == 0 && minutes >= 60 && minutes <= 300, qPrintable(what));
                QVERIFY2(!interval.crossesNoon(), qPrintable(what));
                QVERIFY2(pairs[i].start.minute() % 30 == 0, qPrintable(what));
                break;
            case classroom::ElapsedLesson::AcrossNoon:
                // The hours are those of a 24-hour day here, so the limits read as a start from
                // 9:00 and an end before 16:00, one on either side of noon.
                QVERIFY2(interval.crossesNoon(), qPrintable(what));
                QCOMPARE(pairs[i].start.period(), DayPeriod::Am);
                QCOMPARE(pairs[i].end.period(), DayPeriod::Pm);
                QVERIFY2(pairs[i].start.hour() >= 9 && pairs[i].end.hour() < 16, qPrintable(what));
                break;
            }
        }
        if (kind == classroom::ElapsedLesson::Minutes) {
            // Two in three across an o'clock, every size from 5 to 90.
            const double share = double(across) / pairs.size();
            // Of the 900 pairs, more than 540 and fewer than 657 have to pass an o'clock. Two
            // thirds would be 600, so the bounds leave room for chance but would catch a share of
            // one half.
            QVERIFY2(share > 0.6 && share < 0.73, qPrintable(QString::number(share)));
            // 5, 10, 15 and so on to 90 make 18 sizes, and each must have come up at least once.
            QCOMPARE(int(amounts.size()), 18);
        } else if (kind == classroom::ElapsedLesson::WholeHours) {
            // The five sizes from one hour to five. The third lesson sets no such count.
            QCOMPARE(int(amounts.size()), 5);
        }
        // The same seed, the same pairs; another, others.
        QCOMPARE(draw(20261218, 50), pairs.mid(0, 50));
        // Compares the same number of pairs from a neighbouring seed. It guards against a
        // generator that is passed in but not used, which the comparison before it would not
        // notice.
        QVERIFY(draw(20261219, 50) != pairs.mid(0, 50));
    }

    // From any time, on the step or off it, the next is a different one
    // on the step.
    void nextTimeFromEveryTime()
    {
        // One generator runs through the whole test, seeded with a fixed number, so a failing time
        // can be met again in the next run.
        QRandomGenerator random(7);
        for (const TimeStep step : classroom::LessonSteps) {
            // The steps of a lesson are whole minutes, so dividing the seconds by 60 loses nothing
            // and gives the number the minute has to divide by.
            const int every = stepSeconds(step) / 60;
            // Goes through the 720 minutes of the dial: t = 125 is 2:05. Most of them lie off the
            // coarser steps, as when a hand was moved freely before the key was pressed.
            for (int t = 0; t < 12 * 60; ++t) {
                const DialTime now{t / 60, t % 60};
                // Four draws from each time, since a single one could differ from it by luck.
                for (int i = 0; i < 4; ++i) {
                    const DialTime next = classroom::nextTime(step, now, random);
                    QVERIFY(next != now);
                    QVERIFY(next.hour >= 0 && next.hour < 12 && next.minute >= 0 && next.minute < 60);
                    QCOMPARE(next.minute % every, 0);
                }
            }
            // The id written for a step must lead back to that step, for each step a lesson can
            // have. The result is an optional, so the expected value is wrapped as one.
            QCOMPARE(classroom::lessonStepFromId(stepId(step)), std::optional<TimeStep>(step));
        }
        // Two times on the step: the other one, every time.
        const DialTime nine{9, 0};
        // From nine o'clock at whole hours, fifty draws may not bring nine once. A draw from
        // twelve hours without the exclusion would almost surely hit it in that many.
        for (int i = 0; i < 50; ++i)
            QVERIFY(classroom::nextTime(TimeStep::Hour, nine, random).hour != 9);
        // An id for seconds is refused: the lessons' steps go no finer than a minute.
        QCOMPARE(classroom::lessonStepFromId(QStringLiteral("seconds")), std::nullopt);
    }

    // Kept times at the ends of what a number can be, which the clock
    // keeps as they are when it lets times run over: the next time at
    // every step is still one on the dial (the sanitizer build catches any
    // overflow on the way).
    void nextTimeFromKeptExtremes_data()
    {
        // Lines for the [clock] group. The numbers are the smallest and largest a 32-bit int
        // holds, where adding, negating or multiplying without care would overflow.
        QTest::addColumn<QByteArray>("clock");
        QTest::newRow("largest minute") << QByteArray("Time1Hour=3\nTime1Minute=2147483647\n");
        QTest::newRow("smallest minute") << QByteArray("Time1Hour=3\nTime1Minute=-2147483648\n");
        QTest::newRow("largest hour and minute")
            << QByteArray("Time1Hour=2147483647\nTime1Minute=2147483647\nTime1Second=2147483647\n");
        QTest::newRow("smallest hour and minute")
            << QByteArray("Time1Hour=-2147483648\nTime1Minute=-2147483648\nTime1Second=-2147483648\n");
    }

    // Each step gets a window of its own on the kept times. The key N must lead from numbers far
    // off the dial to a time on it in a single press.
    void nextTimeFromKeptExtremes()
    {
        QFETCH(QByteArray, clock);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("parvolen.ini"));
        // ouOk is what makes the clock keep such times as they are. Without it they would be
        // brought into range on reading, as damagedSettings() shows with 25 hours and 75 minutes,
        // and the test would no longer begin at the extremes.
        QVERIFY(test::writeFile(file, "[General]\nversion=1\n[clock]\nTypeTypeOverUnder=ouOk\n" + clock));
        for (const TimeStep step : classroom::LessonSteps) {
            FormParvolen form;
            // Comes before setTimeStep(), because reading the settings sets the step too and would
            // take back a step chosen earlier.
            form.keepSettings(settingsAt(file));
            form.classroom()->setTimeStep(step);
            form.classroom()->seedRandom(5);
            form.show();
            QVERIFY(QTest::qWaitForWindowExposed(&form));
            TWClock *face = form.WClock1();
            // Makes sure that the file was read and the clock is in the mode that lets times run
            // over, so the checks after the key mean something.
            QCOMPARE(face->TypeTypeOverUnder(), ouOk);
            QTest::keyClick(&form, Qt::Key_N);
            QVERIFY(face->Time1Hour() >= 0 && face->Time1Hour() < 12);
            QVERIFY(face->Time1Minute() >= 0 && face->Time1Minute() < 60);
            QCOMPARE(face->Time1Minute() % (stepSeconds(step) / 60), 0);
            QCOMPARE(face->Time1Second(), 0);
        }
    }

    // A kept window larger than any screen, or partly off the screen,
    // opens no larger than the screen's room and wholly on it.
    void keptWindowHeldToTheScreen_data()
    {
        QTest::addColumn<QRect>("kept");
        // Rows are position and size as the file holds them. They make the window too large in
        // both directions, in one only, or put it where just a part is on the screen.
        QTest::newRow("the largest a window can be") << QRect(0, 0, 32767, 32767);
        QTest::newRow("wider than the screen") << QRect(10, 10, 30000, 400);
        // The left edge at -32000 and a width of 32200 put the right edge at 200, and the bottom
        // edge comes to 300. Only a corner of the window touches a screen that begins at 0,0, yet
        // it has to open wholly on it.
        QTest::newRow("mostly off the screen's corner") << QRect(-32000, -32000, 32200, 32300);
        QTest::newRow("hanging off the right") << QRect(500, 100, 2000, 300);
    }

    // Writes a file with nothing but a window's place and starts a window on it. The size is asked
    // for before the window is shown, so the limits have to hold on a start, not only when someone
    // resizes.
    void keptWindowHeldToTheScreen()
    {
        QFETCH(QRect, kept);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("parvolen.ini"));
        QVERIFY(test::writeFile(file,
                                QStringLiteral("[General]\nversion=1\n[window]\nx=%1\ny=%2\nwidth=%3\nheight=%4\n")
                                    .arg(kept.x())
                                    .arg(kept.y())
                                    .arg(kept.width())
                                    .arg(kept.height())
                                    .toUtf8()));
        FormParvolen form;
        form.keepSettings(settingsAt(file));
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // The available area leaves out panels and docks, so it can be smaller than the screen
        // itself.
        const QRect room = form.screen()->availableGeometry();
        // The place may be corrected through events after showing, hence the wait. On failure the
        // message gives the place and size the window really has.
        QTRY_VERIFY2(room.contains(form.geometry()),
                     qPrintable(QStringLiteral("%1,%2 %3x%4")
                                    .arg(form.geometry().x())
                                    .arg(form.geometry().y())
                                    .arg(form.width())
                                    .arg(form.height())));
        QVERIFY(form.width() <= room.width() && form.height() <= room.height());
    }

    // H hides every hand of set 1 and brings back the ones that showed.
    void hideHands()
    {
        // Follows H through two cases: hands hidden by H, which remembers what showed, and hands
        // hidden one at a time, where there is nothing to remember.
        FormParvolen form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        TWClock *clock = form.WClock1();
        QAction *item = form.findChild<QAction *>(QStringLiteral("ActionHideHands"));
        QCOMPARE(item->shortcut(), QKeySequence(Qt::Key_H));
        // The second hand is hidden at the start. Showing it first makes the later return of all
        // three hands differ from the first start's two.
        QTest::keyClick(&form, Qt::Key_6); // the second hand too
        QVERIFY(!item->isChecked());
        QTest::keyClick(&form, Qt::Key_H);
        QCOMPARE(clock->TypeShowHandHour(), shhHide);
        QCOMPARE(clock->TypeShowHandMinute(), shmHide);
        QCOMPARE(clock->TypeShowHandSecond(), shsHide);
        QVERIFY(item->isChecked());
        QTest::keyClick(&form, Qt::Key_H);
        QCOMPARE(clock->TypeShowHandHour(), shhShow);
        QCOMPARE(clock->TypeShowHandMinute(), shmShow);
        QCOMPARE(clock->TypeShowHandSecond(), shsShow);
        QVERIFY(!item->isChecked());
        // Hidden one by one, H brings back the two that tell the time.
        for (const auto key : {Qt::Key_6, Qt::Key_7, Qt::Key_8})
            QTest::keyClick(&form, key);
        // The item's check follows the hands and not the key H: with the last hand gone it is on,
        // although H was not pressed.
        QVERIFY(item->isChecked());
        QTest::keyClick(&form, Qt::Key_H);
        QCOMPARE(clock->TypeShowHandHour(), shhShow);
        QCOMPARE(clock->TypeShowHandMinute(), shmShow);
        // The second hand stays hidden although H had brought it back a moment ago. What H
        // remembered then must not be used again after the hands were hidden singly.
        QCOMPARE(clock->TypeShowHandSecond(), shsHide);
    }

    // What the teacher changed comes back at the next start, read afresh
    // from the file by a second window; the file itself says it in words.
    void keptAcrossARestart()
    {
        // Changes something of each kind that is kept: aids by key, times, a colour, a width, the
        // time line, the step and the window's place. The file is then checked twice, as text and
        // by a second window.
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("parvolen.ini"));
        // Both are declared outside the block because they are what the first window leaves for
        // comparison once it is gone.
        QStringList changed;
        QRect place;
        {
            // The block ends the first window's life before the file is read again, as the end of
            // a program would.
            FormParvolen form;
            form.keepSettings(settingsAt(file));
            form.show();
            QVERIFY(QTest::qWaitForWindowExposed(&form));
            TWClock *clock = form.WClock1();
            QTest::keyClick(&form, Qt::Key_6);
            // Key 3 takes the sectors away, the only one of these changes that switches something
            // off. The file must therefore hold dcNo and not merely what has been added.
            QTest::keyClick(&form, Qt::Key_3);
            clock->setTime1Hour(4);
            clock->setTime1Minute(35);
            clock->setTime1Second(10);
            clock->setTime2Hour(7);
            clock->setBoardFontColorMinute(clBlue);
            clock->setLineWidthHands1(4);
            showTimeLine(form, true);
            form.findChild<QAction *>(QStringLiteral("ActionStepFiveMinutes"))->trigger();
            form.move(40, 60);
            test::resizeOuter(form, QSize(700, 650));
            QTRY_COMPARE(form.frameGeometry().size(), QSize(700, 650));
            // Taken before closing, after the last change, so this is the state the second window
            // has to reach.
            changed = keptValues(*clock);
            place = form.geometry();
            form.close(); // writes what is left to write
        }

        // Read by QSettings alone, without the program's own reader, so an error made alike in
        // writing and reading would still show.
        QSettings written(file, QSettings::IniFormat);
        QCOMPARE(written.value(QStringLiteral("clock/TypeShowHandSecond")).toString(), QStringLiteral("shsShow"));
        QCOMPARE(written.value(QStringLiteral("clock/TypeDividedColor")).toString(), QStringLiteral("dcNo"));
        // Colours are written as 0x00BBGGRR, with blue in the high byte: clBlue is 0x00FF0000. A
        // reader expecting red first would take it for red.
        QCOMPARE(written.value(QStringLiteral("clock/BoardFontColorMinute")).toString(), QStringLiteral("0x00FF0000"));
        QCOMPARE(written.value(QStringLiteral("lesson/step")).toString(), QStringLiteral("five"));
        QCOMPARE(written.value(QStringLiteral("version")).toString(), QStringLiteral("1"));

        FormParvolen again;
        // The checks up to show() need no visible window: reading the settings sets the clock, the
        // line, the step and the menu's checks at once. Only the window's place is tested after
        // showing.
        again.keepSettings(settingsAt(file));
        QCOMPARE(keptValues(*again.WClock1()), changed);
        QVERIFY(again.timeLineShown());
        QCOMPARE(again.classroom()->timeStep(), TimeStep::Five);
        QVERIFY(again.classroom()->aidAction(Aid::SecondHand)->isChecked());
        QVERIFY(!again.classroom()->aidAction(Aid::Sectors)->isChecked());
        again.show();
        QVERIFY(QTest::qWaitForWindowExposed(&again));
        QTRY_COMPARE(again.geometry(), place);
    }

    // Full screen is kept too, and left again where it was.
    void fullScreenKept()
    {
        // Saves while the window is still full screen, so both the state and the ordinary size
        // have to be in the file.
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("parvolen.ini"));
        {
            FormParvolen form;
            form.keepSettings(settingsAt(file));
            form.show();
            QVERIFY(QTest::qWaitForWindowExposed(&form));
            QTest::keyClick(&form, Qt::Key_F11);
            QTRY_VERIFY(form.isFullScreen());
            // An explicit save, as this window is not closed before it is destroyed.
            form.keptSettings()->save();
        }
        FormParvolen again;
        again.keepSettings(settingsAt(file));
        again.show();
        QTRY_VERIFY(again.isFullScreen());
        QTest::keyClick(&again, Qt::Key_Escape);
        QTRY_VERIFY(!again.isFullScreen());
        // The ordinary size has to come from the kept place and not from the size of the screen
        // the window was closed on.
        QTRY_COMPARE(again.frameGeometry().size(), QSize(557, 580));
    }

    // No settings file: exactly the start of a window that keeps nothing,
    // and not a word on standard error.
    void firstStart()
    {
        // Compares a window with settings and one without, both shown on the same machine. Sizes
        // that depend on fonts can so be compared without being written down here.
        QTemporaryDir dir;
        FormParvolen plain;
        plain.show();
        QVERIFY(QTest::qWaitForWindowExposed(&plain));
        FormParvolen form;
        // Not only the file but also its folder is absent, as on a computer the program has not
        // run on before.
        form.keepSettings(settingsAt(dir.filePath(QStringLiteral("none/parvolen.ini"))));
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QCOMPARE(keptValues(*form.WClock1()), keptValues(*plain.WClock1()));
        QCOMPARE(form.frameGeometry(), plain.frameGeometry());
        QCOMPARE(form.WClock1()->geometry(), QRect(10, 2, 536, 536));
        // The kept values alone would not show a difference in what the clock works out from them,
        // so the derived ones are compared as well.
        QCOMPARE(pv::test::derivedValues(*form.WClock1()), pv::test::derivedValues(*plain.WClock1()));
        QVERIFY(!form.timeLineShown());
        QCOMPARE(form.classroom()->timeStep(), TimeStep::Hour);
    }

    // 「はじめの 設定に もどす」: the first start again, in the window and in
    // the file.
    void resetToFirstStart()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("parvolen.ini"));
        // Never shown and never given settings: it serves only as the source of the first start's
        // values.
        FormParvolen plain;
        FormParvolen form;
        form.keepSettings(settingsAt(file));
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // A handful of keys that change aids and the time, followed by changes that no key makes:
        // a hand's colour and the mode for times that run over.
        for (const auto key : {Qt::Key_1, Qt::Key_4, Qt::Key_6, Qt::Key_9, Qt::Key_N})
            QTest::keyClick(&form, key);
        form.WClock1()->setHand1HourColor(clGreen);
        form.WClock1()->setTypeTypeOverUnder(ouOk);
        showTimeLine(form, true);
        form.findChild<QAction *>(QStringLiteral("ActionStepMinutes"))->trigger();
        test::resizeOuter(form, QSize(800, 700));
        QTRY_COMPARE(form.frameGeometry().size(), QSize(800, 700));
        // Proves that there is something to take back. Without it a reset that did nothing could
        // pass the same comparison further down.
        QVERIFY(keptValues(*form.WClock1()) != keptValues(*plain.WClock1()));

        QAction *reset = form.findChild<QAction *>(QStringLiteral("ActionResetSettings"));
        QVERIFY(reset);
        QVERIFY(form.findChild<QMenu *>(QStringLiteral("ContextMenu"))->actions().contains(reset));
        // The reset switches the time line off, which changes the window's minimum height once and
        // so brings the one message.
        if (QGuiApplication::platformName() == QStringLiteral("offscreen"))
            QTest::ignoreMessage(QtWarningMsg, "This plugin does not support propagateSizeHints()");
        reset->trigger();
        QCOMPARE(keptValues(*form.WClock1()), keptValues(*plain.WClock1()));
        QVERIFY(!form.timeLineShown());
        QCOMPARE(form.classroom()->timeStep(), TimeStep::Hour);
        // The window's size goes back as well, from 800 x 700, and the clock with it to its first
        // place.
        QTRY_COMPARE(form.frameGeometry().size(), QSize(557, 580));
        QCOMPARE(form.WClock1()->geometry(), QRect(10, 2, 536, 536));

        // The file holds the first start too.
        FormParvolen again;
        // No save was asked for after the reset: the file must already hold the new state by the
        // time the item's trigger() returns.
        again.keepSettings(settingsAt(file));
        QCOMPARE(keptValues(*again.WClock1()), keptValues(*plain.WClock1()));
        QVERIFY(!again.timeLineShown());
    }

    // The kept settings follow the window through its interface, not its
    // parts' names: with every part of the window renamed, each way of
    // changing what is kept is still written, without a call to save(), and
    // the reset item still stands just before the one that ends the program.
    void keptWhateverThePartsAreNamed_data()
    {
        // `change` picks the branch taken in the test, `key` is where the result is looked up in
        // the file and `written` what has to stand there.
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("written");
        QTest::newRow("time line by its key") << "Ctrl+L"
                                              << "lesson/timeLine"
                                              << "true";
        QTest::newRow("time line by the window's setter") << "setter"
                                                          << "lesson/timeLine"
                                                          << "true";
        QTest::newRow("step by its item") << "step"
                                          << "lesson/step" << stepId(TimeStep::Minute);
        // The clock starts at 0 minutes, so one press of the right arrow leaves 1.
        QTest::newRow("hand by its key") << "Right"
                                         << "clock/Time1Minute"
                                         << "1";
        // The 90 only fills the column: where the window stands depends on the screen, so the test
        // replaces it with the position after the move.
        QTest::newRow("window moved") << "move"
                                      << "window/x"
                                      << "90";
    }

    // Renames the window's parts before the settings are attached, so code that looked for a menu,
    // timer or action by its old name would find nothing.
    void keptWhateverThePartsAreNamed()
    {
        QFETCH(QString, change);
        QFETCH(QString, key);
        QFETCH(QString, written);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("parvolen.ini"));
        FormParvolen form;
        // Taken while the names still hold. The pointers stay good afterwards, since renaming does
        // not touch the objects themselves.
        QMenu *menu = form.findChild<QMenu *>(QStringLiteral("ContextMenu"));
        QAction *quit = action(form, "ActionQuit");
        QAction *step = action(form, "ActionStepMinutes");
        QVERIFY(menu && quit && step);
        // findChildren() goes down through the whole tree, so parts of parts are renamed too.
        // Adding a word, rather than clearing the name, keeps named objects apart from each other.
        for (QObject *part : form.findChildren<QObject *>())
            part->setObjectName(part->objectName() + QStringLiteral("Renamed"));
        form.keepSettings(settingsAt(file));
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));

        const QList<QAction *> items = menu->actions();
        // The reset item is put in by the kept settings, after the menu was built. Its place is
        // found from the end item's index, one before it.
        QCOMPARE(items.indexOf(form.keptSettings()->resetAction()), items.indexOf(quit) - 1);

        // The file must not hold the value already, or the wait at the end would prove nothing.
        QVERIFY(QSettings(file, QSettings::IniFormat).value(key).toString() != written);
        if (change == QLatin1String("Ctrl+L")) {
            // The key switches the line itself, without going through showTimeLine(), so the
            // platform's message has to be announced here.
            if (QGuiApplication::platformName() == QStringLiteral("offscreen"))
                QTest::ignoreMessage(QtWarningMsg, "This plugin does not support propagateSizeHints()");
            QTest::keyClick(&form, Qt::Key_L, Qt::ControlModifier);
            QVERIFY(form.timeLineShown());
        } else if (change == QLatin1String("setter")) {
            showTimeLine(form, true);
        } else if (change == QLatin1String("step")) {
            step->trigger();
        } else if (change == QLatin1String("Right")) {
            QTest::keyClick(&form, Qt::Key_Right);
        } else {
            form.move(form.x() + 40, form.y() + 30);
            // Uses the position the window really took, and the line after it repeats the check
            // that the file does not yet say so.
            written = QString::number(form.normalGeometry().x());
            QVERIFY(QSettings(file, QSettings::IniFormat).value(key).toString() != written);
        }
        // Opens the file afresh on each try until the value is there. The saving follows a change
        // after a while and by itself, which is the point of the test.
        QTRY_COMPARE(QSettings(file, QSettings::IniFormat).value(key).toString(), written);
    }

    // Font sizes typed into the settings dialog come back at the next start
    // at the size they were typed at; once the clock takes another size the
    // rule's sizes stand, in this run and the next.
    void handFontSizesKept_data()
    {
        // `fullScreen` says where the sizes are typed, `resize` when the clock takes another size,
        // if at all. An empty word means that it keeps its size through the restart.
        QTest::addColumn<bool>("fullScreen");
        QTest::addColumn<QString>("resize"); // "", "before quitting", "after the restart"
        QTest::newRow("in a window") << false << "";
        QTest::newRow("in full screen") << true << "";
        QTest::newRow("resized before quitting") << false << "before quitting";
        QTest::newRow("resized after the restart") << false << "after the restart";
        QTest::newRow("in full screen, left after the restart") << true << "after the restart";
    }

    // Types three sizes, quits, checks the file and starts again. Typed sizes belong to one side
    // of the clock: the same side brings them back, another one drops them for good.
    void handFontSizesKept()
    {
        QFETCH(bool, fullScreen);
        QFETCH(QString, resize);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("parvolen.ini"));
        const QList<int> typed{77, 33, 19};
        // `side` is the clock's side when the sizes were typed, `sideAtQuit` the one at the end of
        // the first run. They differ only in the row that resizes before quitting.
        int side = 0;
        int sideAtQuit = 0;
        {
            FormParvolen form;
            TFormInitialize dialog(*form.WClock1(), windowFont());
            form.setSettingsDialog(&dialog);
            form.keepSettings(settingsAt(file));
            form.show();
            QVERIFY(QTest::qWaitForWindowExposed(&form));
            if (fullScreen) {
                QTest::keyClick(&form, Qt::Key_F11);
                QTRY_VERIFY(form.isFullScreen());
                // The sizes have to be typed at the clock's final side, so the window's full size
                // is waited for first.
                QTRY_COMPARE(form.size(), form.screen()->geometry().size());
            }
            TWClock *clock = form.WClock1();
            // The sizes the clock works out for itself at this side. They are compared with the
            // typed ones further down, which have to differ from them to show anything.
            const QList<int> rule = fontSizes(*clock);
            QVERIFY(!clock->fontSizesSetByHand());
            // In the order of `typed` and of fontSizes(): hour, assist, minute.
            const char *boxes[]{"SpinEditFontSizeHour", "SpinEditFontSizeHourAssist", "SpinEditFontSizeMinute"};
            for (int i = 0; i < 3; ++i) {
                auto *box = dialog.findChild<SpinEdit *>(QLatin1String(boxes[i]));
                QVERIFY(box);
                // With the old number selected, the first digit replaces it. The box passes
                // through 7 on its way to 77, and the clock may follow each step, so only the last
                // state is compared.
                box->selectAll();
                QTest::keyClicks(box, QString::number(typed[i]));
            }
            QCOMPARE(fontSizes(*clock), typed);
            QVERIFY(rule != typed);
            side = clock->height();
            // A new side before quitting: the rule's sizes come back at once, and nothing of the
            // typed ones may reach the file.
            if (resize == QLatin1String("before quitting")) {
                test::resizeOuter(form, QSize(700, 650));
                QTRY_VERIFY(clock->height() != side);
                QVERIFY(fontSizes(*clock) != typed);
            }
            sideAtQuit = clock->height();
            form.close();
        }
        QSettings written(file, QSettings::IniFormat);
        if (resize == QLatin1String("before quitting")) {
            // The whole group has to be absent. Sizes left there with an old side could come back
            // at a later start that happens to give that side.
            QVERIFY(!written.childGroups().contains(QStringLiteral("handFontSizes")));
        } else {
            QCOMPARE(written.value(QStringLiteral("handFontSizes/BoardFontSizeHour")).toString(), QStringLiteral("77"));
            QCOMPARE(written.value(QStringLiteral("handFontSizes/BoardFontSizeMinute")).toString(),
                     QStringLiteral("19"));
            // The side is kept beside the sizes, and it tells the next start at which size of the
            // clock they hold.
            QCOMPARE(written.value(QStringLiteral("handFontSizes/clockSide")).toString(), QString::number(side));
        }

        FormParvolen again;
        again.keepSettings(settingsAt(file));
        again.show();
        QVERIFY(QTest::qWaitForWindowExposed(&again));
        TWClock *clock = again.WClock1();
        QTRY_COMPARE(again.isFullScreen(), fullScreen);
        // The sizes are compared only when the clock has reached its side of the last run, since
        // they are not used at any other.
        QTRY_COMPARE(clock->height(), sideAtQuit);
        if (resize == QLatin1String("before quitting")) {
            QVERIFY(!clock->fontSizesSetByHand());
            QVERIFY(fontSizes(*clock) != typed);
            return;
        }
        QTRY_COMPARE(fontSizes(*clock), typed);
        if (resize == QLatin1String("after the restart")) {
            if (fullScreen)
                QTest::keyClick(&again, Qt::Key_Escape);
            else
                test::resizeOuter(again, QSize(800, 700));
            // Leaving full screen or resizing changes the side, and with it the typed sizes must
            // go, now in the second run.
            QTRY_VERIFY(clock->height() != side);
            QVERIFY(!clock->fontSizesSetByHand());
            QVERIFY(fontSizes(*clock) != typed);
            // As in a window that had the same sizes typed and was never
            // restarted.
            if (!fullScreen) {
                // A window that was never restarted and goes through the same: the sizes given at
                // the same side, then the same resize. Both must arrive at the same sizes, so the
                // restart leaves no trace.
                FormParvolen plain;
                plain.show();
                QVERIFY(QTest::qWaitForWindowExposed(&plain));
                // The sizes are about to be given together with `side`, so this window's clock
                // must have that side first.
                QCOMPARE(plain.WClock1()->height(), side);
                plain.WClock1()->edit([&](FaceModel &face) { kept::applyFontSizes(face, {77, 33, 19, side}); });
                test::resizeOuter(plain, QSize(800, 700));
                QTRY_COMPARE(plain.WClock1()->height(), clock->height());
                QCOMPARE(fontSizes(*clock), fontSizes(*plain.WClock1()));
            }
            again.keptSettings()->save();
            // The sizes dropped in this run must leave the file with the next save, or a third
            // start would find them.
            QVERIFY(!QSettings(file, QSettings::IniFormat).childGroups().contains(QStringLiteral("handFontSizes")));
        }
    }

    // Font sizes the file cannot hold as a whole are not used: one warning
    // names them and the rule's sizes stand; numbers beyond a byte are held
    // to it as the setters hold them.
    void damagedFontSizes_data()
    {
        // Each row is the text of one [handFontSizes] group. The window starts with a clock of
        // side 536, so only a group that names this side can take effect.
        QTest::addColumn<QByteArray>("group");
        QTest::addColumn<bool>("warned");
        QTest::addColumn<QList<int>>("expected"); // empty: the rule's
        QTest::newRow("whole") << QByteArray("BoardFontSizeHour=50\nBoardFontSizeHourAssist=25\n"
                                             "BoardFontSizeMinute=15\nclockSide=536\n")
                               << false << QList<int>{50, 25, 15};
        // Numbers that can be read but do not fit are held to the range: 9000 becomes 255 and -7
        // becomes 0. That is no reason for a warning.
        QTest::newRow("beyond a byte") << QByteArray("BoardFontSizeHour=9000\nBoardFontSizeHourAssist=-7\n"
                                                     "BoardFontSizeMinute=15\nclockSide=536\n")
                                       << false << QList<int>{255, 0, 15};
        // A complete group for a clock of side 900. It is readable, so nothing is said, but it
        // does not apply at 536 and the rule's sizes stand.
        QTest::newRow("another side") << QByteArray("BoardFontSizeHour=50\nBoardFontSizeHourAssist=25\n"
                                                    "BoardFontSizeMinute=15\nclockSide=900\n")
                                      << false << QList<int>{};
        // The three sizes are used together or not at all: one word among the numbers drops the
        // two good sizes as well.
        QTest::newRow("a word") << QByteArray("BoardFontSizeHour=big\nBoardFontSizeHourAssist=25\n"
                                              "BoardFontSizeMinute=15\nclockSide=536\n")
                                << true << QList<int>{};
        // Too many digits for any integer type in use, so the value counts as unreadable and is
        // not held to 255 as 9000 is.
        QTest::newRow("a huge number") << QByteArray("BoardFontSizeHour=50\nBoardFontSizeHourAssist=25\n"
                                                     "BoardFontSizeMinute=99999999999999999999999\nclockSide=536\n")
                                       << true << QList<int>{};
        // An unquoted comma makes QSettings read the entry as a list, which is not a number even
        // though each part would be one.
        QTest::newRow("a list") << QByteArray("BoardFontSizeHour=50, 60\nBoardFontSizeHourAssist=25\n"
                                              "BoardFontSizeMinute=15\nclockSide=536\n")
                                << true << QList<int>{};
        // Without the side it is not known where the sizes hold, so the group counts as
        // incomplete.
        QTest::newRow("no side") << QByteArray("BoardFontSizeHour=50\nBoardFontSizeHourAssist=25\n"
                                               "BoardFontSizeMinute=15\n")
                                 << true << QList<int>{};
    }

    // Compares with an untouched window where the rule's sizes are due, and with the row's numbers
    // otherwise.
    void damagedFontSizes()
    {
        QFETCH(QByteArray, group);
        QFETCH(bool, warned);
        QFETCH(QList<int>, expected);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("parvolen.ini"));
        QVERIFY(test::writeFile(file, "[General]\nversion=1\n[handFontSizes]\n" + group));
        FormParvolen plain;
        plain.show();
        QVERIFY(QTest::qWaitForWindowExposed(&plain));
        // Announced before keepSettings(), which reads the file and gives the warning. The text
        // has to match exactly and is the same for any fault in the group, as it names the group
        // and not the entry.
        if (warned)
            QTest::ignoreMessage(QtWarningMsg,
                                 "parvolen: kept settings: handFontSizes could not be read; the "
                                 "first-start values stand instead");
        FormParvolen form;
        form.keepSettings(settingsAt(file));
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // The side the rows count on. If the window's first size changed, this line would say so
        // before the sizes are compared.
        QCOMPARE(form.WClock1()->geometry(), QRect(10, 2, 536, 536));
        if (expected.isEmpty()) {
            QCOMPARE(pv::test::derivedValues(*form.WClock1()), pv::test::derivedValues(*plain.WClock1()));
        } else {
            QTRY_COMPARE(fontSizes(*form.WClock1()), expected);
            QVERIFY(form.WClock1()->fontSizesSetByHand());
        }
    }

    // Kept sizes of a side the restored window does not give wait for it
    // until the teacher first presses a key; after that the rule's stand
    // at that side too.
    void fontSizesWaitForTheirSide_data()
    {
        // Whether a key is pressed between the start and the moment the clock reaches the kept
        // side.
        QTest::addColumn<bool>("keyFirst");
        QTest::newRow("no key before") << false;
        QTest::newRow("a key before") << true;
    }

    // The kept sizes belong to a side of 700 while the window opens with 536. They must neither be
    // used at 536 nor be thrown away there, as the window may still be on its way to its final
    // size.
    void fontSizesWaitForTheirSide()
    {
        QFETCH(bool, keyFirst);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("parvolen.ini"));
        QVERIFY(
            test::writeFile(file,
                            "[General]\nversion=1\n[handFontSizes]\nBoardFontSizeHour=50\nBoardFontSizeHourAssist=25\n"
                            "BoardFontSizeMinute=15\nclockSide=700\n"));
        FormParvolen form;
        form.keepSettings(settingsAt(file));
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        TWClock *clock = form.WClock1();
        QCOMPARE(clock->height(), 536);
        // Nothing is applied yet: at 536 the clock uses the rule's sizes, and the kept ones are
        // only waiting.
        QVERIFY(!clock->fontSizesSetByHand());
        if (keyFirst)
            QTest::keyClick(&form, Qt::Key_3);
        // An outer height of 744 gives a clock of 700, just as 580 gives 536: in both the
        // difference is 44.
        test::resizeOuter(form, QSize(800, 744));
        QTRY_COMPARE(clock->height(), 700);
        if (keyFirst) {
            // After a key the kept sizes are given up, even though the clock now has exactly their
            // side. The save that follows has to take them out of the file too.
            QVERIFY(!clock->fontSizesSetByHand());
            QVERIFY(fontSizes(*clock) != (QList<int>{50, 25, 15}));
            form.keptSettings()->save();
            QVERIFY(!QSettings(file, QSettings::IniFormat).childGroups().contains(QStringLiteral("handFontSizes")));
        } else {
            QTRY_COMPARE(fontSizes(*clock), (QList<int>{50, 25, 15}));
        }
    }

    // After 「はじめの 設定に もどす」 the sizes are the rule's again, as at
    // the first start, in this run and the next.
    void resetDropsHandFontSizes()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("parvolen.ini"));
        // Shown, because the sizes it is compared for are worked out for a clock at its real side.
        FormParvolen plain;
        plain.show();
        QVERIFY(QTest::qWaitForWindowExposed(&plain));
        {
            FormParvolen form;
            form.keepSettings(settingsAt(file));
            form.show();
            QVERIFY(QTest::qWaitForWindowExposed(&form));
            TWClock *clock = form.WClock1();
            // Two of the three sizes are set straight on the clock, without the dialog. That is
            // enough for the sizes to count as set by hand and to be written.
            clock->setBoardFontSizeHour(90);
            clock->setBoardFontSizeMinute(30);
            form.keptSettings()->save();
            QVERIFY(QSettings(file, QSettings::IniFormat).childGroups().contains(QStringLiteral("handFontSizes")));
            // The function behind the menu item, called directly. It has to take back the sizes
            // and rewrite the file in one go, as the lines after it do not save again.
            form.keptSettings()->resetToFirstStart();
            QVERIFY(!clock->fontSizesSetByHand());
            QCOMPARE(pv::test::derivedValues(*clock), pv::test::derivedValues(*plain.WClock1()));
            QVERIFY(!QSettings(file, QSettings::IniFormat).childGroups().contains(QStringLiteral("handFontSizes")));
        }
        FormParvolen again;
        again.keepSettings(settingsAt(file));
        again.show();
        QVERIFY(QTest::qWaitForWindowExposed(&again));
        // The second start is compared by derived values too: sizes left in the file would show
        // here even if the group had been renamed.
        QCOMPARE(pv::test::derivedValues(*again.WClock1()), pv::test::derivedValues(*plain.WClock1()));
    }

    // Damaged, foreign and hand-edited files: what can be read is used,
    // the rest starts as at first, one warning names it, and values out of
    // range are held as the setters hold them.
    void damagedSettings_data()
    {
        // `unreadable` is the name the warning must give, and `expected` lists the values worth
        // naming. The test holds the others to the first start by itself.
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<QString>("unreadable"); // empty: no warning
        QTest::addColumn<QStringList>("expected");
        const QByteArray head("[General]\nversion=1\n");
        // One entry with an identifier that does not exist does not spoil its neighbours: the
        // scale after it is still read.
        QTest::newRow("unknown identifier, the rest read")
            << head + "[clock]\nTypeShowHandSecond=shsMaybe\nTypeBoardScale=bsFour\n"
            << "clock/TypeShowHandSecond" << QStringList{"TypeShowHandSecond=shsHide", "TypeBoardScale=bsFour"};
        // Names of colours are read as well as numbers, if they are known ones: clNavy is taken
        // and comes out as 0x00800000, while purple is not and leaves black.
        QTest::newRow("a colour by a name of its own")
            << head + "[clock]\nBoardFontColorMinute=purple\nHand1HourColor=clNavy\n"
            << "clock/BoardFontColorMinute"
            << QStringList{"BoardFontColorMinute=0x00000000", "Hand1HourColor=0x00800000"};
        QTest::newRow("a list") << head + "[clock]\nTypeBoardScale=bsAll, bsNone\n"
                                << "clock/TypeBoardScale" << QStringList{"TypeBoardScale=bsAll"};
        QTest::newRow("a byte too large held to the byte")
            << head + "[clock]\nLineWidthHands1=900\nLineWidthHands2=-4\n"
            << "" << QStringList{"LineWidthHands1=255", "LineWidthHands2=0"};
        // With times not allowed to run over, 25 hours become 1 on the twelve-hour dial, while 75
        // minutes and -3 seconds become 0. All three could be read, so no warning comes.
        QTest::newRow("hours past twelve reduced as the setter does")
            << head + "[clock]\nTime1Hour=25\nTime1Minute=75\nTime1Second=-3\n"
            << "" << QStringList{"Time1Hour=1", "Time1Minute=0", "Time1Second=0"};
        // An afternoon hour is a valid entry: 15 becomes 3, and the 40 minutes beside it stay.
        QTest::newRow("minutes within range kept") << head + "[clock]\nTime1Hour=15\nTime1Minute=40\n"
                                                   << "" << QStringList{"Time1Hour=3", "Time1Minute=40"};
        QTest::newRow("a huge number") << head + "[clock]\nTime2Minute=99999999999999999999999\n"
                                       << "clock/Time2Minute" << QStringList{"Time2Minute=0"};
        // The step in the same group is good, and under an earlier id at that. It must still be
        // read, which the test checks by this row's name.
        QTest::newRow("the time line neither on nor off") << head + "[lesson]\ntimeLine=maybe\nstep=minutes\n"
                                                          << "lesson/timeLine" << QStringList{};
        QTest::newRow("a step of its own") << head + "[lesson]\nstep=seconds\n"
                                           << "lesson/step" << QStringList{};
        // The four numbers of the window are one thing: a word in one of them drops the place as a
        // whole, and the warning names the group.
        QTest::newRow("a window of words") << head + "[window]\nx=left\ny=10\nwidth=300\nheight=300\n"
                                           << "window" << QStringList{};
        // Numbers that can be read but lead nowhere. The window opens at its first size, without a
        // warning.
        QTest::newRow("a window off every screen") << head + "[window]\nx=90000\ny=90000\nwidth=300\nheight=300\n"
                                                   << "" << QStringList{};
        // Unknown groups and unknown names are passed over in silence, unlike in a preset file,
        // where an unknown name refuses the file.
        QTest::newRow("keys of another program") << head + "[other]\nthing=1\n[clock]\nNoSuchProperty=3\n"
                                                 << "" << QStringList{};
        // A file without a single byte is taken as one with nothing kept. It is not moved aside
        // for its lack of a version, as a file with contents is in settingsFileNotOurs().
        QTest::newRow("empty") << QByteArray() << "" << QStringList{};
    }

    // Starts a window on each damaged file and checks the named values, then that nothing else
    // moved from the first start.
    void damagedSettings()
    {
        QFETCH(QByteArray, contents);
        QFETCH(QString, unreadable);
        QFETCH(QStringList, expected);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("parvolen.ini"));
        QVERIFY(test::writeFile(file, contents));
        FormParvolen plain;
        FormParvolen form;
        // Qt Test expects this very text once. For rows without a name in `unreadable` nothing is
        // announced.
        if (!unreadable.isEmpty())
            QTest::ignoreMessage(QtWarningMsg,
                                 qPrintable(QStringLiteral("parvolen: kept settings: %1 could not be read; the "
                                                           "first-start values stand instead")
                                                .arg(unreadable)));
        form.keepSettings(settingsAt(file));
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        const QStringList values = keptValues(*form.WClock1());
        for (const QString &v : expected)
            QVERIFY2(values.contains(v), qPrintable(v));
        // Everything not named stands as at the first start.
        const QStringList first = keptValues(*plain.WClock1());
        // Both lists have the same order, so the same index is the same property. Properties the
        // row names are left out, since their values were checked just before.
        for (qsizetype i = 0; i < values.size(); ++i) {
            const QString name = values[i].section(u'=', 0, 0);
            if (!std::any_of(expected.begin(), expected.end(),
                             [&](const QString &v) { return v.section(u'=', 0, 0) == name; }))
                QCOMPARE(values[i], first[i]);
        }
        // This row alone has a step that can be read beside its damaged entry; in the others the
        // step has to be the first start's whole hours.
        if (QTest::currentDataTag() == QByteArray("the time line neither on nor off"))
            QCOMPARE(form.classroom()->timeStep(), TimeStep::Minute);
        else
            QCOMPARE(form.classroom()->timeStep(), TimeStep::Hour);
        QVERIFY(!form.timeLineShown());
        QTRY_COMPARE(form.frameGeometry().size(), QSize(557, 580));
        QCOMPARE(form.WClock1()->geometry(), QRect(10, 2, 536, 536));
    }

    // A file that cannot be read as ours (damaged, of a newer version, too
    // large) is moved aside whole before anything is written, never over an
    // earlier copy, and said once; the run starts from the first start and
    // keeps its settings in a new file.
    void settingsFileNotOurs_data()
    {
        // `earlier` are copies lying there from before, `aside` is the name the file must get in
        // spite of them, and `reason` is a part of what the window says.
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<QStringList>("earlier"); // copies already there
        QTest::addColumn<QString>("aside"); // the name it is moved to
        QTest::addColumn<QString>("reason");
        // Good settings followed by as many semicolons as the largest file may have bytes, so the
        // total is over the limit by the lines before them. Had the size not been looked at, the
        // file would have read well.
        const QByteArray large
            = "[General]\nversion=1\n[clock]\nTypeShowHandSecond=shsShow\n" + QByteArray(kept::LargestFile, ';') + '\n';
        // The length is given because the bytes begin with a zero, at which a plain string would
        // end. All 16 have to be found again in the copy.
        QTest::newRow("binary garbage") << QByteArray("\x00\xff[[[\n=\n[clock\nx", 16) << QStringList{}
                                        << "parvolen.ini.damaged"
                                        << "it is damaged";
        QTest::newRow("a section cut short")
            << QByteArray("[General]\nversion=1\n[clock]\nTypeShowHandSecond=shsShow\n[oops") << QStringList{}
            << "parvolen.ini.damaged"
            << "it is damaged";
        // A whole and readable file, set aside only for its version. The number goes into the
        // copy's name, so a later program can be given it back.
        QTest::newRow("a newer version") << QByteArray("[General]\nversion=2\n[clock]\nTypeShowHandSecond=shsShow\n")
                                         << QStringList{} << "parvolen.ini.v2"
                                         << "newer version";
        QTest::newRow("a far newer version")
            << QByteArray("[General]\nversion=99\n[clock]\nTypeShowHandSecond=shsShow\n") << QStringList{}
            << "parvolen.ini.v99"
            << "newer version";
        // Groups and names are right, but without the version line the file is not taken as one of
        // these settings.
        QTest::newRow("no version") << QByteArray("[clock]\nTypeShowHandSecond=shsShow\n") << QStringList{}
                                    << "parvolen.ini.damaged"
                                    << "no version";
        QTest::newRow("larger than a settings file can be") << large << QStringList{} << "parvolen.ini.damaged"
                                                            << "larger than 1 MiB";
        // The name is taken, so a number is added, beginning with 2. The next row has both the
        // plain name and -2 taken and gets -3.
        QTest::newRow("an earlier damaged copy kept")
            << QByteArray("[oops\n\x01") << QStringList{"parvolen.ini.damaged"} << "parvolen.ini.damaged-2"
            << "it is damaged";
        QTest::newRow("two earlier newer copies kept")
            << QByteArray("[General]\nversion=2\n") << QStringList{"parvolen.ini.v2", "parvolen.ini.v2-2"}
            << "parvolen.ini.v2-3"
            << "newer version";
    }

    // Follows a file through three stages: moved aside on reading, still untouched after the first
    // save, and passed over at the next start.
    void settingsFileNotOurs()
    {
        QFETCH(QByteArray, contents);
        QFETCH(QStringList, earlier);
        QFETCH(QString, aside);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("parvolen.ini"));
        QVERIFY(test::writeFile(file, contents));
        // Each earlier copy holds its own name as contents, which shows later that none was
        // overwritten or exchanged.
        for (const QString &name : earlier)
            QVERIFY(test::writeFile(dir.filePath(name), name.toUtf8()));
        FormParvolen plain;
        FormParvolen form;
        // This text becomes a regular expression below. The brackets around %2 then form a group
        // and are not matched as characters, and the .* put between them takes in the real
        // brackets together with the reason.
        const QString line = QStringLiteral("parvolen: kept settings: %1 could not be read (%2); it was moved to %3, "
                                            "and the first-start values stand instead");
        // The paths are escaped, since a dot or a bracket in them would have a meaning of its own.
        // The pattern is anchored at both ends, so the message must have nothing before or after
        // it.
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QRegularExpression::anchoredPattern(
                                 line.arg(QRegularExpression::escape(quoted(file)), QStringLiteral(".*"),
                                          QRegularExpression::escape(quoted(dir.filePath(aside)))))));
        form.keepSettings(settingsAt(file));
        // Moved before anything is written, bytes as they were.
        QCOMPARE(test::readFile(dir.filePath(aside)), contents);
        // The settings' place is free until the first save. Nothing may have been written there on
        // reading, or the move could not be told from an overwrite.
        QVERIFY(!QFileInfo::exists(file));
        for (const QString &name : earlier)
            QCOMPARE(test::readFile(dir.filePath(name)), name.toUtf8());
        // The warning goes to standard error, which a teacher does not see, so the window's tool
        // tip has to say the same with the reason and the new place.
        QVERIFY2(form.toolTip().contains(reason), qPrintable(form.toolTip()));
        QVERIFY(form.toolTip().contains(quoted(dir.filePath(aside))));
        QCOMPARE(keptValues(*form.WClock1()), keptValues(*plain.WClock1()));

        // The first write after the move makes a new file with the current version, and the copy
        // must stay as it was.
        form.keptSettings()->save();
        QCOMPARE(QSettings(file, QSettings::IniFormat).value(QStringLiteral("version")).toString(),
                 QStringLiteral("1"));
        QCOMPARE(test::readFile(dir.filePath(aside)), contents);
        // Read again at the next start, with nothing to say.
        FormParvolen again;
        again.keepSettings(settingsAt(file));
        QCOMPARE(keptValues(*again.WClock1()), keptValues(*plain.WClock1()));
        // The earlier copies, the one just moved and the new settings file: with two earlier ones
        // that makes four. Anything more would be a helper file left lying, or a second copy made
        // by the second start.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), earlier.size() + 2);
    }

    // A settings file's place that is not a regular file is neither read as
    // settings (a pipe does not hold up the start) nor written, and is left
    // as it is; it is said once.
    void settingsPlaceNotAFile_data()
    {
        // `kind` tells the test what to put in the settings' place, `what` is how the program
        // names it to the teacher.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("what");
        QTest::newRow("a link to a device") << "link to /dev/null"
                                            << "it is a device";
        QTest::newRow("a pipe") << "fifo"
                                << "it is a pipe";
        QTest::newRow("a link to a pipe") << "link to fifo"
                                          << "it is a pipe";
        QTest::newRow("a folder") << "folder"
                                  << "it is a folder";
    }

    // Puts something that is not a file where the settings belong, starts a window on it, changes
    // and saves, and looks whether the place and its folder are as before.
    void settingsPlaceNotAFile()
    {
        QFETCH(QString, kind);
        QFETCH(QString, what);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("parvolen.ini"));
        // The pipe is made for each row. One row renames it into the settings' place, another
        // links to it, and in the rest it simply lies beside.
        const QString fifo = dir.filePath(QStringLiteral("pipe"));
        QVERIFY(::mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0);
        if (kind == QLatin1String("link to /dev/null"))
            QVERIFY(QFile::link(QStringLiteral("/dev/null"), file));
        else if (kind == QLatin1String("fifo"))
            QVERIFY(QFile::rename(fifo, file));
        else if (kind == QLatin1String("link to fifo"))
            QVERIFY(QFile::link(fifo, file));
        else
            QVERIFY(QDir().mkdir(file));
        // Describes the place without opening it. A link is told by its target, while isDir() and
        // isFile() look through the link at what it leads to.
        const auto state = [&] {
            const QFileInfo info(file);
            return QStringList{info.isSymLink() ? info.symLinkTarget() : QString(), QString::number(info.isDir()),
                               QString::number(info.isFile())};
        };
        const QStringList before = state();
        // QDir::System is needed for pipes and devices to be listed on Unix. Without it a pipe
        // replaced by nothing, or a new one beside it, would go unnoticed.
        const QStringList entries = QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System);

        FormParvolen plain;
        FormParvolen form;
        QTest::ignoreMessage(QtWarningMsg,
                             qPrintable(QStringLiteral("parvolen: kept settings: %1 is not a regular file (%2); it is "
                                                       "left as it is, and the settings of this run will not be kept")
                                            .arg(quoted(file), what)));
        // Opening a pipe for reading normally waits until someone opens it for writing, and nobody
        // does here. A start that opened it before looking at its kind would hold the test up at
        // this line.
        form.keepSettings(settingsAt(file));
        QVERIFY(form.toolTip().contains(what));
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QCOMPARE(keptValues(*form.WClock1()), keptValues(*plain.WClock1()));
        // A change gives the save something to write, so the place is left alone because of what
        // it is and not because nothing had changed.
        form.WClock1()->setTypeShowHandSecond(shsShow);
        form.keptSettings()->save();
        QCOMPARE(state(), before);
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System), entries);
        // Covers the pipe and the link to it, as stat() follows links. The earlier comparison only
        // knows that the place is no regular file; this one says that it is still a pipe.
        if (kind.contains(QLatin1String("fifo"))) {
            struct stat info;
            QVERIFY(::stat(QFile::encodeName(file).constData(), &info) == 0);
            QVERIFY(S_ISFIFO(info.st_mode));
        }
    }

    // A save that fails is said once a run, with the reason, and the file
    // is left as it was.
    void failedSaveSaidOnce()
    {
        // Begins with a save that works, so that the failure comes in the middle of a run and not
        // from a place that was wrong at the start.
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("parvolen.ini"));
        FormParvolen form;
        form.keepSettings(settingsAt(file));
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        form.keptSettings()->save();
        QVERIFY(QFileInfo(file).isFile());
        // Someone puts a folder in its place.
        QVERIFY(QFile::remove(file));
        QVERIFY(QDir().mkdir(file));
        // Announced once although two saves follow. The text carries the reason, here that a
        // directory stands in the file's place.
        QTest::ignoreMessage(QtWarningMsg,
                             qPrintable(QStringLiteral("parvolen: kept settings: the settings could not be saved in %1 "
                                                       "(it is a directory); they will be lost when the program ends")
                                            .arg(quoted(file))));
        form.WClock1()->setTypeShowHandSecond(shsShow);
        form.keptSettings()->save();
        // A second change, so that the second save has something to write and fails in its turn.
        // It must keep quiet.
        form.WClock1()->setTypeShowHandSecond(shsHide);
        form.keptSettings()->save();
        QVERIFY(QFileInfo(file).isDir());
        // The tool tip may not grow by a line with each failed save, so the words are counted and
        // not just looked for.
        QCOMPARE(form.toolTip().count(QStringLiteral("could not be saved")), 1);
    }

    // The program on a disk that takes no more: a file too large for the
    // limit its process has. It says why, once, and leaves the file.
    void failedSaveSaidByTheProgram()
    {
        // Runs the real program, since the limit on file size holds for a whole process and would
        // otherwise strike the test itself.
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("Parvolen/parvolen.ini"));
        QVERIFY(QDir().mkpath(QFileInfo(file).path()));
        // These lines are 40 bytes long and so within the limit of 64, while the full state the
        // program wants to write is longer.
        const QByteArray contents("[General]\nversion=1\n[clock]\nTime1Hour=8\n");
        QVERIFY(test::writeFile(file, contents));
        QProcess program;
        // Runs in the child after the fork and before the program replaces it, so the test's own
        // limits stay as they are. Only plain system calls belong here. The ignored signal and the
        // limit both last through the exec.
        program.setChildProcessModifier([] {
            // Writes past 64 bytes fail with EFBIG rather than end the process.
            ::signal(SIGXFSZ, SIG_IGN);
            const struct rlimit limit
            {
                64, 64
            };
            ::setrlimit(RLIMIT_FSIZE, &limit);
        });
        startProgram(program, dir.path());
        QVERIFY(program.waitForStarted());
        // Collects what came so far: readAllStandardError() hands over each byte only once, so a
        // text cut between two reads would be missed without the sum.
        QString err;
        QTRY_VERIFY_WITH_TIMEOUT(
            (err += QString::fromUtf8(program.readAllStandardError())).contains(QStringLiteral("could not be saved")),
            20000);
        // Asks the program to end, which may lead to another save. The count below is taken after
        // that, over the whole run.
        program.terminate();
        QVERIFY(program.waitForFinished(10000));
        err += QString::fromUtf8(program.readAllStandardError());
        QCOMPARE(err.count(QStringLiteral("could not be saved")), 1);
        // The system's own text for EFBIG, so the message gives the real cause of the failure.
        QVERIFY2(err.contains(QStringLiteral("File too large")), qPrintable(err));
        QCOMPARE(test::readFile(file), contents);
        // No unfinished temporary file may stay beside the settings when a write breaks off.
        QCOMPARE(QDir(QFileInfo(file).path()).entryList(QDir::Files), QStringList{QStringLiteral("parvolen.ini")});
    }

    // The program itself, started on a file a teacher left: it takes what
    // it can read, says once on standard error what it could not, and
    // writes back its whole state, the damaged value as at the first start.
    void keptByTheProgram()
    {
        // The whole way in one piece: file, real program, standard error, file again. The tests
        // above do the same with a window inside the test's own process.
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("Parvolen"));
        QVERIFY(QDir().mkpath(folder));
        const QString file = folder + QStringLiteral("/parvolen.ini");
        // One damaged value among good ones, and a step under its earlier id, so reading, warning
        // and writing back each have something to do.
        QVERIFY(test::writeFile(file,
                                "[General]\nversion=1\n[clock]\nTypeShowHandSecond=shsShow\nTime1Hour=8\n"
                                "TypeBoardScale=bsSometimes\n[lesson]\nstep=minutes\ntimeLine=true\n"));
        QProcess program;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.path());
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir.path());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        program.setProcessEnvironment(env);
        program.start(QStringLiteral(PARVOLEN_PROGRAM), {});
        QVERIFY(program.waitForStarted());
        // Once it has shown, it has written its window's place.
        const auto written = [&] { return QSettings(file, QSettings::IniFormat).contains(QStringLiteral("window/x")); };
        QTRY_VERIFY_WITH_TIMEOUT(written(), 20000);
        program.terminate();
        QVERIFY(program.waitForFinished(10000));
        const QString err = QString::fromUtf8(program.readAllStandardError());
        // The start of the message is counted, so a second warning of any wording under this
        // heading would fail the test.
        QCOMPARE(err.count(QStringLiteral("parvolen: kept settings:")), 1);
        QVERIFY2(err.contains(QStringLiteral("clock/TypeBoardScale could not be read")), qPrintable(err));

        QSettings back(file, QSettings::IniFormat);
        QCOMPARE(back.value(QStringLiteral("clock/TypeShowHandSecond")).toString(), QStringLiteral("shsShow"));
        QCOMPARE(back.value(QStringLiteral("clock/Time1Hour")).toString(), QStringLiteral("8"));
        // The damaged scale is written back as bsAll, the first start's value, so the next start
        // has nothing to warn of.
        QCOMPARE(back.value(QStringLiteral("clock/TypeBoardScale")).toString(), QStringLiteral("bsAll"));
        // Read as minutes and written as minute: an earlier id is replaced by the present one on
        // the first save.
        QCOMPARE(back.value(QStringLiteral("lesson/step")).toString(), QStringLiteral("minute"));
        QCOMPARE(back.value(QStringLiteral("lesson/timeLine")).toString(), QStringLiteral("true"));
        QCOMPARE(back.value(QStringLiteral("window/fullScreen")).toString(), QStringLiteral("false"));
    }

    // Each unit's menu item: its face, whatever the face before, and its
    // step.
    void unitPresets_data()
    {
        // `shown` lists exactly the aids the unit shows. The test expects the ones not listed to
        // be hidden, so the table says both.
        QTest::addColumn<QString>("id");
        QTest::addColumn<QList<int>>("shown"); // Aid values
        QTest::addColumn<QString>("minuteNumerals");
        QTest::addColumn<int>("step");
        // What the units have in common: hour numerals, ticks and both hands. Each row adds its
        // own aids.
        const QList<int> hands{int(Aid::HourNumerals), int(Aid::Ticks), int(Aid::MinuteHand), int(Aid::HourHand)};
        QTest::newRow("1年 なんじ・なんじはん")
            << "grade1-hours" << hands + QList<int>{int(Aid::Sectors), int(Aid::AssistNumerals)} << "bcmNone"
            << int(TimeStep::Half);
        QTest::newRow("1年 なんじなんぷん")
            << "grade1-minutes"
            << hands + QList<int>{int(Aid::Sectors), int(Aid::AssistNumerals), int(Aid::MinuteNumerals)} << "bcmTwelve"
            << int(TimeStep::Five);
        QTest::newRow("2年 なんじなんぷん")
            << "grade2-minutes" << hands + QList<int>{int(Aid::MinuteNumerals)} << "bcmAll" << int(TimeStep::Minute);
        // The time-and-interval units count hand set 2 as shown, because the mode puts the start
        // on it.
        QTest::newRow("2年 時こくと時間")
            << "grade2-elapsed" << hands + QList<int>{int(Aid::MinuteNumerals), int(Aid::HandSet2)} << "bcmAll"
            << int(TimeStep::Five);
        QTest::newRow("2年 時こくと時間（なん時間）")
            << "grade2-elapsed-hours" << hands + QList<int>{int(Aid::MinuteNumerals), int(Aid::HandSet2)} << "bcmAll"
            << int(TimeStep::Five);
        QTest::newRow("2年 時こくと時間（午前と午後）")
            << "grade2-elapsed-noon" << hands + QList<int>{int(Aid::MinuteNumerals), int(Aid::HandSet2)} << "bcmAll"
            << int(TimeStep::Five);
        // The only unit with the second hand. Its next times still go by minutes.
        QTest::newRow("3年 びょう") << "grade3-seconds"
                                    << hands + QList<int>{int(Aid::MinuteNumerals), int(Aid::SecondHand)} << "bcmAll"
                                    << int(TimeStep::Minute);
    }

    // Starts from a face unlike any unit, so that a preset has to set what it needs and cannot
    // lean on the first start.
    void unitPresets()
    {
        QFETCH(QString, id);
        QFETCH(QList<int>, shown);
        QFETCH(QString, minuteNumerals);
        QFETCH(int, step);
        FormParvolen form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        TWClock *clock = form.WClock1();
        // A face far from any unit first.
        for (const auto key : {Qt::Key_1, Qt::Key_5, Qt::Key_7, Qt::Key_9})
            QTest::keyClick(&form, key);
        clock->setTypeShowBoard(sbHide);
        auto *item = form.findChild<QAction *>(QStringLiteral("ActionUnit_") + id);
        QVERIFY(item);
        QVERIFY(form.findChild<QMenu *>(QStringLiteral("MenuUnitPresets"))->actions().contains(item));
        // The row's name is the menu item's text and is compared with it, so the two have to be
        // changed together.
        QCOMPARE(item->text(), QString::fromUtf8(QTest::currentDataTag()));
        // The mode is off at the start, so only the three units that switch it on bring a message.
        expectModeSwitches(id.startsWith(QLatin1String("grade2-elapsed")) ? 1 : 0);
        item->trigger();
        // Looks at each aid with a key, at the face as well as at the menu's check, so an aid left
        // on from the face before would be found.
        for (const Aid aid : classroom::KeyAids) {
            const bool expected = shown.contains(int(aid));
            QVERIFY2(aidShown(clock->fields(), aid) == expected, qPrintable(QString::number(int(aid))));
            QCOMPARE(form.classroom()->aidAction(aid)->isChecked(), expected);
        }
        const QMetaProperty minutes = *findProperty(QStringLiteral("TypeBoardCharacterMinute"));
        QCOMPARE(formatPropertyValue(minutes, clock->property(minutes.name())), minuteNumerals);
        QCOMPARE(int(form.classroom()->timeStep()), step);
        QCOMPARE(form.elapsedShown(), id.startsWith(QLatin1String("grade2-elapsed")));
        // An unknown id is refused with false and must leave the step as the unit before it set
        // it.
        QVERIFY(!form.classroom()->applyUnitPreset(QStringLiteral("grade9-years")));
        QCOMPARE(int(form.classroom()->timeStep()), step);
    }

    // 「2年 時こくと時間」 switches the mode on at 8:50 → 9:20, from any
    // times and whether or not the mode was on; every other unit switches
    // it off and hides hand set 2 again.
    void elapsedUnit_data()
    {
        QTest::addColumn<QString>("other");
        QTest::addColumn<bool>("onBefore");
        // The rows come from the program's own list, so a unit added there without the mode is
        // tested here without a change to this table.
        for (const classroom::UnitPreset &preset : classroom::unitPresets())
            if (!preset.elapsed) {
                QTest::addRow("%s, mode off before", qPrintable(preset.id)) << preset.id << false;
                QTest::addRow("%s, mode on before", qPrintable(preset.id)) << preset.id << true;
            }
    }

    // Moves the times off, applies the unit with the mode, checks the times on both hand sets, and
    // then leaves it through another unit.
    void elapsedUnit()
    {
        QFETCH(QString, other);
        QFETCH(bool, onBefore);
        FormParvolen form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        TWClock *clock = form.WClock1();
        clock->setTime1Hour(3);
        clock->setTime1Minute(7);
        clock->setTime2Hour(11);
        // From off, the two units switch the mode once each. From on, there is the switch made
        // here first, and applying the unit over a running mode takes two, off and on again: 1 + 2
        // + 1 = 4.
        expectModeSwitches(onBefore ? 4 : 2);
        if (onBefore)
            form.setElapsedShown(true);
        QVERIFY(form.classroom()->applyUnitPreset(QStringLiteral("grade2-elapsed")));
        QVERIFY(form.elapsedShown());
        QVERIFY(form.findChild<QAction *>(QStringLiteral("ActionElapsed"))->isChecked());
        const ElapsedMode *mode = form.elapsedMode();
        QCOMPARE(mode->start(), DayTime(8, 50));
        QCOMPARE(mode->end(), DayTime(9, 20));
        QCOMPARE(mode->interval().seconds(), 30 * 60);
        // Hand set 2 shows the start, 8:50, and hand set 1 the end, 9:20. The times 3:07 and 11
        // set before must be gone from both.
        QCOMPARE((QList<int>{clock->Time2Hour(), clock->Time2Minute(), clock->Time1Hour(), clock->Time1Minute()}),
                 (QList<int>{8, 50, 9, 20}));
        QCOMPARE(clock->TypeHands2Show(), h2sShow);
        QCOMPARE(clock->TypeBoardCharacterMinute(), bcmAll);
        QCOMPARE(clock->TypeDividedColor(), dcNo);

        QVERIFY(form.classroom()->applyUnitPreset(other));
        QVERIFY(!form.elapsedShown());
        QVERIFY(!form.findChild<QAction *>(QStringLiteral("ActionElapsed"))->isChecked());
        // The second hand set came with the mode and has to go with it, and its menu item must not
        // stay checked.
        QCOMPARE(clock->TypeHands2Show(), h2sHide);
        QVERIFY(!form.classroom()->aidAction(Aid::HandSet2)->isChecked());
    }

    // The mode travels in a preset file: saved on, opened on over a face
    // with it off; saved off, opened off. A file of the first version,
    // which cannot say, leaves the mode as it is.
    void elapsedInPresetFiles()
    {
        QTemporaryDir dir;
        const QString onFile = dir.filePath(QStringLiteral("on.parvolen"));
        const QString offFile = dir.filePath(QStringLiteral("off.parvolen"));
        FormParvolen form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        Classroom *room = form.classroom();
        QString why;
        // Six switches: two by the units applied for saving, two by opening the files saved, and
        // two by the loop at the end. Opening the old file adds none.
        expectModeSwitches(6);
        room->applyUnitPreset(QStringLiteral("grade2-elapsed"));
        // The times are written in seconds from midnight: 8:50 is 8 * 3600 + 50 * 60 = 31800 and
        // 9:20 is 33600.
        QVERIFY2(room->savePresetFile(onFile, &why), qPrintable(why));
        room->applyUnitPreset(QStringLiteral("grade1-hours"));
        QVERIFY2(room->savePresetFile(offFile, &why), qPrintable(why));
        // The mode with its start and end, the face as it is without it.
        QVERIFY(pv::test::readFile(onFile).contains("\nelapsed=true\nelapsedStart=31800\nelapsedEnd=33600\n"));
        // Hand set 2 shows on the screen while the mode is on, but the file holds the face's own
        // setting, which is hidden. Otherwise a face saved in the mode would keep the second set
        // after the mode ended.
        QVERIFY(pv::test::readFile(onFile).contains("\nTypeHands2Show=h2sHide\n"));
        QVERIFY(pv::test::readFile(offFile).contains("\nelapsed=false\n"));
        // With the mode off there are no times to write, so the file does not name them at all.
        QVERIFY(!pv::test::readFile(offFile).contains("elapsedStart"));

        // The mode is off at this moment, so opening has to switch it on and set both times,
        // besides the face and the step.
        QVERIFY2(room->openPresetFile(onFile, &why), qPrintable(why));
        QVERIFY(form.elapsedShown());
        QCOMPARE(form.elapsedMode()->start(), DayTime(8, 50));
        QCOMPARE(form.elapsedMode()->end(), DayTime(9, 20));
        QCOMPARE(form.WClock1()->TypeBoardCharacterMinute(), bcmAll);
        QCOMPARE(room->timeStep(), TimeStep::Five);
        QVERIFY2(room->openPresetFile(offFile, &why), qPrintable(why));
        QVERIFY(!form.elapsedShown());
        QCOMPARE(form.WClock1()->TypeHands2Show(), h2sHide);
        QCOMPARE(form.WClock1()->TypeDividedColor(), dcYes);

        const QString old = dir.filePath(QStringLiteral("old.parvolen"));
        QVERIFY(
            test::writeFile(old,
                            "[General]\nformat=parvolen-preset\nversion=1\n[clock]\nTypeBoardCharacterMinute=bcmSix\n"
                            "[lesson]\nstep=minutes\n"));
        // Opens the old file once with the mode on and once with it off. The face and the step
        // change both times; the mode must stay as it was set.
        for (const bool on : {true, false}) {
            form.setElapsedShown(on);
            QVERIFY2(room->openPresetFile(old, &why), qPrintable(why));
            QCOMPARE(form.elapsedShown(), on);
            QCOMPARE(form.WClock1()->TypeBoardCharacterMinute(), bcmSix);
            QCOMPARE(room->timeStep(), TimeStep::Minute);
        }
    }

    // Every step has one id, which settings, preset files and the command
    // lines write; the lesson's step still reads the ids earlier files kept.
    // Each reader takes only the steps it offers.
    void stepIds_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<int>("step"); // -1: no step
        QTest::addColumn<bool>("lesson"); // kept settings and preset files
        QTest::addColumn<bool>("level"); // parvolen-render --sheet --level
        QTest::addColumn<bool>("unit"); // parvolen --practice --unit
        QTest::addColumn<QString>("written");
        // The three yes-or-no columns say which reader takes the id: the lesson, the worksheet's
        // level and the practice unit.
        const auto row = [](const char *id, int step, bool lesson, bool level, bool unit, const char *written) {
            // An empty id would leave the row without a name, so it is given a word instead.
            QTest::newRow(*id ? id : "empty")
                << QString::fromLatin1(id) << step << lesson << level << unit << QString::fromLatin1(written);
        };
        row("hour", int(TimeStep::Hour), true, true, true, "hour");
        row("half", int(TimeStep::Half), true, true, true, "half");
        // Quarters are offered for worksheets only, so the lesson and the practice must refuse an
        // id that is itself valid.
        row("quarter", int(TimeStep::Quarter), false, true, false, "quarter");
        row("five", int(TimeStep::Five), true, true, true, "five");
        row("minute", int(TimeStep::Minute), true, true, true, "minute");
        // Seconds are offered for practice only.
        row("second", int(TimeStep::Second), false, false, true, "second");
        // The lesson's ids of earlier settings and preset files.
        row("hours", int(TimeStep::Hour), true, false, false, "hour");
        // The earlier ids are read by the lesson alone; the two command lines take the present
        // ones and nothing else.
        row("halfhours", int(TimeStep::Half), true, false, false, "half");
        row("fiveminutes", int(TimeStep::Five), true, false, false, "five");
        row("minutes", int(TimeStep::Minute), true, false, false, "minute");
        // Ids of no step.
        row("seconds", -1, false, false, false, "");
        row("quarters", -1, false, false, false, "");
        // Ids are compared exactly: a capital letter or a space in front makes one unknown.
        row("Hour", -1, false, false, false, "");
        row(" half", -1, false, false, false, "");
        row("", -1, false, false, false, "");
    }

    // First compares the readers with each other on the bare id, and then, for ids a lesson can
    // have, sends the id through a settings file and a preset file.
    void stepIds()
    {
        QFETCH(QString, id);
        QFETCH(int, step);
        QFETCH(bool, lesson);
        QFETCH(bool, level);
        QFETCH(bool, unit);
        QFETCH(QString, written);
        const std::optional<TimeStep> expected = step < 0 ? std::nullopt : std::optional(TimeStep(step));
        // This reader takes present and earlier ids alike and knows all the steps, also those a
        // lesson does not offer.
        QCOMPARE(stepFromKeptId(id), expected);
        if (expected) {
            QCOMPARE(stepId(*expected), written);
            // The id written must be one that the strict reader takes, so what is saved now does
            // not depend on the earlier ids.
            QCOMPARE(stepFromId(written), expected);
        }
        QCOMPARE(classroom::lessonStepFromId(id), lesson ? expected : std::nullopt);
        QCOMPARE(sheetLevelNamed(id), level ? expected : std::nullopt);
        const std::optional<practice::Unit> practiceUnit = practice::unitFromId(id);
        QCOMPARE(practiceUnit.has_value(), unit);
        if (practiceUnit) {
            // Dereferencing `expected` is allowed here because the rows that are units have a step
            // as well.
            QCOMPARE(practice::unitInfo(*practiceUnit).step, *expected);
            QCOMPARE(practice::unitId(*practiceUnit), written);
        }
        if (!lesson)
            return;

        // Read from kept settings and from a preset file, written back as
        // the one id.
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("parvolen.ini"));
        QVERIFY(test::writeFile(file, "[General]\nversion=1\n[lesson]\nstep=" + id.toLatin1() + '\n'));
        {
            FormParvolen form;
            form.keepSettings(settingsAt(file));
            QCOMPARE(form.classroom()->timeStep(), *expected);
            // Merely reading an earlier id is no change that would start a save, so the timer is
            // found by name and started with 0. It then fires as soon as the event loop runs,
            // which the waiting comparison sees to.
            auto *save = form.findChild<QTimer *>(QStringLiteral("KeptSaveTimer"));
            QVERIFY(save);
            save->start(0);
            QTRY_COMPARE(QSettings(file, QSettings::IniFormat).value(QStringLiteral("lesson/step")).toString(),
                         written);
        }

        const QString preset = dir.filePath(QStringLiteral("unit.parvolen"));
        // A file of the second version with an empty [clock] group: it says the step and that the
        // mode is off, and leaves the face alone.
        QVERIFY(test::writeFile(preset,
                                "[General]\nformat=parvolen-preset\nversion=2\n[clock]\n[lesson]\nstep=" + id.toLatin1()
                                    + "\nelapsed=false\n"));
        FormParvolen form;
        Classroom *room = form.classroom();
        // Away from the step first, so that reading the file has to set it.
        room->setTimeStep(*expected == TimeStep::Minute ? TimeStep::Hour : TimeStep::Minute);
        QString why;
        QVERIFY2(room->openPresetFile(preset, &why), qPrintable(why));
        QCOMPARE(room->timeStep(), *expected);
        const QString again = dir.filePath(QStringLiteral("again.parvolen"));
        QVERIFY2(room->savePresetFile(again, &why), qPrintable(why));
        // The line breaks on both sides make sure that the whole value is compared, so that
        // "minutes" does not pass for "minute".
        QVERIFY(test::readFile(again).contains("\nstep=" + written.toLatin1() + '\n'));
    }

    // A preset file saved from one face brings that face and step back,
    // and leaves the time alone.
    void presetFileRoundTrip()
    {
        // Saves one face, moves to quite another, opens the file and expects the first again. Both
        // file dialogs are answered by a function and not by a person.
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("unit.parvolen"));
        FormParvolen form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        TWClock *clock = form.WClock1();
        Classroom *room = form.classroom();
        form.findChild<QAction *>(QStringLiteral("ActionUnit_grade1-minutes"))->trigger();
        clock->setHand1MinuteColor(clNavy);
        form.findChild<QAction *>(QStringLiteral("ActionStepHalfHours"))->trigger();
        // Takes the place of running the dialog and returns the name that would have been chosen.
        // The menu item's whole way is used otherwise, up to the dialog's settings.
        room->setFileDialogRunner([&](QFileDialog &dialog) {
            // QCOMPARE returns without a value when it fails, which a function returning a file
            // name cannot do. A lambda of its own, called on the spot, gives it a place to return
            // from.
            [&] { QCOMPARE(dialog.acceptMode(), QFileDialog::AcceptSave); }();
            return file;
        });
        form.findChild<QAction *>(QStringLiteral("ActionSavePreset"))->trigger();
        // The message box is made only when something went wrong, so its absence means that the
        // file was saved.
        QVERIFY(!form.findChild<QMessageBox *>(QStringLiteral("PresetMessage")));
        // The times are among these values too, which matters at the end of the test.
        const QStringList saved = keptValues(*clock);
        const QByteArray text = test::readFile(file);
        QVERIFY(text.startsWith("[General]\nformat=parvolen-preset\nversion=3\n"));
        QVERIFY(text.contains("\nHand1MinuteColor=0x00800000\n"));
        QVERIFY(text.contains("\nstep=half\n"));
        // The time belongs to the lesson and not to the face, so neither hand set's first time may
        // be named in the file.
        QVERIFY(!text.contains("Time1"));

        // Another unit, another colour and another time: each has to be either brought back by the
        // file or, for the time, left as it is.
        form.findChild<QAction *>(QStringLiteral("ActionUnit_grade3-seconds"))->trigger();
        clock->setHand1MinuteColor(clRed);
        clock->setTime1Hour(5);
        clock->setTime1Minute(12);
        room->setFileDialogRunner([&](QFileDialog &dialog) {
            [&] { QCOMPARE(dialog.acceptMode(), QFileDialog::AcceptOpen); }();
            return file;
        });
        form.findChild<QAction *>(QStringLiteral("ActionOpenPreset"))->trigger();
        QVERIFY(!form.findChild<QMessageBox *>(QStringLiteral("PresetMessage")));
        QCOMPARE(clock->Time1Hour(), 5);
        QCOMPARE(clock->Time1Minute(), 12);
        // The saved list was taken with the clock at 0:00, so the hands are put back there before
        // the lists are compared. That the time was left alone has been checked by then.
        clock->setTime1Hour(0);
        clock->setTime1Minute(0);
        QCOMPARE(keptValues(*clock), saved);
        QCOMPARE(room->timeStep(), TimeStep::Half);
        QVERIFY(room->aidAction(Aid::AssistNumerals)->isChecked());
        QVERIFY(!room->aidAction(Aid::SecondHand)->isChecked());
    }

    // A bad preset file changes nothing and says why, in the window and
    // on the command line.
    void badPresetFiles_data()
    {
        // Apart from "-", the words "fifo" and "folder" are signs to the test as well: they make
        // it create a pipe or a folder under the file's name.
        QTest::addColumn<QByteArray>("contents"); // "-" for no file at all
        QTest::addColumn<QString>("reason");
        const QByteArray head("[General]\nformat=parvolen-preset\nversion=2\n");
        QTest::newRow("no file") << QByteArray("-") << "ありません";
        // Five bytes, with the length given because the first is a zero.
        QTest::newRow("binary") << QByteArray("\x00\x01[[\xff", 5) << "プリセットの ファイルでは";
        QTest::newRow("kept settings, not a preset")
            << QByteArray("[General]\nversion=1\n[clock]\nTypeShowHandSecond=shsShow\n") << "プリセットの ファイルでは";
        // The program writes version 3, so 4 is the first it cannot know.
        QTest::newRow("a later version") << QByteArray("[General]\nformat=parvolen-preset\nversion=4\n")
                                         << "この版では";
        // The start and the end of the mode go together from the third version on, and the message
        // names the one that is not there.
        QTest::newRow("the mode's start without its end")
            << QByteArray("[General]\nformat=parvolen-preset\nversion=3\n[lesson]\nelapsed=true\nelapsedStart=30000\n")
            << "elapsedEnd";
        QTest::newRow("the mode's start not a number")
            << QByteArray("[General]\nformat=parvolen-preset\nversion=3\n[lesson]\nelapsed=true\nelapsedStart=nine\n"
                          "elapsedEnd=1\n")
            << "lesson/elapsedStart";
        // The same entries that are right in version 3 are unknown names in version 2: what a name
        // means depends on the version at the top.
        QTest::newRow("the mode's times in a second-version file")
            << head + "[lesson]\nelapsed=true\nelapsedStart=30000\nelapsedEnd=32000\n"
            << "は プリセットに ない 名前です";
        QTest::newRow("an unknown name") << head + "[clock]\nTypeShowHandSecond=shsShow\nLoud=yes\n"
                                         << "clock/Loud";
        QTest::newRow("the time is no part of a preset") << head + "[clock]\nTime1Hour=3\n"
                                                         << "clock/Time1Hour";
        // The good entry stands before the bad one. It must not be applied, since a file is either
        // taken whole or not at all.
        QTest::newRow("a bad value") << head + "[clock]\nTypeShowHandSecond=shsShow\nTypeBoardScale=lots\n"
                                     << "clock/TypeBoardScale";
        QTest::newRow("the mode neither on nor off") << head + "[lesson]\nelapsed=maybe\n"
                                                     << "lesson/elapsed";
        // The first version had no word for the mode, so a file that claims it and names the mode
        // contradicts itself.
        QTest::newRow("the mode in a first-version file")
            << QByteArray("[General]\nformat=parvolen-preset\nversion=1\n[lesson]\nelapsed=true\n") << "lesson/elapsed";
        QTest::newRow("version zero") << QByteArray("[General]\nformat=parvolen-preset\nversion=0\n") << "この版では";
        QTest::newRow("a bad step") << head + "[clock]\nTypeShowHandSecond=shsShow\n[lesson]\nstep=days\n"
                                    << "lesson/step";
        // The name would come back in the reason, so this row tests that a long one is cut.
        QTest::newRow("a name of 40000 characters") << head + "[clock]\n" + QByteArray(40000, 'x') + "=1\n"
                                                    << "は プリセットに ない 名前です";
        QTest::newRow("a pipe") << QByteArray("fifo") << "ありません";
        QTest::newRow("a folder") << QByteArray("folder") << "ありません";
    }

    // Tries each file in three ways: through the function, through the menu and as the argument of
    // the program. None of them may change the face, and each has to give the same reason.
    void badPresetFiles()
    {
        QFETCH(QByteArray, contents);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("bad.parvolen"));
        if (contents == "fifo")
            QVERIFY(::mkfifo(QFile::encodeName(file).constData(), 0600) == 0);
        else if (contents == "folder")
            QVERIFY(QDir().mkdir(file));
        else if (contents != "-")
            QVERIFY(test::writeFile(file, contents));
        FormParvolen form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        const QStringList before = keptValues(*form.WClock1());
        QString why;
        // Refusal is told by the return value, and `why` is filled with the text that the message
        // box and the command line show later.
        QVERIFY(!form.classroom()->openPresetFile(file, &why));
        QVERIFY2(why.contains(reason), qPrintable(why));
        // A line, however long what the file holds, cut as the renderer cuts.
        QVERIFY2(why.size() < 120 && !why.contains(u'\n'), qPrintable(why));
        QCOMPARE(keptValues(*form.WClock1()), before);
        QCOMPARE(form.classroom()->timeStep(), TimeStep::Hour);

        // Through the menu: a message that names the file and the reason.
        form.classroom()->setFileDialogRunner([&](QFileDialog &) { return file; });
        // Showing the message box brings the headless platform's message once.
        if (QGuiApplication::platformName() == QStringLiteral("offscreen"))
            QTest::ignoreMessage(QtWarningMsg, "This plugin does not support propagateSizeHints()");
        form.findChild<QAction *>(QStringLiteral("ActionOpenPreset"))->trigger();
        // The box is there and trigger() has already returned, so the message does not hold up the
        // window. It is closed by hand, as nobody presses its button.
        auto *box = form.findChild<QMessageBox *>(QStringLiteral("PresetMessage"));
        QVERIFY(box);
        QVERIFY(box->text().contains(QStringLiteral("bad.parvolen")));
        // The text from the direct call must be found whole in the box, which ties the two ways
        // together.
        QVERIFY(box->text().contains(why));
        box->close();
        QCOMPARE(keptValues(*form.WClock1()), before);

        // The program started on it says so and does not start.
        QProcess program;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.path());
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir.path());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        program.setProcessEnvironment(env);
        program.start(QStringLiteral(PARVOLEN_PROGRAM), {file});
        QVERIFY(program.waitForFinished(20000));
        // A start on an unusable preset ends with status 1, before any window is left open.
        // presetNameTheLocaleCannotHold() expects 2, for an argument that cannot be read at all.
        QCOMPARE(program.exitCode(), 1);
        const QString err = QString::fromUtf8(program.readAllStandardError());
        QVERIFY2(err.startsWith(QStringLiteral("parvolen: '%1': ").arg(file)), qPrintable(err));
        QVERIFY2(err.contains(reason), qPrintable(err));
    }

    // A preset named in bytes the locale cannot give back is refused with
    // one line and status 2, not looked for under another name.
    void presetNameTheLocaleCannotHold()
    {
        // Puts a good preset at the name that remains if the odd byte is dropped. A program that
        // lost the byte would open that file and start, where it ought to refuse.
        QTemporaryDir dir;
        const QString name = dir.filePath(QStringLiteral("bad"));
        QVERIFY(test::writeFile(name + QStringLiteral(".parvolen"), "[General]\nformat=parvolen-preset\nversion=2\n"));
        QProcess program;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char *variable : {"XDG_CONFIG_HOME", "XDG_RUNTIME_DIR", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
            env.insert(QLatin1String(variable), dir.path());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        program.setProcessEnvironment(env);
        // QProcess passes its arguments as text and cannot send a byte that is none, so a shell
        // adds it with printf. $0 is the program and $1 the name. exec puts the program in the
        // shell's place, so the status and the output are its own.
        program.start(QStringLiteral("/bin/sh"),
                      {QStringLiteral("-c"), QStringLiteral(R"sh(exec "$0" "$1$(printf '\377').parvolen")sh"),
                       QStringLiteral(PARVOLEN_PROGRAM), name});
        QVERIFY(program.waitForFinished(20000));
        QCOMPARE(program.exitCode(), 2);
        const QString err = QString::fromUtf8(program.readAllStandardError());
        QCOMPARE(err.count(u'\n'), 1);
        // The byte that cannot be shown is written as \xff, so the line itself stays readable
        // text.
        QVERIFY2(err.startsWith(QStringLiteral("parvolen: the argument '%1\\xff.parvolen' is not text").arg(name)),
                 qPrintable(err));
        // No folder for settings may exist: the argument is refused before the program touches
        // anything of the teacher's.
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("Parvolen"))));
    }

    // Every way to name a platform or a display is looked at before the
    // toolkit starts: one that cannot start gives one line and status 1,
    // never the toolkit's abort.
    void platformThatCannotStart_data()
    {
        // `error` is the beginning of the line and not all of it: in the rows that end with a
        // bracket, the reason behind it is left open.
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("platform"); // QT_QPA_PLATFORM, "-" for none
        QTest::addColumn<QString>("error");
        // The program takes both spellings, with one dash and with two, though the toolkit's own
        // is the one with one.
        QTest::newRow("--display") << QStringList{"--display", ":97"} << "-"
                                   << "parvolen: cannot open the display ':97'\n";
        QTest::newRow("-display") << QStringList{"-display", ":97"} << "-"
                                  << "parvolen: cannot open the display ':97'\n";
        // The environment alone would give a platform that works. The arguments come first, so the
        // display is looked for and not found.
        QTest::newRow("-platform xcb over the environment's")
            << QStringList{"-platform", "xcb", "-display", ":97"} << "offscreen"
            << "parvolen: cannot open the display ':97'\n";
        QTest::newRow("-platform of no such name") << QStringList{"-platform", "nosuch"} << "offscreen"
                                                   << "parvolen: the display could not be opened (";
        QTest::newRow("--platform of no such name") << QStringList{"--platform", "nosuch"} << "-"
                                                    << "parvolen: the display could not be opened (";
        QTest::newRow("an environment's platform of no such name") << QStringList{} << "nosuch"
                                                                   << "parvolen: the display could not be opened (";
    }

    // Starts the program in an environment stripped of any display, then judges how it ended as
    // well as what it said.
    void platformThatCannotStart()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, platform);
        QFETCH(QString, error);
        QTemporaryDir dir;
        QProcess program;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char *variable : {"XDG_CONFIG_HOME", "XDG_RUNTIME_DIR", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
            env.insert(QLatin1String(variable), dir.path());
        // On a desktop these variables would lead to a real display, and the program would start
        // after all.
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        // For "-" the variable stays removed, so the platform is whatever the arguments say or the
        // program finds by itself.
        if (platform != QLatin1String("-"))
            env.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
        program.setProcessEnvironment(env);
        program.start(QStringLiteral(PARVOLEN_PROGRAM), args);
        QVERIFY(program.waitForFinished(20000));
        const QString err = QString::fromUtf8(program.readAllStandardError());
        // An abort ends the process by a signal, which QProcess reports as a crash. Only after a
        // normal exit does the status mean anything.
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 1);
        // One line, ended by its line break and nothing more, so no message of the toolkit may
        // stand beside it.
        QVERIFY2(err.startsWith(error) && err.endsWith(u'\n') && err.count(u'\n') == 1, qPrintable(err));
        QVERIFY(program.readAllStandardOutput().isEmpty());
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("Parvolen"))));
    }

    // The About box names the version and the licence.
    void aboutBox()
    {
        // Opens the box through its menu item, and looks at the text a user would read.
        FormParvolen form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QAction *about = form.findChild<QAction *>(QStringLiteral("ActionAbout"));
        QVERIFY(about);
        QVERIFY(form.findChild<QMenu *>(QStringLiteral("ContextMenu"))->actions().contains(about));
        if (QGuiApplication::platformName() == QStringLiteral("offscreen"))
            QTest::ignoreMessage(QtWarningMsg, "This plugin does not support propagateSizeHints()");
        about->trigger();
        // Found directly after trigger(), so the box is open without holding up its caller and can
        // be examined from here.
        auto *box = form.findChild<QMessageBox *>(QStringLiteral("AboutBox"));
        QVERIFY(box);
        QVERIFY(box->isVisible());
        // The version is a string macro, joined to the name by the compiler, so the test follows
        // it when it changes.
        QVERIFY(box->text().contains(QStringLiteral("Parvolen " PARVOLEN_VERSION)));
        QVERIFY(box->text().contains(QStringLiteral("GPL-3.0-or-later")));
        box->close();
    }
};

// Supplies the main function for this class. The generated moc file is included below because a
// class with Q_OBJECT that is declared in a source file needs it there, after its declaration.
PARVOLEN_TEST_MAIN(TestClassroom)
#include "tst_classroom.moc"
