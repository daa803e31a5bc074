/*
 * Turns the shader sources that Quick 3D prints as debug messages into a file of baked shaders. A
 * message handler gathers debug output in one buffer behind a mutex; writing cuts that buffer into
 * vertex and fragment pairs, reads the key out of each vertex source, bakes both stages and stores
 * them under the key's hash. Capturing has to begin before the shaders are generated, since only
 * text printed after that is in the buffer. Reading does not empty the buffer, so a later write
 * sees the earlier pipelines again.
 */
#include "shell/shader_collection.h"

#include <QMutex>
#include <QRegularExpression>
#include <QSet>
#include <QtQuick3DRuntimeRender/private/qssgrendershadercache_p.h>
#include <QtQuick3DUtils/private/qqsbcollection_p.h>
#include <QtShaderTools/private/qshaderbaker_p.h>
#include <utility>

namespace {

QMutex capturedMutex;
QByteArray captured;
QtMessageHandler printer = nullptr;

// Runs on whichever thread logs, hence the lock around the buffer. Messages of other types go
// straight on to the handler that was installed before. The newline ends each message, so
// Pipelines can split the text alike whether a source came as one message or as many.
void Keep(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type != QtDebugMsg) {
        printer(type, context, message);
        return;
    }
    const QMutexLocker lock(&capturedMutex);
    captured += message.toUtf8() + '\n';
}

// A printed source line is its number, two spaces and the line.
QByteArray Source(const QList<QByteArray>& printed) {
    // Takes off one or two spaces after the number and no more, so the source keeps its own
    // indentation: "  12      x = 1;" becomes "    x = 1;".
    static const QRegularExpression number(QStringLiteral("^\\s*\\d+ {1,2}"));
    QByteArray source;
    for (const QByteArray& line : printed)
        source += QString::fromUtf8(line).remove(number).toUtf8() + '\n';
    return source;
}

// The material key Quick 3D names the shader by, and the features it defines in it.
struct Key {
    QByteArray name;
    QSSGShaderFeatures features;
    QQsbShaderFeatureSet defines;
};

Key KeyOf(const QByteArray& vertexSource) {
    static const QByteArray namePrefix = "//Shader name -";
    Key key;
    for (const QByteArray& line : vertexSource.split('\n')) {
        // The rest of the line is kept untrimmed, as the name goes into the hash byte for byte.
        if (line.startsWith(namePrefix))
            key.name = line.mid(namePrefix.size());
        const QList<QByteArray> define = line.split(' ');
        // Only a define with a single value has three parts: "#define NAME 1" passes, "#define
        // NAME" does not.
        if (define.size() != 3 || define[0] != "#define")
            continue;
        for (quint32 i = 0; i < QSSGShaderFeatures::Count; ++i) {
            const auto feature = QSSGShaderFeatures::fromIndex(i);
            if (define[1] == QSSGShaderFeatures::asDefineString(feature)) {
                // The same setting in two forms, to be kept in step: the features go into the
                // hash, the defines into the collection's entry.
                key.features.set(feature, define[2] == "1");
                key.defines.insert(define[1], define[2] == "1");
            }
        }
    }
    return key;
}

// Every target Qt's graphics backends pick from, as Qt's own shader tools bake them.
QShader Bake(const QByteArray& source, QShader::Stage stage, QString* error) {
    QShaderBaker baker;
    baker.setGeneratedShaders({{QShader::SpirvShader, QShaderVersion(100)},
                               {QShader::GlslShader, QShaderVersion(100, QShaderVersion::GlslEs)},
                               {QShader::GlslShader, QShaderVersion(300, QShaderVersion::GlslEs)},
                               {QShader::GlslShader, QShaderVersion(120)},
                               {QShader::GlslShader, QShaderVersion(150)},
                               {QShader::GlslShader, QShaderVersion(330)},
                               {QShader::HlslShader, QShaderVersion(50)},
                               {QShader::MslShader, QShaderVersion(12)}});
    baker.setGeneratedShaderVariants({QShader::StandardShader});
    baker.setSourceString(source, stage);
    const QShader shader = baker.bake();
    // Written on failure only, so a fragment that bakes well does not wipe out the message of a
    // vertex shader that failed before it.
    if (!shader.isValid())
        *error = baker.errorMessage();
    return shader;
}

} // namespace

void ShaderCollection::Capture() {
    printer = qInstallMessageHandler(Keep);
}

QList<ShaderCollection::Pipeline> ShaderCollection::Pipelines() {
    // Keep takes this same non-recursive mutex, so a debug message logged from here on this thread
    // would deadlock.
    const QMutexLocker lock(&capturedMutex);
    const QList<QByteArray> lines = captured.split('\n');
    QList<Pipeline> pipelines;
    QByteArray vertex;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const bool isVertex = lines[i] == "VERTEX SHADER:";
        if (!isVertex && lines[i] != "FRAGMENT SHADER:")
            continue;
        // The source stands between two rows of stars.
        const qsizetype begin = i + 2;
        qsizetype end = begin;
        while (end < lines.size() && lines[end] != "*****")
            ++end;
        const QByteArray source = Source(lines.mid(begin, end - begin));
        if (isVertex)
            vertex = source;
        else if (!vertex.isEmpty())
            pipelines.append({std::exchange(vertex, {}), source});
        i = end;
    }
    return pipelines;
}

bool ShaderCollection::Write(const QString& file, QString* error) {
    const QList<Pipeline> pipelines = Pipelines();
    if (pipelines.isEmpty()) {
        *error = QStringLiteral("Quick 3D generated no shaders");
        return false;
    }
    QQsbCollection collection(file);
    if (!collection.map(QQsbCollection::Write)) {
        *error = QStringLiteral("cannot write %1").arg(file);
        return false;
    }
    QSet<size_t> written;
    for (const Pipeline& pipeline : pipelines) {
        const Key key = KeyOf(pipeline.vertex);
        // Quick 3D finds a pregenerated pipeline by this hash of its key.
        const size_t hash = QSSGShaderCacheKey::generateHashCode(key.name, key.features);
        // The same pipeline may be printed more than once; the first is baked and the rest are
        // skipped before the costly bake.
        if (key.name.isEmpty() || written.contains(hash))
            continue;
        const QShader vertex = Bake(pipeline.vertex, QShader::VertexStage, error);
        const QShader fragment = Bake(pipeline.fragment, QShader::FragmentStage, error);
        if (!vertex.isValid() || !fragment.isValid())
            return false;
        collection.addQsbEntry(key.name, key.defines, vertex, fragment, hash);
        written.insert(hash);
    }
    collection.unmap();
    return true;
}
