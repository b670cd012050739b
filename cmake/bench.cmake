# The benchmark program (bench/bench.cpp): built with every preset, never run
# by CTest.
#   cd data && SDL_VIDEODRIVER=dummy ../build/x86-64/bench
find_package(benchmark REQUIRED)
add_executable(bench ${PROJECT_SOURCE_DIR}/bench/bench.cpp)
target_link_libraries(bench PRIVATE calc_units benchmark::benchmark)
set_target_properties(bench PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
