// SPDX-License-Identifier: GPL-3.0-or-later
// The main window as the program shows it: the clock's place, size and
// derived values after the first showing, resizing, hints, background, and
// which clicks bring up the settings dialog and how the window keeps it.
#include "clockhistory.h"
#include "forminitialize.h"
#include "formparvolen.h"
#include "propertytext.h"
#include "spinedit.h"
#include "testsupport.h"
#include "windowlook.h"

#include <QAction>
#include <QBackingStore>
#include <QFileDialog>
#include <QMenu>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QToolTip>

#include <cmath>

using namespace pv;
using pv::test::derivedValues;

namespace {

int pdfPages(const QByteArray &pdf)
{
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?![a-zA-Z])"));
    return int(QString::fromLatin1(pdf).count(page));
}

// WCAG 2 relative luminance of an sRGB colour.
double luminance(const QColor &c)
{
    const auto channel = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

double contrast(const QColor &a, const QColor &b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The main window with its settings dialog, hidden, as the program builds
// them.
struct WindowWithSettings
{
    FormParvolen form;
    TFormInitialize dialog{*form.WClock1(), windowFont()};

    WindowWithSettings() { form.setSettingsDialog(&dialog); }
    TWClock *clock() const { return form.WClock1(); }
};

int visibleSettingsWindows()
{
    int n = 0;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowTitle() == QStringLiteral("設定"))
            ++n;
    return n;
}

// The regions of the paint events a widget gets.
class RepaintWatch : public QObject
{
public:
    explicit RepaintWatch(QWidget *widget) { widget->installEventFilter(this); }
    QList<QRegion> regions;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            regions << static_cast<QPaintEvent *>(event)->region();
        return false;
    }
};

} // namespace

class TestMainWindow : public pv::test::Suite
{
    Q_OBJECT

private Q_SLOTS:
    void beforeShowing()
    {
        FormParvolen form;
        TWClock *clock = form.WClock1();
        QCOMPARE(clock->objectName(), QStringLiteral("WClock1"));
        // Stored values applied, no resize rule yet; FormCreate moved it.
        QCOMPARE(clock->geometry(), QRect(10, 2, 530, 530));
        QCOMPARE(clock->Diameter(), 494);
        QCOMPARE(derivedValues(*clock), (QList<int>{3, 3, 6, 15, 25, 15, 3, 29, 19, 3, 40, 20, 12}));
        QCOMPARE(clock->BoardFontColorHour(), clRed);
        QCOMPARE(clock->BoardDividedColor(), clGrayText);
        QCOMPARE(clock->Color(), clWhite);
        QVERIFY(clock->ParentColor());
        QVERIFY(clock->ShowHint());
    }

    void startUp()
    {
        FormParvolen form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        TWClock *clock = form.WClock1();
        QCOMPARE(form.windowTitle(), QStringLiteral("Parvolen"));
        QCOMPARE(form.frameGeometry().size(), QSize(557, 580));
        QCOMPARE(clock->geometry(), QRect(10, 2, 536, 536));
        QCOMPARE(clock->Diameter(), 500);
        QCOMPARE(clock->FaceLeft(), 18.0);
        QCOMPARE(clock->FaceTop(), 18.0);
        QCOMPARE(derivedValues(*clock), (QList<int>{3, 3, 6, 16, 25, 16, 3, 29, 20, 3, 41, 20, 12}));

        // The first pass draws on a white background with D = 500.
        const QImage shot = clock->grab().toImage();
        QCOMPARE(clock->FaceRadius(), 250.0);
        QCOMPARE(clock->ScaleRadius(), 238.0);
        QCOMPARE(shot.pixelColor(2, 2), QColor(Qt::white));
        QCOMPARE(form.grab().toImage().pixelColor(549, 570), QColor(Qt::white));
    }

