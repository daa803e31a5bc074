#pragma once

#include "platform/ui.h"

#include <QHash>
#include <QQmlComponent>
#include <QQuickItem>
#include <memory>

class ElementLink;

// Shows the UI model with Qt Quick Controls: one item per element, nested as the elements
// are, at the rectangle the model computed; user actions go back to the model.
class UiMirror {
public:
    UiMirror(QQmlEngine& engine, QQuickItem* root);
    ~UiMirror();

    bool Sync(platform::Ui& ui);
    void Clear();
    // The item that shows an element, or nullptr.
    QQuickItem* ItemFor(const platform::UiElement* element) const;

private:
    enum class Kind { Panel, Text, Button, Toggle, Chip, Dropdown, Input, TextArea, Viewport };
    struct Entry {
        platform::UiRef element;
        QQuickItem* item = nullptr;
        Kind kind = Kind::Panel;
        quint64 seenVersion = ~0ull;
        bool visited = false;
    };

    void SyncElement(platform::UiElement* element, QQuickItem* parentItem,
                     const QRectF& parentRect);
    Entry& EntryFor(platform::UiElement* element, QQuickItem* parentItem);
    QQuickItem* Create(Kind kind, platform::UiElement* element, QQuickItem* parentItem);
    void Connect(Kind kind, QQuickItem* item, platform::UiElement* element);
    void ApplyLook(const Entry& entry, platform::UiElement* element);
    void ApplyState(const Entry& entry, platform::UiElement* element);
    static Kind KindOf(const platform::UiElement* element);

    QQmlEngine& engine_;
    QQuickItem* root_;
    QHash<Kind, QQmlComponent*> components_;
    QHash<const platform::UiElement*, Entry> entries_;
    const platform::Ui* ui_ = nullptr;
    quint64 seenVersion_ = ~0ull;
    QSize seenSize_;
};
