# The texts of a program in other languages: Qt Linguist sources (.ts) in the tree, turned into
# catalogues (.qm) by lrelease at build time and embedded in the program under ":/i18n", where
# InstallProgramTranslations (base/QtTranslations.h) finds them. lrelease runs on the build
# machine, also for the Windows build (Debian's qt6-l10n-tools).
find_program(TALLIMAR_LRELEASE NAMES lrelease-qt6 lrelease HINTS /usr/lib/qt6/bin REQUIRED
             NO_CMAKE_FIND_ROOT_PATH)
find_program(TALLIMAR_LUPDATE NAMES lupdate-qt6 lupdate HINTS /usr/lib/qt6/bin NO_CMAKE_FIND_ROOT_PATH)

# tallimar_add_translations(TARGET SOURCE_FOLDERS folder... TS_FILES file...): embeds each TS_FILE's
# catalogue, under the TS_FILE's own name, in TARGET; the target update-translations refreshes the
# TS_FILEs from the tr() texts of every SOURCE_FOLDER with lupdate. The errors of a library reach
# the program's user as they are, so the program's catalogue holds their texts too and names the
# library's folder beside its own. TARGET keeps the folders in its property TALLIMAR_TEXT_FOLDERS,
# where the check that every text is translated finds them.
function(tallimar_add_translations target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCE_FOLDERS;TS_FILES")
  if(NOT arg_SOURCE_FOLDERS OR NOT arg_TS_FILES OR arg_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "tallimar_add_translations(${target} SOURCE_FOLDERS folder... TS_FILES file...)")
  endif()
  set(source_folders)
  foreach(folder ${arg_SOURCE_FOLDERS})
    get_filename_component(folder_path ${folder} ABSOLUTE)
    list(APPEND source_folders ${folder_path})
  endforeach()
  set_property(TARGET ${target} PROPERTY TALLIMAR_TEXT_FOLDERS ${source_folders})
  set(qm_files)
  set(ts_paths)
  foreach(ts_file ${arg_TS_FILES})
    get_filename_component(ts_path ${ts_file} ABSOLUTE)
    get_filename_component(name ${ts_file} NAME_WE)
    set(qm_file ${CMAKE_CURRENT_BINARY_DIR}/i18n/${name}.qm)
    add_custom_command(OUTPUT ${qm_file}
      COMMAND ${TALLIMAR_LRELEASE} -silent -nounfinished ${ts_path} -qm ${qm_file}
      DEPENDS ${ts_path} VERBATIM)
    list(APPEND qm_files ${qm_file})
    list(APPEND ts_paths ${ts_path})
  endforeach()
  qt_add_resources(${target} ${target}_translations PREFIX /i18n BASE ${CMAKE_CURRENT_BINARY_DIR}/i18n
                   FILES ${qm_files})
  if(TALLIMAR_LUPDATE)
    add_custom_target(update-translations-${target}
      COMMAND ${TALLIMAR_LUPDATE} -silent -locations none -no-obsolete -I ${CMAKE_SOURCE_DIR} ${source_folders}
              -ts ${ts_paths}
      WORKING_DIRECTORY ${CMAKE_SOURCE_DIR} VERBATIM)
    if(NOT TARGET update-translations)
      add_custom_target(update-translations)
    endif()
    add_dependencies(update-translations update-translations-${target})
  endif()
endfunction()
