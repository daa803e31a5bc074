#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QVector3D>

namespace platform {
class Engine;
class Ui;
class UiElement;
} // namespace platform

namespace script {

class ScreenCover;

// The state as scripts and outside tests read it: one JSON object whose keys are fixed.
// Every key is always present; what a screen does not have is null or empty.
class StateDump {
public:
    static QJsonObject Build(const platform::Engine& engine);

    // [x, y, z] rounded to 4 decimals.
    static QJsonArray Vector(const QVector3D& vector);
    // [x, y, w, h] in pixels, origin lower left, rounded to 2 decimals.
    static QJsonArray Rect(const QRectF& rect);
    // Text of an element as the dump shows it: the input text, the dropdown's caption or
    // the Text's text; null when it has none.
    static QJsonValue ElementText(const platform::UiElement& element);

    static QJsonObject Exec();
    static QJsonObject Menu(const platform::Ui& ui);
    static QJsonObject Editor(const platform::Ui& ui);
    static QJsonArray Files(const QString& dataFolder);
    static QJsonArray Elements(const platform::Ui& ui);

private:
    static void AppendElements(const platform::UiElement& element, const ScreenCover& cover,
                               QJsonArray& out);
};

} // namespace script
