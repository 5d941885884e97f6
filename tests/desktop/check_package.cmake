# Makes the Debian package as the README says and checks what apt would
# install: its name, what it depends on (from dpkg-shlibdeps, plus the
# font), the files it puts in place, its program stripped, and lintian's
# verdict, where lintian is installed.
file(REMOVE_RECURSE ${WORK})
execute_process(COMMAND cpack -G DEB -B ${WORK} --config ${BUILD_DIR}/CPackConfig.cmake
                RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "cpack failed (${result}):\n${out}")
endif()
set(deb ${WORK}/orvanume_${VERSION}_${ARCH}.deb)
if(NOT EXISTS ${deb})
    file(GLOB made ${WORK}/*.deb)
    message(FATAL_ERROR "no ${deb}; cpack made: ${made}")
endif()

execute_process(COMMAND dpkg-deb --field ${deb} Depends OUTPUT_VARIABLE depends)
foreach(needed fonts-wine libx11-6 libxkbcommon0 libfreetype6 libc6)
    if(NOT depends MATCHES "(^|, )${needed}( |,|\n|$)")
        message(FATAL_ERROR "the package does not depend on ${needed}: ${depends}")
    endif()
endforeach()

execute_process(COMMAND dpkg-deb --contents ${deb} OUTPUT_VARIABLE contents)
foreach(file usr/bin/orvanume usr/share/applications/orvanume.desktop
             usr/share/icons/hicolor/16x16/apps/orvanume.png
             usr/share/icons/hicolor/32x32/apps/orvanume.png
             usr/share/metainfo/example.orvanumerika.orvanume.metainfo.xml
             usr/share/man/man1/orvanume.1.gz usr/share/doc/orvanume/copyright
             usr/share/doc/orvanume/changelog.gz)
    if(NOT contents MATCHES " \\./${file}\n")
        message(FATAL_ERROR "the package lacks /${file}:\n${contents}")
    endif()
endforeach()

execute_process(COMMAND dpkg-deb --extract ${deb} ${WORK}/root)
execute_process(COMMAND file ${WORK}/root/usr/bin/orvanume OUTPUT_VARIABLE kind)
if(NOT kind MATCHES ", stripped")
    message(FATAL_ERROR "the packaged program is not stripped: ${kind}")
endif()

if(LINTIAN)
    execute_process(COMMAND ${LINTIAN} --fail-on error,warning ${deb}
                    RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "lintian finds fault with the package:\n${out}")
    endif()
    message(STATUS "lintian: ${out}")
endif()
