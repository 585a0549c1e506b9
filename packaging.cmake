# The Debian package: `cpack -G DEB` in the build folder makes tobiuox_<version>_<arch>.deb
# from what `cmake --install` installs.
set(CPACK_PACKAGE_NAME tobiuox)
set(CPACK_PACKAGE_VENDOR "Tobiuo X developers")
set(CPACK_PACKAGE_CONTACT "Tobiuo X developers <tobiuox@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "show Japanese text in a built-in 10-dot bitmap font")
# The long description in lines that fit a terminal: CPack puts the summary before it.
set(CPACK_PACKAGE_DESCRIPTION
    "Tobiuo X shows Japanese text dot by dot in its own 10-dot bitmap font.\n\
It reads romaji (turned into hiragana), JIS with or without escape\n\
sequences, and Shift-JIS, and guesses which from the bytes. tobiuox-cli\n\
draws, converts and detects text on the command line.")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION text)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://tobiuox.example.org/")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-vlgothic | fonts-japanese-gothic")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")

include(GNUInstallDirs)
# Debian keeps a package's copyright file, the built-in font's licence among it, under the
# package's own name.
install(FILES ${PROJECT_SOURCE_DIR}/data/copyright
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/${CPACK_PACKAGE_NAME})
# Its changelog, compressed as Debian keeps that of a package made by its own authors (a
# native package: the file is tobiuox_<version>_<arch>.deb); the newest entry must be this
# version.
file(STRINGS ${PROJECT_SOURCE_DIR}/data/changelog changelog_top LIMIT_COUNT 1)
set(changelog_version "${PROJECT_VERSION}")
if(NOT changelog_top MATCHES "^${CPACK_PACKAGE_NAME} \\(${changelog_version}\\) ")
  message(FATAL_ERROR "data/changelog: the newest entry must be ${changelog_version}, "
                      "not: ${changelog_top}")
endif()
# The AppStream metadata names the same release.
file(READ ${PROJECT_SOURCE_DIR}/data/org.example.tobiuox.metainfo.xml metainfo)
if(NOT metainfo MATCHES "<release version=\"${PROJECT_VERSION}\"")
  message(FATAL_ERROR "data/org.example.tobiuox.metainfo.xml: no <release> of ${PROJECT_VERSION}")
endif()
set(changelog_gz ${PROJECT_BINARY_DIR}/changelog.gz)
add_custom_command(OUTPUT ${changelog_gz}
                   COMMAND gzip -9nc ${PROJECT_SOURCE_DIR}/data/changelog > ${changelog_gz}
                   DEPENDS ${PROJECT_SOURCE_DIR}/data/changelog
                   COMMENT "Compressing the Debian changelog")
add_custom_target(changelog ALL DEPENDS ${changelog_gz})
install(FILES ${changelog_gz} DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/${CPACK_PACKAGE_NAME})
include(CPack)
