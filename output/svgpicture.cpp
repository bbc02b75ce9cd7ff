// SPDX-License-Identifier: GPL-3.0-or-later
#include "svgpicture.h"

#include "moduleloader.h"

namespace pv {

// Finds the module's writer by its symbol name and forwards the request to it.
bool writeSvg(const SvgRequest &request, QString *error)
{
    QString why;
    const auto write = reinterpret_cast<WriteSvg>(moduleFunction(QLatin1String(SvgModuleName), WriteSvgSymbol, &why));
    if (!write) {
        if (error)
            *error = QStringLiteral("the SVG module could not be loaded (%1)").arg(why);
        return false;
    }
    // A false from the writer leaves `error` untouched; only a failed load fills it.
    return write(request);
}

} // namespace pv
