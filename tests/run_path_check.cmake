# Fails when a run path (RUNPATH or RPATH) of a built program or library
# holds an empty element: the dynamic loader reads an empty element as the
# current folder, so a program started from a folder holding a library of a
# name it needs would load that library.
#
#   cmake -DREADELF=/usr/bin/readelf -P run_path_check.cmake -- file...
set(files)
set(after_dashes OFF)
math(EXPR last "${CMAKE_ARGC} - 1")
foreach(i RANGE ${last})
  if(after_dashes)
    list(APPEND files "${CMAKE_ARGV${i}}")
  elseif(CMAKE_ARGV${i} STREQUAL "--")
    set(after_dashes ON)
  endif()
endforeach()
if(NOT files)
  message(FATAL_ERROR "no file to check")
endif()

set(bad)
foreach(file IN LISTS files)
  execute_process(COMMAND "${READELF}" -d "${file}" RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "readelf failed on ${file}: ${err}")
  endif()
  # Lines such as: 0x... (RUNPATH)  Library runpath: [$ORIGIN]
  string(REGEX MATCHALL "\\((RUNPATH|RPATH)\\)[^\n]*\\[[^]\n]*\\]" entries "${out}")
  foreach(entry IN LISTS entries)
    string(REGEX REPLACE "^.*\\[([^]]*)\\]$" "\\1" path "${entry}")
    if(path STREQUAL "" OR path MATCHES "^:" OR path MATCHES ":$" OR path MATCHES "::")
      list(APPEND bad "${file}: [${path}]")
    else()
      message(STATUS "${file}: [${path}]")
    endif()
  endforeach()
endforeach()
if(bad)
  list(JOIN bad "\n  " shown)
  message(FATAL_ERROR "run path with an empty element (the current folder):\n  ${shown}")
endif()
