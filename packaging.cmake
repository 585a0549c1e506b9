# The Debian package: `cpack -G DEB` in the build folder makes tobiuox_<version>_<arch>.deb
# from what `cmake --install` installs.
set(CPACK_PACKAGE_NAME tobiuox)
set(CPACK_PACKAGE_VENDOR "Tobiuo X developers")
set(CPACK_PACKAGE_CONTACT "Tobiuo X developers <tobiuox@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "show Japanese text in a built-in 10-dot bitmap font")
set(CPACK_PACKAGE_DESCRIPTION
    "Tobiuo X shows Japanese text dot by dot in its own 10-dot bitmap font. It reads \
romaji (turned into hiragana), JIS with or without escape sequences, and Shift-JIS, \
and guesses which from the bytes. tobiuox-cli draws, converts and detects text on \
the command line.")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION text)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://tobiuox.example.org/")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-vlgothic | fonts-japanese-gothic")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "${CPACK_PACKAGE_DESCRIPTION_SUMMARY}\n${CPACK_PACKAGE_DESCRIPTION}")

include(GNUInstallDirs)
# Debian keeps a package's copyright file, the built-in font's licence among it, under the
# package's own name.
install(FILES ${PROJECT_SOURCE_DIR}/data/copyright
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/${CPACK_PACKAGE_NAME})
include(CPack)
