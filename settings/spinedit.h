// SPDX-License-Identifier: GPL-3.0-or-later
// SpinEdit: a whole-number box with up and down arrows.
//
// Unlike QSpinBox it never fights the user while typing: every change of the
// text is reported at once (typing "15" reports 1, then 15), a typed value
// beyond MinValue..MaxValue is passed on as it stands, and only when the box
// loses the focus is such a value replaced by the nearer limit (which is
// reported as one more change). A text that is not a whole number reads as
// MinValue. MinValue equal to MaxValue means no range at all.
#pragma once

#include <QAbstractSpinBox>

#include <functional>

namespace pv {

class SpinEdit : public QAbstractSpinBox
{
    Q_OBJECT
    Q_PROPERTY(int MinValue READ MinValue WRITE setMinValue)
    Q_PROPERTY(int MaxValue READ MaxValue WRITE setMaxValue)
    Q_PROPERTY(int Value READ Value WRITE setValue)

public:
    explicit SpinEdit(QWidget *parent = nullptr);

    int MinValue() const { return m_min; }
    void setMinValue(int v);
    int MaxValue() const { return m_max; }
    void setMaxValue(int v);

    /// The text as a whole number; MinValue when it is none ("", "-", "1.5").
    /// Digits beyond what an int holds saturate at the int's limits.
    int Value() const;
    /// Shows v, brought within the range when there is one.
    void setValue(int v);

    /// True unless MinValue equals MaxValue.
    bool hasRange() const { return m_min != m_max; }
    /// v brought within MinValue..MaxValue; v itself when there is no range.
    int CheckValue(int v) const;

    /// The text as typed, whatever it is.
    QString text() const;

    /// A step from within the range past either end goes to `carry` (with
    /// the steps asked for) instead of stopping at the end; the arrows then
    /// stay enabled at both ends. An empty function restores the stop.
    void setCarry(std::function<void(int)> carry);

    void stepBy(int steps) override;
    QValidator::State validate(QString &input, int &pos) const override;
    void fixup(QString &input) const override;

    /// Whether a key with this text may reach the box: digits, "+", "-",
    /// the locale's decimal separator and control characters.
    static bool isAcceptedKeyText(const QString &text);

Q_SIGNALS:
    /// After every change of the text, typed or set.
    void changed();

protected:
    StepEnabled stepEnabled() const override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void onTextChanged();

    int m_min = 0;
    int m_max = 0;
    std::function<void(int)> m_carry;
};

} // namespace pv
