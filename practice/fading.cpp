// SPDX-License-Identifier: GPL-3.0-or-later
#include "fading.h"

#include <algorithm>

namespace pv::practice {

AidFader::AidFader(Aids start, bool enabled, int rightsToFade)
    : m_current(start)
    , m_enabled(enabled)
    , m_rightsToFade(std::max(1, rightsToFade))
{
}

bool AidFader::record(bool right)
{
    if (!m_enabled)
        return false;
    if (!right) {
        // One mistake ends the run, so with three needed, right, right, wrong, right leaves m_run
        // at 1. With nothing faded yet the aids stay as they are.
        m_run = 0;
        if (m_gone.empty())
            return false;
        m_current |= m_gone.back();
        m_gone.pop_back();
        return true;
    }
    if (++m_run < m_rightsToFade)
        return false;
    // Starts again even when nothing is left to fade, which keeps m_run below m_rightsToFade.
    m_run = 0;
    const auto next = std::find_if(Order.begin(), Order.end(), [&](Aid aid) { return m_current.testFlag(aid); });
    if (next == Order.end())
        return false;
    m_current.setFlag(*next, false);
    m_gone.push_back(*next);
    return true;
}

} // namespace pv::practice
