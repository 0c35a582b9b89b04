# The resources every program Tallimar ships for Windows carries: the program's icon (resource
# MAINICON), the version information of the project's version in Chinese (Simplified) and English,
# and an application manifest. tallimar_windows_resources(TARGET ...) adds them to one executable;
# tallimar_windows_program_list() then names every such program for packing.
enable_language(RC)

set(windows_resources_source ${CMAKE_SOURCE_DIR}/packaging/windows)
set(windows_resources_build ${CMAKE_BINARY_DIR}/windows-resources)
set(TALLIMAR_PUBLISHER "The Tallimar developers")

# The copyright line exactly as packaging/copyright states it.
file(STRINGS ${CMAKE_SOURCE_DIR}/packaging/copyright TALLIMAR_COPYRIGHT REGEX "^Copyright " LIMIT_COUNT 1)

# Windows numbers versions in four parts; the missing ones are 0.
foreach(part MAJOR MINOR PATCH TWEAK)
  if("${PROJECT_VERSION_${part}}" STREQUAL "")
    set(version_${part} 0)
  else()
    set(version_${part} ${PROJECT_VERSION_${part}})
  endif()
endforeach()
set(TALLIMAR_VERSION_QUAD "${version_MAJOR}.${version_MINOR}.${version_PATCH}.${version_TWEAK}")
set(TALLIMAR_VERSION_COMMAS "${version_MAJOR},${version_MINOR},${version_PATCH},${version_TWEAK}")

# The icon, drawn from the same SVG as the Linux icons at the sizes Explorer shows (small icons at
# 100 to 250 % scaling, medium, large, extra large); the 256-pixel image is kept as PNG, the others
# as bitmaps with alpha, which every part of Windows reads.
find_program(TALLIMAR_RSVG_CONVERT rsvg-convert REQUIRED)
find_program(TALLIMAR_ICOTOOL icotool REQUIRED)
set(TALLIMAR_WINDOWS_ICON ${windows_resources_build}/tallimar.ico)
set(icon_arguments)
set(icon_images)
foreach(size 16 20 24 32 40 48 64 256)
  set(png ${windows_resources_build}/tallimar-${size}.png)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${windows_resources_build}
    COMMAND ${TALLIMAR_RSVG_CONVERT} --width ${size} --height ${size} --output ${png}
            ${CMAKE_SOURCE_DIR}/packaging/tallimar.svg
    DEPENDS ${CMAKE_SOURCE_DIR}/packaging/tallimar.svg
    COMMENT "Drawing the ${size}x${size} Windows icon" VERBATIM)
  if(size EQUAL 256)
    list(APPEND icon_arguments --raw=${png})
  else()
    list(APPEND icon_arguments ${png})
  endif()
  list(APPEND icon_images ${png})
endforeach()
add_custom_command(OUTPUT ${TALLIMAR_WINDOWS_ICON}
  COMMAND ${TALLIMAR_ICOTOOL} --create --output=${TALLIMAR_WINDOWS_ICON} ${icon_arguments}
  DEPENDS ${icon_images}
  COMMENT "Gathering the Windows icon" VERBATIM)
add_custom_target(windows_icon ALL DEPENDS ${TALLIMAR_WINDOWS_ICON})

# tallimar_windows_resources(TARGET DESCRIPTION text DESCRIPTION_ZH text): the icon, the version
# information with the file description in both languages, and the manifest, for the executable.
function(tallimar_windows_resources target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "DESCRIPTION;DESCRIPTION_ZH" "")
  set(TALLIMAR_RESOURCE_NAME ${target})
  get_target_property(output_name ${target} OUTPUT_NAME)
  if(output_name)
    set(TALLIMAR_RESOURCE_NAME ${output_name})
  endif()
  set(TALLIMAR_RESOURCE_FILE ${TALLIMAR_RESOURCE_NAME}.exe)
  set(TALLIMAR_RESOURCE_DESCRIPTION ${arg_DESCRIPTION})
  set(TALLIMAR_RESOURCE_DESCRIPTION_ZH ${arg_DESCRIPTION_ZH})
  set(TALLIMAR_RESOURCE_ICON ${TALLIMAR_WINDOWS_ICON})
  set(TALLIMAR_RESOURCE_MANIFEST ${windows_resources_build}/${target}.manifest)
  set(rc ${windows_resources_build}/${target}.rc)
  configure_file(${windows_resources_source}/program.manifest.in ${TALLIMAR_RESOURCE_MANIFEST} @ONLY)
  configure_file(${windows_resources_source}/program.rc.in ${rc} @ONLY)
  target_sources(${target} PRIVATE ${rc})
  set_source_files_properties(${rc} TARGET_DIRECTORY ${target}
    PROPERTIES OBJECT_DEPENDS "${TALLIMAR_WINDOWS_ICON};${TALLIMAR_RESOURCE_MANIFEST}")
  add_dependencies(${target} windows_icon)
  set_property(GLOBAL APPEND PROPERTY TALLIMAR_WINDOWS_PROGRAMS "$<TARGET_FILE:${target}>")
endfunction()

# windows-programs.txt in the build folder: the programs given resources above, one path a line,
# which scripts/windows ships in the zip and the installer.
function(tallimar_windows_program_list)
  get_property(programs GLOBAL PROPERTY TALLIMAR_WINDOWS_PROGRAMS)
  list(JOIN programs "\n" lines)
  file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/windows-programs.txt CONTENT "${lines}\n")
endfunction()
