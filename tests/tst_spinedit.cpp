// SPDX-License-Identifier: GPL-3.0-or-later
// SpinEdit as the settings dialog uses it: what a box passes on to the clock
// key by key while it is typed in, what it keeps when the focus leaves, and
// how far its arrow keys and buttons step.
#include "settingsfixture.h"

#include <QSignalSpy>

using namespace pv;
using pv::test::arrowButtonCentre;
using pv::test::typeKeys;

// Drives the number boxes of the settings dialog with real key presses and mouse clicks, and
// compares both the text in the box and the clock property behind it. Qt Test pairs each test slot
// with the slot of the same name ending in _data and runs it once per row, so a new case needs
// only a new row. The two expectations are kept apart because they may differ: an hour box showing
// 12 goes with a stored 0. Each run opens the dialog, focuses one box by its object name, types,
// and then either leaves the box or steps it.
class TestSpinEdit : public pv::test::SettingsFixture
{
    Q_OBJECT

private Q_SLOTS:
    void typing_data();
    void typing();
    void stepping_data();
    void stepping();
};

void TestSpinEdit::typing_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QByteArray>("property");
    // Holds one expected property value per character of keys, read right after that key; typing()
    // insists that the two lengths agree.
    QTest::addColumn<QList<int>>("whileTyping");
    QTest::addColumn<QString>("textAfterLeaving");
    QTest::addColumn<int>("afterLeaving");
    // Counts the changed signals of the whole run, including one more when leaving rewrites the
    // text. Hour 15 gives 3: two keys, then the correction to 12.
    QTest::addColumn<int>("changeEvents");

    const QString hour = QStringLiteral("SpinEditHour");
    const QString minute = QStringLiteral("SpinEditMinute");
    const QString second = QStringLiteral("SpinEditSecond");
    const QString lineWidth = QStringLiteral("SpinEditLineWidthHand");

    // The hour setter reduces modulo 12; leaving brings 15 down to Max, 12,
    // which the setter stores as 0.
    QTest::newRow("hour 15") << hour << QStringLiteral("15") << QByteArray("Time1Hour") << QList<int>{1, 3}
                             << QStringLiteral("12") << 0 << 3;
    // 12 is within the box's range, so leaving rewrites nothing and the count stays at the two
    // keys, although the clock holds 0.
    QTest::newRow("hour 12") << hour << QStringLiteral("12") << QByteArray("Time1Hour") << QList<int>{1, 0}
                             << QStringLiteral("12") << 0 << 2;
    // A lone minus sign counts as 0. The following -3 reaches the clock as -3, since the remainder
    // keeps its sign, and only leaving raises it to 0.
    QTest::newRow("hour -3") << hour << QStringLiteral("-3") << QByteArray("Time1Hour") << QList<int>{0, -3}
                             << QStringLiteral("0") << 0 << 3;
    // Beyond what an int holds the value saturates, then leaving clamps.
    QTest::newRow("hour beyond int") << hour << QStringLiteral("99999999999") << QByteArray("Time1Hour")
                                     << QList<int>{9, 3, 3, 3, 3, 3, 3, 3, 3, 7, 7} << QStringLiteral("12") << 0 << 12;
    // The minute setter turns 75 into 0; leaving gives 59.
    QTest::newRow("minute 75") << minute << QStringLiteral("75") << QByteArray("Time1Minute") << QList<int>{7, 0}
                               << QStringLiteral("59") << 59 << 3;
    // The letters and the space leave the value at 1 and emit no signal, so five keys make two
    // changes.
    QTest::newRow("refused keys") << minute << QStringLiteral("1a b2") << QByteArray("Time1Minute")
                                  << QList<int>{1, 1, 1, 1, 12} << QStringLiteral("12") << 12 << 2;
    // The separator is accepted into the text, but 1. and 1.5 are not whole numbers and pass on 0.
    // Leaving keeps the text as typed, hence no fourth signal.
    QTest::newRow("decimal separator") << second << QStringLiteral("1.5") << QByteArray("Time1Second")
                                       << QList<int>{1, 0, 0} << QStringLiteral("1.5") << 0 << 3;
    QTest::newRow("line width 9") << lineWidth << QStringLiteral("9") << QByteArray("LineWidthHands1") << QList<int>{9}
                                  << QStringLiteral("9") << 9 << 1;
    // The clock gets 3, 30 and then 255 while the box still reads 300; the fourth signal comes
    // from leaving, which puts 255 into the text too.
    QTest::newRow("line width 300") << lineWidth << QStringLiteral("300") << QByteArray("LineWidthHands1")
                                    << QList<int>{3, 30, 255} << QStringLiteral("255") << 255 << 4;
    // The lower limit of 1 is not applied during typing: the clock holds 0 until the focus leaves.
    QTest::newRow("line width 0") << lineWidth << QStringLiteral("0") << QByteArray("LineWidthHands1") << QList<int>{0}
                                  << QStringLiteral("1") << 1 << 2;
    // An empty box passes on its lower limit, here 1, and stays empty after leaving. QString()
    // matches it because null and empty strings compare equal.
    QTest::newRow("line width cleared") << lineWidth << QStringLiteral("3\b") << QByteArray("LineWidthHands1")
                                        << QList<int>{3, 1} << QString() << 1 << 2;
    // A byte's range: while typing the clock gets the nearer end of 0..255,
    // never the low eight bits; leaving puts that end into the box.
    QTest::newRow("font size 300") << QStringLiteral("SpinEditFontSizeHour") << QStringLiteral("300")
                                   << QByteArray("BoardFontSizeHour") << QList<int>{3, 30, 255} << QStringLiteral("255")
                                   << 255 << 4;
    // Unlike the hour box, which passes on -3, this one already gives the clock 0 for -5 while
    // typing.
    QTest::newRow("font size -5") << QStringLiteral("SpinEditFontSizeMinute") << QStringLiteral("-5")
                                  << QByteArray("BoardFontSizeMinute") << QList<int>{0, 0} << QStringLiteral("0") << 0
                                  << 3;
    QTest::newRow("font size cleared") << QStringLiteral("SpinEditFontSizeHourAssist") << QStringLiteral("\b")
                                       << QByteArray("BoardFontSizeHourAssist") << QList<int>{0} << QString() << 0 << 1;
}

