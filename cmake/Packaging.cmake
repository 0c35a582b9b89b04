# What `cmake --install` puts on a Linux desktop, and the Debian package made of it by CPack
# (scripts/package): the window program, tallimar-cli and tallimar-fetch (their own folders install
# them), the
# menu entry, the icon in the hicolor theme, the AppStream metainfo, the manual pages and the
# package's documents.
include(GNUInstallDirs)

set(packaging_source ${CMAKE_SOURCE_DIR}/packaging)
set(packaging_build ${CMAKE_BINARY_DIR}/packaging)
set(TALLIMAR_PACKAGE_CONTACT "Tallimar developers <tallimar@example.org>")

install(FILES ${packaging_source}/tallimar.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${packaging_source}/org.tallimar.tallimar.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
# The window over the local register: its own menu entry and AppStream data, the same icon.
install(FILES ${packaging_source}/tallimar-local-register.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${packaging_source}/org.tallimar.tallimar_local_register.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${packaging_source}/tallimar.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# The theme's PNG sizes are drawn from the SVG, so one drawing serves every size.
find_program(RSVG_CONVERT rsvg-convert)
if(RSVG_CONVERT)
  set(draw_icon ${RSVG_CONVERT})
else()
  message(STATUS "rsvg-convert (Debian: librsvg2-bin) not found: the PNG icons cannot be drawn for an install")
  set(draw_icon ${CMAKE_COMMAND} -E false)
endif()
set(package_files)
foreach(size 16 22 24 32 48 64 128 256)
  set(png ${packaging_build}/icons/${size}x${size}/tallimar.png)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${packaging_build}/icons/${size}x${size}
    COMMAND ${draw_icon} --width ${size} --height ${size} --output ${png} ${packaging_source}/tallimar.svg
    DEPENDS ${packaging_source}/tallimar.svg
    COMMENT "Drawing the ${size}x${size} icon" VERBATIM)
  install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
  list(APPEND package_files ${png})
endforeach()

# Debian wants a copyright file, a changelog and manual pages, the last two compressed to the full;
# -n keeps the bytes the same from build to build. The version is filled in from the project's.
foreach(document changelog tallimar.1 tallimar-cli.1 tallimar-fetch.1)
  configure_file(${packaging_source}/${document} ${packaging_build}/${document} @ONLY)
  add_custom_command(OUTPUT ${packaging_build}/${document}.gz
    COMMAND gzip -9 -n -f -k ${packaging_build}/${document}
    DEPENDS ${packaging_build}/${document} VERBATIM)
  list(APPEND package_files ${packaging_build}/${document}.gz)
endforeach()
install(FILES ${packaging_source}/copyright ${packaging_build}/changelog.gz
  DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/tallimar)
install(FILES ${packaging_build}/tallimar.1.gz ${packaging_build}/tallimar-cli.1.gz ${packaging_build}/tallimar-fetch.1.gz
  DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# Builds what the install takes besides the programs.
add_custom_target(package_files ALL DEPENDS ${package_files})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tallimar)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${TALLIMAR_PACKAGE_CONTACT})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "look up software-copyright registrations in the public register")
set(CPACK_PACKAGE_DESCRIPTION "Tallimar reads the software-copyright register that the China Copyright
Protection Center publishes as list pages on the web. Its range query scans
consecutive registration numbers and keeps the Beijing entries; its holder
query turns one copyright holder's result page into a labelled report. Both
offer to save the results as a GBK text file.

The package holds the window program, tallimar-cli (the same queries for
scripts, scheduled tasks and terminals, with resumable range scans),
tallimar-fetch (which fetches list pages as the program does) and a menu
entry.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries the programs link come from dpkg-shlibdeps. What they load by name is listed here:
# the platform plugins that draw the window, Qt's translations of its dialogs, a font for the
# Chinese captions, libxlsxwriter for the workbooks (store/WorkbookLibrary.h).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "qt6-qpa-plugins, qt6-translations-l10n, fonts-noto-cjk | fonts-wqy-microhei | fonts-wqy-zenhei, libxlsxwriter4")
# A Wayland session, and Button3's opening of cfg.ini where no desktop does it.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland, xdg-utils")
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
include(CPack)
