#include "forminitialize.h"
#include "formparvolen.h"

#include <QApplication>

#include <cstdio>

namespace {

// Without a display Qt would abort with a platform-plugin trace; say what is
// wrong in one line instead.
bool haveDisplay()
{
    return qEnvironmentVariableIsSet("QT_QPA_PLATFORM") || qEnvironmentVariableIsSet("DISPLAY")
        || qEnvironmentVariableIsSet("WAYLAND_DISPLAY");
}

} // namespace

int main(int argc, char *argv[])
{
    if (!haveDisplay()) {
        std::fputs(
            "parvolen: no display found (DISPLAY is not set); to draw the clock without one, use parvolen-render\n",
            stderr);
        return 1;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Parvolen"));

    // The main window first (it builds the clock and applies the clock's
    // stored values), then the settings dialog, hidden: it reads the clock
    // and writes in the window's font.
    pv::FormParvolen form;
    pv::TFormInitialize settings(*form.WClock1(), pv::FormParvolen::windowFont());
    form.setSettingsDialog(&settings);
    form.show();
    return app.exec();
}
