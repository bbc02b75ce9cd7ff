// The main window as the program shows it: the clock's place, size and
// derived values after the first showing, resizing, hints, background, and
// which clicks bring up the settings dialog.
#include "formparvolen.h"
#include "testsupport.h"

#include <QAction>
#include <QFileDialog>
#include <QMenu>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QSignalSpy>
#include <QTemporaryDir>

using namespace pv;
using pv::test::derivedValues;

namespace {

QByteArray readAll(const QString &file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

int pdfPages(const QByteArray &pdf)
{
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?![a-zA-Z])"));
    return int(QString::fromLatin1(pdf).count(page));
}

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
        const QByteArray pdf = readAll(file);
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
        QCOMPARE(save->text(), QStringLiteral("画像として保存(&S)…"));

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
        const QByteArray bytes = readAll(file);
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
        QTest::newRow("jpeg") << "face.jpg" << true;
        QTest::newRow("no such folder") << "missing/face.png" << true;
        QTest::newRow("cancelled") << "" << false;
    }

    void savingFails()
    {
        QFETCH(QString, name);
        QFETCH(bool, message);
        FormParvolen form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QTemporaryDir dir;
        const QString file = name.isEmpty() ? QString() : dir.filePath(name);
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
            box->close();
        }
        QCOMPARE(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
    }

    void hintsAndFont()
    {
        FormParvolen form;
        QCOMPARE(form.toolTip(), QStringLiteral("ダブルクリックで、設定フォーム表示"));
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
        QTest::newRow("100 taller") << QSize(557, 680) << 636 << 600 << 15;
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
        const QMargins frame(form.geometry().left() - form.frameGeometry().left(),
                             form.geometry().top() - form.frameGeometry().top(),
                             form.frameGeometry().right() - form.geometry().right(),
                             form.frameGeometry().bottom() - form.geometry().bottom());
        form.resize(windowSize.shrunkBy(frame)); // the outer size asked for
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
        pv::test::trace(*clock);
        QVERIFY(clock->Diameter() >= 100);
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
};

PARVOLEN_TEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
