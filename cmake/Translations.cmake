# The texts of a program in other languages: Qt Linguist sources (.ts) in the tree, turned into
# catalogues (.qm) by lrelease at build time and embedded in the program under ":/i18n", where
# InstallProgramTranslations (base/QtTranslations.h) finds them. lrelease runs on the build
# machine, also for the Windows build (Debian's qt6-l10n-tools).
find_program(TALLIMAR_LRELEASE NAMES lrelease-qt6 lrelease HINTS /usr/lib/qt6/bin REQUIRED
             NO_CMAKE_FIND_ROOT_PATH)
find_program(TALLIMAR_LUPDATE NAMES lupdate-qt6 lupdate HINTS /usr/lib/qt6/bin NO_CMAKE_FIND_ROOT_PATH)

# tallimar_add_translations(TARGET SOURCE_FOLDER TS_FILE...): embeds each TS_FILE's catalogue, under
# the TS_FILE's own name, in TARGET; the target update-translations refreshes the TS_FILEs from the
# tr() texts of SOURCE_FOLDER with lupdate.
function(tallimar_add_translations target source_folder)
  set(qm_files)
  foreach(ts_file ${ARGN})
    get_filename_component(ts_path ${ts_file} ABSOLUTE)
    get_filename_component(name ${ts_file} NAME_WE)
    set(qm_file ${CMAKE_CURRENT_BINARY_DIR}/i18n/${name}.qm)
    add_custom_command(OUTPUT ${qm_file}
      COMMAND ${TALLIMAR_LRELEASE} -silent -nounfinished ${ts_path} -qm ${qm_file}
      DEPENDS ${ts_path} VERBATIM)
    list(APPEND qm_files ${qm_file})
  endforeach()
  qt_add_resources(${target} ${target}_translations PREFIX /i18n BASE ${CMAKE_CURRENT_BINARY_DIR}/i18n
                   FILES ${qm_files})
  if(TALLIMAR_LUPDATE)
    set(ts_paths)
    foreach(ts_file ${ARGN})
      get_filename_component(ts_path ${ts_file} ABSOLUTE)
      list(APPEND ts_paths ${ts_path})
    endforeach()
    add_custom_target(update-translations-${target}
      COMMAND ${TALLIMAR_LUPDATE} -silent -locations none -no-obsolete -I ${CMAKE_SOURCE_DIR} ${source_folder}
              -ts ${ts_paths}
      WORKING_DIRECTORY ${CMAKE_SOURCE_DIR} VERBATIM)
    if(NOT TARGET update-translations)
      add_custom_target(update-translations)
    endif()
    add_dependencies(update-translations update-translations-${target})
  endif()
endfunction()
