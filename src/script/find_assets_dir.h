#pragma once

#include <QString>

namespace script {

// The assets folder: $SOLOTABLE_ASSETS when set, else the installed one beside the
// binary (<bin>/../share/solotable/assets) when it exists, else the source tree's.
QString FindAssetsDir();

} // namespace script
