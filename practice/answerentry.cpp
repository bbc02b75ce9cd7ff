// SPDX-License-Identifier: GPL-3.0-or-later
#include "answerentry.h"

#include <algorithm>

namespace pv::practice {

// Collects typed digits into one to three fields and reads them back as a time or as minutes.
// While m_flowing is set, type() and erase() change a single run of digits and distribute()
// rebuilds the fields from it. After choose() they edit the active field directly, until clear()
// brings the flowing mode back. time() and amountMinutes() only read the fields, and each returns
// nothing for the other's shape.
AnswerEntry::AnswerEntry(EntryShape shape)
    : m_shape(shape)
{
    clear();
}

int AnswerEntry::fieldCount() const
{
    switch (m_shape) {
    case EntryShape::Hour: return 1;
    case EntryShape::HourMinute:
    case EntryShape::Amount: return 2;
    case EntryShape::HourMinuteSecond: return 3;
    }
    return 1;
}

QString AnswerEntry::digits(int field) const
{
    return field >= 0 && field < fieldCount() ? m_fields[std::size_t(field)] : QString();
}

// -1 marks an empty field and keeps it apart from a typed 0; time() relies on the difference.
int AnswerEntry::value(int field) const
{
    const QString d = digits(field);
    return d.isEmpty() ? -1 : d.toInt();
}

bool AnswerEntry::isEmpty() const
{
    for (int i = 0; i < fieldCount(); ++i)
        if (!m_fields[std::size_t(i)].isEmpty())
            return false;
    return true;
}

void AnswerEntry::clear()
{
    for (QString &f : m_fields)
        f.clear();
    m_run.clear();
    m_flowing = true;
    m_fresh = false;
    // An amount starts in its minutes field, since a flowing run of digits counts as minutes only.
    m_active = m_shape == EntryShape::Amount ? 1 : 0;
}

int AnswerEntry::maxDigits(int field) const
{
    if (m_shape == EntryShape::Amount)
        return field == 0 ? 1 : 3;
    return 2;
}

int AnswerEntry::maxValue(int field) const
{
    if (m_shape == EntryShape::Amount)
        return field == 0 ? 9 : 999;
    return field == 0 ? 12 : 59;
}

// True when no further digit can fit. With minutes up to 59, "6" is already full because 60 is too
// large, while "5" waits for a second digit.
bool AnswerEntry::full(int field) const
{
    const QString &d = m_fields[std::size_t(field)];
    return d.size() >= maxDigits(field) || (!d.isEmpty() && d.toInt() * 10 > maxValue(field));
}

// The run of digits read as a person reads a time: the last two are the
// minutes (or the seconds, with the two before them the minutes), what
// comes before them the hour.
void AnswerEntry::distribute()
{
    for (QString &f : m_fields)
        f.clear();
    const QString &r = m_run;
    const auto n = r.size();
    switch (m_shape) {
    case EntryShape::Hour:
        m_fields[0] = r;
        m_active = 0;
        return;
    case EntryShape::Amount:
        m_fields[1] = r;
        m_active = 1;
        return;
    case EntryShape::HourMinute:
    case EntryShape::HourMinuteSecond: break;
    }
    // "12" stays an hour, but "13" splits into 1 and 3. "130" gives 1:30, "1045" gives 10:45 and
    // "34512" gives 3:45:12.
    if (n <= 1 || (n == 2 && r.toInt() <= 12)) {
        m_fields[0] = r;
    } else if (n == 2) {
        m_fields[0] = r.left(1);
        m_fields[1] = r.mid(1);
    } else if (n <= 4) {
        m_fields[0] = r.left(n - 2);
        m_fields[1] = r.right(2);
    } else {
        m_fields[0] = r.left(n - 4);
        m_fields[1] = r.mid(n - 4, 2);
        m_fields[2] = r.right(2);
    }
    const int last = fieldCount() - 1;
    m_active = n < 2 ? 0 : std::min(n < 4 ? 1 : 2, last);
}

bool AnswerEntry::type(int digit)
{
    if (digit < 0 || digit > 9)
        return false;
    const QString d = QString::number(digit);
    if (m_flowing) {
        if (m_shape == EntryShape::Hour) {
            // One field: a digit that makes no hour starts it afresh.
            const QString next = m_run + d;
            m_run = next.size() > 2 || next.toInt() > 12 ? d : next;
        } else {
            // Two digits a field: four for hour and minute, six with seconds. Further digits are
            // refused.
            const int most = m_shape == EntryShape::Amount ? maxDigits(1) : 2 * fieldCount();
            if (m_run.size() >= most)
                return false;
            m_run += d;
        }
        distribute();
        return true;
    }
    const int f = m_active;
    QString &field = m_fields[std::size_t(f)];
    // The first digit after choose() or an automatic move replaces the field's old content instead
    // of adding to it.
    if (m_fresh) {
        field.clear();
        m_fresh = false;
    }
    QString next = field + d;
    // A digit that does not fit starts the field over: an hour of "1" followed by 5 becomes 5, not
    // 15.
    if (next.size() > maxDigits(f) || next.toInt() > maxValue(f))
        next = d;
    field = next;
    if (full(f) && f + 1 < fieldCount()) {
        m_active = f + 1;
        m_fresh = true;
    }
    return true;
}

bool AnswerEntry::erase()
{
    if (m_flowing) {
        if (m_run.isEmpty())
            return false;
        // The remaining digits are shared out again, so erasing from 10:45 leaves "104", which
        // reads as 1:04.
        m_run.chop(1);
        distribute();
        return true;
    }
    m_fresh = false;
    // An empty field hands the erase to the one before it, which then loses its last digit.
    if (m_fields[std::size_t(m_active)].isEmpty() && m_active > 0)
        --m_active;
    QString &field = m_fields[std::size_t(m_active)];
    if (field.isEmpty())
        return false;
    field.chop(1);
    return true;
}

void AnswerEntry::choose(int field)
{
    if (field < 0 || field >= fieldCount())
        return;
    // The fields keep their digits but the run is dropped, so from here on the fields alone hold
    // the answer.
    m_flowing = false;
    m_run.clear();
    m_active = field;
    m_fresh = true;
}

// Flowing digits are not checked as they are typed: "375" gives 3:75, and this returns field 1.
// Empty fields, at -1, pass.
std::optional<int> AnswerEntry::fieldOutOfRange() const
{
    if (m_shape == EntryShape::Amount)
        return std::nullopt;
    for (int i = 0; i < fieldCount(); ++i)
        if (value(i) > maxValue(i))
            return i;
    return std::nullopt;
}

std::optional<DialTime> AnswerEntry::time() const
{
    // Tests whether an index is present, so a bad hour, index 0, counts too.
    if (m_shape == EntryShape::Amount || fieldOutOfRange())
        return std::nullopt;
    DialTime t{0, 0, 0};
    for (int i = 0; i < fieldCount(); ++i) {
        const int v = value(i);
        if (v < 0)
            return std::nullopt;
        (i == 0 ? t.hour : i == 1 ? t.minute : t.second) = v;
    }
    return t.normalized();
}

std::optional<int> AnswerEntry::amountMinutes() const
{
    if (m_shape != EntryShape::Amount || isEmpty())
        return std::nullopt;
    // One blank field counts as 0: 1 hour with no minutes gives 60, and 80 minutes alone gives 80.
    return std::max(value(0), 0) * 60 + std::max(value(1), 0);
}

} // namespace pv::practice
