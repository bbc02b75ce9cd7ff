// SPDX-License-Identifier: GPL-3.0-or-later
#include "grownupgate.h"

#include <QDialogButtonBox>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QVBoxLayout>

namespace pv {

// Asks a multiplication in a modal dialog and accepts only when the typed number equals the
// product drawn in the constructor. ask() builds a gate, runs it and turns the result into a bool,
// so cancelling or closing the dialog counts as a no.
GrownUpGate::GrownUpGate(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("GrownUpGate"));
    setWindowTitle(QStringLiteral("おとなの かたへ"));
    // bounded() leaves out its upper end: a is 12 to 19 and b is 6 to 9, so the product lies
    // between 72 (12 × 6) and 171 (19 × 9).
    const int a = QRandomGenerator::global()->bounded(12, 20);
    const int b = QRandomGenerator::global()->bounded(6, 10);
    m_expected = a * b;
    auto *layout = new QVBoxLayout(this);
    auto *question = new QLabel(QStringLiteral("おとなの かたは こたえを いれてください：%1 × %2").arg(a).arg(b), this);
    question->setTextFormat(Qt::PlainText);
    question->setObjectName(QStringLiteral("GateQuestion"));
    layout->addWidget(question);
    m_answer = new QLineEdit(this);
    m_answer->setObjectName(QStringLiteral("GateAnswer"));
    m_answer->setAccessibleName(question->text());
    m_answer->setValidator(new QIntValidator(0, 9999, m_answer));
    layout->addWidget(m_answer);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("ひらく"));
    buttons->button(QDialogButtonBox::Ok)->setAccessibleName(QStringLiteral("ひらく"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("やめる"));
    buttons->button(QDialogButtonBox::Cancel)->setAccessibleName(QStringLiteral("やめる"));
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        // An empty box converts to 0, below the smallest product, so it never passes. A wrong
        // answer empties the box and leaves the same question open.
        if (m_answer->text().toInt() == m_expected)
            accept();
        else
            m_answer->clear();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

bool GrownUpGate::ask(QWidget *parent)
{
    GrownUpGate gate(parent);
    return gate.exec() == QDialog::Accepted;
}

} // namespace pv
