// SPDX-License-Identifier: GPL-3.0-or-later
// The menu's hints for the aids that bring others with them.
#include "aids.h"

namespace pv::classroom {

QString aidNeeds(Aid aid)
{
    switch (aid) {
    case Aid::AssistNumerals:
        return QStringLiteral(
            "ほじょの数字は 色分けの上に出るので、色分け・[時]の数字ぜんぶ・目もりも いっしょに出します");
    case Aid::Sectors: return QStringLiteral("色分けには [時]の数字ぜんぶと 目もりが いるので、いっしょに出します");
    default: return {};
    }
}

} // namespace pv::classroom
