#pragma once

#include "platform/ui_ref.h"

#include <QObject>
#include <QString>
#include <optional>

class ElementLink;
class QQuickItem;

// Stops an edit that would make a field's text longer than its element allows before the
// control takes it, so a megabyte-long paste is never laid out; the element learns of the
// edit and refuses it.
class PasteGuard : public QObject {
    Q_OBJECT
public:
    // field: the item that takes the text (the focus item of the control).
    PasteGuard(platform::UiRef element, ElementLink* link, QQuickItem* field);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The text the event would put in place of the selection, if it puts one.
    static std::optional<QString> Inserted(QEvent* event);

    platform::UiRef element_;
    ElementLink* link_;
    QQuickItem* field_;
};
