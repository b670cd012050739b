# The benchmark program (bench/bench.cpp): built with every preset, never run
# by CTest. It links the units as the tests do, through calc_units, which is
# why its rules live here and not under cmake/: calc_units is defined above.
#   cd data && SDL_VIDEODRIVER=dummy ../build/x86-64/bench
find_package(benchmark REQUIRED)
add_executable(bench ${PROJECT_SOURCE_DIR}/bench/bench.cpp)
target_link_libraries(bench PRIVATE calc_units benchmark::benchmark)
set_target_properties(bench PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
