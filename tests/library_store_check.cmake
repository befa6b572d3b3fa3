# Fails when the print library carries anything of the stores: a function of
# theirs defined in the shared library (a second data folder, lock-wait
# notifier or test hook of its own, bound or not to the program's), or a
# source of the library that includes a store header. The library stands on
# the script format, the text routines and the plain file routines alone.
#
#   cmake -DNM=/usr/bin/nm -DLIBRARY=libKESTRO32.so -DSOURCES=src/printlib -P library_store_check.cmake
execute_process(COMMAND "${NM}" -DC --defined-only "${LIBRARY}" RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "nm failed on ${LIBRARY}: ${err}")
endif()
string(REGEX MATCHALL "[^\n]*morivo::store::[^\n]*" defined "${out}")
file(GLOB_RECURSE sources "${SOURCES}/*.cpp" "${SOURCES}/*.h")
set(includes)
foreach(source IN LISTS sources)
  file(STRINGS "${source}" lines REGEX "#include \"core/store/")
  foreach(line IN LISTS lines)
    list(APPEND includes "${source}: ${line}")
  endforeach()
endforeach()
if(defined OR includes)
  list(JOIN defined "\n  " shownDefined)
  list(JOIN includes "\n  " shownIncludes)
  message(FATAL_ERROR "the print library holds the stores:\n  ${shownDefined}\n  ${shownIncludes}")
endif()