void TestSpinEdit::typing()
{
    QFETCH(QString, box);
    QFETCH(QString, keys);
    QFETCH(QByteArray, property);
    QFETCH(QList<int>, whileTyping);
    QFETCH(QString, textAfterLeaving);
    QFETCH(int, afterLeaving);
    QFETCH(int, changeEvents);
    // Guards the indexing of whileTyping in the loop below; a row with too few values would
    // otherwise read past the list's end.
    QCOMPARE(keys.size(), whileTyping.size());

    QVERIFY(showDialog());
    auto *spin = control<SpinEdit>(box);
    enter(spin);
    QVERIFY(spin->hasFocus());
    // Attached only after the box has the focus, so that signals from opening the dialog or
    // entering the box are not counted.
    QSignalSpy changes(spin, &SpinEdit::changed);
    for (qsizetype i = 0; i < keys.size(); ++i) {
        // Sends a single character at a time, so that the clock can be read between two keys.
        typeKeys(spin, keys.mid(i, 1));
        QCOMPARE(clockProperty(property.constData()), whileTyping[i]);
    }
    // Moving the focus away is what triggers the correction to the box's range, so the final text,
    // value and signal count are read only after this.
    QTest::keyClick(spin, Qt::Key_Tab);
    QVERIFY(!spin->hasFocus());
    QCOMPARE(spin->text(), textAfterLeaving);
    QCOMPARE(clockProperty(property.constData()), afterLeaving);
    QCOMPARE(changes.count(), changeEvents);
}

