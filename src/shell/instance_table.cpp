#include "shell/instance_table.h"

#include <cstring>

bool InstanceTable::SetTransforms(const std::vector<QMatrix4x4>& transforms) {
    QByteArray buffer(int(transforms.size() * sizeof(InstanceTableEntry)), Qt::Uninitialized);
    auto* entry = reinterpret_cast<InstanceTableEntry*>(buffer.data());
    for (const QMatrix4x4& m : transforms) {
        // The entry holds the first three rows of the transform.
        entry->row0 = m.row(0);
        entry->row1 = m.row(1);
        entry->row2 = m.row(2);
        entry->color = QVector4D(1, 1, 1, 1);
        entry->instanceData = QVector4D();
        ++entry;
    }
    if (buffer == buffer_)
        return false;
    buffer_ = std::move(buffer);
    count_ = int(transforms.size());
    markDirty();
    return true;
}

QByteArray InstanceTable::getInstanceBuffer(int* instanceCount) {
    if (instanceCount)
        *instanceCount = count_;
    return buffer_;
}
