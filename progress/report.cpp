// SPDX-License-Identifier: GPL-3.0-or-later
#include "report.h"

#include "history.h"

#include <QFileInfo>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

namespace pv::progress {

// The share is three times count/of, capped at 1, and moves each channel from pale to deep. For 10
// of 50 it is 0.6, giving red 248, green 194 and blue 141; from 17 of 50 on, the colour stays at
// its deepest.
QColor frequencyColour(int count, int of)
{
    // Also keeps a zero `of` out of the division below.
    if (count <= 0 || of <= 0)
        return QColor(0xff, 0xff, 0xff);
    const double share = std::min(1.0, 3.0 * count / of);
    // From a pale cream to a soft orange.
    const QColor pale(0xff, 0xf3, 0xd6), deep(0xf4, 0xa2, 0x5c);
    // Adding 0.5 before the cut to int rounds to the nearest value, which works because the
    // channels are not negative.
    const auto mix = [&](int a, int b) { return int(a + (b - a) * share + 0.5); };
    return QColor(mix(pale.red(), deep.red()), mix(pale.green(), deep.green()), mix(pale.blue(), deep.blue()));
}

// One strip of label height is kept at the top for the caption and one at the bottom for the
// dates; the bars get what lies between. Empty counts leave just the caption, with 0, and the base
// line. The painter's pen and brush are restored at the end.
void drawRightsChart(QPainter &p, const QRectF &area, const std::vector<int> &counts, const QDate &last)
{
    p.save();
    const QFontMetricsF fm(p.font());
    const double label = fm.height() * 1.4;
    const QRectF bars = area.adjusted(0, label, 0, -label);
    const int most = counts.empty() ? 0 : *std::max_element(counts.begin(), counts.end());
    p.setPen(QColor(0x55, 0x55, 0x55));
    // Raising the bottom edge by the area's height less one label leaves exactly the top strip.
    p.drawText(area.adjusted(0, 0, 0, -area.height() + label), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("1にちごとの せいかい（いちばん おおい日 %1もん）").arg(most));
    p.drawLine(bars.bottomLeft(), bars.bottomRight());
    if (!counts.empty()) {
        const double w = bars.width() / double(counts.size());
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x6f, 0xa8, 0xdc));
        for (std::size_t i = 0; i < counts.size(); ++i) {
            // A day without right answers draws no bar but keeps its slot, so the other days stay
            // in place.
            if (counts[i] <= 0)
                continue;
            // Heights are relative to the best day, which fills the whole bar area: with a best
            // day of 8, a day of 2 reaches a quarter. Charts of different learners therefore do
            // not share a scale.
            const double h = bars.height() * counts[i] / std::max(1, most);
            // Each bar takes 70% of its slot, with 15% free on either side.
            p.drawRect(QRectF(bars.left() + w * double(i) + w * 0.15, bars.bottom() - h, w * 0.7, h));
        }
        p.setPen(QColor(0x55, 0x55, 0x55));
        const QRectF dates(bars.left(), bars.bottom(), bars.width(), label);
        // The first day is counted back from the last one, which is itself included: 28 counts
        // ending on 3/28 start on 3/1.
        p.drawText(dates, Qt::AlignLeft | Qt::AlignVCenter,
                   last.addDays(1 - qint64(counts.size())).toString(QStringLiteral("M/d")));
        p.drawText(dates, Qt::AlignRight | Qt::AlignVCenter, last.toString(QStringLiteral("M/d")));
    }
    p.restore();
}

