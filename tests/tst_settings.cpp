// SPDX-License-Identifier: GPL-3.0-or-later
// The settings dialog driven through its real widgets: typed keys, focus
// changes and clicks, against the clock of a real main window.
#include "settingsfixture.h"

#include "classroom.h"
#include "clockhistory.h"
#include "propertytext.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QColorDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSet>
#include <QSignalSpy>
#include <QStyleOptionGroupBox>
#include <QTime>

#include <algorithm>
#include <array>
#include <memory>

using namespace pv;
using pv::test::arrowButtonCentre;
using pv::test::clickIndicator;
using pv::test::typeKeys;

namespace {

// Where a label draws `unit` of its text, in the label's coordinates: the
// text's box aligned as the label aligns it, cut at the unit's advance.
QRect unitBox(const QLabel *label, const QString &unit)
{
    // The result is in the label's own coordinates, so a caller has to map it before comparing it
    // with other widgets. The text is read as the label stores it, and the measurement takes it as
    // plain text on a single line.
    const QString text = label->text();
    // Only the first occurrence counts. A unit the text does not contain gives a null rectangle,
    // and QRect::contains() is false for a null rectangle, so a caller checking containment fails
    // instead of passing by accident.
    const qsizetype at = text.indexOf(unit);
    if (at < 0)
        return {};
    // The label's own font is measured, not the dialog's, because it is the one the label draws
    // with. This matters in timeUnits(), which rebuilds the dialog in several typefaces.
    const QFontMetrics metrics(label->font());
    // A label's alignment may be relative to the reading direction. visualAlignment() turns it
    // into a plain left or right, as the label itself does before it draws.
    const Qt::Alignment align = QStyle::visualAlignment(label->layoutDirection(), label->alignment());
    const QRect textBox
        = QStyle::alignedRect(label->layoutDirection(), align, metrics.size(0, text), label->contentsRect());
    // The left edge is moved by the width of the text before the unit. For a label whose whole
    // text is 時 that prefix is empty, so the box starts at the text's left edge. Height and top
    // are those of the whole text line, not of the glyph's ink.
    return {textBox.left() + metrics.horizontalAdvance(text.left(at)), textBox.top(), metrics.horizontalAdvance(unit),
            textBox.height()};
}

// A widget's rectangle in the coordinates of `top`.
QRect rectIn(const QWidget *w, const QWidget *top)
{
    // mapTo() requires `top` to be an ancestor of `w`. Only the origin needs mapping, since a
    // child widget is neither scaled nor turned and keeps its size.
    return {w->mapTo(top, QPoint(0, 0)), w->size()};
}

// The part of a group box below its title and inside its frame, where its
// controls belong.
QRect groupInterior(const QGroupBox *box)
{
    // QGroupBox::initStyleOption() is protected, so the option is filled in here by hand from the
    // box's public state. The style computes both rectangles below from it, so a field that
    // differs from the real box would shift the interior.
    QStyleOptionGroupBox opt;
    opt.initFrom(box);
    opt.text = box->title();
    opt.lineWidth = 1;
    opt.textAlignment = box->alignment();
    opt.subControls = QStyle::SC_GroupBoxFrame;
    // A box without a title must not ask for the label part, or the style would reserve room at
    // the top for text that is not there.
    if (!box->title().isEmpty())
        opt.subControls |= QStyle::SC_GroupBoxLabel;
    const QStyle *style = box->style();
    const QRect frame = style->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxFrame, box);
    const QRect title = style->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, box);
    // The frame's line and the light line inside it.
    constexpr int frameWidth = 2;
    // The frame's two pixels come off each side, so a frame 161 wide leaves an interior 157 wide.
    // The right and bottom values are negative because adjusted() adds to the coordinates.
    QRect interior = frame.adjusted(frameWidth, frameWidth, -frameWidth, -frameWidth);
    // QRect::bottom() is the last row inside the title, so the first free row is one below it. The
    // larger of the two tops is kept, so a title that ends within the frame's line does not move
    // the interior back up into the frame.
    if (!box->title().isEmpty())
        interior.setTop(std::max(interior.top(), title.bottom() + 1));
    return interior;
}

} // namespace

// Qt Test runs each slot once, or once per row of its _data partner. The fixture supplies the main
// window (m_form), its clock, the dialog (m_dialog) and lookup by object name. A test acts on a
// real widget or on a clock setter and then reads the other side. The tests do not put back what
// they change, yet they compare against starting values: the three scale rows of singleClicks()
// each expect bsAll before the click. They therefore depend on a fresh clock for each row.
class TestSettings : public pv::test::SettingsFixture
{
    Q_OBJECT

private Q_SLOTS:
    // Declaration order is also the running order. A slot whose name ends in _data is not a test
    // itself; Qt Test calls it first to fill the table for the slot of the same name, so the two
    // names have to be changed together.
    void windowDefinition();
    void controls_data();
    void controls();
    void radioGroupItems_data();
    void radioGroupItems();
    void creationReadsTheClock();
    void tabOrder();

    void singleClicks_data();
    void singleClicks();
    void everyRadioItem_data();
    void everyRadioItem();
    void hourNumeralsSwitchSectorsOff();
    void hourAssistRestoresWhatItNeeds();
    void colorDialogs_data();
    void colorDialogs();
    void colorDialogStartsAtTheClocksColour();
    void gatedAids_data();
    void gatedAids();
    void undoSteps();
    void undoTakesBackADragAsOneStep();
    void gesturesMakeSteps_data();
    void gesturesMakeSteps();
    void windowKeysAreAStepEach();
    void minuteCarriesIntoTheHour_data();
    void minuteCarriesIntoTheHour();
    void steppedBoxIsAStepOfItsOwn_data();
    void steppedBoxIsAStepOfItsOwn();
    void everyControlHasATip();
    void placedBeside_data();
    void placedBeside();
    void keepsTheUsersPlace();
    void mnemonics_data();
    void mnemonics();
    void radioItemsByKeyboard();

    void closeHidesAndKeepsState_data();
    void closeHidesAndKeepsState();

    void timeUnits_data();
    void timeUnits();
    void groupBoxesKeepClearOfTheirFrames();
    void sizeBoxesShowThreeDigits_data();
    void sizeBoxesShowThreeDigits();
    void twelveStaysInTheBox();
    void followsTheClock_data();
    void followsTheClock();
    void editedBoxIsLeftAlone();
    void groupAccelerators_data();
    void groupAccelerators();
};

// The dialog as it is built, and then as it is first shown. Checks that hold without a window come
// first, because size and position are only settled once it is on the screen.
void TestSettings::windowDefinition()
{
    QCOMPARE(m_dialog->objectName(), QStringLiteral("FormInitialize"));
    QVERIFY(!m_dialog->isVisible());
    QCOMPARE(m_dialog->windowTitle(), QStringLiteral("設定"));
    // Equal minimum and maximum sizes make the window fixed, so the absolute positions listed in
    // controls_data() hold for as long as it is open.
    QCOMPARE(m_dialog->minimumSize(), QSize(515, 535));
    QCOMPARE(m_dialog->maximumSize(), QSize(515, 535));
    // value(0) returns an empty string for an empty family list, so a font without families fails
    // the comparison instead of stopping the program. This is the family asked for, not the one
    // the system finds for it.
    QCOMPARE(m_dialog->font().families().value(0), QStringLiteral("ＭＳ Ｐゴシック"));
    QCOMPARE(m_dialog->font().pointSize(), 9);
    // The dialog's background takes the application's button colour, not its window colour. Both
    // sides are read at run time, so the check holds for different application palettes.
    QCOMPARE(m_dialog->palette().color(QPalette::Window), QApplication::palette().color(QPalette::Button));
    QVERIFY(showDialog());
    QCOMPARE(m_dialog->size(), QSize(515, 535));
    // This is the place of a dialog shown directly. Opened by a click in the main window it stands
    // beside that window instead, see keepsTheUsersPlace().
    QCOMPARE(m_dialog->pos(), QPoint(310, 71));
    // Every text of the dialog uses the window font.
    QCOMPARE(control<QCheckBox>(QStringLiteral("CheckBoxHourAssist"))->font(), m_dialog->font());
}

