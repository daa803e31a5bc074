#include "shell/glyph_warm_up.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

namespace {

const char* const kTexts = R"(import QtQuick
Item {
    property string characters
    x: -100000
    Text { text: characters }
    Text { y: 100; text: characters; font.weight: Font.Medium }
    Text { y: 200; text: characters; font.bold: true }
}
)";

} // namespace

GlyphWarmUp::GlyphWarmUp(QQmlEngine& qml, QQuickWindow* window, const QString& characters)
    : QObject(window) {
    QQmlComponent component(&qml);
    component.setData(kTexts, QUrl());
    // Figures, brackets and blanks take other glyphs after a kana than at a line's start.
    const QString text = characters + QChar(0x3042) + characters;
    QObject* made = component.createWithInitialProperties({{QStringLiteral("characters"), text}});
    texts_ = qobject_cast<QQuickItem*>(made);
    if (!texts_) {
        delete made;
        deleteLater();
        return;
    }
    texts_->setParentItem(window->contentItem());
    // Queued: the swap is the render thread's; the second one after this drew them, since
    // the first may be of a frame synchronised before.
    connect(window, &QQuickWindow::frameSwapped, this, &GlyphWarmUp::Swapped, Qt::QueuedConnection);
    window->update();
}

void GlyphWarmUp::Swapped() {
    if (++swaps_ < 2)
        return;
    delete texts_;
    texts_ = nullptr;
    deleteLater();
}
