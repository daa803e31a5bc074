#pragma once

#include <QJsonValue>

namespace platform {

// A number read from a screen file or a template. One outside its bounds, or no number at
// all, reads as the fallback, so nothing later (a sum, a scale, a conversion to int) can
// overflow on a file that asks for 1e30.
class JsonNumber {
public:
    JsonNumber() = delete;

    // Positions, sizes and offsets, in canvas or world units.
    static constexpr double MaxCoordinate = 1e6;

    static double Or(const QJsonValue& value, double fallback, double min, double max) {
        if (!value.isDouble())
            return fallback;
        const double number = value.toDouble();
        return number >= min && number <= max ? number : fallback;
    }
    static double CoordinateOr(const QJsonValue& value, double fallback) {
        return Or(value, fallback, -MaxCoordinate, MaxCoordinate);
    }
};

} // namespace platform