// One row per control: object name, exact class, parent's object name, geometry inside the parent,
// caption and starting state. Because places are relative to the parent, moving a group box
// changes one row here and not those of the controls inside it. The letters after & differ
// throughout the table; if two shown controls shared one, Qt would treat Alt with that letter as
// ambiguous and click neither.
void TestSettings::controls_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QRect>("place");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("state");

    const QString dialog = QStringLiteral("FormInitialize");
    // The name serves both as the row's label and as the object name to look up. It goes through
    // fromLatin1(), so object names here have to stay plain ASCII. An omitted state means the
    // control has none to compare.
    auto row = [](const char *name, const char *kind, const QString &parent, QRect place, const QString &caption,
                  const QString &state = {}) {
        QTest::newRow(name) << QString::fromLatin1(name) << QString::fromLatin1(kind) << parent << place << caption
                            << state;
    };
    const QString time = QStringLiteral("GroupBoxTime");
    const QString board = QStringLiteral("GroupBoxBoard");
    const QString hands = QStringLiteral("GroupBoxHands");
    const QString character = QStringLiteral("GroupBoxCharacter");
    const QString fontSize = QStringLiteral("GroupBoxFontSize");
    const QString color = QStringLiteral("GroupBoxColor");
    const QString handsColor = QStringLiteral("GroupBoxHandsColor");
    const QString colorCharacter = QStringLiteral("GroupBoxColorCharacter");

    row("GroupBoxTime", "QGroupBox", dialog, {5, 8, 161, 41}, QStringLiteral("時刻(&T)"));
    // The unit words are placed from the font (see timeUnits).
    row("LabelTimeHour", "QLabel", time, {}, QStringLiteral("時"));
    row("LabelTimeMinute", "QLabel", time, {}, QStringLiteral("分"));
    row("LabelTimeSecond", "QLabel", time, {}, QStringLiteral("秒"));
    // The state of a number box is its range and then its text. The hour box reads 12 while the
    // clock holds hour 0, which is why its range runs to 12 and not to 11.
    row("SpinEditHour", "pv::SpinEdit", time, {3, 17, 36, 21}, {}, QStringLiteral("0..12 12"));
    row("SpinEditMinute", "pv::SpinEdit", time, {54, 17, 36, 21}, {}, QStringLiteral("0..59 0"));
    row("SpinEditSecond", "pv::SpinEdit", time, {108, 17, 36, 21}, {}, QStringLiteral("0..59 0"));
    row("GroupBoxBoard", "QGroupBox", dialog, {5, 56, 508, 441}, QStringLiteral("体裁"));
    row("GroupBoxHands", "QGroupBox", board, {13, 16, 161, 217}, QStringLiteral("針(&N)"));
    row("RadioGroupNeedleShape", "QGroupBox", hands, {8, 17, 145, 57}, QStringLiteral("先端の形状(&K)"));
    row("CheckBoxHandsBrush", "QCheckBox", hands, {8, 80, 97, 17}, QStringLiteral("塗りつぶし(&B)"),
        QStringLiteral("checked"));
    row("CheckBoxShowHandHour", "QCheckBox", hands, {8, 104, 97, 17}, QStringLiteral("時針表示(&J)"),
        QStringLiteral("checked"));
    row("CheckBoxShowHandMinute", "QCheckBox", hands, {8, 128, 97, 17}, QStringLiteral("分針表示(&U)"),
        QStringLiteral("checked"));
    // The second hand is the only check box that starts unchecked. Other tests build on this: a
    // first click on it switches the hand on.
    row("CheckBoxShowHandSecond", "QCheckBox", hands, {8, 152, 137, 17}, QStringLiteral("秒針表示(&S)"),
        QStringLiteral("unchecked"));
    row("LabelLineWidthHand", "QLabel", hands, {8, 180, 45, 12}, QStringLiteral("線の太さ"));
    row("SpinEditLineWidthHand", "pv::SpinEdit", hands, {56, 176, 49, 21}, {}, QStringLiteral("1..255 1"));
    row("RadioGroupScale", "QGroupBox", board, {13, 248, 161, 97}, QStringLiteral("目盛り(&L)"));
    row("CheckBoxShowBoard", "QCheckBox", board, {16, 360, 97, 17}, QStringLiteral("盤面表示(&O)"),
        QStringLiteral("checked"));
    row("GroupBoxCharacter", "QGroupBox", board, {184, 16, 145, 417}, QStringLiteral("文字"));
    row("RadioGroupBoardCharacterHour", "QGroupBox", character, {8, 16, 129, 97}, QStringLiteral("[時]の数字(&H)"));
    row("CheckBoxHourAssist", "QCheckBox", character, {8, 120, 129, 17}, QStringLiteral("[時]読み取り補助(&E)"),
        QStringLiteral("checked"));
    row("CheckBoxDividedColor", "QCheckBox", character, {8, 144, 129, 17}, QStringLiteral("[時]区分け色塗り(&D)"),
        QStringLiteral("checked"));
    row("RadioGroupBoardCharacterMinute", "QGroupBox", character, {8, 168, 129, 121}, QStringLiteral("[分]の数字(&M)"));
    row("GroupBoxFontSize", "QGroupBox", character, {8, 296, 129, 113}, QStringLiteral("サイズ(&I)"));
    row("LabelFontSizeHour", "QLabel", fontSize, {8, 20, 20, 12}, QStringLiteral("[時]"));
    // The size boxes keep to a byte's range; they show the clock's sizes.
    row("SpinEditFontSizeHour", "pv::SpinEdit", fontSize, {72, 17, 49, 21}, {}, QStringLiteral("0..255 40"));
    row("LabelFontSizeMinute", "QLabel", fontSize, {8, 52, 20, 12}, QStringLiteral("[分]"));
    row("SpinEditFontSizeMinute", "pv::SpinEdit", fontSize, {72, 48, 49, 21}, {}, QStringLiteral("0..255 12"));
    row("LabelFontSizeHourAssist", "QLabel", fontSize, {8, 84, 56, 12}, QStringLiteral("[時]の補助"));
    row("SpinEditFontSizeHourAssist", "pv::SpinEdit", fontSize, {72, 80, 49, 21}, {}, QStringLiteral("0..255 20"));
    row("GroupBoxColor", "QGroupBox", board, {341, 16, 161, 265}, QStringLiteral("色(&C)"));
    row("GroupBoxHandsColor", "QGroupBox", color, {8, 17, 145, 121}, QStringLiteral("針(&A)"));
    row("ButtonHandHourColor", "QPushButton", handsColor, {8, 17, 129, 25}, QStringLiteral("時針"));
    row("ButtonHandMinuteColor", "QPushButton", handsColor, {8, 48, 129, 25}, QStringLiteral("分針"));
    // The small h in this name, and the Minuter in the name of the minute numerals' button below,
    // belong to the object names. Lookup by object name is exact, so a tidier spelling here would
    // find nothing.
    row("ButtonhandSecondColor", "QPushButton", handsColor, {8, 80, 129, 25}, QStringLiteral("秒針"));
    row("GroupBoxColorCharacter", "QGroupBox", color, {8, 144, 145, 81}, QStringLiteral("数字(&F)"));
    row("ButtonCharacterHourColor", "QPushButton", colorCharacter, {8, 17, 129, 25}, QStringLiteral("[時]"));
    row("ButtonCharacterMinuterColor", "QPushButton", colorCharacter, {8, 48, 129, 25}, QStringLiteral("[分]"));
    row("ButtonBoardDividedColor", "QPushButton", color, {8, 232, 145, 25}, QStringLiteral("[時]の区分け(&V)"));
    row("ButtonFormInitializeClose", "QPushButton", dialog, {432, 504, 75, 25}, QStringLiteral("閉じる(&X)"));
}

// Runs once per row of controls_data() and compares the widget found by name with the row. A
// control that a row does not expect to have a caption or a state must come out empty for it, so
// both texts start out empty and are filled according to the widget's kind.
void TestSettings::controls()
{
    QFETCH(QString, name);
    QFETCH(QString, kind);
    QFETCH(QString, parent);
    QFETCH(QRect, place);
    QFETCH(QString, caption);
    QFETCH(QString, state);

    QWidget *w = control<QWidget>(name);
    QVERIFY2(w, qPrintable(name));
    // className() gives the most derived class that has a Q_OBJECT macro, with its namespace. A
    // number box therefore has to be pv::SpinEdit itself and not a plain QSpinBox.
    QCOMPARE(QString::fromLatin1(w->metaObject()->className()), kind);
    QCOMPARE(w->parentWidget()->objectName(), parent);
    // Rows given {} as their place carry a null rectangle, and their geometry is not compared.
    // That applies to the three unit words of the time, whose position depends on the font.
    if (!place.isNull())
        QCOMPARE(w->geometry(), place);

    QString text;
    QString actualState;
    if (auto *box = qobject_cast<QGroupBox *>(w))
        text = box->title();
    else if (auto *label = qobject_cast<QLabel *>(w))
        text = label->text();
    else if (auto *button = qobject_cast<QAbstractButton *>(w))
        text = button->text();
    // These two tests stand apart from the chain above because a check box has both a caption and
    // a state. As an else branch of that chain this one would never be reached for it, since
    // QCheckBox is a QAbstractButton too.
    if (auto *check = qobject_cast<QCheckBox *>(w))
        actualState = check->isChecked() ? QStringLiteral("checked") : QStringLiteral("unchecked");
    // For the hour box the three arguments give "0..12 12". text() is what the field shows, so a
    // wrong display fails even where the numeric value would be right.
    if (auto *spin = qobject_cast<SpinEdit *>(w))
        actualState = QStringLiteral("%1..%2 %3").arg(spin->MinValue()).arg(spin->MaxValue()).arg(spin->text());
    QCOMPARE(text, caption);
    QCOMPARE(actualState, state);
}

// The captions of each radio group from top to bottom, and the item selected at the start. The
// position in the list is the item's id in its button group, and everyRadioItem_data() and the
// RadioGroup...Item names count the same way from 0.
void TestSettings::radioGroupItems_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<int>("selected");

    QTest::newRow("needle shape") << QStringLiteral("RadioGroupNeedleShape")
                                  << QStringList{QStringLiteral("丸"), QStringLiteral("剣")} << 0;
    QTest::newRow("scale") << QStringLiteral("RadioGroupScale")
                           << QStringList{QStringLiteral("全て表示"), QStringLiteral("5分毎で表示"),
                                          QStringLiteral("15分毎で表示"), QStringLiteral("非表示")}
                           << 0;
    QTest::newRow("hour numerals") << QStringLiteral("RadioGroupBoardCharacterHour")
                                   << QStringList{QStringLiteral("全て表示"), QStringLiteral("3,6,9,12のみ表示"),
                                                  QStringLiteral("12のみ表示"), QStringLiteral("非表示")}
                                   << 0;
    // This is the one group that does not start on its first item: numerals at every five minutes,
    // item 1, are selected.
    QTest::newRow("minute numerals") << QStringLiteral("RadioGroupBoardCharacterMinute")
                                     << QStringList{QStringLiteral("全て表示"), QStringLiteral("5分毎で表示"),
                                                    QStringLiteral("10分毎で表示"), QStringLiteral("15分毎で表示"),
                                                    QStringLiteral("非表示")}
                                     << 1;
}

void TestSettings::radioGroupItems()
{
    QFETCH(QString, name);
    QFETCH(QStringList, items);
    QFETCH(int, selected);

    // radioGroup() returns the button group behind the box of that name. Ids are looked up one by
    // one, so an id missing from the sequence 0, 1, 2 and so on fails at the check below instead
    // of shifting the captions.
    QButtonGroup *group = radioGroup(name);
    QVERIFY(group);
    QStringList texts;
    for (int i = 0; i < items.size(); ++i) {
        QAbstractButton *item = group->button(i);
        QVERIFY(item);
        texts << item->text();
        // The items stack inside the box, one under another.
        QVERIFY(control<QGroupBox>(name)->rect().contains(item->geometry()));
        // bottom() is y + height - 1, so items that stand flush against each other pass.
        if (i > 0)
            QVERIFY(item->y() >= group->button(i - 1)->geometry().bottom());
    }
    QCOMPARE(texts, items);
    // The loop looks only at the ids the row expects, so an extra item would go unseen there. The
    // count catches it.
    QCOMPARE(group->buttons().size(), items.size());
    QCOMPARE(m_dialog->itemIndex(*group), selected);
}

// Building the dialog writes nothing to the clock; its controls start from
// the clock's state of the moment, and follow it from then on.
void TestSettings::creationReadsTheClock()
{
    // Each value here differs from the one the clock starts with (40, 20, 12, minute 0, all ticks,
    // second hand hidden). A control that showed its built-in default instead of the clock's state
    // would therefore be caught.
    clock()->setBoardFontSizeHour(33);
    clock()->setBoardFontSizeHourAssist(17);
    clock()->setBoardFontSizeMinute(9);
    clock()->setTime1Minute(25);
    clock()->setTypeBoardScale(bsFour);
    clock()->setTypeShowHandSecond(shsShow);
    // The spy is attached after the setters, so it counts only what building the second dialog
    // causes.
    QSignalSpy clockChanged(clock(), &TWClock::changed);
    // A second dialog on the same clock, next to the fixture's own. It has to be searched with
    // findChild(), because control() and radioGroup() look in m_dialog.
    TFormInitialize second(*clock(), windowFont());
    QCOMPARE(clockChanged.count(), 0);
    QCOMPARE(second.findChild<SpinEdit *>(QStringLiteral("SpinEditFontSizeHour"))->text(), QStringLiteral("33"));
    QCOMPARE(second.findChild<SpinEdit *>(QStringLiteral("SpinEditFontSizeHourAssist"))->text(), QStringLiteral("17"));
    QCOMPARE(second.findChild<SpinEdit *>(QStringLiteral("SpinEditFontSizeMinute"))->text(), QStringLiteral("9"));
    QCOMPARE(second.findChild<SpinEdit *>(QStringLiteral("SpinEditMinute"))->text(), QStringLiteral("25"));
    // itemIndex() takes the button group, which is a child object of the box with the object name.
    // Item 2 is the one that stands for bsFour.
    QCOMPARE(second.itemIndex(
                 *second.findChild<QGroupBox *>(QStringLiteral("RadioGroupScale"))->findChild<QButtonGroup *>()),
             2);
    QVERIFY(second.findChild<QCheckBox *>(QStringLiteral("CheckBoxShowHandSecond"))->isChecked());

    // One more setter after construction shows that the dialog stays connected to the clock and
    // does not just copy its state once.
    clock()->setBoardFontSizeHour(50);
    QCOMPARE(second.findChild<SpinEdit *>(QStringLiteral("SpinEditFontSizeHour"))->text(), QStringLiteral("50"));
}

