#pragma once

#include "platform/ui_ref.h"

#include <QObject>
#include <QString>
#include <memory>
#include <vector>

// Carries a user's action on a Qt Quick control to its UI element, at the start of the
// next frame as every input is.
class ElementLink : public QObject {
    Q_OBJECT
public:
    // The elements acted on, each noted once the model took the action, so that a mirror
    // shows the model's state again on a control the model left unchanged (a refused edit).
    using Acted = std::shared_ptr<std::vector<platform::UiRef>>;

    ElementLink(platform::UiRef element, Acted acted, QObject* parent)
        : QObject(parent), element_(std::move(element)), acted_(std::move(acted)) {}

public slots:
    void Clicked();
    void Toggled(bool on);
    void Chose(int index);
    void Edited(const QString& text);

private:
    platform::UiRef element_;
    Acted acted_;
};
