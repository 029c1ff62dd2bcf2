# The Windows packages: `cpack` in a MinGW build folder (scripts/package-windows.sh) makes, from the
# same files, kvilo-<version>-setup.exe with Debian's nsis and our own installer script
# (packaging/windows/NSIS.template.in: Bulgarian pages, "Само за мен" or "За всички потребители"),
# and kvilo-<version>-windows.zip, the copy that runs without installing.

install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION . RENAME LICENSE.txt)

set(CPACK_GENERATOR NSIS ZIP)
set(CPACK_PACKAGE_NAME kvilo)
set(CPACK_PACKAGE_VENDOR "КВИЛО")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Работни листове по български език за 2. клас")
set(CPACK_PACKAGE_FILE_NAME kvilo-${PROJECT_VERSION}-setup)
# The zip's name and its one folder: kvilo-<version>-windows.
set(KVILO_ZIP_NAME kvilo-${PROJECT_VERSION}-windows)
configure_file(${CMAKE_CURRENT_LIST_DIR}/windows/cpack_per_generator.cmake.in
               ${PROJECT_BINARY_DIR}/packaging/cpack_per_generator.cmake @ONLY)
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_BINARY_DIR}/packaging/cpack_per_generator.cmake)
set(CPACK_PACKAGE_INSTALL_DIRECTORY "КВИЛО")
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY kvilo)
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_NSIS_DISPLAY_NAME "КВИЛО")
set(CPACK_NSIS_PACKAGE_NAME "КВИЛО")
set(CPACK_NSIS_MUI_ICON ${PROJECT_SOURCE_DIR}/data/kvilo.ico)
# Our template, found first on the module path.
list(PREPEND CMAKE_MODULE_PATH ${CMAKE_CURRENT_LIST_DIR}/windows)
# A 64-bit, Unicode installer: a 32-bit one does not start on a Windows (or Wine) without 32-bit
# support, and the names are Cyrillic. The script CPack writes is UTF-8.
set(CPACK_NSIS_DEFINES "Target amd64-unicode")
set(CPACK_NSIS_EXECUTABLE_PRE_ARGUMENTS "-INPUTCHARSET UTF8")
set(CPACK_STRIP_FILES ON)
include(CPack)
