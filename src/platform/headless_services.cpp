/*
 * Supplies the version, the default data folder and the random source for running without a
 * display.
 */
#include "platform/headless_services.h"

#include <QStandardPaths>

namespace platform {

HeadlessServices::HeadlessServices(QString dataFolder, std::optional<quint32> seed)
    : dataFolder_(std::move(dataFolder)), random_(MakeRandom(seed)) {}

QString HeadlessServices::Version() const {
    return QStringLiteral(SOLOTABLE_VERSION);
}

QString HeadlessServices::DefaultDataFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

RandomSource HeadlessServices::MakeRandom(std::optional<quint32> seed) {
    // The test is on the optional, so a given seed of 0 is used as it is.
    return RandomSource(seed ? *seed : QRandomGenerator::system()->generate());
}

} // namespace platform
