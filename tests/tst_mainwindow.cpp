// The main window as the program shows it: the clock's place, size and
// derived values after the first showing, resizing, hints, background, and
// which clicks bring up the settings dialog.
#include "formparvolen.h"
#include "testsupport.h"

#include <QAction>
#include <QMenu>
#include <QSignalSpy>

using namespace pv;
using pv::test::derivedValues;

class TestMainWindow : public pv::test::Suite
{
    Q_OBJECT

private Q_SLOTS:
    void beforeShowing()
    {
        FormParvolen form;
        TWClock *clock = form.WClock1();
        QCOMPARE(clock->objectName(), QStringLiteral("WClock1"));
        // Stored values applied, no resize rule yet; FormCreate moved it.
        QCOMPARE(clock->geometry(), QRect(10, 2, 530, 530));
        QCOMPARE(clock->Diameter(), 494);
        QCOMPARE(derivedValues(*clock), (QList<int>{3, 3, 6, 15, 25, 15, 3, 29, 19, 3, 40, 20, 12}));
        QCOMPARE(clock->BoardFontColorHour(), clRed);
        QCOMPARE(clock->BoardDividedColor(), clGrayText);
        QCOMPARE(clock->Color(), clWhite);
        QVERIFY(clock->ParentColor());
        QVERIFY(clock->ShowHint());
    }

    void startUp()
    {
        FormParvolen form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        TWClock *clock = form.WClock1();
        QCOMPARE(form.windowTitle(), QStringLiteral("Parvolen"));
        QCOMPARE(form.frameGeometry().size(), QSize(557, 580));
        QCOMPARE(clock->geometry(), QRect(10, 2, 536, 536));
        QCOMPARE(clock->Diameter(), 500);
        QCOMPARE(clock->FaceLeft(), 18.0);
        QCOMPARE(clock->FaceTop(), 18.0);
        QCOMPARE(derivedValues(*clock), (QList<int>{3, 3, 6, 16, 25, 16, 3, 29, 20, 3, 41, 20, 12}));

        // The first pass draws on a white background with D = 500.
        const QImage shot = clock->grab().toImage();
        QCOMPARE(clock->FaceRadius(), 250.0);
        QCOMPARE(clock->ScaleRadius(), 238.0);
        QCOMPARE(shot.pixelColor(2, 2), QColor(Qt::white));
        QCOMPARE(form.grab().toImage().pixelColor(549, 570), QColor(Qt::white));
    }

    // Ctrl+Q closes the window, which ends the program; the same shortcut
    // sits in the context menu.
    void quitShortcut()
    {
        FormParvolen form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        auto *menu = form.findChild<QMenu *>(QStringLiteral("ContextMenu"));
        QVERIFY(menu);
        auto *quit = form.findChild<QAction *>(QStringLiteral("ActionQuit"));
        QVERIFY(quit);
        QVERIFY(menu->actions().contains(quit));
        QCOMPARE(quit->shortcut(), QKeySequence(QStringLiteral("Ctrl+Q")));
        QTest::keyClick(&form, Qt::Key_Q, Qt::ControlModifier);
        QTRY_VERIFY(!form.isVisible());
    }

    void hintsAndFont()
    {
        FormParvolen form;
        QCOMPARE(form.toolTip(), QStringLiteral("ダブルクリックで、設定フォーム表示"));
        QCOMPARE(form.WClock1()->toolTip(), QStringLiteral("ダブルクリック　→　設定"));
        QCOMPARE(form.font().families().value(0), QStringLiteral("ＭＳ Ｐゴシック"));
        QCOMPARE(form.font().pointSize(), 9);
        // Some typeface in the list can write the captions.
        const QFontInfo info(form.font());
        QVERIFY2(QFontMetrics(form.font()).inFontUcs4(U'設'), qPrintable(info.family()));
    }

    void resizing_data()
    {
        QTest::addColumn<QSize>("windowSize");
        QTest::addColumn<int>("side");
        QTest::addColumn<int>("diameter");
        QTest::addColumn<int>("minuteFont");
        QTest::newRow("100 taller") << QSize(557, 680) << 636 << 600 << 15;
        QTest::newRow("wider only") << QSize(900, 580) << 536 << 500 << 12;
        // 0 for what the minimum window size leaves.
        QTest::newRow("below the minimum") << QSize(10, 10) << 0 << 0 << 2;
    }

    void resizing()
    {
        QFETCH(QSize, windowSize);
        QFETCH(int, side);
        QFETCH(int, diameter);
        QFETCH(int, minuteFont);
        FormParvolen form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        const QMargins frame(form.geometry().left() - form.frameGeometry().left(),
                             form.geometry().top() - form.frameGeometry().top(),
                             form.frameGeometry().right() - form.geometry().right(),
                             form.frameGeometry().bottom() - form.geometry().bottom());
        form.resize(windowSize.shrunkBy(frame)); // the outer size asked for
        TWClock *clock = form.WClock1();
        if (side == 0) {
            side = form.frameGeometry().height() - FormParvolen::ClockHeightAllowance;
            diameter = side - 36;
        }
        QTRY_COMPARE(clock->size(), QSize(side, side));
        QCOMPARE(clock->pos(), QPoint(10, 2));
        QCOMPARE(clock->Diameter(), diameter);
        QCOMPARE(clock->BoardFontSizeMinute(), minuteFont);
        // Whatever the size, the dial the next pass draws is a real one.
        pv::test::trace(*clock);
        QVERIFY(clock->Diameter() >= 100);
    }

    void clicksBringUpTheDialog()
    {
        FormParvolen form;
        QWidget dialog;
        form.setSettingsDialog(&dialog);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        TWClock *clock = form.WClock1();
        QSignalSpy clicks(clock, &TWClock::clicked);

        QTest::mouseClick(clock, Qt::LeftButton, {}, QPoint(100, 100));
        QCOMPARE(clicks.count(), 1);
        QVERIFY2(!dialog.isVisible(), "a single click on the clock opens nothing");

        QTest::mouseDClick(clock, Qt::LeftButton, {}, QPoint(100, 100));
        QVERIFY(dialog.isVisible());
        dialog.hide();

        QTest::mouseClick(&form, Qt::LeftButton, {}, QPoint(552, 300)); // beside the clock
        QVERIFY(dialog.isVisible());
        dialog.hide();
        QTest::mouseDClick(&form, Qt::LeftButton, {}, QPoint(552, 300));
        QVERIFY(dialog.isVisible());
        dialog.hide();

        QTest::keyClick(&form, Qt::Key_Return); // the keyboard's way in
        QVERIFY(dialog.isVisible());
    }
};

PARVOLEN_TEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
