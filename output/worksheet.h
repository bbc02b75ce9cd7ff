// SPDX-License-Identifier: GPL-3.0-or-later
// Worksheets: A4 pages of clock faces to read or to draw hands on, drawn
// with the reading aids a given clock has, with an optional answer key.
#pragma once

#include "dialtime.h"
#include "timesteps.h"

#include <QList>
#include <QString>

#include <array>
#include <optional>

class QIODevice;

namespace pv {

struct Face;
class FaceModel;

/// A sheet's level: the step of its random times (whole hours, halves,
/// quarters, fives or any minute), with its caption in the worksheet
/// dialog. Its name on the command line is the step's id.
struct SheetLevelInfo
{
    TimeStep step;
    const char16_t *caption;
};

/// Every level, in order.
inline constexpr std::array<SheetLevelInfo, 5> SheetLevels{{
    {TimeStep::Hour, u"ちょうど（3時）"},
    {TimeStep::Half, u"30分ごと（3時30分）"},
    {TimeStep::Quarter, u"15分ごと（3時45分）"},
    {TimeStep::Five, u"5分ごと（3時25分）"},
    {TimeStep::Minute, u"1分ごと（3時27分）"},
}};

/// The level of that name (a step's id), if the step is a level.
std::optional<TimeStep> sheetLevelNamed(const QString &name);

enum class SheetExercise {
    Read, ///< faces with hands, an answer line under each
    Draw, ///< faces without hands, the time written under each
    Elapsed, ///< two faces (はじめ, おわり) a row: how much time has passed
    After, ///< a start face and an amount; the end face to draw (何分後)
};

/// An item of the time exercises: a start on the face and the minutes from
/// it to the end, less than twelve hours.
struct SheetInterval
{
    DialTime start; ///< hour 1..12, as the sheet writes it
    int minutes = 0;
    /// Hour 1..12, as the sheet writes it.
    DialTime end() const;
    /// A whole hour lies strictly between the start and the end.
    bool crossesHour() const { return start.minute + minutes > 60; }
    friend bool operator==(const SheetInterval &, const SheetInterval &) = default;
};

/// Which items a time exercise takes by the hour they pass.
enum class HourCrossing {
    Any,
    Within, ///< the end within the start's hour or on the next whole hour
    Across, ///< a whole hour passed on the way (8時50分 to 9時20分)
};

/// The words under the faces and in the answer frames.
enum class SheetWords {
    ForLevel, ///< hiragana (3じ40ぷん) for the hour, half and five levels, kanji otherwise
    Kana, ///< 「3じ40ぷん」, 「8じはん」, frames 「□じ □ふん」
    Kanji, ///< 「3時40分」, 「8時半」, frames 「□時 □分」
};

/// The faces' colours.
enum class SheetLook {
    Print, ///< light sectors, dark hands and numerals: clear on a black-and-white copier
    Window, ///< the colours the window's clock has
};

struct WorksheetSpec
{
    TimeStep level = TimeStep::Hour;
    /// When not empty, the faces show these times (hour 1..12, minute
    /// 0..59) in this order and level,
    /// seed and pages are not used.
    QList<DialTime> times;
    SheetExercise exercise = SheetExercise::Read;
    int facesPerPage = 6; ///< 6 (two by three) or 12 (three by four)
    bool answerKey = false;
    quint32 seed = 0;
    int pages = 1; ///< pages of random faces
    HourCrossing crossing = HourCrossing::Any; ///< for the time exercises
    SheetWords words = SheetWords::ForLevel;
    SheetLook look = SheetLook::Print;
};

/// The time exercises take two faces an item, in two columns.
bool isIntervalExercise(SheetExercise exercise);

/// The items of a time exercise: facesPerPage / 2 x pages drawn by a
/// generator seeded with spec.seed from the level's starts and amounts: whole
/// hours 1 to 5 hours, halves and quarters up to 3 and 2 hours, five and one
/// minutes under an hour. No item repeats until all have been used, and no
/// time (a start or an end) shows twice on one page where the level has
/// times enough.
QList<SheetInterval> planSheetIntervals(const WorksheetSpec &spec);

/// 「25分」, 「1時間20分」 as a sheet writes an amount.
QString sheetAmountText(int minutes);
/// The same in the sheet's words: in hiragana the counters follow the
/// sound change of the number before them: 「5ふん」, 「10ぷん」,
/// 「1じかん20ぷん」, 「80ぷん」.
QString sheetAmountText(int minutes, bool kana);
/// The counter after a number of minutes, 「ふん」 or 「ぷん」 as the number
/// is read: ぷん after 1, 3, 4, 6, 8 and 10 (いっぷん, さんぷん, よんぷん,
/// ろっぷん, はっぷん, じゅっぷん) and the tens and hundreds, ふん otherwise.
QString kanaMinuteCounter(int minutes);

/// Whether the sheet writes its words in hiragana.
bool sheetUsesKana(const WorksheetSpec &spec);

/// Numerals printed smaller than this (their character height, in
/// millimetres) are left out of a sheet's faces.
inline constexpr double MinSheetNumeralMm = 2.5;

/// Most faces one sheet takes, listed or random.
inline constexpr int MaxSheetFaces = 240;

/// The times of the faces, in order: the listed ones, or facesPerPage x
/// pages drawn from the level's times by a generator seeded with spec.seed
/// (the same on every machine). A random sheet repeats no time until it has
/// used every time of its level.
QList<DialTime> planSheetTimes(const WorksheetSpec &spec);

/// Pages the PDF has: the face pages, then as many answer-key pages.
/// `faceCount` counts items: times, or intervals for the time exercises.
int sheetPageCount(const WorksheetSpec &spec, qsizetype faceCount);

/// What is wrong with the spec, or an empty string.
QString checkWorksheetSpec(const WorksheetSpec &spec);

/// "3:40" as the sheet writes it: "3時40分"; whole hours "3時".
QString sheetTimeText(const DialTime &time);
/// The same in the sheet's words: 「3じ40ぷん」 in hiragana; with `half`,
/// thirty minutes as 「8じはん」 (「8時半」).
QString sheetTimeText(const DialTime &time, bool kana, bool half);

/// Gives a face the print look: a light grey for the sectors (light enough
/// under the hands), black and dark grey for the hands (the hour hand
/// darkest), black numerals. The sheet writes the assist numerals itself,
/// dark on a light ground, where the face would write some in white.
void applyPrintLook(FaceModel &face);

/// Times as H:MM (hour 1 to 12, two minute digits), separated by commas,
/// Japanese commas or spaces; full-width digits and colons (３：４０) read
/// as ASCII ones. On failure returns nothing, says why in `error` and, when
/// one entry is wrong, gives it as it was typed in `badEntry`.
std::optional<QList<DialTime>> parseSheetTimes(const QString &text, QString *error, QString *badEntry = nullptr);

/// A seed taken from the system clock, for a sheet that need not repeat.
quint32 seedFromClock();

/// Writes the sheet as an A4 PDF onto `device` (open for writing). Every
/// face is drawn by a clock given all the published properties and the font
/// of `source`. False, with `error` set, on a bad spec or a failing device.
bool writeWorksheet(const WorksheetSpec &spec, const Face &source, QIODevice &device, QString *error);

/// The same into `fileName`, which is replaced only once the whole PDF is
/// written.
bool writeWorksheet(const WorksheetSpec &spec, const Face &source, const QString &fileName, QString *error);

} // namespace pv
