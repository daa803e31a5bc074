#pragma once

#include "script/script_command.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace script {

// Reads a whole script before anything runs, so that a syntax error anywhere runs nothing.
class ScriptParser {
public:
    // The commands of every non-empty line; throws ScriptError "line N: ..." at the first
    // line that is malformed or whose arguments do not fit its verb.
    static std::vector<ScriptCommand> Parse(const QString& text);
    // The tokens of one line, without its comment.
    static QStringList Tokenize(const QString& line, int lineNumber);

private:
    static void Validate(const ScriptCommand& command);
};

} // namespace script
