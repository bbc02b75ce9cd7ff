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
        std::fputs("parvolen: no display found (DISPLAY is not set); to draw the clock without one, use parvolen-render\n",
                   stderr);
        return 1;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Parvolen"));

    pv::FormParvolen form;
    form.show();
    return app.exec();
}
