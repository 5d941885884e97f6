# The Debian package, made by CPack from what `cmake --install` puts in place:
#   cpack -G DEB --config <build>/CPackConfig.cmake
# Its shared-library dependencies come from dpkg-shlibdeps; the font is the
# one dependency no library names.
include(GNUInstallDirs)

set(orva_doc_dir ${CMAKE_INSTALL_DATADIR}/doc/orvanume)
set(orva_package_files ${CMAKE_BINARY_DIR}/package)

# The metainfo and the manual page carry the version; both, and the
# changelog, are compressed as Debian's policy asks (gzip -9n, no name or time).
configure_file(${PROJECT_SOURCE_DIR}/app/example.orvanumerika.orvanume.metainfo.xml
               ${orva_package_files}/example.orvanumerika.orvanume.metainfo.xml @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/app/package/orvanume.1 ${orva_package_files}/orvanume.1
               @ONLY)
file(WRITE ${orva_package_files}/changelog
     "orvanume (${PROJECT_VERSION}) unstable; urgency=medium\n\n"
     "  * The release this package was made from.\n\n"
     " -- The ORVA NUMERIKA developers <developers@orvanumerika.example>  "
     "Thu, 17 Dec 2026 00:00:00 +0000\n")
find_program(ORVA_GZIP gzip REQUIRED)
foreach(file orvanume.1 changelog)
    add_custom_command(
        OUTPUT ${orva_package_files}/${file}.gz
        COMMAND ${ORVA_GZIP} -9nkf ${orva_package_files}/${file}
        DEPENDS ${orva_package_files}/${file}
        VERBATIM)
endforeach()
add_custom_target(orvanume_package_files ALL
                  DEPENDS ${orva_package_files}/orvanume.1.gz ${orva_package_files}/changelog.gz)

install(FILES ${orva_package_files}/example.orvanumerika.orvanume.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${orva_package_files}/orvanume.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${PROJECT_SOURCE_DIR}/app/package/copyright ${orva_package_files}/changelog.gz
        DESTINATION ${orva_doc_dir})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME orvanume)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_CONTACT "The ORVA NUMERIKA developers <developers@orvanumerika.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "numeric value of Hebrew words")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
       "A small desktop calculator: spell a Hebrew word of up to 32 letters on an\n"
       "on-screen keyboard of the letters, their final forms, a thousand-Aleph, a\n"
       "space and a delete key, and see the word as letter images and its sum by\n"
       "the letters' traditional values. The letters are drawn in colour or in\n"
       "black, a choice kept for the next start.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://orvanumerika.example/)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-wine)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
include(CPack)
