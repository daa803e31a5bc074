#pragma once

#include "scene.h"
#include "ui.h"

#include <QColor>

#include <memory>

namespace platform {

// One screen as it runs: its 3D scene and its UI tree. Discarding it discards every
// object of it.
struct Screen {
    int index = -1;
    QColor background{0x1e, 0x2a, 0x24};
    std::unique_ptr<Ui> ui;
    std::unique_ptr<Scene> scene;
};

} // namespace platform
