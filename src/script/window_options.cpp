/*
 * Parses the window size and dots-per-inch options, giving nullopt for malformed or out-of-range
 * text.
 */
#include "script/window_options.h"

#include <QStringList>

namespace script {

std::optional<QSize> WindowOptions::ParseSize(const QString& text) {
    const QStringList wh = text.split(u'x');
    bool okW = false, okH = false;
    // A missing part reads as an empty string, so "800" fails on its height instead of indexing
    // past the list.
    const int w = wh.value(0).toInt(&okW), h = wh.value(1).toInt(&okH);
    if (wh.size() != 2 || !okW || !okH || w < 320 || h < 240 || w > 8192 || h > 8192)
        return std::nullopt;
    return QSize(w, h);
}

std::optional<float> WindowOptions::ParseDpi(const QString& text) {
    bool ok = false;
    const double dpi = text.toDouble(&ok);
    if (!ok || dpi < 30 || dpi > 1000)
        return std::nullopt;
    return static_cast<float>(dpi);
}

} // namespace script
