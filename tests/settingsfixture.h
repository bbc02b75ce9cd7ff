// SPDX-License-Identifier: GPL-3.0-or-later
// The settings dialog on the clock of a real main window, as the program
// builds them, and the keys and clicks that drive its controls.
#pragma once

#include "testsupport.h"

#include "clockhistory.h"
#include "forminitialize.h"
#include "formparvolen.h"
#include "spinedit.h"
#include "windowlook.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QGroupBox>
#include <QStyleOptionSpinBox>

#include <memory>

namespace pv::test {

/// Keys typed into a box: '\b' stands for Backspace.
inline void typeKeys(QWidget *target, const QString &keys)
{
    for (const QChar c : keys) {
        if (c == u'\b')
            QTest::keyClick(target, Qt::Key_Backspace);
        else
            QTest::keyClick(target, c.toLatin1());
    }
}

/// The centre of a box's up or down arrow, where a click steps it.
inline QPoint arrowButtonCentre(SpinEdit *box, QStyle::SubControl which)
{
    QStyleOptionSpinBox opt;
    opt.initFrom(box);
    opt.rect = box->rect();
    opt.frame = box->hasFrame();
    opt.buttonSymbols = box->buttonSymbols();
    opt.subControls
        = QStyle::SC_SpinBoxFrame | QStyle::SC_SpinBoxEditField | QStyle::SC_SpinBoxUp | QStyle::SC_SpinBoxDown;
    opt.stepEnabled = QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled;
    return box->style()->subControlRect(QStyle::CC_SpinBox, &opt, which, box).center();
}

/// A click on the indicator of a check box or radio button.
inline void clickIndicator(QAbstractButton *button)
{
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
}

/// Base of the suites that drive the dialog: before each test a new main
/// window (not shown) and a new dialog, hidden, on the window's clock, in
/// the window's font.
class SettingsFixture : public Suite
{
    Q_OBJECT

protected:
    std::unique_ptr<FormParvolen> m_form;
    std::unique_ptr<TFormInitialize> m_dialog;

    TWClock *clock() const { return m_form->WClock1(); }
    int clockProperty(const char *name) const { return clock()->property(name).toInt(); }
    template <typename T>
    T *control(const QString &name) const
    {
        return m_dialog->findChild<T *>(name);
    }
    QButtonGroup *radioGroup(const QString &name) const
    {
        return control<QGroupBox>(name)->findChild<QButtonGroup *>();
    }
    bool showDialog()
    {
        m_dialog->show();
        return QTest::qWaitForWindowActive(m_dialog.get());
    }
    /// Puts the focus into a box with its text selected, as Tab does.
    void enter(SpinEdit *box)
    {
        box->setFocus(Qt::TabFocusReason);
        box->selectAll();
    }

protected Q_SLOTS:
    void init()
    {
        Suite::init();
        m_form = std::make_unique<FormParvolen>();
        m_dialog = std::make_unique<TFormInitialize>(*m_form->WClock1(), windowFont());
        m_form->setSettingsDialog(m_dialog.get());
        // As the program wires them: the window's gestures are the steps of
        // the dialog's history.
        connect(m_form.get(), &ClockWindow::gestureStarted, &m_dialog->history(), &ClockHistory::startGesture);
    }

    void cleanup()
    {
        m_dialog.reset();
        m_form.reset();
    }
};

} // namespace pv::test
