// SPDX-License-Identifier: GPL-3.0-or-later
// The number line of an interval as a widget under the clock: the span
// written over a bracket, under it the parts the lesson counts where the
// interval crosses an o'clock (10分 to 9時, 20分 from it) each over a bracket
// of its own, the line with its hours (正午 and 午前0時 in the band's warm
// colour) and ten-minute marks, the hours labelled under their marks, and
// the start and end times under the two ends, 「つぎの日」 before an end on
// the next day. A span of 0分 has no bar.
//
// Sizes follow the width, never below what a child reads from the back of
// a classroom; at the width of the face the labels are larger than the
// face's minute numerals. Labels that would run into one another are left
// out (their marks stay): the ends first, then 正午 and 午前0時, then the
// hours in order, then the parts.
#pragma once

#include "dialtime.h"
#include "numberline.h"

#include <QColor>
#include <QList>
#include <QRect>
#include <QWidget>

namespace pv {

class NumberLineView : public QWidget
{
    Q_OBJECT

public:
    explicit NumberLineView(QWidget *parent = nullptr);

    /// Smallest pixel sizes of the span and of the other labels.
    static constexpr int MinimumSpanPixelSize = 22;
    static constexpr int MinimumLabelPixelSize = 18;

    /// The interval shown; with `withSeconds` its ends say their seconds.
    void setInterval(const Interval &interval, bool withSeconds = false);
    const Interval &interval() const { return m_interval; }
    const NumberLineLayout &layout() const { return m_layout; }

    /// Which end the keys move, underlined: hand set One the end, Two the start.
    void setKeyedSet(HandSet set);
    HandSet keyedSet() const { return m_keyedSet; }

    /// One text as drawn at the present width.
    struct Label
    {
        enum Kind : quint8 { Span, Start, End, Hour, Noon, Midnight, Part };
        Kind kind;
        QString text;
        QRect box;
    };
    /// The texts the widget draws at its present width, in drawing order.
    QList<Label> labels() const;
    /// The line's two ends in pixels, start left of end.
    int startX() const;
    int endX() const;

    int spanPixelSize() const;
    int labelPixelSize() const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    /// The height for the present width changed (the seconds came or went).
    void heightChanged();

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // Rows from the top at a given width.
    struct Rows
    {
        int span; // top of the span text
        int bracket; // the bracket's top line
        int parts; // top of the parts' amounts
        int partBracket; // the parts' brackets' top line
        int line; // the number line
        int hours; // top of the hour labels
        int ends; // top of the start and end labels
        bool endsStacked; // the end's label under the start's
        int height;
    };
    Rows rows(int width) const;
    QFont spanFont(int width) const;
    QFont labelFont(int width) const;
    int spanPixelSizeAt(int width) const;
    int labelPixelSizeAt(int width) const;
    int xAt(double position) const;
    QString startText() const;
    QString endText() const;
    bool endsStacked(int width) const;
    void updateAccessibleText();

    Interval m_interval;
    NumberLineLayout m_layout;
    HandSet m_keyedSet = HandSet::One;
    bool m_withSeconds = false;
};

} // namespace pv
