// SPDX-License-Identifier: GPL-3.0-or-later
#include "forminitialize.h"

#include "clockhistory.h"
#include "readingaids.h"
#include "twclock.h"
#include "ui_forminitialize.h"

#include <QAction>
#include <QButtonGroup>
#include <QColorDialog>
#include <QEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QScreen>
#include <QSignalBlocker>

#include <algorithm>
#include <array>

namespace pv {

namespace {

// Where the dialog first appears, and its client size.
constexpr QPoint FirstPosition{310, 71};
constexpr QSize ClientSize{515, 535};
// Room between the main window and the dialog beside it.
constexpr int PlacementGap = 8;
// The undo button, left of the close button on the same line.
constexpr QRect UndoButtonPlace{332, 504, 92, 25};

// What each item of the radio groups stands for, in the order of the items.
constexpr std::array NeedleShapeItems{hsRound, hsSharp};
constexpr std::array ScaleItems{bsAll, bsTwelve, bsFour, bsNone};
constexpr std::array BoardCharacterHourItems{bchAll, bchFour, bchNoon, bchNone};
constexpr std::array BoardCharacterMinuteItems{bcmAll, bcmTwelve, bcmSix, bcmFour, bcmNone};

// The value of item `index` of a radio group; nothing when no item (-1) or
// an item the table does not know is selected.
template <typename T, std::size_t N>
std::optional<T> itemValue(const std::array<T, N> &items, int index)
{
    if (index < 0 || std::size_t(index) >= N)
        return std::nullopt;
    return items[std::size_t(index)];
}

std::optional<QColor> execColorDialog(QColorDialog &dialog)
{
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.selectedColor();
}

// Room between a time box and its unit word.
constexpr int UnitGap = 1;

// What the byte properties store of a box's value: the nearer end of 0..255
// for a value beyond it, never its low eight bits.
int byteOf(int v)
{
    return std::clamp(v, 0, 255);
}
// The hour as a clock face names it: twelve o'clock is 12, not 0.
int hourShown(int hour)
{
    return hour <= 0 ? hour + 12 : hour;
}
int sameValue(int v)
{
    return v;
}

void showChecked(QCheckBox *box, bool on)
{
    const QSignalBlocker blocker(box);
    box->setChecked(on);
}

// Selects the item standing for `value`. A radio group's handler runs on
// clicks only, so nothing is blocked: the items' focus policies still
// follow the selection.
template <typename T, std::size_t N>
void showItem(QButtonGroup &group, const std::array<T, N> &items, T value)
{
    const auto item = std::find(items.begin(), items.end(), value);
    if (item == items.end())
        return;
    if (QAbstractButton *button = group.button(int(item - items.begin())))
        button->setChecked(true);
}

// The first control of a group box in the dialog's tab order.
QWidget *firstControl(const QGroupBox &box)
{
    QWidget *const top = box.window();
    for (QWidget *w = top->nextInFocusChain(); w != top; w = w->nextInFocusChain()) {
        if (box.isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && w->isVisibleTo(&box)
            && w->isEnabled())
            return w;
    }
    return nullptr;
}

} // namespace

TFormInitialize::TFormInitialize(TWClock &clock, const QFont &font, QWidget *parent, ClockHistory *history)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TFormInitialize>())
    , m_clock(clock)
    , m_colors{{{"ColorDialogHour", QStringLiteral("時針の色")},
                {"ColorDialogMinute", QStringLiteral("分針の色")},
                {"ColorDialogSecond", QStringLiteral("秒針の色")},
                {"ColorDialogBoardFontColorHour", QStringLiteral("[時]の数字の色")},
                {"ColorDialogBoardFontColorMinute", QStringLiteral("[分]の数字の色")},
                {"ColorDialogBoardCharacterHourAssist", QStringLiteral("[時]の区分けの色")}}}
    , m_chooseColor(execColorDialog)
{
    ui->setupUi(this);
    setFont(font);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, resolveColor(clBtnFace));
    setPalette(pal);
    setFixedSize(ClientSize);
    move(FirstPosition);
    placeTimeUnits();
    for (QGroupBox *box : findChildren<QGroupBox *>())
        box->installEventFilter(this);

    m_needleShape = makeRadioGroup(ui->RadioGroupNeedleShape);
    m_scale = makeRadioGroup(ui->RadioGroupScale);
    m_boardCharacterHour = makeRadioGroup(ui->RadioGroupBoardCharacterHour);
    m_boardCharacterMinute = makeRadioGroup(ui->RadioGroupBoardCharacterMinute);

    m_history = history ? history : new ClockHistory(m_clock, this);
    connectHandlers();
    // Stepping the minute past 59 or below 0 carries into the hour, as the
    // keys and the dragged hands do.
    ui->SpinEditMinute->setCarry([this](int steps) {
        m_history->startEdit(ui->SpinEditMinute);
        m_clock.turnHands(HandSet::One, qint64(steps) * 60);
    });
    // The hour goes round the face: on from 12 to 1, back from 0 to 11.
    ui->SpinEditHour->setCarry([this](int steps) {
        m_history->startEdit(ui->SpinEditHour);
        m_clock.turnHands(HandSet::One, qint64(steps) * 3600);
    });
    setUpHelp();
    connect(&m_clock, &TWClock::changed, this, &TFormInitialize::showClock);
    FormCreate();
}

