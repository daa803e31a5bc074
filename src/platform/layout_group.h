#pragma once

#include "ui_widget.h"

#include <QSizeF>
#include <vector>

namespace platform {

// Lays the element's active children out in sibling order from its top left: one column
// (Vertical) or rows of fixed cells (Grid). The element's height grows to fit them.
class LayoutGroup : public UiWidget {
public:
    enum class Kind { Vertical, Grid };

    explicit LayoutGroup(UiElement* element);
    ~LayoutGroup() override;

    Kind kind() const { return kind_; }
    void SetKind(Kind kind);
    float spacing() const { return spacing_; }
    void SetSpacing(float spacing);
    float padding() const { return padding_; }
    void SetPadding(float padding);
    // Grid cells; a vertical layout keeps each child's own height and spans the width.
    const QSizeF& cellSize() const { return cellSize_; }
    void SetCellSize(const QSizeF& size);

    void Apply();

private:
    // Each returns the content's height.
    qreal StackVertically(const std::vector<UiElement*>& children, qreal width) const;
    qreal FillGrid(const std::vector<UiElement*>& children, qreal width) const;
    void FitHeight(qreal height);

    Kind kind_ = Kind::Vertical;
    float spacing_ = 0;
    float padding_ = 0;
    QSizeF cellSize_{100, 100};
};

} // namespace platform
