// SPDX-License-Identifier: GPL-3.0-or-later
// The main window in front of a class: full screen and large windows, the
// aid keys and the rules behind them, and the next time at each step.
#include "aids.h"
#include "classroom.h"
#include "forminitialize.h"
#include "formparvolen.h"
#include "nexttime.h"
#include "testsupport.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPushButton>

#include <set>

using namespace pv;
using classroom::Aid;
using classroom::TimeStep;

namespace {

void resizeOuter(QWidget &window, const QSize &outer)
{
    const QRect inside = window.geometry();
    const QRect frame = window.frameGeometry();
    window.resize(outer.shrunkBy(QMargins(inside.left() - frame.left(), inside.top() - frame.top(),
                                          frame.right() - inside.right(), frame.bottom() - inside.bottom())));
}

// Nothing of the face reaches the clock's own edge, where the control would
// cut it off: its outermost ring of pixels is all background. Names the
// first pixel that is not.
QString edgeInk(const QImage &face, const QColor &background)
{
    const int w = face.width();
    const int h = face.height();
    QList<QPoint> ring;
    for (int x = 0; x < w; ++x)
        ring << QPoint(x, 0) << QPoint(x, h - 1);
    for (int y = 0; y < h; ++y)
        ring << QPoint(0, y) << QPoint(w - 1, y);
    for (const QPoint p : ring)
        if (face.pixelColor(p) != background)
            return QStringLiteral("ink at %1,%2 of %3").arg(p.x()).arg(p.y()).arg(w);
    return {};
}

// Switches the time line of a shown window, whose minimum height follows;
// the headless platform notes that it cannot pass that on.
void showTimeLine(FormParvolen &form, bool on)
{
    if (on != form.timeLineShown() && QGuiApplication::platformName() == QStringLiteral("offscreen"))
        QTest::ignoreMessage(QtWarningMsg, "This plugin does not support propagateSizeHints()");
    form.setTimeLineShown(on);
}

QAction *action(const QWidget &form, const char *name)
{
    return form.findChild<QAction *>(QLatin1String(name));
}

} // namespace

class TestClassroom : public pv::test::Suite
{
    Q_OBJECT

private Q_SLOTS:
    // A large window of any shape: the face centred, as large as the room
    // left by the margins (and the time line) allows, every minute numeral
    // whole, on the window's white.
    void largeWindow_data()
    {
        QTest::addColumn<QSize>("outer");
        QTest::addColumn<bool>("timeLine");
        QTest::addColumn<int>("minuteNumerals");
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
        showTimeLine(form, timeLine);
        resizeOuter(form, outer);
        QTRY_COMPARE(form.frameGeometry().size(), outer);
        QVERIFY(form.classroom()->largeLayout());

        const QRect area = form.rect();
        auto *line = form.findChild<QLabel *>(QStringLiteral("TimeLine"));
        const int lineHeight = timeLine ? line->height() : 0;
        const QRect g = clock->geometry();
        QCOMPARE(g.width(), g.height());
        const int largest = std::min(area.width(), area.height() - lineHeight) - 2 * Classroom::StageMargin;
        QCOMPARE(g.width(), largest);
        // Centred across, and the face with its line centred down.
        QVERIFY2(std::abs(g.center().x() - area.center().x()) <= 1, qPrintable(QString::number(g.x())));
        QVERIFY2(std::abs((g.top() + g.top() + g.height() + lineHeight) / 2 - area.height() / 2) <= 1,
                 qPrintable(QString::number(g.y())));
        QVERIFY(area.contains(g));

        const QImage face = clock->grab().toImage();
        QCOMPARE(edgeInk(face, QColor(Qt::white)), QString());
        const QImage window = form.grab().toImage();
        QCOMPARE(window.pixelColor(area.left() + 1, area.top() + 1), QColor(Qt::white));
        QCOMPARE(window.pixelColor(area.right() - 1, area.bottom() - 1), QColor(Qt::white));

        if (timeLine) {
            // Under the face, inside the window, in letters that grew with it.
            QVERIFY(line->isVisible());
            QCOMPARE(line->y(), g.bottom() + 1);
            QVERIFY(area.contains(line->geometry()));
            QCOMPARE(line->font().pixelSize(), std::max(36, std::min(area.width(), area.height()) / 20));
            QVERIFY(line->sizeHint().width() <= line->width());
        }
    }