TFormInitialize::~TFormInitialize() = default;

void TFormInitialize::setColorChooser(ColorChooser chooser)
{
    m_chooseColor = chooser ? std::move(chooser) : ColorChooser(execColorDialog);
}

int TFormInitialize::itemIndex(const QButtonGroup &group) const
{
    return group.checkedId();
}

// The radio buttons of a group box become its items, numbered from 0 in the
// order they were laid out. The group is one stop of the tab order, at its
// selected item; the arrow keys move between the items.
QButtonGroup *TFormInitialize::makeRadioGroup(QWidget *box)
{
    auto *group = new QButtonGroup(box);
    group->setObjectName(box->objectName() + QStringLiteral("Items"));
    int id = 0;
    for (QRadioButton *item : box->findChildren<QRadioButton *>(Qt::FindDirectChildrenOnly)) {
        group->addButton(item, id++);
        const auto followSelection
            = [item](bool selected) { item->setFocusPolicy(selected ? Qt::StrongFocus : Qt::ClickFocus); };
        followSelection(item->isChecked());
        connect(item, &QAbstractButton::toggled, item, followSelection);
    }
    return group;
}

// A check box's handler runs whenever its state changes, by the user or by
// another handler; a radio group's runs when one of its items is clicked; a
// box's runs on every change of its text, with the box marked as the one
// being edited. Every handler runs through edit(), which tells the history
// where the user's edit starts.
void TFormInitialize::connectHandlers()
{
    const auto connectBox = [this](SpinEdit *box, void (TFormInitialize::*handler)()) {
        connect(box, &SpinEdit::changed, this, [this, box, handler] { edit(handler, box); });
    };
    const auto handle = [this](void (TFormInitialize::*handler)()) { return [this, handler] { edit(handler); }; };
    connectBox(ui->SpinEditHour, &TFormInitialize::SpinEditHourChange);
    connectBox(ui->SpinEditMinute, &TFormInitialize::SpinEditMinuteChange);
    connectBox(ui->SpinEditSecond, &TFormInitialize::SpinEditSecondChange);
    connect(m_needleShape, &QButtonGroup::idClicked, this, handle(&TFormInitialize::RadioGroupNeedleShapeClick));
    connect(ui->CheckBoxHandsBrush, &QCheckBox::toggled, this, handle(&TFormInitialize::CheckBoxHandsBrushClick));
    connect(ui->CheckBoxShowHandHour, &QCheckBox::toggled, this, handle(&TFormInitialize::CheckBoxShowHandHourClick));
    connect(ui->CheckBoxShowHandMinute, &QCheckBox::toggled, this,
            handle(&TFormInitialize::CheckBoxShowHandMinuteClick));
    connect(ui->CheckBoxShowHandSecond, &QCheckBox::toggled, this,
            handle(&TFormInitialize::CheckBoxShowHandSecondClick));
    connectBox(ui->SpinEditLineWidthHand, &TFormInitialize::SpinEditLineWidthHandChange);
    connect(m_scale, &QButtonGroup::idClicked, this, handle(&TFormInitialize::RadioGroupScaleClick));
    connect(ui->CheckBoxShowBoard, &QCheckBox::toggled, this, handle(&TFormInitialize::CheckBoxShowBoardClick));
    connect(m_boardCharacterHour, &QButtonGroup::idClicked, this,
            handle(&TFormInitialize::RadioGroupBoardCharacterHourClick));
    connect(ui->CheckBoxHourAssist, &QCheckBox::toggled, this, handle(&TFormInitialize::CheckBoxHourAssistClick));
    connect(ui->CheckBoxDividedColor, &QCheckBox::toggled, this, handle(&TFormInitialize::CheckBoxDividedColorClick));
    connect(m_boardCharacterMinute, &QButtonGroup::idClicked, this,
            handle(&TFormInitialize::RadioGroupBoardCharacterMinuteClick));
    connectBox(ui->SpinEditFontSizeHour, &TFormInitialize::SpinEditFontSizeHourChange);
    connectBox(ui->SpinEditFontSizeMinute, &TFormInitialize::SpinEditFontSizeMinuteChange);
    connectBox(ui->SpinEditFontSizeHourAssist, &TFormInitialize::SpinEditFontSizeHourAssistChange);
    connect(ui->ButtonHandHourColor, &QPushButton::clicked, this, handle(&TFormInitialize::ButtonHandHourColorClick));
    connect(ui->ButtonHandMinuteColor, &QPushButton::clicked, this,
            handle(&TFormInitialize::ButtonHandMinuteColorClick));
    connect(ui->ButtonhandSecondColor, &QPushButton::clicked, this,
            handle(&TFormInitialize::ButtonhandSecondColorClick));
    connect(ui->ButtonCharacterHourColor, &QPushButton::clicked, this,
            handle(&TFormInitialize::ButtonCharacterHourColorClick));
    connect(ui->ButtonCharacterMinuterColor, &QPushButton::clicked, this,
            handle(&TFormInitialize::ButtonCharacterMinuterColorClick));
    connect(ui->ButtonBoardDividedColor, &QPushButton::clicked, this,
            handle(&TFormInitialize::ButtonBoardDividedColorClick));
    connect(ui->ButtonFormInitializeClose, &QPushButton::clicked, this,
            handle(&TFormInitialize::ButtonFormInitializeCloseClick));
}

