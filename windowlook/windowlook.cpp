// SPDX-License-Identifier: GPL-3.0-or-later
#include "windowlook.h"

#include "twclock.h"

#include <QFontMetrics>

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

void applyStoredClockValues(TWClock &clock)
{
    clock.move(10, 7);
    clock.setWidth(530);
    clock.setHeight(530);
    clock.setToolTip(QStringLiteral("ダブルクリック　→　設定"));
    clock.setBoardFontSizeHour(40);
    clock.setBoardFontSizeHourAssist(20);
    clock.setBoardFontSizeMinute(12);
    clock.setBoardFontColorHour(clRed);
    clock.setBoardDividedColor(clGrayText);
    clock.setHand1HourBorderColor(clBlack);
    clock.setHand2HourBorderColor(clBlack);
    clock.setHand2MinuteBorderColor(clBlack);
    clock.setWidthBorderLine(3);
    clock.setWidthScale1Minutes(3);
    clock.setWidthScale5Minutes(6);
    clock.setWidthScaleNoon(15);
    clock.setWidthHand1Hour(25);
    clock.setWidthHand1Minute(15);
    clock.setWidthHand1Second(3);
    clock.setWidthHand2Hour(29);
    clock.setWidthHand2Minute(19);
    clock.setWidthHand2Second(3);
    clock.setDiameter(494);
}

void setClockHeightOffScreen(TWClock &clock, int height)
{
    clock.applyResizeRule();
    const QSize before = clock.size();
    clock.setHeight(height);
    if (clock.size() != before)
        clock.applyResizeRule();
}

WindowClockHost::WindowClockHost(QWidget *parent)
    : QWidget(parent)
    , m_clock(new TWClock(this))
{
    setFont(windowFont());
    applyStoredClockValues(*m_clock);
}

} // namespace pv
