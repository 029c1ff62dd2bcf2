# Fails when a source of the core includes a Qt header.
file(GLOB_RECURSE core_sources
  ${SOURCE_DIR}/platform/* ${SOURCE_DIR}/pdf/* ${SOURCE_DIR}/template/* ${SOURCE_DIR}/generator/* ${SOURCE_DIR}/pages/*
  ${SOURCE_DIR}/worksheet/*)
set(offenders "")
foreach(source IN LISTS core_sources)
  file(STRINGS ${source} qt_includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"](Q[A-Za-z]|qt)")
  if(qt_includes)
    list(APPEND offenders "${source}: ${qt_includes}")
  endif()
endforeach()
if(offenders)
  message(FATAL_ERROR "The core includes Qt headers:\n${offenders}")
endif()
message(STATUS "core is free of Qt")
