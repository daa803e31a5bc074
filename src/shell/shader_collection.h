#pragma once

#include <QByteArray>
#include <QString>

// The material shaders Quick 3D generates in this run, read from the sources it prints
// when QT_RHI_SHADER_DEBUG is set, baked for every graphics API and written as the
// collection in which Quick 3D looks for pregenerated shaders before it generates one.
class ShaderCollection {
public:
    // From now on, Qt's debug messages are kept here instead of printed.
    static void Capture();

    // The captured shaders as a collection; false, with the reason, when there are none
    // or one fails to bake.
    static bool Write(const QString& file, QString* error);

private:
    struct Pipeline {
        QByteArray vertex, fragment;
    };
    static QList<Pipeline> Pipelines();
};