void TestSpinEdit::stepping_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("value");

    // stepping() compares these names literally, so a changed spelling has to be changed there as
    // well.
    const QString up = QStringLiteral("up key");
    const QString down = QStringLiteral("down key");
    const QString upButton = QStringLiteral("up button");
    const QString downButton = QStringLiteral("down button");
    const QString hour = QStringLiteral("SpinEditHour");
    const QString lineWidth = QStringLiteral("SpinEditLineWidthHand");

    // The up arrow reaches twelve o'clock, which the setter stores as 0, and
    // goes on round the face to 1.
    QTest::newRow("hour up to 12") << hour << QStringLiteral("10") << QStringList{up, up} << QByteArray("Time1Hour")
                                   << QStringLiteral("12") << 0;
    // The third step leaves 12 for 1, not 0 or 13: 10, 11, 12, 1.
    QTest::newRow("hour up goes round past 12") << hour << QStringLiteral("10") << QStringList{up, up, upButton}
                                                << QByteArray("Time1Hour") << QStringLiteral("1") << 1;
    QTest::newRow("hour down from 12") << hour << QStringLiteral("12") << QStringList{down} << QByteArray("Time1Hour")
                                       << QStringLiteral("11") << 11;
    QTest::newRow("hour down to Min") << hour << QStringLiteral("1") << QStringList{down} << QByteArray("Time1Hour")
                                      << QStringLiteral("0") << 0;
    // Going down from 0 leads to 11, as 0 and 12 are the same place on the face: 1, 0, 11, 10.
    QTest::newRow("hour down goes round past Min") << hour << QStringLiteral("1") << QStringList{down, downButton, down}
                                                   << QByteArray("Time1Hour") << QStringLiteral("10") << 10;
    // The minute carries into the hour at either end, as the keys do.
    QTest::newRow("minute up carries") << QStringLiteral("SpinEditMinute") << QStringLiteral("59")
                                       << QStringList{upButton} << QByteArray("Time1Hour") << QStringLiteral("0") << 1;
    // The step brings 15 to the upper limit, 12, and does not go on round to 1.
    QTest::newRow("typed beyond Max, stepped")
        << hour << QStringLiteral("15") << QStringList{up} << QByteArray("Time1Hour") << QStringLiteral("12") << 0;
    QTest::newRow("minute buttons") << QStringLiteral("SpinEditMinute") << QStringLiteral("30")
                                    << QStringList{upButton, upButton, downButton} << QByteArray("Time1Minute")
                                    << QStringLiteral("31") << 31;
    // The backspace empties the box; the step then counts from the lower limit, 1, and gives 2.
    QTest::newRow("empty text steps from Min") << lineWidth << QStringLiteral("\b") << QStringList{up}
                                               << QByteArray("LineWidthHands1") << QStringLiteral("2") << 2;
    // The first step reaches 255 and the other two, by button and by key, change nothing. The line
    // width does not go round as the hour does.
    QTest::newRow("line width up stops at 255") << lineWidth << QStringLiteral("254") << QStringList{up, upButton, up}
                                                << QByteArray("LineWidthHands1") << QStringLiteral("255") << 255;
    QTest::newRow("line width down stops at 1")
        << lineWidth << QStringLiteral("2") << QStringList{down, downButton, down} << QByteArray("LineWidthHands1")
        << QStringLiteral("1") << 1;
    // The arrows stop at 0 and at 255: no wrap into the byte's other end.
    QTest::newRow("font size stops at 0")
        << QStringLiteral("SpinEditFontSizeHour") << QStringLiteral("0") << QStringList{down, downButton}
        << QByteArray("BoardFontSizeHour") << QStringLiteral("0") << 0;
    QTest::newRow("font size stops at 255")
        << QStringLiteral("SpinEditFontSizeMinute") << QStringLiteral("255") << QStringList{upButton, up}
        << QByteArray("BoardFontSizeMinute") << QStringLiteral("255") << 255;
    QTest::newRow("assist size stops at 0")
        << QStringLiteral("SpinEditFontSizeHourAssist") << QStringLiteral("1") << QStringList{down, down, downButton}
        << QByteArray("BoardFontSizeHourAssist") << QStringLiteral("0") << 0;
}

// Types the starting text, then plays the row's steps in order without leaving the box in between,
// so the first step works on the text exactly as typed, even when it is empty or out of range.
void TestSpinEdit::stepping()
{
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(QStringList, steps);
    QFETCH(QByteArray, property);
    QFETCH(QString, text);
    QFETCH(int, value);

    QVERIFY(showDialog());
    auto *spin = control<SpinEdit>(box);
    enter(spin);
    typeKeys(spin, typed);
    for (const QString &step : steps) {
        // Names other than the three tested here end in the last branch and click the down button,
        // so a new kind of step needs a branch of its own.
        if (step == QStringLiteral("up key"))
            QTest::keyClick(spin, Qt::Key_Up);
        else if (step == QStringLiteral("down key"))
            QTest::keyClick(spin, Qt::Key_Down);
        else if (step == QStringLiteral("up button"))
            QTest::mouseClick(spin, Qt::LeftButton, {}, arrowButtonCentre(spin, QStyle::SC_SpinBoxUp));
        else
            QTest::mouseClick(spin, Qt::LeftButton, {}, arrowButtonCentre(spin, QStyle::SC_SpinBoxDown));
    }
    QCOMPARE(spin->text(), text);
    // The property need not belong to the box that was stepped: the carry row steps the minute to
    // 0 and reads the hour here.
    QCOMPARE(clockProperty(property.constData()), value);
}

// The class is declared with Q_OBJECT inside a .cpp file, so its moc output has to be included
// here, after the class definition it refers to.
PARVOLEN_TEST_MAIN(TestSpinEdit)
#include "tst_spinedit.moc"
