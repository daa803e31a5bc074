#pragma once

#include <QVector3D>

namespace platform {

struct Ray {
    QVector3D origin;
    QVector3D direction; // unit length
};

} // namespace platform
