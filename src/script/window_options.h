#pragma once

#include <QSize>
#include <QString>
#include <optional>

namespace script {

// The window options both runners take, read the same way so that they lay out alike.
struct WindowOptions {
    static inline const QString kSizeProblem =
        QStringLiteral("--size needs WIDTHxHEIGHT from 320x240 to 8192x8192, got \"%1\"");
    static inline const QString kDpiProblem =
        QStringLiteral("--dpi needs a number of dots per inch from 30 to 1000, got \"%1\"");

    static std::optional<QSize> ParseSize(const QString& text);
    static std::optional<float> ParseDpi(const QString& text);
};

} // namespace script