// Walks the whole ring of tab stops. The expected list ends with the hour box again, so its 26
// entries mean 25 presses of Tab and also prove that the ring closes.
void TestSettings::tabOrder()
{
    QVERIFY(showDialog());
    auto *first = control<SpinEdit>(QStringLiteral("SpinEditHour"));
    first->setFocus(Qt::TabFocusReason);
    QCOMPARE(QApplication::focusWidget(), first);

    // Down the columns: time and hands, numerals, colours; then the buttons.
    const QStringList expected{
        QStringLiteral("SpinEditHour"),
        QStringLiteral("SpinEditMinute"),
        QStringLiteral("SpinEditSecond"),
        QStringLiteral("RadioGroupNeedleShapeItem0"),
        QStringLiteral("CheckBoxHandsBrush"),
        QStringLiteral("CheckBoxShowHandHour"),
        QStringLiteral("CheckBoxShowHandMinute"),
        QStringLiteral("CheckBoxShowHandSecond"),
        QStringLiteral("SpinEditLineWidthHand"),
        QStringLiteral("RadioGroupScaleItem0"),
        QStringLiteral("CheckBoxShowBoard"),
        QStringLiteral("RadioGroupBoardCharacterHourItem0"),
        QStringLiteral("CheckBoxHourAssist"),
        QStringLiteral("CheckBoxDividedColor"),
        QStringLiteral("RadioGroupBoardCharacterMinuteItem1"),
        QStringLiteral("SpinEditFontSizeHour"),
        QStringLiteral("SpinEditFontSizeMinute"),
        QStringLiteral("SpinEditFontSizeHourAssist"),
        QStringLiteral("ButtonHandHourColor"),
        QStringLiteral("ButtonHandMinuteColor"),
        QStringLiteral("ButtonhandSecondColor"),
        QStringLiteral("ButtonCharacterHourColor"),
        QStringLiteral("ButtonCharacterMinuterColor"),
        QStringLiteral("ButtonBoardDividedColor"),
        QStringLiteral("ButtonFormInitializeClose"),
        QStringLiteral("SpinEditHour"),
    };
    // A radio group counts as one stop, named by its selected item, which is why the minute
    // numerals appear as Item1. ButtonUndo is absent because nothing has been changed yet: it is
    // disabled then, and Tab passes over disabled widgets.
    QStringList visited{QApplication::focusWidget()->objectName()};
    for (qsizetype i = 1; i < expected.size(); ++i) {
        // Each key goes to whichever widget has the focus at that moment, as a keyboard would send
        // it. Sending them all to the first box would not follow the chain.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(visited, expected);
}

// Each row is one click on one control, with the clock property it drives and that property's
// value before and after. Items that are selected at the start have no row, since clicking them
// changes nothing.
void TestSettings::singleClicks_data()
{
    QTest::addColumn<QString>("controlName");
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("after");

    auto row = [](const char *name, const char *property, int before, int after) {
        QTest::newRow(name) << QString::fromLatin1(name) << QByteArray(property) << before << after;
    };
    row("RadioGroupNeedleShapeItem1", "TypeHandsShape", hsRound, hsSharp);
    row("CheckBoxHandsBrush", "TypeHands1BrushStyle", bsSolid, bsClear);
    row("CheckBoxShowHandHour", "TypeShowHandHour", shhShow, shhHide);
    row("CheckBoxShowHandMinute", "TypeShowHandMinute", shmShow, shmHide);
    row("CheckBoxShowHandSecond", "TypeShowHandSecond", shsHide, shsShow);
    row("RadioGroupScaleItem1", "TypeBoardScale", bsAll, bsTwelve);
    row("RadioGroupScaleItem2", "TypeBoardScale", bsAll, bsFour);
    row("RadioGroupScaleItem3", "TypeBoardScale", bsAll, bsNone);
    row("CheckBoxShowBoard", "TypeShowBoard", sbShow, sbHide);
    row("RadioGroupBoardCharacterHourItem1", "TypeBoardCharacterHour", bchAll, bchFour);
    row("RadioGroupBoardCharacterHourItem3", "TypeBoardCharacterHour", bchAll, bchNone);
    row("CheckBoxHourAssist", "TypeBoardCharacterHourAssist", bchaShow, bchaHide);
    row("CheckBoxDividedColor", "TypeDividedColor", dcYes, dcNo);
    // Item 1 is the starting selection of this group, so the rows go 0, 2, 3, 4 and begin from
    // bcmTwelve.
    row("RadioGroupBoardCharacterMinuteItem0", "TypeBoardCharacterMinute", bcmTwelve, bcmAll);
    row("RadioGroupBoardCharacterMinuteItem2", "TypeBoardCharacterMinute", bcmTwelve, bcmSix);
    row("RadioGroupBoardCharacterMinuteItem3", "TypeBoardCharacterMinute", bcmTwelve, bcmFour);
    row("RadioGroupBoardCharacterMinuteItem4", "TypeBoardCharacterMinute", bcmTwelve, bcmNone);
    // The boxes' up arrows, one click each.
    row("SpinEditHour", "Time1Hour", 0, 1);
    row("SpinEditMinute", "Time1Minute", 0, 1);
    row("SpinEditSecond", "Time1Second", 0, 1);
    row("SpinEditLineWidthHand", "LineWidthHands1", 1, 2);
    row("SpinEditFontSizeHour", "BoardFontSizeHour", 40, 41);
    row("SpinEditFontSizeMinute", "BoardFontSizeMinute", 12, 13);
    row("SpinEditFontSizeHourAssist", "BoardFontSizeHourAssist", 20, 21);
}

void TestSettings::singleClicks()
{
    QFETCH(QString, controlName);
    QFETCH(QByteArray, property);
    QFETCH(int, before);
    QFETCH(int, after);

    QVERIFY(showDialog());
    // Checks the starting value first. Without it a row whose property already held the wanted
    // value would pass even if the click did nothing.
    QCOMPARE(clockProperty(property.constData()), before);
    QSignalSpy clockChanged(clock(), &TWClock::changed);
    QWidget *w = control<QWidget>(controlName);
    QVERIFY(w);
    // A number box needs a click on its up arrow, whose place is asked of the style; a click in
    // its middle would only set the cursor in the text. Check boxes and radio buttons are clicked
    // on their indicator.
    if (auto *spin = qobject_cast<SpinEdit *>(w))
        QTest::mouseClick(spin, Qt::LeftButton, {}, arrowButtonCentre(spin, QStyle::SC_SpinBoxUp));
    else
        clickIndicator(qobject_cast<QAbstractButton *>(w));
    QCOMPARE(clockProperty(property.constData()), after);
    // Only a lower bound is asked for here, because the value is already pinned by the comparison
    // above. The exact number of reports is checked in followsTheClock().
    QVERIFY(clockChanged.count() >= 1);
}

// Each item of a radio group, clicked in turn from the last to the first
// (so every click changes the selection), sets the clock to its own value.
void TestSettings::everyRadioItem_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<QList<int>>("values");

    // The values stand in item order, so values[i] is what item i must set. Adding an item to a
    // group means extending this list and the captions in radioGroupItems_data().
    QTest::newRow("needle shape") << QStringLiteral("RadioGroupNeedleShape") << QByteArray("TypeHandsShape")
                                  << QList<int>{hsRound, hsSharp};
    QTest::newRow("scale") << QStringLiteral("RadioGroupScale") << QByteArray("TypeBoardScale")
                           << QList<int>{bsAll, bsTwelve, bsFour, bsNone};
    QTest::newRow("hour numerals") << QStringLiteral("RadioGroupBoardCharacterHour")
                                   << QByteArray("TypeBoardCharacterHour")
                                   << QList<int>{bchAll, bchFour, bchNoon, bchNone};
    QTest::newRow("minute numerals") << QStringLiteral("RadioGroupBoardCharacterMinute")
                                     << QByteArray("TypeBoardCharacterMinute")
                                     << QList<int>{bcmAll, bcmTwelve, bcmSix, bcmFour, bcmNone};
}

void TestSettings::everyRadioItem()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, property);
    QFETCH(QList<int>, values);

    QVERIFY(showDialog());
    QButtonGroup *group = radioGroup(name);
    QVERIFY(group);
    // Guards the loop below, which indexes by the row's values: a group with more items than
    // values would otherwise have items nobody clicks.
    QCOMPARE(group->buttons().size(), values.size());
    // Starting from the end matters because no group starts on its last item, while three start on
    // item 0. For the minute numerals, which start on 1, the clicks go 4, 3, 2, 1, 0, and each of
    // them is a real change.
    for (int i = int(values.size()) - 1; i >= 0; --i) {
        clickIndicator(group->button(i));
        QCOMPARE(m_dialog->itemIndex(*group), i);
        QCOMPARE(clockProperty(property.constData()), values[i]);
    }
}

// "12のみ表示" switches the coloured sectors off; "全て表示" afterwards does
// not switch them back on.
void TestSettings::hourNumeralsSwitchSectorsOff()
{
    QVERIFY(showDialog());
    QButtonGroup *hours = radioGroup(QStringLiteral("RadioGroupBoardCharacterHour"));
    auto *sectors = control<QCheckBox>(QStringLiteral("CheckBoxDividedColor"));

    // Item 2 is the twelve-only option. Both sides of the side effect are checked: the clock's
    // property and the check box that shows it, which nobody clicked.
    clickIndicator(hours->button(2));
    QCOMPARE(m_dialog->itemIndex(*hours), 2);
    QCOMPARE(clock()->TypeBoardCharacterHour(), bchNoon);
    QVERIFY(!sectors->isChecked());
    QCOMPARE(clock()->TypeDividedColor(), dcNo);

    clickIndicator(hours->button(0));
    QCOMPARE(clock()->TypeBoardCharacterHour(), bchAll);
    QVERIFY(!sectors->isChecked());
    QCOMPARE(clock()->TypeDividedColor(), dcNo);

    // Switched back on by hand, the sectors follow the box again.
    clickIndicator(sectors);
    QCOMPARE(clock()->TypeDividedColor(), dcYes);
}

// Switching the assist on while the hour numerals and ticks are hidden
// brings back all hour numerals, the sectors and all ticks, and the radio
// groups show them.
void TestSettings::hourAssistRestoresWhatItNeeds()
{
    QVERIFY(showDialog());
    QButtonGroup *hours = radioGroup(QStringLiteral("RadioGroupBoardCharacterHour"));
    QButtonGroup *scale = radioGroup(QStringLiteral("RadioGroupScale"));
    auto *assist = control<QCheckBox>(QStringLiteral("CheckBoxHourAssist"));
    auto *sectors = control<QCheckBox>(QStringLiteral("CheckBoxDividedColor"));

    // The order counts. The assist has to be switched off first, while its box is still usable:
    // once the numerals or ticks are hidden the box is greyed, and a click on it would do nothing.
    clickIndicator(assist);
    clickIndicator(hours->button(3));
    clickIndicator(scale->button(3));
    QCOMPARE(clock()->TypeBoardCharacterHourAssist(), bchaHide);
    QCOMPARE(clock()->TypeBoardCharacterHour(), bchNone);
    QCOMPARE(clock()->TypeBoardScale(), bsNone);
    // Nobody clicked the sectors; hiding the hour numerals switched them off as well. That makes
    // three things the assist has to bring back.
    QCOMPARE(clock()->TypeDividedColor(), dcNo);
    QVERIFY(!sectors->isChecked());
    // The box is greyed while the aid cannot show; its rule still holds
    // for whoever checks it.
    QVERIFY(!assist->isEnabled());
    // A disabled widget ignores the mouse, so the box is checked from code. setChecked() still
    // emits toggled(), which is enough to run the rule.
    assist->setChecked(true);
    QVERIFY(assist->isChecked());
    QCOMPARE(clock()->TypeBoardCharacterHourAssist(), bchaShow);
    QCOMPARE(clock()->TypeBoardCharacterHour(), bchAll);
    QCOMPARE(clock()->TypeBoardScale(), bsAll);
    QCOMPARE(clock()->TypeDividedColor(), dcYes);
    QVERIFY(sectors->isChecked());
    // The clock changed these two options by itself, so the radio groups have to move from item 3
    // back to item 0 without a click of their own.
    QCOMPARE(m_dialog->itemIndex(*hours), 0);
    QCOMPARE(m_dialog->itemIndex(*scale), 0);
    // The selected items are the groups' tab stops again.
    QCOMPARE(hours->button(0)->focusPolicy(), Qt::StrongFocus);
    QCOMPARE(hours->button(3)->focusPolicy(), Qt::ClickFocus);

    // The sector box now drives the clock again, both ways.
    clickIndicator(sectors);
    QCOMPARE(clock()->TypeDividedColor(), dcNo);
}

