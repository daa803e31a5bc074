#pragma once

#include "platform/mesh.h"

#include <QtQuick3D/qquick3dgeometry.h>

// A platform mesh uploaded for Quick 3D. The triangles are wound the other way round,
// because the world is drawn through a mirroring root node.
class MeshGeometry : public QQuick3DGeometry {
    Q_OBJECT
public:
    explicit MeshGeometry(const platform::Mesh& mesh);
};
