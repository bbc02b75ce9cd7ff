// SPDX-License-Identifier: GPL-3.0-or-later
// Aids that fade as a child succeeds: after a run of right answers the next
// aid of the fading order goes, and a mistake brings back the one that went
// last.
#pragma once

#include "units.h"

#include <array>
#include <vector>

namespace pv::practice {

class AidFader
{
public:
    /// The order aids go in. The assist numerals go before the sectors they
    /// stand in; the hour numerals and the second hand never go.
    static constexpr std::array<Aid, 3> Order = {Aid::AssistNumerals, Aid::Sectors, Aid::MinuteNumerals};

    /// `enabled` off keeps `start` for good. A run shorter than 1 counts as 1.
    explicit AidFader(Aids start, bool enabled = true, int rightsToFade = 3);

    /// The aids to show for the next question.
    Aids current() const { return m_current; }
    /// Right answers since the last change.
    int run() const { return m_run; }
    bool enabled() const { return m_enabled; }
    int rightsToFade() const { return m_rightsToFade; }

    /// Counts one answer; returns whether current() changed.
    bool record(bool right);

private:
    Aids m_current;
    bool m_enabled;
    int m_rightsToFade;
    int m_run = 0;
    std::vector<Aid> m_gone; // latest last
};

} // namespace pv::practice
