#pragma once

#include "scene.h"
#include "screen_layout.h"
#include "ui.h"

#include <QColor>
#include <memory>

namespace platform {

// One screen as it runs: its 3D scene and its UI tree. Discarding it discards every
// object of it.
struct Screen {
    int index = -1;
    // Unique for every screen built in a run, so a viewer can tell a new screen from the old.
    quint64 serial = 0;
    QColor background{0x1e, 0x2a, 0x24};
    std::unique_ptr<Ui> ui;
    std::unique_ptr<Scene> scene;
    ScreenLayout layout;
};

} // namespace platform
