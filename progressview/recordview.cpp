// SPDX-License-Identifier: GPL-3.0-or-later
#include "recordview.h"

#include "exportcsv.h"
#include "history.h"
#include "report.h"

#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSaveFile>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace pv {

using namespace progress;

/// Right answers per day as bars.
class RightsChart : public QWidget
{
public:
    // The accessible name is fixed; the figures go into the description, which setCounts() renews.
    explicit RightsChart(QWidget *parent)
        : QWidget(parent)
    {
        setObjectName(QStringLiteral("RightsChart"));
        setMinimumHeight(200);
        setAccessibleName(QStringLiteral("1にちごとの せいかいの かず"));
    }
    // Stores the counts and asks for a repaint, which happens later in paintEvent(). A screen
    // reader cannot see bars, so the description sums them up: counts of 2, 0 and 3 read as 3 days
    // with 5 right answers.
    void setCounts(std::vector<int> counts, const QDate &last)
    {
        m_counts = std::move(counts);
        m_last = last;
        int total = 0;
        for (int c : m_counts)
            total += c;
        setAccessibleDescription(QStringLiteral("%1にちで せいかい %2もん").arg(m_counts.size()).arg(total));
        update();
    }
    const std::vector<int> &counts() const { return m_counts; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        // Leaves a margin of 8 pixels on each side, so a widget of 400 × 200 gives the chart 384 ×
        // 184.
        drawRightsChart(p, QRectF(rect()).adjusted(8, 8, -8, -8), m_counts, m_last);
    }

private:
    std::vector<int> m_counts;
    QDate m_last;
};

namespace {

// Leaves out the editable flag, so cells can be selected but not typed into. The caller hands the
// item to a table with setItem(), which then owns it.
QTableWidgetItem *item(const QString &text)
{
    auto *i = new QTableWidgetItem(text);
    i->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return i;
}

QTableWidget *table(QWidget *parent, const QString &name, const QString &accessible)
{
    auto *t = new QTableWidget(parent);
    t->setObjectName(name);
    t->setAccessibleName(accessible);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->verticalHeader()->setVisible(false);
    t->horizontalHeader()->setStretchLastSection(true);
    return t;
}

} // namespace

// Builds three tabs (one learner, the class, the chart) and the export buttons, then fills them
// with refresh(), which needs the widgets to exist. The recorder is kept by reference and must
// outlive the view.
RecordView::RecordView(Recorder &recorder, QWidget *parent)
    : QWidget(parent)
    , m_recorder(recorder)
{
    setObjectName(QStringLiteral("RecordView"));
    setWindowTitle(QStringLiteral("きろく"));
    setAccessibleName(windowTitle());
    resize(1000, 700);
    setMinimumSize(640, 480);
    auto *layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetNoConstraint);
    m_notice = new QLabel(this);
    m_notice->setTextFormat(Qt::PlainText);
    m_notice->setWordWrap(true);
    m_notice->hide();
    layout->addWidget(m_notice);

    auto *tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("RecordTabs"));
    layout->addWidget(tabs, 1);

    auto *one = new QWidget(tabs);
    auto *oneLayout = new QVBoxLayout(one);
    m_learner = new QComboBox(one);
    m_learner->setObjectName(QStringLiteral("RecordLearner"));
    m_learner->setAccessibleName(QStringLiteral("がくしゅうしゃ"));
    oneLayout->addWidget(m_learner);
    m_units = table(one, QStringLiteral("UnitCard"), QStringLiteral("がんばりカード"));
    oneLayout->addWidget(new QLabel(QStringLiteral("がんばりカード"), one));
    oneLayout->addWidget(m_units);
    m_mistakes = table(one, QStringLiteral("LearnerMistakes"), QStringLiteral("さいきんの まちがい"));
    oneLayout->addWidget(new QLabel(QStringLiteral("さいきん %1もんの まちがい").arg(RecentAnswers), one));
    oneLayout->addWidget(m_mistakes);
    tabs->addTab(one, QStringLiteral("ひとりずつ"));

    m_class = table(tabs, QStringLiteral("ClassTable"), QStringLiteral("クラスの まちがい"));
    tabs->addTab(m_class, QStringLiteral("クラス"));

    m_chart = new RightsChart(tabs);
    tabs->addTab(m_chart, QStringLiteral("グラフ"));

    auto *buttons = new QHBoxLayout;
    // One maker for the four export buttons. The click handler captures all and pdf by value,
    // because they are parameters that are gone once this call returns.
    const auto button = [&](const QString &text, const QString &name, bool all, bool pdf) {
        auto *b = new QPushButton(text, this);
        b->setObjectName(name);
        b->setAccessibleName(text);
        connect(b, &QPushButton::clicked, this, [this, all, pdf] {
            const QString file
                = QFileDialog::getSaveFileName(this, QStringLiteral("かきだす"), QString(),
                                               pdf ? QStringLiteral("PDF (*.pdf)") : QStringLiteral("CSV (*.csv)"));
            // An empty name means the file dialog was cancelled.
            if (!file.isEmpty())
                pdf ? exportPdf(file, all) : exportCsv(file, all);
        });
        buttons->addWidget(b);
    };
    button(QStringLiteral("CSV（ひとり）"), QStringLiteral("CsvLearner"), false, false);
    button(QStringLiteral("CSV（クラス）"), QStringLiteral("CsvClass"), true, false);
    button(QStringLiteral("PDF（ひとり）"), QStringLiteral("PdfLearner"), false, true);
    button(QStringLiteral("PDF（クラス）"), QStringLiteral("PdfClass"), true, true);
    layout->addLayout(buttons);

    connect(m_learner, &QComboBox::currentIndexChanged, this, [this] { showLearner(); });
    refresh();
}

