// SPDX-License-Identifier: GPL-3.0-or-later
// The benchmark's peer clock alone in a window titled "Peer", so that
// bench/window-frames.sh can measure the frames of a window whose paint is
// minimal: what a frame costs beyond the paint is the toolkit's and the X
// server's, the same for any window.
#include "peerclock.h"

#include <QApplication>
#include <QPainter>
#include <QWidget>

namespace {

class PeerWindow : public QWidget
{
public:
    PeerWindow()
    {
        setWindowTitle(QStringLiteral("Peer"));
        setAttribute(Qt::WA_OpaquePaintEvent);
        resize(557, 580);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        paintPeerClock(painter, size(), QTime(10, 8, 36));
    }
};

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    PeerWindow window;
    window.show();
    return app.exec();
}
