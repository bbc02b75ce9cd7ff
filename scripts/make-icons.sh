#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Draws the application icon into data/icons/ with parvolen-render: the
# clock at ten past ten, as SVG and as PNG in the sizes a desktop asks for,
# each PNG scaled smoothly from a drawing at 256 pixels (drawn small, the
# clock's margins and widths would leave a poor dial); the three smallest
# from a bold drawing without numerals. The pictures are kept
# in the tree, so that a build installs them without running what it has
# built; run this when the clock's look changes and commit what it writes
# (tst_icons fails until then).
# Usage: scripts/make-icons.sh
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh "" parvolen-render

# The look the tests pin, so that the tests draw the same pictures.
export QT_QPA_PLATFORM=offscreen QT_FONT_DPI=96 QT_SCALE_FACTOR=1 QT_ENABLE_HIGHDPI_SCALING=0 LANG=C.UTF-8 LC_ALL=C.UTF-8
render=build/render/parvolen-render
args=(--time 10:10 --height 256)
# At 16 to 32 pixels numerals and fine ticks turn to grey mush: the same
# clock, bold, with its two hands and four ticks only, drawn at 256 pixels
# with its face reaching almost to the edge.
small=(--time 10:10 --set Width=256 --set Height=256 --set BoardFontSizeMinute=3
    --set TypeBoardCharacterHour=bchNone --set TypeBoardCharacterHourAssist=bchaHide
    --set TypeBoardCharacterMinute=bcmNone --set TypeDividedColor=dcNo --set TypeBoardScale=bsFour
    --set WidthBorderLine=22 --set WidthScale5Minutes=22 --set WidthScaleNoon=22
    --set WidthHand1Hour=52 --set WidthHand1Minute=38 --set LineWidthHands1=4)
out=data/icons
mkdir -p "$out"
for size in 16 24 32; do
    "$render" "${small[@]}" --png-height "$size" -o "$out/$size.png"
done
for size in 48 64 128 256; do
    "$render" "${args[@]}" --png-height "$size" -o "$out/$size.png"
done
"$render" "${args[@]}" -o "$out/org.parvolen.Parvolen.svg"
echo "make-icons: drew $out/"
