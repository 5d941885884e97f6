# What `cmake --install` puts in place besides the program, its desktop entry
# and icons (app/): the AppStream metainfo and the manual page. The Debian
# package (debian/) installs exactly this, and adds its copyright file and
# changelog itself.
include(GNUInstallDirs)

set(orva_package_files ${CMAKE_BINARY_DIR}/package)

# Both carry the version; the manual page is compressed as Debian's policy
# asks (gzip -9n, no name or time).
configure_file(${PROJECT_SOURCE_DIR}/app/example.orvanumerika.orvanume.metainfo.xml
               ${orva_package_files}/example.orvanumerika.orvanume.metainfo.xml @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/app/package/orvanume.1 ${orva_package_files}/orvanume.1
               @ONLY)
find_program(ORVA_GZIP gzip REQUIRED)
add_custom_command(
    OUTPUT ${orva_package_files}/orvanume.1.gz
    COMMAND ${ORVA_GZIP} -9nkf ${orva_package_files}/orvanume.1
    DEPENDS ${orva_package_files}/orvanume.1
    VERBATIM)
add_custom_target(orvanume_package_files ALL DEPENDS ${orva_package_files}/orvanume.1.gz)

install(FILES ${orva_package_files}/example.orvanumerika.orvanume.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${orva_package_files}/orvanume.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
