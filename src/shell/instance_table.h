#pragma once

#include <QByteArray>
#include <QMatrix4x4>
#include <QtQuick3D/qquick3dinstancing.h>
#include <vector>

// Where the copies of one batch stand: one world transform per shown node.
class InstanceTable : public QQuick3DInstancing {
    Q_OBJECT
public:
    using QQuick3DInstancing::QQuick3DInstancing;

    // Replaces the table; returns whether anything changed.
    bool SetTransforms(const std::vector<QMatrix4x4>& transforms);
    int count() const { return count_; }

protected:
    QByteArray getInstanceBuffer(int* instanceCount) override;

private:
    QByteArray buffer_;
    int count_ = 0;
};
