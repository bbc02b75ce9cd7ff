// SPDX-License-Identifier: GPL-3.0-or-later
#include "qttranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace pv {

QTranslator *installQtTranslations(const QLocale &locale)
{
    const QLocale language = locale.language() == QLocale::C ? QLocale(QLocale::Japanese, QLocale::Japan) : locale;
    // The application object must already exist, since it becomes the parent.
    auto *translator = new QTranslator(QCoreApplication::instance());
    // The search falls back to shorter names, so ja_JP can be met by qtbase_ja.qm.
    if (!translator->load(language, QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))
        || !QCoreApplication::installTranslator(translator)) {
        // Otherwise the unused translator would stay allocated until the application ends.
        delete translator;
        return nullptr;
    }
    return translator;
}

} // namespace pv
