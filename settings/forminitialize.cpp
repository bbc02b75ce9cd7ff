#include "forminitialize.h"

#include "twclock.h"
#include "ui_forminitialize.h"

#include <QButtonGroup>
#include <QColorDialog>
#include <QEvent>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QSignalBlocker>

#include <algorithm>
#include <array>

namespace pv {

namespace {

// Where the dialog first appears, and its client size.
constexpr QPoint FirstPosition{310, 71};
constexpr QSize ClientSize{515, 535};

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
// What the hour setter stores of a box's value.
int hourOf(int v)
{
    return v % 12;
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

TFormInitialize::TFormInitialize(TWClock &clock, const QFont &font, QWidget *parent)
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

    connectHandlers();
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
// being edited.
void TFormInitialize::connectHandlers()
{
    const auto connectBox = [this](SpinEdit *box, void (TFormInitialize::*handler)()) {
        connect(box, &SpinEdit::changed, this, [this, box, handler] {
            const QScopedValueRollback<SpinEdit *> editing(m_editing, box);
            (this->*handler)();
        });
    };
    connectBox(ui->SpinEditHour, &TFormInitialize::SpinEditHourChange);
    connectBox(ui->SpinEditMinute, &TFormInitialize::SpinEditMinuteChange);
    connectBox(ui->SpinEditSecond, &TFormInitialize::SpinEditSecondChange);
    connect(m_needleShape, &QButtonGroup::idClicked, this, &TFormInitialize::RadioGroupNeedleShapeClick);
    connect(ui->CheckBoxHandsBrush, &QCheckBox::toggled, this, &TFormInitialize::CheckBoxHandsBrushClick);
    connect(ui->CheckBoxShowHandHour, &QCheckBox::toggled, this, &TFormInitialize::CheckBoxShowHandHourClick);
    connect(ui->CheckBoxShowHandMinute, &QCheckBox::toggled, this, &TFormInitialize::CheckBoxShowHandMinuteClick);
    connect(ui->CheckBoxShowHandSecond, &QCheckBox::toggled, this, &TFormInitialize::CheckBoxShowHandSecondClick);
    connectBox(ui->SpinEditLineWidthHand, &TFormInitialize::SpinEditLineWidthHandChange);
    connect(m_scale, &QButtonGroup::idClicked, this, &TFormInitialize::RadioGroupScaleClick);
    connect(ui->CheckBoxShowBoard, &QCheckBox::toggled, this, &TFormInitialize::CheckBoxShowBoardClick);
    connect(m_boardCharacterHour, &QButtonGroup::idClicked, this, &TFormInitialize::RadioGroupBoardCharacterHourClick);
    connect(ui->CheckBoxHourAssist, &QCheckBox::toggled, this, &TFormInitialize::CheckBoxHourAssistClick);
    connect(ui->CheckBoxDividedColor, &QCheckBox::toggled, this, &TFormInitialize::CheckBoxDividedColorClick);
    connect(m_boardCharacterMinute, &QButtonGroup::idClicked, this,
            &TFormInitialize::RadioGroupBoardCharacterMinuteClick);
    connectBox(ui->SpinEditFontSizeHour, &TFormInitialize::SpinEditFontSizeHourChange);
    connectBox(ui->SpinEditFontSizeMinute, &TFormInitialize::SpinEditFontSizeMinuteChange);
    connectBox(ui->SpinEditFontSizeHourAssist, &TFormInitialize::SpinEditFontSizeHourAssistChange);
    connect(ui->ButtonHandHourColor, &QPushButton::clicked, this, &TFormInitialize::ButtonHandHourColorClick);
    connect(ui->ButtonHandMinuteColor, &QPushButton::clicked, this, &TFormInitialize::ButtonHandMinuteColorClick);
    connect(ui->ButtonhandSecondColor, &QPushButton::clicked, this, &TFormInitialize::ButtonhandSecondColorClick);
    connect(ui->ButtonCharacterHourColor, &QPushButton::clicked, this, &TFormInitialize::ButtonCharacterHourColorClick);
    connect(ui->ButtonCharacterMinuterColor, &QPushButton::clicked, this,
            &TFormInitialize::ButtonCharacterMinuterColorClick);
    connect(ui->ButtonBoardDividedColor, &QPushButton::clicked, this, &TFormInitialize::ButtonBoardDividedColorClick);
    connect(ui->ButtonFormInitializeClose, &QPushButton::clicked, this,
            &TFormInitialize::ButtonFormInitializeCloseClick);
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
    const int hour = m_clock.Time1Hour();
    if (ui->SpinEditHour != m_editing && hourOf(ui->SpinEditHour->Value()) != hour) {
        const QSignalBlocker blocker(ui->SpinEditHour);
        ui->SpinEditHour->setValue(hour < 0 ? hour + 12 : hour);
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

void TFormInitialize::runColorDialog(ColorDialogIndex which, void (TWClock::*store)(TColor))
{
    ColorChoice &choice = m_colors[which];
    if (!choice.dialog) {
        choice.dialog = new QColorDialog(this);
        choice.dialog->setObjectName(QLatin1String(choice.dialogName));
        choice.dialog->setWindowTitle(choice.title);
    }
    choice.dialog->setCurrentColor(choice.last);
    const std::optional<QColor> chosen = m_chooseColor(*choice.dialog);
    if (!chosen || !chosen->isValid())
        return;
    choice.last = *chosen;
    (m_clock.*store)(toTColor(*chosen));
}

void TFormInitialize::ButtonHandHourColorClick()
{
    runColorDialog(ColorDialogHour, &TWClock::setHand1HourColor);
}
void TFormInitialize::ButtonHandMinuteColorClick()
{
    runColorDialog(ColorDialogMinute, &TWClock::setHand1MinuteColor);
}
void TFormInitialize::ButtonhandSecondColorClick()
{
    runColorDialog(ColorDialogSecond, &TWClock::setHand1SecondColor);
}
void TFormInitialize::ButtonCharacterHourColorClick()
{
    runColorDialog(ColorDialogBoardFontColorHour, &TWClock::setBoardFontColorHour);
}
void TFormInitialize::ButtonCharacterMinuterColorClick()
{
    runColorDialog(ColorDialogBoardFontColorMinute, &TWClock::setBoardFontColorMinute);
}
void TFormInitialize::ButtonBoardDividedColorClick()
{
    runColorDialog(ColorDialogBoardCharacterHourAssist, &TWClock::setBoardDividedColor);
}

// Closing hides the dialog; its controls keep their states for next time.
void TFormInitialize::ButtonFormInitializeCloseClick()
{
    close();
}

} // namespace pv
