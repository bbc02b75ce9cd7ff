// SPDX-License-Identifier: GPL-3.0-or-later
#include "about.h"

#include "version.h"

#include <QMessageBox>

namespace pv {

QString aboutText()
{
    return QStringLiteral("Parvolen %1\n\n"
                          "時計の よみかたを まなぶ ための、大きな アナログ時計です。\n\n"
                          "ライセンス: GNU General Public License v3.0 以降 (GPL-3.0-or-later)。\n"
                          "この プログラムは 無保証です。")
        .arg(QStringLiteral(PARVOLEN_VERSION));
}

void showAbout(QWidget *parent)
{
    auto *box = new QMessageBox(QMessageBox::Information, QStringLiteral("Parvolen について"), aboutText(),
                                QMessageBox::Ok, parent);
    box->setObjectName(QStringLiteral("AboutBox"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

} // namespace pv
