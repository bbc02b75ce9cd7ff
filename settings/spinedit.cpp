// SPDX-License-Identifier: GPL-3.0-or-later
#include "spinedit.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>

#include <algorithm>
#include <limits>
#include <optional>

namespace pv {

namespace {

// An optional sign followed by decimal digits and nothing else; digits that
// leave the int's range saturate at its nearer limit.
std::optional<int> parseWholeNumber(const QString &text)
{
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    if (i == text.size())
        return std::nullopt;
    // Kept as a magnitude one past INT_MAX at most, which is where INT_MIN
    // lies; anything larger saturates.
    constexpr qint64 limit = qint64(std::numeric_limits<int>::max()) + 1;
    qint64 magnitude = 0;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c < u'0' || c > u'9')
            return std::nullopt;
        magnitude = std::min<qint64>(magnitude * 10 + (c.unicode() - u'0'), limit);
    }
    if (negative)
        return int(-magnitude);
    return int(std::min<qint64>(magnitude, std::numeric_limits<int>::max()));
}

int saturatedSum(int v, int steps)
{
    const qint64 sum = qint64(v) + steps;
    return int(std::clamp<qint64>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

} // namespace

SpinEdit::SpinEdit(QWidget *parent)
    : QAbstractSpinBox(parent)
{
    // Changes are reported as the text changes, never deferred to Enter.
    setKeyboardTracking(true);
    setCorrectionMode(QAbstractSpinBox::CorrectToPreviousValue);
    lineEdit()->setText(QStringLiteral("0"));
    connect(lineEdit(), &QLineEdit::textChanged, this, &SpinEdit::onTextChanged);
}

void SpinEdit::setMinValue(int v)
{
    if (m_min == v)
        return;
    m_min = v;
    update();
}

void SpinEdit::setMaxValue(int v)
{
    if (m_max == v)
        return;
    m_max = v;
    update();
}

int SpinEdit::Value() const
{
    return parseWholeNumber(text()).value_or(m_min);
}

void SpinEdit::setValue(int v)
{
    lineEdit()->setText(QString::number(CheckValue(v)));
}

int SpinEdit::CheckValue(int v) const
{
    if (!hasRange())
        return v;
    return std::clamp(v, std::min(m_min, m_max), std::max(m_min, m_max));
}

QString SpinEdit::text() const
{
    return lineEdit()->text();
}

void SpinEdit::setCarry(std::function<void(int)> carry)
{
    m_carry = std::move(carry);
    update();
}

void SpinEdit::stepBy(int steps)
{
    if (isReadOnly()) {
        QApplication::beep();
        return;
    }
    const int now = Value();
    const int next = saturatedSum(now, steps);
    // Only a value within the range carries: one typed beyond it is first
    // brought back to the nearer end, as without a carry.
    if (m_carry && hasRange() && CheckValue(now) == now && CheckValue(next) != next) {
        m_carry(steps);
        selectAll();
        return;
    }
    setValue(next);
    selectAll();
}

// Any text may stand in the box (pasted text included); what is not a whole
// number simply reads as MinValue.
QValidator::State SpinEdit::validate(QString &, int &) const
{
    return QValidator::Acceptable;
}

void SpinEdit::fixup(QString &) const {}

QAbstractSpinBox::StepEnabled SpinEdit::stepEnabled() const
{
    if (isReadOnly())
        return StepNone;
    if (m_carry && hasRange())
        return StepUpEnabled | StepDownEnabled;
    const int v = Value();
    StepEnabled enabled = StepNone;
    if (CheckValue(saturatedSum(v, 1)) != v)
        enabled |= StepUpEnabled;
    if (CheckValue(saturatedSum(v, -1)) != v)
        enabled |= StepDownEnabled;
    return enabled;
}

bool SpinEdit::isAcceptedKeyText(const QString &text)
{
    const QString decimalPoint = QLocale().decimalPoint();
    if (text == decimalPoint)
        return true;
    for (const QChar c : text) {
        const bool control = c.unicode() < 0x20 || c.unicode() == 0x7f;
        const bool digit = c >= u'0' && c <= u'9';
        if (!(control || digit || c == u'+' || c == u'-'))
            return false;
    }
    return true;
}

void SpinEdit::keyPressEvent(QKeyEvent *event)
{
    // Shortcuts (Ctrl+C, Ctrl+V, ...) pass; so do keys without text
    // (arrows, Home, End, Delete).
    const auto commandModifiers = Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
    if (!(event->modifiers() & commandModifiers) && !isAcceptedKeyText(event->text())) {
        QApplication::beep();
        event->accept();
        return;
    }
    QAbstractSpinBox::keyPressEvent(event);
}

void SpinEdit::focusOutEvent(QFocusEvent *event)
{
    QAbstractSpinBox::focusOutEvent(event);
    // Switching to another window or opening the edit's context menu leaves
    // the user still in this box.
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason)
        return;
    const int v = Value();
    if (CheckValue(v) != v)
        setValue(v);
}

void SpinEdit::onTextChanged()
{
    update(); // the arrows' enabled state follows the text
    Q_EMIT changed();
}

} // namespace pv
