// SPDX-License-Identifier: GPL-3.0-or-later
#include "windowlook.h"

#include <QFontMetrics>
#include <QGuiApplication>

namespace pv {

QFont windowFont()
{
    QFont font;
    font.setFamilies({QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("MS PGothic"), QStringLiteral("IPAPGothic"),
                      QStringLiteral("IPAGothic"), QStringLiteral("Noto Sans CJK JP"), QStringLiteral("VL PGothic"),
                      QStringLiteral("TakaoPGothic")});
    font.setPointSize(9);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

QString japaneseFontWarning(const QFont &font)
{
    // Kana and kanji from the window, the settings, the time in words and
    // the worksheets: a font (or fallback) that has these has the rest.
    static const QString sample = QStringLiteral("設定時刻分秒針目盛り表示閉じるもとに戻すじふんはんなまえくみばん");
    const QFontMetrics metrics(font);
    for (const char32_t c : sample.toStdU32String()) {
        if (!metrics.inFontUcs4(c))
            return QStringLiteral("no Japanese font found: the Japanese texts will show as empty boxes; install the "
                                  "Debian package fonts-ipafont-gothic (apt install fonts-ipafont-gothic)");
    }
    return QString();
}

Face windowFace()
{
    Face face = newFace();
    applyStoredClockValues(face.model);
    face.model.setHostColor(WindowColor);
    face.model.setShowHint(true);
    face.font = windowFont();
    return face;
}

Face newFace()
{
    Face face;
    face.font = QGuiApplication::font();
    return face;
}

} // namespace pv
