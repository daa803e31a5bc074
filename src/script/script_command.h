#pragma once

#include <QString>
#include <QStringList>

namespace script {

// One parsed script line; its arguments have been checked against the verb.
struct ScriptCommand {
    int line = 0;
    QString verb;
    QStringList args;
};

} // namespace script