// One row per colour button: the object name of the dialog it opens, the clock property it edits
// and the title it shows. The dialog's name does not always match the property's: the sectors'
// dialog is called after the hour assist but edits BoardDividedColor.
void TestSettings::colorDialogs_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("dialogName");
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<QString>("title");

    QTest::newRow("hour hand") << QStringLiteral("ButtonHandHourColor") << QStringLiteral("ColorDialogHour")
                               << QByteArray("Hand1HourColor") << QStringLiteral("時針の色");
    QTest::newRow("minute hand") << QStringLiteral("ButtonHandMinuteColor") << QStringLiteral("ColorDialogMinute")
                                 << QByteArray("Hand1MinuteColor") << QStringLiteral("分針の色");
    QTest::newRow("second hand") << QStringLiteral("ButtonhandSecondColor") << QStringLiteral("ColorDialogSecond")
                                 << QByteArray("Hand1SecondColor") << QStringLiteral("秒針の色");
    QTest::newRow("hour numerals") << QStringLiteral("ButtonCharacterHourColor")
                                   << QStringLiteral("ColorDialogBoardFontColorHour")
                                   << QByteArray("BoardFontColorHour") << QStringLiteral("[時]の数字の色");
    QTest::newRow("minute numerals") << QStringLiteral("ButtonCharacterMinuterColor")
                                     << QStringLiteral("ColorDialogBoardFontColorMinute")
                                     << QByteArray("BoardFontColorMinute") << QStringLiteral("[分]の数字の色");
    QTest::newRow("sectors") << QStringLiteral("ButtonBoardDividedColor")
                             << QStringLiteral("ColorDialogBoardCharacterHourAssist") << QByteArray("BoardDividedColor")
                             << QStringLiteral("[時]の区分けの色");
}

void TestSettings::colorDialogs()
{
    QFETCH(QString, button);
    QFETCH(QString, dialogName);
    QFETCH(QByteArray, property);
    QFETCH(QString, title);

    QVERIFY(showDialog());
    auto *pushButton = control<QPushButton>(button);
    QVERIFY(pushButton);
    const auto colorOf = [&] { return clock()->property(property.constData()).value<TColor>(); };

    // An empty answer means the user cancelled; a colour means OK. The chooser below reads this
    // variable on each call, so the test changes the user's reply simply by assigning to it.
    std::optional<QColor> answer;
    QStringList opened;
    QList<QColor> openedOn;
    QStringList titles;
    // The chooser takes the place of the user in front of the colour dialog: it notes how the
    // dialog was opened and answers at once. It refers to variables of this function, so no colour
    // button may be clicked once the function has returned.
    m_dialog->setColorChooser([&](QColorDialog &dialog) {
        opened << dialog.objectName();
        openedOn << dialog.currentColor();
        titles << dialog.windowTitle();
        return answer;
    });
    QSignalSpy clockChanged(clock(), &TWClock::changed);
    const TColor original = colorOf();

    // Cancelled: the clock keeps its colour; the dialog opened on it.
    QTest::mouseClick(pushButton, Qt::LeftButton);
    QCOMPARE(opened, QStringList{dialogName});
    // Its title names what it colours.
    QCOMPARE(titles, QStringList{title});
    // The clock stores a TColor and the dialog works with a QColor. resolveColor() makes the
    // conversion, so both are compared in the same form.
    QCOMPARE(openedOn.value(0), resolveColor(original));
    QCOMPARE(colorOf(), original);
    QCOMPARE(clockChanged.count(), 0);

    // Confirmed: the colour goes to the clock as 0x00BBGGRR.
    answer = QColor(0x12, 0x34, 0x56);
    QTest::mouseClick(pushButton, Qt::LeftButton);
    QCOMPARE(colorOf(), TColor(0x563412));
    QCOMPARE(clockChanged.count(), 1);

    // The same colour again changes nothing; a cancel afterwards neither,
    // and each reopening starts from the last colour chosen.
    QTest::mouseClick(pushButton, Qt::LeftButton);
    answer.reset();
    QTest::mouseClick(pushButton, Qt::LeftButton);
    QCOMPARE(clockChanged.count(), 1);
    QCOMPARE(colorOf(), TColor(0x563412));
    // The openings are numbered from 0: cancelled, confirmed, the same colour again, cancelled
    // again. Entries 2 and 3 are the two that come after the colour was first accepted.
    QCOMPARE(openedOn.value(2), QColor(0x12, 0x34, 0x56));
    QCOMPARE(openedOn.value(3), QColor(0x12, 0x34, 0x56));
    QCOMPARE(opened, QStringList(4, dialogName));

    // Every other button has a dialog of its own, each on its own colour.
    opened.clear();
    openedOn.clear();
    QStringList others;
    // The row's own button is left out, so five clicks remain. The names are collected in the
    // order of the clicks, which lets entry i of the colours be matched with button i further
    // down.
    for (const char *name : {"ButtonHandHourColor", "ButtonHandMinuteColor", "ButtonhandSecondColor",
                             "ButtonCharacterHourColor", "ButtonCharacterMinuterColor", "ButtonBoardDividedColor"}) {
        if (QString::fromLatin1(name) == button)
            continue;
        QTest::mouseClick(control<QPushButton>(QString::fromLatin1(name)), Qt::LeftButton);
        others << QString::fromLatin1(name);
    }
    QCOMPARE(opened.size(), 5);
    QVERIFY(!opened.contains(dialogName));
    // A set drops duplicates, so a size of 5 means that no two buttons share a dialog. The titles
    // are tested in the same way below.
    QCOMPARE(QSet<QString>(opened.begin(), opened.end()).size(), 5);
    QVERIFY(!titles.mid(4).contains(title));
    QCOMPARE(QSet<QString>(titles.begin() + 4, titles.end()).size(), 5);
    const QHash<QString, QByteArray> colours{{"ButtonHandHourColor", "Hand1HourColor"},
                                             {"ButtonHandMinuteColor", "Hand1MinuteColor"},
                                             {"ButtonhandSecondColor", "Hand1SecondColor"},
                                             {"ButtonCharacterHourColor", "BoardFontColorHour"},
                                             {"ButtonCharacterMinuterColor", "BoardFontColorMinute"},
                                             {"ButtonBoardDividedColor", "BoardDividedColor"}};
    // By now the row's own property holds the new colour while the other five still have theirs. A
    // button that opened on a neighbour's colour shows up here wherever the two colours differ.
    for (qsizetype i = 0; i < others.size(); ++i)
        QCOMPARE(openedOn.value(i),
                 resolveColor(clock()->property(colours.value(others[i]).constData()).value<TColor>()));
    // The count is still the one from the single confirmed change: five more dialogs opened and
    // cancelled did not write to the clock.
    QCOMPARE(clockChanged.count(), 1);
}

// The hour hand's dialog opens on red (its stored colour), so OK alone
// keeps it red rather than turning it black like the minute hand.
void TestSettings::colorDialogStartsAtTheClocksColour()
{
    QVERIFY(showDialog());
    clock()->setHand1HourColor(clRed);
    // Answers with whatever the dialog has opened on, like a user who presses OK without choosing.
    // The colour makes the full trip from clock to dialog and back and has to come out equal.
    m_dialog->setColorChooser([](QColorDialog &dialog) { return std::optional<QColor>(dialog.currentColor()); });
    QTest::mouseClick(control<QPushButton>(QStringLiteral("ButtonHandHourColor")), Qt::LeftButton);
    QCOMPARE(clock()->Hand1HourColor(), TColor(clRed));
}

// A row with a property stands for a control that its accelerator clicks. A row with an empty
// property only moves the focus, and its last column is not read.
void TestSettings::mnemonics_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("focusedAfter");
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<int>("after");

    QTest::newRow("Alt+S second hand") << int(Qt::Key_S) << QStringLiteral("CheckBoxShowHandSecond")
                                       << QByteArray("TypeShowHandSecond") << int(shsShow);
    QTest::newRow("Alt+B fill") << int(Qt::Key_B) << QStringLiteral("CheckBoxHandsBrush")
                                << QByteArray("TypeHands1BrushStyle") << int(bsClear);
    QTest::newRow("Alt+O board") << int(Qt::Key_O) << QStringLiteral("CheckBoxShowBoard") << QByteArray("TypeShowBoard")
                                 << int(sbHide);
    QTest::newRow("Alt+D sectors") << int(Qt::Key_D) << QStringLiteral("CheckBoxDividedColor")
                                   << QByteArray("TypeDividedColor") << int(dcNo);
    // Group boxes pass their accelerator on to their first control.
    QTest::newRow("Alt+T time") << int(Qt::Key_T) << QStringLiteral("SpinEditHour") << QByteArray() << 0;
    QTest::newRow("Alt+I sizes") << int(Qt::Key_I) << QStringLiteral("SpinEditFontSizeHour") << QByteArray() << 0;
    QTest::newRow("Alt+L scale") << int(Qt::Key_L) << QStringLiteral("RadioGroupScaleItem0") << QByteArray() << 0;
    // The focus lands on item 1 because that is the selected one at the start. A group's
    // accelerator must not change the selection on its way in.
    QTest::newRow("Alt+M minute numerals")
        << int(Qt::Key_M) << QStringLiteral("RadioGroupBoardCharacterMinuteItem1") << QByteArray() << 0;
}

void TestSettings::mnemonics()
{
    QFETCH(int, key);
    QFETCH(QString, focusedAfter);
    QFETCH(QByteArray, property);
    QFETCH(int, after);

    QVERIFY(showDialog());
    // The focus starts on the close button, which no row expects, so an accelerator that does
    // nothing cannot pass the focus check.
    control<QPushButton>(QStringLiteral("ButtonFormInitializeClose"))->setFocus();
    QTest::keyClick(m_dialog.get(), Qt::Key(key), Qt::AltModifier);
    QVERIFY(QApplication::focusWidget());
    QCOMPARE(QApplication::focusWidget()->objectName(), focusedAfter);
    // An accelerator clicks its button the way a mouse would, pressed for a
    // moment before it is released.
    if (!property.isEmpty())
        QTRY_COMPARE(clockProperty(property.constData()), after);
}

// The arrow keys select the next item and run the group's handler; the
// group is one tab stop, entered at its selected item.
void TestSettings::radioItemsByKeyboard()
{
    QVERIFY(showDialog());
    QButtonGroup *scale = radioGroup(QStringLiteral("RadioGroupScale"));
    // Starts on the selected item, since the group is entered there. The first Down then goes to
    // item 1 and the second to item 2, which stands for bsFour.
    scale->button(0)->setFocus(Qt::TabFocusReason);
    QTest::keyClick(scale->button(0), Qt::Key_Down);
    // Sent to the focus widget and not to button 0, because the first arrow key has already moved
    // the focus along with the selection.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QCOMPARE(QApplication::focusWidget(), scale->button(2));
    QCOMPARE(m_dialog->itemIndex(*scale), 2);
    QCOMPARE(clock()->TypeBoardScale(), bsFour);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    QCOMPARE(m_dialog->itemIndex(*scale), 1);
    QCOMPARE(clock()->TypeBoardScale(), bsTwelve);

    // Tab leaves the group at once although items 2 and 3 lie below the current one. On the way
    // back the focus returns to item 1, the selected item, and not to the last item or the first.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("CheckBoxShowBoard"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), scale->button(1));
}

// Four ways to close the dialog. All of them must only hide it, because the test goes on using the
// same control pointers afterwards.
void TestSettings::closeHidesAndKeepsState_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("閉じる button") << QStringLiteral("button");
    QTest::newRow("Alt+X") << QStringLiteral("accelerator");
    QTest::newRow("close box") << QStringLiteral("close box");
    QTest::newRow("Escape") << QStringLiteral("escape");
}