const std::vector<int> &RecordView::chartCounts() const
{
    return m_chart->counts();
}

// Reads learners and answers again and refills the three tabs. Without a store the notice says so,
// and the tables and chart are filled from empty answers instead of being skipped, so nothing old
// stays on screen.
void RecordView::refresh()
{
    m_learners = m_recorder.learners();
    Store *store = m_recorder.store();
    const QString message = store ? QString() : QStringLiteral("きろくを よめません。") + m_recorder.message();
    m_notice->setText(message);
    m_notice->setVisible(!message.isEmpty());
    {
        // clear() and the first addItem() change the current index, which would run showLearner()
        // on a half-filled box. The blocker ends with these braces, and showLearner() is called
        // once at the end. The box's order is that of m_learners, so its index serves as an index
        // there. Refilling puts the choice back on the first learner.
        const QSignalBlocker block(m_learner);
        m_learner->clear();
        for (const Learner &l : m_learners)
            m_learner->addItem(l.name, l.id);
    }

    // The class: learners by mistake kinds over each one's last answers.
    const auto table = practice::mistakeTable();
    m_class->clear();
    m_class->setRowCount(int(m_learners.size()));
    // One column more than there are mistake kinds, for the name in column 0; kind c therefore
    // goes into column c + 1.
    m_class->setColumnCount(int(table.size()) + 1);
    QStringList headers{QStringLiteral("なまえ")};
    for (const practice::MistakeRow &row : table)
        headers << QString::fromUtf16(row.caption);
    m_class->setHorizontalHeaderLabels(headers);
    for (std::size_t r = 0; r < m_learners.size(); ++r) {
        m_class->setItem(int(r), 0, item(m_learners[r].name));
        const auto counts
            = mistakeCounts(store ? store->answers(m_learners[r].id, RecentAnswers) : std::vector<Answer>{});
        for (std::size_t c = 0; c < table.size(); ++c) {
            int n = 0;
            // Looks up the count for this column's kind. A kind missing from counts leaves n at 0.
            for (const KindCount &k : counts)
                n = k.kind == table[c].kind ? k.count : n;
            // A zero is left blank to keep the table readable, while a screen reader still hears
            // 0かい. The colour is worked out from n against RecentAnswers, the number of answers
            // looked at for each learner.
            QTableWidgetItem *cell = item(n ? QString::number(n) : QString());
            cell->setBackground(frequencyColour(n, RecentAnswers));
            cell->setData(Qt::AccessibleTextRole, QStringLiteral("%1かい").arg(n));
            m_class->setItem(int(r), int(c) + 1, cell);
        }
    }
    m_class->resizeColumnsToContents();
    // The chart gets answers() without a learner, so choosing another learner in the box does not
    // change it.
    m_chart->setCounts(rightsPerDay(store ? store->answers() : std::vector<Answer>{}, QDate::currentDate(), ChartDays),
                       QDate::currentDate());
    showLearner();
}

