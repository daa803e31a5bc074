#pragma once

#include "platform/engine.h"
#include "platform/ui_element.h"
#include "script/script_error.h"

namespace script {

// The shown element at path that carries the widget, as a user could reach it; throws
// ScriptError otherwise. Both runners find their targets this way.
template <class Widget>
platform::UiElement& UiTarget(platform::Engine& engine, const QString& path,
                              Widget* (platform::UiElement::*widget)() const, const char* kind) {
    platform::UiElement* element = engine.ui().Find(path);
    if (!element || !(element->*widget)())
        throw ScriptError(QStringLiteral("no %1 at %2").arg(QLatin1String(kind), path));
    if (!element->activeInHierarchy())
        throw ScriptError(QStringLiteral("the %1 at %2 is not shown").arg(QLatin1String(kind), path));
    return *element;
}

} // namespace script