    // Ctrl+Q closes the window, which ends the program; the same shortcut
    // sits in the context menu.
    void quitShortcut()
    {
        FormParvolen form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        auto *menu = form.findChild<QMenu *>(QStringLiteral("ContextMenu"));
        QVERIFY(menu);
        auto *quit = form.findChild<QAction *>(QStringLiteral("ActionQuit"));
        QVERIFY(quit);
        QVERIFY(menu->actions().contains(quit));
        QCOMPARE(quit->shortcut(), QKeySequence(QStringLiteral("Ctrl+Q")));
        QTest::keyClick(&form, Qt::Key_Q, Qt::ControlModifier);
        QTRY_VERIFY(!form.isVisible());
    }

    // Ctrl+P (and the menu item) asks the print dialog and prints the face
    // on the page it chose; a cancelled dialog prints nothing.
    void printing()
    {
        FormParvolen form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        auto *print = form.findChild<QAction *>(QStringLiteral("ActionPrint"));
        QVERIFY(print);
        QVERIFY(form.findChild<QMenu *>(QStringLiteral("ContextMenu"))->actions().contains(print));
        QCOMPARE(print->text(), QStringLiteral("印刷(&P)…"));
        QCOMPARE(print->shortcut(), QKeySequence(QStringLiteral("Ctrl+P")));

        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("print.pdf"));
        int asked = 0;
        bool accept = false;
        form.setPrintDialogRunner([&](QPrintDialog &dialog) {
            ++asked;
            QPrinter *printer = dialog.printer();
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(file);
            printer->setPageSize(QPageSize(QPageSize::A5));
            return accept;
        });
        QTest::keyClick(&form, Qt::Key_P, Qt::ControlModifier);
        QCOMPARE(asked, 1);
        QVERIFY(!QFile::exists(file));

