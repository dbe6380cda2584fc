# SDL2_mixer and libtheoradec: on the desktop the static ones scripts/host-libs.sh
# builds once from Debian's source packages (the mixer with only WAV and Ogg
# Vorbis, the decoder without cairo), in place of the system's shared ones and
# the libraries they drag in. Sets THREEROOMS_MIXER_TARGET and
# THREEROOMS_THEORA_TARGET to the targets to link: pkg-config's in the browser
# build, and on the desktop when the static ones cannot be made (the script
# says why).
option(THREEROOMS_HOST_LIBS "Link SDL2_mixer and libtheoradec built with only what the game uses" ON)
set(THREEROOMS_HOST_LIBS_DIR "$ENV{HOME}/.cache/threerooms/host-libs" CACHE PATH
    "The folder scripts/host-libs.sh builds the desktop's SDL2_mixer and libtheoradec into")

set(host_libs_result 1)
if(THREEROOMS_HOST_LIBS AND NOT EMSCRIPTEN)
    set(script "${CMAKE_SOURCE_DIR}/scripts/host-libs.sh")
    # A changed recipe builds the libraries again at the next build.
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
        "${script}" "${CMAKE_SOURCE_DIR}/scripts/deb-build.sh")
    execute_process(COMMAND bash "${script}" "${THREEROOMS_HOST_LIBS_DIR}"
        RESULT_VARIABLE host_libs_result ERROR_VARIABLE host_libs_error
        ERROR_STRIP_TRAILING_WHITESPACE)
    if(NOT host_libs_result EQUAL 0)
        message(NOTICE "${host_libs_error}: linking the system's shared ones")
    endif()
endif()

if(host_libs_result EQUAL 0)
    pkg_check_modules(VORBISFILE REQUIRED IMPORTED_TARGET vorbisfile)
    pkg_check_modules(OGG REQUIRED IMPORTED_TARGET ogg)
    add_library(threerooms_mixer STATIC IMPORTED)
    set_target_properties(threerooms_mixer PROPERTIES
        IMPORTED_LOCATION "${THREEROOMS_HOST_LIBS_DIR}/lib/libSDL2_mixer.a"
        INTERFACE_INCLUDE_DIRECTORIES "${THREEROOMS_HOST_LIBS_DIR}/include/SDL2"
        INTERFACE_LINK_LIBRARIES "PkgConfig::SDL2;PkgConfig::VORBISFILE;m")
    add_library(threerooms_theora STATIC IMPORTED)
    set_target_properties(threerooms_theora PROPERTIES
        IMPORTED_LOCATION "${THREEROOMS_HOST_LIBS_DIR}/lib/libtheoradec.a"
        INTERFACE_INCLUDE_DIRECTORIES "${THREEROOMS_HOST_LIBS_DIR}/include"
        INTERFACE_LINK_LIBRARIES "PkgConfig::OGG")
    set(THREEROOMS_MIXER_TARGET threerooms_mixer)
    set(THREEROOMS_THEORA_TARGET threerooms_theora)
else()
    pkg_check_modules(SDL2_MIXER REQUIRED IMPORTED_TARGET SDL2_mixer)
    pkg_check_modules(THEORA REQUIRED IMPORTED_TARGET theoradec ogg)
    set(THREEROOMS_MIXER_TARGET PkgConfig::SDL2_MIXER)
    set(THREEROOMS_THEORA_TARGET PkgConfig::THEORA)
endif()
