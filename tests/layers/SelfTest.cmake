# Runs CheckLayers.cmake on fixture/, a small tree with one include of each
# kind that crosses the layers (and some that do not), and compares what it
# reports with fixture/expected.txt.
#
#   cmake -P SelfTest.cmake

set(here "${CMAKE_CURRENT_LIST_DIR}")
execute_process(
    COMMAND "${CMAKE_COMMAND}" "-DROOT=${here}/fixture" -P "${here}/CheckLayers.cmake"
    RESULT_VARIABLE result
    ERROR_VARIABLE output)
if(result EQUAL 0)
    message(FATAL_ERROR "the check passed a tree whose includes cross the layers:\n${output}")
endif()
string(REGEX MATCHALL "[^\n]+: #include [^\n]+" found "${output}")
file(STRINGS "${here}/fixture/expected.txt" expected)
if(NOT found STREQUAL expected)
    string(REPLACE ";" "\n" found "${found}")
    string(REPLACE ";" "\n" expected "${expected}")
    message(FATAL_ERROR "the check reported\n${found}\ninstead of\n${expected}")
endif()
message("the check finds each include that crosses the layers and no other")