    // Back at an ordinary size the window's own rule places the clock as
    // at start-up, and the time line's letters shrink back.
    void backToTheStoredSize()
    {
        FormParvolen form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        showTimeLine(form, true);
        auto *line = form.findChild<QLabel *>(QStringLiteral("TimeLine"));
        const QRect ordinaryLine = line->geometry();
        const int ordinaryPixels = line->font().pixelSize();
        showTimeLine(form, false);
        resizeOuter(form, QSize(1920, 1080));
        QTRY_VERIFY(form.WClock1()->x() > 100);
        showTimeLine(form, true);
        QVERIFY(line->font().pixelSize() > ordinaryPixels);
        showTimeLine(form, false);
        resizeOuter(form, QSize(557, 580));
        QTRY_COMPARE(form.frameGeometry().size(), QSize(557, 580));
        QCOMPARE(form.WClock1()->geometry(), QRect(10, 2, 536, 536));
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
        FormParvolen form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QAction *item = action(form, "ActionFullScreen");
        QVERIFY(item);
        QVERIFY(form.findChild<QMenu *>(QStringLiteral("ContextMenu"))->actions().contains(item));
        QVERIFY(item->shortcuts().contains(QKeySequence(Qt::Key_F11)));
        Classroom *room = form.classroom();
        QPushButton *leave = room->leaveButton();
        QVERIFY(!leave->isVisible());

        QTest::keyClick(&form, Qt::Key_F11);
        QTRY_VERIFY(form.isFullScreen());
        QVERIFY(item->isChecked());
        const QRect screen = form.screen()->geometry();
        QTRY_COMPARE(form.size(), screen.size());
        const QRect g = form.WClock1()->geometry();
        QCOMPARE(g.width(), screen.height() - 2 * Classroom::StageMargin);
        QVERIFY(std::abs(g.center().x() - form.rect().center().x()) <= 1);
        QCOMPARE(edgeInk(form.WClock1()->grab().toImage(), QColor(Qt::white)), QString());
        QVERIFY(leave->isVisible());
        QVERIFY(form.rect().contains(leave->geometry()));
        QVERIFY(!leave->accessibleName().isEmpty());

        room->idleElapsed();
        QVERIFY(!leave->isVisible());
        QVERIFY(QGuiApplication::overrideCursor());
        QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::BlankCursor);
        QTest::mouseMove(form.WClock1(), QPoint(40, 40));
        QTest::mouseMove(form.WClock1(), QPoint(50, 50));
        QTRY_VERIFY(leave->isVisible());
        QVERIFY(!QGuiApplication::overrideCursor());

        QTest::keyClick(&form, Qt::Key_Escape);
        QTRY_VERIFY(!form.isFullScreen());
        QVERIFY(!item->isChecked());
        QVERIFY(!leave->isVisible());
        QTRY_COMPARE(form.frameGeometry().size(), QSize(557, 580));
        QCOMPARE(form.WClock1()->geometry(), QRect(10, 2, 536, 536));

        // The menu item in, the on-screen button out.
        item->trigger();
        QTRY_VERIFY(form.isFullScreen());
        QTest::mouseClick(leave, Qt::LeftButton);
        QTRY_VERIFY(!form.isFullScreen());
        QVERIFY(!QGuiApplication::overrideCursor());

        // Out of full screen Esc and a resting pointer change nothing.
        QTest::keyClick(&form, Qt::Key_Escape);
        room->idleElapsed();
        QVERIFY(!form.isFullScreen());
        QVERIFY(!QGuiApplication::overrideCursor());
    }
};

PARVOLEN_TEST_MAIN(TestClassroom)
#include "tst_classroom.moc"
