# SDL2_mixer: on the desktop the static one scripts/host-mixer.sh builds once
# from Debian's source package with only WAV and Ogg Vorbis, in place of the
# system's shared one and the libraries it drags in. Sets
# THREEROOMS_MIXER_TARGET to the target to link: pkg-config's SDL2_mixer in the
# browser build, and on the desktop when the static library cannot be made
# (the script says why).
option(THREEROOMS_HOST_MIXER "Link an SDL2_mixer built with only the formats the game plays" ON)
set(THREEROOMS_HOST_MIXER_DIR "$ENV{HOME}/.cache/threerooms/host-mixer" CACHE PATH
    "The folder scripts/host-mixer.sh builds the desktop's SDL2_mixer into")

set(host_mixer_result 1)
if(THREEROOMS_HOST_MIXER AND NOT EMSCRIPTEN)
    set(script "${CMAKE_SOURCE_DIR}/scripts/host-mixer.sh")
    # A changed recipe builds the library again at the next build.
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
        "${script}" "${CMAKE_SOURCE_DIR}/scripts/deb-build.sh")
    execute_process(COMMAND bash "${script}" "${THREEROOMS_HOST_MIXER_DIR}"
        RESULT_VARIABLE host_mixer_result ERROR_VARIABLE host_mixer_error
        ERROR_STRIP_TRAILING_WHITESPACE)
    if(NOT host_mixer_result EQUAL 0)
        message(NOTICE "${host_mixer_error}: linking the system's shared SDL2_mixer")
    endif()
endif()

if(host_mixer_result EQUAL 0)
    pkg_check_modules(VORBISFILE REQUIRED IMPORTED_TARGET vorbisfile)
    add_library(threerooms_mixer STATIC IMPORTED)
    set_target_properties(threerooms_mixer PROPERTIES
        IMPORTED_LOCATION "${THREEROOMS_HOST_MIXER_DIR}/lib/libSDL2_mixer.a"
        INTERFACE_INCLUDE_DIRECTORIES "${THREEROOMS_HOST_MIXER_DIR}/include/SDL2"
        INTERFACE_LINK_LIBRARIES "PkgConfig::SDL2;PkgConfig::VORBISFILE;m")
    set(THREEROOMS_MIXER_TARGET threerooms_mixer)
else()
    pkg_check_modules(SDL2_MIXER REQUIRED IMPORTED_TARGET SDL2_mixer)
    set(THREEROOMS_MIXER_TARGET PkgConfig::SDL2_MIXER)
endif()
