// SPDX-License-Identifier: GPL-3.0-or-later
// The digits a child types for an answer, and what they mean.
//
// Digits typed one after another fill the fields as a person reads them:
// the last two digits of a time are its minutes (its seconds, and the two
// before those its minutes, where seconds are asked), the digits before
// them the hour. "125" is 1:25, "1125" is 11:25, "12" alone is twelve
// o'clock waiting for its minutes; two digits that make no hour ("15")
// are an hour and the start of its minutes. An amount of time goes into
// its minutes ("70" is 70 minutes) unless its hours are chosen first.
//
// A field chosen (tapped) takes the digits that follow for itself, from
// empty; once it is full the next field is chosen. Erasing takes back the
// last digit.
#pragma once

#include "dialtime.h"

#include <QString>

#include <array>
#include <optional>

namespace pv::practice {

enum class EntryShape : quint8 {
    Hour, ///< □じ
    HourMinute, ///< □じ □ふん
    HourMinuteSecond, ///< □時 □分 □秒
    Amount, ///< □じかん □ふん
};

class AnswerEntry
{
public:
    explicit AnswerEntry(EntryShape shape = EntryShape::HourMinute);

    EntryShape shape() const { return m_shape; }
    int fieldCount() const;
    /// The field the next digit goes to.
    int activeField() const { return m_active; }
    /// The digits a field holds, as typed ("05").
    QString digits(int field) const;
    /// A field's number, or -1 while it is empty.
    int value(int field) const;
    bool isEmpty() const;

    void clear();
    /// One digit 0..9; false when it goes nowhere (the fields are full).
    bool type(int digit);
    /// Takes back the last digit; false when there is none.
    bool erase();
    /// The digits that follow fill `field` from empty.
    void choose(int field);

    /// The time the fields name, hour 0..11, or nothing while a field is
    /// empty or holds what no clock shows (hour 13, minute 60). An amount
    /// has no time.
    std::optional<DialTime> time() const;
    /// The amount the fields come to in minutes (an empty field counts 0),
    /// or nothing while both are empty. Times have no amount.
    std::optional<int> amountMinutes() const;
    /// The first field whose number no clock shows (hour above 12, minutes
    /// or seconds above 59), if any.
    std::optional<int> fieldOutOfRange() const;

private:
    int maxDigits(int field) const;
    int maxValue(int field) const;
    bool full(int field) const;
    void distribute();

    EntryShape m_shape;
    std::array<QString, 3> m_fields;
    int m_active = 0;
    // Digits typed one after another from the start, spread over the
    // fields by distribute(); empty once a field was chosen by hand.
    QString m_run;
    bool m_flowing = true;
    bool m_fresh = false; // the chosen field is still to be emptied by the next digit
};

} // namespace pv::practice
