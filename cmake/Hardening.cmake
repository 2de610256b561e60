# The hardening that Debian's packages are built with, as dpkg-buildflags
# gives it: stack protector, fortified library calls, format checks, and
# read-only relocations bound at start-up. Only the hardening flags are taken;
# optimisation stays the build type's. Fortification needs an optimised build,
# so Debug builds (the sanitizer preset) go without.
option(TESSARINE_HARDENING "Build with dpkg-buildflags' hardening flags" ON)
find_program(DPKG_BUILDFLAGS dpkg-buildflags)
if(TESSARINE_HARDENING AND DPKG_BUILDFLAGS AND NOT CMAKE_BUILD_TYPE STREQUAL "Debug"
   AND NOT TESSARINE_BUILD_FUZZ)
    function(tessarine_buildflags kind pattern out)
        execute_process(COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
                                ${DPKG_BUILDFLAGS} --get ${kind}
            OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE)
        separate_arguments(flags UNIX_COMMAND "${flags}")
        list(FILTER flags INCLUDE REGEX "${pattern}")
        set(${out} ${flags} PARENT_SCOPE)
    endfunction()
    tessarine_buildflags(CPPFLAGS "^-D_FORTIFY_SOURCE" hardening_cppflags)
    tessarine_buildflags(CXXFLAGS "^-f(stack-protector|stack-clash|cf-protection)" hardening_cxxflags)
    tessarine_buildflags(LDFLAGS "^-Wl,-z," hardening_ldflags)
    add_compile_options(${hardening_cppflags} ${hardening_cxxflags})
    add_link_options(${hardening_ldflags})
endif()
