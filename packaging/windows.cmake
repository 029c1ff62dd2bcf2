# The Windows installer: `cpack` in a MinGW build folder (scripts/package-windows.sh) makes
# kvilo-<version>-setup.exe with Debian's nsis: the two programs and what the window needs beside
# them, a Start-menu entry "КВИЛО" and an uninstaller.

install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION . RENAME LICENSE.txt)

set(CPACK_GENERATOR NSIS)
set(CPACK_PACKAGE_NAME kvilo)
set(CPACK_PACKAGE_VENDOR "КВИЛО")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Работни листове по български език за 2. клас")
set(CPACK_PACKAGE_FILE_NAME kvilo-${PROJECT_VERSION}-setup)
set(CPACK_PACKAGE_INSTALL_DIRECTORY "КВИЛО")
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY kvilo)
set(CPACK_PACKAGE_EXECUTABLES kvilo "КВИЛО")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_NSIS_DISPLAY_NAME "КВИЛО")
set(CPACK_NSIS_PACKAGE_NAME "КВИЛО")
set(CPACK_NSIS_INSTALLED_ICON_NAME bin\\\\kvilo.exe)
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
# A 64-bit, Unicode installer: a 32-bit one does not start on a Windows (or Wine) without 32-bit
# support, and the names are Cyrillic. The script CPack writes is UTF-8.
set(CPACK_NSIS_DEFINES "Target amd64-unicode")
set(CPACK_NSIS_EXECUTABLE_PRE_ARGUMENTS "-INPUTCHARSET UTF8")
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
set(CPACK_STRIP_FILES ON)
include(CPack)
