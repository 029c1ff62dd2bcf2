# What kvilo.exe needs beside it on Windows, installed into its folder the way Qt looks for it:
# Qt's libraries, the plugins for the Windows platform, its style and the image formats, Qt's
# Bulgarian texts, and MinGW's C++ runtime, which Qt's libraries link. The worksheets' fonts and
# the dictionary come with kvilo-cli.exe (src/windows_files.cmake).

set(KVILO_QT_TRANSLATIONS_DIR /usr/share/qt6/translations
    CACHE PATH "Folder of Qt's .qm files (Debian's qt6-translations-l10n)")
set(bin ${CMAKE_INSTALL_BINDIR})

install(FILES $<TARGET_FILE:Qt6::Core> $<TARGET_FILE:Qt6::Gui> $<TARGET_FILE:Qt6::Widgets>
              $<TARGET_FILE:Qt6::PrintSupport>
        DESTINATION ${bin})
install(FILES $<TARGET_FILE:Qt6::QWindowsIntegrationPlugin> DESTINATION ${bin}/platforms)
install(FILES $<TARGET_FILE:Qt6::QWindowsVistaStylePlugin> DESTINATION ${bin}/styles)
install(FILES $<TARGET_FILE:Qt6::QGifPlugin> $<TARGET_FILE:Qt6::QICOPlugin>
              $<TARGET_FILE:Qt6::QJpegPlugin>
        DESTINATION ${bin}/imageformats)
install(FILES ${KVILO_QT_TRANSLATIONS_DIR}/qtbase_bg.qm DESTINATION ${bin}/translations)
# Without it Qt would take its folders from where it was built.
install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/qt.conf DESTINATION ${bin})

foreach(dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
                  OUTPUT_VARIABLE dll_path OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  if(NOT IS_ABSOLUTE "${dll_path}")
    message(FATAL_ERROR "${CMAKE_CXX_COMPILER} does not know where ${dll} is")
  endif()
  install(FILES ${dll_path} DESTINATION ${bin})
endforeach()
