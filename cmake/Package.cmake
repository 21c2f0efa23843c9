# The Debian package: `cpack -G DEB` in the release build makes
# lodrin_VERSION-1_ARCH.deb. Its dependencies are computed from the
# programs' libraries (dpkg-shlibdeps); the Qt plugins that are loaded at
# run time and so are invisible to it are added by hand.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME lodrin)
set(CPACK_PACKAGE_VENDOR "Lodrin")
set(CPACK_PACKAGE_CONTACT "Lodrin maintainers <maintainers@lodrin.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "backgammon against the computer")
set(CPACK_PACKAGE_DESCRIPTION
    "Lodrin is backgammon for one player: a series of games against the computer\n"
    "with two dice and the doubling cube. The computer plays its own moves with\n"
    "an animated pointer, offers and answers doubles and concedes lost races;\n"
    "you move pieces with the mouse, ask for suggestions, suspend a game to the\n"
    "next start and keep running totals per player name.")
string(REPLACE ";" "" CPACK_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The image formats come with libqt6gui6, the sound backends with
# libqt6multimedia6; a Wayland session wants Qt's Wayland platform, and
# the manual opens through xdg-open.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland, xdg-utils")
set(CPACK_STRIP_FILES ON)
include(CPack)
