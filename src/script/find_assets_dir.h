#pragma once

#include <QString>

namespace script {

// The assets folder: $SOLOTABLE_ASSETS when set, else the installed one beside the binary
// (<bin>/../share/solotable/assets). A binary inside its build folder that has none there
// uses the source tree's; anywhere else the installed path is returned even when missing,
// so the program reports its assets missing instead of reading a checkout. Empty without a
// QCoreApplication, whose location it needs.
QString FindAssetsDir();

} // namespace script
