// SPDX-License-Identifier: GPL-3.0-or-later
// The clock as a picture and on paper, as the renderer and the main window
// write it: the format a name asks for, the face placed in a page, and the
// pictures themselves.
#include "clockpicture.h"
#include "clockprint.h"
#include "formparvolen.h"
#include "printing.h"
#include "testsupport.h"

#include <QBuffer>
#include <QPrintDialog>
#include <QPrinter>
#include <QTemporaryDir>

using namespace pv;

namespace {

// The pages of a PDF: its page objects (not the /Pages tree).
int pdfPages(const QByteArray &pdf)
{
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?![a-zA-Z])"));
    return int(QString::fromLatin1(pdf).count(page));
}

// Prints `face` as the main window does, through the printing module, with
// the dialog answered by sending the page to the PDF file `file`.
PrintOutcome printToPdf(Face &face, const QString &file, QPageSize::PageSizeId size = QPageSize::A4,
                        QPageLayout::Orientation orientation = QPageLayout::Portrait, int *dpi = nullptr)
{
    PrintRequest request;
    request.resolution = 96;
    request.paint = [&](QPagedPaintDevice &device) {
        if (dpi)
            *dpi = device.logicalDpiX();
        return paintClockPage(face, device);
    };
    request.runDialog = [&](QPrintDialog &dialog) {
        QPrinter *printer = dialog.printer();
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(file);
        printer->setPageSize(QPageSize(size));
        printer->setPageOrientation(orientation);
        return true;
    };
    QString why;
    const PrintOutcome outcome = printDocument(request, &why);
    if (outcome == PrintOutcome::Unavailable)
        qWarning("printing is not available: %s", qPrintable(why));
    return outcome;
}

} // namespace

