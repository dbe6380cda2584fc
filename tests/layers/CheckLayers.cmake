# Fails when a source file includes across the layers:
#   game/ (and app/)      -> no SDL header; game/ also no backend (platform/sdl,
#                            platform/headless) and no app/
#   platform/             -> no game/ or app/
#   the portable engine   -> (platform/ outside sdl/ and headless/) no SDL header and
#                            no backend; a backend does not include the other one
#   inside it             -> each folder includes only itself and the folders below it:
#                            core, io, data, world, ui, media, engine (bottom to top);
#                            a folder outside this list is reported until it is placed
#   every header         -> not the whole JSON library (<nlohmann/json.hpp>): a header
#                            names JSON through <nlohmann/json_fwd.hpp>, and only the
#                            sources that read JSON include the library itself
# Only the SDL backend includes SDL headers. Includes are written from the
# repository root ("platform/sdl/SdlSystem.h"), which is what this reads.
#
#   cmake -DROOT=<source folder> -P CheckLayers.cmake

if(NOT ROOT)
    message(FATAL_ERROR "usage: cmake -DROOT=<source folder> -P CheckLayers.cmake")
endif()

file(GLOB_RECURSE files RELATIVE "${ROOT}" LIST_DIRECTORIES false
    "${ROOT}/platform/*.h" "${ROOT}/platform/*.cpp"
    "${ROOT}/game/*.h" "${ROOT}/game/*.cpp"
    "${ROOT}/app/*.h" "${ROOT}/app/*.cpp")
list(SORT files)

set(sdl_header "^[<\"](SDL|SDL2/)")
set(backend "^[<\"]platform/(sdl|headless)/")
# The portable engine's folders, bottom to top (docs/ENGINE.md, "Layers").
set(platform_order core io data world ui media engine)
set(count 0)
foreach(file IN LISTS files)
    # Split into lines by hand: file(STRINGS) would also split at ';' and CMake
    # lists treat brackets specially, and neither matters to an include line.
    file(READ "${ROOT}/${file}" text)
    string(REGEX REPLACE "[][;]" "_" text "${text}")
    string(REPLACE "\n" ";" lines "${text}")
    set(number 0)
    foreach(line IN LISTS lines)
        math(EXPR number "${number} + 1")
        if(NOT line MATCHES "^[ \t]*#[ \t]*include[ \t]*([<\"][^>\"]*[>\"])")
            continue()
        endif()
        set(target "${CMAKE_MATCH_1}")
        set(problem "")
        if(file MATCHES "^platform/sdl/")
            if(target MATCHES "^[<\"]platform/headless/")
                set(problem "the SDL backend includes the headless one")
            endif()
        elseif(file MATCHES "^platform/headless/")
            if(target MATCHES "${sdl_header}" OR target MATCHES "^[<\"]platform/sdl/")
                set(problem "the headless backend includes SDL")
            endif()
        elseif(file MATCHES "^platform/([^/]+)/")
            set(from "${CMAKE_MATCH_1}")
            list(FIND platform_order "${from}" from_rank)
            if(target MATCHES "${sdl_header}")
                set(problem "the portable engine includes an SDL header")
            elseif(target MATCHES "${backend}")
                set(problem "the portable engine includes a backend")
            elseif(from_rank LESS 0)
                set(problem "platform/${from} is in no layer of the engine")
            elseif(target MATCHES "^[<\"]platform/([^/]+)/")
                set(to "${CMAKE_MATCH_1}")
                list(FIND platform_order "${to}" to_rank)
                if(to_rank LESS 0)
                    set(problem "platform/${to} is in no layer of the engine")
                elseif(to_rank GREATER from_rank)
                    set(problem "platform/${from} includes platform/${to}, a layer above it")
                endif()
            endif()
        elseif(file MATCHES "^game/")
            if(target MATCHES "${sdl_header}")
                set(problem "game code includes an SDL header")
            elseif(target MATCHES "${backend}")
                set(problem "game code includes a backend")
            elseif(target MATCHES "^[<\"]app/")
                set(problem "game code includes the app")
            endif()
        elseif(file MATCHES "^app/")
            if(target MATCHES "${sdl_header}")
                set(problem "the app includes an SDL header (only platform/sdl does)")
            endif()
        endif()
        if(file MATCHES "^platform/" AND target MATCHES "^[<\"](game|app)/")
            set(problem "the engine includes game or app code")
        endif()
        if(file MATCHES "\\.h$" AND target MATCHES "^[<\"]nlohmann/json\\.hpp")
            set(problem "a header includes the whole JSON library (json_fwd.hpp names it)")
        endif()
        if(problem)
            message("${file}:${number}: ${problem}: #include ${target}")
            math(EXPR count "${count} + 1")
        endif()
    endforeach()
endforeach()

if(count GREATER 0)
    message(FATAL_ERROR "${count} include(s) cross the layers")
endif()
message("no include crosses the layers (${ROOT})")
