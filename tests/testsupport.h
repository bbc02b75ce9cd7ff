// SPDX-License-Identifier: GPL-3.0-or-later
// Shared by the tests of widgets, windows and pictures: a pinned look,
// painting helpers, the renderer and PDFs read back, and a main. What the
// engines' tests need too is in testcore.h.
#pragma once

#include "testcore.h"

#include "clockpicture.h"
#include "paintercanvas.h"
#include "tracecanvas.h"
#include "twclock.h"

#include <QApplication>
#include <QFile>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStyle>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <cmath>
#include <numbers>

namespace pv::test {

/// One paint pass onto the recording surface, from a fresh pen, brush and
/// font; the lines of the trace.
inline QStringList trace(TWClock &clock)
{
    CanvasState state;
    TraceCanvas canvas(state);
    clock.paint(canvas);
    return canvas.lines();
}

/// Hides every hand of both sets, so a pass draws the board and the cap.
inline void hideHands(TWClock &clock)
{
    clock.setTypeShowHandHour(shhHide);
    clock.setTypeShowHandMinute(shmHide);
    clock.setTypeShowHandSecond(shsHide);
    clock.setTypeHands2Show(h2sHide);
}

/// The lines of a trace that start with `prefix` ("Polygon", "DrawText", ...).
inline QStringList linesStartingWith(const QStringList &lines, const QString &prefix)
{
    QStringList out;
    for (const QString &line : lines)
        if (line.startsWith(prefix))
            out << line;
    return out;
}

/// One paint pass through QPainter onto an image of the clock's size, over
/// the clock's background colour, at 96 pixels per inch.
inline QImage render(TWClock &clock)
{
    QImage image = clockImage(clock.size());
    QPainter painter(&image);
    clock.paint(painter);
    return image;
}

/// One pass of a face away from any window onto an image of its size.
inline QImage render(Face &face)
{
    return clockPicture(face);
}

/// The widths and font sizes the resize rule derives, in the rule's order.
template <typename Clock>
inline QList<int> derivedValues(const Clock &c)
{
    return {c.WidthBorderLine(),    c.WidthScale1Minutes(), c.WidthScale5Minutes(), c.WidthScaleNoon(),
            c.WidthHand1Hour(),     c.WidthHand1Minute(),   c.WidthHand1Second(),   c.WidthHand2Hour(),
            c.WidthHand2Minute(),   c.WidthHand2Second(),   c.BoardFontSizeHour(),  c.BoardFontSizeHourAssist(),
            c.BoardFontSizeMinute()};
}

/// What a run of parvolen-render (the build's, named by PARVOLEN_RENDER)
/// left: its exit status (-1 when it crashed or hung), standard output and
/// standard error.
struct RenderRun
{
    int exitCode = -1;
    QString out;
    QString err;
};

/// The renderer run with `args`; `program` in place of the built one (a copy
/// of it elsewhere) when given.
inline RenderRun runRenderer(const QStringList &args, const QString &program = QString())
{
    QProcess p;
    p.start(program.isEmpty() ? qEnvironmentVariable("PARVOLEN_RENDER") : program, args);
    RenderRun r;
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished();
        r.err = QStringLiteral("timed out");
        return r;
    }
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

/// A word of a PDF page as pdftotext (poppler-utils) reads it back: its text
/// and its box in points from the page's top-left corner.
struct PdfWord
{
    QString text;
    QRectF box;
};

struct PdfPage
{
    QSizeF size;
    QList<PdfWord> words;
};

/// The pages of a PDF file read back by pdftotext -bbox; empty when the
/// tool is missing or fails (the caller skips or fails as it sees fit).
inline QList<PdfPage> readPdfWords(const QString &file)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), file, QStringLiteral("-")});
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return {};
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    static const QRegularExpression tag(
        QStringLiteral("<page width=\"([0-9.]+)\" height=\"([0-9.]+)\">|<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" "
                       "xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
    QList<PdfPage> pages;
    for (auto it = tag.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        if (!m.captured(1).isEmpty()) {
            pages.append({QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()), {}});
        } else if (!pages.isEmpty()) {
            const QPointF topLeft(m.captured(3).toDouble(), m.captured(4).toDouble());
            const QPointF bottomRight(m.captured(5).toDouble(), m.captured(6).toDouble());
            QString text = m.captured(7);
            text.replace(QStringLiteral("&lt;"), QStringLiteral("<"))
                .replace(QStringLiteral("&gt;"), QStringLiteral(">"));
            text.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
            pages.last().words.append({text, QRectF(topLeft, bottomRight)});
        }
    }
    return pages;
}

inline bool havePdfToText()
{
    return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty();
}

/// Page `page` (from 1) of a PDF file as pdftoppm (poppler-utils) draws it
/// at `dpi`; a null image when the tool is missing or fails.
inline QImage readPdfPageImage(const QString &file, int page, int dpi)
{
    QTemporaryDir dir;
    const QString prefix = dir.filePath(QStringLiteral("page"));
    QProcess p;
    p.start(QStringLiteral("pdftoppm"),
            {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-f"), QString::number(page),
             QStringLiteral("-l"), QString::number(page), QStringLiteral("-singlefile"), QStringLiteral("-png"), file,
             prefix});
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return {};
    return QImage(prefix + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
}

inline bool havePdfToPpm()
{
    return !QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty();
}

/// Gives a shown window the outer size asked for, frame included.
inline void resizeOuter(QWidget &window, const QSize &outer)
{
    const QRect inside = window.geometry();
    const QRect frame = window.frameGeometry();
    window.resize(outer.shrunkBy(QMargins(inside.left() - frame.left(), inside.top() - frame.top(),
                                          frame.right() - inside.right(), frame.bottom() - inside.bottom())));
}

/// A point on the dial of the clock's present size: `position` in minutes
/// round the face (0 at twelve, 15 at three), `fraction` of the face radius
/// out from the centre, and `across` pixels to the left of that ray as seen
/// from the centre.
inline QPoint dialPoint(const TWClock &clock, double position, double fraction, double across = 0)
{
    const double a = position / 60 * 2 * std::numbers::pi;
    const FaceGeometry face = clock.faceGeometry();
    const double cx = double(face.cx);
    const double cy = double(face.cy);
    const double r = double(face.faceRadius) * fraction;
    return QPointF(cx + r * std::sin(a) - across * std::cos(a), cy - r * std::cos(a) - across * std::sin(a)).toPoint();
}

/// The same look on every machine: Fusion with its own palette, and a font
/// from the packages the project installs.
inline void pinLook()
{
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setPalette(QApplication::style()->standardPalette());
    pinFont();
}

} // namespace pv::test

/// Like QTEST_MAIN, with the look pinned.
#define PARVOLEN_TEST_MAIN(TestClass)                                                                                  \
    int main(int argc, char *argv[])                                                                                   \
    {                                                                                                                  \
        pv::test::PrivateFolders folders;                                                                              \
        QApplication app(argc, argv);                                                                                  \
        pv::test::pinLook();                                                                                           \
        TestClass tc;                                                                                                  \
        return QTest::qExec(&tc, argc, argv);                                                                          \
    }
