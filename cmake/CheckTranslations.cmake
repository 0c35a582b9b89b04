# Whether a catalogue holds a finished translation of every text of its sources: lupdate brings a
# copy of it up to date with the sources (a text the catalogue lacks comes in unfinished, one it has
# no longer goes), then lrelease counts what is finished. SOURCES is the list of folders the
# catalogue is made from, each included from its parent as the sources include each other.
# cmake -DLUPDATE=... -DLRELEASE=... "-DSOURCES=folder;..." -DCATALOGUE=file.ts -DWORK=folder -P CheckTranslations.cmake
get_filename_component(name ${CATALOGUE} NAME)
file(MAKE_DIRECTORY ${WORK})
configure_file(${CATALOGUE} ${WORK}/${name} COPYONLY)
set(includes)
foreach(folder ${SOURCES})
  get_filename_component(parent ${folder} DIRECTORY)
  list(APPEND includes -I ${parent})
endforeach()
list(REMOVE_DUPLICATES includes)
execute_process(COMMAND ${LUPDATE} -silent -locations none -no-obsolete ${includes} ${SOURCES} -ts ${WORK}/${name}
                RESULT_VARIABLE updated ERROR_QUIET)
if(NOT updated EQUAL 0)
  message(FATAL_ERROR "lupdate failed on ${CATALOGUE}")
endif()
execute_process(COMMAND ${LRELEASE} ${WORK}/${name} -qm ${WORK}/check.qm OUTPUT_VARIABLE counts RESULT_VARIABLE released)
# A text that lupdate brought in is counted unfinished, or untranslated where it was never seen.
if(NOT released EQUAL 0 OR counts MATCHES "untranslated"
   OR NOT counts MATCHES "Generated ([0-9]+) translation\\(s\\) \\(([0-9]+) finished and 0 unfinished\\)")
  message(FATAL_ERROR "${CATALOGUE} lacks translations (run the target update-translations and translate):\n${counts}")
endif()
message(STATUS "${CATALOGUE}: all ${CMAKE_MATCH_2} texts translated")
