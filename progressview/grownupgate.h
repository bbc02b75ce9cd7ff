// SPDX-License-Identifier: GPL-3.0-or-later
// A small question before the grown-ups' screens (the records, adding and
// removing learners), so that a child does not wander in: a sum a grown-up
// answers at a glance. It keeps nobody out who means to come in.
#pragma once

#include <QDialog>

class QLineEdit;

namespace pv {

class GrownUpGate : public QDialog
{
    Q_OBJECT

public:
    explicit GrownUpGate(QWidget *parent = nullptr);
    /// The answer the sum asks for.
    int expected() const { return m_expected; }
    QLineEdit *answerBox() const { return m_answer; }

    /// Asks; true when the right answer was given.
    static bool ask(QWidget *parent);

private:
    int m_expected = 0;
    QLineEdit *m_answer = nullptr;
};

} // namespace pv