// A handler run by another (a choice that switches another off) belongs to
// the edit that ran the first.
void TFormInitialize::edit(void (TFormInitialize::*handler)(), SpinEdit *box)
{
    if (!m_inHandler) {
        if (box)
            m_history->startEdit(box);
        else
            m_history->startGesture();
    }
    const QScopedValueRollback<bool> inHandler(m_inHandler, true);
    const QScopedValueRollback<SpinEdit *> editing(m_editing, box ? box : m_editing);
    (this->*handler)();
}

void TFormInitialize::placeTimeUnits()
{
    const std::array units{std::pair{ui->SpinEditHour, ui->LabelTimeHour},
                           std::pair{ui->SpinEditMinute, ui->LabelTimeMinute},
                           std::pair{ui->SpinEditSecond, ui->LabelTimeSecond}};
    for (const auto &[box, label] : units) {
        const QSize size = label->sizeHint();
        label->setGeometry(box->geometry().right() + 1 + UnitGap, box->y() + (box->height() - size.height()) / 2,
                           size.width(), size.height());
    }
}

// The labels' sizes follow the font.
void TFormInitialize::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    if ((event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) && ui->SpinEditHour)
        placeTimeUnits();
}

// A group box's accelerator goes to the group's first control, whichever of
// its controls was used last.
bool TFormInitialize::eventFilter(QObject *watched, QEvent *event)
{
    auto *box = qobject_cast<QGroupBox *>(watched);
    if (box && event->type() == QEvent::Shortcut && !box->isCheckable()) {
        if (QWidget *first = firstControl(*box))
            first->setFocus(Qt::ShortcutFocusReason);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TFormInitialize::showValue(SpinEdit *box, int value, int (*stored)(int))
{
    if (box == m_editing || stored(box->Value()) == value)
        return;
    const QSignalBlocker blocker(box);
    box->setValue(value);
}

// Runs after every change of the clock: by these controls, by the main
// window's resize rule or by any other caller of a setter. Blocked signals
// and click-only radio handlers keep it from writing anything back.
void TFormInitialize::showClock()
{
    const int hour = hourShown(m_clock.Time1Hour());
    if (ui->SpinEditHour != m_editing && ui->SpinEditHour->Value() != hour) {
        const QSignalBlocker blocker(ui->SpinEditHour);
        ui->SpinEditHour->setValue(hour);
    }
    showValue(ui->SpinEditMinute, m_clock.Time1Minute(), sameValue);
    showValue(ui->SpinEditSecond, m_clock.Time1Second(), sameValue);
    showValue(ui->SpinEditLineWidthHand, m_clock.LineWidthHands1(), byteOf);
    showValue(ui->SpinEditFontSizeHour, m_clock.BoardFontSizeHour(), byteOf);
    showValue(ui->SpinEditFontSizeMinute, m_clock.BoardFontSizeMinute(), byteOf);
    showValue(ui->SpinEditFontSizeHourAssist, m_clock.BoardFontSizeHourAssist(), byteOf);

    showItem(*m_needleShape, NeedleShapeItems, m_clock.TypeHandsShape());
    showItem(*m_scale, ScaleItems, m_clock.TypeBoardScale());
    showItem(*m_boardCharacterHour, BoardCharacterHourItems, m_clock.TypeBoardCharacterHour());
    showItem(*m_boardCharacterMinute, BoardCharacterMinuteItems, m_clock.TypeBoardCharacterMinute());

    showChecked(ui->CheckBoxHandsBrush, m_clock.TypeHands1BrushStyle() == bsSolid);
    showChecked(ui->CheckBoxShowHandHour, m_clock.TypeShowHandHour() == shhShow);
    showChecked(ui->CheckBoxShowHandMinute, m_clock.TypeShowHandMinute() == shmShow);
    showChecked(ui->CheckBoxShowHandSecond, m_clock.TypeShowHandSecond() == shsShow);
    showChecked(ui->CheckBoxShowBoard, m_clock.TypeShowBoard() == sbShow);
    showChecked(ui->CheckBoxHourAssist, m_clock.TypeBoardCharacterHourAssist() == bchaShow);
    showChecked(ui->CheckBoxDividedColor, m_clock.TypeDividedColor() == dcYes);
    showGatedAids();
}

void TFormInitialize::showGatedAids()
{
    // What the board's rules ask before the sectors (and with them the
    // assist numerals) are drawn, in the words of the controls.
    const auto missing = [this](Aid aid) {
        QStringList words;
        for (const AidNeed need : aidMissing(m_clock.fields(), aid)) {
            switch (need) {
            case AidNeed::Board: words << QStringLiteral("・「盤面表示」をオンにする"); break;
            case AidNeed::EveryHourNumeral: words << QStringLiteral("・[時]の数字を「全て表示」にする"); break;
            case AidNeed::HourTicks: words << QStringLiteral("・目盛りを「全て表示」か「5分毎で表示」にする"); break;
            case AidNeed::DividedColor: words << QStringLiteral("・「[時]区分け色塗り」をオンにする"); break;
            }
        }
        return words;
    };
    const QStringList needs = missing(Aid::Sectors);
    const QStringList assistNeeds = missing(Aid::AssistNumerals);

    const auto show = [](QCheckBox *box, const QStringList &missing, const QString &what, const QString &usual) {
        box->setEnabled(missing.isEmpty());
        box->setToolTip(missing.isEmpty() ? usual
                                          : QStringLiteral("いまの設定では%1は表示されません。表示するには：\n%2")
                                                .arg(what, missing.join(u'\n')));
    };
    show(ui->CheckBoxDividedColor, needs, QStringLiteral("区分け色塗り"),
         QStringLiteral("1時間ごとの区間を、ひとつおきに色で塗ります。"));
    show(ui->CheckBoxHourAssist, assistNeeds, QStringLiteral("読み取り補助"),
         QStringLiteral("時針が通っている区間に、読む「時」の数字を小さく書きます。"));
}

// The controls start from the clock's state as it is now.
void TFormInitialize::FormCreate()
{
    showClock();
}

void TFormInitialize::SpinEditHourChange()
{
    m_clock.setTime1Hour(ui->SpinEditHour->Value());
}
void TFormInitialize::SpinEditMinuteChange()
{
    m_clock.setTime1Minute(ui->SpinEditMinute->Value());
}
void TFormInitialize::SpinEditSecondChange()
{
    m_clock.setTime1Second(ui->SpinEditSecond->Value());
}

void TFormInitialize::RadioGroupNeedleShapeClick()
{
    if (const auto shape = itemValue(NeedleShapeItems, itemIndex(*m_needleShape)))
        m_clock.setTypeHandsShape(*shape);
}

void TFormInitialize::CheckBoxHandsBrushClick()
{
    m_clock.setTypeHands1BrushStyle(ui->CheckBoxHandsBrush->isChecked() ? bsSolid : bsClear);
}

void TFormInitialize::CheckBoxShowHandHourClick()
{
    m_clock.setTypeShowHandHour(ui->CheckBoxShowHandHour->isChecked() ? shhShow : shhHide);
}

void TFormInitialize::CheckBoxShowHandMinuteClick()
{
    m_clock.setTypeShowHandMinute(ui->CheckBoxShowHandMinute->isChecked() ? shmShow : shmHide);
}

void TFormInitialize::CheckBoxShowHandSecondClick()
{
    m_clock.setTypeShowHandSecond(ui->CheckBoxShowHandSecond->isChecked() ? shsShow : shsHide);
}

// Byte properties take the box's value brought within 0..255.
void TFormInitialize::SpinEditLineWidthHandChange()
{
    m_clock.setLineWidthHands1(quint8(byteOf(ui->SpinEditLineWidthHand->Value())));
}

void TFormInitialize::RadioGroupScaleClick()
{
    if (const auto scale = itemValue(ScaleItems, itemIndex(*m_scale)))
        m_clock.setTypeBoardScale(*scale);
}

void TFormInitialize::CheckBoxShowBoardClick()
{
    m_clock.setTypeShowBoard(ui->CheckBoxShowBoard->isChecked() ? sbShow : sbHide);
}

// The coloured sectors need every hour numeral: any other choice switches
// them off (through the sector box's own handler), and choosing every
// numeral again does not bring them back.
void TFormInitialize::RadioGroupBoardCharacterHourClick()
{
    const int item = itemIndex(*m_boardCharacterHour);
    if (item != 0)
        ui->CheckBoxDividedColor->setChecked(false);
    if (const auto hour = itemValue(BoardCharacterHourItems, item))
        m_clock.setTypeBoardCharacterHour(*hour);
}

// Switching the reading assist on brings back what it needs (sectors, every
// hour numeral, every tick); the sector box and the radio groups show it as
// the clock changes.
void TFormInitialize::CheckBoxHourAssistClick()
{
    if (!ui->CheckBoxHourAssist->isChecked()) {
        m_clock.setTypeBoardCharacterHourAssist(bchaHide);
        return;
    }
    m_clock.setTypeDividedColor(dcYes);
    m_clock.setTypeBoardCharacterHour(bchAll);
    m_clock.setTypeBoardCharacterHourAssist(bchaShow);
    m_clock.setTypeBoardScale(bsAll);
}

void TFormInitialize::CheckBoxDividedColorClick()
{
    m_clock.setTypeDividedColor(ui->CheckBoxDividedColor->isChecked() ? dcYes : dcNo);
}

void TFormInitialize::RadioGroupBoardCharacterMinuteClick()
{
    if (const auto minute = itemValue(BoardCharacterMinuteItems, itemIndex(*m_boardCharacterMinute)))
        m_clock.setTypeBoardCharacterMinute(*minute);
}

void TFormInitialize::SpinEditFontSizeHourChange()
{
    m_clock.setBoardFontSizeHour(quint8(byteOf(ui->SpinEditFontSizeHour->Value())));
}

void TFormInitialize::SpinEditFontSizeMinuteChange()
{
    m_clock.setBoardFontSizeMinute(quint8(byteOf(ui->SpinEditFontSizeMinute->Value())));
}

void TFormInitialize::SpinEditFontSizeHourAssistChange()
{
    m_clock.setBoardFontSizeHourAssist(quint8(byteOf(ui->SpinEditFontSizeHourAssist->Value())));
}

void TFormInitialize::runColorDialog(ColorDialogIndex which, TColor (TWClock::*current)() const,
                                     void (TWClock::*store)(TColor))
{
    ColorChoice &choice = m_colors[which];
    if (!choice.dialog) {
        choice.dialog = new QColorDialog(this);
        choice.dialog->setObjectName(QLatin1String(choice.dialogName));
        choice.dialog->setWindowTitle(choice.title);
    }
    choice.dialog->setCurrentColor(resolveColor((m_clock.*current)()));
    const std::optional<QColor> chosen = m_chooseColor(*choice.dialog);
    if (!chosen || !chosen->isValid())
        return;
    (m_clock.*store)(toTColor(*chosen));
}

void TFormInitialize::ButtonHandHourColorClick()
{
    runColorDialog(ColorDialogHour, &TWClock::Hand1HourColor, &TWClock::setHand1HourColor);
}
void TFormInitialize::ButtonHandMinuteColorClick()
{
    runColorDialog(ColorDialogMinute, &TWClock::Hand1MinuteColor, &TWClock::setHand1MinuteColor);
}
void TFormInitialize::ButtonhandSecondColorClick()
{
    runColorDialog(ColorDialogSecond, &TWClock::Hand1SecondColor, &TWClock::setHand1SecondColor);
}
void TFormInitialize::ButtonCharacterHourColorClick()
{
    runColorDialog(ColorDialogBoardFontColorHour, &TWClock::BoardFontColorHour, &TWClock::setBoardFontColorHour);
}
void TFormInitialize::ButtonCharacterMinuterColorClick()
{
    runColorDialog(ColorDialogBoardFontColorMinute, &TWClock::BoardFontColorMinute, &TWClock::setBoardFontColorMinute);
}
void TFormInitialize::ButtonBoardDividedColorClick()
{
    runColorDialog(ColorDialogBoardCharacterHourAssist, &TWClock::BoardDividedColor, &TWClock::setBoardDividedColor);
}

QPoint TFormInitialize::placeBeside(const QRect &window, const QSize &dialog, const QRect &screen)
{
    const int gap = PlacementGap;
    const std::array<QPoint, 4> beside{
        QPoint(window.right() + 1 + gap, window.top()),
        QPoint(window.left() - gap - dialog.width(), window.top()),
        QPoint(window.left(), window.bottom() + 1 + gap),
        QPoint(window.left(), window.top() - gap - dialog.height()),
    };
    // Sideways a dialog may slide up or down to stay on the screen, and
    // below or above it may slide across.
    const auto slid = [&](QPoint p, bool sideways) {
        if (sideways)
            p.setY(std::clamp(p.y(), screen.top(), std::max(screen.top(), screen.bottom() + 1 - dialog.height())));
        else
            p.setX(std::clamp(p.x(), screen.left(), std::max(screen.left(), screen.right() + 1 - dialog.width())));
        return p;
    };
    for (std::size_t i = 0; i < beside.size(); ++i) {
        const QPoint p = slid(beside[i], i < 2);
        if (screen.contains(QRect(p, dialog)))
            return p;
    }
    // Nowhere clear of the window: the screen's corner or edge that leaves
    // the most of it in sight.
    const int right = std::max(screen.left(), screen.right() + 1 - dialog.width());
    const int bottom = std::max(screen.top(), screen.bottom() + 1 - dialog.height());
    const auto onScreen = [&](QPoint p) {
        return QPoint(std::clamp(p.x(), screen.left(), right), std::clamp(p.y(), screen.top(), bottom));
    };
    const std::array<QPoint, 8> inside{
        QPoint(right, screen.top()), QPoint(screen.left(), screen.top()),
        QPoint(right, bottom),       QPoint(screen.left(), bottom),
        onScreen(beside[0]),         onScreen(beside[1]),
        onScreen(beside[2]),         onScreen(beside[3]),
    };
    const auto covered = [&](QPoint p) {
        const QRect overlap = QRect(p, dialog).intersected(window);
        return overlap.isEmpty() ? qint64(0) : qint64(overlap.width()) * overlap.height();
    };
    QPoint best = inside[0];
    for (const QPoint &p : inside)
        if (covered(p) < covered(best))
            best = p;
    return best;
}

// On showing, until the user has put the dialog somewhere of their own, it
// goes beside the main window (the clock's window) where that is on screen.
void TFormInitialize::showEvent(QShowEvent *event)
{
    QWidget *const main = m_clock.window();
    if (!m_userPlaced && main && main != this && main->isVisible()) {
        QScreen *screen = main->screen();
        const QRect free = screen ? screen->availableGeometry() : QRect();
        const QSize frame = frameGeometry().size().expandedTo(size());
        if (!free.isEmpty()) {
            m_placedAt = placeBeside(main->frameGeometry(), frame, free);
            move(*m_placedAt);
        }
    }
    QDialog::showEvent(event);
}

// Where the dialog stands when it is put away is the user's when it is not
// where it was placed.
void TFormInitialize::hideEvent(QHideEvent *event)
{
    if (m_placedAt && pos() != *m_placedAt)
        m_userPlaced = true;
    QDialog::hideEvent(event);
}

QAction *TFormInitialize::makeUndoAction(ClockHistory &history, QObject *parent)
{
    auto *undo = new QAction(QStringLiteral("もとに戻す(&Z)"), parent);
    undo->setObjectName(QStringLiteral("ActionUndo"));
    undo->setShortcut(QKeySequence::Undo);
    undo->setEnabled(history.canUndo());
    connect(undo, &QAction::triggered, &history, &ClockHistory::undo);
    connect(&history, &ClockHistory::canUndoChanged, undo, &QAction::setEnabled);
    return undo;
}

void TFormInitialize::setUpHelp()
{
    m_undoAction = makeUndoAction(*m_history, this);
    addAction(m_undoAction);

    m_undoButton = new QPushButton(QStringLiteral("もとに戻す(&Z)"), this);
    m_undoButton->setObjectName(QStringLiteral("ButtonUndo"));
    m_undoButton->setGeometry(UndoButtonPlace);
    m_undoButton->setEnabled(m_undoAction->isEnabled());
    m_undoButton->setAutoDefault(false);
    connect(m_undoButton, &QPushButton::clicked, m_undoAction, &QAction::trigger);
    connect(m_undoAction, &QAction::enabledChanged, m_undoButton, &QWidget::setEnabled);

    const QString sizeTip = QStringLiteral(
        "文字の大きさ（ポイント）。ウィンドウの大きさを変えると、時計に合わせて計算し直され、ここの数も変わります。");
    const std::array<std::pair<QWidget *, QString>, 21> tips{{
        {ui->SpinEditHour, QStringLiteral("時計の「時」。12時は 12 と表示します。")},
        {ui->SpinEditMinute, QStringLiteral("時計の「分」。59 から上へ進めると 0 になり、「時」も進みます。")},
        {ui->SpinEditSecond, QStringLiteral("時計の「秒」。")},
        {ui->CheckBoxHandsBrush, QStringLiteral("針の中を色で塗りつぶします。")},
        {ui->CheckBoxShowHandHour, QStringLiteral("時針（短い針）を表示します。")},
        {ui->CheckBoxShowHandMinute, QStringLiteral("分針（長い針）を表示します。")},
        {ui->CheckBoxShowHandSecond, QStringLiteral("秒針を表示します。")},
        {ui->SpinEditLineWidthHand, QStringLiteral("針のふちの線の太さ。")},
        {ui->CheckBoxShowBoard, QStringLiteral("目盛りと数字を表示します。消すと針だけになります。")},
        {ui->SpinEditFontSizeHour, sizeTip},
        {ui->SpinEditFontSizeMinute, sizeTip},
        {ui->SpinEditFontSizeHourAssist, sizeTip},
        {ui->ButtonHandHourColor, QStringLiteral("時針の色を選びます。")},
        {ui->ButtonHandMinuteColor, QStringLiteral("分針の色を選びます。")},
        {ui->ButtonhandSecondColor, QStringLiteral("秒針の色を選びます。")},
        {ui->ButtonCharacterHourColor, QStringLiteral("「時」の数字の色を選びます。")},
        {ui->ButtonCharacterMinuterColor, QStringLiteral("「分」の数字の色を選びます。")},
        {ui->ButtonBoardDividedColor, QStringLiteral("区分け色塗りと読み取り補助の色を選びます。")},
        {ui->ButtonFormInitializeClose, QStringLiteral("設定を閉じます。変えた設定はそのまま残ります。")},
        {m_undoButton, QStringLiteral("最後の変更を取り消します（Ctrl+Z）。続けて押すと、さらに前に戻ります。")},
        {ui->CheckBoxHourAssist, QString()}, // follows the board's rules (showGatedAids)
    }};
    for (const auto &[control, tip] : tips)
        if (!tip.isEmpty())
            control->setToolTip(tip);
    const std::array<std::pair<QWidget *, QString>, 4> groupTips{{
        {ui->RadioGroupNeedleShape, QStringLiteral("針の先の形：丸いか、とがっているか。")},
        {ui->RadioGroupScale, QStringLiteral("目盛りの数：1分ごと、5分ごと、15分ごと、なし。")},
        {ui->RadioGroupBoardCharacterHour, QStringLiteral("文字盤に書く「時」の数字。")},
        {ui->RadioGroupBoardCharacterMinute, QStringLiteral("文字盤の外に書く「分」の数字の間隔。")},
    }};
    for (const auto &[group, tip] : groupTips) {
        group->setToolTip(tip);
        for (QRadioButton *item : group->findChildren<QRadioButton *>(Qt::FindDirectChildrenOnly))
            item->setToolTip(tip);
    }

    // Down each column in turn: time and hands, then the numerals, then the
    // colours; the two buttons last.
    QList<QWidget *> order{ui->SpinEditHour, ui->SpinEditMinute, ui->SpinEditSecond};
    const auto items = [](QWidget *group) {
        QList<QWidget *> list;
        for (QRadioButton *item : group->findChildren<QRadioButton *>(Qt::FindDirectChildrenOnly))
            list << item;
        return list;
    };
    order << items(ui->RadioGroupNeedleShape);
    order << QList<QWidget *>{ui->CheckBoxHandsBrush, ui->CheckBoxShowHandHour, ui->CheckBoxShowHandMinute,
                              ui->CheckBoxShowHandSecond, ui->SpinEditLineWidthHand};
    order << items(ui->RadioGroupScale);
    order << ui->CheckBoxShowBoard;
    order << items(ui->RadioGroupBoardCharacterHour);
    order << QList<QWidget *>{ui->CheckBoxHourAssist, ui->CheckBoxDividedColor};
    order << items(ui->RadioGroupBoardCharacterMinute);
    order << QList<QWidget *>{ui->SpinEditFontSizeHour,       ui->SpinEditFontSizeMinute,
                              ui->SpinEditFontSizeHourAssist, ui->ButtonHandHourColor,
                              ui->ButtonHandMinuteColor,      ui->ButtonhandSecondColor,
                              ui->ButtonCharacterHourColor,   ui->ButtonCharacterMinuterColor,
                              ui->ButtonBoardDividedColor,    m_undoButton,
                              ui->ButtonFormInitializeClose};
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}

// Closing hides the dialog; its controls keep their states for next time.
void TFormInitialize::ButtonFormInitializeCloseClick()
{
    close();
}

} // namespace pv
