#include "shell/instance_table.h"

#include <cstring>

namespace {

using Entry = QQuick3DInstancing::InstanceTableEntry;

// The entry holds the first three rows of the transform.
void Write(Entry& entry, const QMatrix4x4& m) {
    entry.row0 = m.row(0);
    entry.row1 = m.row(1);
    entry.row2 = m.row(2);
    entry.color = QVector4D(1, 1, 1, 1);
    entry.instanceData = QVector4D();
}

} // namespace

bool InstanceTable::SetTransforms(const std::vector<QMatrix4x4>& transforms) {
    std::vector<Row> rows;
    rows.reserve(transforms.size());
    for (const QMatrix4x4& m : transforms)
        rows.push_back({&m, -1});
    return SetRows(rows);
}

bool InstanceTable::SetRows(const std::vector<Row>& rows) {
    const int count = int(rows.size());
    const qsizetype bytes = qsizetype(rows.size() * sizeof(Entry));
    // The render thread holds the table it was given last, not this one; a spare it still
    // holds is not written over (written, it would be copied first).
    if (spare_.isDetached() && spare_.capacity() >= bytes)
        spare_.resize(bytes);
    else
        spare_ = QByteArray(bytes, Qt::Uninitialized);
    const auto* old = reinterpret_cast<const Entry*>(buffer_.constData());
    auto* out = reinterpret_cast<Entry*>(spare_.data());
    for (int i = 0; i < count; ++i) {
        const Row& row = rows[size_t(i)];
        if (row.keep >= 0 && row.keep < count_)
            out[i] = old[row.keep];
        else
            Write(out[i], *row.world);
    }
    if (count == count_ && std::memcmp(out, old, size_t(bytes)) == 0)
        return false;
    std::swap(buffer_, spare_);
    count_ = count;
    markDirty();
    return true;
}

QByteArray InstanceTable::getInstanceBuffer(int* instanceCount) {
    if (instanceCount)
        *instanceCount = count_;
    return buffer_;
}
