// SPDX-License-Identifier: GPL-3.0-or-later
#include "worksheet.h"

#include "atomicsave.h"
#include "elapsedband.h"
#include "face.h"
#include "propertytext.h"
#include "readingaids.h"
#include "timewords.h"
#include "windowlook.h"

#include <QDateTime>
#include <QFontMetricsF>
#include <QIODevice>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>
#include <utility>

namespace pv {

namespace {

// ---- planning ---------------------------------------------------------------

// A whole number in 0..n-1 from the generator's 32-bit output, by rejection,
// so that every library draws the same numbers from the same seed.
quint32 uniformBelow(std::mt19937 &generator, quint32 n)
{
    const quint64 range = quint64(std::mt19937::max()) + 1;
    const quint64 limit = range - range % n;
    quint64 x = 0;
    do
        x = generator();
    while (x >= limit);
    return quint32(x % n);
}

void shuffle(QList<DialTime> &times, std::mt19937 &generator)
{
    for (qsizetype i = times.size() - 1; i > 0; --i)
        std::swap(times[i], times[uniformBelow(generator, quint32(i + 1))]);
}

// Minutes between two times of the level.
int levelStep(TimeStep level)
{
    return std::max(1, stepSeconds(level) / 60);
}

// Every time of the level as the sheet writes it, from 1:00 to 12:59.
QList<DialTime> levelTimes(TimeStep level)
{
    const int step = levelStep(level);
    QList<DialTime> times;
    for (int hour = 1; hour <= 12; ++hour)
        for (int minute = 0; minute < 60; minute += step)
            times.append({hour, minute});
    return times;
}

// The amounts of a time exercise's level: whole hours from one to five,
// halves up to three hours, quarters up to two, five and one minutes under
// an hour (the second grade's 何分).
QList<int> levelAmounts(TimeStep level)
{
    const int step = levelStep(level);
    const int most = level == TimeStep::Hour ? 300
        : level == TimeStep::Half            ? 180
        : level == TimeStep::Quarter         ? 120
                                             : 59;
    QList<int> amounts;
    for (int minutes = step; minutes <= most; minutes += step)
        amounts.append(minutes);
    return amounts;
}

int dialMinutes(const DialTime &t)
{
    return (t.hour % 12) * 60 + t.minute;
}

QList<SheetInterval> intervalPool(const WorksheetSpec &spec)
{
    QList<SheetInterval> pool;
    for (const DialTime &start : levelTimes(spec.level))
        for (const int minutes : levelAmounts(spec.level)) {
            const SheetInterval item{start, minutes};
            if (spec.crossing == HourCrossing::Any || item.crossesHour() == (spec.crossing == HourCrossing::Across))
                pool.append(item);
        }
    return pool;
}

// Up to `wanted` items of `candidates` with no time (a start or an end)
// twice among them, taken from the end of the list as far as that goes:
// a search that goes back where a choice leaves too few, within a bound.
QList<qsizetype> distinctTimes(const QList<SheetInterval> &candidates, qsizetype wanted)
{
    QList<qsizetype> chosen;
    QList<int> times;
    int steps = 0;
    constexpr int MaxSteps = 200000;
    const std::function<bool(qsizetype)> choose = [&](qsizetype below) {
        if (chosen.size() == wanted)
            return true;
        for (qsizetype i = below - 1; i >= 0; --i) {
            if (++steps > MaxSteps)
                return false;
            const int start = dialMinutes(candidates[i].start);
            const int end = dialMinutes(candidates[i].end());
            if (times.contains(start) || times.contains(end))
                continue;
            chosen << i;
            times << start << end;
            if (choose(i))
                return true;
            chosen.removeLast();
            times.resize(times.size() - 2);
        }
        return false;
    };
    if (!choose(candidates.size()))
        return {};
    return chosen;
}

// Draws `count` items of the time exercises from `pool`, shuffled, the
// whole pool before any repeats where it can, with no time (a start or an
// end) twice on a page of `perPage` items where the pool has times enough:
// each page the last items of the bag that keep the page's times apart, or
// of the bag and a fresh shuffle of the pool after it; the bag's last
// items as they come where even that cannot.
QList<SheetInterval> drawPages(const QList<SheetInterval> &pool, qsizetype count, qsizetype perPage, quint32 seed)
{
    std::mt19937 generator(seed);
    const auto shuffled = [&] {
        QList<SheetInterval> bag = pool;
        for (qsizetype i = bag.size() - 1; i > 0; --i)
            std::swap(bag[i], bag[uniformBelow(generator, quint32(i + 1))]);
        return bag;
    };
    QList<SheetInterval> planned;
    QList<SheetInterval> bag;
    while (planned.size() < count && !pool.isEmpty()) {
        const qsizetype wanted = std::min(perPage, count - planned.size());
        if (bag.size() < wanted)
            bag = shuffled() + bag;
        QList<qsizetype> page = distinctTimes(bag, wanted);
        if (page.isEmpty()) {
            bag = shuffled() + bag;
            page = distinctTimes(bag, wanted);
        }
        if (page.isEmpty())
            for (qsizetype i = 0; i < wanted; ++i)
                page << bag.size() - 1 - i;
        // Taken from the back, so that the indices stay good.
        QList<qsizetype> order = page;
        std::sort(order.begin(), order.end(), std::greater<>());
        for (const qsizetype i : page)
            planned << bag[i];
        for (const qsizetype i : order)
            bag.removeAt(i);
    }
    return planned;
}

bool fail(QString *error, const QString &why)
{
    if (error)
        *error = why;
    return false;
}

// ---- page layout ------------------------------------------------------------

// The writer works at 96 dots per inch: the canvas turns font sizes in points
// into pixels at the device's resolution, and the resize rule sizes the
// numerals for a 96 dpi screen, so only there do numerals keep their size
// against the dial. Each face is drawn by a clock twice its printed size,
// scaled down, so that pixel-exact lines step in half screen pixels.
constexpr int Dpi = 96;
constexpr qreal FaceScale = 2;
constexpr qreal MarginMm = 12;

constexpr qreal mm(qreal millimetres)
{
    return millimetres * Dpi / 25.4;
}

QFont sheetFont(qreal points, bool bold = false)
{
    QFont font = windowFont();
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

// What the boxes of an elapsed item ask for: hours, minutes or both.
bool asksHours(TimeStep level)
{
    return level != TimeStep::Five && level != TimeStep::Minute;
}
bool asksMinutes(TimeStep level)
{
    return level != TimeStep::Hour;
}

QString exerciseTitle(const WorksheetSpec &spec)
{
    const bool kana = sheetUsesKana(spec);
    switch (spec.exercise) {
    case SheetExercise::Read: return QStringLiteral("とけいを よみましょう");
    case SheetExercise::Draw: break;
    case SheetExercise::Elapsed:
        if (!asksMinutes(spec.level))
            return kana ? QStringLiteral("なんじかん たちましたか") : QStringLiteral("何時間 たちましたか");
        if (asksHours(spec.level))
            return kana ? QStringLiteral("なんじかん なんぷん たちましたか")
                        : QStringLiteral("何時間何分 たちましたか");
        return kana ? QStringLiteral("なんぷん たちましたか") : QStringLiteral("何分 たちましたか");
    case SheetExercise::After: return QStringLiteral("おわりの とけいに はりを かきましょう");
    }
    return QStringLiteral("はりを かきましょう");
}

// The exercise and, for random faces, what times to expect, in the sheet's
// words: its counters in hiragana or in kanji as its boxes have them.
QString sheetTitle(const WorksheetSpec &spec)
{
    const QString exercise = exerciseTitle(spec);
    if (!spec.times.isEmpty())
        return exercise;
    const bool kana = sheetUsesKana(spec);
    switch (spec.level) {
    case TimeStep::Hour: return exercise + (kana ? QStringLiteral("（なんじ）") : QStringLiteral("（何時）"));
    case TimeStep::Half:
        return exercise + (kana ? QStringLiteral("（なんじ・なんじはん）") : QStringLiteral("（何時・何時半）"));
    case TimeStep::Quarter:
        return exercise + (kana ? QStringLiteral("（15ふんごと）") : QStringLiteral("（15分ごと）"));
    case TimeStep::Five: return exercise + (kana ? QStringLiteral("（5ふんごと）") : QStringLiteral("（5分ごと）"));
    case TimeStep::Minute: return exercise + (kana ? QStringLiteral("（1ぷんごと）") : QStringLiteral("（1分ごと）"));
    case TimeStep::Second: break; // no sheet's level
    }
    return exercise;
}

// The amount as the key gives it, from an hour on in minutes too:
// 「1時間20分（80分）」, 「1じかん20ぷん（80ぷん）」.
QString elapsedAnswer(int minutes, bool kana)
{
    if (minutes < 60)
        return sheetAmountText(minutes, kana);
    const QString inMinutes = kana ? QString::number(minutes) + kanaMinuteCounter(minutes)
                                   : durationWords(minutes, DurationForm::Minutes).written;
    return QStringLiteral("%1（%2）").arg(sheetAmountText(minutes, kana), inMinutes);
}

class SheetPainter
{
public:
    SheetPainter(const WorksheetSpec &spec, const Face &source, QPainter &painter, const QSizeF &area)
        : m_spec(spec)
        , p(painter)
        , m_area(area)
    {
        // The source's model and font; the passes start afresh.
        m_face.model = source.model;
        m_face.font = source.font;
        FaceModel &face = m_face.model;
        face.setTime1Second(0);
        // A face shows one time: hand set 2 belongs to the window's second
        // time, which a sheet has no place for.
        face.setTypeHands2Show(h2sHide);
        if (spec.look == SheetLook::Print)
            applyPrintLook(face);
        m_handsShown = {face.TypeShowHandHour(), face.TypeShowHandMinute(), face.TypeShowHandSecond()};
        sizeFace(qRound(faceSide() * FaceScale));
        keepNumeralsLegible();
        // In print, half the assist numerals would be white on the sectors'
        // grey, which a copier loses: the sheet writes them all itself,
        // dark on a light ground.
        if (spec.look == SheetLook::Print && aidShown(face.fields(), Aid::AssistNumerals)) {
            m_assistNumerals = true;
            face.setTypeBoardCharacterHourAssist(bchaHide);
        }
    }

    /// One page of faces: the exercise, or the draw exercise's key.
    void facePage(const QList<DialTime> &times, int firstNumber, const QString &title, bool key)
    {
        showHands(m_spec.exercise == SheetExercise::Read || key);

        header(title, !key);
        const qreal side = faceSide();
        for (qsizetype i = 0; i < times.size(); ++i) {
            const QRectF cell = cellRect(int(i));
            const QRectF face(cell.left() + (cell.width() - side) / 2, cell.top() + labelHeight(), side, side);
            drawFace(times[i], face);
            // The number stands in its own strip above the face, so that
            // no face covers any of its digits.
            p.setFont(sheetFont(m_spec.facesPerPage == 12 ? 9 : 11));
            p.setPen(Qt::black);
            p.drawText(QRectF(cell.left() + mm(1), cell.top(), cell.width() - mm(1), labelHeight()),
                       Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("(%1)").arg(firstNumber + i));
            const QRectF below(cell.left(), face.bottom(), cell.width(), cell.bottom() - face.bottom());
            if (m_spec.exercise == SheetExercise::Read && !key) {
                answerFrame(below, times[i]);
                continue;
            }
            p.setFont(sheetFont(m_spec.facesPerPage == 12 ? 13 : 16));
            p.setPen(Qt::black);
            p.drawText(below, Qt::AlignHCenter | Qt::AlignVCenter, timeText(times[i]));
        }
    }

    /// A time exercise's page: an item a pair of faces, the start on the
    /// left, the end on the right (without hands where it is to be drawn);
    /// twelve faces stand in two columns of pairs.
    void intervalPage(const QList<SheetInterval> &items, int firstNumber, const QString &title, bool key)
    {
        header(title, !key);
        const qreal side = faceSide();
        const bool elapsed = m_spec.exercise == SheetExercise::Elapsed;
        const bool small = m_spec.facesPerPage == 12;
        if (columns() == 4) {
            // A rule between the two columns of pairs.
            p.setPen(QPen(Qt::black, mm(0.2), Qt::DashLine));
            p.drawLine(QPointF(m_area.width() / 2, headerHeight()), QPointF(m_area.width() / 2, m_area.height()));
        }
        for (qsizetype i = 0; i < items.size(); ++i) {
            const SheetInterval &item = items[i];
            for (const bool end : {false, true}) {
                const QRectF cell = cellRect(int(2 * i + (end ? 1 : 0)));
                const QRectF face(cell.left() + (cell.width() - side) / 2, cell.top() + labelHeight(), side, side);
                p.setPen(Qt::black);
                if (!end) {
                    p.setFont(sheetFont(small ? 9 : 11));
                    p.drawText(QRectF(cell.left() + mm(1), cell.top(), cell.width() - mm(1), labelHeight()),
                               Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("(%1)").arg(firstNumber + i));
                }
                showHands(!end || elapsed || key);
                // The key's end face shows the way the hands went from the
                // start, as the window's time mode draws it: a teacher sees
                // at a glance whether a child's answer turned far enough.
                drawFace(end ? item.end() : item.start, face, end && key ? &item : nullptr);
                const QRectF below(cell.left(), face.bottom(), cell.width(), cell.bottom() - face.bottom());
                p.setFont(sheetFont(small ? 13 : 16));
                p.setPen(Qt::black);
                if (end && elapsed && !key) {
                    // おわり and the boxes for the amount, labelled by the
                    // counters the answer takes; on a small sheet on two
                    // lines.
                    QList<BoxPart> parts;
                    if (asksHours(m_spec.level))
                        parts.append({boxSide(), kana() ? QStringLiteral("じかん") : QStringLiteral("時間")});
                    if (asksMinutes(m_spec.level))
                        parts.append({boxSide(), minuteCounter(item.minutes % 60)});
                    if (small) {
                        const QRectF top(below.left(), below.top(), below.width(), below.height() * 0.4);
                        p.drawText(top, Qt::AlignHCenter | Qt::AlignVCenter, QStringLiteral("おわり"));
                        // Narrower, so that two boxes and their counters
                        // keep to the end face's column.
                        p.setFont(sheetFont(11));
                        for (BoxPart &part : parts)
                            part.boxWidth = mm(9);
                        boxes(QRectF(below.left(), top.bottom(), below.width(), below.height() - top.height()), parts,
                              mm(9));
                    } else {
                        parts.prepend({0, QStringLiteral("おわり")});
                        boxes(below, parts);
                    }
                    continue;
                }
                // The caption and what follows it: on a small sheet on a
                // line of its own, under the caption.
                QString caption = QStringLiteral("はじめ");
                QString after;
                if (end && elapsed) {
                    caption = QStringLiteral("おわり");
                    after = elapsedAnswer(item.minutes, kana());
                } else if (end) {
                    caption = QStringLiteral("%1あと").arg(sheetAmountText(item.minutes, kana()));
                    if (key)
                        after = timeText(item.end());
                }
                if (!small) {
                    p.drawText(below, Qt::AlignHCenter | Qt::AlignVCenter,
                               after.isEmpty() ? caption : QStringLiteral("%1　%2").arg(caption, after));
                    continue;
                }
                const QRectF top(below.left(), below.top(), below.width(), below.height() * 0.4);
                p.drawText(top, Qt::AlignHCenter | Qt::AlignVCenter, caption);
                if (!after.isEmpty())
                    p.drawText(QRectF(below.left(), top.bottom(), below.width(), below.height() - top.height()),
                               Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextWordWrap, after);
            }
        }
    }

    /// A key as a numbered list of answers.
    void answerList(const QStringList &answers, int firstNumber, const QString &title)
    {
        header(title, false);
        p.setFont(sheetFont(16));
        p.setPen(Qt::black);
        const qreal line = mm(11);
        for (qsizetype i = 0; i < answers.size(); ++i) {
            const QRectF row(mm(10), headerHeight() + mm(4) + line * qreal(i), m_area.width() - mm(20), line);
            p.drawText(row, Qt::AlignLeft | Qt::AlignVCenter,
                       QStringLiteral("(%1)　%2").arg(firstNumber + i).arg(answers[i]));
        }
    }

private:
    struct HandsShown
    {
        TTypeShowHandHour hour;
        TTypeShowHandMinute minute;
        TTypeShowHandSecond second;
    };

    bool kana() const { return sheetUsesKana(m_spec); }
    // Thirty minutes are 「はん」 where the sheet is about half hours.
    bool half() const { return m_spec.times.isEmpty() && m_spec.level == TimeStep::Half; }
    QString timeText(const DialTime &time) const { return sheetTimeText(time, kana(), half()); }

    // A box to write a number in and the word after it (its counter); a
    // part without a box is a word alone.
    struct BoxPart
    {
        qreal boxWidth; // 0: no box
        QString word;
    };

    qreal boxSide() const { return m_spec.facesPerPage == 12 ? mm(9.5) : mm(12); }

    // The counter after a number of minutes in the sheet's words: 「ふん」
    // or 「ぷん」 as the number is read, 「分」 in kanji.
    QString minuteCounter(int minutes) const { return kana() ? kanaMinuteCounter(minutes) : QStringLiteral("分"); }

    // Boxes to write the numbers of a time in, each followed by its
    // counter: 「□じ □ぷん」 as the face's minutes are read, whole hours
    // 「□じ」.
    void answerFrame(const QRectF &area, const DialTime &time)
    {
        p.setFont(sheetFont(m_spec.facesPerPage == 12 ? 13 : 16));
        QList<BoxPart> parts{{boxSide(), kana() ? QStringLiteral("じ") : QStringLiteral("時")}};
        if (m_spec.times.isEmpty() && m_spec.level == TimeStep::Hour) {
            boxes(area, parts);
            return;
        }
        parts.append({boxSide(), minuteCounter(time.minute)});
        boxes(area, parts);
    }

    // The parts in a row, centred in `area`, in the painter's font.
    void boxes(const QRectF &area, const QList<BoxPart> &parts, qreal box = 0)
    {
        const QFontMetricsF metrics(p.font(), p.device());
        if (box <= 0)
            box = boxSide();
        const qreal gap = mm(1.5);
        qreal width = 0;
        for (const BoxPart &part : parts)
            width += (part.boxWidth > 0 ? part.boxWidth + gap : 0)
                + (part.word.isEmpty() ? 0 : metrics.horizontalAdvance(part.word) + gap);
        qreal x = area.center().x() - width / 2;
        const qreal top = area.top() + (area.height() - box) / 2;
        for (const BoxPart &part : parts) {
            if (part.boxWidth > 0) {
                p.setPen(QPen(Qt::black, mm(0.35)));
                p.setBrush(Qt::NoBrush);
                p.drawRoundedRect(QRectF(x, top, part.boxWidth, box), mm(1), mm(1));
                x += part.boxWidth + gap;
            }
            if (part.word.isEmpty())
                continue;
            const qreal advance = metrics.horizontalAdvance(part.word);
            p.setPen(Qt::black);
            p.drawText(QRectF(x, top, advance + mm(1), box),
                       Qt::AlignLeft | (part.boxWidth > 0 ? Qt::AlignBottom : Qt::AlignVCenter), part.word);
            x += advance + gap;
        }
    }

    // A numeral ring printed smaller than a child can read is left out; the
    // minute numerals, sized for the window's margin, first grow to the
    // least legible size where they are sparse enough to take it.
    void keepNumeralsLegible()
    {
        const qreal scale = faceSide() / m_face.model.Width();
        FaceModel &face = m_face.model;
        const auto printedMm = [&](int points) { return points * 4.0 / 3 * scale * 25.4 / Dpi; };
        const int legible = int(std::ceil(MinSheetNumeralMm / printedMm(1)));
        if (face.BoardFontSizeMinute() < legible) {
            if (face.TypeBoardCharacterMinute() != bcmAll && legible <= face.BoardFontSizeHour())
                face.setBoardFontSizeMinute(quint8(legible));
            else
                face.setTypeBoardCharacterMinute(bcmNone);
        }
        if (face.BoardFontSizeHourAssist() < legible)
            face.setTypeBoardCharacterHourAssist(bchaHide);
        if (face.BoardFontSizeHour() < legible)
            face.setTypeBoardCharacterHour(bchNone);
    }

    // The time exercises keep an item's two faces side by side: twelve
    // faces in two columns of pairs.
    int columns() const
    {
        if (isIntervalExercise(m_spec.exercise))
            return m_spec.facesPerPage == 12 ? 4 : 2;
        return m_spec.facesPerPage == 12 ? 3 : 2;
    }
    int rows() const { return m_spec.facesPerPage / columns(); }
    static qreal headerHeight() { return mm(26); }
    qreal labelHeight() const { return m_spec.facesPerPage == 12 ? mm(5) : mm(6); }
    qreal captionHeight() const
    {
        if (m_spec.facesPerPage == 12 && isIntervalExercise(m_spec.exercise))
            return mm(22); // two lines
        return m_spec.facesPerPage == 12 ? mm(12) : mm(15);
    }

    QRectF cellRect(int index) const
    {
        const qreal width = m_area.width() / columns();
        const qreal height = (m_area.height() - headerHeight()) / rows();
        return {width * (index % columns()), headerHeight() + height * (index / columns()), width, height};
    }

    qreal faceSide() const
    {
        const QRectF cell = cellRect(0);
        return qMin(cell.width() - mm(8), cell.height() - captionHeight() - labelHeight());
    }

    // The rule's margin comes from the minute font size it derived the run
    // before, so it runs until that settles.
    void sizeFace(int side)
    {
        FaceModel &face = m_face.model;
        face.setWidth(side);
        face.setHeight(side);
        for (int run = 0; run < 4; ++run) {
            const quint8 minuteFont = face.BoardFontSizeMinute();
            face.resizeOnScreen();
            if (run > 0 && face.BoardFontSizeMinute() == minuteFont)
                break;
        }
    }

    void showHands(bool hands)
    {
        m_face.model.setTypeShowHandHour(hands ? m_handsShown.hour : shhHide);
        m_face.model.setTypeShowHandMinute(hands ? m_handsShown.minute : shmHide);
        m_face.model.setTypeShowHandSecond(hands ? m_handsShown.second : shsHide);
    }

    // With `band`, the face shows the interval from its start under the
    // numerals and hands.
    void drawFace(const DialTime &time, const QRectF &target, const SheetInterval *band = nullptr)
    {
        m_face.model.setTime1Hour(time.hour);
        m_face.model.setTime1Minute(time.minute);
        if (band) {
            const Interval interval(DayTime(band->start.hour, band->start.minute), qint64(band->minutes) * 60);
            m_face.overBoard = [interval, look = m_bandLook](Canvas &canvas, const FaceGeometry &g) {
                paintElapsed(canvas, g, interval, look);
            };
        }
        p.save();
        p.translate(target.topLeft());
        p.scale(target.width() / m_face.model.Width(), target.height() / m_face.model.Height());
        m_face.paint(p);
        if (m_assistNumerals)
            assistNumerals();
        p.restore();
        if (band)
            m_face.overBoard = {};
    }

    // The hour assist numerals where the face puts them, each black on a
    // white ground just larger than its digits, over the sectors and the
    // gaps between them alike.
    void assistNumerals()
    {
        const FaceModel &model = m_face.model;
        const FaceGeometry g = m_face.geometry();
        const qreal s = model.BoardFontSizeHour();
        const qreal r = qreal(g.scaleRadius) / 8 * 7 - 5 * s / 6;
        QFont font = m_face.font;
        font.setPixelSize(std::max(1, qRound(model.BoardFontSizeHourAssist() * 4.0 / 3)));
        p.setFont(font);
        const QFontMetricsF metrics(font, p.device());
        for (int n = 1; n <= 12; ++n) {
            const qreal angle = (n + 0.5) * Pi / 6;
            const qreal x = qreal(g.cx) + r * std::sin(angle);
            const qreal y = qreal(g.cy) - r * std::cos(angle);
            // The face's own box for the numeral: from a third of the hour
            // numerals' size above the anchor to a whole one below.
            const QRectF cell(x - 23 * s / 24, y - s / 3, 2 * s, 4 * s / 3);
            const QString text = QString::number(n);
            const QSizeF ink(metrics.horizontalAdvance(text), metrics.ascent() * 0.8);
            const QRectF ground(cell.center().x() - ink.width() / 2 - s / 8,
                                cell.center().y() - ink.height() / 2 - s / 8, ink.width() + s / 4,
                                ink.height() + s / 4);
            p.setPen(Qt::NoPen);
            p.setBrush(Qt::white);
            p.drawRoundedRect(ground, s / 8, s / 8);
            p.setPen(Qt::black);
            p.drawText(cell, Qt::AlignCenter, text);
        }
    }

    // The title, and on the children's pages a line of fields to fill in:
    // くみ, ばん, なまえ and ひづけ, each a word and a rule to write on.
    void header(const QString &title, bool nameLine)
    {
        const QRectF band(0, 0, m_area.width(), mm(10));
        p.setPen(Qt::black);
        p.setFont(sheetFont(16, true));
        p.drawText(band, Qt::AlignLeft | Qt::AlignVCenter, title);
        if (nameLine) {
            p.setFont(sheetFont(12));
            const QFontMetricsF metrics(p.font(), p.device());
            const QRectF fields(0, band.bottom() + mm(2), m_area.width(), mm(10));
            // Each field's share of the line: なまえ the most.
            const std::array<std::pair<QString, qreal>, 4> parts{{{QStringLiteral("くみ"), 0.15},
                                                                  {QStringLiteral("ばん"), 0.15},
                                                                  {QStringLiteral("なまえ"), 0.45},
                                                                  {QStringLiteral("ひづけ"), 0.25}}};
            qreal x = fields.left();
            for (const auto &[word, share] : parts) {
                const qreal width = fields.width() * share;
                const qreal wordWidth = metrics.horizontalAdvance(word);
                p.setPen(Qt::black);
                p.drawText(QRectF(x, fields.top(), wordWidth + mm(1), fields.height()),
                           Qt::AlignLeft | Qt::AlignVCenter, word);
                p.setPen(QPen(Qt::black, mm(0.3)));
                p.drawLine(QPointF(x + wordWidth + mm(2), fields.bottom() - mm(1.5)),
                           QPointF(x + width - mm(4), fields.bottom() - mm(1.5)));
                x += width;
            }
        }
        p.setPen(QPen(Qt::black, mm(0.3)));
        p.drawLine(QPointF(0, headerHeight() - mm(2)), QPointF(m_area.width(), headerHeight() - mm(2)));
    }

    const WorksheetSpec &m_spec;
    QPainter &p;
    QSizeF m_area;
    Face m_face;
    HandsShown m_handsShown{};
    ElapsedLook m_bandLook;
    bool m_assistNumerals = false; // written by the sheet, not the face
};

} // namespace

QList<DialTime> planSheetTimes(const WorksheetSpec &spec)
{
    if (!spec.times.isEmpty())
        return spec.times;
    const int count = spec.facesPerPage * spec.pages;
    const QList<DialTime> pool = levelTimes(spec.level);
    std::mt19937 generator(spec.seed);
    QList<DialTime> planned;
    QList<DialTime> bag;
    while (planned.size() < count) {
        if (bag.isEmpty()) {
            bag = pool;
            shuffle(bag, generator);
        }
        planned.append(bag.takeLast());
    }
    return planned;
}

DialTime SheetInterval::end() const
{
    const DialTime t = start.turnedBy(qint64(minutes) * 60);
    return {t.dialHour(), t.minute};
}

bool isIntervalExercise(SheetExercise exercise)
{
    return exercise == SheetExercise::Elapsed || exercise == SheetExercise::After;
}

QList<SheetInterval> planSheetIntervals(const WorksheetSpec &spec)
{
    return drawPages(intervalPool(spec), spec.facesPerPage / 2 * spec.pages, spec.facesPerPage / 2, spec.seed);
}

QString sheetAmountText(int minutes)
{
    return durationWords(minutes).written;
}

QString kanaMinuteCounter(int minutes)
{
    const int n = std::abs(minutes);
    if (n == 0)
        return QStringLiteral("ふん");
    switch (n % 10) {
    case 1:
    case 3:
    case 4:
    case 6:
    case 8:
    case 0: return QStringLiteral("ぷん");
    default: return QStringLiteral("ふん");
    }
}

QString sheetAmountText(int minutes, bool kana)
{
    if (!kana)
        return sheetAmountText(minutes);
    const int hours = minutes / 60;
    const int rest = minutes % 60;
    QString text;
    if (hours > 0)
        text = QStringLiteral("%1じかん").arg(hours);
    if (rest > 0 || hours == 0)
        text += QString::number(rest) + kanaMinuteCounter(rest);
    return text;
}

std::optional<TimeStep> sheetLevelNamed(const QString &name)
{
    const std::optional<TimeStep> step = stepFromId(name);
    for (const SheetLevelInfo &info : SheetLevels)
        if (step == info.step)
            return step;
    return std::nullopt;
}

int sheetPageCount(const WorksheetSpec &spec, qsizetype faceCount)
{
    const int perPage = isIntervalExercise(spec.exercise) ? spec.facesPerPage / 2 : spec.facesPerPage;
    const int facePages = int((faceCount + perPage - 1) / perPage);
    return spec.answerKey ? 2 * facePages : facePages;
}

QString checkWorksheetSpec(const WorksheetSpec &spec)
{
    if (!std::any_of(SheetLevels.begin(), SheetLevels.end(),
                     [&](const SheetLevelInfo &l) { return l.step == spec.level; }))
        return QStringLiteral("a sheet's level is hour, half, quarter, five or minute, not %1").arg(stepId(spec.level));
    if (spec.facesPerPage != 6 && spec.facesPerPage != 12)
        return QStringLiteral("faces per page must be 6 or 12, not %1").arg(spec.facesPerPage);
    if (isIntervalExercise(spec.exercise)) {
        if (!spec.times.isEmpty())
            return QStringLiteral("listed times are for the read and draw exercises");
        if (intervalPool(spec).isEmpty())
            return QStringLiteral("no items of that level keep to that crossing of the hour");
    }
    if (spec.times.isEmpty()) {
        if (spec.pages < 1 || spec.pages > MaxSheetFaces / spec.facesPerPage)
            return QStringLiteral("pages must be 1 to %1, not %2")
                .arg(MaxSheetFaces / spec.facesPerPage)
                .arg(spec.pages);
        return {};
    }
    if (spec.times.size() > MaxSheetFaces)
        return QStringLiteral("at most %1 times, not %2").arg(MaxSheetFaces).arg(spec.times.size());
    for (const DialTime &time : spec.times)
        if (time.hour < 1 || time.hour > 12 || time.minute < 0 || time.minute > 59)
            return QStringLiteral("no such time on a clock face: %1:%2").arg(time.hour).arg(time.minute);
    return {};
}

bool sheetUsesKana(const WorksheetSpec &spec)
{
    switch (spec.words) {
    case SheetWords::Kana: return true;
    case SheetWords::Kanji: return false;
    case SheetWords::ForLevel: break;
    }
    if (!spec.times.isEmpty())
        return false;
    return spec.level == TimeStep::Hour || spec.level == TimeStep::Half || spec.level == TimeStep::Five;
}

QString sheetTimeText(const DialTime &time, bool kana, bool half)
{
    if (kana)
        return kanaWritten({time.hour, time.minute}, false, half);
    return timeWords({time.hour, time.minute}, false, half).written;
}

void applyPrintLook(FaceModel &face)
{
    face.setBoardDividedColor(TColor(0x00C0C0C0));
    face.setHand1HourColor(clBlack);
    face.setHand1MinuteColor(TColor(0x00505050));
    face.setHand1SecondColor(TColor(0x00707070));
    face.setHand1HourBorderColor(clBlack);
    face.setHand1MinuteBorderColor(clBlack);
    face.setBoardFontColorHour(clBlack);
    face.setBoardFontColorMinute(clBlack);
}

QString sheetTimeText(const DialTime &time)
{
    if (time.minute == 0)
        return QStringLiteral("%1時").arg(time.hour);
    return QStringLiteral("%1時%2分").arg(time.hour).arg(time.minute);
}

std::optional<QList<DialTime>> parseSheetTimes(const QString &text, QString *error, QString *badEntry)
{
    // Typed with a Japanese input method, digits and the colon come full
    // width (３：４０); they read as their ASCII twins.
    QString typed = text;
    for (QChar &c : typed) {
        if (c.unicode() >= 0xFF10 && c.unicode() <= 0xFF19)
            c = QChar(u'0' + (c.unicode() - 0xFF10));
        else if (c == QChar(0xFF1A))
            c = u':';
    }
    static const QRegularExpression separators(QStringLiteral("[,、，\\s]+"));
    static const QRegularExpression form(
        QRegularExpression::anchoredPattern(QStringLiteral("([0-9]{1,2}):([0-9]{2})")));
    QList<DialTime> times;
    const QStringList written = text.split(separators, Qt::SkipEmptyParts);
    const QStringList items = typed.split(separators, Qt::SkipEmptyParts);
    for (qsizetype i = 0; i < items.size(); ++i) {
        const QString &item = items[i];
        const QRegularExpressionMatch match = form.match(item);
        const DialTime time{match.hasMatch() ? match.captured(1).toInt() : 0,
                            match.hasMatch() ? match.captured(2).toInt() : 0};
        if (time.hour < 1 || time.hour > 12 || time.minute > 59) {
            fail(error, QStringLiteral("%1 is not a time H:MM with an hour of 1 to 12").arg(quoted(item)));
            if (badEntry)
                *badEntry = written.value(i, item);
            return std::nullopt;
        }
        times.append(time);
    }
    if (times.isEmpty()) {
        fail(error, QStringLiteral("no times given"));
        return std::nullopt;
    }
    if (times.size() > MaxSheetFaces) {
        fail(error, QStringLiteral("at most %1 times, not %2").arg(MaxSheetFaces).arg(times.size()));
        return std::nullopt;
    }
    return times;
}

quint32 seedFromClock()
{
    const quint64 ms = quint64(QDateTime::currentMSecsSinceEpoch());
    return quint32(ms ^ (ms >> 32));
}

bool writeWorksheet(const WorksheetSpec &spec, const Face &source, QIODevice &device, QString *error)
{
    if (const QString why = checkWorksheetSpec(spec); !why.isEmpty())
        return fail(error, why);
    if (!device.isWritable())
        return fail(error, QStringLiteral("the PDF's device is not open for writing"));
    const bool intervals = isIntervalExercise(spec.exercise);
    const QList<DialTime> times = intervals ? QList<DialTime>() : planSheetTimes(spec);
    const QList<SheetInterval> items = intervals ? planSheetIntervals(spec) : QList<SheetInterval>();

    QPdfWriter writer(&device);
    writer.setTitle(sheetTitle(spec));
    writer.setCreator(QStringLiteral("Parvolen"));
    writer.setResolution(Dpi);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(MarginMm, MarginMm, MarginMm, MarginMm), QPageLayout::Millimeter));
    QPainter painter;
    if (!painter.begin(&writer))
        return fail(error, QStringLiteral("cannot start the PDF"));