void TestSettings::closeHidesAndKeepsState()
{
    QFETCH(QString, how);

    // The main window has to be on the screen too: the dialog is reopened by a click in it, and
    // closing the dialog must not take it down.
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    QVERIFY(showDialog());
    auto *second = control<QCheckBox>(QStringLiteral("CheckBoxShowHandSecond"));
    QButtonGroup *scale = radioGroup(QStringLiteral("RadioGroupScale"));
    auto *hour = control<SpinEdit>(QStringLiteral("SpinEditHour"));
    // One change through each kind of control, check box, radio item and typed number, so that
    // each kind is checked after the dialog is reopened.
    clickIndicator(second);
    clickIndicator(scale->button(2));
    enter(hour);
    typeKeys(hour, QStringLiteral("7"));
    // Leaves the box before the spy is attached, so that finishing the edit cannot be counted as
    // something that closing the dialog did.
    QTest::keyClick(hour, Qt::Key_Tab);

    QSignalSpy clockChanged(clock(), &TWClock::changed);
    if (how == QStringLiteral("button"))
        QTest::mouseClick(control<QPushButton>(QStringLiteral("ButtonFormInitializeClose")), Qt::LeftButton);
    else if (how == QStringLiteral("accelerator"))
        QTest::keyClick(m_dialog.get(), Qt::Key_X, Qt::AltModifier);
    else if (how == QStringLiteral("close box"))
        QVERIFY(m_dialog->close());
    else
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    // Waits instead of checking once, because an accelerator presses its button briefly before the
    // click takes effect. The other three ways pass on the first look or soon after.
    QTRY_VERIFY(!m_dialog->isVisible());
    QCOMPARE(clockChanged.count(), 0);
    QVERIFY(m_form->isVisible());

    // A click near the bottom edge of the main window opens the dialog again. The spy is still
    // running here, so hiding and showing together must leave the clock untouched.
    QTest::mouseClick(m_form.get(), Qt::LeftButton, {}, QPoint(100, m_form->height() - 10));
    QVERIFY(m_dialog->isVisible());
    QVERIFY(second->isChecked());
    QCOMPARE(m_dialog->itemIndex(*scale), 2);
    QCOMPARE(hour->text(), QStringLiteral("7"));
    QCOMPARE(clock()->TypeShowHandSecond(), shsShow);
    QCOMPARE(clock()->TypeBoardScale(), bsFour);
    QCOMPARE(clock()->Time1Hour(), 7);
    QCOMPARE(clockChanged.count(), 0);
}

// Each unit word of the time stands whole just right of its own box, inside
// the group's frame and clear of every other control, in whatever typeface
// the window font resolves to.
void TestSettings::timeUnits_data()
{
    // An empty family list means the window font as it is. The other rows name typefaces of
    // different widths; where one is not installed, Qt picks a substitute and the row still checks
    // a valid layout.
    QTest::addColumn<QStringList>("families");
    QTest::newRow("window font") << QStringList();
    for (const char *family : {"IPAPGothic", "IPAGothic", "IPAPMincho", "IPAMincho", "DejaVu Sans"})
        QTest::newRow(family) << QStringList{QString::fromLatin1(family)};
}

void TestSettings::timeUnits()
{
    QFETCH(QStringList, families);
    QFont font = windowFont();
    if (!families.isEmpty())
        font.setFamilies(families);
    // The font is a constructor argument, so the fixture's dialog is replaced by one built with
    // the row's font. The old dialog is deleted by this assignment; pointers to its controls must
    // not be kept across it.
    m_dialog = std::make_unique<TFormInitialize>(*clock(), font);
    QVERIFY(showDialog());
    auto *group = control<QGroupBox>(QStringLiteral("GroupBoxTime"));
    // The interior is computed in the group's coordinates and moved into the dialog's, since
    // everything below is compared there.
    const QRect interior = groupInterior(group).translated(group->mapTo(m_dialog.get(), QPoint(0, 0)));
    const QList<QWidget *> everything = m_dialog->findChildren<QWidget *>();

    const std::array units{std::pair{QStringLiteral("SpinEditHour"), QStringLiteral("時")},
                           std::pair{QStringLiteral("SpinEditMinute"), QStringLiteral("分")},
                           std::pair{QStringLiteral("SpinEditSecond"), QStringLiteral("秒")}};
    for (const auto &[boxName, unit] : units) {
        const QLabel *label = nullptr;
        // The word is searched for by what is visible, not by the label's object name, so the
        // check holds for whichever label shows it.
        for (const QLabel *candidate : group->findChildren<QLabel *>())
            if (candidate->isVisible() && candidate->text().contains(unit))
                label = candidate;
        QVERIFY2(label, qPrintable(unit));
        const QRect own = unitBox(label, unit);
        // The label clips what it draws to its own rectangle.
        QVERIFY2(label->rect().contains(own), qPrintable(unit));
        const QRect glyph = own.translated(label->mapTo(m_dialog.get(), QPoint(0, 0)));
        QVERIFY2(m_dialog->rect().contains(glyph), qPrintable(unit));
        QVERIFY2(interior.contains(glyph), qPrintable(unit));
        for (const QWidget *w : everything) {
            // Ancestors are skipped because the group box naturally encloses the word, and hidden
            // widgets because they cover nothing. What remains are widgets that could be painted
            // over it or lie beneath it.
            if (w == label || w->isAncestorOf(label) || label->isAncestorOf(w) || !w->isVisible())
                continue;
            QVERIFY2(!rectIn(w, m_dialog.get()).intersects(glyph),
                     qPrintable(unit + QStringLiteral(" is covered by ") + w->objectName()));
        }
        // Just right of its own box, at the box's height.
        const QRect box = rectIn(control<SpinEdit>(boxName), m_dialog.get());
        // right() is the last column inside the box, so a difference of 1 means the word touches
        // it and 4 leaves three free pixels. For the hour box, at x 3 and 36 wide, right() is 38
        // and the word may begin at 39 to 42 in the group's coordinates.
        QVERIFY2(glyph.left() > box.right() && glyph.left() - box.right() <= 4, qPrintable(unit));
        // Only the middle of the word has to lie within the box's height. A tall typeface may
        // reach a little beyond it above and below and still look level.
        QVERIFY2(glyph.center().y() >= box.top() && glyph.center().y() <= box.bottom(), qPrintable(unit));
    }
}

// No control of the shown dialog reaches into the frame or the title of
// the group box it stands in.
void TestSettings::groupBoxesKeepClearOfTheirFrames()
{
    QVERIFY(showDialog());
    const QList<QGroupBox *> boxes = m_dialog->findChildren<QGroupBox *>();
    QVERIFY(!boxes.isEmpty());
    for (const QGroupBox *box : boxes) {
        const QRect interior = groupInterior(box);
        // Only direct children are checked: their geometry is in the box's own coordinates, as the
        // interior is. Controls of a nested group box are covered when the outer loop comes to
        // that box.
        for (const QWidget *w : box->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            if (!w->isVisible())
                continue;
            // The message spells out both rectangles, because one run checks the controls of every
            // group box and the numbers tell which edge is crossed.
            QVERIFY2(interior.contains(w->geometry()),
                     qPrintable(QStringLiteral("%1 (%2,%3 %4x%5) in %6 (inside %7,%8 to %9,%10)")
                                    .arg(w->objectName())
                                    .arg(w->x())
                                    .arg(w->y())
                                    .arg(w->width())
                                    .arg(w->height())
                                    .arg(box->objectName())
                                    .arg(interior.left())
                                    .arg(interior.top())
                                    .arg(interior.right())
                                    .arg(interior.bottom())));
        }
    }
}

// The size and line-width boxes show their largest value whole in their
// edit field.
void TestSettings::sizeBoxesShowThreeDigits_data()
{
    QTest::addColumn<QString>("box");
    QTest::newRow("line width") << QStringLiteral("SpinEditLineWidthHand");
    QTest::newRow("hour numerals") << QStringLiteral("SpinEditFontSizeHour");
    QTest::newRow("minute numerals") << QStringLiteral("SpinEditFontSizeMinute");
    QTest::newRow("assist numerals") << QStringLiteral("SpinEditFontSizeHourAssist");
}

void TestSettings::sizeBoxesShowThreeDigits()
{
    QFETCH(QString, box);
    QVERIFY(showDialog());
    auto *spin = control<SpinEdit>(box);
    enter(spin);
    // 888 lies above the boxes' maximum. Leaving the box brings it down to 255, the largest value
    // it has to show whole, and this also proves the limit takes effect for typed text.
    typeKeys(spin, QStringLiteral("888"));
    QTest::keyClick(spin, Qt::Key_Tab);
    QCOMPARE(spin->text(), QStringLiteral("255"));
    QLineEdit *edit = spin->findChild<QLineEdit *>();
    QVERIFY(edit);
    // The room the edit leaves for text: its rectangle less its frame and
    // text margins, and the cursor's width at the end.
    const QMargins margins = edit->textMargins();
    // Two pixels of frame on either side and one for the cursor are taken off. A field 33 wide
    // without text margins has 33 - 4 - 1 = 28 left.
    const int room = edit->width() - margins.left() - margins.right() - 2 * 2 - 1;
    // In a proportional typeface digits can differ in width, so 888 and 000 are measured as well
    // as 255. A number below 255 may need more room than 255 itself.
    for (const QString &digits : {QStringLiteral("255"), QStringLiteral("888"), QStringLiteral("000")})
        QVERIFY2(edit->fontMetrics().horizontalAdvance(digits) <= room,
                 qPrintable(QStringLiteral("%1 needs %2 px, the field has %3")
                                .arg(digits)
                                .arg(edit->fontMetrics().horizontalAdvance(digits))
                                .arg(room)));
}

// Twelve o'clock typed stays 12 in the box while the clock stores 0, also
// when the clock changes afterwards in other ways.
void TestSettings::twelveStaysInTheBox()
{
    QVERIFY(showDialog());
    auto *hour = control<SpinEdit>(QStringLiteral("SpinEditHour"));
    // Moves the clock away from 0 first. Otherwise typing 12 would leave its hour as it was, and
    // the test could not tell whether the edit arrived.
    clock()->setTime1Hour(5);
    QCOMPARE(hour->text(), QStringLiteral("5"));
    enter(hour);
    typeKeys(hour, QStringLiteral("12"));
    QTest::keyClick(hour, Qt::Key_Tab);
    QCOMPARE(hour->text(), QStringLiteral("12"));
    QCOMPARE(clock()->Time1Hour(), 0);
    // Two changes that have nothing to do with the hour. Each makes the dialog read the clock
    // again, and the hour box must not turn its 12 into 0 on that occasion.
    clickIndicator(control<QCheckBox>(QStringLiteral("CheckBoxShowHandSecond")));
    clock()->setTime1Minute(30);
    QCOMPARE(hour->text(), QStringLiteral("12"));
    // Another hour from elsewhere does reach the box.
    clock()->setTime1Hour(-1);
    QCOMPARE(hour->text(), QStringLiteral("11"));
    // An hour 0 that comes from the clock is written as 12. The box shows 0 only when somebody
    // typed it, as the last part of this test does.
    clock()->setTime1Hour(0);
    QCOMPARE(hour->text(), QStringLiteral("12"));
    clock()->setTime1Hour(7);
    QCOMPARE(hour->text(), QStringLiteral("7"));
    // A typed 0 is twelve o'clock too and stays as typed.
    enter(hour);
    typeKeys(hour, QStringLiteral("0"));
    QTest::keyClick(hour, Qt::Key_Tab);
    QCOMPARE(hour->text(), QStringLiteral("0"));
    QCOMPARE(clock()->Time1Hour(), 0);
}

