#pragma once

#include "ui_widget.h"

#include <QColor>
#include <QString>

namespace platform {

class Text : public UiWidget {
public:
    enum class Align { Left, Center, Right };

    using UiWidget::UiWidget;

    const QString& text() const { return text_; }
    void SetText(const QString& text);
    float size() const { return size_; } // canvas units
    void SetSize(float size);
    const QColor& color() const { return color_; }
    void SetColor(const QColor& color);
    Align align() const { return align_; }
    void SetAlign(Align align);
    bool bold() const { return bold_; }
    void SetBold(bool bold);
    // Drawn behind the text only, and hidden with it: a label's plate.
    const QColor& backdrop() const { return backdrop_; }
    void SetBackdrop(const QColor& backdrop);
    // A disabled text is not drawn; the element stays.
    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);

private:
    QString text_;
    float size_ = 24;
    QColor color_ = Qt::white;
    Align align_ = Align::Center;
    bool bold_ = false;
    QColor backdrop_ = Qt::transparent;
    bool enabled_ = true;
};

} // namespace platform