// Fills the chosen learner's two tables from one read of the history: the unit card from the whole
// of it, the mistakes from its last part. It runs on each change in the box and at the end of
// refresh().
void RecordView::showLearner()
{
    Store *store = m_recorder.store();
    // An empty box has index -1. That, or no store, gives an empty history, and the rest runs as
    // usual without indexing m_learners.
    const int i = m_learner->currentIndex();
    const std::vector<Answer> history
        = store && i >= 0 ? store->answers(m_learners[std::size_t(i)].id) : std::vector<Answer>{};
    const auto units = unitProgress(history);
    // clear() also takes away the header labels but keeps the rows and columns, so both labels and
    // row count are set anew.
    m_units->clear();
    m_units->setColumnCount(4);
    m_units->setHorizontalHeaderLabels({QStringLiteral("たんげん"), QStringLiteral("はなまる"),
                                        QStringLiteral("こたえた"), QStringLiteral("せいかい")});
    m_units->setRowCount(int(units.size()));
    for (std::size_t r = 0; r < units.size(); ++r) {
        const UnitProgress &u = units[r];
        m_units->setItem(int(r), 0, item(practice::unitInfo(u.unit).caption));
        // Three states: mastered, begun (at least one answer), and blank for a unit not yet tried.
        m_units->setItem(int(r), 1,
                         item(u.mastered          ? QStringLiteral("💮 はなまる")
                                  : u.answers > 0 ? QStringLiteral("れんしゅうちゅう")
                                                  : QString()));
        m_units->setItem(int(r), 2, item(QString::number(u.answers)));
        m_units->setItem(int(r), 3, item(QString::number(u.right)));
    }
    m_units->resizeColumnsToContents();
    // Takes the tail as the latest answers, which relies on the history being oldest first. If
    // RecentAnswers were 50, a history of 70 would give entries 20 to 69. A shorter one is taken
    // whole, since stepping back from the end would pass its beginning.
    const std::vector<Answer> recent(
        history.size() > std::size_t(RecentAnswers) ? history.end() - RecentAnswers : history.begin(), history.end());
    const auto counts = mistakeCounts(recent);
    m_mistakes->clear();
    m_mistakes->setColumnCount(2);
    m_mistakes->setHorizontalHeaderLabels({QStringLiteral("まちがい"), QStringLiteral("かいすう")});
    m_mistakes->setRowCount(int(counts.size()));
    for (std::size_t r = 0; r < counts.size(); ++r) {
        m_mistakes->setItem(int(r), 0, item(QString::fromUtf16(practice::mistakeRow(counts[r].kind).caption)));
        m_mistakes->setItem(int(r), 1, item(QString::number(counts[r].count)));
    }
}

// With all set the choice in the box does not matter; otherwise someone must be chosen. False
// means there was nothing to export from or the file could not be written.
bool RecordView::exportCsv(const QString &file, bool all) const
{
    Store *store = m_recorder.store();
    const int i = m_learner->currentIndex();
    if (!store || (!all && i < 0))
        return false;
    const auto answers = all ? store->answers() : store->answers(m_learners[std::size_t(i)].id);
    // QSaveFile writes to a temporary file and puts it in place on commit(), so a failure leaves
    // an existing file as it was. A failed write() makes commit() return false, which is why its
    // own result is not looked at.
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    out.write(answersCsv(answers, m_learners));
    return out.commit();
}

// Has the same conditions as exportCsv(). The report reads the store itself, so it gets a
// learner's id, or nothing for the whole class, and not a list of answers.
bool RecordView::exportPdf(const QString &file, bool all) const
{
    Store *store = m_recorder.store();
    const int i = m_learner->currentIndex();
    if (!store || (!all && i < 0))
        return false;
    QString error;
    return writeReport(file, *store, all ? std::nullopt : std::optional<qint64>(m_learners[std::size_t(i)].id),
                       QDate::currentDate(), &error);
}

} // namespace pv