// Any setter of the clock, run from outside the dialog, shows in the
// controls at once; the dialog writes nothing back: the clock reports the
// one change it made, and no control reports a change.
void TestSettings::followsTheClock_data()
{
    // The setter is written as property=value and taken apart in the test. The expected display is
    // the text of a number box, or checked or unchecked for a button. Each row must ask for a
    // state that differs from the starting one, which the test verifies before it acts.
    QTest::addColumn<QString>("setter");
    QTest::addColumn<QString>("controlName");
    QTest::addColumn<QString>("shown");

    QTest::newRow("hour") << QStringLiteral("Time1Hour=7") << QStringLiteral("SpinEditHour") << QStringLiteral("7");
    QTest::newRow("minute") << QStringLiteral("Time1Minute=42") << QStringLiteral("SpinEditMinute")
                            << QStringLiteral("42");
    QTest::newRow("second") << QStringLiteral("Time1Second=9") << QStringLiteral("SpinEditSecond")
                            << QStringLiteral("9");
    QTest::newRow("line width") << QStringLiteral("LineWidthHands1=4") << QStringLiteral("SpinEditLineWidthHand")
                                << QStringLiteral("4");
    QTest::newRow("hour size") << QStringLiteral("BoardFontSizeHour=77") << QStringLiteral("SpinEditFontSizeHour")
                               << QStringLiteral("77");
    QTest::newRow("minute size") << QStringLiteral("BoardFontSizeMinute=3") << QStringLiteral("SpinEditFontSizeMinute")
                                 << QStringLiteral("3");
    QTest::newRow("assist size") << QStringLiteral("BoardFontSizeHourAssist=255")
                                 << QStringLiteral("SpinEditFontSizeHourAssist") << QStringLiteral("255");
    QTest::newRow("needle") << QStringLiteral("TypeHandsShape=hsSharp") << QStringLiteral("RadioGroupNeedleShapeItem1")
                            << QStringLiteral("checked");
    QTest::newRow("scale") << QStringLiteral("TypeBoardScale=bsNone") << QStringLiteral("RadioGroupScaleItem3")
                           << QStringLiteral("checked");
    QTest::newRow("hour numerals") << QStringLiteral("TypeBoardCharacterHour=bchNoon")
                                   << QStringLiteral("RadioGroupBoardCharacterHourItem2") << QStringLiteral("checked");
    QTest::newRow("minute numerals") << QStringLiteral("TypeBoardCharacterMinute=bcmAll")
                                     << QStringLiteral("RadioGroupBoardCharacterMinuteItem0")
                                     << QStringLiteral("checked");
    QTest::newRow("fill") << QStringLiteral("TypeHands1BrushStyle=bsClear") << QStringLiteral("CheckBoxHandsBrush")
                          << QStringLiteral("unchecked");
    QTest::newRow("hour hand") << QStringLiteral("TypeShowHandHour=shhHide") << QStringLiteral("CheckBoxShowHandHour")
                               << QStringLiteral("unchecked");
    QTest::newRow("minute hand") << QStringLiteral("TypeShowHandMinute=shmHide")
                                 << QStringLiteral("CheckBoxShowHandMinute") << QStringLiteral("unchecked");
    QTest::newRow("second hand") << QStringLiteral("TypeShowHandSecond=shsShow")
                                 << QStringLiteral("CheckBoxShowHandSecond") << QStringLiteral("checked");
    QTest::newRow("board") << QStringLiteral("TypeShowBoard=sbHide") << QStringLiteral("CheckBoxShowBoard")
                           << QStringLiteral("unchecked");
    QTest::newRow("assist") << QStringLiteral("TypeBoardCharacterHourAssist=bchaHide")
                            << QStringLiteral("CheckBoxHourAssist") << QStringLiteral("unchecked");
    QTest::newRow("sectors") << QStringLiteral("TypeDividedColor=dcNo") << QStringLiteral("CheckBoxDividedColor")
                             << QStringLiteral("unchecked");
}

void TestSettings::followsTheClock()
{
    QFETCH(QString, setter);
    QFETCH(QString, controlName);
    QFETCH(QString, shown);

    QVERIFY(showDialog());
    // The part before the first = names the property, and everything after it is the value.
    // parsePropertyValue() also understands enumerator names, so the rows can say bsNone instead
    // of a number.
    const std::optional<QMetaProperty> property = findProperty(setter.section(u'=', 0, 0));
    QVERIFY(property);
    const std::optional<QVariant> value = parsePropertyValue(*property, setter.section(u'=', 1), nullptr);
    QVERIFY(value);
    QWidget *w = control<QWidget>(controlName);
    QVERIFY(w);
    // Only two kinds of control occur in the rows. Anything that is not a number box is taken for
    // a button, so a row naming another kind of widget would dereference a null pointer here.
    const auto stateOf = [](QWidget *c) {
        if (auto *spin = qobject_cast<SpinEdit *>(c))
            return spin->text();
        return qobject_cast<QAbstractButton *>(c)->isChecked() ? QStringLiteral("checked")
                                                               : QStringLiteral("unchecked");
    };
    // A row whose control already shows the wanted state would prove nothing, so it fails here
    // instead of passing.
    QVERIFY(stateOf(w) != shown);

    QSignalSpy clockChanged(clock(), &TWClock::changed);
    // The spies are held by pointer because a QSignalSpy cannot be copied into a vector. They have
    // to outlive the setter call below, so they are kept for the whole test.
    std::vector<std::unique_ptr<QSignalSpy>> controlSignals;
    for (SpinEdit *spin : m_dialog->findChildren<SpinEdit *>())
        controlSignals.push_back(std::make_unique<QSignalSpy>(spin, &SpinEdit::changed));
    // toggled() also fires when code changes a check box, so a count of 0 means the dialog holds
    // the signal back while it refreshes its controls. Without that, the refresh would be taken
    // for a user's click and written back to the clock.
    for (QCheckBox *check : m_dialog->findChildren<QCheckBox *>())
        controlSignals.push_back(std::make_unique<QSignalSpy>(check, &QAbstractButton::toggled));
    // idClicked() reports clicks only and stays silent when code selects an item. A count here
    // would mean that the dialog clicked an item in order to show it.
    for (QButtonGroup *group : m_dialog->findChildren<QButtonGroup *>())
        controlSignals.push_back(std::make_unique<QSignalSpy>(group, &QButtonGroup::idClicked));

    // The setter itself, as any caller (a drag, a key, a script) runs it.
    QVERIFY(clock()->setProperty(property->name(), *value));

    QCOMPARE(stateOf(w), shown);
    // One report exactly, also for the hour numerals, where the sectors go off together with them.
    // A second one would mean that the dialog had answered the change with a write of its own.
    QCOMPARE(clockChanged.count(), 1);
    for (const auto &spy : controlSignals)
        QCOMPARE(spy->count(), 0);
    // The control drives the clock as before.
    if (auto *check = qobject_cast<QCheckBox *>(w)) {
        // The click undoes what the setter did, so the property must leave the row's value and the
        // clock must report a second change. This shows that signals held back during the refresh
        // are let through again.
        clickIndicator(check);
        QVERIFY(clock()->property(property->name()) != *value);
        QCOMPARE(clockChanged.count(), 2);
    }
}

// While a box is being typed in, the clock's answer does not overwrite it:
// 75 minutes become 0 on the clock, and the box keeps the 75 until the
// focus leaves.
void TestSettings::editedBoxIsLeftAlone()
{
    QVERIFY(showDialog());
    // Starts from 20, so that neither 0 nor 59, the two results expected below, can be left over
    // from before.
    clock()->setTime1Minute(20);
    auto *minute = control<SpinEdit>(QStringLiteral("SpinEditMinute"));
    QCOMPARE(minute->text(), QStringLiteral("20"));
    enter(minute);
    typeKeys(minute, QStringLiteral("75"));
    QCOMPARE(minute->text(), QStringLiteral("75"));
    // While typing goes on, a number outside 0 to 59 counts as 0 for the clock. The box is brought
    // to its limit only when the focus leaves it, and then the clock gets 59 as well.
    QCOMPARE(clock()->Time1Minute(), 0);
    QTest::keyClick(minute, Qt::Key_Tab);
    QCOMPARE(minute->text(), QStringLiteral("59"));
    QCOMPARE(clock()->Time1Minute(), 59);
}

// A group's accelerator goes to its first control in the tab order (for a
// radio group, its selected item), whichever control was used last.
void TestSettings::groupAccelerators_data()
{
    // The control used last is nearly always a different one from the group's first. A group that
    // returned to its most recent control would therefore fail in those rows.
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("usedLast");
    QTest::addColumn<QString>("focusedAfter");

    QTest::newRow("Alt+T time") << int(Qt::Key_T) << QStringLiteral("SpinEditSecond") << QStringLiteral("SpinEditHour");
    QTest::newRow("Alt+N hands") << int(Qt::Key_N) << QStringLiteral("SpinEditLineWidthHand")
                                 << QStringLiteral("RadioGroupNeedleShapeItem0");
    // Here the control used last and the target are the same, since the group has one tab stop,
    // its selected item.
    QTest::newRow("Alt+K shape") << int(Qt::Key_K) << QStringLiteral("RadioGroupNeedleShapeItem0")
                                 << QStringLiteral("RadioGroupNeedleShapeItem0");
    QTest::newRow("Alt+I sizes") << int(Qt::Key_I) << QStringLiteral("SpinEditFontSizeHourAssist")
                                 << QStringLiteral("SpinEditFontSizeHour");
    QTest::newRow("Alt+C colours") << int(Qt::Key_C) << QStringLiteral("ButtonBoardDividedColor")
                                   << QStringLiteral("ButtonHandHourColor");
    QTest::newRow("Alt+A hand colours") << int(Qt::Key_A) << QStringLiteral("ButtonhandSecondColor")
                                        << QStringLiteral("ButtonHandHourColor");
    QTest::newRow("Alt+F numeral colours") << int(Qt::Key_F) << QStringLiteral("ButtonCharacterMinuterColor")
                                           << QStringLiteral("ButtonCharacterHourColor");
}

void TestSettings::groupAccelerators()
{
    QFETCH(int, key);
    QFETCH(QString, usedLast);
    QFETCH(QString, focusedAfter);

    QVERIFY(showDialog());
    // The order is the point: use a control in the group, leave for the close button outside it,
    // then press the accelerator. The comparison after this line makes sure that the first control
    // really took the focus.
    control<QWidget>(usedLast)->setFocus(Qt::TabFocusReason);
    QCOMPARE(QApplication::focusWidget()->objectName(), usedLast);
    control<QPushButton>(QStringLiteral("ButtonFormInitializeClose"))->setFocus(Qt::TabFocusReason);
    QTest::keyClick(m_dialog.get(), Qt::Key(key), Qt::AltModifier);
    QVERIFY(QApplication::focusWidget());
    QCOMPARE(QApplication::focusWidget()->objectName(), focusedAfter);
}

// Each tick and hour option as the board's rules see it: the sector and
// assist boxes are usable exactly when their aid can show, and a greyed
// box's tip names what it waits for.
void TestSettings::gatedAids_data()
{
    QTest::addColumn<int>("hourItem");
    QTest::addColumn<int>("scaleItem");
    QTest::addColumn<bool>("usable");
    QTest::addColumn<QStringList>("named");
    // These phrases are parts of the tips' wording and are repeated in gatedAids(), which needs
    // them to tell which one is absent. A change to the tips has to be made in both places.
    const QString hours = QStringLiteral("[時]の数字を「全て表示」");
    const QString ticks = QStringLiteral("目盛りを「全て表示」か「5分毎で表示」");
    // A row is usable only with hour item 0 together with scale item 0 or 1, because the aids need
    // all hour numerals and a tick at least every five minutes. Each of the other rows lists the
    // conditions that are not met: numerals alone, ticks alone, or both.
    QTest::newRow("every numeral, every tick") << 0 << 0 << true << QStringList();
    QTest::newRow("every numeral, five minutes") << 0 << 1 << true << QStringList();
    QTest::newRow("every numeral, quarters") << 0 << 2 << false << QStringList{ticks};
    QTest::newRow("every numeral, no ticks") << 0 << 3 << false << QStringList{ticks};
    QTest::newRow("3,6,9,12, every tick") << 1 << 0 << false << QStringList{hours};
    QTest::newRow("12 only, five minutes") << 2 << 1 << false << QStringList{hours};
    QTest::newRow("no numerals, quarters") << 3 << 2 << false << QStringList{hours, ticks};
    QTest::newRow("no numerals, no ticks") << 3 << 3 << false << QStringList{hours, ticks};
}

