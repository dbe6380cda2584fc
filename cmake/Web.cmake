# The browser build (emscripten): where it finds the libraries that
# scripts/web-deps.sh built, and the flags every target needs.
set(web_deps "$ENV{HOME}/.cache/threerooms/web-deps")
if(DEFINED ENV{THREEROOMS_WEB_DEPS})
    set(web_deps "$ENV{THREEROOMS_WEB_DEPS}")
endif()
set(THREEROOMS_WEB_DEPS "${web_deps}" CACHE PATH
    "The folder scripts/web-deps.sh built the browser's libraries into")
if(NOT EXISTS "${THREEROOMS_WEB_DEPS}/.built")
    message(FATAL_ERROR "No browser libraries in ${THREEROOMS_WEB_DEPS}: run scripts/web-deps.sh")
endif()
list(APPEND CMAKE_PREFIX_PATH "${THREEROOMS_WEB_DEPS}")
list(APPEND CMAKE_FIND_ROOT_PATH "${THREEROOMS_WEB_DEPS}")
set(ENV{PKG_CONFIG_LIBDIR} "${THREEROOMS_WEB_DEPS}/lib/pkgconfig")
unset(ENV{PKG_CONFIG_PATH})

# Routines resume each other through tail calls; the loaders catch exceptions.
# The standard library here still has coroutines under std::experimental.
add_compile_options(-mtail-call -fexceptions -Wno-deprecated-experimental-coroutine)
add_link_options(-mtail-call -fexceptions)

# Debian's Python, with its brotli module (a Python of one's own may lack it).
find_program(THREEROOMS_SYSTEM_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)

# Turns the game's executable into a page: the shell, the assets packed beside
# it, IndexedDB for the saves, audio that starts on the first touch.
function(threerooms_web_page target)
    set_target_properties(${target} PROPERTIES SUFFIX ".html")
    set(shell "${CMAKE_SOURCE_DIR}/web/shell.html")
    # The data package is made at the link: it is made again when an asset changes.
    file(GLOB_RECURSE assets CONFIGURE_DEPENDS "${THREEROOMS_ASSETS_DIR}/*")
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${assets})
    # The music and videos are left out, for the page's second download (web/later.txt).
    set(later "${CMAKE_SOURCE_DIR}/web/later.txt")
    file(STRINGS "${later}" later_patterns REGEX "^[^#]")
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${later}")
    foreach(pattern ${later_patterns})
        target_link_options(${target} PRIVATE "SHELL:--exclude-file ${THREEROOMS_ASSETS_DIR}/${pattern}")
    endforeach()
    target_link_options(${target} PRIVATE
        --shell-file "${shell}"
        "SHELL:--preload-file ${THREEROOMS_ASSETS_DIR}@/assets"
        -lidbfs.js
        -sFORCE_FILESYSTEM=1
        -sALLOW_MEMORY_GROWTH=1
        -sINITIAL_MEMORY=134217728
        -sEXIT_RUNTIME=0
        -sENVIRONMENT=web
        -sMINIFY_HTML=0
        # SDL's audio resumes itself on the first touch through this helper.
        "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/library_funcs.json")
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${shell}")
    # The second download, icons, manifest, the service worker named after this
    # build, precompressed copies.
    add_custom_command(TARGET ${target} POST_BUILD
        COMMAND "${THREEROOMS_SYSTEM_PYTHON}" "${CMAKE_SOURCE_DIR}/web/finish_page.py"
                "$<TARGET_FILE_DIR:${target}>" "${THREEROOMS_ASSETS_DIR}"
        VERBATIM)
endfunction()
