// SPDX-License-Identifier: GPL-3.0-or-later
#include "exportcsv.h"

#include "mistakes.h"
#include "readingaids.h"

#include <QTimeZone>

#include <map>

namespace pv::progress {

// Writes answers as CSV text and reads such text back. answersCsv() sends the header and the rows
// through one helper, which passes each field to csvField() and adds the line end; parseCsv()
// undoes the quoting character by character. csvField() puts the apostrophe in first and then
// decides on quotes, so =1,2 becomes '=1,2 inside quotes. parseCsv() leaves that apostrophe in the
// field.
QString csvField(const QString &text)
{
    QString field = text;
    if (!field.isEmpty() && QStringLiteral("=+-@").contains(field.front()))
        field.prepend(QLatin1Char('\''));
    const bool quote = field.contains(QLatin1Char(',')) || field.contains(QLatin1Char('"'))
        || field.contains(QLatin1Char('\n')) || field.contains(QLatin1Char('\r')) || field.startsWith(QLatin1Char(' '))
        || field.endsWith(QLatin1Char(' ')) || field.startsWith(QLatin1Char('\t'));
    if (!quote)
        return field;
    field.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + field + QLatin1Char('"');
}

std::vector<QStringList> parseCsv(const QString &input)
{
    QStringView text(input);
    if (text.startsWith(QChar(0xfeff)))
        text = text.mid(1);
    std::vector<QStringList> rows;
    QStringList row;
    QString field;
    bool quoted = false;
    // Tells whether the current row has begun. A line end clears it, so text ending in CRLF gets
    // no extra row, while a last row without a line end is still added after the loop.
    bool any = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        any = true;
        if (quoted) {
            if (c == QLatin1Char('"')) {
                // Inside quotes a doubled quote stands for one quote character and a single one
                // ends the quoted part; commas and line breaks there are plain text.
                if (i + 1 < text.size() && text[i + 1] == QLatin1Char('"')) {
                    field += c;
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                field += c;
            }
        } else if (c == QLatin1Char('"')) {
            quoted = true;
        } else if (c == QLatin1Char(',')) {
            row << field;
            field.clear();
        } else if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            // CRLF is one line end; taken as two, it would add a row with one empty field.
            if (c == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n'))
                ++i;
            row << field;
            field.clear();
            rows.push_back(row);
            row.clear();
            any = false;
        } else {
            field += c;
        }
    }
    if (any) {
        row << field;
        rows.push_back(row);
    }
    return rows;
}

QByteArray answersCsv(const std::vector<Answer> &answers, const std::vector<Learner> &learners)
{
    // Points into learners, which outlives the map. If an id comes twice, the last learner has it.
    std::map<qint64, const Learner *> byId;
    for (const Learner &l : learners)
        byId[l.id] = &l;
    QString out(QChar(0xfeff));
    const auto line = [&](const QStringList &fields) {
        QStringList quoted;
        for (const QString &f : fields)
            quoted << csvField(f);
        out += quoted.join(QLatin1Char(',')) + QLatin1String("\r\n");
    };
    // The fields of the rows below follow this order, so a new column needs its value at the same
    // place there.
    line({QStringLiteral("名前"), QStringLiteral("組"), QStringLiteral("番"), QStringLiteral("日時"),
          QStringLiteral("単元"), QStringLiteral("問題"), QStringLiteral("時刻"), QStringLiteral("答え"),
          QStringLiteral("正誤"), QStringLiteral("まちがい"), QStringLiteral("まちがいの種類"),
          QStringLiteral("ヒント"), QStringLiteral("秒")});
    for (const Answer &a : answers) {
        const auto it = byId.find(a.learner);
        // An answer whose learner is not in the list keeps its row, with name, class and seat
        // empty.
        const Learner *l = it == byId.end() ? nullptr : it->second;
        QString caption;
        if (const auto kind = practice::mistakeFromId(a.mistake))
            caption = QString::fromUtf16(practice::mistakeRow(*kind).caption);
        line({l ? l->name : QString(), l ? l->className : QString(),
              l && l->seat > 0 ? QString::number(l->seat) : QString(),
              a.at.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), a.unit, a.kind, a.asked, a.given,
              a.right ? QStringLiteral("○") : QStringLiteral("×"), a.mistake, caption, aidsText(aidsFromBits(a.aids)),
              QString::number(a.seconds, 'f', 1)});
    }
    return out.toUtf8();
}

} // namespace pv::progress