void TestSettings::gatedAids()
{
    QFETCH(int, hourItem);
    QFETCH(int, scaleItem);
    QFETCH(bool, usable);
    QFETCH(QStringList, named);
    const QString hours = QStringLiteral("[時]の数字を「全て表示」");
    const QString ticks = QStringLiteral("目盛りを「全て表示」か「5分毎で表示」");
    QVERIFY(showDialog());
    auto *sectors = control<QCheckBox>(QStringLiteral("CheckBoxDividedColor"));
    auto *assist = control<QCheckBox>(QStringLiteral("CheckBoxHourAssist"));
    // Taken before any click, so the comparisons below do not have to assume whether the two aids
    // start on or off.
    const auto before = std::make_tuple(clock()->TypeDividedColor(), clock()->TypeBoardCharacterHourAssist());
    clickIndicator(radioGroup(QStringLiteral("RadioGroupScale"))->button(scaleItem));
    clickIndicator(radioGroup(QStringLiteral("RadioGroupBoardCharacterHour"))->button(hourItem));
    // The clock's own rule is as it was: another hour option switches the
    // sectors off, the ticks leave them alone.
    QCOMPARE(clock()->TypeDividedColor(), hourItem == 0 ? std::get<0>(before) : dcNo);
    QCOMPARE(clock()->TypeBoardCharacterHourAssist(), std::get<1>(before));

    QCOMPARE(sectors->isEnabled(), usable);
    QCOMPARE(assist->isEnabled(), usable);
    for (QCheckBox *box : {sectors, assist}) {
        const QString tip = box->toolTip();
        QVERIFY2(!tip.isEmpty(), qPrintable(box->objectName()));
        // The phrase introduces what is needed for the aid to show, so it has to be present on a
        // greyed box and absent on a usable one. Both boxes must have some tip in either case.
        QCOMPARE(tip.contains(QStringLiteral("表示するには")), !usable);
        for (const QString &need : named)
            QVERIFY2(tip.contains(need), qPrintable(tip));
        // The tip must not name a condition that is already met. With only the ticks missing, the
        // numerals must not be mentioned, and the other way round; a usable box is tested for the
        // numerals' phrase. With both missing there is nothing to rule out.
        if (usable || named.size() < 2)
            QVERIFY2(!tip.contains(named.contains(hours) ? ticks : hours), qPrintable(tip));
    }
    if (usable) {
        // With the sectors off, the assist waits for them alone.
        clickIndicator(sectors);
        QVERIFY(!assist->isEnabled());
        QVERIFY(assist->toolTip().contains(QStringLiteral("「[時]区分け色塗り」をオンにする")));
        QVERIFY(!assist->toolTip().contains(hours));
        clickIndicator(sectors);
        QVERIFY(assist->isEnabled());
    }
    // Hiding the board greys both, whatever else is chosen.
    clickIndicator(control<QCheckBox>(QStringLiteral("CheckBoxShowBoard")));
    QVERIFY(!sectors->isEnabled());
    QVERIFY(sectors->toolTip().contains(QStringLiteral("「盤面表示」をオンにする")));
}

