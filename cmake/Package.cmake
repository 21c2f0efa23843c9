# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package: `cpack -G DEB` in the release build makes
# lodrin_VERSION-1_ARCH.deb. Its dependencies are computed from the
# programs' libraries (dpkg-shlibdeps); the Qt plugins that are loaded at
# run time and so are invisible to it are added by hand. Besides the
# programs and their files it holds the manual pages (section 6, games),
# the copyright file in Debian's machine-readable form, pointing at the
# system's copy of the licence, and the package's changelog, both
# compressed as Debian's tools compress them (gzip -9n: no name, no time).

set(LODRIN_PACKAGING ${CMAKE_SOURCE_DIR}/packaging/debian)
set(LODRIN_COMPRESSED ${CMAKE_BINARY_DIR}/packaging)
find_program(LODRIN_GZIP gzip REQUIRED)
set(LODRIN_PACKAGE_FILES)
foreach(pair "docs/man/lodrin.6|lodrin.6.gz" "docs/man/lodrin-engine.6|lodrin-engine.6.gz"
             "packaging/debian/changelog|changelog.Debian.gz")
  string(REPLACE "|" ";" pair "${pair}")
  list(GET pair 0 source)
  list(GET pair 1 target)
  add_custom_command(
    OUTPUT ${LODRIN_COMPRESSED}/${target}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${LODRIN_COMPRESSED}
    COMMAND sh -c "\"$0\" -9n -c \"$1\" > \"$2\"" ${LODRIN_GZIP}
            ${CMAKE_SOURCE_DIR}/${source} ${LODRIN_COMPRESSED}/${target}
    DEPENDS ${CMAKE_SOURCE_DIR}/${source}
    COMMENT "Compressing ${target}"
    VERBATIM)
  list(APPEND LODRIN_PACKAGE_FILES ${LODRIN_COMPRESSED}/${target})
endforeach()
add_custom_target(lodrin_package_files ALL DEPENDS ${LODRIN_PACKAGE_FILES})

install(FILES ${LODRIN_COMPRESSED}/lodrin.6.gz ${LODRIN_COMPRESSED}/lodrin-engine.6.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${LODRIN_PACKAGING}/copyright ${LODRIN_COMPRESSED}/changelog.Debian.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/lodrin)
install(FILES ${LODRIN_PACKAGING}/lintian-overrides
        DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME lodrin)

# The desktop entry starts the game where it is installed (a desktop's own
# search path need not hold PREFIX/games), so it is written at install time
# for the prefix then given.
install(CODE "
  file(READ \"${CMAKE_SOURCE_DIR}/assets/org.lodrin.Lodrin.desktop\" entry)
  string(REPLACE \"Exec=lodrin\" \"Exec=\${CMAKE_INSTALL_PREFIX}/${LODRIN_INSTALL_GAMESDIR}/lodrin\"
         entry \"\${entry}\")
  file(WRITE \"${CMAKE_BINARY_DIR}/packaging/org.lodrin.Lodrin.desktop\" \"\${entry}\")
  file(INSTALL DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/applications\"
       TYPE FILE FILES \"${CMAKE_BINARY_DIR}/packaging/org.lodrin.Lodrin.desktop\")
")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME lodrin)
set(CPACK_PACKAGE_VENDOR "Lodrin")
set(CPACK_PACKAGE_CONTACT "Lodrin maintainers <maintainers@lodrin.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "backgammon against the computer")
set(CPACK_PACKAGE_DESCRIPTION
    "Lodrin is backgammon for one player: a series of games against the computer\n"
    "with two dice and the doubling cube. The computer plays its own moves with\n"
    "an animated pointer, offers and answers doubles and concedes lost races. It\n"
    "plays at two levels: Standard, the game's own player, and Expert, a stronger\n"
    "one that judges positions with a neural network.\n"
    "\n"
    "You move pieces with the mouse or type a move in standard notation, ask for\n"
    "suggestions, suspend a game to the next start and keep running totals per\n"
    "player name. Every game is recorded: the history lists your games with\n"
    "their moves and exports them as a match file for an analysis program. The\n"
    "sounds can be turned off, and a screen reader reads the board, the dice\n"
    "and the game's messages.")
string(REPLACE ";" "" CPACK_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://lodrin.example")
# The image formats come with libqt6gui6. The sounds play through OpenAL
# Soft, which the game loads when its window first shows (so the package
# tools cannot see it); without it the game plays on in silence. A Wayland
# session wants Qt's Wayland platform, and the manual opens through
# xdg-open.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libopenal1, qt6-wayland, xdg-utils")
set(CPACK_STRIP_FILES ON)
include(CPack)
