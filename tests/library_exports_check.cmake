# Fails when the print library lends the program anything of the core, or
# borrows it: a symbol it exports names the core (a function, an object, a
# type's vtable, a template instance over a core type, a core type in the
# parameters of its own interface), a C function it exports is not one of
# its entry points, or a core symbol is left for the program to define. Its
# interface speaks in its own types (morivo::kestro), Qt's and the standard
# library's; the core pieces it uses are its own copies, hidden in it.
#
#   cmake -DNM=/usr/bin/nm -DLIBRARY=libKESTRO32.so -P library_exports_check.cmake
cmake_policy(VERSION 3.25)
set(entry_points KestroVersion PrintImageDisp KestroPrint StartEditFile KestroDocumentName)

function(symbols out options)
  execute_process(COMMAND "${NM}" ${options} "${LIBRARY}" RESULT_VARIABLE rc OUTPUT_VARIABLE text ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "nm failed on ${LIBRARY}: ${err}")
  endif()
  string(REGEX MATCHALL "[^\n]+" lines "${text}")
  set(${out} "${lines}" PARENT_SCOPE)
endfunction()

set(wrong)
symbols(demangled "-DC;--defined-only")
foreach(line IN LISTS demangled)
  string(REPLACE "morivo::kestro::" "" outside "${line}")
  if(outside MATCHES "morivo::")
    list(APPEND wrong "exported, of the core: ${line}")
  endif()
endforeach()

# The names as the linker sees them: a marker the sanitizers add carries
# a mangled name, and a C function has no namespace to tell it by.
symbols(mangled "-D;--defined-only")
foreach(line IN LISTS mangled)
  string(REGEX MATCHALL "6morivo[0-9]+[A-Za-z_]+" namespaces "${line}")
  foreach(namespace IN LISTS namespaces)
    if(NOT namespace STREQUAL "6morivo6kestro")
      list(APPEND wrong "exported, of the core: ${line}")
    endif()
  endforeach()
  if(line MATCHES " ([A-Za-z][A-Za-z0-9]*)$")
    if(NOT CMAKE_MATCH_1 IN_LIST entry_points)
      list(APPEND wrong "exported, no entry point: ${line}")
    endif()
  endif()
endforeach()

symbols(undefined "-DC;--undefined-only")
foreach(line IN LISTS undefined)
  if(line MATCHES "morivo::")
    list(APPEND wrong "left for the program to define: ${line}")
  endif()
endforeach()

if(wrong)
  list(REMOVE_DUPLICATES wrong)
  list(LENGTH wrong count)
  list(JOIN wrong "\n  " shown)
  message(FATAL_ERROR "the print library exports or borrows what is not its own (${count}):\n  ${shown}")
endif()
