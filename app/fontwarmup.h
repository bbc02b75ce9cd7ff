// SPDX-License-Identifier: GPL-3.0-or-later
// Gets the fonts ready on a worker thread while the main thread connects to
// the display and builds the window, so that the first text drawn, the
// face's numerals, does not wait for them: first fontconfig's configuration
// and font caches, then, once the application exists, Qt's font database
// (both are safe to fill from any thread, and filled once per process).
#pragma once

#include <condition_variable>
#include <mutex>
#include <thread>

namespace pv {

class FontWarmUp
{
public:
    /// Starts the worker on fontconfig; works without an application.
    FontWarmUp();
    /// Joins the worker.
    ~FontWarmUp();

    FontWarmUp(const FontWarmUp &) = delete;
    FontWarmUp &operator=(const FontWarmUp &) = delete;

    /// Lets the worker fill Qt's font database, once the application exists.
    void applicationStarted();
    /// Waits for the worker, leaving out what it has not begun; call before
    /// the application goes.
    void finish();

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_applicationStarted = false;
    bool m_finishing = false;
    std::thread m_worker;
};

} // namespace pv