// Ctrl+Z and the button take back changes one at a time, whether they were
// made in the dialog, by the window's keys or by a setter; the button greys
// when nothing is left.
void TestSettings::undoSteps()
{
    QVERIFY(showDialog());
    auto *undo = control<QPushButton>(QStringLiteral("ButtonUndo"));
    QVERIFY(undo);
    QVERIFY(!undo->isEnabled());
    QVERIFY(!undo->toolTip().isEmpty());
    QCOMPARE(m_dialog->undoAction()->shortcut(), QKeySequence(QKeySequence::Undo));

    // The first of five steps, made by a plain setter with no gesture before it. The steps after
    // it are a check box, a radio item, a typed number and a colour, and they are taken back below
    // in the opposite order.
    clock()->setTime1Hour(3);
    clickIndicator(control<QCheckBox>(QStringLiteral("CheckBoxShowHandSecond")));
    clickIndicator(radioGroup(QStringLiteral("RadioGroupBoardCharacterHour"))->button(2));
    auto *minute = control<SpinEdit>(QStringLiteral("SpinEditMinute"));
    enter(minute);
    // The two keys change the clock twice, but both changes come from the same box and count as
    // one step. One undo therefore goes from 45 to 0 and does not stop at 4.
    typeKeys(minute, QStringLiteral("45")); // one step: the box's edit
    m_dialog->setColorChooser([](QColorDialog &) { return std::optional<QColor>(QColor(Qt::blue)); });
    QTest::mouseClick(control<QPushButton>(QStringLiteral("ButtonHandMinuteColor")), Qt::LeftButton);
    QVERIFY(undo->isEnabled());
    QCOMPARE(clock()->Time1Minute(), 45);

    // The colour was chosen last, so it goes first. The minute is checked next to it to show that
    // one undo does not reach into the step before.
    QTest::keyClick(m_dialog.get(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(clock()->Hand1MinuteColor(), TColor(clBlack));
    QCOMPARE(clock()->Time1Minute(), 45);
    // A click on the undo button must not open a step of its own, or the next undo would have that
    // to deal with instead of the user's change.
    QTest::mouseClick(undo, Qt::LeftButton);
    QCOMPARE(clock()->Time1Minute(), 0);
    QCOMPARE(minute->text(), QStringLiteral("0"));
    QTest::mouseClick(undo, Qt::LeftButton);
    // Both changes of the hour option come back: numerals and sectors.
    QCOMPARE(clock()->TypeBoardCharacterHour(), bchAll);
    QCOMPARE(clock()->TypeDividedColor(), dcYes);
    QVERIFY(control<QCheckBox>(QStringLiteral("CheckBoxDividedColor"))->isChecked());
    QTest::mouseClick(undo, Qt::LeftButton);
    QCOMPARE(clock()->TypeShowHandSecond(), shsHide);
    QTest::mouseClick(undo, Qt::LeftButton);
    QCOMPARE(clock()->Time1Hour(), 0);
    QVERIFY(!undo->isEnabled());
    // Nothing left: a further Ctrl+Z changes nothing.
    QSignalSpy changed(clock(), &TWClock::changed);
    m_dialog->undoAction()->trigger();
    QCOMPARE(changed.count(), 0);
}

// A drag of a hand on the clock is one step however far it went; so are
// the window's arrow keys one step each.
void TestSettings::undoTakesBackADragAsOneStep()
{
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    // The shortcut of an action works in a window only where the action has been added. The dialog
    // is not shown in this test, so the main window needs the action for Ctrl+Z to arrive.
    m_form->addAction(m_dialog->undoAction());
    TWClock *c = clock();
    // At 0:00 both hands point to twelve, and the press could take either. With the hour hand
    // hidden only the minute hand can be caught there. The setter is a change of its own and the
    // oldest step, which is why the hand is still hidden at the end.
    c->setTypeShowHandHour(shhHide);
    const QPoint centre(c->width() / 2, c->height() / 2);
    const int r = c->width() / 3;
    // The minute hand at twelve, taken near its tip and turned to three.
    QTest::mousePress(c, Qt::LeftButton, {}, centre - QPoint(0, r));
    for (int i = 1; i <= 6; ++i) {
        // Six moves of 15 degrees each make a quarter turn: i = 2 is 30 degrees or five minutes,
        // and i = 6 is 90 degrees or fifteen. The vertical part is subtracted because y grows
        // downwards on the screen.
        const double a = i * M_PI / 12;
        QTest::mouseMove(c, centre + QPoint(int(r * std::sin(a)), -int(r * std::cos(a))));
    }
    QTest::mouseRelease(c, Qt::LeftButton, {}, centre + QPoint(r, 0));
    QCOMPARE(c->Time1Minute(), 15);
    QTest::keyClick(m_form.get(), Qt::Key_Right);
    QCOMPARE(c->Time1Minute(), 16);
    // The first undo takes back only the arrow key, from 16 to 15. The second takes back the whole
    // drag to 0 and not to one of the places the hand passed on its way.
    QTest::keyClick(m_form.get(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(c->Time1Minute(), 15);
    QTest::keyClick(m_form.get(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(c->Time1Minute(), 0);
    QCOMPARE(c->TypeShowHandHour(), shhHide);
}

// The history's steps as its callers mark them: a script of gestures (g),
// edits of box a or b (a, b), hours set (h3) and undos (u), then every step
// taken back: the hours shown after each.
void TestSettings::gesturesMakeSteps_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QList<int>>("hoursBack");
    QTest::newRow("one gesture, one step") << "g h1 h2 h3" << QList<int>{0};
    QTest::newRow("a step per gesture") << "g h1 g h2 g h3" << QList<int>{2, 1, 0};
    // Here h1 and h2 form the first step and h3 and h4 the second. Undoing from 4 therefore shows
    // 2 and then 0, never 3 or 1.
    QTest::newRow("changes with no gesture join the last step") << "g h1 h2 g h3 h4" << QList<int>{2, 0};
    QTest::newRow("the first change is a step before any gesture") << "h1 h2" << QList<int>{0};
    QTest::newRow("one box edited in a row") << "a h1 a h2 a h3" << QList<int>{0};
    // Edits join only while they follow each other in the same box. The edit of b ends the run, so
    // the second edit of a is a third step and the hours go back from 3 to 2, 1 and 0.
    QTest::newRow("another box between") << "a h1 b h2 a h3" << QList<int>{2, 1, 0};
    QTest::newRow("a gesture between edits of one box") << "a h1 g h2 a h3" << QList<int>{2, 1, 0};
    // The undo in the script goes from 2 back to 1. The change to 3 then starts a new step without
    // a gesture, and 4 joins it, so the way back is 1 and then 0. If 3 had joined the step of 1,
    // the first undo would show 0 already.
    QTest::newRow("after an undo a change is a step of its own") << "g h1 g h2 u h3 h4" << QList<int>{1, 0};
    // The first two edits are one step, and the undo takes both back to 0. The two after it join
    // each other, so a single step remains.
    QTest::newRow("after an undo the box starts anew") << "a h1 a h2 u a h3 a h4" << QList<int>{0};
    // Marking a gesture or an edit does not create a step; only a change of the clock after it
    // does. The next row shows the same for a setter that is given the value already held.
    QTest::newRow("gestures without a change") << "g g a b g" << QList<int>{};
    QTest::newRow("the same value again") << "g h0 a h0" << QList<int>{};
}

void TestSettings::gesturesMakeSteps()
{
    QFETCH(QString, script);
    QFETCH(QList<int>, hoursBack);
    TWClock *c = clock();
    // Each script that leaves a step counts back to 0, so the hour must be 0 before the first
    // word.
    QCOMPARE(c->Time1Hour(), 0);
    // A history of the test's own on the same clock, driven directly, so that no dialog or window
    // adds gestures to those of the script.
    ClockHistory history(*c);
    QSignalSpy canUndo(&history, &ClockHistory::canUndoChanged);
    // Plain objects are enough, since they serve only to tell one box from another. No widget and
    // no focus are involved.
    QObject boxA;
    QObject boxB;
    for (const QString &word : script.split(u' ')) {
        switch (word.front().toLatin1()) {
        case 'g': history.startGesture(); break;
        case 'a': history.startEdit(&boxA); break;
        case 'b': history.startEdit(&boxB); break;
        case 'u': history.undo(); break;
        // The number after the letter is the hour, so h3 sets 3. The setter is called without
        // telling the history, which has to notice the change from the clock itself.
        case 'h': c->setTime1Hour(word.mid(1).toInt()); break;
        default: QFAIL("a word the script does not know");
        }
    }
    QCOMPARE(history.canUndo(), !hoursBack.isEmpty());
    // The last signal must agree with canUndo(), since the undo button depends on it. If no signal
    // came at all, the state is still the initial one, in which there is nothing to undo.
    QCOMPARE(canUndo.isEmpty() ? false : canUndo.last().first().toBool(), !hoursBack.isEmpty());
    QList<int> back;
    // The bound lets the loop go one step beyond what is expected. A history with too many steps
    // then shows up as a longer list, and one that never runs out still ends.
    while (history.canUndo() && back.size() <= hoursBack.size()) {
        history.undo();
        back << c->Time1Hour();
    }
    QCOMPARE(back, hoursBack);
    QCOMPARE(canUndo.isEmpty() ? false : canUndo.last().first().toBool(), false);
}

// The window's keys and items are gestures of their own, a key that is a
// shortcut (N, an aid's digit) as much as the arrow keys: Ctrl+Z takes back
// one at a time.
void TestSettings::windowKeysAreAStepEach()
{
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    m_form->addAction(m_dialog->undoAction());
    // A fixed seed makes what the classroom draws at random the same in every run. The test needs
    // four different times, which chance could otherwise spoil.
    m_form->classroom()->seedRandom(7);
    TWClock *c = clock();
    const auto time = [c] { return QTime(c->Time1Hour(), c->Time1Minute(), c->Time1Second()); };
    // The list holds the time at the start and after each key, so its entries are the states that
    // undo has to pass through on the way back.
    QList<QTime> times{time()};
    QTest::keyClick(m_form.get(), Qt::Key_N);
    times << time();
    QTest::keyClick(m_form.get(), Qt::Key_Space);
    times << time();
    QTest::keyClick(m_form.get(), Qt::Key_Right);
    times << time();
    // If two neighbouring times were equal, an undo that did nothing could not be told from one
    // that worked.
    QCOMPARE(QSet<QTime>(times.begin(), times.end()).size(), 4);
    // The digit key changes an aid and leaves the time alone, so the first undo must bring back
    // the sectors while the time stays as it was.
    const int sectors = c->TypeDividedColor();
    QTest::keyClick(m_form.get(), Qt::Key_3);
    QVERIFY(c->TypeDividedColor() != sectors);

    QTest::keyClick(m_form.get(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(c->TypeDividedColor(), sectors);
    QCOMPARE(time(), times.last());
    // Drops the current time and expects the one before it after each undo. Together with the
    // sectors that makes four undos for four keys, and the action must be disabled straight after
    // the last.
    while (times.size() > 1) {
        times.removeLast();
        QTest::keyClick(m_form.get(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(time(), times.last());
    }
    QVERIFY(!m_dialog->undoAction()->isEnabled());
}

// Start time and arrow key, then the text of both boxes and the clock's hour. The hour has two
// columns because they part at twelve: 11:59 stepped up shows 12 while the clock holds 0.
void TestSettings::minuteCarriesIntoTheHour_data()
{
    QTest::addColumn<int>("hour");
    QTest::addColumn<int>("minute");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("hourText");
    QTest::addColumn<QString>("minuteText");
    QTest::addColumn<int>("clockHour");
    QTest::newRow("59 up") << 3 << 59 << int(Qt::Key_Up) << "4"
                           << "0" << 4;
    QTest::newRow("0 down") << 3 << 0 << int(Qt::Key_Down) << "2"
                            << "59" << 2;
    QTest::newRow("11:59 up shows 12") << 11 << 59 << int(Qt::Key_Up) << "12"
                                       << "0" << 0;
    // The carry goes round the dial downwards as well: from 0:00 one minute back is 11:59, not an
    // hour below 0.
    QTest::newRow("12:00 down") << 0 << 0 << int(Qt::Key_Down) << "11"
                                << "59" << 11;
    QTest::newRow("within the hour") << 5 << 30 << int(Qt::Key_Up) << "5"
                                     << "31" << 5;
}

void TestSettings::minuteCarriesIntoTheHour()
{
    QFETCH(int, hour);
    QFETCH(int, minute);
    QFETCH(int, key);
    QFETCH(QString, hourText);
    QFETCH(QString, minuteText);
    QFETCH(int, clockHour);
    QVERIFY(showDialog());
    // The time is set through the clock, not typed, so the boxes follow it and the arrow key is
    // the first thing that happens in the minute box.
    clock()->setTime1Hour(hour);
    clock()->setTime1Minute(minute);
    auto *box = control<SpinEdit>(QStringLiteral("SpinEditMinute"));
    enter(box);
    QTest::keyClick(box, Qt::Key(key));
    QCOMPARE(clock()->Time1Hour(), clockHour);
    // The box has the focus here, and a focused box is left alone by changes of the clock. Its
    // text must nevertheless wrap from 59 to 0, since the step was made in the box itself.
    QCOMPARE(box->text(), minuteText);
    // The hour box is not the one being edited, so it gets the carried hour from the clock.
    QCOMPARE(control<SpinEdit>(QStringLiteral("SpinEditHour"))->text(), hourText);
}

void TestSettings::steppedBoxIsAStepOfItsOwn_data()
{
    // The same starting times and keys serve both tests. The two text columns are not read by the
    // second one, but a new row still has to fill them.
    minuteCarriesIntoTheHour_data();
}

// A step of the minute box, carried into the hour or not, is an edit of the
// box: a step of its own after a click elsewhere, taken back whole.
void TestSettings::steppedBoxIsAStepOfItsOwn()
{
    QFETCH(int, hour);
    QFETCH(int, minute);
    QFETCH(int, key);
    QFETCH(int, clockHour);
    QVERIFY(showDialog());
    clock()->setTime1Hour(hour);
    clock()->setTime1Minute(minute);
    // Puts a step of its own between the setters and the arrow key. If the key's change joined the
    // step before it, the first undo would hide the second hand too, and the check after it would
    // fail.
    clickIndicator(control<QCheckBox>(QStringLiteral("CheckBoxShowHandSecond")));
    QCOMPARE(clock()->TypeShowHandSecond(), shsShow);
    auto *box = control<SpinEdit>(QStringLiteral("SpinEditMinute"));
    enter(box);
    QTest::keyClick(box, Qt::Key(key));
    QCOMPARE(clock()->Time1Hour(), clockHour);
    m_dialog->undoAction()->trigger();
    // For 3:59 stepped up the clock goes to 4:00, and one undo has to return both 3 and 59.
    // Stopping at 4:59 or 3:00 would mean that the carry had become two steps.
    QCOMPARE(clock()->Time1Hour(), hour);
    QCOMPARE(clock()->Time1Minute(), minute);
    QCOMPARE(clock()->TypeShowHandSecond(), shsShow);
    m_dialog->undoAction()->trigger();
    QCOMPARE(clock()->TypeShowHandSecond(), shsHide);
}

// Every control the keyboard reaches says what it does when hovered.
void TestSettings::everyControlHasATip()
{
    QVERIFY(showDialog());
    QStringList without;
    for (QWidget *w : m_dialog->findChildren<QWidget *>()) {
        // The type decides what counts as a control, so labels and group boxes need no tip. Within
        // the loop this local name hides the fixture's control<>(), which is usable again after
        // it.
        const bool control = qobject_cast<QAbstractButton *>(w) || qobject_cast<QAbstractSpinBox *>(w);
        // Names are collected instead of failing at the first one, so that a single run lists all
        // controls that lack a tip. Disabled ones are included, since a greyed button needs its
        // explanation too.
        if (control && w->toolTip().isEmpty())
            without << w->objectName();
    }
    QCOMPARE(without, QStringList());
    // The size boxes say that a resize sets them anew.
    QVERIFY(
        control<SpinEdit>(QStringLiteral("SpinEditFontSizeHour"))->toolTip().contains(QStringLiteral("計算し直され")));
}

void TestSettings::placedBeside_data()
{
    QTest::addColumn<QRect>("window");
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<QPoint>("expected");
    // The same size is written out again in placedBeside(). The two have to agree, because the
    // expected points are worked out from this one.
    const QSize d(530, 560);
    // The gap is 8 pixels: 10 + 557 + 8 = 575. The top edges are level at 43, as 43 + 560 still
    // fits a screen 1080 high.
    QTest::newRow("room on the right") << QRect(10, 43, 557, 600) << QRect(0, 0, 1920, 1080) << QPoint(575, 43);
    // On the right the dialog would begin at 1865 and end well beyond 1920. On the left it begins
    // at 1300 - 8 - 530 = 762, which is on the screen.
    QTest::newRow("room on the left only")
        << QRect(1300, 100, 557, 600) << QRect(0, 0, 1920, 1080) << QPoint(1300 - 8 - d.width(), 100);
    // Level with the window it would reach from 700 to 1260. It is moved up until its lower edge
    // meets the screen's, at 1080 - 560 = 520, and stays on the right.
    QTest::newRow("slides up to stay on screen")
        << QRect(10, 700, 557, 300) << QRect(0, 0, 1920, 1080) << QPoint(575, 1080 - d.height());
    // The window fills the screen's width, so neither side has room. Below it the dialog starts at
    // 300 + 8 = 308 and ends at 868, within the 1024 available.
    QTest::newRow("below a wide window") << QRect(0, 0, 1280, 300) << QRect(0, 0, 1280, 1024) << QPoint(0, 308);
    // Right, left and below are all too small. The dialog goes to the corner farthest from the
    // window, at 1024 - 530 = 494 and 768 - 560 = 208, and overlaps it there.
    QTest::newRow("no room: where it covers least")
        << QRect(0, 0, 700, 700) << QRect(0, 0, 1024, 768) << QPoint(494, 208);
    // The screen starts at x 1920, so the room has to be measured from its own edges and not from
    // 0: 1930 + 557 + 8 = 2495.
    QTest::newRow("a second screen") << QRect(1930, 50, 557, 600) << QRect(1920, 0, 1920, 1080) << QPoint(2495, 50);
}

void TestSettings::placedBeside()
{
    QFETCH(QRect, window);
    QFETCH(QRect, screen);
    QFETCH(QPoint, expected);
    const QSize dialog(530, 560);
    // placeBeside() is called without a dialog or a real screen, with the window, the dialog's
    // size and the screen passed in. That lets the rows use screens the test machine does not
    // have.
    const QPoint at = TFormInitialize::placeBeside(window, dialog, screen);
    QCOMPARE(at, expected);
    // Holds for every row, also where the dialog has to cover part of the window: it never leaves
    // the screen given.
    QVERIFY(screen.contains(QRect(at, dialog)));
}

// Opened from the window, the dialog stands beside it; once the user has
// moved it, it comes back where they put it.
void TestSettings::keepsTheUsersPlace()
{
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    QTest::mouseClick(m_form.get(), Qt::LeftButton, {}, QPoint(4, m_form->height() / 2)); // beside the clock
    QVERIFY(QTest::qWaitForWindowExposed(m_dialog.get()));
    const QRect main = m_form->frameGeometry();
    const QRect free = m_form->screen()->availableGeometry();
    // The frame rectangles are used on both sides, since pos() of a window is the corner of its
    // frame. With geometry() the title bar and borders would be left out of the sum.
    QCOMPARE(m_dialog->pos(), TFormInitialize::placeBeside(main, m_dialog->frameGeometry().size(), free));
    QVERIFY(free.contains(m_dialog->frameGeometry()));
    // A move while the dialog is open stands for the user dragging it. It has to come before
    // close(), as the place is to be kept across the hiding.
    m_dialog->move(200, 120);
    m_dialog->close();
    // The main window is shifted as well, so that placing the dialog beside it again would
    // generally give another point than before.
    m_form->move(m_form->pos() + QPoint(40, 0));
    QTest::mouseClick(m_form.get(), Qt::LeftButton, {}, QPoint(4, m_form->height() / 2)); // beside the clock
    QVERIFY(QTest::qWaitForWindowExposed(m_dialog.get()));
    QCOMPARE(m_dialog->pos(), QPoint(200, 120));
}

// The class with its Q_OBJECT macro is declared in this .cpp and not in a header, so the generated
// moc code has to be included here after the class. Without it the test's slots would have no
// meta-object to be found by.
PARVOLEN_TEST_MAIN(TestSettings)
#include "tst_settings.moc"
