#pragma once

#include "platform/ui_ref.h"

#include <QObject>
#include <QString>

// Carries a user's action on a Qt Quick control to its UI element, at the start of the
// next frame as every input is.
class ElementLink : public QObject {
    Q_OBJECT
public:
    ElementLink(platform::UiRef element, QObject* parent)
        : QObject(parent), element_(std::move(element)) {}

public slots:
    void Clicked();
    void Toggled(bool on);
    void Chose(int index);
    void Edited(const QString& text);

private:
    platform::UiRef element_;
};
