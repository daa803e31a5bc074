# The Debian package a player installs: `cpack -G DEB` in a release build folder writes
# solotable_<version>_<arch>.deb with everything `cmake --install` places, under /usr. The
# package preset is such a folder, configured for /usr (`cmake --workflow --preset package`).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME solotable)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "solotable developers")
set(SOLOTABLE_PACKAGE_MAINTAINER
    "solotable maintainers <maintainers@users.noreply.c-seed-d17ce7b7.example>"
    CACHE STRING "Maintainer field of the Debian package")
set(CPACK_PACKAGE_CONTACT "${SOLOTABLE_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${SOLOTABLE_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "one-player table simulator for a trading card game")
# The extended description; cpack puts the summary above it and indents it as Debian wants.
set(CPACK_PACKAGE_DESCRIPTION "Keep deck lists, edit them or import pasted deck-list text,
then pick one and play it out alone on a 3D table: the deck is shuffled,
shields and an opening hand are dealt, and everything after that is done by
hand with touches and buttons. No rule of the game is enforced.

Made for the touch screens of phones and tablets; a mouse works as well.
The solotable-script program runs the same automation scripts without a
display.")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

# The shared libraries come from dpkg-shlibdeps. What the program loads by name at run time
# is listed: the QML modules its screens import, the Japanese font it asks for, and the
# OpenGL driver Qt Quick draws with (software rendering included).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "qml6-module-qtquick, qml6-module-qtquick-window, qml6-module-qtquick-templates, \
qml6-module-qtquick-controls, qml6-module-quick3d, qml6-module-qtqml-workerscript, \
fonts-noto-cjk, libgl1-mesa-dri")

install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The menu's read-me button opens an address fixed at build time; cpack warns when it names
# a manual outside the package.
set(CPACK_SOLOTABLE_README_URL "${SOLOTABLE_README_URL}")
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/PackagingCheck.cmake)

include(CPack)
