// SPDX-License-Identifier: GPL-3.0-or-later
// 「きろく」, the grown-up's view of the records: one learner's card of
// units (がんばりカード, a はなまる on each unit mastered) and the mistake
// kinds of their last answers; the whole class as a table of learners by
// mistake kinds, coloured by how often; right answers per day over the
// last four weeks; and the answers exported as CSV or a one-page PDF
// report.
#pragma once

#include "recorder.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QTableWidget;

namespace pv {

class RightsChart;

class RecordView : public QWidget
{
    Q_OBJECT

public:
    explicit RecordView(progress::Recorder &recorder, QWidget *parent = nullptr);

    /// Reads the records again.
    void refresh();

    QComboBox *learnerChoice() const { return m_learner; }
    QTableWidget *unitTable() const { return m_units; }
    QTableWidget *mistakeTable() const { return m_mistakes; }
    QTableWidget *classTable() const { return m_class; }
    /// The chart's counts, oldest day first.
    const std::vector<int> &chartCounts() const;

    /// Writes the answers (of the learner chosen, or all) as CSV; false
    /// with nothing written when the file cannot be.
    bool exportCsv(const QString &file, bool all) const;
    /// Writes the one-page report of the learner chosen, or of the class.
    bool exportPdf(const QString &file, bool all) const;

    static constexpr int ChartDays = 28;

private:
    void showLearner();

    progress::Recorder &m_recorder;
    std::vector<progress::Learner> m_learners;
    QLabel *m_notice = nullptr;
    QComboBox *m_learner = nullptr;
    QTableWidget *m_units = nullptr;
    QTableWidget *m_mistakes = nullptr;
    QTableWidget *m_class = nullptr;
    RightsChart *m_chart = nullptr;
};

} // namespace pv
