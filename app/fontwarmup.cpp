// SPDX-License-Identifier: GPL-3.0-or-later
#include "fontwarmup.h"

#include <QFontDatabase>
#include <QStringList>

#include <fontconfig/fontconfig.h>

namespace pv {

// The worker can start here because m_worker is declared last, after the mutex, condition and
// flags it uses.
FontWarmUp::FontWarmUp()
    : m_worker([this] {
        FcInit();
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return m_applicationStarted || m_finishing; });
        // Finishing wins when both flags are set, so Qt's database is then skipped.
        if (m_finishing)
            return;
        lock.unlock();
        QFontDatabase::families();
    })
{
}

FontWarmUp::~FontWarmUp()
{
    finish();
}

void FontWarmUp::applicationStarted()
{
    {
        const std::lock_guard lock(m_mutex);
        m_applicationStarted = true;
    }
    m_changed.notify_one();
}

void FontWarmUp::finish()
{
    {
        const std::lock_guard lock(m_mutex);
        m_finishing = true;
    }
    m_changed.notify_one();
    // False on a second call, as when the destructor follows an explicit finish().
    if (m_worker.joinable())
        m_worker.join();
}

} // namespace pv
