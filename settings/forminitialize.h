// SPDX-License-Identifier: GPL-3.0-or-later
// TFormInitialize: the settings dialog, FormInitialize.
//
// A modeless dialog whose controls edit a clock live: every change event
// writes one clock property (sometimes several) through the clock's setters,
// and the clock repaints at once. There is no OK or Cancel.
// The controls come from forminitialize.ui. They show the clock's state from
// creation on and follow every change of the clock, whoever makes it,
// without running a setter themselves. Closing only hides the dialog.
#pragma once

#include "types.h"

#include <QColor>
#include <QDialog>

#include <array>
#include <functional>
#include <memory>
#include <optional>

class QAction;
class QButtonGroup;
class QColorDialog;
class QPushButton;

namespace Ui {
class TFormInitialize;
}

namespace pv {

class ClockHistory;
class SpinEdit;
class TWClock;

class TFormInitialize : public QDialog
{
    Q_OBJECT

public:
    /// Runs a colour-choice dialog; the chosen colour, or nothing when the
    /// user cancels.
    using ColorChooser = std::function<std::optional<QColor>(QColorDialog &)>;

    /// Built hidden, editing `clock` (which must outlive the dialog) and
    /// written in `font`; reads the clock's three font sizes. Its steps go
    /// into `history` when one is given (it must outlive the dialog: a
    /// window's, kept from before the dialog is first opened), else into a
    /// history of its own.
    TFormInitialize(TWClock &clock, const QFont &font, QWidget *parent = nullptr, ClockHistory *history = nullptr);
    ~TFormInitialize() override;

    /// Replaces the modal run of the colour-choice dialogs (the default runs
    /// QColorDialog::exec()).
    void setColorChooser(ColorChooser chooser);

    /// The selected item of a radio group (a group box of radio buttons), or
    /// -1 when none is selected.
    int itemIndex(const QButtonGroup &group) const;

    /// 「もとに戻す」 (Ctrl+Z): takes back the last change made here or on
    /// the clock, one step at a time. The main window adds it to its own
    /// keys.
    QAction *undoAction() const { return m_undoAction; }
    /// The 「もとに戻す」 action of `history`, as the dialog and a window
    /// that keeps the history before the dialog exists both carry it.
    static QAction *makeUndoAction(ClockHistory &history, QObject *parent);
    /// The steps it takes back. Edits here are steps of their own; the
    /// window that turns the same clock tells it its gestures.
    ClockHistory &history() const { return *m_history; }

    /// Where the dialog goes, in screen coordinates, beside the window whose
    /// outer frame is `window` on a screen whose free area is `screen`: to its
    /// right, else to its left, below or above; where none of these fits,
    /// the place inside the screen that covers the window least.
    static QPoint placeBeside(const QRect &window, const QSize &dialog, const QRect &screen);

private:
    struct ColorChoice
    {
        const char *dialogName;
        QString title;
        QColorDialog *dialog = nullptr;
    };
    enum ColorDialogIndex {
        ColorDialogHour,
        ColorDialogMinute,
        ColorDialogSecond,
        ColorDialogBoardFontColorHour,
        ColorDialogBoardFontColorMinute,
        ColorDialogBoardCharacterHourAssist,
        ColorDialogCount
    };

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    QButtonGroup *makeRadioGroup(QWidget *box);
    void connectHandlers();
    /// Runs a control's handler as the user's edit (of `box`, if one).
    void edit(void (TFormInitialize::*handler)(), SpinEdit *box = nullptr);
    /// Puts each unit word of the time just right of its own box, sized to
    /// its text in the dialog's font.
    void placeTimeUnits();
    /// Brings every control to the clock's state without running a handler.
    void showClock();
    /// Shows `value` in `box` unless the box already holds a value that
    /// `stored` turns into it, or the box is the one being edited.
    void showValue(SpinEdit *box, int value, int (*stored)(int));
    /// Greys the sector and assist boxes while the board's rules hide their
    /// aids, and says in their tips what the aids wait for.
    void showGatedAids();
    /// Tips for every control, the tab order by columns, the undo button.
    void setUpHelp();
    /// Runs one colour dialog on the clock's current colour; hands a
    /// confirmed choice to `store`.
    void runColorDialog(ColorDialogIndex which, TColor (TWClock::*current)() const, void (TWClock::*store)(TColor));

    void FormCreate();
    void SpinEditHourChange();
    void SpinEditMinuteChange();
    void SpinEditSecondChange();
    void RadioGroupNeedleShapeClick();
    void CheckBoxHandsBrushClick();
    void CheckBoxShowHandHourClick();
    void CheckBoxShowHandMinuteClick();
    void CheckBoxShowHandSecondClick();
    void SpinEditLineWidthHandChange();
    void RadioGroupScaleClick();
    void CheckBoxShowBoardClick();
    void RadioGroupBoardCharacterHourClick();
    void CheckBoxHourAssistClick();
    void CheckBoxDividedColorClick();
    void RadioGroupBoardCharacterMinuteClick();
    void SpinEditFontSizeHourChange();
    void SpinEditFontSizeMinuteChange();
    void SpinEditFontSizeHourAssistChange();
    void ButtonHandHourColorClick();
    void ButtonHandMinuteColorClick();
    void ButtonhandSecondColorClick();
    void ButtonCharacterHourColorClick();
    void ButtonCharacterMinuterColorClick();
    void ButtonBoardDividedColorClick();
    void ButtonFormInitializeCloseClick();

    std::unique_ptr<Ui::TFormInitialize> ui;
    TWClock &m_clock;
    QButtonGroup *m_needleShape = nullptr;
    QButtonGroup *m_scale = nullptr;
    QButtonGroup *m_boardCharacterHour = nullptr;
    QButtonGroup *m_boardCharacterMinute = nullptr;
    std::array<ColorChoice, ColorDialogCount> m_colors;
    /// The box whose change is being written to the clock.
    SpinEdit *m_editing = nullptr;
    bool m_inHandler = false;
    ColorChooser m_chooseColor;
    ClockHistory *m_history = nullptr;
    QAction *m_undoAction = nullptr;
    QPushButton *m_undoButton = nullptr;
    // Placed beside the main window on showing until the user moves it;
    // from then on it keeps the user's place for the rest of the run.
    bool m_userPlaced = false;
    std::optional<QPoint> m_placedAt;
};

} // namespace pv