namespace {

// A table of rows of cells from `top`; the first row a header. Returns
// where it ends. `colour` colours a cell (white for none).
double drawTable(QPainter &p, double left, double top, const std::vector<double> &widths,
                 const std::vector<QStringList> &rows, const std::function<QColor(int, int)> &colour)
{
    // Row height follows the font set on the painter, so the caller must set the font before
    // drawing and use the same factor when it works out how many rows fit.
    const double h = QFontMetricsF(p.font()).height() * 1.5;
    double y = top;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        double x = left;
        // Stops at the shorter of the widths and the row's cells; a short row leaves the rest of
        // its line undrawn.
        for (std::size_t c = 0; c < widths.size() && c < std::size_t(rows[r].size()); ++c) {
            const QRectF cell(x, y, widths[c], h);
            // The header is row 0 and never reaches `colour`, so callbacks can use r - 1 as an
            // index into their data.
            p.fillRect(cell, r == 0 ? QColor(0xee, 0xee, 0xee) : colour(int(r), int(c)));
            p.setPen(QColor(0xbb, 0xbb, 0xbb));
            p.drawRect(cell);
            p.setPen(Qt::black);
            // The text is cut to the cell's width less 0.3 of the row height, which matches the
            // two insets of 0.15.
            p.drawText(cell.adjusted(h * 0.15, 0, -h * 0.15, 0), Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
                       QFontMetricsF(p.font()).elidedText(rows[r][qsizetype(c)], Qt::ElideRight, widths[c] - h * 0.3));
            x += widths[c];
        }
        y += h;
    }
    return y;
}

} // namespace

