# `make package`: a .deb of the installed tree. Its dependencies are the
# shared libraries the binary links (dpkg-shlibdeps) and what the game loads
# or opens at run time: libnotify for the reminder, the DejaVu fonts.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ember-grill)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_CONTACT "The Ember Grill developers <maintainers@example.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "grill, season and serve in a cosy 3D restaurant")
set(CPACK_PACKAGE_DESCRIPTION "One level is one service for one customer: grill the food on a
turning griddle by sweeping a hand-held burner over it, season the plate,
play short kitchen mini-games, and earn stars and coins for burners,
decorations, nozzles and knives. The game plays in a portrait window with the
mouse or a touch screen, in English, German and Spanish, and can remind the
player once a day to come back.")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://example.com/embergrill)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libnotify4, fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "notification-daemon, libgl1-mesa-dri")
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS OFF)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
include(CPack)
