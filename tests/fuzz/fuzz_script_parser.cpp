#include "script/script_error.h"
#include "script/script_parser.h"

#include <cstddef>
#include <cstdint>

// Any bytes are a script: it parses, or it is refused with a line error.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    try {
        script::ScriptParser::Parse(text);
    } catch (const script::ScriptError& error) {
        if (!error.message().startsWith(QLatin1String("line ")))
            __builtin_trap();
    }
    return 0;
}
