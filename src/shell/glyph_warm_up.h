#pragma once

#include <QObject>
#include <QString>

class QQmlEngine;
class QQuickItem;
class QQuickWindow;

// The renderer makes a text's glyphs the first time a frame draws them, on the render
// thread: some 50 to 70 for the table's captions and buttons, 5 to 7 ms before its first
// frame could swap. Drawn once ahead, in the application's font in the weights the controls
// use (regular, the buttons' medium, bold), out of the window's area, they are made while
// the menu idles; the renderer keeps made glyphs when no text uses them any longer, and the
// texts go once a frame has drawn them.
class GlyphWarmUp : public QObject {
public:
    GlyphWarmUp(QQmlEngine& qml, QQuickWindow* window, const QString& characters);

private:
    void Swapped();

    QQuickItem* texts_ = nullptr;
    int swaps_ = 0;
};
