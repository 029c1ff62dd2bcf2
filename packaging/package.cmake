# The Debian package: `cpack -G DEB` in a build folder makes kvilo_<version>_<arch>.deb from the
# install rules, with the libraries it links found by dpkg-shlibdeps (Debian package dpkg-dev).
# A Windows build makes the installer instead.

if(WIN32)
  include(${CMAKE_CURRENT_LIST_DIR}/windows.cmake)
  return()
endif()

set(KVILO_PACKAGE_MAINTAINER "КВИЛО developers <kvilo@example.org>"
    CACHE STRING "Maintainer of the Debian package")

# The copyright file in Debian's machine-readable format, made from LICENSE so the two never differ.
file(READ ${PROJECT_SOURCE_DIR}/LICENSE license)
if(NOT license MATCHES "Copyright \\(c\\) ([^\n]+)\n\n(.+)$")
  message(FATAL_ERROR "LICENSE: no \"Copyright (c) ...\" line followed by the licence text")
endif()
set(KVILO_COPYRIGHT "${CMAKE_MATCH_1}")
string(STRIP "${CMAKE_MATCH_2}" license_text)
# Each line indented by one space, an empty line written as " .".
string(REPLACE "\n\n" "\n.\n" license_text "${license_text}")
string(REPLACE "\n" "\n " KVILO_LICENSE_TEXT " ${license_text}")
configure_file(${CMAKE_CURRENT_LIST_DIR}/copyright.in ${PROJECT_BINARY_DIR}/packaging/copyright @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/packaging/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The changelog's newest entry names the version being built.
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/changelog newest_entry LIMIT_COUNT 1)
if(NOT newest_entry MATCHES "^kvilo \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "packaging/changelog: the newest entry (\"${newest_entry}\") is not for "
                      "version ${PROJECT_VERSION}")
endif()
configure_file(${CMAKE_CURRENT_LIST_DIR}/changelog ${PROJECT_BINARY_DIR}/packaging/changelog COPYONLY)
kvilo_install_gzipped(${PROJECT_BINARY_DIR}/packaging/changelog ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kvilo)
set(CPACK_PACKAGE_CONTACT "${KVILO_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Bulgarian exercise worksheets for 2nd grade as printable PDF")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "КВИЛО turns an editable exercise template into printable A4 PDF worksheets
of Bulgarian-language exercises for 2nd-grade pupils, with an answer-key page
for the teacher. The same template, level and seed always give the same
worksheet.
.
The package holds the desktop program (kvilo) with its template editor and
the command-line generator (kvilo-cli). All their texts are in Bulgarian.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# What the programs load at run time without linking it: the worksheets' fonts, the Bulgarian
# dictionary the spelling is checked by and, for the window, Qt's display plugins, its Bulgarian
# translations and a colour emoji font.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, hunspell-bg")
if(KVILO_BUILD_GUI)
  string(APPEND CPACK_DEBIAN_PACKAGE_DEPENDS
         ", fonts-noto-color-emoji, qt6-qpa-plugins, qt6-translations-l10n")
endif()
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_KVILO_STRIP ${CMAKE_STRIP})
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/strip.cmake)
include(CPack)
