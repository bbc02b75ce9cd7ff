#include "forminitialize.h"

#include "twclock.h"
#include "ui_forminitialize.h"

#include <QButtonGroup>
#include <QColorDialog>
#include <QRadioButton>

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

} // namespace

TFormInitialize::TFormInitialize(TWClock &clock, const QFont &font, QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TFormInitialize>())
    , m_clock(clock)
    , m_colors{{{"ColorDialogHour"},
                {"ColorDialogMinute"},
                {"ColorDialogSecond"},
                {"ColorDialogBoardFontColorHour"},
                {"ColorDialogBoardFontColorMinute"},
                {"ColorDialogBoardCharacterHourAssist"}}}
    , m_chooseColor(execColorDialog)
{
    ui->setupUi(this);
    setFont(font);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, resolveColor(clBtnFace));
    setPalette(pal);
    setFixedSize(ClientSize);
    move(FirstPosition);

    m_needleShape = makeRadioGroup(ui->RadioGroupNeedleShape);
    m_scale = makeRadioGroup(ui->RadioGroupScale);
    m_boardCharacterHour = makeRadioGroup(ui->RadioGroupBoardCharacterHour);
    m_boardCharacterMinute = makeRadioGroup(ui->RadioGroupBoardCharacterMinute);

    connectHandlers();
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
// another handler; a radio group's runs when one of its items is clicked.
void TFormInitialize::connectHandlers()
{
    connect(ui->SpinEditHour, &SpinEdit::changed, this, &TFormInitialize::SpinEditHourChange);
    connect(ui->SpinEditMinute, &SpinEdit::changed, this, &TFormInitialize::SpinEditMinuteChange);
    connect(ui->SpinEditSecond, &SpinEdit::changed, this, &TFormInitialize::SpinEditSecondChange);
    connect(m_needleShape, &QButtonGroup::idClicked, this, &TFormInitialize::RadioGroupNeedleShapeClick);
    connect(ui->CheckBoxHandsBrush, &QCheckBox::toggled, this, &TFormInitialize::CheckBoxHandsBrushClick);
    connect(ui->CheckBoxShowHandHour, &QCheckBox::toggled, this, &TFormInitialize::CheckBoxShowHandHourClick);
    connect(ui->CheckBoxShowHandMinute, &QCheckBox::toggled, this, &TFormInitialize::CheckBoxShowHandMinuteClick);
    connect(ui->CheckBoxShowHandSecond, &QCheckBox::toggled, this, &TFormInitialize::CheckBoxShowHandSecondClick);
    connect(ui->SpinEditLineWidthHand, &SpinEdit::changed, this, &TFormInitialize::SpinEditLineWidthHandChange);
    connect(m_scale, &QButtonGroup::idClicked, this, &TFormInitialize::RadioGroupScaleClick);
    connect(ui->CheckBoxShowBoard, &QCheckBox::toggled, this, &TFormInitialize::CheckBoxShowBoardClick);
    connect(m_boardCharacterHour, &QButtonGroup::idClicked, this, &TFormInitialize::RadioGroupBoardCharacterHourClick);
    connect(ui->CheckBoxHourAssist, &QCheckBox::toggled, this, &TFormInitialize::CheckBoxHourAssistClick);
    connect(ui->CheckBoxDividedColor, &QCheckBox::toggled, this, &TFormInitialize::CheckBoxDividedColorClick);
    connect(m_boardCharacterMinute, &QButtonGroup::idClicked, this,
            &TFormInitialize::RadioGroupBoardCharacterMinuteClick);
    connect(ui->SpinEditFontSizeHour, &SpinEdit::changed, this, &TFormInitialize::SpinEditFontSizeHourChange);
    connect(ui->SpinEditFontSizeMinute, &SpinEdit::changed, this, &TFormInitialize::SpinEditFontSizeMinuteChange);
    connect(ui->SpinEditFontSizeHourAssist, &SpinEdit::changed, this,
            &TFormInitialize::SpinEditFontSizeHourAssistChange);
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

// The font-size boxes start from the clock's sizes as they are now; later
// changes of the clock's sizes do not reach them.
void TFormInitialize::FormCreate()
{
    ui->SpinEditFontSizeHour->setValue(m_clock.BoardFontSizeHour());
    ui->SpinEditFontSizeHourAssist->setValue(m_clock.BoardFontSizeHourAssist());
    ui->SpinEditFontSizeMinute->setValue(m_clock.BoardFontSizeMinute());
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

// Byte properties keep the low eight bits of the box's value.
void TFormInitialize::SpinEditLineWidthHandChange()
{
    m_clock.setLineWidthHands1(quint8(ui->SpinEditLineWidthHand->Value()));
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
// hour numeral, every tick). The radio groups are left showing what they
// showed until the user picks an item.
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
    ui->CheckBoxDividedColor->setChecked(true);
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
    m_clock.setBoardFontSizeHour(quint8(ui->SpinEditFontSizeHour->Value()));
}

void TFormInitialize::SpinEditFontSizeMinuteChange()
{
    m_clock.setBoardFontSizeMinute(quint8(ui->SpinEditFontSizeMinute->Value()));
}

void TFormInitialize::SpinEditFontSizeHourAssistChange()
{
    m_clock.setBoardFontSizeHourAssist(quint8(ui->SpinEditFontSizeHourAssist->Value()));
}

void TFormInitialize::runColorDialog(ColorDialogIndex which, void (TWClock::*store)(TColor))
{
    ColorChoice &choice = m_colors[which];
    if (!choice.dialog) {
        choice.dialog = new QColorDialog(this);
        choice.dialog->setObjectName(QLatin1String(choice.dialogName));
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
