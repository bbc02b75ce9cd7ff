// SPDX-License-Identifier: GPL-3.0-or-later
// The yardstick of the paint benchmark: a minimal antialiased analog clock
// in the manner of Qt's analog clock example, with twelve hour marks, sixty
// minute lines and three hands on a plain background.
#pragma once

#include <QSize>
#include <QTime>

class QPainter;

void paintPeerClock(QPainter &painter, QSize size, QTime time);
