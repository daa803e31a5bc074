# Read by cpack as it makes a package, with the values Packaging.cmake set.
set(manual "file://${CPACK_PACKAGING_INSTALL_PREFIX}/share/doc/solotable/MANUAL.md")
if(CPACK_GENERATOR STREQUAL "DEB" AND CPACK_SOLOTABLE_README_URL MATCHES "^file://"
   AND NOT CPACK_SOLOTABLE_README_URL STREQUAL manual)
    message(WARNING "The read-me button of this build opens ${CPACK_SOLOTABLE_README_URL}, "
                    "not the packaged ${manual}: configure with "
                    "-DCMAKE_INSTALL_PREFIX=${CPACK_PACKAGING_INSTALL_PREFIX} to package.")
endif()
