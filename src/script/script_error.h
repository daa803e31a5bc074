#pragma once

#include <QString>
#include <stdexcept>

namespace script {

// A script line that cannot be parsed or carried out. The runner's messages read
// "line N: what went wrong"; the drivers leave the line to the runner.
class ScriptError : public std::runtime_error {
public:
    explicit ScriptError(const QString& message) : std::runtime_error(message.toStdString()) {}

    QString message() const { return QString::fromStdString(what()); }
};

} // namespace script
