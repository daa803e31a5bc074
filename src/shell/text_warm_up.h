#pragma once

#include <QList>
#include <QPair>
#include <QSet>
#include <QString>

class QElapsedTimer;
class QQuickItem;
namespace platform {
class Resources;
class UiElement;
} // namespace platform

// Lays out the characters of the screens' texts, in every size and weight they are shown
// in, with a hidden label of the window while it idles: the fonts are loaded and the glyphs
// measured then, not in the first frame of the screen that shows them (the table's first
// frame spent about a third of its mirroring on that). Only the layout's measures are kept;
// no glyph is drawn.
class TextWarmUp {
public:
    // label: a text item of the window, now its own, that is not shown, with the properties of a
    // UiText. The texts are those of every screen and template of resources, and the digits.
    TextWarmUp(QQuickItem* label, platform::Resources& resources);
    ~TextWarmUp();
    TextWarmUp(const TextWarmUp&) = delete;
    TextWarmUp& operator=(const TextWarmUp&) = delete;

    // Lays out what is left for about budgetMs, a piece at least; false once everything is.
    bool Step(const QElapsedTimer& clock, int budgetMs);

private:
    // A font's size in canvas units and whether it is bold.
    using Font = QPair<float, bool>;
    // Read at the first step, in idle time.
    void AddScreens();
    void Add(const platform::UiElement* element);
    void AddText(const QString& text, float size, bool bold);

    QQuickItem* label_;
    platform::Resources& resources_;
    bool read_ = false;
    QList<Font> fonts_;
    QString characters_;
    QSet<QChar> known_;
    qsizetype font_ = 0;
    qsizetype from_ = 0;
};
