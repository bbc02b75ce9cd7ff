#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Renders a fixed corpus of varied clocks with parvolen-render: for each
# case its property list, its trace and its picture, into OUTDIR. Two runs
# (before and after a change that must keep behaviour) compare with
#   diff -r OUTDIR1 OUTDIR2
# Usage: scripts/render-corpus.sh RENDER OUTDIR [COUNT]
set -euo pipefail
render=$1
out=$2
count=${3:-40}
mkdir -p "$out"
export QT_QPA_PLATFORM=offscreen QT_FONT_DPI=96 QT_SCALE_FACTOR=1 QT_ENABLE_HIGHDPI_SCALING=0 LANG=C.UTF-8 LC_ALL=C.UTF-8

hour=(bchNone bchNoon bchFour bchSix bchAll bchAll)
assist=(bchaHide bchaShow bchaShow)
minute=(bcmNone bcmFour bcmSix bcmTwelve bcmAll)
scale=(bsNone bsNoon bsFour bsTwelve bsAll bsAll)
board=(sbShow sbShow sbShow sbHide)
show2=(h2sShow h2sHide)
sec=(shsShow shsHide)
mins=(shmShow shmShow shmHide)
hrs=(shhShow shhShow shhHide)
divided=(dcYes dcYes dcNo)
shape=(hsRound hsSharp)
brush=(bsSolid bsClear bsHorizontal bsVertical bsFDiagonal bsBDiagonal bsCross bsDiagCross)
over=(ouOk ouNo ouNo)
color=(clRed clBlue clGrayText clBtnFace clWindow 0x00123456 clYellow clBlack)
from=(window window window create)

RANDOM=20261215
for ((i = 0; i < count; i++)); do
    args=(--from "${from[RANDOM % ${#from[@]}]}"
        --set "TypeTypeOverUnder=${over[RANDOM % ${#over[@]}]}"
        --set "Time1Hour=$((RANDOM % 30 - 6))" --set "Time1Minute=$((RANDOM % 70 - 3))"
        --set "Time1Second=$((RANDOM % 70 - 3))"
        --set "Time2Hour=$((RANDOM % 12))" --set "Time2Minute=$((RANDOM % 60))" --set "Time2Second=$((RANDOM % 60))"
        --set "TypeBoardCharacterHour=${hour[RANDOM % ${#hour[@]}]}" --set "TypeBoardCharacterHourAssist=${assist[RANDOM % ${#assist[@]}]}"
        --set "TypeBoardCharacterMinute=${minute[RANDOM % ${#minute[@]}]}" --set "TypeBoardScale=${scale[RANDOM % ${#scale[@]}]}"
        --set "TypeShowBoard=${board[RANDOM % ${#board[@]}]}" --set "TypeHands2Show=${show2[RANDOM % ${#show2[@]}]}"
        --set "TypeShowHandSecond=${sec[RANDOM % ${#sec[@]}]}" --set "TypeShowHandMinute=${mins[RANDOM % ${#mins[@]}]}"
        --set "TypeShowHandHour=${hrs[RANDOM % ${#hrs[@]}]}" --set "TypeDividedColor=${divided[RANDOM % ${#divided[@]}]}"
        --set "TypeHandsShape=${shape[RANDOM % ${#shape[@]}]}" --set "TypeHands1BrushStyle=${brush[RANDOM % ${#brush[@]}]}"
        --set "TypeHands2BrushStyle=${brush[RANDOM % ${#brush[@]}]}"
        --set "BoardDividedColor=${color[RANDOM % ${#color[@]}]}" --set "Hand1HourColor=${color[RANDOM % ${#color[@]}]}"
        --set "BoardColor=${color[RANDOM % ${#color[@]}]}" --set "BoardFontColorMinute=${color[RANDOM % ${#color[@]}]}"
        --set "LineWidthHands1=$((RANDOM % 6))" --set "LineWidthHands2=$((RANDOM % 6))")
    case $((i % 4)) in
    0) ;;                                         # the stored size
    1) args+=(--height $((RANDOM % 900))) ;;      # the resize rule
    2) args+=(--set "Width=$((RANDOM % 700 + 1))" --set "Height=$((RANDOM % 700 + 1))"
              --set "WidthBorderLine=$((RANDOM % 20))" --set "BoardFontSizeHour=$((RANDOM % 80))"
              --set "BoardFontSizeMinute=$((RANDOM % 30))" --set "WidthHand1Hour=$((RANDOM % 60))") ;;
    3) args+=(--height $((RANDOM % 300 + 20)) --set "WidthScaleNoon=$((RANDOM % 40))") ;;
    esac
    n=$(printf '%02d' "$i")
    printf '%s\n' "${args[@]}" >"$out/$n.args"
    "$render" "${args[@]}" --props >"$out/$n.props"
    "$render" "${args[@]}" --trace >"$out/$n.trace"
    "$render" "${args[@]}" -o "$out/$n.png" 2>"$out/$n.err" || true
done
# The start-up clock and a new one, as they are.
"$render" --props --trace -o "$out/startup.png" >"$out/startup.txt"
"$render" --from create --props --trace -o "$out/create.png" >"$out/create.txt"
