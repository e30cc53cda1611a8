# The Debian package (scripts/package): cpack -G DEB in the build tree.
#
# Its dependencies are what the installed programs link (dpkg-shlibdeps reads them off the
# binaries) plus what Qt loads at run time, which no binary names: the X11 platform plugin, the
# browser engine's helper process, and fonts that have the Chinese and Korean characters.
set(CPACK_PACKAGE_NAME kwdesk)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_VENDOR "kwdesk developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
  "kwdesk asks itemscout and PANDA Rank for the figures of a product keyword of the Naver\n"
  "shopping market and for related and category keywords, and shows them side by side with a\n"
  "search-trend chart (Chinese user interface). kwdesk-cli runs the same query without a\n"
  "window and prints JSON; kwdesk-simulator is a local stand-in for both services.")
set(CPACK_PACKAGE_CONTACT "kwdesk developers <kwdesk@example.org>")
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, libqt6webenginecore6-bin, libqt6sql6-sqlite, libqt6sql6-mysql, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-noto-cjk, xdg-utils, openssl")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION_SUMMARY}\n${CPACK_PACKAGE_DESCRIPTION}")
include(CPack)