class TestPicture : public pv::test::Suite
{
    Q_OBJECT

private Q_SLOTS:
    void formatBySuffix_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("format"); // -1: none
        QTest::newRow("png") << "clock.png" << int(PictureFormat::Png);
        QTest::newRow("upper case") << "CLOCK.PNG" << int(PictureFormat::Png);
        QTest::newRow("svg") << "/tmp/a.b/clock.svg" << int(PictureFormat::Svg);
        QTest::newRow("pdf, mixed case") << "clock.Pdf" << int(PictureFormat::Pdf);
        QTest::newRow("jpeg") << "clock.jpg" << -1;
        QTest::newRow("no suffix") << "png" << -1;
        QTest::newRow("suffix of a folder") << "pictures.png/clock" << -1;
        QTest::newRow("another suffix after") << "clock.png.bak" << -1;
        QTest::newRow("empty") << "" << -1;
    }

    void formatBySuffix()
    {
        QFETCH(QString, name);
        QFETCH(int, format);
        const auto found = pictureFormatOf(name);
        QCOMPARE(found ? int(*found) : -1, format);
    }

    // The face (with its border line) fills the target's shorter side,
    // centred; nothing is drawn outside that square.
    void faceFillsTheTarget_data()
    {
        QTest::addColumn<QRect>("target");
        QTest::newRow("landscape") << QRect(20, 20, 900, 600);
        QTest::newRow("portrait") << QRect(20, 20, 600, 900);
        QTest::newRow("small, off the corner") << QRect(40, 30, 300, 200);
    }

    void faceFillsTheTarget()
    {
        QFETCH(QRect, target);
        FormParvolen form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        TWClock &clock = *form.WClock1();
        // Without minute numerals the shown face is the dial and its border.
        clock.setTypeBoardCharacterMinute(bcmNone);
        const double faceSide = 2 * clock.FaceRadius() + 2 * clock.WidthBorderLine();

        QImage page = clockImage(QSize(target.right() + 40, target.bottom() + 40));
        const QColor untouched(Qt::blue);
        page.fill(untouched);
        QPainter painter(&page);
        Face face = clock.snapshot();
        paintFaceInto(face, painter, target);
        painter.end();

        const int side = std::min(target.width(), target.height());
        const QRect square(target.left() + (target.width() - side) / 2, target.top() + (target.height() - side) / 2,
                           side, side);
        const QPoint centre = square.center();
        QCOMPARE(page.pixelColor(centre), resolveColor(clBtnFace)); // the cap
        // The square is the clock's (white), the rest untouched.
        QCOMPARE(page.pixelColor(square.topLeft() + QPoint(1, 1)), QColor(Qt::white));
        QCOMPARE(page.pixelColor(square.bottomRight() - QPoint(1, 1)), QColor(Qt::white));
        QCOMPARE(page.pixelColor(square.left() - 1, centre.y()), untouched);
        QCOMPARE(page.pixelColor(square.right() + 1, centre.y()), untouched);
        QCOMPARE(page.pixelColor(centre.x(), square.top() - 1), untouched);
        QCOMPARE(page.pixelColor(centre.x(), square.bottom() + 1), untouched);
        // The border line touches the square's sides: its outer edge lies
        // half a line width inside the face square.
        const int inset = int(clock.WidthBorderLine() * side / faceSide);
        QVERIFY(qGray(page.pixel(centre.x(), square.top() + inset)) < 100);
        QVERIFY(qGray(page.pixel(square.left() + inset, centre.y())) < 100);
        QVERIFY(qGray(page.pixel(centre.x(), square.bottom() - inset)) < 100);
    }

    void pngIsOnePass()
    {
        FormParvolen form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        TWClock &clock = *form.WClock1();
        clock.setTime1Hour(4);
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        Face face = clock.snapshot();
        QVERIFY(writeClockPicture(face, PictureFormat::Png, buffer));
        QImage written;
        QVERIFY(written.loadFromData(buffer.data(), "PNG"));
        QCOMPARE(written, pv::test::render(clock));
    }

    void svgAndPdf()
    {
        Face clock = newFace();
        clock.model.setTime1Hour(2);
        QBuffer svg;
        svg.open(QIODevice::WriteOnly);
        QVERIFY(writeClockPicture(clock, PictureFormat::Svg, svg));
        QVERIFY(svg.data().contains("viewBox=\"0 0 212 212\""));
        QVERIFY(svg.data().contains(">12</text>"));
        // The hands' one-pixel outlines and the ticks go out as lines, not
        // as a square per pixel.
        QVERIFY2(svg.data().count("<rect") <= 1, svg.data().constData());
        QVERIFY(svg.data().count("<polyline") >= 60);

        QBuffer pdf;
        pdf.open(QIODevice::WriteOnly);
        QVERIFY(writeClockPicture(clock, PictureFormat::Pdf, pdf));
        QVERIFY(pdf.data().startsWith("%PDF-"));
        QCOMPARE(pdfPages(pdf.data()), 1);
        QVERIFY(pdf.data().contains("/MediaBox [0 0 159.000000 159.000000]"));
    }

    void nothingToWrite_data()
    {
        QTest::addColumn<int>("format");
        QTest::newRow("png") << int(PictureFormat::Png);
        QTest::newRow("svg") << int(PictureFormat::Svg);
        QTest::newRow("pdf") << int(PictureFormat::Pdf);
    }

    void nothingToWrite()
    {
        QFETCH(int, format);
        Face clock = newFace();
        clock.model.setWidth(0);
        clock.model.setHeight(0);
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        QVERIFY(!writeClockPicture(clock, PictureFormat(format), buffer));
    }

    // The printed page read back: every numeral the window writes is on
    // it, whole, inside the page's margin, and the face is as large as the
    // page allows.
    void printedPageHoldsEveryNumeral_data()
    {
        QTest::addColumn<int>("minutes");
        QTest::addColumn<int>("pageSize");
        QTest::addColumn<int>("orientation");
        QTest::addColumn<int>("windowHeight");
        QTest::newRow("every five minutes, A4")
            << int(bcmTwelve) << int(QPageSize::A4) << int(QPageLayout::Portrait) << 580;
        QTest::newRow("every five minutes, A4 across")
            << int(bcmTwelve) << int(QPageSize::A4) << int(QPageLayout::Landscape) << 580;
        QTest::newRow("quarter hours, A5") << int(bcmFour) << int(QPageSize::A5) << int(QPageLayout::Portrait) << 580;
        QTest::newRow("ten minutes, letter, tall window")
            << int(bcmSix) << int(QPageSize::Letter) << int(QPageLayout::Portrait) << 900;
        QTest::newRow("quarter hours, small window")
            << int(bcmFour) << int(QPageSize::A4) << int(QPageLayout::Portrait) << 260;
    }

    void printedPageHoldsEveryNumeral()
    {
        QFETCH(int, minutes);
        QFETCH(int, pageSize);
        QFETCH(int, orientation);
        QFETCH(int, windowHeight);
        if (!pv::test::havePdfToText())
            QSKIP("pdftotext (poppler-utils) is not installed");
        FormParvolen form;
        form.resize(form.width(), windowHeight);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        TWClock &clock = *form.WClock1();
        clock.setTypeBoardCharacterMinute(TTypeBoardCharacterMinute(minutes));
        clock.setTypeBoardCharacterHourAssist(bchaHide);
        const int step = minutes == bcmTwelve ? 5 : minutes == bcmSix ? 10 : 15;
        QStringList expected;
        for (int n = 1; n <= 12; ++n)
            expected << QString::number(n);
        for (int n = 0; n < 60; n += step)
            expected << QString::number(n);
        expected.sort();

        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("print.pdf"));
        Face face = clock.snapshot();
        QCOMPARE(printToPdf(face, file, QPageSize::PageSizeId(pageSize), QPageLayout::Orientation(orientation)),
                 PrintOutcome::Printed);

        const QList<pv::test::PdfPage> pages = pv::test::readPdfWords(file);
        QCOMPARE(pages.size(), 1);
        const pv::test::PdfPage &page = pages.first();
        QStringList found;
        QRectF ink;
        for (const auto &word : page.words) {
            found << word.text;
            ink = ink.united(word.box);
        }
        found.sort();
        QCOMPARE(found, expected);
        const double shorter = std::min(page.size.width(), page.size.height());
        // Inside the page, clear of its edges by a margin.
        const QRectF inside
            = QRectF(QPointF(), page.size).adjusted(0.04 * shorter, 0.04 * shorter, -0.04 * shorter, -0.04 * shorter);
        for (const auto &word : page.words)
            QVERIFY2(inside.contains(word.box), qPrintable(word.text));
        // Centred, and as large as the page allows: the numerals span most of
        // the shorter side.
        QVERIFY2(std::abs(ink.center().x() - page.size.width() / 2) < 0.03 * shorter,
                 qPrintable(QString::number(ink.center().x())));
        QVERIFY2(ink.width() > 0.7 * shorter, qPrintable(QString::number(ink.width())));
        QVERIFY(ink.height() > 0.7 * shorter);
    }

    // Through the printing module, loaded here for the first time: one page
    // at 96 dots per inch; a face of no size prints nothing.
    void printingThroughTheModule()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("print.pdf"));
        Face clock = newFace();
        int dpi = 0;
        QCOMPARE(printToPdf(clock, file, QPageSize::A4, QPageLayout::Portrait, &dpi), PrintOutcome::Printed);
        QCOMPARE(dpi, 96);
        const QByteArray pdf = pv::test::readFile(file);
        QVERIFY(pdf.startsWith("%PDF-"));
        QCOMPARE(pdfPages(pdf), 1);
        QVERIFY2(pdf.contains("/MediaBox [0 0 595"), pdf.left(1500).constData());

        clock.model.setWidth(0);
        clock.model.setHeight(0);
        const QString none = dir.filePath(QStringLiteral("none.pdf"));
        QCOMPARE(printToPdf(clock, none), PrintOutcome::Failed);
        QVERIFY(!QFile::exists(none));
    }
};

PARVOLEN_TEST_MAIN(TestPicture)
#include "tst_picture.moc"
