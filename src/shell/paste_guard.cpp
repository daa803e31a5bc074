/*
 * Watches a text field's events and works out how long its text would be after a paste or an input
 * method's commit. An edit that fits goes on to the control; a longer one is consumed, and the
 * whole resulting text goes to the link instead.
 */
#include "shell/paste_guard.h"

#include "platform/input_field.h"
#include "platform/ui_element.h"
#include "shell/element_link.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QQuickItem>

PasteGuard::PasteGuard(platform::UiRef element, ElementLink* link, QQuickItem* field)
    : QObject(field), element_(std::move(element)), link_(link), field_(field) {
    field->installEventFilter(this);
}

std::optional<QString> PasteGuard::Inserted(QEvent* event) {
    if (event->type() == QEvent::InputMethod)
        return static_cast<QInputMethodEvent*>(event)->commitString();
    if (event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->matches(QKeySequence::Paste))
        return QGuiApplication::clipboard()->text();
    return std::nullopt;
}

bool PasteGuard::eventFilter(QObject* watched, QEvent* event) {
    const platform::UiElement* element = element_.get();
    // A limit of 0, also used when the element or its input field is gone, lets everything
    // through.
    const qsizetype max = element && element->inputField() ? element->inputField()->maxLength() : 0;
    if (watched != field_ || max <= 0)
        return false;
    const std::optional<QString> inserted = Inserted(event);
    if (!inserted)
        return false;
    const QString text = field_->property("text").toString();
    const qsizetype start = qBound(0, field_->property("selectionStart").toInt(), int(text.size()));
    const qsizetype end =
        qBound(int(start), field_->property("selectionEnd").toInt(), int(text.size()));
    // With a limit of 10, 8 characters and 3 selected, inserting 5 gives 10 and passes; 6 gives 11
    // and is stopped.
    if (text.size() - (end - start) + inserted->size() <= max)
        return false;
    link_->Edited(text.left(start) + *inserted + text.mid(end));
    return true;
}
