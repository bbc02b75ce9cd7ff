// SPDX-License-Identifier: GPL-3.0-or-later
// What a learner's kept answers say for the next round: which mistake
// kinds are still open, and which units are mastered.
#pragma once

#include "mistakes.h"
#include "store.h"

#include <vector>

namespace pv::progress {

/// The mistake kinds still open in `history` (oldest first): a kind opens
/// with a mistake of that kind and closes after two right answers to
/// questions that could have made it (mayMake) since its last mistake.
/// Most recent mistake first.
std::vector<practice::Mistake> openMistakes(const std::vector<Answer> &history);

/// Whether the answer's question is one on which `kind` can be made.
bool mayMake(practice::Mistake kind, const Answer &answer);

/// Right answers in a row needed, with every aid faded, for a unit to be
/// mastered.
inline constexpr int MasteryRun = 10;
/// Whether `history` holds MasteryRun right answers in a row of the unit,
/// with none of the aids that fade (AidFader::Order) shown.
bool mastered(const std::vector<Answer> &history, const QString &unit);

} // namespace pv::progress

namespace pv::progress {

/// How many answers of a learner the mistakes of the grown-up's view and
/// the class table are counted over.
inline constexpr int RecentAnswers = 50;

struct KindCount
{
    practice::Mistake kind;
    int count = 0;
};

/// The mistake kinds of `answers` with how often, in the mistake table's
/// order, those that occurred only.
std::vector<KindCount> mistakeCounts(const std::vector<Answer> &answers);

struct UnitProgress
{
    practice::Unit unit;
    int answers = 0;
    int right = 0;
    bool mastered = false;
};

/// Each unit of the curriculum with the learner's answers to it.
std::vector<UnitProgress> unitProgress(const std::vector<Answer> &history);

/// Right answers on each of the `days` days ending with `last` (local
/// dates), oldest first.
std::vector<int> rightsPerDay(const std::vector<Answer> &answers, const QDate &last, int days);

} // namespace pv::progress

namespace pv::progress {

/// The times of a worksheet aimed at the mistakes of `answers` (a
/// learner's latest, or a class's): `count` times of the unit most of them
/// asked, shared among the mistake kinds in proportion to how often each
/// was made (each at least once while there is room), each time one that
/// invites its kind (timesInviting), none twice. Empty when the answers
/// hold no mistake that a time can invite.
std::vector<DialTime> aimedSheetTimes(const std::vector<Answer> &answers, int count);

/// The unit most of `answers` asked (the first unit when none).
practice::Unit mostAskedUnit(const std::vector<Answer> &answers);

} // namespace pv::progress
