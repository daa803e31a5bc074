#pragma once

#include "random_source.h"

#include <QString>

namespace platform {

// What the table needs from the system around it. A headless implementation serves the
// script runner and the tests; the shell brings the real one.
class Services {
public:
    virtual ~Services() = default;

    virtual void Quit() = 0;
    virtual void OpenUrl(const QString& url) = 0;
    virtual QString Version() const = 0;
    // The app's private data folder (--data-dir overrides the system's location).
    virtual QString DataFolder() const = 0;
    // Seconds since the program started.
    virtual double Clock() const = 0;
    // The random source of every shuffle; --seed N makes it repeatable.
    virtual RandomSource& Random() = 0;
};

} // namespace platform
