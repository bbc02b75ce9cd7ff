// SPDX-License-Identifier: GPL-3.0-or-later
#include "about.h"

#include "version.h"

#include <QMessageBox>

namespace pv {

// Builds and shows two message boxes: one with the program's name, version and licence, one
// listing the keys and gestures. The text functions only put strings together; the show functions
// create the box on the heap with the given parent as owner, let it delete itself when closed and
// return at once, so no caller keeps a pointer to it.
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

QString keysText()
{
    // Written by hand, not gathered from the actions: a shortcut changed in Classroom has to be
    // changed here too. A tab parts the key from what it does.
    return QStringLiteral("クリック / Enter\t設定を開く\n"
                          "針を ドラッグ\t時刻を あわせる\n"
                          "→ / ←\t1分 すすめる / もどす（Shift: 5分ごと）\n"
                          "↑ / ↓\t1時間 すすめる / もどす\n"
                          "N / Space\tつぎの 時刻\n"
                          "H\t針を かくす / 見せる\n"
                          "1〜9\t読み取りの 手がかりを 見せる / かくす\n"
                          "F11 / Esc\t全画面 / もどる\n"
                          "Ctrl+L\t時刻を 文字で 表示\n"
                          "S\tよみあげる\n"
                          "Ctrl+J\t時こくと時間（はじめと おわりの 時こく）\n"
                          "A / D\t（時こくと時間）はじめを 1分 もどす / すすめる（Shift: 5分ごと）\n"
                          "W / X\t（時こくと時間）はじめを 1時間 すすめる / もどす\n"
                          "K\t（時こくと時間）矢印キーで 動かす針を 切りかえ\n"
                          "Ctrl+R\tれんしゅう\n"
                          "Ctrl+T\t現在の 時刻に あわせる\n"
                          "Ctrl+Z\tもとに もどす\n"
                          "Ctrl+P\t印刷\n"
                          "右クリック / メニューキー\tメニュー\n"
                          "F1\tこの 一覧\n"
                          "Ctrl+Q\t終了");
}

void showKeys(QWidget *parent)
{
    // A box that is already up is found by the object name set below, so both strings must stay
    // the same. The parent is dereferenced here and must not be null.
    if (auto *open = parent->findChild<QMessageBox *>(QStringLiteral("KeysBox"))) {
        open->close();
        return;
    }
    auto *box
        = new QMessageBox(QMessageBox::NoIcon, QStringLiteral("キーと 操作"), keysText(), QMessageBox::Close, parent);
    box->setObjectName(QStringLiteral("KeysBox"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    // Non-modal, so the clock can still be used while the list stays open beside it.
    box->setWindowModality(Qt::NonModal);
    box->setAccessibleName(box->windowTitle());
    box->show();
}

} // namespace pv