    SheetPainter sheet(spec, source, painter, writer.pageLayout().paintRectPixels(Dpi).size());
    const qsizetype perPage = intervals ? spec.facesPerPage / 2 : spec.facesPerPage;
    const qsizetype count = intervals ? items.size() : times.size();
    const qsizetype facePages = (count + perPage - 1) / perPage;
    const QString title = sheetTitle(spec);
    const auto pageTitle = [&](qsizetype page, const QString &text) {
        return facePages == 1 ? text : QStringLiteral("%1　%2/%3").arg(text).arg(page + 1).arg(facePages);
    };
    bool first = true;
    const auto nextPage = [&] {
        if (!first)
            writer.newPage();
        first = false;
    };
    for (qsizetype page = 0; page < facePages; ++page) {
        nextPage();
        if (intervals)
            sheet.intervalPage(items.mid(page * perPage, perPage), int(page * perPage + 1), pageTitle(page, title),
                               false);
        else
            sheet.facePage(times.mid(page * perPage, perPage), int(page * perPage + 1), pageTitle(page, title), false);
    }
    if (spec.answerKey) {
        const QString keyTitle = QStringLiteral("こたえ（%1）").arg(title);
        for (qsizetype page = 0; page < facePages; ++page) {
            nextPage();
            const QList<DialTime> pageTimes = times.mid(page * perPage, perPage);
            const int first = int(page * perPage + 1);
            switch (spec.exercise) {
            case SheetExercise::Read: {
                QStringList answers;
                for (const DialTime &time : pageTimes)
                    answers << sheetTimeText(time, sheetUsesKana(spec),
                                             spec.times.isEmpty() && spec.level == TimeStep::Half);
                sheet.answerList(answers, first, pageTitle(page, keyTitle));
                break;
            }
            case SheetExercise::Draw: sheet.facePage(pageTimes, first, pageTitle(page, keyTitle), true); break;
            case SheetExercise::Elapsed:
            case SheetExercise::After:
                sheet.intervalPage(items.mid(page * perPage, perPage), first, pageTitle(page, keyTitle), true);
                break;
            }
        }
    }
    if (!painter.end())
        return fail(error, QStringLiteral("cannot finish the PDF"));
    return true;
}

bool writeWorksheet(const WorksheetSpec &spec, const Face &source, const QString &fileName, QString *error)
{
    // A bad spec leaves the file alone.
    if (const QString why = checkWorksheetSpec(spec); !why.isEmpty())
        return fail(error, why);
    QString why;
    const auto write
        = [&](QIODevice &device, QString *writerWhy) { return writeWorksheet(spec, source, device, writerWhy); };
    if (!saveAtomically(fileName, write, &why))
        return fail(error, QStringLiteral("cannot write %1: %2").arg(quoted(fileName), why));
    return true;
}

} // namespace pv
