// SPDX-License-Identifier: GPL-3.0-or-later
// The application icon kept in data/icons/ is the clock as the renderer
// draws it now (scripts/make-icons.sh draws it again when the look changes).
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// What scripts/make-icons.sh passes before the output.
const QStringList IconArgs{QStringLiteral("--time"), QStringLiteral("10:10"), QStringLiteral("--height"),
                           QStringLiteral("256")};

QString keptIcon(const QString &name)
{
    return QStringLiteral(PARVOLEN_ICON_DIR "/") + name;
}

} // namespace

class TestApplicationIcon : public pv::test::Suite
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY2(!qEnvironmentVariable("PARVOLEN_RENDER").isEmpty(), "PARVOLEN_RENDER not set"); }

    // Every size the window carries and the install puts under hicolor;
    // pixels, not bytes, since the PNG encoder may pack them differently.
    void pngMatchesTheClock_data()
    {
        QTest::addColumn<int>("size");
        for (const QString &size : QStringLiteral(PARVOLEN_ICON_SIZES).split(QLatin1Char(' ')))
            QTest::newRow(qPrintable(size)) << size.toInt();
    }
    void pngMatchesTheClock()
    {
        QFETCH(int, size);
        const QImage kept(keptIcon(QStringLiteral("%1.png").arg(size)));
        QVERIFY2(!kept.isNull(), "no icon of this size in data/icons; run scripts/make-icons.sh");
        QCOMPARE(kept.size(), QSize(size, size));

        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString drawn = dir.filePath(QStringLiteral("icon.png"));
        const pv::test::RenderRun r
            = pv::test::runRenderer(IconArgs + QStringList{"--png-height", QString::number(size), "-o", drawn});
        QVERIFY2(r.exitCode == 0, qPrintable(r.err));
        const QImage fresh(drawn);
        QVERIFY(!fresh.isNull());
        QVERIFY2(kept.convertToFormat(QImage::Format_ARGB32) == fresh.convertToFormat(QImage::Format_ARGB32),
                 "data/icons differs from the clock drawn now; run scripts/make-icons.sh");
    }

    void svgMatchesTheClock()
    {
        QFile kept(keptIcon(QStringLiteral("org.parvolen.Parvolen.svg")));
        QVERIFY2(kept.open(QIODevice::ReadOnly), "no scalable icon in data/icons; run scripts/make-icons.sh");

        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString drawn = dir.filePath(QStringLiteral("icon.svg"));
        const pv::test::RenderRun r = pv::test::runRenderer(IconArgs + QStringList{"-o", drawn});
        QVERIFY2(r.exitCode == 0, qPrintable(r.err));
        QFile fresh(drawn);
        QVERIFY(fresh.open(QIODevice::ReadOnly));
        QVERIFY2(kept.readAll() == fresh.readAll(),
                 "data/icons differs from the clock drawn now; run scripts/make-icons.sh");
    }
};

PARVOLEN_TEST_MAIN(TestApplicationIcon)
#include "tst_icons.moc"