        accept = true;
        print->trigger();
        QCOMPARE(asked, 2);
        const QByteArray pdf = test::readFile(file);
        QVERIFY(pdf.startsWith("%PDF-"));
        QCOMPARE(pdfPages(pdf), 1);
        QVERIFY2(pdf.contains("/MediaBox [0 0 420"), pdf.left(1500).constData()); // A5
        QVERIFY(!form.findChild<QMessageBox *>(QStringLiteral("FailureMessage")));
    }

    // The picture is the face as shown, in the format the name's suffix
    // asks for.
    void savingAPicture_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("png") << "face.png";
        QTest::newRow("svg") << "face.svg";
        QTest::newRow("pdf") << "face.PDF";
    }

    void savingAPicture()
    {
        QFETCH(QString, name);
        FormParvolen form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        TWClock *clock = form.WClock1();
        clock->setTime1Hour(4);
        clock->setTime1Minute(20);
        auto *save = form.findChild<QAction *>(QStringLiteral("ActionSavePicture"));
        QVERIFY(save);
        QCOMPARE(save->text(), QStringLiteral("画像として保存(&I)…"));

        QTemporaryDir dir;
        const QString file = dir.filePath(name);
        form.setSaveDialogRunner([&](QFileDialog &dialog) {
            [&] {
                QCOMPARE(dialog.acceptMode(), QFileDialog::AcceptSave);
                QCOMPARE(dialog.nameFilters().size(), 3);
                QCOMPARE(dialog.defaultSuffix(), QStringLiteral("png"));
            }();
            return file;
        });
        save->trigger();
        QVERIFY(!form.findChild<QMessageBox *>(QStringLiteral("FailureMessage")));
        const QByteArray bytes = test::readFile(file);
        if (name.endsWith(QLatin1String(".png"))) {
            QImage picture;
            QVERIFY(picture.loadFromData(bytes, "PNG"));
            QCOMPARE(picture, pv::test::render(*clock));
        } else if (name.endsWith(QLatin1String(".svg"))) {
            QVERIFY(bytes.contains("viewBox=\"0 0 536 536\""));
            QVERIFY(bytes.contains(">4</text>"));
        } else {
            QVERIFY(bytes.startsWith("%PDF-"));
            QCOMPARE(pdfPages(bytes), 1);
            QVERIFY(bytes.contains("/MediaBox [0 0 402.000000 402.000000]")); // 536 px at 96 dpi
        }
    }

    // A name of another kind, or a place that cannot be written, is said in
    // a message; a cancelled dialog writes and says nothing.
    void savingFails_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("message");
        QTest::addColumn<QString>("reason"); // the system's words, in the message
        QTest::newRow("jpeg") << "face.jpg" << true << "";
        QTest::newRow("no such folder") << "missing/face.png" << true << "No such file or directory";
        QTest::newRow("a folder in the name's place") << "folder.png" << true << "it is a directory";
        QTest::newRow("cancelled") << "" << false << "";
    }

    void savingFails()
    {
        QFETCH(QString, name);
        QFETCH(bool, message);
        QFETCH(QString, reason);
        FormParvolen form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QTemporaryDir dir;
        const QString file = name.isEmpty() ? QString() : dir.filePath(name);
        if (name == QLatin1String("folder.png"))
            QVERIFY(QDir().mkdir(file));
        const QStringList before = QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries);
        form.setSaveDialogRunner([&](QFileDialog &) { return file; });
        // The headless platform notes that it cannot pass on a size hint.
        if (message && QGuiApplication::platformName() == QStringLiteral("offscreen"))
            QTest::ignoreMessage(QtWarningMsg, "This plugin does not support propagateSizeHints()");
        form.findChild<QAction *>(QStringLiteral("ActionSavePicture"))->trigger();
        auto *box = form.findChild<QMessageBox *>(QStringLiteral("FailureMessage"));
        QCOMPARE(box != nullptr, message);
        if (box) {
            QVERIFY(box->isVisible());
            QVERIFY2(box->text().contains(QFileInfo(file).fileName()), qPrintable(box->text()));
            QVERIFY2(box->text().contains(reason), qPrintable(box->text()));
            box->close();
        }
        QCOMPARE(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), before);
        if (name == QLatin1String("folder.png"))
            QVERIFY(QFileInfo(file).isDir());
    }

    // F1 lists every key in a box that leaves the window usable; F1 again
    // closes it.
    void keysHelp()
    {
        FormParvolen form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        if (QGuiApplication::platformName() == QStringLiteral("offscreen"))
            QTest::ignoreMessage(QtWarningMsg, "This plugin does not support propagateSizeHints()");
        QTest::keyClick(&form, Qt::Key_F1);
        auto *box = form.findChild<QMessageBox *>(QStringLiteral("KeysBox"));
        QVERIFY(box);
        QVERIFY(box->isVisible());
        QVERIFY(!box->isModal());
        for (const char *key :
             {"F11", "N / Space", "1〜9", "Ctrl+J", "Ctrl+R", "S\t", "Ctrl+Z", "A / D\t", "W / X\t", "K\t"})
            QVERIFY2(box->text().contains(QString::fromUtf8(key)), key);
        form.findChild<QAction *>(QStringLiteral("ActionKeys"))->trigger();
        QTRY_VERIFY(!form.findChild<QMessageBox *>(QStringLiteral("KeysBox")));
    }

    void hintsAndFont()
    {
        FormParvolen form;
        QCOMPARE(form.toolTip(),
                 QStringLiteral("クリックすると設定が開きます（Enter キーでも）。右クリックでメニュー。"));
        QCOMPARE(form.WClock1()->toolTip(), QStringLiteral("ダブルクリック　→　設定"));
        QCOMPARE(form.font().families().value(0), QStringLiteral("ＭＳ Ｐゴシック"));
        QCOMPARE(form.font().pointSize(), 9);
        // Some typeface in the list can write the captions.
        const QFontInfo info(form.font());
        QVERIFY2(QFontMetrics(form.font()).inFontUcs4(U'設'), qPrintable(info.family()));
    }

    void resizing_data()
    {
        QTest::addColumn<QSize>("windowSize");
        QTest::addColumn<int>("side");
        QTest::addColumn<int>("diameter");
        QTest::addColumn<int>("minuteFont");
        QTest::newRow("100 taller and wider") << QSize(700, 680) << 636 << 600 << 15;
        // The width caps the side: the outer width less the left margin
        // twice.
        QTest::newRow("100 taller") << QSize(557, 680) << 537 << 501 << 13;
        QTest::newRow("wider only") << QSize(900, 580) << 536 << 500 << 12;
        // 0 for what the minimum window size leaves.
        QTest::newRow("below the minimum") << QSize(10, 10) << 0 << 0 << 2;
    }

    void resizing()
    {
        QFETCH(QSize, windowSize);
        QFETCH(int, side);
        QFETCH(int, diameter);
        QFETCH(int, minuteFont);
        FormParvolen form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        test::resizeOuter(form, windowSize);
        TWClock *clock = form.WClock1();
        if (side == 0) {
            side = form.frameGeometry().height() - FormParvolen::ClockHeightAllowance;
            diameter = side - 36;
        }
        QTRY_COMPARE(clock->size(), QSize(side, side));
        QCOMPARE(clock->pos(), QPoint(10, 2));
        QCOMPARE(clock->Diameter(), diameter);
        QCOMPARE(clock->BoardFontSizeMinute(), minuteFont);
        // Whatever the size, the dial the next pass draws is a real one.
        QVERIFY(clock->faceGeometry().diameter >= 100);
    }

    // A window taller than wide: the clock keeps the window's margin on the
    // right as on the left (of the outer size, as the height rule counts),
    // so the whole face stays in view.
    void faceStaysInTheWindow_data()
    {
        QTest::addColumn<QSize>("windowSize");
        QTest::newRow("300 x 800") << QSize(300, 800);
        QTest::newRow("200 x 600") << QSize(200, 600);
        QTest::newRow("narrow") << QSize(170, 900);
    }

    void faceStaysInTheWindow()
    {
        QFETCH(QSize, windowSize);
        FormParvolen form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        test::resizeOuter(form, windowSize);
        QTRY_COMPARE(form.frameGeometry().size(), windowSize);
        TWClock *clock = form.WClock1();
        // Measured on the outer size, as the height rule is.
        const int side = form.frameGeometry().width() - 2 * clock->x();
        QTRY_COMPARE(clock->size(), QSize(side, side));
        QCOMPARE(clock->pos(), QPoint(10, 2));
        QVERIFY(form.rect().contains(clock->geometry()));
        // The hands meet at the face's centre, inside the window.
        QVERIFY(form.rect().contains(clock->geometry().center()));
        // Taller again than the height rule allows: the height rule holds.
        test::resizeOuter(form, QSize(900, 400));
        QTRY_COMPARE(clock->height(), form.frameGeometry().height() - FormParvolen::ClockHeightAllowance);
    }

    // The settings dialog is made when it is first asked for, once, and
    // kept: a start builds none. Its steps go into the window's history,
    // which took the changes made before it existed.
    void settingsDialogMadeOnFirstOpen()
    {
        FormParvolen form;
        ClockHistory history(*form.WClock1());
        std::unique_ptr<TFormInitialize> dialog;
        int made = 0;
        form.setSettingsFactory([&] {
            ++made;
            dialog = std::make_unique<TFormInitialize>(*form.WClock1(), windowFont(), nullptr, &history);
            return dialog.get();
        });
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QCOMPARE(made, 0);
        history.startGesture();
        form.WClock1()->setTime1Hour(form.WClock1()->Time1Hour() == 5 ? 6 : 5);
        QVERIFY(history.canUndo());
        auto *open = form.findChild<QAction *>(QStringLiteral("ActionSettings"));
        QVERIFY(open);
        open->trigger();
        QCOMPARE(made, 1);
        QTRY_VERIFY(dialog->isVisible());
        QVERIFY(dialog->undoAction()->isEnabled());
        dialog->hide();
        open->trigger();
        QCOMPARE(made, 1);
        QTRY_VERIFY(dialog->isVisible());
        dialog->hide();
    }

    // The window, after a history of changes at other sizes, shows the very
    // pixels the renderer draws for the same clock: both the first pass of a
    // fresh clock and the later passes of one that went through other sizes
    // and densities give one picture.
    void windowLikeRenderer_data()
    {
        QTest::addColumn<QSize>("outer");
        QTest::addColumn<int>("minutes");
        QTest::addColumn<bool>("assists");
        QTest::newRow("700 px, all minutes") << QSize(700, 740) << int(bcmAll) << false;
        QTest::newRow("1280 px, all minutes") << QSize(1280, 1320) << int(bcmAll) << false;
        QTest::newRow("1600 px, all minutes, assists") << QSize(1600, 1640) << int(bcmAll) << true;
        QTest::newRow("1920 x 1080, all minutes") << QSize(1920, 1080) << int(bcmAll) << false;
        QTest::newRow("1036 px, every fifth minute") << QSize(1036, 1076) << int(bcmTwelve) << true;
    }

    void windowLikeRenderer()
    {
        QFETCH(QSize, outer);
        QFETCH(int, minutes);
        QFETCH(bool, assists);

        FormParvolen form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        TWClock *clock = form.WClock1();
        const auto shown
            = [&] { return form.grab().toImage().copy(clock->geometry()).convertToFormat(QImage::Format_RGB32); };
        // A history: other densities, times and sizes, each shown.
        clock->setTypeBoardCharacterMinute(bcmNone);
        test::resizeOuter(form, outer + QSize(37, 41));
        QTRY_COMPARE(form.frameGeometry().size(), outer + QSize(37, 41));
        shown();
        clock->setTypeBoardCharacterMinute(TTypeBoardCharacterMinute(minutes));
        clock->setTypeBoardCharacterHourAssist(assists ? bchaShow : bchaHide);
        clock->setTypeHands2Show(h2sShow);
        clock->setTime1Hour(3);
        shown();
        test::resizeOuter(form, outer);
        QTRY_COMPARE(form.frameGeometry().size(), outer);
        clock->setTime1Hour(10);
        clock->setTime1Minute(8);
        const QImage first = shown();
        QCOMPARE(shown(), first);

        // The renderer's clock: the window's look, the same published values
        // and the same room round the face.
        const auto rendered = [&] {
            Face drawn = windowFace();
            drawn.setHeightAsOnScreen(clock->height());
            for (const QMetaProperty &property : publishedProperties())
                [&] { QVERIFY(property.writeOnGadget(&drawn.model, clock->property(property.name()))); }();
            drawn.inset = clock->faceInset();
            drawn.model.setWidth(clock->width());
            drawn.model.setHeight(clock->height());
            [&] { QCOMPARE(pv::test::derivedValues(drawn.model), pv::test::derivedValues(*clock)); }();
            return pv::test::render(drawn);
        };
        QCOMPARE(rendered().size(), first.size());
        QCOMPARE(rendered(), first);

        // Moving hands, as keys and drags move them: each change repaints
        // only where the hands were and are, and what the window then
        // holds in its backing store is what the renderer draws.
        RepaintWatch watch(clock);
        const auto onScreen = [&] {
            QPaintDevice *store = form.backingStore()->paintDevice();
            if (!store || store->devType() != QInternal::Image)
                return QImage();
            return static_cast<QImage *>(store)
                ->copy(QRect(clock->mapTo(&form, QPoint()), clock->size()))
                .convertToFormat(QImage::Format_RGB32);
        };
        QCoreApplication::processEvents();
        QCOMPARE(onScreen(), first);
        clock->setFocus();
        QCoreApplication::processEvents();
        const QList<std::pair<HandSet, qint64>> steps{
            {HandSet::One, 60},       {HandSet::One, 60},      {HandSet::One, 3600}, {HandSet::One, -5 * 60},
            {HandSet::One, 7 * 3600}, {HandSet::Two, 25 * 60}, {HandSet::One, 1}};
        QImage previous = first;
        for (const auto &[set, seconds] : steps) {
            watch.regions.clear();
            clock->turnHands(set, seconds);
            // A turn too small to move a pixel repaints nothing.
            const QImage expected = rendered();
            if (expected != previous)
                QTRY_VERIFY(!watch.regions.isEmpty());
            QCoreApplication::processEvents();
            for (const QRegion &region : watch.regions)
                QVERIFY(!(QRegion(clock->rect()) - region).isEmpty());
            QCOMPARE(onScreen(), expected);
            previous = expected;
        }
        watch.regions.clear();
        QTest::keyClick(clock, Qt::Key_Right);
        QTRY_VERIFY(!watch.regions.isEmpty());
        QCoreApplication::processEvents();
        QCOMPARE(onScreen(), rendered());
    }

    // The hour assist numerals on the start-up face: the odd ones in the
    // sectors' colour on the background, the even ones in the background
    // colour on a sector. Both pairs keep at least 3:1, the WCAG minimum for
    // large text and for graphics; the numerals are drawn at 20 pixels and
    // more, large text for a class reading from the back of the room.
    void assistNumeralsKeepTheirContrast()
    {
        FormParvolen form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        TWClock *clock = form.WClock1();
        const QStringList lines = pv::test::trace(*clock);
        const QString sector = resolveColor(clock->BoardDividedColor()).name();
        const QString background = resolveColor(clock->Color()).name();
        const QString assistFont = QStringLiteral(" font=%1,").arg(clock->BoardFontSizeHourAssist());

        // Which colours the pass draws them in and on.
        QStringList assist;
        for (const QString &line : pv::test::linesStartingWith(lines, QStringLiteral("DrawText")))
            if (line.contains(assistFont))
                assist << line;
        QCOMPARE(assist.size(), 12);
        const TColor oddInk = TColor(assist[0].section(u',', -1).toUInt(nullptr, 16));
        const TColor evenInk = TColor(assist[1].section(u',', -1).toUInt(nullptr, 16));
        QCOMPARE(oddInk, clock->BoardDividedColor());
        QCOMPARE(evenInk, clock->Color());
        QVERIFY(pv::test::linesStartingWith(lines, QStringLiteral("Pie"))
                    .first()
                    .endsWith(QStringLiteral("brush=bsSolid,") + colorHex(clock->BoardDividedColor())));

        // And the colours the screen shows: the painted face, inside a
        // sector (between 2 and 3 o'clock, away from any numeral) and on
        // the background between the sectors.
        const QImage face = clock->grab().toImage();
        const QPointF centre(clock->FaceLeft() + clock->Diameter() / 2.0, clock->FaceTop() + clock->Diameter() / 2.0);
        const auto at = [&](double hours, double radius) {
            const double a = hours / 12 * 2 * M_PI;
            return face.pixelColor(
                QPointF(centre.x() + radius * std::sin(a), centre.y() - radius * std::cos(a)).toPoint());
        };
        const double r = clock->Diameter() / 2.0 * 0.3;
        const QColor onSector = at(2.5, r);
        const QColor onBackground = at(1.5, r);
        QCOMPARE(onSector.name(), sector);
        QCOMPARE(onBackground.name(), background);
        const double odd = contrast(resolveColor(oddInk), onBackground);
        const double even = contrast(resolveColor(evenInk), onSector);
        QVERIFY2(odd >= 3.0, qPrintable(QString::number(odd)));
        QVERIFY2(even >= 3.0, qPrintable(QString::number(even)));
    }

    void clicksBringUpTheDialog()
    {
        FormParvolen form;
        QWidget dialog;
        form.setSettingsDialog(&dialog);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        TWClock *clock = form.WClock1();
        QSignalSpy clicks(clock, &TWClock::clicked);

        QTest::mouseClick(clock, Qt::LeftButton, {}, QPoint(100, 100));
        QCOMPARE(clicks.count(), 1);
        QVERIFY2(!dialog.isVisible(), "a single click on the clock opens nothing");

        QTest::mouseDClick(clock, Qt::LeftButton, {}, QPoint(100, 100));
        QVERIFY(dialog.isVisible());
        dialog.hide();

        QTest::mouseClick(&form, Qt::LeftButton, {}, QPoint(552, 300)); // beside the clock
        QVERIFY(dialog.isVisible());
        dialog.hide();
        QTest::mouseDClick(&form, Qt::LeftButton, {}, QPoint(552, 300));
        QVERIFY(dialog.isVisible());
        dialog.hide();

        QTest::keyClick(&form, Qt::Key_Return); // the keyboard's way in
        QVERIFY(dialog.isVisible());
    }

    void openedByMainWindow_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("opens");

        QTest::newRow("click on the window") << QStringLiteral("window click") << true;
        QTest::newRow("double-click on the window") << QStringLiteral("window double-click") << true;
        QTest::newRow("double-click on the clock") << QStringLiteral("clock double-click") << true;
        QTest::newRow("click on the clock") << QStringLiteral("clock click") << false;
    }

    void openedByMainWindow()
    {
        QFETCH(QString, how);
        QFETCH(bool, opens);

        WindowWithSettings w;
        w.form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w.form));
        QVERIFY(!w.dialog.isVisible());
        // Below the clock: the window's free area.
        const QPoint free(100, w.form.height() - 10);
        QVERIFY(!w.clock()->geometry().contains(free));
        const QPoint onClock = w.clock()->rect().center();

        // A double-click alone, without the clicks that lead up to it.
        const auto doubleClick = [](QWidget *target, QPoint pos) {
            QMouseEvent press(QEvent::MouseButtonDblClick, pos, target->mapToGlobal(pos), Qt::LeftButton,
                              Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(target, &press);
        };
        if (how == QStringLiteral("window click"))
            QTest::mouseClick(&w.form, Qt::LeftButton, {}, free);
        else if (how == QStringLiteral("window double-click"))
            doubleClick(&w.form, free);
        else if (how == QStringLiteral("clock double-click"))
            doubleClick(w.clock(), onClock);
        else
            QTest::mouseClick(w.clock(), Qt::LeftButton, {}, onClock);

        QCOMPARE(w.dialog.isVisible(), opens);
        QCOMPARE(visibleSettingsWindows(), opens ? 1 : 0);
        // Shown without blocking: the main window still takes input.
        QVERIFY(!w.dialog.isModal());
    }

    void openingTwiceKeepsOneDialog()
    {
        WindowWithSettings w;
        w.form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w.form));
        const QPoint free(100, w.form.height() - 10);
        QTest::mouseClick(&w.form, Qt::LeftButton, {}, free);
        QVERIFY(QTest::qWaitForWindowActive(&w.dialog));
        const QPoint placed = w.dialog.pos();

        w.form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w.form));
        // The headless platform cannot restack windows and says so.
        if (QGuiApplication::platformName() == QStringLiteral("offscreen"))
            QTest::ignoreMessage(QtWarningMsg, "This plugin does not support raise()");
        QTest::mouseClick(&w.form, Qt::LeftButton, {}, free);
        QVERIFY(QTest::qWaitForWindowActive(&w.dialog));
        QCOMPARE(visibleSettingsWindows(), 1);
        QCOMPARE(w.dialog.pos(), placed);
    }

    // The window's resize rule recomputes the clock's font sizes; the
    // settings dialog's boxes show the new ones.
    void resizeReachesTheSettings()
    {
        WindowWithSettings w;
        w.form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w.form));
        const auto box = [&](const char *name) { return w.dialog.findChild<SpinEdit *>(QLatin1String(name)); };
        auto *hourSize = box("SpinEditFontSizeHour");
        auto *minuteSize = box("SpinEditFontSizeMinute");
        const QString before = hourSize->text();
        w.form.resize(w.form.width() + 300, w.form.height() + 300);
        QTRY_VERIFY(w.clock()->BoardFontSizeHour() != before.toInt());
        QCOMPARE(hourSize->text(), QString::number(w.clock()->BoardFontSizeHour()));
        QCOMPARE(minuteSize->text(), QString::number(w.clock()->BoardFontSizeMinute()));
        QCOMPARE(box("SpinEditFontSizeHourAssist")->text(), QString::number(w.clock()->BoardFontSizeHourAssist()));
    }

    // The main window's hints show while the settings dialog is the active
    // window.
    void hintsWhileTheDialogIsActive()
    {
        WindowWithSettings w;
        w.form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w.form));
        // The headless platform cannot restack windows and says so.
        if (QGuiApplication::platformName() == QStringLiteral("offscreen"))
            QTest::ignoreMessage(QtWarningMsg, "This plugin does not support raise()");
        w.dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&w.dialog));
        QVERIFY(!w.form.isActiveWindow());
        QTest::mouseMove(w.clock(), QPoint(50, 50));
        QTest::mouseMove(w.clock(), QPoint(60, 60));
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), w.clock()->toolTip());
        QToolTip::hideText();
    }
};

PARVOLEN_TEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
