#pragma once

#include "platform/engine.h"
#include "platform/ui_element.h"
#include "script/script_error.h"

namespace script {

inline bool IsInside(const platform::UiElement* element, const platform::UiElement* ancestor) {
    for (; element; element = element->parent())
        if (element == ancestor)
            return true;
    return false;
}

// The shown element at path that carries the widget, as a user could reach it; throws
// ScriptError otherwise. Both runners find their targets this way.
template <class Widget>
platform::UiElement& UiTarget(platform::Engine& engine, const QString& path,
                              Widget* (platform::UiElement::*widget)() const, const char* kind) {
    platform::UiElement* element = engine.ui().Find(path);
    if (!element || !(element->*widget)())
        throw ScriptError(QStringLiteral("no %1 at %2").arg(QLatin1String(kind), path));
    if (!element->activeInHierarchy())
        throw ScriptError(
            QStringLiteral("the %1 at %2 is not shown").arg(QLatin1String(kind), path));
    // A user's touch at its centre would land on whatever lies on top there.
    if (const platform::UiElement* top = engine.ui().ElementAt(element->ScreenRect().center());
        top && top != element && !IsInside(top, element))
        throw ScriptError(QStringLiteral("the %1 at %2 is covered by %3")
                              .arg(QLatin1String(kind), path, top->path()));
    return *element;
}

} // namespace script
