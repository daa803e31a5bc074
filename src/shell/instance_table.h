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

    // One entry of the table to be: the entry at keep of the table as it stands, or, when
    // keep is -1 (or no such entry), one written from world.
    struct Row {
        const QMatrix4x4* world;
        int keep;
    };

    // Replaces the table; returns whether anything changed.
    bool SetTransforms(const std::vector<QMatrix4x4>& transforms);
    // Replaces the table, taking over the entries of nodes that did not move, so that a
    // change of a few nodes costs a copy of the rest rather than each entry made again.
    bool SetRows(const std::vector<Row>& rows);
    int count() const { return count_; }
    // The entries as the render thread gets them.
    const QByteArray& buffer() const { return buffer_; }

protected:
    QByteArray getInstanceBuffer(int* instanceCount) override;

private:
    QByteArray buffer_;
    // The table before, which the render thread has let go of by the next change: written
    // over then instead of a new one allocated.
    QByteArray spare_;
    int count_ = 0;
};
