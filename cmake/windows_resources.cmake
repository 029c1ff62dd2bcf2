# Windows' icon and version details for a program, which Explorer, the Start menu and the
# installed-programs list show: a .rc file of its own made from packaging/windows/program.rc.in
# with the project's version, compiled by MinGW's windres.
enable_language(RC)

file(STRINGS ${PROJECT_SOURCE_DIR}/LICENSE kvilo_copyright REGEX "^Copyright " LIMIT_COUNT 1)
if(NOT kvilo_copyright)
  message(FATAL_ERROR "LICENSE: no \"Copyright ...\" line")
endif()

# Gives `target`.exe the icon data/kvilo.ico and the version details, described as `description`.
function(kvilo_windows_resources target description)
  set(KVILO_RC_FILE ${target}.exe)
  set(KVILO_RC_NAME ${target})
  set(KVILO_RC_DESCRIPTION "${description}")
  set(KVILO_RC_ICON ${PROJECT_SOURCE_DIR}/data/kvilo.ico)
  set(KVILO_RC_COMPANY "КВИЛО")
  set(KVILO_RC_COPYRIGHT "${kvilo_copyright}")
  set(rc ${CMAKE_CURRENT_BINARY_DIR}/${target}.rc)
  configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/program.rc.in ${rc} @ONLY)
  target_sources(${target} PRIVATE ${rc})
endfunction()