// The store, the learner and the folder are checked before the PDF writer is created, so a failure
// in those checks leaves an existing file as it was. `error` is set only on failure.
bool writeReport(const QString &file, Store &store, std::optional<qint64> learner, const QDate &today, QString *error)
{
    if (!store.ready()) {
        *error = store.message();
        return false;
    }
    std::optional<Learner> who;
    if (learner) {
        who = store.learner(*learner);
        if (!who) {
            *error = QStringLiteral("no such learner");
            return false;
        }
    }
    if (!QFileInfo(QFileInfo(file).absolutePath()).isWritable()) {
        *error = QStringLiteral("%1 cannot be written").arg(file);
        return false;
    }
    QPdfWriter pdf(file);
    // Page size, resolution and margins must be set before painting begins, since the layout below
    // takes its measures from them.
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setResolution(300);
    pdf.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
    pdf.setTitle(QStringLiteral("Parvolen"));
    pdf.setCreator(QStringLiteral("Parvolen"));
    QPainter p;
    if (!p.begin(&pdf)) {
        *error = QStringLiteral("%1 cannot be written").arg(file);
        return false;
    }
    QFont font;
    font.setFamilies({QStringLiteral("IPAPGothic"), QStringLiteral("IPAGothic")});
    // Size in device pixels inside the margins, about 2130 by 3150 for A4 at 300 dpi. Fonts and
    // positions are fractions of it, so they scale with the resolution.
    const QRectF page(0, 0, pdf.width(), pdf.height());
    font.setPixelSize(int(page.height() / 40));
    p.setFont(font);
    // Measured with the larger heading font and not updated when the font shrinks, so the later
    // gaps are in heading lines too.
    const double line = QFontMetricsF(font).height() * 1.6;
    double y = 0;
    p.drawText(QRectF(0, y, page.width(), line), Qt::AlignLeft | Qt::AlignVCenter,
               who ? QStringLiteral("きろく：%1").arg(who->name) : QStringLiteral("クラスの きろく"));
    p.drawText(QRectF(0, y, page.width(), line), Qt::AlignRight | Qt::AlignVCenter,
               today.toString(QStringLiteral("yyyy/MM/dd")));
    y += line * 1.3;
    font.setPixelSize(int(page.height() / 70));
    p.setFont(font);
    const auto table = practice::mistakeTable();
    std::vector<Answer> chartAnswers;
    if (who) {
        const std::vector<Answer> history = store.answers(who->id);
        chartAnswers = history;
        std::vector<QStringList> rows{{QStringLiteral("たんげん"), QStringLiteral("はなまる"),
                                       QStringLiteral("こたえた"), QStringLiteral("せいかい")}};
        // A unit never answered gets an empty state cell, which tells it from one still being
        // practised.
        for (const UnitProgress &u : unitProgress(history))
            rows.push_back({practice::unitInfo(u.unit).caption,
                            u.mastered      ? QStringLiteral("はなまる")
                                : u.answers ? QStringLiteral("れんしゅうちゅう")
                                            : QString(),
                            QString::number(u.answers), QString::number(u.right)});
        const double w = page.width() / 4;
        y = drawTable(p, 0, y, {w, w, w, w}, rows, [](int, int) { return QColor(Qt::white); }) + line;
        // The units and the chart use the history read above, while the mistakes come from this
        // shorter read.
        const std::vector<Answer> recent = store.answers(who->id, RecentAnswers);
        rows = {{QStringLiteral("さいきん %1もんの まちがい").arg(RecentAnswers), QStringLiteral("かいすう")}};
        const auto counts = mistakeCounts(recent);
        for (const KindCount &k : counts)
            rows.push_back({QString::fromUtf16(practice::mistakeRow(k.kind).caption), QString::number(k.count)});
        if (counts.empty())
            rows.push_back({QStringLiteral("なし"), QString()});
        // The callback shades by count out of RecentAnswers, even if the learner has fewer
        // answers: 5 mistakes give a share of 0.3. The row for no mistakes has no entry in
        // `counts`, so it must stay behind the size check.
        y = drawTable(p, 0, y, {page.width() * 0.75, page.width() * 0.25}, rows,
                      [&](int r, int) {
                          return r - 1 < int(counts.size())
                              ? frequencyColour(counts[std::size_t(r - 1)].count, RecentAnswers)
                              : QColor(Qt::white);
                      })
            + line;
    } else {
        const std::vector<Learner> learners = store.learners();
        chartAnswers = store.answers();
        std::vector<QStringList> rows;
        QStringList header{QStringLiteral("なまえ")};
        for (const practice::MistakeRow &row : table)
            header << QString::fromUtf16(row.caption);
        rows.push_back(header);
        std::vector<std::vector<int>> counts;
        // As many learners as the page holds above the chart.
        const double rowHeight = QFontMetricsF(font).height() * 1.5;
        // The table may reach down to 62% of the page, and one row is taken off for the header:
        // space for 12.4 rows gives 11 learners. At least one learner is shown.
        const int room = std::max(1, int((page.height() * 0.62 - y) / rowHeight) - 1);
        for (std::size_t i = 0; i < learners.size() && int(i) < room; ++i) {
            QStringList row{learners[i].name};
            // One slot for each kind in the table, in column order, so kinds without mistakes keep
            // their column.
            std::vector<int> n(table.size(), 0);
            // A kind's position in the table is its column. Every counted kind must be in the
            // table, because a miss would index past the end of `n`.
            for (const KindCount &k : mistakeCounts(store.answers(learners[i].id, RecentAnswers)))
                n[std::size_t(std::find_if(table.begin(), table.end(), [&](const auto &r) { return r.kind == k.kind; })
                              - table.begin())]
                    = k.count;
            for (int c : n)
                row << (c ? QString::number(c) : QString());
            rows.push_back(row);
            // Pushed together with the row, so that entry r - 1 here belongs to table row r.
            counts.push_back(n);
        }
        std::vector<double> widths{page.width() * 0.2};
        for (std::size_t c = 0; c < table.size(); ++c)
            widths.push_back(page.width() * 0.8 / double(table.size()));
        // Column 0 holds the name and stays white; the kinds start at column 1, hence c - 1.
        y = drawTable(p, 0, y, widths, rows,
                      [&](int r, int c) {
                          return c == 0
                              ? QColor(Qt::white)
                              : frequencyColour(counts[std::size_t(r - 1)][std::size_t(c - 1)], RecentAnswers);
                      })
            + line * 0.5;
        if (int(learners.size()) > room) {
            p.drawText(QRectF(0, y, page.width(), line), Qt::AlignLeft | Qt::AlignVCenter,
                       QStringLiteral("ほか %1にん（CSVに ぜんいん あります）").arg(int(learners.size()) - room));
            y += line;
        }
    }
    // The chart starts at 65% of the page, or lower if the content above ends further down. It
    // covers 28 days, today included.
    drawRightsChart(p, QRectF(0, std::max(y, page.height() * 0.65), page.width(), page.height() * 0.3),
                    rightsPerDay(chartAnswers, today, 28), today);
    // Ending the painter finishes the document, so success is reported only after it.
    if (!p.end()) {
        *error = QStringLiteral("%1 cannot be written").arg(file);
        return false;
    }
    return true;
}

} // namespace pv::progress
