cmake_minimum_required(VERSION 3.25)
# Builds the Debian package of the build and checks it without installing it:
# it holds what the install target installs under /usr, nothing else, its
# control fields name the package, its version and its dependencies, and
# lintian finds no error and no warning in it.
file(REMOVE_RECURSE ${WORK})
execute_process(COMMAND cpack -G DEB -B ${WORK} --config ${BUILD_DIR}/CPackConfig.cmake
    WORKING_DIRECTORY ${BUILD_DIR} RESULT_VARIABLE result OUTPUT_VARIABLE output
    ERROR_VARIABLE output)
file(GLOB packages ${WORK}/*.deb)
list(LENGTH packages count)
if(NOT result EQUAL 0 OR NOT count EQUAL 1)
    message(FATAL_ERROR "cpack -G DEB failed (${result}):\n${output}")
endif()

# What the install target puts under /usr, as paths of the package.
execute_process(COMMAND ${CMAKE_COMMAND} -E env DESTDIR=${WORK}/tree
    ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix /usr
    RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "cmake --install failed: ${result}")
endif()
file(GLOB_RECURSE installed LIST_DIRECTORIES false RELATIVE ${WORK}/tree ${WORK}/tree/*)
list(TRANSFORM installed PREPEND "./")
list(SORT installed)

# The package's files and links (dpkg-deb -c lists "mode owner size date time
# path", links with " -> target").
execute_process(COMMAND dpkg-deb -c ${packages} OUTPUT_VARIABLE listing RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "dpkg-deb -c failed: ${result}")
endif()
string(REPLACE "\n" ";" lines "${listing}")
set(packaged "")
foreach(line IN LISTS lines)
    if(line MATCHES "^[-l][^ ]* +[^ ]+ +[0-9]+ [^ ]+ [^ ]+ ([^ ]+)( -> (.*))?$")
        list(APPEND packaged "${CMAKE_MATCH_1}")
    endif()
endforeach()
list(SORT packaged)
if(NOT packaged STREQUAL installed)
    message(FATAL_ERROR "the package holds\n${packaged}\nbut the install target installs\n${installed}")
endif()
foreach(file ./usr/games/tessarine ./usr/games/tessarine-cli
        ./usr/lib/games/tessarine/tessarine-pages.so
        ./usr/share/games/tessarine/german.rcc ./usr/share/games/tessarine/norwegian.rcc
        ./usr/share/games/tessarine/french.rcc ./usr/share/games/tessarine/Help/index.html
        ./usr/share/games/tessarine/Help/index-de.html ./usr/share/applications/tessarine.desktop
        ./usr/share/metainfo/example.tessarine.Tessarine.metainfo.xml
        ./usr/share/mime/packages/tessarine.xml
        ./usr/share/icons/hicolor/64x64/apps/tessarine.png
        ./usr/share/icons/hicolor/scalable/apps/tessarine.svg
        ./usr/share/man/man6/tessarine.6.gz ./usr/share/man/man6/tessarine-cli.6.gz
        ./usr/share/doc/tessarine/copyright ./usr/share/doc/tessarine/changelog.gz)
    if(NOT file IN_LIST packaged)
        message(FATAL_ERROR "not in the package: ${file}")
    endif()
endforeach()

function(control_field name out)
    execute_process(COMMAND dpkg-deb -f ${packages} ${name} OUTPUT_VARIABLE value
        OUTPUT_STRIP_TRAILING_WHITESPACE)
    set(${out} "${value}" PARENT_SCOPE)
endfunction()
execute_process(COMMAND dpkg --print-architecture OUTPUT_VARIABLE architecture
    OUTPUT_STRIP_TRAILING_WHITESPACE)
foreach(check "Package=tessarine" "Version=${VERSION}" "Architecture=${architecture}"
        "Section=games")
    string(REPLACE "=" ";" pair "${check}")
    list(GET pair 0 name)
    list(GET pair 1 expected)
    control_field(${name} value)
    if(NOT value STREQUAL expected)
        message(FATAL_ERROR "${name}: ${value}, not ${expected}")
    endif()
endforeach()
# The programs start from the unpacked package.
execute_process(COMMAND dpkg-deb -x ${packages} ${WORK}/unpacked RESULT_VARIABLE result)
execute_process(COMMAND ${WORK}/unpacked/usr/games/tessarine-cli --help
    RESULT_VARIABLE result OUTPUT_VARIABLE help)
if(NOT result EQUAL 0 OR NOT help MATCHES "^usage: tessarine-cli")
    message(FATAL_ERROR "the packaged tessarine-cli does not start: ${result}")
endif()

# dpkg-shlibdeps adds the libraries the executables link; the rest is loaded
# at run time.
control_field(Depends depends)
foreach(package libc6 libstdc\\+\\+6 libqt6core6 libqt6widgets6 libqt6printsupport6 libqt6svg6
        qt6-translations-l10n qt6-qpa-plugins)
    if(NOT depends MATCHES "(^|, )${package}( |,|$)")
        message(FATAL_ERROR "Depends lacks ${package}: ${depends}")
    endif()
endforeach()

# lintian, with the informational and pedantic tags, fails on any error or
# warning. The I: and P: tags it prints are listed in packaging/README.md.
execute_process(COMMAND ${LINTIAN} -I -E --pedantic --fail-on error,warning ${packages}
    RESULT_VARIABLE result OUTPUT_VARIABLE tags ERROR_VARIABLE tags)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "lintian: ${result}\n${tags}")
endif()
message(STATUS "lintian:\n${tags}")

# Installed into an empty root, run in every language, purged: nothing left.
execute_process(COMMAND ${INSTALL_PURGE} ${packages} ${WORK}/install-purge
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "install, run and purge: ${result}\n${output}")
endif()
file(REMOVE_RECURSE ${WORK})
