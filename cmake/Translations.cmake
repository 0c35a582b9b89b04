# The texts of a program in other languages: Qt Linguist sources (.ts) in the tree, turned into
# catalogues (.qm) by lrelease at build time and embedded in the program under ":/i18n", where
# InstallProgramTranslations (base/QtTranslations.h) finds them. Qt's own LinguistTools package
# (Debian's qt6-tools-dev, with the programs of qt6-l10n-tools) gives the lrelease step: its
# commands write into the build folder, which exists with every generator. The tools run on the
# build machine, also for the Windows build: when cross-compiling, Qt looks a Qt*Tools package up
# under QT_HOST_PATH (cmake/mingw-w64-x86_64.cmake sets it to the build machine's Qt).
find_package(Qt6 6.4 REQUIRED COMPONENTS LinguistTools)
get_target_property(TALLIMAR_LRELEASE Qt6::lrelease LOCATION)
get_target_property(TALLIMAR_LUPDATE Qt6::lupdate LOCATION)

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
  set(ts_paths)
  foreach(ts_file ${arg_TS_FILES})
    get_filename_component(ts_path ${ts_file} ABSOLUTE)
    list(APPEND ts_paths ${ts_path})
  endforeach()
  # A text without a finished translation is left out, so that the program shows the English.
  qt_add_lrelease(${target} TS_FILES ${ts_paths} OPTIONS -silent -nounfinished
                  QM_FILES_OUTPUT_VARIABLE qm_files)
  qt_add_resources(${target} ${target}_translations PREFIX /i18n BASE ${CMAKE_CURRENT_BINARY_DIR}
                   FILES ${qm_files})
  # Qt's own lupdate target reads the target's source files; the catalogue also holds the texts of
  # the libraries' folders, so lupdate reads the folders.
  add_custom_target(update-translations-${target}
    COMMAND Qt6::lupdate -silent -locations none -no-obsolete -I ${CMAKE_SOURCE_DIR} ${source_folders}
            -ts ${ts_paths}
    WORKING_DIRECTORY ${CMAKE_SOURCE_DIR} VERBATIM)
  if(NOT TARGET update-translations)
    add_custom_target(update-translations)
  endif()
  add_dependencies(update-translations update-translations-${target})
endfunction()
