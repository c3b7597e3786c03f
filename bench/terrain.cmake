kestrane_add_bench(bench_terrain SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/terrain/RouteBench.cpp LIBS kestrane_content)
