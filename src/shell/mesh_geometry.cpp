/*
 * Packs a mesh, in the constructor alone, into one interleaved vertex buffer and one 32-bit index
 * buffer, then describes that layout to Quick 3D. The float count per vertex, settled first,
 * governs the buffer size, the writing loop, the stride and the attribute offsets, so these must
 * change together.
 */
#include "shell/mesh_geometry.h"

#include <QByteArray>
#include <QVector3D>
#include <limits>

MeshGeometry::MeshGeometry(const platform::Mesh& mesh) {
    const auto& vertices = mesh.vertices();
    const auto& normals = mesh.normals();
    const auto& uv = mesh.uv();
    const bool hasUv = uv.size() == vertices.size();
    // Position and normal take 3 floats each and texture coordinates 2: 32 bytes a vertex with
    // them, 24 without.
    const int floats = hasUv ? 8 : 6;

    QByteArray vertexData(int(vertices.size() * floats * sizeof(float)), Qt::Uninitialized);
    float* out = reinterpret_cast<float*>(vertexData.data());
    QVector3D lowest(std::numeric_limits<float>::max(), std::numeric_limits<float>::max(),
                     std::numeric_limits<float>::max());
    // The corners start inverted, so the first vertex replaces both.
    QVector3D highest = -lowest;
    for (size_t i = 0; i < vertices.size(); ++i) {
        const QVector3D& v = vertices[i];
        // A vertex beyond the end of the normals gets +z, which keeps the layout the same.
        const QVector3D n = i < normals.size() ? normals[i] : QVector3D(0, 0, 1);
        *out++ = v.x(), *out++ = v.y(), *out++ = v.z();
        *out++ = n.x(), *out++ = n.y(), *out++ = n.z();
        if (hasUv)
            *out++ = uv[i].x(), *out++ = uv[i].y();
        lowest =
            QVector3D(qMin(lowest.x(), v.x()), qMin(lowest.y(), v.y()), qMin(lowest.z(), v.z()));
        highest =
            QVector3D(qMax(highest.x(), v.x()), qMax(highest.y(), v.y()), qMax(highest.z(), v.z()));
    }

    const auto& triangles = mesh.triangles();
    QByteArray indexData(int(triangles.size() * sizeof(quint32)), Qt::Uninitialized);
    quint32* index = reinterpret_cast<quint32*>(indexData.data());
    // Corners 0, 1, 2 are stored as 2, 1, 0.
    for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
        *index++ = quint32(triangles[t + 2]);
        *index++ = quint32(triangles[t + 1]);
        *index++ = quint32(triangles[t]);
    }

    setVertexData(vertexData);
    setIndexData(indexData);
    setStride(floats * int(sizeof(float)));
    setBounds(lowest, highest);
    setPrimitiveType(PrimitiveType::Triangles);
    addAttribute(Attribute::PositionSemantic, 0, Attribute::F32Type);
    addAttribute(Attribute::NormalSemantic, 3 * sizeof(float), Attribute::F32Type);
    if (hasUv)
        addAttribute(Attribute::TexCoord0Semantic, 6 * sizeof(float), Attribute::F32Type);
    addAttribute(Attribute::IndexSemantic, 0, Attribute::U32Type);
}
