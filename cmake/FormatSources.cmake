# clang-format over every .cpp and .h of the tree's source folders, at any depth: every folder at
# the top of the tree but the build folders, the packages (dist), hidden folders and the binary
# folder, and no fuzz corpus. The files are listed when the target runs, so that a new file or
# folder is formatted without configuring again.
# cmake -DCLANG_FORMAT=... -DSOURCE_DIR=... -DBINARY_DIR=... -P FormatSources.cmake
file(GLOB top_entries LIST_DIRECTORIES true RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/*)
file(RELATIVE_PATH binary_folder ${SOURCE_DIR} ${BINARY_DIR})
set(sources)
foreach(entry ${top_entries})
  if(NOT IS_DIRECTORY ${SOURCE_DIR}/${entry} OR entry MATCHES "^(build.*|dist|\\..*)$"
     OR binary_folder MATCHES "^${entry}(/|$)")
    continue()
  endif()
  file(GLOB_RECURSE folder_sources ${SOURCE_DIR}/${entry}/*.cpp ${SOURCE_DIR}/${entry}/*.h)
  list(FILTER folder_sources EXCLUDE REGEX "/corpus/")
  list(APPEND sources ${folder_sources})
endforeach()
list(SORT sources)
list(LENGTH sources count)
message(STATUS "clang-format over ${count} files")
execute_process(COMMAND ${CLANG_FORMAT} -i ${sources} RESULT_VARIABLE formatted)
if(NOT formatted EQUAL 0)
  message(FATAL_ERROR "clang-format failed")
endif()
