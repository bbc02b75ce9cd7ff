// SPDX-License-Identifier: GPL-3.0-or-later
// What the program sets up around its windows: Qt's own texts (the standard
// dialogs, the edit boxes' menus) in the user's language.
#include "qttranslations.h"
#include "testsupport.h"

#include <QColorDialog>
#include <QLocale>
#include <QTranslator>

using namespace pv;

class TestApplication : public pv::test::Suite
{
    Q_OBJECT

private Q_SLOTS:
    // Qt's own texts follow the locale; the C locale (not set) reads Japanese.
    void qtTranslations_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("title");
        QTest::newRow("C") << QLocale::c() << QStringLiteral("色を選択");
        QTest::newRow("POSIX, as the system reports it here") << QLocale::system() << QStringLiteral("色を選択");
        QTest::newRow("German") << QLocale(QLocale::German, QLocale::Germany) << QStringLiteral("Farbauswahl");
    }

    void qtTranslations()
    {
        QFETCH(QLocale, locale);
        QFETCH(QString, title);
        QTranslator *translator = installQtTranslations(locale);
        QVERIFY(translator);
        QColorDialog dialog;
        QCOMPARE(dialog.windowTitle(), title);
        QCoreApplication::removeTranslator(translator);
        delete translator;
        QColorDialog untranslated;
        QCOMPARE(untranslated.windowTitle(), QStringLiteral("Select Color"));
    }
};

PARVOLEN_TEST_MAIN(TestApplication)
#include "tst_application.moc"
